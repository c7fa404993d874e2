#pragma once
#include "core/paint/Colors.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

// The sixteen custom colours of the colour dialog and their file
// "Settings\Colors.dat": lines "ColorA=bbggrr" .. "ColorP=bbggrr", six
// lower-case hexadecimal digits of the Windows colour value.
namespace CustomColors {

constexpr int kCount = 16;
// An empty slot is a colour the file did not give.
using TCustomColors = std::array<std::optional<TColor>, kCount>;

// The colours a file's text gives. Keys are found without regard to case;
// the first line of a key counts. A line that is not "ColorX=" with up to
// six hexadecimal digits leaves its colour empty and is named in `error`
// (in the current language); the other colours are still read.
TCustomColors Parse(const QByteArray &text, QString *error = nullptr);

// The file's text: all sixteen lines, CR LF after each; an empty slot is
// written as white, the colour the dialog shows for it.
QByteArray Compose(const TCustomColors &colors);

// The file of the running program: "Settings\Colors.dat" in the program
// folder ("Colors.dat" directly in it for release 3.0), found without regard
// to case.
QString FilePath();

// Reads a file. A missing file gives empty colours and no error; an
// unreadable, oversized or damaged one gives what could be read and false
// with the reason in `error`.
bool Read(const QString &path, TCustomColors &colors, QString *error = nullptr);

// Replaces the file (through a temporary file, creating its folder). False
// with the reason in `error` when it cannot be written; the old file then
// stays as it was.
bool Write(const QString &path, const TCustomColors &colors, QString *error = nullptr);

} // namespace CustomColors
