#pragma once
#include "support/TestSupport.h"
// What a decoder set, written the way the cases read: {channel, value} pairs,
// compared with the updates (only the channels listed may be set).
#include "hardware/serial_usb/multimeter/MeterText.h"
#include <QByteArray>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace metertest {

using Expected = std::initializer_list<std::pair<int, double>>;

inline ::testing::AssertionResult Sets(const ChannelUpdates &got, Expected expected)
{
    int listed = 0;
    for (const auto &[channel, value] : expected) {
        ++listed;
        if (!got.Has(channel))
            return ::testing::AssertionFailure() << "channel " << channel << " not set";
        const double v = got.Value(channel);
        const double tolerance = std::abs(value) * 1e-12 + 1e-15;
        if (std::abs(v - value) > tolerance)
            return ::testing::AssertionFailure() << "channel " << channel << " is " << v << ", not " << value;
    }
    for (int k = 1; k <= ChannelUpdates::kMax; ++k) {
        bool inList = false;
        for (const auto &e : expected)
            inList = inList || e.first == k;
        if (got.Has(k) && !inList)
            return ::testing::AssertionFailure() << "channel " << k << " set to " << got.Value(k) << " unexpectedly";
    }
    return ::testing::AssertionSuccess();
}

inline std::string_view V(const QByteArray &bytes) { return {bytes.constData(), size_t(bytes.size())}; }
// Bytes from a list of numbers (fixtures written as the meters' manuals
// print them).
using testsupport::Bytes;

} // namespace metertest
