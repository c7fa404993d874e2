/*
 * Implements the pen plotter element: it draws pen movements into an off-screen image the size of
 * the area inside the frame and paints that image on the panel. MovePen turns the pen's position
 * into a pixel and draws a line from the last pixel while the pen is down. It also collects the
 * changed rectangles, which RefreshPicture later repaints in one update. FadeDrawing blends the
 * whole image toward the background. The grid and range labels are drawn into the image by
 * ClearDrawing, FadeDrawing and, when in front, every paint. The image can be copied, saved as
 * JPEG or BMP, printed or previewed, and the settings record is streamed and edited in a property
 * dialog.
 */
#include "recorders/widgets/FP_Stiftplotter.h"
#include "core/stream/LiveValues.h"
#include "core/files/SaveFile.h"
#include "core/files/WinPath.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "recorders/DocumentExport.h"
#include "recorders/widgets/ScopePrinting.h"
#include "props/FileDialogs.h"
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>

namespace {

QColor Q(TColor c)
{
    return Colors::ToQColor(c);
}

} // namespace

TStiftplotter::TStiftplotter(QWidget *owner) : TFP_Element(owner)
{
    BevelInner = 1;
    BevelOuter = 0;
    BevelWidth = 1;
    Hint = Sprachen::Pick(QStringLiteral("Stiftplotter"), QStringLiteral("Pen plotter"), QStringLiteral("Plotteur"));
    // Ten hotkey slots. Each can select one of the actions named by HotkeyNames.
    for (int i = 0; i < 10; ++i)
        AddHotkey(true);
    // The names' positions are the action numbers HotkeyAction receives: 1 clears, 2 saves, 3
    // prints, 4 copies, and 0 does nothing.
    HotkeyActions = HotkeyNames();
    // The default error display is a message box. Every error path in this file goes through
    // ShowError, and each checks that it is set.
    ShowError = [this](const QString &m) { QMessageBox::warning(this, QString(), m); };
    // The base setter is used here because the override would compare with the record and clear a
    // buffer that is not sized yet.
    TFP_Element::SetHintergrundFarbe(m_settings.background);
    // Before the first show this resize stays pending. The resize handler then clears only if the
    // surface size really differs from the buffer.
    resize(192, 192);
}

QStringList TStiftplotter::HotkeyNames()
{
    return {QStringLiteral(" ---"), QStringLiteral("= RST"), QStringLiteral("= SAV"), QStringLiteral("= PRT"),
            QStringLiteral("= CPY")};
}

QRect TStiftplotter::Surface() const
{
    const int inset = FrameInset();
    return rect().adjusted(inset, inset, -inset, -inset);
}

void TStiftplotter::resizeEvent(QResizeEvent *e)
{
    TFP_Element::resizeEvent(e);
    // A pending resize delivered at the first show keeps the size: the
    // drawing stays.
    if (Surface().size().expandedTo(QSize(1, 1)) != m_buffer.size())
        ClearDrawing();
}

void TStiftplotter::SetHintergrundFarbe(TColor colour)
{
    // Every paint hands the current colour on: only a new one starts a new
    // picture.
    const bool changed = colour != m_settings.background;
    // The record and the frame are both updated, so SaveToStream and the frame agree on the
    // colour.
    m_settings.background = colour;
    TFP_Element::SetHintergrundFarbe(colour);
    if (changed)
        ClearDrawing();
}

void TStiftplotter::ClearDrawing()
{
    const QSize s = Surface().size().expandedTo(QSize(1, 1));
    // The image is reallocated only when the size changes. Otherwise the existing buffer is just
    // refilled.
    if (m_buffer.size() != s)
        m_buffer = QImage(s, QImage::Format_RGB32);
    m_buffer.fill(Q(m_settings.background));
    // Lifts the pen logically, so the next MovePen does not join the new picture to a pixel of the
    // old one.
    m_continuing = false;
    ClearBackground();
    update();
}

