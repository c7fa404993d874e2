#include "core/model/FrontPanelServices.h"

namespace {
FrontPanelServices *g_services = nullptr;
}

FrontPanelServices *FrontPanelServices::Installed()
{
    return g_services;
}

void FrontPanelServices::Install(FrontPanelServices *services)
{
    g_services = services;
}
