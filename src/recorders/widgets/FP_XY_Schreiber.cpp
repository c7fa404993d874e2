/*
 * Draws an XY recorder on a `TGraf` that has one curve and no time axis. Input points are kept in
 * `m_plot`, which has one slot per pixel of the graph's inner panel width. When that width
 * changes, the plot starts over at the next `SetPoint`, and after each change the curve is rebuilt
 * from `m_plot`. A yellow marker widget follows the current input, and the context menu and
 * hotkeys reset, print or copy the graph. The ranges and units can be saved to and loaded from a
 * record or an INI section.
 */
#include "recorders/widgets/FP_XY_Schreiber.h"
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "recorders/widgets/Schreiber_Raster.h"
#include "recorders/widgets/Schreiber_Scales.h"
#include <QContextMenuEvent>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <algorithm>

namespace {

// The round yellow marker of the current input point.
class MarkerShape : public QWidget {
public:
    // The marker lets mouse events through to the graph beneath it. The 8×8 widget holds an
    // ellipse drawn from 0 to 7 so that its outline fits inside.
    explicit MarkerShape(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(8, 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(Qt::black);
        p.setBrush(QColor(255, 255, 0));
        p.drawEllipse(0, 0, 7, 7);
    }
};

} // namespace

TFPXYView::TFPXYView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    m_graf = new TGraf(this);
    m_graf->setFrameStyle(QFrame::NoFrame);
    m_graf->OnZoomChanged = [] {};
    m_graf->SetTimeMode(tmNone);
    m_graf->Raster()->RubberBandOff = true;
    m_graf->AddCurve()->Colour = 0x0000FF;
    m_graf->PrintSettings = PrintLayout::ChartDefaults();
    m_graf->SetStartZeit(0);
    setMinimumSize(115, 92);
    // As a child of the inner panel, the marker is positioned in the same coordinates that
    // `MoveMarker` gets from the raster. `raise` keeps it above the panel's other children.
    m_marker = new MarkerShape(m_graf->InnerPanel());
    m_marker->raise();
    m_menu = new QMenu(this);
    // An entry with tag 0 becomes a separator. The other tags go to `MenuAction`.
    const struct {
        QString text;
        int tag;
    } entries[] = {
        {QStringLiteral("Reset"), 1},
        {QString(), 0},
        {Translator::Translate(QStringLiteral("Eigenschaften")) + QStringLiteral("..."), 4},
        {QString(), 0},
        {Sprachen::Pick(QStringLiteral("Drucken..."), QStringLiteral("Print..."), QStringLiteral("Imprimer...")), 2},
        {Sprachen::Pick(QStringLiteral("Zwischenablage"), QStringLiteral("Clipboard"), QStringLiteral("Presse-papiers")), 3},
    };
    for (const auto &e : entries) {
        if (e.tag == 0) {
            m_menu->addSeparator();
            continue;
        }
        QAction *a = m_menu->addAction(e.text);
        a->setData(e.tag);
        connect(a, &QAction::triggered, this, [this, tag = e.tag] { MenuAction(tag); });
    }
    resize(320, 192);
    SetBackground(Colors::clWhite);
    // Shows the default ranges and the unit labels at once.
    ApplyRanges();
}

QStringList TFPXYView::HotkeyActions()
{
    // Actions 1 to 3 (reset, add, copy) run on key press. Action 4 prints without a dialog on
    // release.
    return {QStringLiteral(" ---"), QStringLiteral("= RST"), QStringLiteral("= ADD"), QStringLiteral("= CPY"),
            QStringLiteral("= PRT")};
}

void TFPXYView::SetXRange(double low, double high)
{
    // This only stores the range. `ApplyRanges` is needed to show it.
    m_plot.XLow = low;
    m_plot.XHigh = high;
}

void TFPXYView::ApplyRanges()
{
    m_graf->YUnitLabel()->setText(Unit);
    m_graf->XUnitLabel()->setText(XUnit);
    // `SetRange` takes the high end before the low end, first for y and then for x.
    m_graf->SetRange(High, Low, m_plot.XHigh, m_plot.XLow);
    m_graf->RepaintAll();
}

void TFPXYView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    m_graf->setGeometry(rect());
}

void TFPXYView::SetBackground(TColor c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Colors::ToQColor(c));
    setPalette(pal);
    m_graf->SetPanelColour(c);
}

int TFPXYView::SlotCount() const
{
    return m_graf->InnerPanel()->width();
}

void TFPXYView::RebuildCurve()
{
    m_graf->Curves()[0]->Points = m_plot.Curve();
}

void TFPXYView::ResetPlot()
{
    // Starts the plot over with the current panel width, and drops the raster's comments along
    // with the points.
    m_plot.Reset(SlotCount());
    m_graf->Raster()->ClearComments();
    RebuildCurve();
    m_graf->SetRange(High, Low, m_plot.XHigh, m_plot.XLow);
    m_graf->RepaintAll();
    ++m_repaints;
}

