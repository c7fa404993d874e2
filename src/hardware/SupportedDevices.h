#pragma once
#include "hardware/DbfTable.h"
#include <QString>
#include <QStringList>
#include <vector>

// The table of devices the maker's programs support, "DEVICES.DBF" in the
// program folder. The build writes it from the device rows below (the
// rows the driver libraries add at start and the built-in list); the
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

// Adds a device row; driver libraries call it at start, so a new device is
// one line in its driver's registration.
void Add(const Row &row);
// The built-in rows followed by the added ones.
std::vector<Row> Rows();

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
