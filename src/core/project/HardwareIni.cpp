/*
 * Stores and restores the settings of hardware-interface components in an INI file. It walks a
 * sheet and the inner sheets of its macros, handing each component and its section name to a
 * HardwareSettingsServices object. Writing and reading share one walk that differs only in
 * direction, so both produce the same section names as long as both start the counter at the same
 * value. WriteFile empties the file before the walk, while ReadFile reads over whatever the file
 * holds.
 */
#include "core/project/HardwareIni.h"
#include "core/files/IniFile.h"
#include "core/model/Iobt.h"
#include "core/model/Makro.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include "core/simulation/SimulationControl.h"
#include "core/files/WinPath.h"
#include <QDir>
#include <QFileInfo>

namespace {

enum class Direction { Write, Read };

void Walk(TPlatine &sheet, IniFile &ini, int &counter, HardwareSettingsServices &hardware, Direction direction)
{
    // The level is taken before the loops because the recursion below advances counter by
    // reference. With two macros on the root, the root uses "1.", the first macro's sheet "2.", a
    // macro inside that sheet "3.", and the root's second macro "4.".
    const QString level = QString::number(counter) + QLatin1Char('.');
    for (const auto &o : sheet.Objects()) {
        TIOBauteil *c = ObjectKinds::AsComponent(o.get());
        if (!c || !hardware.IsHardware(*c))
            continue;
        const QString section = level + c->Designator();
        if (direction == Direction::Write)
            hardware.WriteSettings(*c, ini, section);
        else
            hardware.ReadSettings(*c, ini, section);
    }
    for (const auto &o : sheet.Objects()) {
        auto *macro = dynamic_cast<TMakro *>(o.get());
        if (!macro || !macro->InnerSheet())
            continue;
        ++counter;
        Walk(*macro->InnerSheet(), ini, counter, hardware, direction);
    }
}

} // namespace

void WriteHardwareSettings(TPlatine &sheet, IniFile &ini, int &counter, HardwareSettingsServices *hardware)
{
    if (hardware)
        Walk(sheet, ini, counter, *hardware, Direction::Write);
}

void ReadHardwareSettings(TPlatine &sheet, IniFile &ini, int &counter, HardwareSettingsServices *hardware)
{
    if (hardware)
        Walk(sheet, ini, counter, *hardware, Direction::Read);
}

QString HardwareIni::FileName(const QString &programFolder)
{
    return TSimulationControl::HardwareFileName(programFolder);
}

bool HardwareIni::WriteFile(const QString &path, TPlatine &root, HardwareSettingsServices *hardware, QString *error,
                            QString *note)
{
    const QString local = WinPath::Resolve(path);
    // The folder is created first, so a missing parent folder does not make the write fail.
    QDir().mkpath(QFileInfo(local).absolutePath());
    IniFile ini(local, false);
    // The file is written anew: what it held before goes, also sections of
    // components that no longer exist.
    for (const QString &section : ini.ReadSections())
        ini.EraseSection(section);
    int counter = 1;
    WriteHardwareSettings(root, ini, counter, hardware);
    const bool ok = ini.UpdateFile(note);
    if (!ok && error)
        *error = ini.LastError();
    return ok;
}

void HardwareIni::ReadFile(const QString &path, TPlatine &root, HardwareSettingsServices *hardware)
{
    if (!hardware)
        return;
    IniFile ini(path, false);
    int counter = 1;
    ReadHardwareSettings(root, ini, counter, hardware);
}
