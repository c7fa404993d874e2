/*
 * Runs the shared print preview for the front panel, with the panel's window record as the
 * settings it edits. ToPreview and FromPreview translate between that record and the preview's
 * TPrintSettings. While the dialog runs, its callbacks write the panel's centring, drag offset,
 * captions and zoom straight into the record, so the panel draws from them at once. Afterwards the
 * record is either kept or restored from a copy taken before the dialog opened.
 */
#include "recorders/widgets/PanelPrinting.h"
#include "core/sheet/SheetStream.h"
#include "frontpanel/widgets/Frontpl.h"
#include "recorders/widgets/DLG_Ausdruck_Beschriften.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/PrintTarget.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QPrinter>
#include <QScrollBar>
#include <cmath>

namespace PanelPrinting {

namespace {

// The document name PrintTarget::Make gives the printer.
const QString kDocumentTitle = QStringLiteral("FPL");

// The window's print settings in the preview's terms and back.
TPrintSettings ToPreview(const TFrontPanelWindowRecord &o)
{
    TPrintSettings s;
    s.PrintOffset = QPoint(o.PictureOffsetX, o.PictureOffsetY);
    s.PreviewOffset = QPoint(o.PreviewOffsetX, o.PreviewOffsetY);
    s.PrintSizePosition = o.ZoomPosition;
    s.PrintHeadline = o.Headline;
    s.PrintLines = o.Comments;
    s.PrintBlackWhite = o.BlackWhite;
    s.PrintCentred = o.CentreOnPage;
    s.PrintBackground = o.Background;
    s.PrinterIndex = o.PrinterIndex;
    s.PrintOrientation = o.Orientation;
    return s;
}

void FromPreview(const TPrintSettings &s, TFrontPanelWindowRecord &o)
{
    o.PreviewOffsetX = s.PreviewOffset.x();
    o.PreviewOffsetY = s.PreviewOffset.y();
    o.ZoomPosition = s.PrintSizePosition;
    // The factor is derived again from the position, so the two stored fields always agree.
    o.ZoomFactor = ZoomFactor(s.PrintSizePosition);
    o.Headline = s.PrintHeadline;
    o.Comments = s.PrintLines;
    o.BlackWhite = s.PrintBlackWhite;
    o.CentreOnPage = s.PrintCentred;
    o.Background = s.PrintBackground;
    o.PrinterIndex = s.PrinterIndex;
    o.Orientation = s.PrintOrientation;
}

} // namespace

double ZoomFactor(int zoomPosition)
{
    // Example: position 150 gives 10^(-0.5), about 0.316.
    return std::pow(10.0, (100 - zoomPosition) / 100.0);
}

int PrintDialog(TFrontplatte &panel, QWidget *parent, const std::function<void(TPreviewDlg &)> &onShown)
{
    TFrontPanelWindowRecord &o = panel.PrintOptions();
    // Copies taken before any callback runs, so a cancelled or unchanged preview can put back the
    // record and the file.
    const TFrontPanelWindowRecord before = o;
    const QString fileBefore = panel.PrintFile;
    TPrintSettings stored = ToPreview(o);
    stored.PrintFile = panel.PrintFile;
    auto printer = PrintTarget::Make(stored, kDocumentTitle);
    TPreviewDlg dlg(parent);
    dlg.SetPrinter(printer.get());
    // The box and drag offset go into the record before the panel draws from it. Afterwards the
    // offsets are read back, so the drag offset follows whatever the drawing left in the record.
    dlg.OnPaint = [&](QPainter &p, QSize size) {
        o.CentreOnPage = dlg.CB_Mitte->isChecked();
        o.PreviewOffsetX = dlg.DragOffset.x();
        o.PreviewOffsetY = dlg.DragOffset.y();
        panel.DrawPrintout(p, size, true);
        dlg.DragOffset = QPoint(o.PreviewOffsetX, o.PreviewOffsetY);
    };
    dlg.OnBeschriftungChange = [&] {
        o.Headline = dlg.TextDlg->HeadlineEdit->text();
        o.Comments = dlg.TextDlg->Lines();
    };
    dlg.OnZoomChange = [&] {
        o.ZoomPosition = dlg.ZoomScroller->value();
        o.ZoomFactor = ZoomFactor(o.ZoomPosition);
    };
    dlg.LoadSettings(ToPreview(o));
    dlg.CB_SW->hide();
    dlg.cb_Hintergrund->hide();
    // Set before exec so the first paint uses the factor of the stored position.
    o.ZoomFactor = ZoomFactor(o.ZoomPosition);
    if (onShown)
        QMetaObject::invokeMethod(&dlg, [&] { onShown(dlg); }, Qt::QueuedConnection);
    const int result = dlg.exec();
    if (result != TPreviewDlg::Cancelled) {
        // The dialog's settings are merged over the record's current ones and written back,
        // together with the chosen print file.
        TPrintSettings taken = ToPreview(o);
        dlg.TakeSettings(taken);
        FromPreview(taken, o);
        panel.PrintFile = taken.PrintFile;
    }
    dlg.ClearCallbacks();
    // The printer as the preview's set-up left it.
    if (result == TPreviewDlg::PrintIt)
        panel.PrintTo(*printer);
    // A look at the preview, also one that printed as it was, leaves the
    // settings as they were: what it derived while showing (centred offsets,
    // the zoom factor, the default printer's index) is no setting the user
    // made.
    if (result == TPreviewDlg::Cancelled || !dlg.UserChanged()) {
        o = before;
        panel.PrintFile = fileBefore;
    }
    return result;
}

} // namespace PanelPrinting
