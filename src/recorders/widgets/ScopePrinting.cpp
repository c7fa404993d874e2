#include "recorders/widgets/ScopePrinting.h"
#include "core/text/Numbers.h"
#include "core/widgets/PrintToFile.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/PrintTarget.h"
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <cmath>

namespace ScopePrinting {

Page PrinterPage(QSize page, QSize window, int lines, double zoom, const TPrintSettings &print)
{
    const double W = std::max(1, window.width()), H = std::max(1, window.height());
    Page p;
    p.r = page.width() / W >= page.height() / H ? page.height() / (H + 10 * lines) : page.width() / W;
    p.r *= zoom;
    p.origin = print.PrintOffset;
    return p;
}

Page PreviewPage(QSize box, QSize window, int lines, double zoom, QSize display, TPrintSettings &print)
{
    const double W = std::max(1, window.width()), H = std::max(1, window.height());
    Page p;
    p.r = box.height() / H > box.width() / W ? box.width() / W : box.height() / (H + 10 * lines + 12);
    p.r *= zoom;
    if (p.r <= 0)
        p.r = 1;
    p.origin = QPoint(Num::RoundToInt(print.PreviewOffset.x() / p.r), Num::RoundToInt(print.PreviewOffset.y() / p.r));
    if (print.PrintCentred) {
        p.origin = QPoint(Num::RoundToInt(box.width() / 2.0 / p.r - display.width() / 2.0),
                          Num::RoundToInt(box.height() / 2.0 / p.r - display.height() / 2.0));
        print.PreviewOffset = QPoint(Num::RoundToInt(p.origin.x() * p.r), Num::RoundToInt(p.origin.y() * p.r));
    }
    print.PrintOffset = p.origin;
    return p;
}

void RunPreview(QWidget *owner, TPrintSettings &print, double &zoom, const QString &title, const Paint &paint,
                const ShowError &showError)
{
    // The preview paints with the stored settings and derives the print
    // origin and the centred offsets into them as it shows.
    const TPrintSettings before = print;
    const double zoomBefore = zoom;
    auto printer = PrintTarget::Make(print, title);
    TPreviewDlg dlg(owner);
    dlg.SetPrinter(printer.get());
    dlg.LoadSettings(print);
    // Position 100 gives 1.0, 200 gives 0.1, 0 gives 10.
    auto zoomFrom = [&dlg] { return std::pow(10.0, (200 - dlg.ZoomScroller->value()) / 100.0) / 10.0; };
    zoom = zoomFrom();
    dlg.OnPaint = [&](QPainter &p, QSize size) {
        paint(p, size, dlg.CB_SW->isChecked(), dlg.cb_Hintergrund->isChecked(), true);
    };
    dlg.OnZoomChange = [&] { zoom = zoomFrom(); };
    const int result = dlg.exec();
    dlg.ClearCallbacks();
    if (result != TPreviewDlg::Cancelled) {
        dlg.TakeSettings(print);
        print.PrintScale = zoom;
        // The printer as the preview's set-up left it.
        if (result == TPreviewDlg::PrintIt)
            PrintOn(*printer, print, title, paint, showError);
    }
    // A look at the preview, also one that printed as it was, leaves the
    // settings as they were: what it derived while showing (the print
    // origin, centred offsets, the zoom factor, the default printer's index)
    // is no setting the user made.
    if (result == TPreviewDlg::Cancelled || !dlg.UserChanged()) {
        print = before;
        zoom = zoomBefore;
    }
}

bool PrintDirect(const TPrintSettings &print, const QString &title, const Paint &paint, const ShowError &showError)
{
    auto printer = PrintTarget::Make(print, title);
    return PrintOn(*printer, print, title, paint, showError);
}

bool PrintOn(QPrinter &printer, const TPrintSettings &print, const QString &title, const Paint &paint,
             const ShowError &showError)
{
    printer.setDocName(title);
    QString error;
    const bool printed = PrintToFile::Paint(
        printer,
        [&](QPainter &p) {
            paint(p, PrintTarget::PagePixels(printer), print.PrintBlackWhite, print.PrintBackground, false);
        },
        &error);
    if (!error.isEmpty() && showError)
        showError(error);
    return printed;
}

} // namespace ScopePrinting
