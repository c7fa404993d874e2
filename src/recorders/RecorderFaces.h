#pragma once
#include "core/files/SaveFile.h"
#include "core/paint/Colors.h"
#include "core/text/Format.h"
#include <QString>
#include <QStringList>
#include <functional>

// What the recorder components see of their panel elements (the front
// component pattern: the element class derives from its face, the component
// reaches it through ElementFaces::Of).

// The y(t) recorder element, as its component drives it.
class YtRecorderFace {
public:
    virtual ~YtRecorderFace() = default;
    struct Events {
        std::function<void()> timebaseChanged, record, play, stop;
    };
    virtual void SetEvents(Events events) = 0;
    virtual void AddPoint(int channel, double time, double value) = 0;
    virtual void FollowData(int n) = 0;
    virtual void Clear() = 0;
    virtual void ApplyTimebase() = 0;
    virtual void SetRunning(bool on) = 0;
    virtual int FirstVisibleSample() const = 0;
    virtual int LastVisibleSample() const = 0;
    virtual bool LoadFromFile(const QString &path, QString *error) = 0;
    // A save the user asks for follows a link (SaveFile::Links::Follow);
    // the graph file a recording leaves in "Data" refuses one.
    virtual bool SaveToFile(const QString &path, SaveFile::Links links, QString *error) = 0;
    virtual double SamplePeriod() const = 0;
    // The period without the events a time-base change sends.
    virtual void SetPeriodQuietly(double seconds) = 0;
    // The element's timer: every intervalMs the tick, until stopped.
    virtual void StartTimer(int intervalMs, std::function<void()> tick) = 0;
    virtual void StopTimer() = 0;
    virtual void SetStatus(const QString &text, TColor colour) = 0;
    virtual void SetPlaybackOffered(bool offered) = 0;
    virtual QString ImportFile() const = 0;
    virtual QString ExportPrefix() const = 0;
    virtual bool OverwriteExport() const = 0;
    virtual bool PlayingBack() const = 0;
    virtual void SetPlayingBack(bool on) = 0;
    virtual bool SkipNextStateLoad() const = 0;
    virtual void SetSkipNextStateLoad(bool on) = 0;
    virtual int PointCount(int channel) const = 0;
    virtual double PointTime(int channel, int index) const = 0;
    virtual double PointValue(int channel, int index) const = 0;
    // The playback cursor at a time of the recording.
    virtual void MoveCursorTo(double time) = 0;
    virtual void SetStartZeitNow() = 0;
};

// The x-y recorder element.
class XYRecorderFace {
public:
    virtual ~XYRecorderFace() = default;
    virtual void SetPoint(double value, double x) = 0;
    virtual void ResetPlot() = 0;
    virtual void MoveMarker(double value, double x) = 0;
    virtual void SetOnAdd(std::function<void()> add) = 0;
};

// The table element.
class TableFace {
public:
    virtual ~TableFace() = default;
    virtual int Kanal() const = 0;
    virtual void SetKanal(int n) = 0;
    virtual void ClearRows() = 0;
    virtual void SetAddRowHook(std::function<void()> hook) = 0;
    virtual int RowCount() const = 0;
    // False when the table is full.
    virtual bool AddRow(const QStringList &channelCells, const QString &time, const QString &date) = 0;
    virtual const TFormat &ChannelFormat(int channel) const = 0;
};
