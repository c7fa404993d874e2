#pragma once
#include "core/sheet/SheetStream.h"
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

// Printing of the oscilloscope, the logic analyser and the plotter: the page
// scale and origin, the print preview with the stored settings, and the
// direct print.
namespace ScopePrinting {

struct Page {
    double r = 1;   // device pixels per window pixel
    QPoint origin;  // window pixels
};
// On the printer: the window (with `lines` comment lines) fitted to the page
// times the zoom, at the stored print origin.
Page PrinterPage(QSize page, QSize window, int lines, double zoom, const TPrintSettings &print);
// In the preview's paint box: fitted with room for the headline; with the
// centre option the display is centred and the preview offsets follow.
// The origin is stored as the print origin.
Page PreviewPage(QSize box, QSize window, int lines, double zoom, QSize display, TPrintSettings &print);

// Draws the page: painter, page size, black and white, background, preview.
using Paint = std::function<void(QPainter &, QSize, bool, bool, bool)>;
// Shows the window's message for a print that failed.
using ShowError = std::function<void(const QString &)>;
// The preview dialog; OK or "print" store the settings the user changed,
// "print" prints at once. The zoom follows the dialog's scroller. Cancel
// (Esc, the close box), and OK or "print" without a change, leave the
// settings and the zoom as they were.
void RunPreview(QWidget *owner, TPrintSettings &print, double &zoom, const QString &title, const Paint &paint,
                const ShowError &showError);
// The window's printer (PrintTarget::Make). A printer that prints into a
// file writes it as a save does (PrintToFile::Print): one that may not be
// written is refused; that and a print that cannot start give their
// message, in the current language, to `showError`. True when it printed.
bool PrintDirect(const TPrintSettings &print, const QString &title, const Paint &paint, const ShowError &showError);
// The same on a printer at hand (the preview's).
bool PrintOn(QPrinter &printer, const TPrintSettings &print, const QString &title, const Paint &paint,
             const ShowError &showError);

} // namespace ScopePrinting
