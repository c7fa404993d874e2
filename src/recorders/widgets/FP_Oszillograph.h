/*
 * The element's ScopeFace side passes every call straight on to its TOscillograph window through
 * m_view: recording state, trigger settings, samples, repaints, settings and painting. Code that
 * holds only a ScopeFace therefore reaches the window's own state, and the element keeps no copy
 * of it.
 */
#pragma once
#include "recorders/scope/ScopeSweep.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/Oszillograph.h"

// The oscilloscope's panel element: the host its window fills. It adds the
// size-only record, the seven state keys, the colour style and hint in its
// property dialog, and ten hotkeys that work the window's controls.
class TFP_Scope : public TWindowHost<TOscillograph>, public ScopeFace {
    Q_OBJECT
public:
    explicit TFP_Scope(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TFP_Scope"); }
    // Gives direct access to the hosted window. The window is owned by the element and lives only
    // as long as the element does.
    TOscillograph &Window() const { return *m_view; }
    static QStringList HotkeyNames();

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;

    // ScopeFace
    bool Aufnahme() const override { return m_view->Aufnahme(); }
    void SetAufnahme(bool on) override { m_view->SetAufnahme(on); }
    int TriggerIndex() const override { return m_view->TriggerIndex(); }
    bool TriggerPositiv() const override { return m_view->TriggerPositiv(); }
    double Threshold() const override { return m_view->Threshold(); }
    bool TakeManualStart() override { return m_view->TakeManualStart(); }
    int TimebaseFactor() const override { return m_view->TimebaseFactor(); }
    void SetShown(int channel, bool shown) override { m_view->SetShown(channel, shown); }
    // Each sample is handed to the window with its slot and channel, together with whether it is
    // to be drawn.
    void PutSample(int slot, int channel, bool draw, float value) override
    {
        m_view->PutSample(slot, channel, draw, value);
    }
    void RepaintDisplay() override { m_view->RepaintDisplay(); }
    TScopeSettings Settings() const override { return m_view->Settings(); }
    void ApplySettings(const TScopeSettings &s) override { m_view->ApplySettings(s); }
    void SetWindowCaption(const QString &caption) override { m_view->setWindowTitle(caption); }
    void PaintTo(QPainter &canvas, const QRect &r, bool withGrid) override { m_view->PaintTo(canvas, r, withGrid); }

protected:
    void HotkeyAction(int action, bool down) override;
};
