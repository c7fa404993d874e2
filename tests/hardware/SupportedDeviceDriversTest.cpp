// The supported-devices table against the drivers: a row of a device with a
// driver takes its connection and channel counts from the driver's ports and
// pins, every registered driver has a row, and a row that keeps counts of its
// own says why and differs from its driver.
#include "hardware/DeviceChannels.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/StandardPorts.h"
#include "hardware/SupportedDevices.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

using namespace SupportedDevices;

// The counts a row shows, in the columns' order.
QStringList RowCounts(const Row &row) { return row.mid(DI, COUNT - DI + 1); }

QStringList CountTexts(const DeviceChannels &c)
{
    QStringList texts;
    for (int n : {c.DI, c.DO, c.PIO, c.AI, c.AO, c.REL, c.COUNT})
        texts << (n > 0 ? QString::number(n) : QString());
    return texts;
}

const Row *FindRow(const std::vector<Row> &rows, const char *maker, const char *device)
{
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row &r) {
        return r[Manufact] == QString::fromUtf8(maker) && r[Device] == QString::fromUtf8(device);
    });
    return it == rows.end() ? nullptr : &*it;
}

// A device with one port of each kind the table counts.
class ChannelsFixtureDevice : public TIOInterface {
public:
    ChannelsFixtureDevice()
    {
        TIOPort &logic = AddPort(std::make_unique<TIOPort>());
        logic.AddPin({}, QStringLiteral("L0"), 0, 5, false);
        logic.AddPin({}, QStringLiteral("L1"), 0, 5, false);
        logic.SetDirection(1); // read from the device
        TIOPort &volts = AddPort(std::make_unique<TIOPort>());
        volts.AddPin({}, QStringLiteral("U0"), -10, 10, false);
        volts.AddPin({}, QStringLiteral("U1"), 0, 5, true); // a scalable 0 .. 5 V pin is analogue
        volts.SetDirection(0);                              // fed by the circuit
        AddPort(std::make_unique<TAInPort>()).AddPin({}, QStringLiteral("A0"), 0, 5, false);
        AddPort(std::make_unique<TDOutPort>());
        for (TChannelKind kind : {TChannelKind::Programmable, TChannelKind::Relay, TChannelKind::Counter,
                                  TChannelKind::None}) {
            TIOPort &port = AddPort(std::make_unique<TIOPort>());
            port.Channels = kind;
            for (int i = 0; i < 3; ++i)
                port.AddPin({}, QStringLiteral("P%1").arg(i), 0, 5, false);
            port.SetDirection(kind == TChannelKind::Relay ? 0 : 1);
        }
    }
};

TEST(SupportedDeviceDrivers, ChannelsAreCountedByTheKindEachPortDeclares)
{
    const ChannelsFixtureDevice device;
    DeviceChannels expected;
    expected.DI = 2;  // logic pins read from the device
    expected.AI = 1;  // a logic-looking pin in an analogue port
    expected.AO = 2;  // pins with other ranges, or scalable ones
    expected.DO = 8;  // the standard digital output port
    expected.PIO = 3; // whatever way they point
    expected.REL = 3;
    expected.COUNT = 3;
    EXPECT_EQ(CountTexts(DeviceChannels::Of(device)), CountTexts(expected));
}

TEST(SupportedDeviceDrivers, EveryRowWithADriverTakesItsConnectionAndCountsFromTheDriversPins)
{
    for (const Listed &device : Listing()) {
        const QStringList drivers = Drivers(device);
        if (drivers.isEmpty())
            continue;
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(device.cells[Manufact], device.cells[Device]).toStdString());
        // One source: the row leaves to its driver what the driver has.
        EXPECT_STREQ(device.cells[Connection], "");
        const std::unique_ptr<TIOInterface> first = FirstDriver(device);
        ASSERT_NE(first, nullptr);
        const Row row = MakeRow(device);
        EXPECT_FALSE(row[Connection].isEmpty()) << "the driver says how the device is connected";
        EXPECT_EQ(row[Connection], ConnectionText(first->Connection()));
        const QStringList driverCounts = CountTexts(DeviceChannels::Of(*first));
        if (device.kept) {
            // Counts of its own, for a reason, and only where they differ.
            EXPECT_GT(qstrlen(device.kept), 10u);
            EXPECT_NE(RowCounts(row), driverCounts) << "kept counts that its driver gives anyway";
        } else {
            for (int c = DI; c <= COUNT; ++c)
                EXPECT_STREQ(device.cells[c], "") << FieldNames()[c].toStdString();
            EXPECT_EQ(RowCounts(row), driverCounts);
        }
        // Each further driver of the row names a registered class whose pins
        // the row's counts hold.
        for (const QString &name : drivers.mid(1)) {
            SCOPED_TRACE(name.toStdString());
            const std::unique_ptr<TIOInterface> other = DeviceRegistry::Instance().CreateOfAnyEdition(name);
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->Connection(), first->Connection());
            if (device.kept)
                continue;
            const QStringList counts = CountTexts(DeviceChannels::Of(*other));
            for (int i = 0; i < counts.size(); ++i)
                EXPECT_LE(counts[i].toInt(), RowCounts(row)[i].toInt()) << FieldNames()[DI + i].toStdString();
        }
    }
}

TEST(SupportedDeviceDrivers, EveryRegisteredDriverHasARow)
{
    (void)Listing(); // registers every driver
    QStringList listed;
    for (const Listed &device : Listing())
        listed << Drivers(device);
    for (const QString &name : DeviceRegistry::Instance().AllClassNames())
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
}

TEST(SupportedDeviceDrivers, TheRowsTheirDriversCorrected)
{
    const std::vector<Row> rows = Rows();
    struct Expected {
        const char *maker, *device;
        QStringList cells; // connection, DI, DO, PIO, AI, AO, REL, COUNT, other
    };
    const Expected cases[] = {
        // The Ethernet module with 16 analogue inputs and 4 digital outputs.
        {"BMC Messsysteme", "iM-AD25a", {"Ethernet", "", "4", "", "16", "", "", "", ""}},
        // 16 analogue inputs, 2 outputs, 32 lines in groups of a direction each.
        {"BMC Messsysteme", "PC16/PC20", {"ISA", "", "", "32", "16", "2", "", "", ""}},
        // The AD-USB boxes alike, both on their maker's control.
        {"Voltcraft", "AD-USB 4", {"USB", "8", "8", "", "8", "2", "", "", "Needs the maker's control"}},
        {"Voltcraft", "AD-USB 3", {"USB", "8", "8", "", "8", "2", "", "", "Needs the maker's control"}},
        // An A/D converter, not a digital box.
        {"H-Tronic", "USB module", {"USB", "", "", "", "8", "", "", "", ""}},
        // Relays are relays.
        {"ELV", "CSI 7002", {"COM", "8", "", "", "", "", "8", "", ""}},
        {"Conrad", "Relay cards (serial, up to 60)", {"COM", "", "", "", "", "", "8", "", ""}},
    };
    for (const Expected &e : cases) {
        SCOPED_TRACE(e.device);
        const Row *row = FindRow(rows, e.maker, e.device);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(QStringList(row->mid(Connection, OTHER - Connection + 1)), e.cells);
    }
    // One row per device.
    for (const Row &row : rows)
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                [&](const Row &r) { return r[Manufact] == row[Manufact] && r[Device] == row[Device] &&
                                                           r[OTHER] == row[OTHER]; }),
                  1)
            << row[Device].toStdString();
}

} // namespace
