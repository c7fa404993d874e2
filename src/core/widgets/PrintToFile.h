#pragma once
#include <QString>
#include <functional>

class QPainter;
class QPrinter;

// Every print goes through here. A print that cannot start says why: a
// printer that prints nowhere (no printer installed and no file chosen) is
// not begun. Printing into a file (a PDF) writes that file the way the
// program writes every file: an existing file that may not be written is
// refused with the read-only reason, the pages go into the save's new file
// beside the target (SaveFile::WriteVia: unnamed where the file system
// allows, so nothing of it stays when the program is killed; the room is
// needed on the target's disk alone), which must be a whole PDF (WholePdf:
// the PDF writer sees no failed write), and only then does it replace the
// old one as a save does, keeping its owner, group and mode. A
// half-printed file never stands in the old one's place: a print cut short
// on a full disk fails with its reason.
namespace PrintToFile {

// Runs `print` on `printer` (true when it printed). A failure gives its
// message in the current language in `error`: no printer ("Kein Drucker
// installiert..."), a printer that did not take the print, or for a file
// "The file "…" cannot be written (reason).".
bool Print(QPrinter &printer, const std::function<bool(QPrinter &)> &print, QString *error);

// The same for a print that one painter makes: `paint` paints on a painter
// begun on `printer`, which is ended after it.
bool Paint(QPrinter &printer, const std::function<void(QPainter &)> &paint, QString *error);

} // namespace PrintToFile
