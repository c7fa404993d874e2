/*
 * Implements the chart grid and its comment labels. TRaster paints a filled frame, grid lines
 * every XStep and YStep, the zero lines, a leader line per comment and then the curves it points
 * at; PrintTo draws the same onto a scaled painter. A range arrives through SetRange, also re-run
 * on resize, which recomputes the steps and moves each label to its place in chart values. Labels
 * are TKommentar widgets held in m_comments but parented to the grid's parent, so their pixel
 * places are offset by the grid's own position. Dragging or editing a label reports back through
 * CommentMoved; deleting one goes through the timer in DeleteMarkedComment; a rubber-band drag
 * hands a new range to OnChange.
 */
#include "recorders/widgets/Schreiber_Raster.h"
#include "core/paint/Fonts.h"
#include "core/text/Numbers.h"
#include "recorders/RecorderText.h"
#include "recorders/Schreiber_Kurve.h"
#include "recorders/widgets/DLG_Schreiber_Kommentar.h"
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>

namespace {
// Grid lines a paint draws at most, whatever the step.
constexpr int kMaxLines = 4000;
} // namespace

// --- TKommentar --------------------------------------------------------------

TKommentar::TKommentar(TRaster *grid, QWidget *parent) : QLabel(parent), m_grid(grid)
{
    // Opaque white, so grid and leader lines behind the label do not show through its text.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFont(Fonts::WinFont(QStringLiteral("Arial"), 12));
    setCursor(Qt::SizeAllCursor);
}

// The press point inside the label; each move shifts the label by the cursor's travel from it.
void TKommentar::mousePressEvent(QMouseEvent *e)
{
    m_dragging = true;
    m_press = e->position().toPoint();
}

void TKommentar::mouseMoveEvent(QMouseEvent *e)
{
    // The first move after a double click is dropped and ends any drag, so the press that opened
    // the dialog does not move the label.
    if (m_doubleClick) {
        m_doubleClick = false;
        m_dragging = false;
        return;
    }
    if (m_dragging)
        move(pos() + e->position().toPoint() - m_press);
}

// Every release converts the label's pixel place back to chart values, so the next SetRange puts
// it where it was dropped.
void TKommentar::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
    m_grid->CommentMoved(this);
}

void TKommentar::mouseDoubleClickEvent(QMouseEvent *)
{
    m_doubleClick = true;
    TKommentarDlg dlg(text(), double(PointX), double(PointY), font(), window());
    const int result = dlg.exec();
    if (result == TKommentarDlg::Ok) {
        double x = 0, y = 0;
        // Text, point and font change only when ReadPoint accepts the entered values; on Ok the
        // label is re-anchored either way.
        if (dlg.ReadPoint(x, y)) {
            setText(dlg.Text());
            PointX = x;
            PointY = y;
            setFont(dlg.Font);
            adjustSize();
        }
        m_grid->CommentMoved(this);
    } else if (result == TKommentarDlg::Delete) {
        // The label is still inside its own event handler (and sets m_dragging below), so the grid
        // deletes it on a later timer tick, not here.
        DeleteMark = true;
        m_grid->DeleteMarkedComment();
    }
    m_dragging = false;
}

// --- TRaster -------------------------------------------------------------------

TRaster::TRaster(QWidget *parent) : QWidget(parent)
{
    // Mouse tracking makes mouseMoveEvent update the cursor texts with no button held.
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The timer repeats, so it is still active when it fires and calls DeleteMarkedComment, which
    // then does the delete.
    m_deleteTimer.setInterval(50);
    connect(&m_deleteTimer, &QTimer::timeout, this, &TRaster::DeleteMarkedComment);
}

TRaster::~TRaster()
{
    // Labels are children of the grid's parent, not of the grid, so the grid deletes them itself.
    ClearComments();
}

QColor TRaster::Background() const
{
    return parentWidget() ? parentWidget()->palette().color(QPalette::Window) : QColor(Qt::white);
}

