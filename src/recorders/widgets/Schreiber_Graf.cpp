/*
 * Draws a chart panel and prints, previews and copies it. The left column is the y scale. An inner
 * widget holds the raster, which paints the grid and the curves, and below it a strip with the x
 * scale. Unit labels and a cursor line sit on top. One ChartRange is shared: SetRange checks a new
 * range against Limits, then ApplyToParts copies it to the raster, both scales and every curve.
 * Dragging either axis goes through eventFilter into SetRange. Render works out the scale and
 * offset for the printer, the bitmap or the preview. RenderChart then draws every part with them,
 * and PrintDialog runs the preview with its callbacks.
 */
#include "recorders/widgets/Schreiber_Graf.h"
#include "core/paint/Fonts.h"
#include "core/text/Numbers.h"
#include "core/widgets/PrintToFile.h"
#include "recorders/PrintLayout.h"
#include "recorders/widgets/DLG_Ausdruck_Beschriften.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/PrintTarget.h"
#include "recorders/widgets/Schreiber_Raster.h"
#include "recorders/widgets/Schreiber_Scales.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>

namespace {
// Width of the y scale column, taken off the left of the contents rectangle in Layout.
constexpr int kAxisWidth = 30;
// Height of the bottom strip holding the x scale, taken off the inner widget's height.
constexpr int kStripHeight = 25;

// Changes one palette role and leaves the widget's other colours as they were.
void SetColour(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}
} // namespace

