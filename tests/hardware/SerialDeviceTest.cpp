// A serial device the way drivers are written, run through a pseudo-terminal
// with an instrument on the far side: the port sends a request in one step
// and reads the answer in a later one; the decoder is a pure function.
#include "SerialTestSupport.h"
#include "hardware/BTHardware.h"
#include "hardware/SerialInterface.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

// "+1.2345E+00\r\n" -> 1.2345; anything else -> nothing.
std::optional<double> DecodeReading(const QByteArray &line)
{
    // A reading must end in CR LF, so a line cut off before its terminator gives nothing even when
    // the number itself is complete.
    if (!line.endsWith("\r\n"))
        return std::nullopt;
    bool ok = false;
    const double v = line.chopped(2).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Each step drains the line, handles at most one complete answer and sends a new request only when
// none is outstanding, so no more than one request is in flight.
class TMeterPort : public TSerialPort {
public:
    TMeterPort()
    {
        Name = QStringLiteral("Meter");
        AddPin(QStringLiteral("Reading"), QStringLiteral("V"), -100, 100, false);
        SetDirection(1);
    }
    void MachEsJetzt() override
    {
        // Without a port object or an open line the step does nothing and m_waiting keeps its
        // value.
        if (!Comm || !Comm->Connected())
            return;
        char buffer[64];
        int n;
        // Bytes gather in m_pending across steps, so an answer that arrives in pieces is joined
        // before it is decoded.
        while ((n = Comm->Read(buffer, sizeof buffer)) > 0)
            m_pending.append(buffer, n);
        // An answer that fails to decode is still removed and clears m_waiting, so a garbled reply
        // never stops the polling.
        const qsizetype end = m_pending.indexOf('\n');
        if (end >= 0) {
            if (const auto v = DecodeReading(m_pending.left(end + 1)))
                Pin(0).SetValue(*v);
            m_pending.remove(0, end + 1);
            m_waiting = false;
        }
        if (!m_waiting) {
            Comm->Write("MEAS?\n", 6);
            m_waiting = true;
        }
    }
    void SimStart() override
    {
        TSerialPort::SimStart();
        // Dropping leftovers and the waiting flag at start keeps a partial answer from the last
        // run out of this one and makes the first step send a request.
        m_pending.clear();
        m_waiting = false;
    }

private:
    QByteArray m_pending;
    bool m_waiting = false;
};

class TTestMeter : public TSerialInterface {
public:
    TTestMeter()
    {
        AddPort(std::make_unique<TMeterPort>());
        RebuildPinList();
    }
    QString ClassName() const override { return QStringLiteral("TTestMeter"); }
    void SetLineParams() override
    {
        TCate &comm = Comm();
        comm.SetBaudRate(8); // 19200
        comm.SetDatabits(TCustomComm::db8);
        comm.SetParity(TCustomComm::paNone);
        comm.SetStopbits(TCustomComm::sb1);
    }
};

TEST(SerialDevice, DecoderTable)
{
    EXPECT_EQ(DecodeReading("+1.2345E+00\r\n"), 1.2345);
    EXPECT_EQ(DecodeReading("-0.5\r\n"), -0.5);
    EXPECT_EQ(DecodeReading("+1.2345E+00"), std::nullopt); // truncated
    EXPECT_EQ(DecodeReading("OL\r\n"), std::nullopt);
    EXPECT_EQ(DecodeReading(""), std::nullopt);
}

TEST(SerialDevice, AHostedMeterReadsItsInstrumentThroughAPseudoTerminal)
{
    ComPorts::Clear();
    hwtest::MappedPty pty(11);
    ASSERT_TRUE(pty.ok);
    int requests = 0;
    hwtest::FakeInstrument instrument(pty.master, [&](const QByteArray &request) {
        ++requests;
        return request == "MEAS?" ? QByteArray("-12.5E+00\r\n") : QByteArray("ERR\r\n");
    });
    TBTHardware host(std::make_unique<TTestMeter>());
    auto &meter = static_cast<TTestMeter &>(*host.Driver());
    meter.SetComPort(11);
    host.SimStart();
    ASSERT_TRUE(meter.Comm().Connected());
    EXPECT_EQ(meter.Comm().BaudRate(), 8);

    host.Calculate(); // sends the first request
    // The answer "-12.5E+00\r\n" is 11 bytes, so the second step only runs once the whole line is
    // queued.
    ASSERT_TRUE(hwtest::WaitUntil([&] { return meter.Comm().InQueCount() >= 11; }));
    host.Calculate(); // reads the answer, asks again
    EXPECT_EQ(host.Output(0).Value, -12.5L);
    EXPECT_TRUE(hwtest::WaitUntil([&] { return requests >= 2; }));

    host.SimStop();
    EXPECT_FALSE(meter.Comm().Connected());
    ComPorts::Clear();
}

} // namespace
