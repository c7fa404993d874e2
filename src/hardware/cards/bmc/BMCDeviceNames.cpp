/*
 * Builds the device names that libad4 opens, from a table of kinds and the BMC settings file. Each
 * kind has a settings key and a default name; KindName reads any override from section "Devices"
 * on every call, and Device appends the card number.
 */
#include "hardware/cards/bmc/BMCDeviceNames.h"
#include "core/files/IniFile.h"
#include "core/files/WinPath.h"
#include "core/program/DeviceSettingsFiles.h"
#include "core/program/Publics.h"

namespace BMCDeviceNames {

namespace {

struct KindRow {
    Kind kind;
    const char *key;
    const char *name;
};

constexpr KindRow kKindRows[] = {
    {Kind::MemADDA, "meM-ADDA", "memadda"}, {Kind::UsbAD12, "USB-AD12", "usb-ad12"},
    {Kind::MemADfo, "meM-ADfo", "memadfo"}, {Kind::MemPIO, "meM-PIO", "mempio"},
    {Kind::UsbPIO, "USB-PIO", "usb-pio"},   {Kind::PC20, "PC20", "pc20"},
};

const KindRow &RowOf(Kind kind)
{
    for (const KindRow &row : kKindRows)
        if (row.kind == kind)
            return row;
    // An unknown kind falls back to the first row, meM-ADDA.
    return kKindRows[0];
}

} // namespace

QString Key(Kind kind) { return QString::fromLatin1(RowOf(kind).key); }

QString DefaultName(Kind kind) { return QString::fromLatin1(RowOf(kind).name); }

QString KindName(Kind kind)
{
    const IniFile ini(SettingsFileName(), false);
    // The value is trimmed, so a row of only spaces gives the default.
    const QString name = ini.ReadString(QStringLiteral("Devices"), Key(kind), QString()).trimmed();
    return name.isEmpty() ? DefaultName(kind) : name;
}

// For UsbPIO card 2 with no override this gives "usb-pio:2".
QString Device(Kind kind, int card) { return KindName(kind) + QLatin1Char(':') + QString::number(card); }

QString SettingsFileName()
{
    return WinPath::Resolve(WinPath::Join(Publics::ProgramFolder(), DeviceSettingsFiles::BmcDevices()));
}

} // namespace BMCDeviceNames
