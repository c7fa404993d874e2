/*
 * Prints a circuit sheet and runs its print preview. DrawForPrint scales the sheet uniformly by
 * PrintLayout::SheetScale, from the device size, SheetPixels and the stored PrintScale. It shifts
 * the sheet by an offset in sheet units and draws only the objects that meet the clip. PrintDialog
 * opens TPreviewDlg with OpeningSettings and keeps sheet.PrintSettings in step with the dialog
 * through callbacks while it runs. Cancel restores the snapshot taken before. An installed
 * EditionPrintDialog replaces the whole flow.
 */
#include "recorders/widgets/SheetPrinting.h"
#include "core/model/Bauteil.h"
#include "core/paint/Gradient_Fill.h"
#include "core/sheet/Platine.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/widgets/PrintToFile.h"
#include "recorders/ChartGeometry.h"
#include "recorders/PrintLayout.h"
#include "recorders/widgets/DLG_Ausdruck_Beschriften.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/PrintTarget.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace SheetPrinting {

QRect ObjectBounds(const TPlatine &sheet)
{
    // The first object's bounds seed the union, so no sentinel extremes are needed.
    bool any = false;
    TRect all;
    for (const auto &o : sheet.Objects()) {
        const TRect b = o->GetBounds();
        if (!any) {
            all = b;
            any = true;
            continue;
        }
        all.Left = std::min(all.Left, b.Left);
        all.Top = std::min(all.Top, b.Top);
        all.Right = std::max(all.Right, b.Right);
        all.Bottom = std::max(all.Bottom, b.Bottom);
    }
    // Width and height are right - left and bottom - top.
    return any ? QRect(all.Left, all.Top, all.Width(), all.Height()) : QRect();
}

QSize SheetPixels(const TPlatine &sheet)
{
    const int r = Num::RoundToInt(TPlatine::kInitialZoom * 16);
    // The product is taken in 64 bits so that large sheets cannot overflow int before the
    // division.
    return {int(int64_t(sheet.SheetWidth) * r / TPlatine::kWindowExtent),
            int(int64_t(sheet.SheetHeight) * r / TPlatine::kWindowExtent)};
}

