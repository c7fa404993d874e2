#pragma once
// Tests of serial devices on a fake line: every port object opens the same
// line; Sent() takes what the devices wrote so far.
#include "../FakeSerial.h"
#include "hardware/SerialInterface.h"
#include <gtest/gtest.h>
#include <utility>

namespace metertest {

class FakeLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ComPorts::Clear();
        TCustomComm::SetTransportFactory([this] { return std::make_unique<hwtest::FakeSerial>(line); });
    }
    void TearDown() override
    {
        ComPorts::Clear();
        TCustomComm::SetTransportFactory({});
    }
    QByteArray Sent()
    {
        std::lock_guard g(line->lock);
        return std::exchange(line->sent, QByteArray());
    }
    std::shared_ptr<hwtest::FakeLine> line = std::make_shared<hwtest::FakeLine>();
};

} // namespace metertest
