/*
 * Loads and saves the main window's settings in an INI file, whose path FileName builds from the
 * program folder through Release::SettingsFile and WinPath::Resolve. Reading is split into two
 * calls: ReadWindowOptions needs the window's current bounds, and ReadDirectories needs the
 * default folders. Write stores every field of all three sections in one pass. The defaults used
 * when reading match the member initialisers in the header, so a missing key leaves a field at the
 * same value as a fresh MainOptions.
 */
#include "app/MainOptions.h"
#include "core/files/IniFile.h"
#include "core/files/WinPath.h"
#include "core/program/Release.h"

namespace {
// Section names in the INI file; every key below is read and written under one of these three.
const QString kOptions = QStringLiteral("OPTIONS");
// Holds the main window's maximised flag and its bounds.
const QString kWindow = QStringLiteral("HAUPTFENSTER");
const QString kDirectories = QStringLiteral("DIRECTORIES");
} // namespace

// The result is only a path; nothing here checks that the file exists.
QString MainOptions::FileName(const QString &programFolder)
{
    return WinPath::Resolve(Release::SettingsFile(programFolder, QStringLiteral("EXPZEN.INI")));
}

// A missing key falls back to its default; the header's initialisers use the same values, so an
// empty file gives the same state as a fresh object.
void MainOptions::ReadWindowOptions(const IniFile &ini, const QRect &currentBounds)
{
    Raster = ini.ReadBool(kOptions, QStringLiteral("RASTER"), false);
    FPGridVisible = ini.ReadBool(kOptions, QStringLiteral("FPGridVisible"), false);
    FPGridColor = ini.ReadInteger(kOptions, QStringLiteral("FPGridColor"), kDefaultFPGridColor);
    FPGrid = ini.ReadInteger(kOptions, QStringLiteral("FPGrid"), 16);
    UpdateInfo = ini.ReadBool(kOptions, QStringLiteral("UpdateInfo"), false);
    TextOnly = ini.ReadBool(kOptions, QStringLiteral("TextOnly"), false);
    ComponentHint = ini.ReadBool(kOptions, QStringLiteral("COMPONENTHINT"), true);
    Hint = ini.ReadBool(kOptions, QStringLiteral("HINT"), true);
    FPMax = ini.ReadBool(kOptions, QStringLiteral("FPMAX"), false);
    // The four keys are read separately, so a file that lacks only some of them mixes stored and
    // default values, for example FPX=10 alone gives (10, 80, 300, 200).
    FPBounds = QRect(ini.ReadInteger(kOptions, QStringLiteral("FPX"), 185), ini.ReadInteger(kOptions, QStringLiteral("FPY"), 80),
                     ini.ReadInteger(kOptions, QStringLiteral("FPW"), 300), ini.ReadInteger(kOptions, QStringLiteral("FPH"), 200));
    Max = ini.ReadBool(kWindow, QStringLiteral("MAX"), true);
    // Each coordinate defaults to the window's own value, so a missing X, Y, W or H leaves that
    // part of the window where it already is.
    Bounds = QRect(ini.ReadInteger(kWindow, QStringLiteral("X"), currentBounds.x()),
                   ini.ReadInteger(kWindow, QStringLiteral("Y"), currentBounds.y()),
                   ini.ReadInteger(kWindow, QStringLiteral("W"), currentBounds.width()),
                   ini.ReadInteger(kWindow, QStringLiteral("H"), currentBounds.height()));
}

// The defaults come from the caller, because they depend on folders that are known only outside
// this struct.
void MainOptions::ReadDirectories(const IniFile &ini, const QString &macroDefault, const QString &projectsDefault)
{
    Macros = ini.ReadString(kDirectories, QStringLiteral("MACROS"), macroDefault);
    Projects = ini.ReadString(kDirectories, QStringLiteral("PROJECTS"), projectsDefault);
}

// Writes every key that the two read methods read, including DIRECTORIES, so reading the file back
// gives the same fields.
void MainOptions::Write(IniFile &ini) const
{
    ini.WriteInteger(kOptions, QStringLiteral("FPGridColor"), FPGridColor);
    ini.WriteBool(kOptions, QStringLiteral("FPGridVisible"), FPGridVisible);
    ini.WriteInteger(kOptions, QStringLiteral("FPGrid"), FPGrid);
    ini.WriteBool(kOptions, QStringLiteral("UpdateInfo"), UpdateInfo);
    ini.WriteBool(kOptions, QStringLiteral("RASTER"), Raster);
    ini.WriteBool(kOptions, QStringLiteral("TextOnly"), TextOnly);
    ini.WriteBool(kOptions, QStringLiteral("HINT"), Hint);
    ini.WriteBool(kOptions, QStringLiteral("COMPONENTHINT"), ComponentHint);
    ini.WriteBool(kOptions, QStringLiteral("FPMAX"), FPMax);
    ini.WriteInteger(kOptions, QStringLiteral("FPX"), FPBounds.x());
    ini.WriteInteger(kOptions, QStringLiteral("FPY"), FPBounds.y());
    ini.WriteInteger(kOptions, QStringLiteral("FPW"), FPBounds.width());
    ini.WriteInteger(kOptions, QStringLiteral("FPH"), FPBounds.height());
    ini.WriteBool(kWindow, QStringLiteral("MAX"), Max);
    ini.WriteInteger(kWindow, QStringLiteral("X"), Bounds.x());
    ini.WriteInteger(kWindow, QStringLiteral("Y"), Bounds.y());
    ini.WriteInteger(kWindow, QStringLiteral("W"), Bounds.width());
    ini.WriteInteger(kWindow, QStringLiteral("H"), Bounds.height());
    ini.WriteString(kDirectories, QStringLiteral("MACROS"), Macros);
    ini.WriteString(kDirectories, QStringLiteral("PROJECTS"), Projects);
}
