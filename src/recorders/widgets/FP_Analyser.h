#pragma once
#include "recorders/analyser/AnalyserRecording.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/Logikanalyser.h"

// The logic analyser's panel element: the host its window fills, with the
// size-only record, 24 state keys, channel names and colours in its
// property dialog, and ten hotkeys that work the window's controls.
class TFP_Analyser : public TWindowHost<TMyAnalyser>, public AnalyserFace {
    Q_OBJECT
public:
    explicit TFP_Analyser(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TFP_Analyser"); }
    TMyAnalyser &Window() const { return *m_view; }
    static QStringList HotkeyNames();

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    // The rows of EditProperties in the dialog given.
    int EditPropertiesIn(PropertyDialog &dialog);
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;
    void SetHintergrundFarbe(TColor colour) override;

    // AnalyserFace
    bool Aufnahme() const override { return m_view->Aufnahme(); }
    void SetAufnahme(bool on) override { m_view->SetAufnahme(on); }
    int TriggerIndex() const override { return m_view->TriggerIndex(); }
    bool TriggerPositiv() const override { return m_view->TriggerPositiv(); }
    bool TakeManualStart() override { return m_view->TakeManualStart(); }
    int ClockMode() const override { return m_view->ClockMode(); }
    int SysClockDivisor() const override { return m_view->SysClockDivisor(); }
    int TimeClockTicks() const override { return m_view->TimeClockTicks(); }
    void PutSample(int slot, uint8_t bits) override { m_view->PutSample(slot, bits); }
    void RepaintChannels() override { m_view->RepaintChannels(); }
    TAnalyserSettings Settings() const override { return m_view->Settings(); }
    void ApplySettings(const TAnalyserSettings &s, bool rising) override { m_view->ApplySettings(s, rising); }
    void SetWindowCaption(const QString &caption) override { m_view->setWindowTitle(caption); }

protected:
    void HotkeyAction(int action, bool down) override;
};
