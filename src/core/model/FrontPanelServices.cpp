/*
 * Keeps the one installed services pointer and a counter that every Install call bumps,
 * uninstalling with nullptr included.
 */
#include "core/model/FrontPanelServices.h"

namespace {
FrontPanelServices *g_services = nullptr;
uint64_t g_generation = 0;
} // namespace

FrontPanelServices *FrontPanelServices::Installed()
{
    return g_services;
}

void FrontPanelServices::Install(FrontPanelServices *services)
{
    g_services = services;
    ++g_generation;
}

uint64_t FrontPanelServices::Generation()
{
    return g_generation;
}
