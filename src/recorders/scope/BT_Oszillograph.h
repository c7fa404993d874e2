#pragma once
#include "components/panel_io/operating/FrontComponent.h"
#include "recorders/scope/ScopeSweep.h"

// The two-channel oscilloscope component: runs the sweep on inputs "A", "B"
// and "Trg" in every step and keeps every setting of its window in its
// record, so a project brings the scope back as it was saved.
class TBT_Scope : public TFrontComponent {
public:
    TBT_Scope();
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void Calculate() override;
    void SimStart() override;
    void SimStop() override { SimStart(); }
    void DrawLiveState(QPainter &canvas) override;

    // The window's caption: the library name and the designator number.
    // A new designator number renames the window too.
    void SetNumber(int n) override;
    QString WindowCaption() const;
    const TScopeSettings &Settings() const { return m_settings; }
    const TScopeSweep &Sweep() const { return m_sweep; }

protected:
    void SetUpElement() override;
    void DrawSymbol(QPainter &canvas) override;

private:
    QRect ScreenSquare() const;
    TScopeSettings m_settings;
    TScopeSweep m_sweep;
};
