#pragma once
#include "components/panel_io/DescribedComponent.h"
#include "components/panel_io/files/DataFiles.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

// Records 1..16 analogue channels at a fixed period into its own temporary
// file and plays them back, once or in a loop; outside a replay the outputs
// follow the inputs. The recording can be kept in a sample file ("*.SMP"):
// 4-byte little-endian floats, channel 1 first, one group per sample time,
// without header, so a replay reads groups of the channel count it has.
// The sample file is read and written only in a trusted project.
class TBTSampler : public TDescribedComponent, public TOutsideActor {
public:
    static constexpr int kMaxChannels = 16;
    static constexpr int kMinPeriod = 1;
    static constexpr int kMaxPeriod = 1000;
    enum { kRun = 0, kPlayRecord = 1 };

    TBTSampler();
    ~TBTSampler() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    void SimStart() override;
    void SimStop() override;
    void Calculate() override;
    int EditProperties() override;
    QString GetHint() const override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    void SetChannelCount(int n);
    // Copies the recording into the sample file (through a temporary file
    // beside it, so a failed save keeps the previous file).
    void SaveSampleFile();
    // Copies the sample file into the recording; a missing or unreadable
    // file leaves the recording empty.
    void LoadSampleFile();
    // The local path of the recording; made on first use.
    QString TemporaryFileName();
    // The local path the sample file is saved to.
    QString SampleSavePath() const;
    QString OutsideDescription() const override;
    bool ActsOutside() const override { return UseSampleFile; }

    int32_t Channels = 4;
    int32_t Period = 1000; // ms
    bool LastRun = false;
    bool Active = false;
    bool Recording = false;
    bool Loop = true;
    bool UseSampleFile = false;
    QString SampleFileName;

protected:
    void DrawSymbol(QPainter &canvas) override;
    void CheckPinCounts() override;

private:
    int OutputOf(int channel) const { return Channels - channel; } // channel from 1
    void WriteStateOutputs(bool playRecord);
    void TakeSample();
    void CloseStream();
    void StartRecording();
    // Ends the recording: with `store`, it replaces the sample file, but
    // only when it was written whole.
    void EndRecording(bool store);
    // Marks the running recording as cut; it is written no further.
    void RecordingFailed(const QString &reason);
    // The message for a recording that was not stored in `path` because it
    // could not be written whole (`reason`).
    static QString NotStoredMessage(const QString &path, const QString &reason);

    std::unique_ptr<QTemporaryDir> m_tempDir;
    std::unique_ptr<QFile> m_stream;
    // Counter reading of the last sample; none at the start of an action.
    bool m_sampleDue = true;
    int64_t m_lastSample = 0;
    TRunReport m_report;
    // The current recording could not be written whole: why, and whether
    // the user has been told.
    bool m_recordingCut = false;
    QString m_cutReason;
    bool m_cutTold = false;
};
