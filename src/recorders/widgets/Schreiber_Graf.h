#pragma once
#include "core/sheet/SheetStream.h"
#include "recorders/ChartGeometry.h"
#include "recorders/Schreiber_Kurve.h"
#include <QFrame>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPrinter;
class TPreviewDlg;
class TRaster;
class TXScale;
class TYScale;

// The recorder chart: a value axis, the grid with its curves, the time or x
// axis, two unit labels, a cursor line and comment labels. It owns the
// visible range and its limits, zooming and dragging on the axes, soft
// scrolling while data arrives, printing with a preview and copying the
// picture; its owner adds curves and fills them.
class TGraf : public QFrame {
    Q_OBJECT
public:
    explicit TGraf(QWidget *parent = nullptr);
    ~TGraf() override;

    // --- Parts ----------------------------------------------------------------
    QWidget *InnerPanel() const { return m_inner; }
    TRaster *Raster() const { return m_raster; }
    TXScale *XScale() const { return m_xScale; }
    TYScale *YScale() const { return m_yScale; }
    QLabel *XUnitLabel() const { return m_xUnit; }
    QLabel *YUnitLabel() const { return m_yUnit; }
    QFrame *CursorLine() const { return m_cursor; }
    const std::vector<std::unique_ptr<TKurve>> &Curves() const { return m_curves; }
    TKurve *AddCurve();

    // --- Ranges -----------------------------------------------------------------
    ChartLimits Limits;
    const ChartRange &Range() const { return m_range; }
    // The chart's range rule (ChartGeometry::ApplyRange); false when ignored.
    bool SetRange(Extended yMax, Extended yMin, Extended xMax, Extended xMin);
    bool SetRange(const ChartRange &r) { return SetRange(r.yMax, r.yMin, r.xMax, r.xMin); }
    void RasterChanged(const ChartRange &r);
    void ZoomInY();
    void ZoomOutY();
    // Fired after every accepted range change.
    std::function<void()> OnZoomChanged;

    int TimeMode() const { return m_timeMode; }
    void SetTimeMode(int mode);
    double StartZeit() const { return m_startZeit; }
    void SetStartZeit(double t);
    void SetGridColours(TColor grid, TColor zero);
    void SetTextColour(TColor c);
    void SetPanelColour(TColor c);

    bool RunningLock = false;
    bool AutoZoom = false;
    bool SoftScrolling = true;

    // Moves the picture n pixels left after new samples.
    void ScrollBy(int n);
    void RepaintAll();
    void RepaintPlot();

    // --- Printing -----------------------------------------------------------------
    TPrintSettings PrintSettings;
    // The preview; OK or print keeps the settings, print prints.
    int PrintDialog();
    void Print();
    // A printer that prints into a file writes it as a save does
    // (PrintToFile::Print); a failure is shown through ShowError. True when
    // it printed.
    bool Print(QPrinter &printer);
    // Shows the chart's messages (a print that failed); its owner or a test
    // replaces it.
    std::function<void(const QString &)> ShowError;
    void CopyToClipboard();
    QImage Picture();
    enum class Target { Printer, Bitmap, Preview };
    void Render(QPainter &p, Target target, QSize device, bool blackWhite, bool background);
    // The preview while PrintDialog runs (tests reach it through here).
    TPreviewDlg *Preview() const { return m_preview; }
    // Called once the preview is up, before it runs modally (tests answer it).
    std::function<void(TPreviewDlg &)> OnPreviewShown;

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    void ApplyToParts();
    void RenderChart(QPainter &p, double s, double ox, double oy, bool blackWhite, bool background);

    std::vector<std::unique_ptr<TKurve>> m_curves;
    ChartRange m_range;
    int m_timeMode = tmZeit;
    double m_startZeit = 0;
    QWidget *m_inner;
    TRaster *m_raster;
    QWidget *m_bottom;
    TXScale *m_xScale;
    TYScale *m_yScale;
    QLabel *m_xUnit;
    QLabel *m_yUnit;
    QFrame *m_cursor;
    TPreviewDlg *m_preview = nullptr;
    bool m_dragY = false, m_dragX = false;
    QPoint m_last;
};