void TStiftplotter::ClearBackground()
{
    QPainter p(&m_buffer);
    p.setPen(QPen(Q(m_settings.gridColour), 2));
    p.setBrush(Q(m_settings.background));
    // The two points span the image inclusively. The 2-pixel pen draws the frame in the grid
    // colour, and the brush fills it with the background.
    p.drawRect(QRect(QPoint(1, 1), QPoint(m_buffer.width(), m_buffer.height())));
    DrawGrid(p);
}

void TStiftplotter::DrawGrid(QPainter &p)
{
    // Last pixel indices, so lines reach the far edge: a 192-pixel-wide buffer gives w = 191.
    const int w = m_buffer.width() - 1, h = m_buffer.height() - 1;
    const QColor grid = Q(m_settings.gridColour);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(grid, 2));
    if (m_settings.centreY)
        p.drawLine(Num::RoundToInt(w / 2.0), 0, Num::RoundToInt(w / 2.0), h);
    if (m_settings.centreX)
        p.drawLine(0, Num::RoundToInt(h / 2.0), w, Num::RoundToInt(h / 2.0));
    p.setPen(QPen(grid, 1));
    // Cartesian grid: 21 lines each way, at i/20 of the span. With w = 191, the spacing is 9.55
    // pixels, rounded per line.
    if (m_settings.gridMode == 1) {
        for (int i = 0; i <= 20; ++i) {
            const int x = Num::RoundToInt(w * i / 20.0), y = Num::RoundToInt(h * i / 20.0);
            p.drawLine(x, 0, x, h);
            p.drawLine(0, y, w, y);
        }
    } else if (m_settings.gridMode == 2) {
        // Polar grid: 11 ellipses, each inset by another 1/20 of the span on every side. The last
        // one (i = 10) shrinks to the centre point.
        for (int i = 0; i <= 10; ++i)
            p.drawEllipse(QRect(QPoint(Num::RoundToInt(w * i / 20.0), Num::RoundToInt(h * i / 20.0)),
                                QPoint(Num::RoundToInt(w - w * i / 20.0), Num::RoundToInt(h - h * i / 20.0))));
    }
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    p.setFont(f);
    // Opaque mode paints the background colour behind each label, so grid lines don't run through
    // the text.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(Q(m_settings.background));
    p.setPen(Q(m_settings.textColour));
    const QFontMetrics fm(f);
    const int W = m_buffer.width(), H = m_buffer.height();
    // drawText takes a baseline, so the ascent is added to place the text's top edge at y.
    auto text = [&](int x, int y, const QString &t) { p.drawText(x, y + fm.ascent(), t); };
    if (m_settings.showLeft)
        text(3, H / 2 + 3, m_settings.labelXMin);
    if (m_settings.showRight)
        text(W - fm.horizontalAdvance(m_settings.labelXMax) - 3, H / 2 + 3, m_settings.labelXMax);
    if (m_settings.showTop)
        text(W / 2 + 3, 3, m_settings.labelYMax);
    if (m_settings.showBottom)
        text(W / 2 + 3, H - fm.height() - 3, m_settings.labelYMin);
    p.setBackgroundMode(Qt::TransparentMode);
}

void TStiftplotter::Drawn(const QRect &part)
{
    // Changes are only gathered here. The repaint waits until RefreshPicture, so many pen moves
    // cost one update.
    m_drawn += part;
    PictureChanged();
}

void TStiftplotter::RefreshPicture()
{
    update(m_drawn);
    // The region is emptied after each refresh, so a rectangle is repainted only once.
    m_drawn = QRegion();
}

