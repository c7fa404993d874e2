/*
 * Adds the zone rows to a property dialog: the colour rows edit the zones in place, while the
 * limit spins edit copies that Apply writes back after the dialog has closed.
 */
#include "frontpanel/widgets/leds/ZoneRows.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"

ZoneRows::ZoneRows(PropertyDialog &dialog, LedBarLevels::Zones &zones)
    : m_zones(zones), m_limit1(zones.limit1), m_limit2(zones.limit2), m_limit3(zones.limit3)
{
    const QString colour = Translator::Translate(QStringLiteral("Farbe"));
    const QString limit = Translator::Translate(QStringLiteral("Grenze"));
    dialog.AddCaption(colour);
    dialog.AddColor(colour + QStringLiteral(" 1"), zones.colour1);
    // Each limit is a percent spin, and each copy starts from the zone's current limit.
    dialog.AddSpin(limit + QStringLiteral(" 1 [%]"), m_limit1, 64, 100, 1);
    dialog.AddColor(colour + QStringLiteral(" 2"), zones.colour2);
    dialog.AddSpin(limit + QStringLiteral(" 2 [%]"), m_limit2, 64, 100, 1);
    dialog.AddColor(colour + QStringLiteral(" 3"), zones.colour3);
    dialog.AddSpin(limit + QStringLiteral(" 3 [%]"), m_limit3, 64, 100, 1);
    dialog.AddColor(colour + QStringLiteral(" 4"), zones.colour4);
}

void ZoneRows::Apply()
{
    m_zones.limit1 = m_limit1;
    m_zones.limit2 = m_limit2;
    m_zones.limit3 = m_limit3;
}
