#pragma once
#include <QString>

// A built program is a copy of the running executable; the editor may carry
// its debug information (many times the size of the program itself), the
// copy never does. The sections go with binutils' objcopy, started without a
// shell.
namespace DebugInfo {

enum class Outcome {
    Stripped, // `target` holds the program without debug information
    NotElf,   // not an ELF file: there is nothing to strip, copy it as it is
    NoTool,   // objcopy is not installed
    Failed,   // objcopy failed; `reason` says why
};

// Writes `source` without its debug sections to `target` (a new file in the
// build's work folder; the caller copies it on through the save routine).
// The tool ends with the process that started it.
Outcome Strip(const QString &source, const QString &target, QString *reason);

// The program that strips (found on the PATH); empty when there is none.
QString StripTool();

} // namespace DebugInfo