void TRaster::SetRange(const ChartRange &r)
{
    // The range is taken as given; checking it is the chart's job.
    Range = r;
    AdjustSteps();
    for (TKommentar *c : m_comments)
        PlaceComment(c);
}

void TRaster::AdjustSteps()
{
    // With fewer than 2 pixels in either direction, the previous steps are kept.
    if (width() < 2 || height() < 2)
        return;
    XStep = ChartGeometry::GridXStep(TimeMode, Range, width());
    YStep = ChartGeometry::GridYStep(Range, height());
}

void TRaster::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Re-applies the same range so the steps suit the new size and the labels follow their chart
    // values.
    SetRange(Range);
}

void TRaster::PlaceComment(TKommentar *c)
{
    // Grid-local pixels are shifted by the grid's place within the shared parent.
    c->move(XToPixel(c->LabelX) + x(), YToPixel(c->LabelY) + y());
}

void TRaster::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int W = width(), H = height();
    p.setPen(Colors::ToQColor(GridColour));
    p.setBrush(Background());
    // Fills the whole widget with the background and outlines it, as WA_OpaquePaintEvent requires.
    p.drawRect(0, 0, W - 1, H - 1);
    int n = 0;
    // kMaxLines caps the loop when the step is tiny against the range.
    if (XStep > 0)
        for (Extended v = ChartGeometry::FirstMultiple(Range.xMin, XStep); v < Range.xMax && n < kMaxLines; v += XStep, ++n)
            p.drawLine(XToPixel(v), 0, XToPixel(v), H);
    // Horizontal lines run only between the xMin and xMax pixels, clamped to one pixel outside the
    // widget.
    const int xl = std::clamp(XToPixel(Range.xMin), -1, W + 1), xr = std::clamp(XToPixel(Range.xMax), -1, W + 1);
    n = 0;
    if (YStep > 0)
        for (Extended v = ChartGeometry::FirstMultiple(Range.yMin, YStep); v < Range.yMax && n < kMaxLines; v += YStep, ++n)
            p.drawLine(xl, YToPixel(v), xr, YToPixel(v));
    p.setPen(Colors::ToQColor(ZeroColour));
    if (Range.xMin <= 0 && Range.xMax >= 0)
        p.drawLine(XToPixel(0), std::clamp(YToPixel(Range.yMax), -1, H + 1), XToPixel(0),
                   std::clamp(YToPixel(Range.yMin), -1, H + 1));
    if (Range.yMin <= 0 && Range.yMax >= 0)
        p.drawLine(xl, YToPixel(0), xr, YToPixel(0));
    for (const TKommentar *c : m_comments) {
        // The leader runs from the commented point to the label's centre, clipped to the widget
        // plus 10 pixels; it is skipped when nothing remains.
        double ax = XToPixel(c->PointX), ay = YToPixel(c->PointY);
        double bx = XToPixel(c->LabelX) + c->width() / 2, by = YToPixel(c->LabelY) + c->height() / 2;
        if (ChartGeometry::ClipSegment(ax, ay, bx, by, -10, -10, W + 10, H + 10))
            p.drawLine(QPointF(ax, ay), QPointF(bx, by));
    }
    // Curves are painted last, over the grid and the leaders.
    if (Curves)
        for (const auto &k : *Curves)
            k->Paint(p, W, H);
}

