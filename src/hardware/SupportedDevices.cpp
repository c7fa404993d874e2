#include "hardware/SupportedDevices.h"
#include "core/stream/Win1252.h"
#include <algorithm>

namespace {

std::vector<SupportedDevices::Row> &Added()
{
    static std::vector<SupportedDevices::Row> rows;
    return rows;
}

// Devices of the drivers this program describes; "SIM" runs at the
// simulation frequency, "#" depends on the device type, "NA" is not known.
// Channel counts are those of the driver's pins.
const char *const kBuiltIn[][SupportedDevices::kColumns] = {
    // maker, device, connection, DI, DO, PIO, AI, AO, REL, COUNT, other, digital, dmm, studio, glimtrak
    {"(Standard)", "Parallel port LPT", "LPT", "5", "8", "", "", "", "", "", "", "SIM", "", "SIM", "SIM"},
    {"(Standard)", "PC joystick", "USB", "4", "", "", "4", "", "", "", "Buttons, axes", "SIM", "", "SIM", ""},
    {"(Standard)", "Serial COM lines (RTS/DTR/CTS/DSR)", "COM", "4", "2", "", "", "", "", "", "Modem lines", "SIM", "", "SIM", ""},
    {"(Standard)", "COM send and receive", "COM", "", "", "", "", "", "", "", "Byte, text, value", "SIM", "", "SIM", ""},
    {"(Standard)", "8255 interface", "ISA", "", "", "24", "", "", "", "", "", "SIM", "", "SIM", ""},
    {"(Standard)", "TCP link", "LAN", "", "", "", "", "", "", "", "Values over TCP", "", "", "SIM", ""},
    {"(Standard)", "Character LCD (HD44780 bus)", "LPT", "", "", "", "", "", "", "", "Text display, 256 screens", "SIM", "", "SIM", ""},
    {"(Standard)", "MIDI OUT / IN / THRU", "MIDI", "", "", "", "", "", "", "", "MIDI messages", "SIM", "", "SIM", ""},
    {"(Standard)", "OPC Data Access 2.0 client", "LAN", "", "", "", "", "", "", "", "OPC items (needs an OPC backend)", "", "", "#", ""},
    {"BMC Messsysteme", "PC16/PC20", "ISA", "16", "16", "", "", "", "", "", "", "SIM", "", "SIM", ""},
    {"BMC Messsysteme", "iM-AD25a", "USB", "", "", "", "4", "", "", "", "", "", "", "#", ""},
    {"BMC Messsysteme", "meM-PIO / USB-PIO", "USB", "", "", "24", "", "", "", "", "", "SIM", "", "SIM", ""},
    {"ELV", "CSI 7002", "COM", "8", "8", "", "", "", "", "", "", "SIM", "", "SIM", ""},
    {"ELV", "IO88", "COM", "8", "8", "", "", "", "", "", "", "SIM", "", "SIM", ""},
    {"ELV", "M232", "COM", "", "", "8", "6", "", "", "1", "", "SIM", "", "SIM", ""},
    {"ELV", "Weather sensor receiver", "COM", "", "", "", "", "", "", "", "Temperature, humidity", "NA", "", "NA", ""},
    {"fischertechnik", "Intelligent Interface", "COM", "8", "8", "", "2", "", "", "", "Motor outputs", "SIM", "", "SIM", ""},
    {"fischertechnik", "ROBO Interface", "USB", "8", "8", "", "4", "", "", "", "Motor outputs", "SIM", "", "SIM", ""},
    {"H-Tronic", "USB module", "USB", "8", "8", "", "", "", "", "", "", "SIM", "", "SIM", ""},
    {"IO-Warrior", "IO-Warrior 24/40", "USB", "", "", "32", "", "", "", "", "", "SIM", "", "SIM", ""},
    {"LabJack", "U12", "USB", "", "", "20", "8", "2", "", "1", "", "NA", "", "#", ""},
    {"LabJack", "U3", "USB", "", "", "16", "16", "2", "", "2", "", "NA", "", "#", ""},
    {"LabJack", "UE9", "USB", "", "", "23", "14", "2", "", "2", "", "NA", "", "#", ""},
    {"Meilhaus", "ME-4600", "PCI", "", "", "32", "16", "4", "", "3", "", "", "", "#", ""},
    {"Phidgets", "Interface Kit 8/8/8", "USB", "8", "8", "", "8", "", "", "", "", "SIM", "", "SIM", ""},
    {"Quancom", "USB relay box", "USB", "", "", "", "", "", "8", "", "", "SIM", "", "SIM", ""},
    {"Velleman", "K8055", "USB", "5", "8", "", "2", "2", "", "2", "", "SIM", "", "SIM", "SIM"},
    {"Velleman", "K8000", "LPT", "", "", "16", "4", "9", "", "", "I2C", "SIM", "", "SIM", ""},
    {"Voltcraft", "AD-USB 4", "USB", "", "", "", "4", "", "", "", "", "", "", "#", ""},
    {"Voltcraft", "Multimeters (serial)", "COM", "", "", "", "1", "", "", "", "Meter reading", "", "#", "#", "#"},
    {"Voltcraft", "Power supplies (serial)", "COM", "", "", "", "2", "2", "", "", "Voltage, current", "", "", "#", ""},
};

QString Quote(const QString &v) { return QLatin1Char('\'') + v + QLatin1Char('\''); }

} // namespace

