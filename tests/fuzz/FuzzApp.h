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

// What a macro of FillWithEveryClass holds: an inner sheet with one
// component, as every macro on a sheet does, or nothing, as a library entry
// made by its class name.
enum class MacroContents { InnerSheet, None };

// A sheet with one object of every registered class, laid out in a grid; the
// seed generator writes it and the state-file target reads states into it.
void FillWithEveryClass(TPlatine &sheet, MacroContents macros = MacroContents::InnerSheet);

// The objects of `sheet` that a writer writes (no pin stubs), those inside
// its macros included.
int CountObjects(const TPlatine &sheet);

// The readers of the targets that read whole sheets, as their runs call
// them (the first input byte chooses how, as each target describes): each
// reads `input`, writes what it read again and returns the number of
// objects read (inside macros included; library entries for a library
// file). Throws StreamError where the input stops reading.
int ReadSheetStreamInput(const QByteArray &input); // sheet_reader
int ReadProjectInput(const QByteArray &input);     // project_file
int ReadLibraryInput(const QByteArray &input);     // library_file

// Reads a device record into a new device of the class, runs one step
// (which, without hardware, does nothing), and checks that what it then
// writes reads back to the same record; traps when not. A record that does
// not read is fine.
void DeviceRecordRoundTrip(const QString &className, const QByteArray &record);

} // namespace fuzzapp
