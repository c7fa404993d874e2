#pragma once
// What the tests of the port-I/O devices share: a port space that logs
// every access with its time, a clock that moves a little at every reading
// (so busy waits end and the log shows the waits), a kernel that grants or
// refuses port ranges, no parallel port behind ppdev, and a fixture that
// installs them all for a test and puts everything back afterwards.
#include "core/program/Clock.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/IOInterface.h"
#include "platform/PortSpace.h"
#include "support/ComponentRecord.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <vector>

namespace portio_test {

struct Access {
    enum Kind { In, Out, InW, OutW };
    Kind kind;
    uint16_t port;
    uint16_t value;
    int64_t at; // performance counter ticks

    bool operator==(const Access &o) const { return kind == o.kind && port == o.port && value == o.value; }
};
std::ostream &operator<<(std::ostream &out, const Access &a);

Access W(uint16_t port, uint16_t value); // a byte written
Access R(uint16_t port, uint16_t value); // a byte read
Access WW(uint16_t port, uint16_t value); // a word written
Access RW(uint16_t port, uint16_t value); // a word read

// The simulated space; words are logged as one access.
class RecordingPortSpace : public SimulatedPortSpace {
public:
    uint8_t In(uint16_t port) override;
    void Out(uint16_t port, uint8_t value) override;
    uint16_t InW(uint16_t port) override;
    void OutW(uint16_t port, uint16_t value) override;

    // The log without times, from position `from`.
    std::vector<Access> Since(size_t from) const { return {log.begin() + long(from), log.end()}; }
    // The bytes and words written to `port`, in order.
    std::vector<uint16_t> WritesTo(uint16_t port) const;
    std::vector<Access> log;

private:
    bool m_quiet = false;
};

// Moves `step` ticks (100 ns each) whenever it is read.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(int64_t step = 1) : m_step(step) {}
    int64_t PerformanceCounter() const override { return m_ticks += m_step; }
    uint32_t TickCount() const override { return uint32_t((m_ticks += m_step) / 10'000); }
    void AdvanceMs(int64_t ms) { m_ticks += ms * 10'000; }

private:
    mutable int64_t m_ticks = 0;
    int64_t m_step;
};

// Ticks of `ms` milliseconds.
constexpr int64_t Ms(double ms) { return int64_t(ms * 10'000); }

class PortIoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Ranges the kernel refuses (first port of the request).
    std::set<unsigned> refusedFirstPorts;
    // Every range the kernel was asked for.
    std::vector<std::pair<unsigned, unsigned>> requests;
    // Refusals shown to the user.
    QStringList reports;
    RecordingPortSpace space;
    SteppingClock clock;

private:
    std::unique_ptr<ScopedClock> m_clockGuard;
};

// The device's address set and handed to its ports.
inline void Place(TIOInterface &device, uint16_t base)
{
    device.BaseAddress = base;
    device.UpdatePorts();
}
// A new device at `base`, started.
template <class T>
std::unique_ptr<T> Started(uint16_t base)
{
    auto device = std::make_unique<T>();
    Place(*device, base);
    device->SimStart();
    return device;
}
// Flat input i := inputs[i]; then one step.
void Step(TIOInterface &device, const std::vector<double> &inputs = {});
// Puts the machine's port access back: every granted range given back, no
// reporter, the kernel's calls, the machine's port space, ppdev's opener.
void RestoreMachinePorts();
// The value of the device's pin of that name.
double Out(const TIOInterface &device, const QString &pinName);
// The device's record.
// Reads the record into the device, expecting to reach its end.
void ReadPortRecord(TIOInterface &device, const QByteArray &record);
// A fresh device reads `fixture` to its end and writes the same bytes.
template <class T>
void ExpectRoundTrip(const QByteArray &fixture)
{
    T back;
    ReadPortRecord(back, fixture);
    EXPECT_EQ(RecordOf(back).toHex(' ').toStdString(), fixture.toHex(' ').toStdString()) << back.ClassName().toStdString();
}
} // namespace portio_test