void DrawForPrint(QPainter &p, TPlatine &sheet, QSize device, bool blackWhite, TPreviewDlg *preview)
{
    TPrintSettings &set = sheet.PrintSettings;
    const QSize pixels = SheetPixels(sheet);
    const double s = PrintLayout::SheetScale(device.width(), device.height(), pixels.width(), pixels.height(),
                                             set.PrintScale);
    // The negated test also stops a zero or NaN scale; nothing is drawn then.
    if (!(s > 0))
        return;
    QPoint offset = set.PrintOffset;
    if (preview) {
        p.fillRect(QRect(QPoint(), device), Qt::white);
        // The preview's drag offset is in device pixels; a drag of 50 at s = 0.5 gives 100 sheet
        // units.
        offset = QPoint(Num::RoundToInt(preview->DragOffset.x() / s), Num::RoundToInt(preview->DragOffset.y() / s));
        if (preview->CB_Mitte->isChecked()) {
            offset = PrintLayout::SheetCentredOffset(device.width(), device.height(), s, ObjectBounds(sheet));
            // Written back, so a drag after centring continues from the centred position.
            preview->DragOffset = QPoint(Num::RoundToInt(s * offset.x()), Num::RoundToInt(s * offset.y()));
        }
        // Stored, so a print started from the preview uses the position it showed.
        set.PrintOffset = offset;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // In black and white the bodies are filled solidly, without gradient.
    const Gradient_Fill::ScopedGradientSwitch gradient(Gradient_Fill::GradientSwitch() && !blackWhite);
    // With s = 0.5 and an offset of (100, 40), the translation is (50, 20), and sheet point (200,
    // 0) lands at (150, 20).
    const QTransform map(s, 0, 0, s, Num::RoundToInt(offset.x() * s), Num::RoundToInt(offset.y() * s));
    // The clip grown by a pixel, in sheet units.
    const QRect clip = (p.hasClipping() ? p.clipBoundingRect().toAlignedRect() : QRect(QPoint(), device)).adjusted(-1, -1, 1, 1);
    const QRect visible = map.inverted().mapRect(clip);
    for (const auto &o : sheet.Objects()) {
        const TRect b = o->GetBounds();
        if (b.Right < visible.left() || b.Left > visible.right() || b.Bottom < visible.top() || b.Top > visible.bottom())
            continue;
        // Set before each object, so every Draw starts from the sheet mapping.
        p.setTransform(map);
        o->BlackAndWhite = blackWhite;
        o->Draw(p);
        // Reset after each object, so the sheet draws in colour again afterwards.
        o->BlackAndWhite = false;
    }
    p.restore();
}

bool Print(TPlatine &sheet, QPrinter &printer, QString *error)
{
    printer.setDocName(QStringLiteral("Zentrova"));
    return PrintToFile::Paint(
        printer,
        [&](QPainter &p) {
            // Without a preview, the stored offset and the stored black-and-white flag apply.
            DrawForPrint(p, sheet, PrintTarget::PagePixels(printer), sheet.PrintSettings.PrintBlackWhite, nullptr);
        },
        error);
}

namespace {
EditionPrintDialog &InstalledEditionPrintDialog()
{
    // A function-local static, shared by the installer and PrintDialog; it is empty until
    // something is installed.
    static EditionPrintDialog dialog;
    return dialog;
}
} // namespace

void InstallEditionPrintDialog(EditionPrintDialog dialog)
{
    InstalledEditionPrintDialog() = std::move(dialog);
}

TPrintSettings OpeningSettings(const TPlatine &sheet, const QPrinter &printer)
{
    TPrintSettings shown = sheet.PrintSettings;
    // Settings nobody kept yet: the circuit as large as the page takes it.
    const QRect bounds = ObjectBounds(sheet);
    // Only settings equal to the default-constructed ones count as never kept; a sheet without
    // objects keeps them. Only the returned copy changes.
    if (shown == TPrintSettings{} && !bounds.isEmpty()) {
        const QSize page = PrintTarget::PagePixels(printer);
        const QSize pixels = SheetPixels(sheet);
        shown.PrintSizePosition =
            PrintLayout::SheetFillingPosition(page.width(), page.height(), pixels.width(), pixels.height(), bounds);
    }
    return shown;
}

int PrintDialog(TPlatine &sheet, QWidget *parent, const std::function<void(TPreviewDlg &)> &onShown)
{
    // A non-empty installed dialog takes over entirely; no deselecting and no snapshot happen
    // then.
    if (const EditionPrintDialog &own = InstalledEditionPrintDialog())
        return own(sheet, parent);
    sheet.DeselectAll();
    TPrintSettings &set = sheet.PrintSettings;
    const TPrintSettings before = set;
    auto printer = PrintTarget::Make(set, QStringLiteral("Zentrova"));
    TPreviewDlg dlg(parent);
    dlg.SetPrinter(printer.get());
    // These callbacks capture locals by reference, so they are cleared before the function
    // returns.
    dlg.OnPaint = [&](QPainter &p, QSize size) { DrawForPrint(p, sheet, size, dlg.CB_SW->isChecked(), &dlg); };
    dlg.OnBeschriftungChange = [&] {
        set.PrintHeadline = dlg.TextDlg->HeadlineEdit->text();
        set.PrintLines = dlg.TextDlg->Lines();
    };
    dlg.OnZoomChange = [&] { set.PrintScale = ChartGeometry::SliderScale(dlg.ZoomScroller->value()); };
    dlg.LoadSettings(OpeningSettings(sheet, *printer));
    dlg.cb_Hintergrund->hide();
    dlg.TextBtn->hide();
    // Set once after loading, so PrintScale matches the slider before the first paint, even if no
    // zoom change fires.
    set.PrintScale = ChartGeometry::SliderScale(dlg.ZoomScroller->value());
    if (onShown)
        QMetaObject::invokeMethod(&dlg, [&] { onShown(dlg); }, Qt::QueuedConnection);
    const int result = dlg.exec();
    if (result == TPreviewDlg::Cancelled) {
        // This also undoes the PrintOffset that DrawForPrint wrote while previewing.
        set = before;
    } else {
        dlg.TakeSettings(set);
    }
    dlg.ClearCallbacks();
    if (result == TPreviewDlg::PrintIt) {
        // The printer as the preview's set-up left it.
        QString error;
        if (!Print(sheet, *printer, &error))
            QMessageBox::warning(parent, Sprachen::Pick(QStringLiteral("Drucken"), QStringLiteral("Print"),
                                                        QStringLiteral("Imprimer")),
                                 error);
    }
    return result;
}

} // namespace SheetPrinting
