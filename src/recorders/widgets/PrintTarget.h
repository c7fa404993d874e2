#pragma once
#include "core/sheet/SheetStream.h"
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;

// The printer every printing window uses, prepared from its print settings:
// the PDF file its print set-up chose in this program run, else the stored
// printer when it still exists (else the default one), and the stored
// orientation. Tests install a factory that prints to PDF.
namespace PrintTarget {

using Factory = std::function<std::unique_ptr<QPrinter>()>;
// An empty factory restores the system's printers. The factory's printers
// count as the system's printer at `index` (-1: none of the installed ones),
// so a test stands in for a default printer too.
void SetFactory(Factory factory, int index = -1);

std::unique_ptr<QPrinter> Make(const TPrintSettings &settings, const QString &title);
// The printer's name or its file (the preview's caption), the file it prints
// into (empty for a printer of the system), and its index, -1 for the
// default or a file.
QString PrinterName(const QPrinter &printer);
QString PrintFile(const QPrinter &printer);
int PrinterIndex(const QPrinter &printer);
// The page in device pixels.
QSize PagePixels(const QPrinter &printer);
// Orientation as stored: 0 portrait, 1 landscape.
int Orientation(const QPrinter &printer);

} // namespace PrintTarget
