#pragma once
#include "frontpanel/WheelSteps.h"
#include "frontpanel/faces/OperatingFaces.h"
#include "frontpanel/sliders/SliderMath.h"
#include "frontpanel/widgets/FP_Element.h"

// The slider: a knob moving along a sunken track, vertical or horizontal,
// over an optional scale; its position maps to MinWert..MaxWert linearly
// or logarithmically, optionally in whole values. Dragged, wheeled, keyed
// and hotkeyed; its value is kept under "Value" in the element-state file.
class TSlider : public TFP_Element, public ValueFace {
public:
    static constexpr int kHotkeyCount = 10;
    enum Action { None, ToMin, ToMax, ToCentre, Reset, Inc, Dec };
    // The knob picture across and along the track.
    static constexpr int kKnobAcross = 26;
    static constexpr int kKnobAlong = 10;

    explicit TSlider(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TSlider"); }

    // --- ValueFace ---
    Extended GetWert() const override { return m_scale.PositionToValue(Stellung(), Geometry()); }
    void SetBisteDigital(bool digital) override;

    bool BisteDigital() const { return m_digital; }
    void SetWert(double x);
    int Stellung() const
    {
        Geometry();
        return m_stellung;
    }
    void SetStellung(int p);
    bool Senkrecht() const { return m_senkrecht; }
    void SetSenkrecht(bool vertical);
    const TSliderScale &Scale() const { return m_scale; }
    // The geometry of the current size and frame; a change of either keeps
    // the value.
    const TSliderGeometry &Geometry() const;
    void SetRange(int minWert, int maxWert);
    void SetGanzWert(bool whole);
    void SetCharacteristic(int c);
    // The knob's rectangle in element coordinates.
    QRect KnobRect() const;

    int StartValue = 0;
    int Divisions = 20;
    int FirstLong = 1;
    int Spacing = 2;
    int ScaleCharacteristic = 1;
    bool Detent = false;
    TColor SkalenFarbe = 0x808080;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SetStartState() override { SetWert(StartValue); }
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;
    TSliderRecord Record() const;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void StepBy(int direction);

    TSliderScale m_scale;
    mutable TSliderGeometry m_geometry;
    mutable QSize m_geometrySize;
    mutable int m_geometryInset = -1;
    mutable int m_stellung = 0;
    bool m_senkrecht = true;
    bool m_digital = false;
    bool m_dragging = false;
    TSliderDrag m_drag;
    TWheelSteps m_wheel;
};

class TDSlider : public TSlider {
public:
    explicit TDSlider(QWidget *owner = nullptr) : TSlider(owner) { SetBisteDigital(true); }
    QString ClassName() const override { return QStringLiteral("TDSlider"); }
};
