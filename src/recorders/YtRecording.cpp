/*
 * Stores four channel lists of time-value samples and derives from them the ranges and points the
 * view uses. AddPoint appends a sample and reports when a channel is full. VisiblePoints turns a
 * chart range into sample indices through SamplePeriod, then thins them to about one sample per
 * pixel column. FollowRange and AllDataRange compute new ranges, and the paging functions shift a
 * range by its own width.
 */
#include "recorders/YtRecording.h"
#include "core/text/Numbers.h"
#include <algorithm>
#include <cmath>

YtRecording::YtRecording()
{
    for (auto &list : m_samples)
        list.reserve(1024);
}

bool YtRecording::AddPoint(int channel, double time, double value)
{
    if (channel < 0 || channel >= kChannels)
        return false;
    auto &list = m_samples[size_t(channel)];
    list.push_back(GrafPoint{time, value});
    // True once the list holds kMaxSamples entries. The sample that fills the list is still
    // stored.
    return list.size() > size_t(kMaxSamples - 1);
}

void YtRecording::Clear()
{
    for (auto &list : m_samples)
        list.clear();
}

int YtRecording::LargestCount() const
{
    size_t n = 0;
    for (const auto &list : m_samples)
        n = std::max(n, list.size());
    return int(n);
}

int YtRecording::FirstVisibleSample(const ChartRange &r) const
{
    // Gives the sample index nearest to a time. For example, xMin 2.34 s at period 0.1 gives 23.
    return Num::RoundToInt(r.xMin / SamplePeriod);
}

int YtRecording::LastVisibleSample(const ChartRange &r) const
{
    return Num::RoundToInt(r.xMax / SamplePeriod);
}

std::vector<GrafPoint> YtRecording::VisiblePoints(int channel, const ChartRange &r, int gridWidth) const
{
    std::vector<GrafPoint> out;
    if (channel < 0 || channel >= kChannels)
        return out;
    const auto &list = m_samples[size_t(channel)];
    const int count = int(list.size());
    if (count <= 1)
        return out;
    const int first = std::max(FirstVisibleSample(r), 0);
    // Clamped to the samples that exist. Fewer than two distinct visible indices give an empty
    // result.
    const int last = std::min(LastVisibleSample(r), count - 1);
    if (first >= last)
        return out;
    // The number of samples per pixel column. A 100 s range at period 0.1 on 400 pixels gives 1000
    // / 400 = 2.5. Anything below one, including NaN, is raised to one so that no sample is
    // repeated.
    double d = double((r.xMax - r.xMin) / SamplePeriod) / (gridWidth > 0 ? gridWidth : 1);
    if (!(d >= 1))
        d = 1;
    out.reserve(size_t((last - first) / d) + 3);
    // The sample just left of the range, so the curve enters from outside the view.
    out.push_back(list[size_t(first > 0 ? first - 1 : first)]);
    int64_t index = first;
    if (d == std::floor(d)) {
        // A whole number of samples per column (one while following the
        // data): no rounding needed.
        const int64_t step = int64_t(d);
        for (index = first + step; index <= last; index += step)
            out.push_back(list[size_t(index)]);
    } else {
        for (int64_t n = 1;; ++n) {
            // Each index comes from n × d rather than from adding a rounded step, so rounding
            // error stays below one sample however many columns follow.
            index = first + Num::Round((long double)n * d);
            if (index > last)
                break;
            out.push_back(list[size_t(index)]);
        }
    }
    // After either loop, index is the first position past last, so this adds the sample just right
    // of the range when it exists.
    if (index < count)
        out.push_back(list[size_t(index)]);
    return out;
}

ChartRange YtRecording::FollowRange(const ChartRange &current, double window, int gridWidth) const
{
    const double end = SamplePeriod * LargestCount();
    ChartRange r = current;
    if (window > 0) {
        r.xMax = end;
        r.xMin = end - window;
    } else {
        // Without a window the range shows one sample per pixel. For example, 500 samples at 0.1 s
        // on 400 pixels give xMax 49.9 and xMin 10.
        r.xMax = end - SamplePeriod;
        r.xMin = end - SamplePeriod * gridWidth;
    }
    return r;
}

ChartRange YtRecording::AllDataRange() const
{
    double tMin = 1e30, tMax = -1e30, vMin = 1e30, vMax = -1e30;
    for (const auto &list : m_samples)
        for (const GrafPoint &p : list) {
            tMin = std::min(tMin, p.x);
            tMax = std::max(tMax, p.x);
            vMin = std::min(vMin, p.y);
            vMax = std::max(vMax, p.y);
        }
    if (vMin == vMax) {
        vMin -= 100000;
        vMax += 100000;
    }
    return ChartRange{tMin, tMax, vMin, vMax};
}

namespace YtPaging {

ChartRange PageForward(const ChartRange &r, double low, double high)
{
    // Each page moves by one full width and takes the value bounds the caller passes in.
    const Extended span = r.XSpan();
    return ChartRange{r.xMin + span, r.xMax + span, low, high};
}

ChartRange PageBack(const ChartRange &r, double low, double high)
{
    const Extended span = r.XSpan();
    return ChartRange{r.xMin - span, r.xMax - span, low, high};
}

} // namespace YtPaging
