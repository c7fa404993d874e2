/*
 * Keeps one process-wide pointer to the installed ProgramInfo; Install replaces it and Installed
 * returns it.
 */
#include "components/panel_io/textinfo/ProgramInfo.h"

namespace {
const ProgramInfo *g_installed = nullptr;
} // namespace

void ProgramInfo::Install(const ProgramInfo *info)
{
    g_installed = info;
}

const ProgramInfo *ProgramInfo::Installed()
{
    return g_installed;
}