void TStiftplotter::MovePen()
{
    const std::optional<QPoint> pixel = PlotterPen::Pixel(m_pen, m_buffer.width(), m_buffer.height());
    // A pen outside the drawable range gives no pixel. The line is broken, so returning into range
    // starts a new stroke instead of drawing across the gap.
    if (!pixel) {
        m_continuing = false;
        return;
    }
    const QPoint at = *pixel;
    // A move that stays on the same pixel draws nothing and dirties nothing.
    if (at != m_lastPixel) {
        if (m_pen.down && m_continuing) {
            QPainter p(&m_buffer);
            p.setPen(QPen(Q(m_pen.Colour()), m_pen.width, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(m_lastPixel, at);
            // The dirty rectangle is grown by the pen width plus one for round caps. It is then
            // shifted by the surface offset, because the buffer is painted at the surface's
            // top-left and not at the widget origin.
            const int grow = 1 + m_pen.width;
            Drawn(QRect(m_lastPixel, at).normalized().adjusted(-grow, -grow, grow, grow).translated(Surface().topLeft()));
        }
        // The old 8x8 marker area is dirtied before the marker moves, so the previous dot is
        // erased. The new area is dirtied after it moves.
        if (m_pen.marker)
            Drawn(QRect(m_marker, QSize(8, 8)).translated(Surface().topLeft()));
        // Offset by 3 so the 7x7 dot painted in Paint is centred on the pen pixel.
        m_marker = at - QPoint(3, 3);
        if (m_pen.marker)
            Drawn(QRect(m_marker, QSize(8, 8)).translated(Surface().topLeft()));
        m_lastPixel = at;
    }
    // Inside the ranges the next move draws, also when this one stayed on
    // the pixel of the last (the first move after a start or a clearing).
    m_continuing = true;
    const QStringList labels = {Publics::FloatToText(m_pen.xMin) + m_settings.unitX,
                                Publics::FloatToText(m_pen.xMax) + m_settings.unitX,
                                Publics::FloatToText(m_pen.yMin) + m_settings.unitY,
                                Publics::FloatToText(m_pen.yMax) + m_settings.unitY};
    // The labels are rebuilt on every call, but the settings are changed only when the text
    // actually differs.
    if (labels != m_labels) {
        m_labels = labels;
        // The designer's labels are saved once, before the first live range overwrites them.
        // SaveToStream can then write them back instead of the runtime values.
        if (!m_designLabels)
            m_designLabels = QStringList{m_settings.labelXMin, m_settings.labelXMax, m_settings.labelYMin,
                                         m_settings.labelYMax};
        m_settings.labelXMin = labels[0];
        m_settings.labelXMax = labels[1];
        m_settings.labelYMin = labels[2];
        m_settings.labelYMax = labels[3];
        // A change of range starts a new picture, unless it fades anyway.
        if (m_pen.alpha == 0)
            ClearDrawing();
    }
}

void TStiftplotter::FadeDrawing()
{
    const int a = m_pen.alpha;
    // An alpha of zero means no fading, and the image is left as it is.
    if (a == 0)
        return;
    const QColor bg = Q(m_settings.background);
    for (int y = 0; y < m_buffer.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_buffer.scanLine(y));
        for (int x = 0; x < m_buffer.width(); ++x) {
            const QRgb c = line[x];
            // Each channel is blended toward the background by PlotterPen::Fade. Over repeated
            // calls, old strokes fade into the background.
            line[x] = qRgb(PlotterPen::Fade(qRed(c), bg.red(), a), PlotterPen::Fade(qGreen(c), bg.green(), a),
                           PlotterPen::Fade(qBlue(c), bg.blue(), a));
        }
    }
    QPainter p(&m_buffer);
    // The grid and labels are drawn again on top, so only the strokes fade and not the grid.
    DrawGrid(p);
    update();
}

void TStiftplotter::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    // With the grid in front, it is drawn into the buffer itself before each paint. This keeps it
    // over the strokes, and the grid then stays part of the saved or copied image.
    if (m_settings.gridInFront) {
        QPainter g(&m_buffer);
        DrawGrid(g);
    }
    p.drawImage(Surface().topLeft(), m_buffer);
    if (m_pen.marker) {
        p.setPen(Qt::NoPen);
        // When the pen colour equals the background, a fixed colour is used so the marker stays
        // visible.
        p.setBrush(Q(m_pen.Colour() == m_settings.background ? 0x00FFFF : m_pen.Colour()));
        p.drawEllipse(QRect(m_marker + Surface().topLeft(), QSize(7, 7)));
    }
}