TGraf::TGraf(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // The chart's own print defaults: scale 1, zoom position 100 and a centred picture override
    // the shared defaults.
    PrintSettings = PrintLayout::ChartDefaults();
    PrintSettings.PrintScale = 1.0;
    PrintSettings.PrintSizePosition = 100;
    PrintSettings.PrintCentred = true;

    m_yScale = new TYScale(this);
    // The grid paints its whole area itself: only the strip under it
    // needs the panel's background filled.
    m_inner = new QWidget(this);
    m_raster = new TRaster(m_inner);
    // The raster reads the curve list through this pointer. The list is a member, so the pointer
    // stays valid for the chart's life.
    m_raster->Curves = &m_curves;
    // Range changes the raster makes go through RasterChanged, so Limits, the other parts and
    // OnZoomChanged see them.
    m_raster->OnChange = [this](const ChartRange &r) { RasterChanged(r); };
    m_bottom = new QWidget(m_inner);
    m_bottom->setAutoFillBackground(true);
    m_xScale = new TXScale(m_bottom);
    auto label = [this](const QString &text) {
        auto *l = new QLabel(text, m_inner);
        l->setFont(Fonts::WinFont(QStringLiteral("Arial"), 12, true));
        SetColour(l, QPalette::WindowText, QColor(128, 128, 128));
        l->setAutoFillBackground(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    m_xUnit = label(QStringLiteral("t"));
    m_yUnit = label(QStringLiteral("mAh"));
    m_cursor = new QFrame(m_inner);
    m_cursor->setAutoFillBackground(true);
    SetColour(m_cursor, QPalette::Window, QColor(0, 128, 0));
    m_cursor->setGeometry(10, 0, 1, 10);
    m_cursor->hide();
    m_cursor->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Mouse events on both scales arrive in eventFilter, which turns them into axis drags.
    m_xScale->installEventFilter(this);
    m_yScale->installEventFilter(this);
    resize(200, 100);
    SetTimeMode(tmZeit);
    ApplyToParts();
    // The default error display is a warning box. It can be replaced as a whole.
    ShowError = [this](const QString &message) { QMessageBox::warning(this, QString(), message); };
}

TGraf::~TGraf() = default;

TKurve *TGraf::AddCurve()
{
    // Curves are held by unique_ptr, so the returned pointer stays valid when later additions grow
    // the vector.
    m_curves.push_back(std::make_unique<TKurve>());
    TKurve *k = m_curves.back().get();
    // A new curve takes the current range at once, so it draws on the present scales.
    k->Range = m_range;
    return k;
}

void TGraf::ApplyToParts()
{
    m_raster->SetRange(m_range);
    m_xScale->SetRange(m_range);
    m_yScale->SetRange(m_range);
    for (auto &k : m_curves)
        k->Range = m_range;
}

bool TGraf::SetRange(Extended yMax, Extended yMin, Extended xMax, Extended xMin)
{
    // An empty result means the range was refused. The old range, the parts and OnZoomChanged are
    // then left alone.
    const auto r = ChartGeometry::ApplyRange(Limits, yMax, yMin, xMax, xMin);
    if (!r)
        return false;
    m_range = *r;
    ApplyToParts();
    if (OnZoomChanged)
        OnZoomChanged();
    return true;
}

void TGraf::RasterChanged(const ChartRange &r)
{
    // Goes through SetRange, so a raster-side zoom is checked against Limits like any other.
    SetRange(r);
    RepaintAll();
}

void TGraf::ZoomInY()
{
    // A zoom that SetRange refuses leaves the range as it was; the repaint is harmless then.
    SetRange(ChartGeometry::ZoomInY(m_range));
    RepaintAll();
}

void TGraf::ZoomOutY()
{
    SetRange(ChartGeometry::ZoomOutY(m_range));
    RepaintAll();
}

void TGraf::SetTimeMode(int mode)
{
    m_timeMode = mode;
    m_raster->TimeMode = mode;
    m_xScale->TimeMode = mode;
    // The parts take the mode first, then the range again, so they draw it in the new mode.
    ApplyToParts();
}

void TGraf::SetStartZeit(double t)
{
    m_startZeit = t;
    // The raster and x scale use the start time on their next paint; nothing is repainted here.
    m_raster->StartZeit = t;
    m_xScale->StartZeit = t;
}

void TGraf::SetGridColours(TColor grid, TColor zero)
{
    m_raster->GridColour = grid;
    m_raster->ZeroColour = zero;
    m_raster->update();
}

void TGraf::SetTextColour(TColor c)
{
    SetColour(m_yUnit, QPalette::WindowText, Colors::ToQColor(c));
    SetColour(m_xUnit, QPalette::WindowText, Colors::ToQColor(c));
    m_xScale->FontColour = c;
    m_yScale->FontColour = c;
    RepaintAll();
}

void TGraf::SetPanelColour(TColor c)
{
    SetColour(m_inner, QPalette::Window, Colors::ToQColor(c));
    SetColour(m_yScale, QPalette::Window, Colors::ToQColor(c));
    for (QLabel *l : {m_xUnit, m_yUnit})
        SetColour(l, QPalette::Window, Colors::ToQColor(c));
    RepaintAll();
}

void TGraf::RepaintAll()
{
    m_inner->update();
    m_raster->update();
    m_xScale->update();
    m_yScale->update();
}

void TGraf::RepaintPlot()
{
    m_raster->update();
    m_xScale->update();
}

void TGraf::ScrollBy(int n)
{
    // A shift of zero or less, or one as wide as the raster, cannot reuse pixels, so the plot
    // repaints whole. So does a chart with SoftScrolling off.
    if (!SoftScrolling || n <= 0 || n >= m_raster->width()) {
        RepaintPlot();
        return;
    }
    // The pixels move left; the grid and the curves repaint the uncovered
    // strip only (painting is clipped to it).
    m_raster->scroll(-n, 0, QRect(2, 2, m_raster->width() - 2, m_raster->height() - 3));
    // Repaints the newly exposed right strip, plus 3 pixels of overlap. Example: width 500 and n
    // 10 give x 487, width 13.
    m_raster->update(QRect(m_raster->width() - n - 3, 0, n + 3, m_raster->height()));
    m_xScale->update();
}

void TGraf::Layout()
{
    const QRect c = contentsRect();
    m_yScale->setGeometry(c.left(), c.top(), kAxisWidth, c.height());
    // Example: contents of 400×300 give a 30-wide y scale, an inner widget of 370×300 and a raster
    // of 370×275. The strip starts at y 275.
    m_inner->setGeometry(c.left() + kAxisWidth, c.top(), qMax(c.width() - kAxisWidth, 1), c.height());
    const int w = m_inner->width(), h = m_inner->height();
    // The qMax guards keep both sizes positive when the frame is smaller than the axis column or
    // the strip.
    m_raster->setGeometry(0, 0, w, qMax(h - kStripHeight, 2));
    m_bottom->setGeometry(0, h - kStripHeight, w, kStripHeight);
    m_xScale->setGeometry(0, 0, w, kStripHeight);
    // The unit font grows with the chart: a height of 300 gives 300/30 + 9 = 19.
    const int fontHeight = height() / 30 + 9;
    for (QLabel *l : {m_xUnit, m_yUnit}) {
        QFont f = l->font();
        Fonts::SetWinHeight(f, fontHeight);
        l->setFont(f);
        l->adjustSize();
        // Raised so the labels stay above the raster, which was created before them.
        l->raise();
    }
    m_yUnit->move(3, 3);
    // Puts the x unit at the raster's bottom right with a 5-pixel margin, measured after
    // adjustSize.
    m_xUnit->move(m_raster->width() - m_xUnit->width() - 5, m_raster->height() - m_xUnit->height() - 5);
    m_cursor->resize(1, m_raster->height());
    // Pushes the range again once the parts have their new sizes.
    ApplyToParts();
}

void TGraf::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    Layout();
}

bool TGraf::eventFilter(QObject *watched, QEvent *event)
{
    const bool yAxis = watched == m_yScale;
    if (!yAxis && watched != m_xScale)
        return QFrame::eventFilter(watched, event);
    auto *w = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            break;
        // While running, the time axis is always locked. The value axis is locked only when
        // AutoZoom is also on.
        const bool refused = yAxis ? (RunningLock && AutoZoom) : RunningLock;
        if (!refused) {
            (yAxis ? m_dragY : m_dragX) = true;
            m_last = me->position().toPoint();
        }
        // The press is consumed even when refused, so the scale itself never sees it.
        return true;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        const bool locked = yAxis ? (RunningLock && AutoZoom) : RunningLock;
        // The cursor shows whether a drag would work: a size arrow when free, the plain arrow when
        // locked.
        w->setCursor(locked ? Qt::ArrowCursor : (yAxis ? Qt::SizeVerCursor : Qt::SizeHorCursor));
        const QPoint at = me->position().toPoint();
        const bool shift = me->modifiers() & Qt::ShiftModifier;
        if (yAxis && m_dragY) {
            // The shift is the mouse movement since the last event. m_last moves each time, so
            // every step adds only its own distance.
            SetRange(ChartGeometry::DragValueAxis(m_range, at.y() - m_last.y(), m_raster->height(), shift));
            RepaintAll();
            m_last = at;
        } else if (!yAxis && m_dragX) {
            // An empty result leaves the range unchanged; the repaint still follows.
            if (const auto r = ChartGeometry::DragTimeAxis(m_range, at.x() - m_last.x(), m_raster->width(), shift))
                SetRange(*r);
            RepaintAll();
            m_last = at;
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        (yAxis ? m_dragY : m_dragX) = false;
        return true;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

// --- Printing -------------------------------------------------------------------

void TGraf::RenderChart(QPainter &p, double s, double ox, double oy, bool blackWhite, bool background)
{
    // The printed sizes are derived from the unit label's pixel size on screen, times the scale s.
    const int F = QFontInfo(m_yUnit->font()).pixelSize();
    const QColor panel = m_inner->palette().color(QPalette::Window);
    // The y scale's printed background uses the panel's own colour.
    m_yScale->PrintBackground = panel;
    // Offsets are in widget units and are added before scaling; each part adds the same 2.
    m_yScale->PrintTo(p, m_yScale->x() + ox + 2, background, blackWhite, m_yScale->y() + oy + 2, s);
    m_xScale->PrintTo(p, m_inner->x() + ox + 2, background, blackWhite, m_inner->y() + m_bottom->y() + oy + 2, s,
                      panel);
    // save and restore, since the raster leaves the painter's origin at its own corner.
    p.save();
    // The grid leaves the origin at its own corner; the texts below are placed from there.
    m_raster->PrintTo(p, m_inner->x() + ox + 2, background, blackWhite, m_inner->y() + oy + 2, s);
    const double chartWidth = m_inner->width() * s;
    if (!PrintSettings.PrintHeadline.isEmpty()) {
        QFont f = Fonts::WinFont(QStringLiteral("Arial"), qMax(1, Num::RoundToInt(F * s)), true);
        QFontMetrics fm(f, p.device());
        const int tw = fm.horizontalAdvance(PrintSettings.PrintHeadline);
        // A headline wider than the chart is shrunk in proportion. Example: a 76-pixel font and
        // text 2000 wide on a 1480-wide chart give 76 × 1480 / 2000, rounded to 56.
        if (tw > chartWidth && tw > 0) {
            Fonts::SetWinHeight(f, qMax(1, Num::RoundToInt(F * s * chartWidth / tw)));
            fm = QFontMetrics(f, p.device());
        }
        p.setFont(f);
        p.setPen(Qt::black);
        const int th = fm.height();
        // Drawn above the grid's corner, 1.5 line heights up, centred over the chart's width.
        p.drawText(QRect(0, -Num::RoundToInt(1.5 * th), int(chartWidth), th), Qt::AlignHCenter | Qt::AlignTop,
                   PrintSettings.PrintHeadline);
    }
    if (!PrintSettings.PrintLines.isEmpty()) {
        // Comment lines start at two thirds of the unit font's printed size.
        QFont f = Fonts::WinFont(QStringLiteral("Arial"), qMax(1, Num::RoundToInt(F * 2.0 / 3.0 * s)));
        // Each line that is still too wide shrinks the shared font further, and a later narrow
        // line never enlarges it. The final font fits every line.
        for (const QString &line : PrintSettings.PrintLines) {
            const QFontMetrics fm(f, p.device());
            const int lw = fm.horizontalAdvance(line);
            if (lw > chartWidth && lw > 0)
                Fonts::SetWinHeight(f, qMax(1, Num::RoundToInt(QFontInfo(f).pixelSize() * chartWidth / lw)));
        }
        p.setFont(f);
        p.setPen(Qt::black);
        const QFontMetrics fm(f, p.device());
        const int fh = fm.height();
        for (int i = 0; i < PrintSettings.PrintLines.size(); ++i)
            p.drawText(Num::RoundToInt(m_yScale->x() * s), Num::RoundToInt((i + 1) * fh + s * m_inner->height()),
                       PrintSettings.PrintLines[i]);
    }
    p.restore();
    // The curves take the same offsets and scale as the grid but apply them themselves. That is
    // why they come after restore.
    for (const auto &k : m_curves)
        k->PrintTo(p, m_raster->width(), m_raster->height(), m_inner->x() + ox + 2, blackWhite, m_inner->y() + oy + 2, s);
    // The unit labels, boxes without a pen.
    const QColor box = background && !blackWhite ? panel : QColor(Qt::white);
    const QColor text = blackWhite ? QColor(Qt::black) : m_xUnit->palette().color(QPalette::WindowText);
    p.save();
    // Same origin as the grid. The labels are placed as on screen: the y unit at top left, the x
    // unit at the raster's bottom right.
    p.translate(Num::RoundToInt((m_inner->x() + ox + 2) * s), Num::RoundToInt((m_inner->y() + oy + 2) * s));
    p.setPen(Qt::NoPen);
    auto drawLabel = [&](const QLabel *l, bool right) {
        QFont f = l->font();
        Fonts::SetWinHeight(f, qMax(1, Num::RoundToInt(QFontInfo(l->font()).pixelSize() * s)));
        const QFontMetrics fm(f, p.device());
        const QSize size(fm.horizontalAdvance(l->text()), fm.height());
        QPoint at(Num::RoundToInt(3 * s), Num::RoundToInt(3 * s));
        if (right)
            at = QPoint(Num::RoundToInt(m_inner->width() * s) - size.width() - Num::RoundToInt(5 * s),
                        Num::RoundToInt(m_raster->height() * s) - size.height() - Num::RoundToInt(5 * s));
        p.fillRect(QRect(at, size), box);
        p.setFont(f);
        p.setPen(text);
        p.drawText(QRect(at, size), Qt::AlignLeft | Qt::AlignTop, l->text());
        p.setPen(Qt::NoPen);
    };
    drawLabel(m_yUnit, false);
    drawLabel(m_xUnit, true);
    p.restore();
}

void TGraf::Render(QPainter &p, Target target, QSize device, bool blackWhite, bool background)
{
    const int W = width(), H = height();
    const int F = QFontInfo(m_yUnit->font()).pixelSize();
    // The printed height comes from PrintLayout and depends on the unit font and the number of
    // comment lines.
    const int h = PrintLayout::PrintedHeight(H, F, int(PrintSettings.PrintLines.size()));
    double s = 1, ox = 0, oy = 0;
    switch (target) {
    case Target::Printer:
        // For a page the offset is the stored one, in widget units.
        s = PrintLayout::PrinterScale(device.width(), device.height(), W, H, h, PrintSettings.PrintScale);
        ox = PrintSettings.PrintOffset.x();
        oy = PrintSettings.PrintOffset.y();
        break;
    // A bitmap is drawn at scale 1 with no offset.
    case Target::Bitmap:
        break;
    case Target::Preview: {
        s = PrintLayout::PreviewScale(device.width(), device.height(), W, H, h, PrintSettings.PrintScale);
        p.fillRect(QRect(QPoint(), device), Qt::white);
        // Also catches a NaN scale. In that case only the white page is shown.
        if (!(s > 0))
            return;
        QPoint offset = m_preview ? m_preview->DragOffset : PrintSettings.PreviewOffset;
        // The preview's drag offset is in device pixels. Dividing by s gives widget units: an
        // offset of 100 at s 0.5 gives 200.
        ox = Num::RoundToInt(offset.x() / s);
        oy = Num::RoundToInt(offset.y() / s);
        if (m_preview && m_preview->CB_Mitte->isChecked()) {
            const QPoint c = PrintLayout::CentredOffset(device.width(), device.height(), s,
                                                        m_inner->width() + m_yScale->width(), m_inner->height());
            ox = c.x();
            oy = c.y();
            // The centred offset is written back to the drag offset in device pixels, so a later
            // drag starts from where the picture is.
            m_preview->DragOffset = QPoint(Num::RoundToInt(s * ox), Num::RoundToInt(s * oy));
        }
        // Stored so that printing after the preview uses the position that was shown.
        PrintSettings.PrintOffset = QPoint(int(ox), int(oy));
        break;
    }
    }
    p.save();
    RenderChart(p, s, ox, oy, blackWhite, background);
    p.restore();
}

int TGraf::PrintDialog()
{
    auto printer = PrintTarget::Make(PrintSettings, QStringLiteral("Plot"));
    TPreviewDlg dlg(this);
    // Render reads the drag offset and centring box through this pointer while the dialog lives.
    // It is cleared before the dialog is destroyed.
    m_preview = &dlg;
    dlg.SetPrinter(printer.get());
    const TPrintSettings before = PrintSettings;
    dlg.OnPaint = [this, &dlg](QPainter &p, QSize s) {
        Render(p, Target::Preview, s, dlg.CB_SW->isChecked(), dlg.cb_Hintergrund->isChecked());
    };
    dlg.OnBeschriftungChange = [this, &dlg] {
        PrintSettings.PrintHeadline = dlg.TextDlg->HeadlineEdit->text();
        PrintSettings.PrintLines = dlg.TextDlg->Lines();
    };
    dlg.OnZoomChange = [this, &dlg] { PrintSettings.PrintScale = ChartGeometry::SliderScale(dlg.ZoomScroller->value()); };
    dlg.LoadSettings(PrintSettings);
    // Takes the scale of the slider position the dialog loaded, before the first paint.
    PrintSettings.PrintScale = ChartGeometry::SliderScale(dlg.ZoomScroller->value());
    if (OnPreviewShown)
        QMetaObject::invokeMethod(this, [this, &dlg] { OnPreviewShown(dlg); }, Qt::QueuedConnection);
    const int result = dlg.exec();
    // Cancel restores every setting; otherwise the dialog's choices are taken into PrintSettings.
    if (result == TPreviewDlg::Cancelled)
        PrintSettings = before;
    else
        dlg.TakeSettings(PrintSettings);
    dlg.ClearCallbacks();
    m_preview = nullptr;
    // The printer as the preview's set-up left it.
    if (result == TPreviewDlg::PrintIt)
        Print(*printer);
    // A look at the preview, also one that printed as it was, leaves the
    // settings as they were: what it derived while showing (the print
    // offset, centred offsets, the print scale, the default printer's
    // index) is no setting the user made.
    if (!dlg.UserChanged())
        PrintSettings = before;
    return result;
}

void TGraf::Print()
{
    auto printer = PrintTarget::Make(PrintSettings, QStringLiteral("Plot"));
    Print(*printer);
}

bool TGraf::Print(QPrinter &printer)
{
    // Sets the document name again, so a printer from any source prints under the same name.
    printer.setDocName(QStringLiteral("Plot"));
    QString error;
    const bool printed = PrintToFile::Paint(
        printer,
        [&](QPainter &p) {
            Render(p, Target::Printer, PrintTarget::PagePixels(printer), PrintSettings.PrintBlackWhite,
                   PrintSettings.PrintBackground);
        },
        &error);
    // Errors go to ShowError only when one is set. The return value still tells the caller whether
    // anything printed.
    if (!error.isEmpty() && ShowError)
        ShowError(error);
    return printed;
}

QImage TGraf::Picture()
{
    // The chart at its own size and scale, in colour with its background, on a white image.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    Render(p, Target::Bitmap, size(), false, true);
    return image;
}

void TGraf::CopyToClipboard()
{
    QApplication::clipboard()->setImage(Picture());
}
