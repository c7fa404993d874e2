#pragma once
#include "components/panel_io/operating/FrontComponent.h"
#include "recorders/analyser/AnalyserRecording.h"

// The eight-channel logic analyser component: records D0..D7 in every step
// by its trigger and clock, counts the Time clock's 50 ms ticks on its
// display refresh, keeps every setting of its window in its record.
class TBT_Analyser : public TFrontComponent {
public:
    TBT_Analyser();
    void Draw(QPainter &canvas) override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void RefreshDisplay() override;
    void Calculate() override;
    void SimStart() override;
    void SimStop() override { SimStart(); }

    // A new designator number renames the window too.
    void SetNumber(int n) override;
    QString WindowCaption() const;
    const TAnalyserSettings &Settings() const { return m_settings; }
    const TAnalyserRecording &Recording() const { return m_recording; }
    bool Slope() const { return m_slope; }

protected:
    void SetUpElement() override;

private:
    TAnalyserSettings m_settings;
    TAnalyserRecording m_recording;
    bool m_slope = true;
};
