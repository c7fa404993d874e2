#pragma once
#include "core/paint/Colors.h"
#include "recorders/ChartGeometry.h"
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QRubberBand;
class TKurve;
class TRaster;

// A comment label on a chart: a text at a place in chart values, with a
// leader line from the commented point. Dragged with the mouse, edited by a
// double click (TKommentarDlg), deleted from its dialog.
class TKommentar : public QLabel {
    Q_OBJECT
public:
    TKommentar(TRaster *grid, QWidget *parent);
    Extended LabelX = 0, LabelY = 0; // where the label sits
    Extended PointX = 0, PointY = 0; // the commented point
    bool DeleteMark = false;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    TRaster *m_grid;
    bool m_dragging = false;
    bool m_doubleClick = false;
    QPoint m_press;
};

// The grid of a chart: grid and zero lines, the curves, the values under
// the mouse, rubber-band zoom and the comment labels.
class TRaster : public QWidget {
    Q_OBJECT
public:
    explicit TRaster(QWidget *parent);
    ~TRaster() override;

    ChartRange Range;
    Extended XStep = 2, YStep = 5;
    int TimeMode = tmZeit;
    double StartZeit = 0;
    TColor GridColour = 0xC0C0C0;
    TColor ZeroColour = 0;
    bool Locked = false;
    bool RubberBandOff = false;
    QString XText, YText;
    std::function<void()> CursorCallback;
    // After a rubber-band zoom, with the new range (the chart applies its rule).
    std::function<void(const ChartRange &)> OnChange;
    // The curves drawn over the grid (owned by the chart).
    const std::vector<std::unique_ptr<TKurve>> *Curves = nullptr;

    int32_t XToPixel(Extended x) const { return ChartGeometry::GridXToPixel(Range, width(), x); }
    int32_t YToPixel(Extended y) const { return ChartGeometry::GridYToPixel(Range, height(), y); }
    Extended PixelToX(int px) const { return ChartGeometry::GridPixelToX(Range, width(), px); }
    Extended PixelToY(int py) const { return ChartGeometry::GridPixelToY(Range, height(), py); }

    // Takes a range the chart has checked, recomputes the steps and moves the comments.
    void SetRange(const ChartRange &r);
    void AdjustSteps();

    const std::vector<TKommentar *> &Comments() const { return m_comments; }
    TKommentar *AddComment(int px, int py);
    // A comment with its text and places (graph files).
    TKommentar *AddComment(const QString &text, Extended labelX, Extended labelY, Extended pointX, Extended pointY);
    void ClearComments();
    void CommentMoved(TKommentar *c);
    // Frees the first marked comment on the next timer tick, never inside
    // the comment's own event.
    void DeleteMarkedComment();
    void PlaceComment(TKommentar *c);

    // Prints the grid, its comment leaders and labels at chart position
    // (x0, y0) scaled by s; the painter's origin is left at the grid's corner.
    void PrintTo(QPainter &p, double x0, bool background, bool blackWhite, double y0, double s) const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QColor Background() const;
    std::vector<TKommentar *> m_comments;
    QTimer m_deleteTimer;
    QRubberBand *m_band = nullptr;
    QPoint m_bandStart, m_bandEnd;
};
