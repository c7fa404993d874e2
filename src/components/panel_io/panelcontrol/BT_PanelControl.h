#pragma once
#include "components/panel_io/operating/FrontComponent.h"
#include "core/text/Hotkey.h"

// The panel control components: none owns an element; they act on the
// front panel window (PanelWindowControl) and on the run.

// Brings its page to the front on a falling edge of "|CLK".
class TBTFPActivate : public TFrontComponent {
public:
    TBTFPActivate();
    int32_t Seite = 1; // page number, from 1
    void SimStart() override;
    void Calculate() override;
    int EditProperties() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    QString GetHint() const override;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    bool m_last = false;
};

// Common ground of the two hotkey components: an owned binding, its record
// and its dialog.
class THotkeyComponent : public TFrontComponent {
public:
    THotkey Key;
    int EditProperties() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

protected:
    using TFrontComponent::TFrontComponent;
    void DrawSymbol(QPainter &canvas) override;
};

// The output follows its key on the running panel: HIGH while pressed.
class TBTHotkey_Empfangen : public THotkeyComponent {
public:
    TBTHotkey_Empfangen();
    ~TBTHotkey_Empfangen() override;
};

// Presses its key in the panel on a falling edge of "|SND" and releases it
// on a rising edge.
class TBTHotkey_Senden : public THotkeyComponent {
public:
    TBTHotkey_Senden();
    void Calculate() override;

private:
    bool m_last = false;
};

// Closes the front panel window (ending the run) on a falling edge of
// "|Stp". The close is queued to after the step.
class TBTStop : public TFrontComponent {
public:
    TBTStop();
    void SimStart() override;
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    bool m_last = false;
};

// Shows its input value in its own symbol while the run shows states.
class TBTTestpunkt : public TFrontComponent {
public:
    TBTTestpunkt();
    void SimStart() override;
    void Calculate() override;
    void Draw(QPainter &canvas) override;
    void DrawLiveState(QPainter &canvas) override;
    TRect GetBounds() const override;
    Extended Stored() const { return m_value; }

private:
    bool ShowsValue() const;
    Extended m_value = 0;
    Extended m_drawn = 0;
};
