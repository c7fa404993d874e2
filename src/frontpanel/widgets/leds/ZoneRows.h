#pragma once
#include "frontpanel/leds/LedBarLevels.h"
#include <cstdint>

class PropertyDialog;

// The colour zones' rows of the LED bar's and the luminous bar's dialogs:
// four colours with the three limits between them. The colours are bound
// directly; the limits are taken back by Apply after the dialog closed.
class ZoneRows {
public:
    ZoneRows(PropertyDialog &dialog, LedBarLevels::Zones &zones);
    void Apply();

private:
    LedBarLevels::Zones &m_zones;
    int32_t m_limit1, m_limit2, m_limit3;
};
