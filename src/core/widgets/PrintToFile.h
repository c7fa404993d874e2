#pragma once
#include <QString>
#include <functional>

class QPainter;
class QPrinter;

// Printing into a file (a PDF) writes that file the way the program writes
// every file: an existing file that may not be written is refused with the
// read-only reason, the pages go to a temporary file first, and the new file
// replaces the old one as a save does, keeping its owner, group and mode. A
// half-printed file never stands in the old one's place.
namespace PrintToFile {

// Runs `print` on `printer` (true when it printed). For a printer that
// prints into a file, a failure gives the message in the current language,
// "The file "…" cannot be written (reason).", in `error`; for a printer
// `error` stays empty.
bool Print(QPrinter &printer, const std::function<bool(QPrinter &)> &print, QString *error);

// The same for a print that one painter makes: `paint` paints on a painter
// begun on `printer`, which is ended after it.
bool Paint(QPrinter &printer, const std::function<void(QPainter &)> &paint, QString *error);

} // namespace PrintToFile
