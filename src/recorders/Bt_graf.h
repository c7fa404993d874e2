#pragma once
#include "components/panel_io/RunMessages.h"
#include "core/model/Bt_Front.h"
#include "core/program/Release.h"
#include "core/text/Extended.h"
#include <array>

class YtRecorderFace;

// The y(t) recorder component: samples its four inputs on the element's
// timer, records, stops and plays back on falling edges of its control
// inputs or on the element's requests, writes a graph file when a recording
// ends and loads an import file at the start.
class TBTGraf : public TBTFront {
public:
    TBTGraf();
    QString ClassName() const override { return QStringLiteral("TBTGraf"); }
    QString BiboName() const override;

    bool AllowPlayback() const { return m_allowPlayback; }
    void SetAllowPlayback(bool v);

    void Draw(QPainter &canvas) override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void Calculate() override;
    void SimStart() override;
    void SimStop() override { SimStart(); }
    void PrepareSim() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    void SetFrontElement(TFP_Element *element) override;

    void StartRecording();
    void StartPlayback();
    void StopRecording();
    void SampleTick();
    void TimebaseChanged();

    bool Running() const { return m_running; }
    int SampleCounter() const { return m_sampleCounter; }
    int SamplesPerUpdate() const { return m_samplesPerUpdate; }
    Extended SamplePeriod() const { return m_period; }
    // The folder the export files go to (the program's "Data" folder).
    QString ExportFolder() const;

private:
    YtRecorderFace *Face() const;
    int TimerInterval() const;

    YtRecorderForm m_form = Release::Behaviour().ytRecorder;
    bool m_allowPlayback = false;
    int m_sampleCounter = 0;
    Extended m_period = 0.1L;
    int m_minuteCounter = 0;
    int m_sinceUpdate = 0;
    int m_samplesPerUpdate = 1;
    bool m_running = false;
    bool m_playingBack = false;
    bool m_lastRec = false, m_lastStp = false, m_lastPly = false;
    std::array<bool, 4> m_enabled{};
    int m_playIndex = 0;
    // A graph file that could not be written (the old one stays) is told
    // once a run.
    TRunReport m_exportReport;
};

// The recorder components (y(t), x-y, table) in the class registry.
class ClassRegistry;
void RegisterRecorderClasses(ClassRegistry &registry);