void TStiftplotter::CopyPicture()
{
    // Only the plot image goes to the clipboard, without the element frame.
    QGuiApplication::clipboard()->setImage(m_buffer);
}

namespace {

// Why a picture could not be coded, in the current language (the image
// writer's own words are English only).
QString PictureWriterReason(QImageWriter::ImageWriterError failure, const char *format)
{
    switch (failure) {
    case QImageWriter::UnsupportedFormatError:
        return Sprachen::Pick(QStringLiteral("das Bildformat %1 wird nicht unterstützt"),
                              QStringLiteral("the picture format %1 is not supported"),
                              QStringLiteral("le format d'image %1 n'est pas pris en charge"))
            .arg(QString::fromLatin1(format).toUpper());
    case QImageWriter::InvalidImageError:
        return Sprachen::Pick(QStringLiteral("das Bild ist leer"), QStringLiteral("the picture is empty"),
                              QStringLiteral("l'image est vide"));
    default:
        return Sprachen::Pick(QStringLiteral("das Bild kann nicht umgewandelt werden"),
                              QStringLiteral("the picture cannot be converted"),
                              QStringLiteral("l'image ne peut pas être convertie"));
    }
}

} // namespace

bool TStiftplotter::SavePicture(const QString &path, QString *error, SaveFile::Links links)
{
    // The picture is coded in memory first, so a coding failure never touches the target file.
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    // Export format 1 means BMP, and any other value means JPEG, matching the order of the
    // dialog's combo.
    const char *format = m_settings.exportFormat == 1 ? "bmp" : "jpg";
    QImageWriter writer(&device, format);
    if (!writer.write(m_buffer)) {
        if (error)
            *error = SaveFile::CannotWriteMessage(path, PictureWriterReason(writer.error(), format));
        return false;
    }
    // SaveFile::Write gets the links policy. Menu saves use the default, while the data folder
    // save passes Refuse.
    return SaveFile::Write(path, bytes, error, links);
}

void TStiftplotter::Report(const QString &error)
{
    // Only the first failure is shown. Later ones are dropped while the flag stays set, so a
    // hotkey held or pressed repeatedly doesn't pile up message boxes.
    if (m_failureReported)
        return;
    m_failureReported = true;
    if (ShowError)
        ShowError(error);
}

QString TStiftplotter::SaveToDataFolder()
{
    const QString folder = WinPath::Join(Publics::ProgramFolder(), QStringLiteral("Data"));
    const QString problem = SaveFile::FolderWriteProblem(folder);
    // The file name is built from the hint, the current time and the export format.
    const QString name = PlotterPen::DataFileName(Hint, QDateTime::currentDateTime(), m_settings.exportFormat);
    // The hint comes from the project: the picture stays inside the data
    // folder, and a link there is not written through.
    const QString path = ExportNames::InsideFolder(folder, name);
    QString error;
    // The folder problem is checked first, then whether the name stays inside the folder, and only
    // then is the picture written. Any failure goes through Report.
    if (!problem.isEmpty())
        error = SaveFile::CannotWriteMessage(folder, problem);
    else if (path.isEmpty())
        error = SaveFile::CannotWriteMessage(folder + name, QString());
    else if (SavePicture(path, &error, SaveFile::Links::Refuse))
        return path;
    Report(error);
    // An empty path tells the caller that nothing was saved.
    return {};
}

void TStiftplotter::MenuCommand(int tag)
{
    // Tags 1 to 4 are the context menu's entries in order: copy, reset, save as and print.
    switch (tag) {
    case 1:
        CopyPicture();
        break;
    case 2:
        ClearDrawing();
        break;
    case 3: {
        const bool bmp = m_settings.exportFormat == 1;
        const QString path = FileDialogs::SaveFileName(
            this, QString(), bmp ? QStringLiteral("*.BMP") : QStringLiteral("*.JPG"),
            bmp ? QStringLiteral("Bitmap (*.BMP)") : QStringLiteral("JPEG (*.JPG)"));
        QString error;
        // A cancelled dialog gives an empty path and does nothing. Save errors from the menu are
        // shown every time, unlike the data folder save.
        if (!path.isEmpty() && !SavePicture(path, &error) && ShowError)
            ShowError(error);
        break;
    }
    case 4:
        ScopePrinting::RunPreview(this, m_settings.print, m_zoom, QStringLiteral("Plot"),
                                  [this](QPainter &p, QSize s, bool, bool, bool pv) { DrawPrintPage(p, s, pv); },
                                  ShowError);
        break;
    default:
        break;
    }
}

