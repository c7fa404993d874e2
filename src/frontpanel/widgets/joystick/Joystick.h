#pragma once
#include "frontpanel/WheelSteps.h"
#include "frontpanel/faces/OperatingFaces.h"
#include "frontpanel/joystick/JoystickMath.h"
#include "frontpanel/widgets/FP_Element.h"

// The mouse-driven joystick: a knob dragged over a square field gives X and
// Y from -100 to 100 and whether a mouse button holds the knob; a centre
// detent, return to the start position on release, wheel, keys and ten
// direction hotkeys. "ValueX"/"ValueY" in the element-state file.
class TFPJoystick : public TFP_Element, public JoystickFace {
public:
    static constexpr int kHotkeyCount = 10;
    static constexpr int kKnobSize = 15;

    explicit TFPJoystick(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TFPJoystick"); }

    // --- JoystickFace ---
    XY GetXY() const override;
    bool KnobHeld() const override { return m_held; }

    void SetXY(int x, int y);
    // The knob centre in pixels, y upwards from the bottom edge.
    QPoint KnobPixel() const { return m_pixel; }
    QRect KnobRect() const;
    TJoystickGeometry Geometry() const;

    int StartX = 0;
    int StartY = 0;
    bool Detent = true;
    bool AutoReturn = false;
    TColor KnobColor = 255;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SetStartState() override { SetXY(StartX, StartY); }
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Place(QPoint pixel);

    QPoint m_pixel;
    bool m_dragging = false;
    bool m_held = false;
    TWheelSteps m_wheel;
};

// The thumbwheel: a ridged wheel turned by mouse, wheel, keys and hotkeys;
// each notch queues an up or down event for its component.
class TFPRaendel : public TFP_Element, public ThumbwheelFace {
public:
    static constexpr int kHotkeyCount = 10;

    explicit TFPRaendel(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TFPRaendel"); }

    // --- ThumbwheelFace ---
    std::optional<bool> FirstEvent() const override;
    void DropFirstEvent() override;
    void ClearEvents() override { m_queue.Clear(); }

    size_t QueuedEvents() const { return m_queue.Size(); }
    void StepUp();
    void StepDown();
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal);
    int RidgeOffset() const { return m_ridges.Offset; }
    TColor RidgeColor = 0x808080;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Step(bool up);

    TWheelQueue m_queue;
    TRidges m_ridges;
    bool m_horizontal = false;
    bool m_dragging = false;
    bool m_skipNextPress = false;
    QPoint m_last;
    QPoint m_downGlobal;
    TWheelSteps m_wheel;
};