void TRaster::PrintTo(QPainter &p, double x0, bool background, bool blackWhite, double y0, double s) const
{
    const int W = width(), H = height();
    // The clip's size is taken from rounded far edges minus rounded origins, so neighbouring parts
    // meet without gaps: x0=10.3, W=100, s=2 gives X0=21, far edge 221, width 200.
    const int X0 = Num::RoundToInt(x0 * s), Y0 = Num::RoundToInt(y0 * s);
    p.translate(X0, Y0);
    // Translating before save leaves the origin at the grid's corner after restore.
    p.save();
    p.setClipRect(QRect(0, 0, Num::RoundToInt((x0 + W) * s) - X0, Num::RoundToInt((y0 + H) * s) - Y0));
    auto X = [&](Extended x) { return ChartGeometry::PrintX(Range, W, s, x); };
    auto Y = [&](Extended y) { return ChartGeometry::PrintY(Range, H, s, y); };
    const QRect plot(QPoint(X(Range.xMin), Y(Range.yMax)), QPoint(X(Range.xMax), Y(Range.yMin)));
    if (background && !blackWhite)
        p.fillRect(plot, Background());
    QPen pen(blackWhite ? QColor(Qt::black) : Colors::ToQColor(GridColour));
    // Width 0 is a cosmetic pen: one device pixel at any scale.
    pen.setWidth(0);
    p.setPen(pen);
    int n = 0;
    if (XStep > 0)
        for (Extended v = ChartGeometry::FirstMultiple(Range.xMin, XStep); v < Range.xMax && n < kMaxLines; v += XStep, ++n)
            if (X(v) > 0)
                p.drawLine(X(v), 0, X(v), Num::RoundToInt(H * s));
    n = 0;
    if (YStep > 0)
        for (Extended v = ChartGeometry::FirstMultiple(Range.yMin, YStep); v < Range.yMax && n < kMaxLines; v += YStep, ++n)
            p.drawLine(X(Range.xMin), Y(v), X(Range.xMax), Y(v));
    pen.setColor(blackWhite ? QColor(Qt::black) : Colors::ToQColor(ZeroColour));
    p.setPen(pen);
    if (Range.xMin <= 0 && 0 <= Range.xMax)
        p.drawLine(X(0), Y(Range.yMax), X(0), Y(Range.yMin));
    if (Range.yMin <= 0 && 0 <= Range.yMax)
        p.drawLine(X(Range.xMin), Y(0), X(Range.xMax), Y(0));
    for (const TKommentar *c : m_comments) {
        // A comment prints only when its point lies strictly inside the range; otherwise its label
        // is left out too.
        if (!(c->PointX > Range.xMin && c->PointX < Range.xMax && c->PointY > Range.yMin && c->PointY < Range.yMax))
            continue;
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::white);
        const int lx = X(c->LabelX), ly = Y(c->LabelY);
        if (lx == ChartGeometry::kPrintOut || ly == ChartGeometry::kPrintOut)
            continue;
        p.drawLine(X(c->PointX), Y(c->PointY), lx + Num::RoundToInt(c->width() * s / 2),
                   ly + Num::RoundToInt(c->height() * s / 2));
        QFont f = c->font();
        // The label font is scaled from its on-screen pixel size, at least 1.
        Fonts::SetWinHeight(f, qMax(1, Num::RoundToInt(QFontInfo(c->font()).pixelSize() * s)));
        p.setFont(f);
        const QFontMetrics fm(f, p.device());
        // The box sits at the label's widget place relative to the grid, scaled, and is sized by
        // the scaled font on the print device.
        const QRect box(Num::RoundToInt((c->x() - x()) * s), Num::RoundToInt((c->y() - y()) * s),
                        fm.horizontalAdvance(c->text()), fm.height());
        p.drawRect(box);
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, c->text());
    }
    // Drops the clip, so the frame around the plot is drawn in full.
    p.restore();
    p.setPen(QPen(blackWhite ? QColor(Qt::black) : Colors::ToQColor(GridColour), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

TKommentar *TRaster::AddComment(int px, int py)
{
    // Time mode picks the x text: in tmZeit a range of 0..30 stays within ±60 and gives "x=…",
    // while 0..120 gives time text.
    const Extended x = PixelToX(px), y = PixelToY(py);
    QString text;
    if (TimeMode == tmUhrzeit)
        text = RecorderText::TimeText(TimeMode, x, Range.xMin, Range.xMax, StartZeit) + QStringLiteral(" ; ");
    else if (TimeMode == tmNone)
        text = QStringLiteral("x=") + RecorderText::General4(x) + QStringLiteral(" ; ");
    else if (Range.xMin > -60 && Range.xMin < 60 && Range.xMax > -60 && Range.xMax < 60)
        text = QStringLiteral("x=") + RecorderText::General4(x) + QStringLiteral(" ; ");
    else
        text = RecorderText::TimeText(TimeMode, x, Range.xMin, Range.xMax, StartZeit) + QStringLiteral(" ; ");
    text += QStringLiteral("y=") + RecorderText::General4(y);
    // The label starts 10 pixels right of and below the clicked point.
    return AddComment(text, PixelToX(px + 10), PixelToY(py + 10), x, y);
}

TKommentar *TRaster::AddComment(const QString &text, Extended labelX, Extended labelY, Extended pointX, Extended pointY)
{
    // Parented to the grid's parent and raised, so the label is drawn above the grid.
    auto *c = new TKommentar(this, parentWidget());
    c->setText(text);
    c->adjustSize();
    c->LabelX = labelX;
    c->LabelY = labelY;
    c->PointX = pointX;
    c->PointY = pointY;
    PlaceComment(c);
    c->show();
    c->raise();
    m_comments.push_back(c);
    // Repaints so the new leader line appears.
    update();
    return c;
}

void TRaster::ClearComments()
{
    for (TKommentar *c : m_comments)
        delete c;
    m_comments.clear();
    update();
}

void TRaster::CommentMoved(TKommentar *c)
{
    // The label's top-left, relative to the grid, becomes its chart place.
    c->LabelX = PixelToX(c->x() - x());
    c->LabelY = PixelToY(c->y() - y());
    update();
}

void TRaster::DeleteMarkedComment()
{
    // The first call only arms the timer; the tick calls again while the timer is active. Each
    // tick deletes one marked comment at most.
    if (!m_deleteTimer.isActive()) {
        m_deleteTimer.start();
        return;
    }
    m_deleteTimer.stop();
    const auto it = std::find_if(m_comments.begin(), m_comments.end(), [](TKommentar *c) { return c->DeleteMark; });
    if (it == m_comments.end())
        return;
    TKommentar *c = *it;
    m_comments.erase(it);
    delete c;
    update();
}

void TRaster::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Locked blocks new comments, the rubber band and the cursor texts.
    if (Locked)
        return;
    AddComment(e->position().toPoint().x(), e->position().toPoint().y());
}

void TRaster::mousePressEvent(QMouseEvent *e)
{
    if (Locked || RubberBandOff || e->button() != Qt::LeftButton)
        return;
    if (!m_band) {
        m_band = new QRubberBand(QRubberBand::Rectangle, this);
        // Transparent for the mouse, so move and release events keep reaching the grid.
        m_band->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_bandStart = m_bandEnd = e->position().toPoint();
    m_band->setGeometry(QRect(m_bandStart, QSize()));
    m_band->show();
}

void TRaster::mouseMoveEvent(QMouseEvent *e)
{
    if (Locked)
        return;
    const QPoint at = e->position().toPoint();
    const Extended x = PixelToX(at.x()), y = PixelToY(at.y());
    XText = (TimeMode == tmNone ? QStringLiteral("x = ") : QStringLiteral("t = "))
            + RecorderText::TimeText(TimeMode, x, Range.xMin, Range.xMax, StartZeit);
    YText = QStringLiteral("y = ") + RecorderText::General4(y);
    // The owner reads XText and YText in this callback.
    if (CursorCallback)
        CursorCallback();
    if (m_band && m_band->isVisible()) {
        m_bandEnd = at;
        m_band->setGeometry(QRect(m_bandStart, at).normalized());
    }
}

void TRaster::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_band || !m_band->isVisible())
        return;
    m_band->hide();
    // A band released where it started has no span, which the range rule ignores.
    const int left = qMin(m_bandStart.x(), m_bandEnd.x()), right = qMax(m_bandStart.x(), m_bandEnd.x());
    const int top = qMin(m_bandStart.y(), m_bandEnd.y()), bottom = qMax(m_bandStart.y(), m_bandEnd.y());
    // Screen y grows downward, so the band's bottom edge gives the smaller y value and its top the
    // larger.
    const ChartRange next{PixelToX(left), PixelToX(right), PixelToY(bottom), PixelToY(top)};
    if (OnChange)
        OnChange(next);
}
