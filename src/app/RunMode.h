#pragma once
#include <QString>

// The program runs as the editor under its own name and as a stand-alone
// program under any other (a built project is a renamed copy).
namespace RunMode {

// True when the file name of `executablePath`, without folder and in lower
// case, is `editorName` or `editorName` + ".exe".
bool IsEditorExecutable(const QString &executablePath, const QString &editorName);

// True for the maintainers' copy of the program ("QUINBAL.EXE", on Linux
// also "QUINBAL"), whose supported-hardware list edits the device table.
bool IsMaintainerExecutable(const QString &executablePath);

} // namespace RunMode
