/*
 * Keeps the list of supported devices and turns it into the rows of the device table. Listing runs
 * RegisterAllDevices, then joins the built-in entries with those driver libraries added through
 * Add. MakeRow fills a row's connection, and its channel counts unless `kept` is set, from the
 * first driver. MakeTable and FromTable convert rows to and from a DbfTable, matching fields by
 * name. Filter, Expression, Matches and Apply select and sort rows for the window.
 */
#include "hardware/SupportedDevices.h"
#include "core/stream/Win1252.h"
#include "hardware/AllDevices.h"
#include "hardware/DeviceChannels.h"
#include "hardware/DeviceRegistry.h"
#include <algorithm>

namespace {

using SupportedDevices::Listed;

// A function-local static, so registration code can call Add before any other use without
// depending on the order in which statics are set up; it only grows and takes duplicates as they
// come.
std::vector<Listed> &AddedDevices()
{
    static std::vector<Listed> devices;
    return devices;
}

// Devices of the drivers this program describes; "SIM" runs at the
// simulation frequency, "#" depends on the device type, "NA" is not known.
const Listed kBuiltIn[] = {
    // drivers, {maker, device, connection, DI, DO, PIO, AI, AO, REL, COUNT, other, digital, dmm, studio, glimtrak}
    {"TLPTInterface",
     {"(Standard)", "Parallel port LPT", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", "SIM"}},
    {"TCOM_D TComControl",
     {"(Standard)", "Serial COM lines (RTS/DTR/CTS/DSR)", "", "", "", "", "", "", "", "", "Modem lines", "SIM", "",
      "SIM", ""}},
    {"TComByteSenden TComBytefolgeSenden TComZahlSenden TComByteEmpfangen TComZahlEmpfangen TComStringSenden "
     "TComStringEmpfangen",
     {"(Standard)", "COM send and receive", "", "", "", "", "", "", "", "", "Byte, text, value", "SIM", "", "SIM", ""}},
    {"T8255Interface",
     {"(Standard)", "8255 interface", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TTCP",
     {"(Standard)", "TCP link", "", "", "", "", "", "", "", "", "Values over TCP", "", "", "SIM", ""}},
    {"TLCD",
     {"(Standard)", "Character LCD (HD44780 bus)", "", "", "", "", "", "", "", "", "Text display, 256 screens", "SIM",
      "", "SIM", ""}},
    {"TMIDIInterface TMIDIReceiveInterface TMIDIThruInterface",
     {"(Standard)", "MIDI OUT / IN / THRU", "", "", "", "", "", "", "", "", "MIDI messages", "SIM", "", "SIM", ""}},
    {"TOPC_DA2_ReadClient TOPC_DA2_WriteClient",
     {"(Standard)", "OPC Data Access 2.0 client", "", "", "", "", "", "", "", "", "OPC items (needs an OPC backend)",
      "", "", "#", ""}},
    {"TBMC_PC20",
     {"BMC Messsysteme", "PC16/PC20", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TBMC_AD25A",
     {"BMC Messsysteme", "iM-AD25a", "", "", "", "", "", "", "", "", "", "", "", "#", ""}},
    {"TBMCMEMPIO TBMCUSBPIO",
     {"BMC Messsysteme", "meM-PIO / USB-PIO", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TCSI7002",
     {"ELV", "CSI 7002", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TIO88",
     {"ELV", "IO88", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TM232",
     {"ELV", "M232", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TWettersensor",
     {"ELV", "Weather sensor receiver", "", "", "", "", "", "", "", "", "Temperature, humidity", "NA", "", "NA", ""}},
    {"TFT_Intelligent",
     {"fischertechnik", "Intelligent Interface", "", "", "", "", "", "", "", "", "Motor outputs", "SIM", "", "SIM",
      ""}},
    {"TRoboInterface",
     {"fischertechnik", "ROBO Interface", "", "", "", "", "", "", "", "", "Motor outputs; up to three extensions",
      "SIM", "", "SIM", ""}},
    {"THTronic_USB_Modul",
     {"H-Tronic", "USB module", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TWarrior",
     {"IO-Warrior", "IO-Warrior 24/40", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TLabJack_U12",
     {"LabJack", "U12", "", "", "", "", "", "", "", "", "", "NA", "", "#", ""}},
    {"TLabJack_U3",
     {"LabJack", "U3", "", "", "", "20", "16", "2", "", "2", "", "NA", "", "#", ""},
     "Its FIO and EIO lines are analogue inputs or digital lines as the dialog sets them."},
    {"TLabJack_UE9 TLabJack_UE9_Timer_Counter",
     {"LabJack", "UE9", "", "", "", "23", "14", "2", "", "2", "", "NA", "", "#", ""},
     "Its two counters belong to the timer and counter component."},
    {"TME4600",
     {"Meilhaus", "ME-4600", "", "", "", "32", "32", "4", "", "3", "", "", "", "#", ""},
     "Up to 32 analogue inputs as the dialog sets them; its counters through the 8254 counter component."},
    {"TPhidgets_IFK",
     {"Phidgets", "Interface Kit 8/8/8", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TQuancom_USBREL8",
     {"Quancom", "USB relay box", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TK8055",
     {"Velleman", "K8055", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", "SIM"}},
    {"TK8000",
     {"Velleman", "K8000", "", "", "", "", "", "", "", "", "I2C", "SIM", "", "SIM", ""}},
    {"TVoltcraft_AD_USB4",
     {"Voltcraft", "AD-USB 4", "", "", "", "", "", "", "", "", "Needs the maker's control", "", "", "#", ""}},
    {"TDMMInterface",
     {"Voltcraft", "Multimeters (serial)", "", "", "", "", "1", "", "", "", "Meter reading", "", "#", "#", "#"},
     "Its readings follow the meter type chosen in the dialog; its port also holds status pins."},
};

// Wraps a value in single quotes, the literal form of the filter expressions; for example COM
// becomes 'COM'.
QString Quote(const QString &v) { return QLatin1Char('\'') + v + QLatin1Char('\''); }

} // namespace

namespace SupportedDevices {

const QStringList &FieldNames()
{
    // Names in Column order, so FieldNames()[c] is the field of column c; MakeTable writes these
    // names and FromTable looks them up.
    static const QStringList names = {"MANUFACT", "DEVICE", "CONNECTION", "DI",  "DO",  "PIO",    "AI",      "AO",
                                      "REL",      "COUNT",  "OTHER",      "DIGITAL", "DMM", "STUDIO", "GLIMTRAK"};
    return names;
}

// AI, AO and COUNT get short grid titles; any other index returns its field name, and an index
// outside 0 .. kColumns - 1 gives an empty string because QStringList::value returns a default
// there.
QString Title(int column)
{
    switch (column) {
    case AI: return QStringLiteral("AD");
    case AO: return QStringLiteral("DA");
    case COUNT: return QStringLiteral("CNT");
    default: return FieldNames().value(column);
    }
}

int Width(int column)
{
    // One width per column in Column order; the bounds check makes any other index give 0.
    static const int widths[kColumns] = {94, 123, 32, 23, 23, 23, 23, 23, 23, 23, 111, 45, 45, 45, 60};
    return column >= 0 && column < kColumns ? widths[column] : 0;
}

void Add(const Listed &device) { AddedDevices().push_back(device); }

const std::vector<Listed> &Listing()
{
    // The drivers register their devices and add theirs to the list.
    RegisterAllDevices();
    // The static vector is reassigned on every call: the returned reference is always the same
    // object, but its contents are rebuilt from the built-in array plus whatever has been added
    // since.
    static std::vector<Listed> devices;
    devices.assign(std::begin(kBuiltIn), std::end(kBuiltIn));
    devices.insert(devices.end(), AddedDevices().begin(), AddedDevices().end());
    return devices;
}

QStringList Drivers(const Listed &device)
{
    // SkipEmptyParts drops empty pieces, so an empty string yields no names and double blanks add
    // none; "TLabJack_UE9 TLabJack_UE9_Timer_Counter" gives two.
    return QString::fromLatin1(device.drivers).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

std::unique_ptr<TIOInterface> FirstDriver(const Listed &device)
{
    const QStringList drivers = Drivers(device);
    // Only the first name is tried; a device with no driver names never reaches the registry.
    return drivers.isEmpty() ? nullptr : DeviceRegistry::Instance().CreateOfAnyEdition(drivers.first());
}

QString ConnectionText(TConnection connection)
{
    switch (connection) {
    case TConnection::LPT: return QStringLiteral("LPT");
    case TConnection::COM: return QStringLiteral("COM");
    case TConnection::USB: return QStringLiteral("USB");
    case TConnection::ISA: return QStringLiteral("ISA");
    case TConnection::PCI: return QStringLiteral("PCI");
    case TConnection::Ethernet: return QStringLiteral("Ethernet");
    case TConnection::MIDI: return QStringLiteral("MIDI");
    // None, and any value outside the listed cases, falls through to the empty string, which
    // MakeRow takes as "leave the listed text".
    case TConnection::None: break;
    }
    return {};
}

Row MakeRow(const Listed &device)
{
    Row row;
    // cells holds kColumns pointers, so the row starts with exactly kColumns texts and the column
    // indices below are in range.
    for (const char *cell : device.cells)
        row << QString::fromUtf8(cell);
    const std::unique_ptr<TIOInterface> driver = FirstDriver(device);
    // Without a driver the row keeps the list's own text in every cell.
    if (!driver)
        return row;
    // The connection cell is overwritten only when the driver names a known connection.
    if (const QString connection = ConnectionText(driver->Connection()); !connection.isEmpty())
        row[Connection] = connection;
    // With `kept` set the connection still comes from the driver, but the counts stay as listed;
    // TLabJack_U3, for example, keeps PIO 20, AI 16, AO 2 and COUNT 2.
    if (device.kept)
        return row;
    const DeviceChannels counts = DeviceChannels::Of(*driver);
    // Zero or negative counts become an empty cell, the table's "not available". A driver with 8
    // DI and 0 DO gives "8" and "", clearing any DO text the list held.
    const auto number = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    row[DI] = number(counts.DI);
    row[DO] = number(counts.DO);
    row[PIO] = number(counts.PIO);
    row[AI] = number(counts.AI);
    row[AO] = number(counts.AO);
    row[REL] = number(counts.REL);
    row[COUNT] = number(counts.COUNT);
    return row;
}

// One row per listed device in Listing order; each device with drivers has its first driver
// created once here.
std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const Listed &device : Listing())
        rows.push_back(MakeRow(device));
    return rows;
}

DbfTable MakeTable(const std::vector<Row> &rows)
{
    // The usual field lengths, widened where a text is longer so that no
    // text is cut (a dBase text field holds at most 254 bytes).
    static const int lengths[kColumns] = {30, 40, 10, 5, 5, 5, 5, 5, 5, 5, 60, 10, 10, 10, 10};
    constexpr int kLongestField = 254;
    DbfTable table;
    // Each field length is the larger of its default and the longest encoded text in that column,
    // then capped at 254. A device name of 52 bytes, for example, widens the device field from 40
    // to 52.
    for (int c = 0; c < kColumns; ++c) {
        int length = lengths[c];
        // The size check skips rows shorter than kColumns instead of reading past them.
        for (const Row &row : rows)
            if (c < row.size())
                length = std::max(length, int(Win1252::Encode(row[c]).size()));
        table.Fields.push_back({FieldNames()[c], std::min(length, kLongestField)});
    }
    for (const Row &row : rows)
        table.Records.push_back(row);
    return table;
}

std::vector<Row> FromTable(const DbfTable &table)
{
    // Each field is found by name, not position, so a table with its fields in another order still
    // reads. A missing field (negative index) gives an empty cell, and record.value gives one for
    // a record shorter than the index.
    std::vector<int> index;
    for (const QString &name : FieldNames())
        index.push_back(table.FieldIndex(name));
    std::vector<Row> rows;
    for (const QStringList &record : table.Records) {
        Row row;
        for (int i : index)
            row << (i >= 0 ? record.value(i) : QString());
        rows.push_back(row);
    }
    return rows;
}

// Any set criterion makes the filter active; an all-default Filter is inactive, and Expression
// returns an empty string for it.
bool Filter::Active() const
{
    return !ConnectionValue.isEmpty() || !Manufacturer.isEmpty() || DI || DO || PIO || AI || AO || REL || CNT || Digital ||
           Dmm || Studio || Glimtrak;
}

// The connection comes first, then the manufacturer, then the checks in table order;
// ConnectionValue "USB" with AI set gives Connection='USB' and not AI=''.
QString Expression(const Filter &f)
{
    QStringList parts;
    if (!f.ConnectionValue.isEmpty())
        parts << QStringLiteral("Connection=") + Quote(f.ConnectionValue);
    if (!f.Manufacturer.isEmpty())
        parts << QStringLiteral("Manufact=") + Quote(f.Manufacturer);
    // DI and DO are also met by a device with PIO lines, so those two parts test either column.
    const struct {
        bool on;
        const char *part;
    } checks[] = {
        {f.AI, "not AI=''"},
        {f.AO, "not AO=''"},
        {f.DI, "(not DI='' or not PIO='')"},
        {f.DO, "(not DO='' or not PIO='')"},
        {f.PIO, "not PIO=''"},
        {f.CNT, "not COUNT=''"},
        {f.REL, "not REL=''"},
        {f.Digital, "not DIGITAL=''"},
        {f.Dmm, "not DMM=''"},
        {f.Studio, "not STUDIO=''"},
        {f.Glimtrak, "not GLIMTRAK=''"},
    };
    for (const auto &c : checks)
        if (c.on)
            parts << QString::fromLatin1(c.part);
    return parts.join(QStringLiteral(" and "));
}

// Tests the same criteria as Expression on a row in memory: exact, case-sensitive equality for
// connection and manufacturer, a non-empty cell for the rest. row.value gives empty text for a
// missing column, so a short row fails any set check on it.
bool Matches(const Row &row, const Filter &f)
{
    const auto has = [&](int column) { return !row.value(column).isEmpty(); };
    if (!f.ConnectionValue.isEmpty() && row.value(Connection) != f.ConnectionValue)
        return false;
    if (!f.Manufacturer.isEmpty() && row.value(Manufact) != f.Manufacturer)
        return false;
    const struct {
        bool on;
        bool ok;
    } checks[] = {
        {f.AI, has(AI)},
        {f.AO, has(AO)},
        {f.DI, has(DI) || has(PIO)},
        {f.DO, has(DO) || has(PIO)},
        {f.PIO, has(PIO)},
        {f.CNT, has(COUNT)},
        {f.REL, has(REL)},
        {f.Digital, has(DIGITAL)},
        {f.Dmm, has(DMM)},
        {f.Studio, has(STUDIO)},
        {f.Glimtrak, has(GLIMTRAK)},
    };
    // Every enabled check must pass; a disabled check passes whatever the row holds.
    return std::all_of(std::begin(checks), std::end(checks), [](const auto &c) { return !c.on || c.ok; });
}

std::vector<Row> Apply(const std::vector<Row> &rows, const Filter &filter, bool byConnection)
{
    std::vector<Row> out;
    // Filtering keeps the input order, which the stable sort below preserves among equal rows.
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out), [&](const Row &r) { return Matches(r, filter); });
    const int key = byConnection ? Connection : Manufact;
    // Compares case-insensitively, by the key column and then by device, so "ELV" and "elv" count
    // as the same maker; rows equal in both keep their order.
    std::stable_sort(out.begin(), out.end(), [key](const Row &a, const Row &b) {
        const int c = QString::compare(a.value(key), b.value(key), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        return QString::compare(a.value(Device), b.value(Device), Qt::CaseInsensitive) < 0;
    });
    return out;
}

// Values keep their order of first appearance, and an empty cell counts as one value if any row
// has it. Each check searches the whole list so far, so the work grows with the square of the row
// count.
QStringList DistinctValues(const std::vector<Row> &rows, int column)
{
    QStringList values;
    for (const Row &r : rows)
        if (!values.contains(r.value(column)))
            values << r.value(column);
    return values;
}

} // namespace SupportedDevices
