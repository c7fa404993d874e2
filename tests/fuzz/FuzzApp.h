#pragma once
class QByteArray;
class QString;
class TPlatine;

namespace fuzzapp {

// The application the readers need (fonts for symbols, the class registry
// with every component class), made once.
void Start();
// The class registry with every component class (Start does it).
void RegisterEveryClass();

// A sheet with one object of every registered class, laid out in a grid; the
// seed generator writes it and the state-file target reads states into it.
void FillWithEveryClass(TPlatine &sheet);

// Reads a device record into a new device of the class, runs one step
// (which, without hardware, does nothing), and checks that what it then
// writes reads back to the same record; traps when not. A record that does
// not read is fine.
void DeviceRecordRoundTrip(const QString &className, const QByteArray &record);

} // namespace fuzzapp
