#pragma once
#include "recorders/ChartGeometry.h"
#include <array>
#include <vector>

// A sample of a recording: time in seconds since the start, then the value.
struct GrafPoint {
    double x = 0;
    double y = 0;
    bool operator==(const GrafPoint &) const = default;
};

// The samples of the y(t) recorder: four channels of equally spaced samples
// (sample k at time k x period), and the arithmetic over them that the
// element's view uses: visible samples, the decimated points a curve draws,
// following new data, zooming to all data and paging.
class YtRecording {
public:
    static constexpr int kChannels = 4;
    // A recording ends when a channel holds this many samples.
    static constexpr int kMaxSamples = 72000;

    YtRecording();

    // Appends a sample; true when the channel is now full (the recording must stop).
    bool AddPoint(int channel, double time, double value);
    void Clear();
    const std::vector<GrafPoint> &Samples(int channel) const { return m_samples[size_t(channel)]; }
    int LargestCount() const;

    double SamplePeriod = 0.1;

    int FirstVisibleSample(const ChartRange &r) const;
    int LastVisibleSample(const ChartRange &r) const;

    // The points a channel's curve draws for the visible range on a grid of
    // gridWidth pixels: at most about one sample per pixel column, plus the
    // samples just outside both ends. Empty when nothing is visible.
    std::vector<GrafPoint> VisiblePoints(int channel, const ChartRange &r, int gridWidth) const;

    // The range after new samples: with a time window the last `window`
    // seconds, else one sample per pixel with the newest at the right edge.
    ChartRange FollowRange(const ChartRange &current, double window, int gridWidth) const;
    // The smallest and largest time and value of all samples; a flat signal
    // gets +-100000 around its value. No samples: the start values +-1e30.
    ChartRange AllDataRange() const;

private:
    std::array<std::vector<GrafPoint>, kChannels> m_samples;
};

namespace YtPaging {
ChartRange PageForward(const ChartRange &r, double low, double high);
ChartRange PageBack(const ChartRange &r, double low, double high);
} // namespace YtPaging