namespace SupportedDevices {

const QStringList &FieldNames()
{
    static const QStringList names = {"MANUFACT", "DEVICE", "CONNECTION", "DI",  "DO",  "PIO",    "AI",      "AO",
                                      "REL",      "COUNT",  "OTHER",      "DIGITAL", "DMM", "STUDIO", "GLIMTRAK"};
    return names;
}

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
    static const int widths[kColumns] = {94, 123, 32, 23, 23, 23, 23, 23, 23, 23, 111, 45, 45, 45, 60};
    return column >= 0 && column < kColumns ? widths[column] : 0;
}

void Add(const Row &row) { Added().push_back(row); }

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const auto &r : kBuiltIn) {
        Row row;
        for (const char *cell : r)
            row << QString::fromUtf8(cell);
        rows.push_back(row);
    }
    rows.insert(rows.end(), Added().begin(), Added().end());
    return rows;
}

DbfTable MakeTable(const std::vector<Row> &rows)
{
    // The usual field lengths, widened where a text is longer so that no
    // text is cut (a dBase text field holds at most 254 bytes).
    static const int lengths[kColumns] = {30, 40, 10, 5, 5, 5, 5, 5, 5, 5, 60, 10, 10, 10, 10};
    constexpr int kLongestField = 254;
    DbfTable table;
    for (int c = 0; c < kColumns; ++c) {
        int length = lengths[c];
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

bool Filter::Active() const
{
    return !ConnectionValue.isEmpty() || !Manufacturer.isEmpty() || DI || DO || PIO || AI || AO || REL || CNT || Digital ||
           Dmm || Studio || Glimtrak;
}

QString Expression(const Filter &f)
{
    QStringList parts;
    if (!f.ConnectionValue.isEmpty())
        parts << QStringLiteral("Connection=") + Quote(f.ConnectionValue);
    if (!f.Manufacturer.isEmpty())
        parts << QStringLiteral("Manufact=") + Quote(f.Manufacturer);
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
    return std::all_of(std::begin(checks), std::end(checks), [](const auto &c) { return !c.on || c.ok; });
}

std::vector<Row> Apply(const std::vector<Row> &rows, const Filter &filter, bool byConnection)
{
    std::vector<Row> out;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out), [&](const Row &r) { return Matches(r, filter); });
    const int key = byConnection ? Connection : Manufact;
    std::stable_sort(out.begin(), out.end(), [key](const Row &a, const Row &b) {
        const int c = QString::compare(a.value(key), b.value(key), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        return QString::compare(a.value(Device), b.value(Device), Qt::CaseInsensitive) < 0;
    });
    return out;
}

QStringList DistinctValues(const std::vector<Row> &rows, int column)
{
    QStringList values;
    for (const Row &r : rows)
        if (!values.contains(r.value(column)))
            values << r.value(column);
    return values;
}

} // namespace SupportedDevices
