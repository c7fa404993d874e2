#pragma once
#include "frontpanel/WheelSteps.h"
#include "frontpanel/faces/OperatingFaces.h"
#include "frontpanel/knobs/KnobMath.h"
#include "frontpanel/widgets/FP_Element.h"

// The rotary knob: a knob picture with a position dot, a scale of ticks
// around it, a linear or logarithmic range, a start value, a centre detent;
// dragged with the mouse, turned with the wheel, keys and ten hotkeys. Its
// value is kept under "Value" in the element-state file.
class TPoti : public TFP_Element, public ValueFace {
public:
    static constexpr int kHotkeyCount = 10;
    enum Action { None, ToMin, ToMax, ToCentre, Reset, Inc, Dec };

    explicit TPoti(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TPoti"); }

    // --- ValueFace ---
    Extended GetWert() const override { return m_range.Value(); }
    void SetBisteDigital(bool digital) override;

    bool BisteDigital() const { return m_digital; }
    void SetWert(double x);
    const TKnobRange &Range() const { return m_range; }
    void SetMinimum(double x);
    void SetMaximum(double x);
    void SetSteps(int n);
    void SetCharacteristic(int c);
    double StartValue = 0;
    TColor DotColor = Colors::RGB(192, 192, 192);
    int Picture = 0;
    bool Detent = false;
    int ScaleCharacteristic = 1;
    int Divisions = 10;
    int FirstLong = 1;
    int LongStep = 1;
    TColor ScaleColor = Colors::RGB(128, 128, 128);
    // The caption of the page its release-3.0 dialog was last closed on with
    // OK (kept while the program runs, not stored).
    QString DialogPage;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SetStartState() override { SetWert(StartValue); }
    // After a property dialog, whatever its result: in edit mode the knob
    // stands at its start value, no drag is under way, and the knob is
    // repainted with its value.
    void SettleAfterDialog();
    Extended GetAspectRatio() const override { return 1.0; }
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;

    TPotiRecord Record() const;
    QPoint DotCentre() const;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // No hint while the knob is dragged.
    bool event(QEvent *event) override;

private:
    void UpdateKnob();

    TKnobRange m_range;
    bool m_digital = false;
    bool m_dragging = false;
    QPoint m_last;
    QPoint m_pressGlobal;
    TKnobDrag m_drag;
    TWheelSteps m_wheel;
};

// The knob in digital mode: 0..255 in 255 steps.
class TDPoti : public TPoti {
public:
    explicit TDPoti(QWidget *owner = nullptr) : TPoti(owner) { SetBisteDigital(true); }
    QString ClassName() const override { return QStringLiteral("TDPoti"); }
};
