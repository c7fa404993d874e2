#pragma once
#include <QString>

class IniFile;
class TIOBauteil;
class TPlatine;

// What the stand-alone hardware settings file ("Settings\HARDWARE.INI") needs
// of the hardware subsystem: which components host a hardware interface, and
// the interface's own settings in an INI section. The hardware subsystem
// implements it; without it a design has no hardware components, so there
// is nothing to write or apply.
class HardwareSettingsServices {
public:
    virtual ~HardwareSettingsServices() = default;
    virtual bool IsHardware(const TIOBauteil &component) const = 0;
    // The interface writes or reads its connection settings in `section`.
    virtual void WriteSettings(TIOBauteil &component, IniFile &ini, const QString &section) = 0;
    virtual void ReadSettings(TIOBauteil &component, IniFile &ini, const QString &section) = 0;
};

// Every hardware component of `sheet`, in sheet order, stores its settings
// under counter + "." + its designator; then each macro of the sheet, in
// sheet order, takes the next counter value and does the same for its inner
// sheet, depth first. `counter` starts at 1 on the root sheet.
void WriteHardwareSettings(TPlatine &sheet, IniFile &ini, int &counter, HardwareSettingsServices *hardware);
// The same walk, the interfaces reading their settings.
void ReadHardwareSettings(TPlatine &sheet, IniFile &ini, int &counter, HardwareSettingsServices *hardware);

namespace HardwareIni {
// The file of a stand-alone program: "Settings\HARDWARE.INI" in the program
// folder ("HARDWARE.INI" beside the program in release 3.0).
QString FileName(const QString &programFolder);
// Writes the file anew from the root sheet's hardware components (the old
// contents are dropped). False, with the reason in `error`, when it cannot be
// written; the old file then stays as it was. Where `note` is given it takes
// what the save still has to tell (IniFile::UpdateFile); else that is told
// through SaveNotes.
bool WriteFile(const QString &path, TPlatine &root, HardwareSettingsServices *hardware, QString *error = nullptr,
               QString *note = nullptr);
// Applies the file to the hardware components; a missing file applies the
// interfaces' defaults for missing keys.
void ReadFile(const QString &path, TPlatine &root, HardwareSettingsServices *hardware);
} // namespace HardwareIni
