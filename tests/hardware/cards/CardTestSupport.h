#pragma once
#include "support/QStringPrinter.h"
// What the tests of the card drivers share: a manual clock that moves while
// a device waits (each turn of a positive wait is 0.1 ms), the warnings a
// device shows, the fake makers' libraries as the program folder, pins by
// name and a device's record as bytes.
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/IOInterface.h"
#include "hardware/IoPorts.h"
#include "support/FakeMakerLibrary.h"
#include "support/ComponentRecord.h"
#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>


namespace cardtest {

inline const QString &FakeFolder()
{
    static const QString folder = QStringLiteral(ZEN_FAKE_MAKER_DIR);
    return folder;
}

inline QString FakePath(const QString &file) { return FakeFolder() + QLatin1Char('/') + file; }

// The clock, the waits and the warnings of one test.
class CardBench {
public:
    CardBench() : m_scoped(clock)
    {
        clock.Set(1'000'000'000);
        TIOPort::SetMessageLoopHook([this] { clock.Advance(kTurnTicks); });
        IoPorts::InstallWarningSink([this](const QString &caption, const QString &text) {
            warnings << caption + QStringLiteral(": ") + text;
        });
    }
    ~CardBench()
    {
        TIOPort::SetMessageLoopHook({});
        IoPorts::InstallWarningSink({});
    }
    CardBench(const CardBench &) = delete;
    CardBench &operator=(const CardBench &) = delete;

    double NowMs() const { return double(clock.PerformanceCounter()) / 10'000.0; }

    static constexpr int64_t kTurnTicks = 1000; // 0.1 ms
    ManualClock clock;
    QStringList warnings;

private:
    ScopedClock m_scoped;
};

// The first pin of the port with this name.
inline TPin &PinNamed(TIOPort &port, const QString &name)
{
    for (auto &pin : port.Pins)
        if (pin->Anschluss == name)
            return *pin;
    ADD_FAILURE() << "no pin " << name.toStdString() << " in port " << port.Name.toStdString();
    static TPin none;
    return none;
}

// The first pin with this name in any port of the device.
inline TPin &PinNamed(TIOInterface &device, const QString &name)
{
    for (auto &port : device.Ports)
        for (auto &pin : port->Pins)
            if (pin->Anschluss == name)
                return *pin;
    ADD_FAILURE() << "no pin " << name.toStdString();
    static TPin none;
    return none;
}

// The port with this name.
inline TIOPort &PortNamed(TIOInterface &device, const QString &name)
{
    for (auto &port : device.Ports)
        if (port->Name == name)
            return *port;
    ADD_FAILURE() << "no port " << name.toStdString();
    return *device.Ports.front();
}

// The record of the framework's part alone (ports and pins), as the device
// writes it before its own fields.
inline QByteArray BaseRecordOf(TIOInterface &device)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    device.TIOInterface::writeToStream(writer);
    return bytes;
}

inline void ReadRecord(TIOInterface &device, const QByteArray &bytes)
{
    ValueReader reader(bytes);
    device.readFromStream(reader);
    EXPECT_EQ(reader.Remaining(), 0);
}

inline QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

} // namespace cardtest
