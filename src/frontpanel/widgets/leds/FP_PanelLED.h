#pragma once
#include "core/model/PropertyDialog.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/leds/LedLook.h"
#include "frontpanel/widgets/FacedElement.h"
#include "frontpanel/widgets/PanelRefresh.h"

// Draws an LED figure (LedLook figures 0..6) with the painter's pen and
// brush, and the text centred over it (figure 6: the text alone, in the
// brush colour). The LED bar draws its segments with it.
void DrawLEDShape(QPainter &p, const QRect &r, int figure, const QFont *font = nullptr, const QString &text = {},
                  const QColor &textColour = Qt::black);

// The indicator lamp of the panel: a figure in the colour of its state.
// During a run the state follows every step and the picture the panel's
// refresh, which repaints only an LED whose colour differs from the colour
// of its picture.
class TPLED : public TFacedElement<LedFace>, public TRefreshedPicture {
    Q_OBJECT
public:
    explicit TPLED(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TPLED"); }

    bool GetEingeschaltet() const override { return m_on; }
    void SetEingeschaltet(bool on) override;
    int GetDuoLEDStatus() const override { return m_duoStatus; }
    void SetDuoLEDStatus(int status) override;
    void SetRGBFarbe(TColor colour) override;
    TColor RGBFarbe() const { return m_rgb; }
    TColor CurrentColor() const override;
    bool LeftDown() const override { return m_leftDown; }
    bool RightDown() const override { return m_rightDown; }
    bool MouseOver() const override { return m_mouseOver; }

    bool IsDuo = false;
    bool IsRGB = false;
    TColor Farbe1 = 0x00FF00;
    TColor Farbe2 = 0x0000FF;
    TColor Farbe3 = 0x00FFFF;
    int Stil = 0;
    QString LEDText;
    TPropFont Font;
    TColor FontColor = Colors::clBlack;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    Extended GetAspectRatio() const override { return Stil == 0 ? 1.0 : 0.0; }

protected:
    void Paint(QPainter &p) override;
    void RefreshPicture() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_on = false;
    int m_duoStatus = 1;
    TColor m_rgb = 0;
    bool m_leftDown = false;
    bool m_rightDown = false;
    bool m_mouseOver = false;
    // The colour the picture shows: painted while a change waits for the
    // refresh; else the state's colour, taken over by each paint.
    TColor m_pictureColour = 0;
};

class TDuoLED : public TPLED {
    Q_OBJECT
public:
    explicit TDuoLED(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TDuoLED"); }
};

class TRGBLED : public TPLED {
    Q_OBJECT
public:
    explicit TRGBLED(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TRGBLED"); }
};

// The element's font as a painter font (points as the dialog shows them).
QFont ElementFont(const TPropFont &font);
