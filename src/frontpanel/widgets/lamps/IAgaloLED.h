#pragma once
#include "frontpanel/lamps/LampLook.h"
#include <QImage>
#include <QWidget>
#include <array>

// A lamp of coloured plastic: a shaded, grained face of one of six outlines
// with rings, turnable, its window cut to its outline. Both pictures (lit
// and dark) are rendered when a look property changes; painting only copies
// the picture of the current state.
class TIAgaloLED : public QWidget {
    Q_OBJECT
public:
    explicit TIAgaloLED(QWidget *owner = nullptr);

    const AgaloGeometry::Look &Look() const { return m_look; }
    void SetLedClass(int c);
    void SetAngle(int tenths);
    void SetGap(int gap);
    void SetInnerBorder(int style, int depth);
    void SetOuterBorder(int style, int depth);
    void SetLedSize(int w, int h);
    bool LedOn() const { return m_on; }
    void SetLedOn(bool on);
    // Switches the shown picture without rendering.
    void ShowLit(bool on);
    TColor LedPlasticColor() const { return m_plastic; }
    void SetLedPlasticColor(TColor colour);
    int LedPlasticDepth() const { return m_depth; }
    void SetLedPlasticDepth(int depth);
    TColor GapColor = 0x808080;
    TColor BorderColor = 0x808080;
    const QImage &LitPicture() const { return m_lit; }
    const QImage &DarkPicture() const { return m_dark; }
    const std::array<QPolygonF, 4> &Outlines() const { return m_outlines; }
    // Drawn by the owner into its own painting (no window shape needed).
    void PaintInto(QPainter &p, QPoint at) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void Rebuild();
    QImage Render(bool lit) const;
    AgaloGeometry::Look m_look;
    bool m_on = false;
    TColor m_plastic = 0x0000FF;
    int m_depth = 5;
    bool m_resizing = false;
    std::array<QPolygonF, 4> m_outlines;
    QImage m_lit;
    QImage m_dark;
};
