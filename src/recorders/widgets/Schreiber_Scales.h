#pragma once
#include "core/paint/Colors.h"
#include "recorders/ChartGeometry.h"
#include <QWidget>

// The time (or x) axis under the grid of a chart.
class TXScale : public QWidget {
    Q_OBJECT
public:
    explicit TXScale(QWidget *parent);
    ChartRange Range;
    Extended Step = 10;
    int TimeMode = tmZeit;
    double StartZeit = 0;
    TColor FontColour = 0;

    void SetRange(const ChartRange &r);
    void AdjustStep();
    int32_t XToPixel(Extended x) const { return ChartGeometry::TimeAxisXToPixel(Range, width(), x); }
    QString Label(Extended x) const;
    // Prints at chart position (x0, y0) scaled by s.
    void PrintTo(QPainter &p, double x0, bool background, bool blackWhite, double y0, double s,
                 const QColor &backgroundColour) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;
};

// The value axis left of the grid; 25 pixels taller than the grid.
class TYScale : public QWidget {
    Q_OBJECT
public:
    explicit TYScale(QWidget *parent);
    ChartRange Range;
    Extended Step = 5;
    TColor FontColour = 0;
    QColor PrintBackground = Qt::white;

    void SetRange(const ChartRange &r);
    void AdjustStep();
    int32_t YToPixel(Extended y) const { return ChartGeometry::ValueAxisYToPixel(Range, height(), y); }
    // The label of a value; on screen values within a hundred-thousandth
    // of the span show as 0.
    QString Label(Extended v, bool snapZero) const;
    void PrintTo(QPainter &p, double x0, bool background, bool blackWhite, double y0, double s) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;
};