void TStiftplotter::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu menu(this);
    const QString entries[4] = {
        Translator::Translate(QStringLiteral("Kopieren")), QStringLiteral("Reset"),
        Sprachen::Pick(QStringLiteral("Speichern als..."), QStringLiteral("Save as..."), QStringLiteral("Sauvegarder...")),
        Translator::Translate(QStringLiteral("Drucken")) + QStringLiteral("...")};
    for (int tag = 1; tag <= 4; ++tag)
        menu.addAction(entries[tag - 1], this, [this, tag] { MenuCommand(tag); });
    menu.exec(e->globalPos());
}

void TStiftplotter::HotkeyAction(int action, bool down)
{
    if (!down) {
        // Printing runs on release, while every other action runs on press.
        if (action == 3)
            PrintDirect();
        return;
    }
    if (action == 1)
        ClearDrawing();
    else if (action == 2)
        SaveToDataFolder();
    else if (action == 4)
        CopyPicture();
}

void TStiftplotter::DrawPrintPage(QPainter &canvas, QSize page, bool preview)
{
    const int n = int(m_settings.print.PrintLines.size());
    ScopePrinting::Page pg;
    if (preview) {
        // The preview gets a white page to imitate paper. The printer page needs no fill.
        canvas.fillRect(QRect(QPoint(0, 0), page), Qt::white);
        pg = ScopePrinting::PreviewPage(page, size(), n, m_zoom, size(), m_settings.print);
    } else {
        pg = ScopePrinting::PrinterPage(page, size(), n, m_zoom, m_settings.print);
    }
    canvas.save();
    canvas.scale(pg.r, pg.r);
    // Scaling and translating let the rest of the page be drawn in element pixels from the origin.
    // The canvas state is restored at the end.
    canvas.translate(pg.origin);
    QFont head(QStringLiteral("Arial"));
    head.setBold(true);
    head.setPixelSize(12);
    canvas.setFont(head);
    canvas.setPen(Qt::black);
    const QString &headline = m_settings.print.PrintHeadline;
    // The headline is centred over the element's width and set 18 pixels (1.5 times the 12-pixel
    // font) above the picture.
    canvas.drawText((width() - QFontMetrics(head).horizontalAdvance(headline)) / 2, -Num::RoundToInt(1.5 * 12), headline);
    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(10);
    canvas.setFont(body);
    for (int k = 0; k < n; ++k)
        canvas.drawText(0, height() + 10 * (k + 1), m_settings.print.PrintLines[k]);
    canvas.drawImage(QPoint(0, 0), m_buffer);
    canvas.restore();
}

void TStiftplotter::PrintDirect()
{
    // The zoom takes the record's print scale before each direct print, replacing any zoom chosen
    // in a preview.
    m_zoom = m_settings.print.PrintScale;
    ScopePrinting::PrintDirect(m_settings.print, QStringLiteral("Plot"),
                               [this](QPainter &p, QSize s, bool, bool, bool pv) { DrawPrintPage(p, s, pv); },
                               ShowError);
}

