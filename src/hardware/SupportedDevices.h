#pragma once
#include "hardware/DbfTable.h"
#include "hardware/IOInterface.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The table of devices the maker's programs support, "DEVICES.DBF" in the
// program folder. The build writes it from the listed devices below (those
// the driver libraries add at start and the built-in list); the
// supported-hardware window reads it, filters and sorts it.
namespace SupportedDevices {

// The fields in grid order.
enum Column { Manufact, Device, Connection, DI, DO, PIO, AI, AO, REL, COUNT, OTHER, DIGITAL, DMM, STUDIO, GLIMTRAK, kColumns };

const QStringList &FieldNames();
// The grid titles ("AD" for AI, "DA" for AO, "CNT" for COUNT) and widths.
QString Title(int column);
int Width(int column);

// One row: kColumns texts; empty means "not available".
using Row = QStringList;

// A device of the list, with the device classes that drive it
// (blank-separated; empty: none). The first driver gives the row its
// connection and its channel counts, as it declares its ports (its
// Connection() and DeviceChannels): one source for both, so the row leaves
// those cells empty. Where the counts of a device with a driver follow a
// setting (the meter type, the card's assembly), `kept` says so and the
// row's own counts stand.
struct Listed {
    const char *drivers;
    const char *cells[kColumns];
    const char *kept = nullptr;
};

// Adds devices; driver libraries call it at start, so a new device is one
// line in its driver's registration.
void Add(const Listed &device);
template <size_t N>
void Add(const Listed (&devices)[N])
{
    for (const Listed &device : devices)
        Add(device);
}
// The built-in devices followed by the added ones (every driver family
// registers first, adding its own).
const std::vector<Listed> &Listing();
QStringList Drivers(const Listed &device);
// The first driver, of either program; nullptr without one or when it is
// not registered.
std::unique_ptr<TIOInterface> FirstDriver(const Listed &device);
// The row of a listed device, its connection and counts filled from its
// driver.
Row MakeRow(const Listed &device);
// The rows of every listed device, in list order.
std::vector<Row> Rows();
// "LPT", "COM", ...: a connection as the table names it; empty for none.
QString ConnectionText(TConnection connection);

DbfTable MakeTable(const std::vector<Row> &rows);
std::vector<Row> FromTable(const DbfTable &table);

struct Filter {
    QString ConnectionValue; // empty: any
    QString Manufacturer;    // empty: any
    bool DI = false, DO = false, PIO = false, AI = false, AO = false, REL = false, CNT = false;
    bool Digital = false, Dmm = false, Studio = false, Glimtrak = false;

    bool Active() const;
};
// The filter in the table's expression syntax, criteria joined with " and ".
QString Expression(const Filter &filter);
bool Matches(const Row &row, const Filter &filter);
// Sorted by manufacturer (byConnection false) or connection, each then by
// device.
std::vector<Row> Apply(const std::vector<Row> &rows, const Filter &filter, bool byConnection);

// The distinct values of a column in table order.
QStringList DistinctValues(const std::vector<Row> &rows, int column);

} // namespace SupportedDevices