void TFPXYView::SetPoint(double value, double x)
{
    const int n = SlotCount();
    // A width change throws away all points collected so far.
    if (n != m_plot.SlotCount())
        ResetPlot();
    // When `m_plot` takes no new point, nothing is redrawn. Otherwise only the raster is updated,
    // not the whole graph.
    if (!m_plot.SetPoint(value, x, n))
        return;
    RebuildCurve();
    m_graf->Raster()->update();
    ++m_repaints;
}

void TFPXYView::MoveMarker(double value, double x)
{
    const TRaster *g = m_graf->Raster();
    // Centres the marker on the point's pixel, then shifts it by 2. For example, pixel (100, 50)
    // puts the marker's corner at (98, 48).
    m_marker->move(g->XToPixel(x) - m_marker->width() / 2 + 2, g->YToPixel(value) - m_marker->height() / 2 + 2);
}

void TFPXYView::MenuAction(int tag)
{
    switch (tag) {
    case 1:
        ResetPlot();
        break;
    case 2:
        m_graf->PrintDialog();
        break;
    case 3:
        m_graf->CopyToClipboard();
        break;
    case 4:
        // Properties need the `OnProperties` callback. Without it, tag 4 does nothing.
        if (OnProperties)
            OnProperties();
        break;
    default:
        break;
    }
}

void TFPXYView::HotkeyAction(int action)
{
    if (action == 1)
        ResetPlot();
    else if (action == 2 && OnAdd)
        OnAdd();
    else if (action == 3)
        m_graf->CopyToClipboard();
}

void TFPXYView::HotkeyRelease(int action)
{
    if (action == 4)
        m_graf->Print();
}

void TFPXYView::contextMenuEvent(QContextMenuEvent *e)
{
    m_menu->popup(e->globalPos());
}

XyRecorderRecord TFPXYView::ToRecord() const
{
    XyRecorderRecord r;
    // Width and height are clamped to the record's 16-bit fields.
    r.width = uint16_t(qBound(0, width(), 65535));
    r.height = uint16_t(qBound(0, height(), 65535));
    r.low = Low;
    r.high = High;
    r.unit = Unit;
    r.xLow = m_plot.XLow;
    r.xHigh = m_plot.XHigh;
    r.xUnit = XUnit;
    r.gridColour = int32_t(m_graf->Raster()->GridColour);
    r.zeroColour = int32_t(m_graf->Raster()->ZeroColour);
    r.textColour = int32_t(m_graf->YScale()->FontColour);
    r.print = m_graf->PrintSettings;
    return r;
}

void TFPXYView::ApplyRecord(const XyRecorderRecord &r)
{
    Low = r.low;
    High = r.high;
    Unit = r.unit;
    SetXRange(r.xLow, r.xHigh);
    XUnit = r.xUnit;
    resize(r.width, r.height);
    m_graf->SetGridColours(TColor(r.gridColour), TColor(r.zeroColour));
    m_graf->SetTextColour(TColor(r.textColour));
    m_graf->PrintSettings = r.print;
    // Units and ranges reach the graph only here, after all fields have been set.
    ApplyRanges();
}

void TFPXYView::SaveState(IniFile &ini, const QString &section) const
{
    ini.WriteFloat(section, QStringLiteral("yRangeLow"), Low);
    ini.WriteFloat(section, QStringLiteral("yRangeHigh"), High);
    ini.WriteString(section, QStringLiteral("yRangeUnit"), Unit);
    ini.WriteFloat(section, QStringLiteral("xRangeLow"), m_plot.XLow);
    ini.WriteFloat(section, QStringLiteral("xRangeHigh"), m_plot.XHigh);
    ini.WriteString(section, QStringLiteral("xRangeUnit"), XUnit);
}

bool TFPXYView::LoadState(IniFile &ini, const QString &section, bool checkOnly)
{
    static const char *keys[] = {"yRangeLow", "yRangeHigh", "yRangeUnit", "xRangeLow", "xRangeHigh", "xRangeUnit"};
    // In check mode nothing is read or changed. The result is true only where all six keys exist.
    if (checkOnly)
        return std::all_of(std::begin(keys), std::end(keys),
                           [&](const char *k) { return ini.ValueExists(section, QLatin1String(k)); });
    // A missing key keeps the current value. Units are cut to 10 characters, and a real load
    // always returns true.
    Low = ini.ReadFloat(section, QStringLiteral("yRangeLow"), Low);
    High = ini.ReadFloat(section, QStringLiteral("yRangeHigh"), High);
    Unit = ini.ReadString(section, QStringLiteral("yRangeUnit"), Unit).left(10);
    SetXRange(ini.ReadFloat(section, QStringLiteral("xRangeLow"), m_plot.XLow),
              ini.ReadFloat(section, QStringLiteral("xRangeHigh"), m_plot.XHigh));
    XUnit = ini.ReadString(section, QStringLiteral("xRangeUnit"), XUnit).left(10);
    ApplyRanges();
    return true;
}
