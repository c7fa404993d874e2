/*
 * Draws the selection as a raster and, when built with SVG support, a vector picture for the
 * system clipboard, and carries the sheet's copy, paste and place-ending operations. CopySelection
 * writes the selected objects into the sheet's clipboard stream and then the pictures.
 * PasteFromStream reads a stream into the sheet in place mode, the new objects selected and
 * hanging at the pointer, until EndPlacing keeps or deletes them.
 */
#include "core/sheet/SheetClipboard.h"
#include "core/sheet/Platine.h"
#include "core/stream/ValueStream.h"
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#ifdef ZEN_HAVE_SVG
#include <QSvgGenerator>
#endif
#include <cmath>

namespace {

// Pictures are sized as the program's metafiles: one sheet unit is 0.2 mm.
constexpr double kMillimetresPerUnit = 0.2;
// At 96 pixels per inch a unit is about 0.756 pixels, so a selection 1000 units wide becomes 756
// pixels.
constexpr double kPixelsPerUnit = 96.0 / 25.4 * kMillimetresPerUnit;

// The union of the bounds of selected objects whose bounds are not empty; found stays false when
// there is none.
TRect SelectionBounds(const TPlatine &sheet, bool *found)
{
    TRect bounds;
    *found = false;
    for (const auto &o : sheet.Objects()) {
        if (!o->IsSelected())
            continue;
        const TRect b = o->GetBounds();
        if (b.IsEmpty())
            continue;
        if (!*found) {
            bounds = b;
            *found = true;
            continue;
        }
        bounds = {std::min(bounds.Left, b.Left), std::min(bounds.Top, b.Top), std::max(bounds.Right, b.Right),
                  std::max(bounds.Bottom, b.Bottom)};
    }
    return bounds;
}

// Draws every selected object as it looks unselected.
void DrawSelection(TPlatine &sheet, QPainter &canvas)
{
    for (const auto &o : sheet.Objects()) {
        if (!o->IsSelected())
            continue;
        // Unselected only for the draw and selected again, so the picture has no selection marks
        // and the selection survives.
        o->SetSelected(false);
        o->Draw(canvas);
        o->SetSelected(true);
    }
}

} // namespace

namespace SheetClipboard {

QImage SelectionImage(TPlatine &sheet)
{
    bool found = false;
    const TRect b = SelectionBounds(sheet, &found);
    if (!found)
        return {};
    // Rounded up and at least 1, so even a selection narrower than a pixel makes an image.
    const int w = std::max(1, int(std::ceil(b.Width() * kPixelsPerUnit)));
    const int h = std::max(1, int(std::ceil(b.Height() * kPixelsPerUnit)));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    // The scale comes first, so the translation is in sheet units and the bounds' top left lands
    // on pixel 0, 0.
    canvas.scale(kPixelsPerUnit, kPixelsPerUnit);
    canvas.translate(-b.Left, -b.Top);
    DrawSelection(sheet, canvas);
    return image;
}

QByteArray SelectionSvg(TPlatine &sheet)
{
#ifdef ZEN_HAVE_SVG
    bool found = false;
    const TRect b = SelectionBounds(sheet, &found);
    if (!found)
        return {};
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // One user unit per sheet unit; the resolution makes it 0.2 mm.
    generator.setSize(QSize(b.Width(), b.Height()));
    generator.setViewBox(QRect(0, 0, b.Width(), b.Height()));
    // 25.4 / 0.2 gives 127 dots per inch, so each unit of the view box is 0.2 mm.
    generator.setResolution(qRound(25.4 / kMillimetresPerUnit));
    {
        // The painter ends with this block, before the bytes are returned, so the generator has
        // finished the document.
        QPainter canvas(&generator);
        canvas.translate(-b.Left, -b.Top);
        DrawSelection(sheet, canvas);
    }
    return svg;
#else
    Q_UNUSED(sheet);
    return {};
#endif
}

bool HasVectorPicture()
{
#ifdef ZEN_HAVE_SVG
    return true;
#else
    return false;
#endif
}

} // namespace SheetClipboard

// --- Sheet operations ----------------------------------------------------------

void TPlatine::CopyPicture()
{
    const QImage image = SheetClipboard::SelectionImage(*this);
    if (image.isNull())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // The clipboard takes ownership of the mime data on setMimeData.
    auto *data = new QMimeData;
    data->setImageData(image);
    const QByteArray svg = SheetClipboard::SelectionSvg(*this);
    if (!svg.isEmpty())
        data->setData(QStringLiteral("image/svg+xml"), svg);
    clipboard->setMimeData(data);
}

void TPlatine::CopySelection()
{
    // Without a clipboard stream nothing is copied, not even the picture.
    if (!ClipboardStream)
        return;
    ClipboardStream->clear();
    ValueWriter writer(*ClipboardStream);
    WriteObjects(writer, true, StreamKind::Memory);
    CopyPicture();
    emit OnAktTools();
}

bool TPlatine::PasteFromStream(const QByteArray &stream, int version)
{
    // Refused while already placing, or when the stream is below the smallest size a paste can
    // have.
    if (Mode == ModePlace || stream.size() < SheetStream::kMinPasteSize)
        return false;
    PreviousMode = Mode;
    Mode = ModePlace;
    DeselectAll();
    // Index of the first object the read will append.
    const int before = ObjectCount();
    try {
        ValueReader reader(stream);
        ReadObjects(reader, version, StreamKind::Memory);
    } catch (...) {
        // What was read stays, selected, but nothing hangs at the pointer.
        Mode = PreviousMode;
        emit OnModeChange();
        throw;
    }
    bool found = false;
    const TRect b = SelectionBounds(*this, &found);
    // The read selects everything it appends and the rest was deselected, so these bounds are
    // those of the pasted objects; their centre becomes the drag origin in device pixels.
    const QPoint centre = found ? QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2) : QPoint();
    DragOrigin = ToDevice(centre);
    Dragging = true;
    // The pointer is held to the view unless the objects come from the library.
    CursorClipped = !PlacingFromLibrary;
    // Selected once more through the sheet, so their panel elements are too.
    for (int i = before; i < ObjectCount(); ++i) {
        TBauteil *o = Object(i);
        if (!o->IsSelected())
            continue;
        o->SetSelected(false);
        SetObjectSelected(o, true);
    }
    emit OnModeChange();
    Repaint();
    return true;
}

void TPlatine::EndPlacing(bool keep)
{
    if (Mode != ModePlace)
        return;
    Dragging = false;
    CursorClipped = false;
    PlacingFromLibrary = false;
    // The mode before placing returns in both cases.
    Mode = PreviousMode;
    if (keep) {
        CleanSelected();
        Repaint();
        emit OnAktTools();
    } else {
        // The placed objects are still the selection, so discarding them deletes just these.
        DeleteSelection();
    }
    emit OnModeChange();
}