void TStiftplotter::SaveToStream(ValueWriter &writer) const
{
    TFP_Element::SaveToStream(writer);
    TPlotterRecord r = m_settings;
    // Clamped to fit the 16-bit fields. A negative size is written as 0, and anything above 65535
    // is written as 65535.
    r.width = uint16_t(qBound(0, width(), 65535));
    r.height = uint16_t(qBound(0, height(), 65535));
    // The background is taken from the frame, which SetHintergrundFarbe and LoadFromStream keep in
    // step with the record.
    r.background = HintergrundFarbe();
    // The design labels replace the live range labels only when LiveValues::AreLeft() holds and
    // live ranges have replaced them.
    if (m_designLabels && LiveValues::AreLeft()) {
        r.labelXMin = (*m_designLabels)[0];
        r.labelXMax = (*m_designLabels)[1];
        r.labelYMin = (*m_designLabels)[2];
        r.labelYMax = (*m_designLabels)[3];
    }
    r.Write(writer);
}

void TStiftplotter::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    // Reading starts from the current settings, so any field Read leaves alone keeps its value.
    TPlotterRecord r = m_settings;
    r.Read(reader, version);
    m_settings = r;
    // Loaded labels become the new design labels, so the live labels saved before are discarded.
    m_designLabels.reset();
    m_zoom = r.print.PrintScale;
    // The base setter avoids the override's clearing; the picture is cleared once at the end, at
    // the new size.
    TFP_Element::SetHintergrundFarbe(r.background);
    // Clamped to 16..4000 pixels each way: a stored 0 gives a 16x16 element.
    resize(qBound(16, int(r.width), 4000), qBound(16, int(r.height), 4000));
    ClearDrawing();
}

int TStiftplotter::EditProperties()
{
    auto T = [](const char *german) { return Translator::Translate(QString::fromUtf8(german)); };
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(Hint);
    dialog->SetHelpContext(18081);
    TPlotterRecord &s = m_settings;
    // The combos and colours edit local copies, which reach the record only when the dialog
    // returns 1. The edits and checks are bound to the record and the element directly.
    int32_t grid = s.gridMode, format = s.exportFormat;
    TColor gridColour = s.gridColour, text = s.textColour, background = HintergrundFarbe();
    dialog->AddEdit(T("Einheit") + QStringLiteral(" [X]"), s.unitX, 64);
    dialog->AddEdit(T("Einheit") + QStringLiteral(" [Y]"), s.unitY, 64);
    dialog->AddCaption(T("Bereich"));
    dialog->AddCheck(T("Oben"), s.showTop);
    dialog->AddCheck(T("Unten"), s.showBottom);
    dialog->AddCheck(T("Links"), s.showLeft);
    dialog->AddCheck(T("Rechts"), s.showRight);
    dialog->AddCaption(T("Raster"));
    dialog->AddCombo(T("Raster"), grid, 120, {T("Kein"), T("Kartesisch"), T("Polar")});
    dialog->AddCheck(T("Mittellinie") + QStringLiteral(" [X]"), s.centreX);
    dialog->AddCheck(T("Mittellinie") + QStringLiteral(" [Y]"), s.centreY);
    dialog->AddCheck(T("Raster im Vordergrund"), s.gridInFront);
    dialog->AddCaption(T("Farbe"));
    dialog->AddColor(T("Raster"), gridColour);
    dialog->AddColor(T("Text"), text);
    dialog->AddColor(T("Hintergrund"), background);
    dialog->AddCaption(T("Export"));
    dialog->AddCombo(T("Format"), format, 120, {QStringLiteral("JPEG (*.JPG)"), QStringLiteral("BITMAP (*.BMP)")});
    AddHotkeyRows(*dialog);
    dialog->AddCaption(T("Optionen"));
    dialog->AddEdit(T("Hinweistext"), Hint, 120);
    if (userEdit)
        dialog->AddCheck(T("Zur Laufzeit einstellbar"), RunTimeEditable);
    const int result = dialog->ShowModal();
    if (result == 1) {
        s.gridMode = grid;
        s.exportFormat = format;
        s.gridColour = gridColour;
        s.textColour = text;
        // The colour setter clears only on a change, so ClearDrawing follows it. Accepting always
        // starts a new picture, which makes new grid and label settings visible.
        SetHintergrundFarbe(background);
        ClearDrawing();
    }
    // Repaints after any result, including a cancel.
    update();
    return result;
}
