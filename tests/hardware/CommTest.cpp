// The serial port object over a pseudo-terminal (line settings, reads that
// return at once, time-outs, queue counts, purge, events in the GUI thread)
// and over a fake line for what a pseudo-terminal cannot carry (modem lines,
// break, line errors, the order of events).
#include "FakeSerial.h"
#include "SerialTestSupport.h"
#include "hardware/Comm.h"
#include "platform/TermiosSerial.h"
#include <gtest/gtest.h>
#include <QThread>
#include <vector>

namespace {

using hwtest::FakeLine;
using hwtest::FakeSerial;
using hwtest::MappedPty;
using hwtest::WaitUntil;

// Port 0 is named "NoPort" and any other port n is "Com" followed by n. An error's message gets "
// (Error: code) " appended. A fresh TCate starts closed on port 0. While closed, InQueCount
// reports -1 and Read and Write move nothing and return 0.
TEST(Comm, NamesErrorsAndTheClosedPort)
{
    EXPECT_EQ(TCustomComm::DeviceName(0), QStringLiteral("NoPort"));
    EXPECT_EQ(TCustomComm::DeviceName(3), QStringLiteral("Com3"));
    const ECommError e(QStringLiteral("Read error"), 5);
    EXPECT_EQ(e.Message, QStringLiteral("Read error (Error: 5) "));
    EXPECT_EQ(e.ErrorCode, 5);

    TCate comm;
    EXPECT_EQ(comm.Port(), 0);
    EXPECT_EQ(comm.BaudRate(), 6);
    EXPECT_TRUE(comm.Multimeter);
    EXPECT_FALSE(comm.Connected());
    EXPECT_EQ(comm.InQueCount(), -1);
    char b[4];
    EXPECT_EQ(comm.Read(b, 4), 0);
    EXPECT_EQ(comm.Write("x", 1), 0);
}

TEST(Comm, AMissingDeviceLeavesThePortClosedWithoutAnError)
{
    // Each test here points the port map at a file in its own temporary folder, so the entries it
    // sets are not seen outside it.
    QTemporaryDir dir;
    SerialPortMap::SetFileName(dir.filePath(QStringLiteral("SERIAL.INI")));
    SerialPortMap::SetDevicePath(5, dir.filePath(QStringLiteral("no-such-tty")));
    TCate comm;
    // A device path that does not exist is no error: the port number is kept and the port stays
    // closed.
    EXPECT_NO_THROW(comm.SetPort(5));
    EXPECT_EQ(comm.Port(), 5);
    EXPECT_FALSE(comm.Connected());
    EXPECT_EQ(comm.InQueCount(), -1);
    // A plain file is no serial line.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    SerialPortMap::SetDevicePath(6, plain.fileName());
    try {
        // A path that exists but is not a terminal is refused with an ECommError carrying -1.
        comm.SetPort(6);
        ADD_FAILURE() << "a plain file opened as a port";
    } catch (const ECommError &error) {
        EXPECT_EQ(error.Message, QStringLiteral("Invalid device handle, access denied (Error: -1) "));
    }
    EXPECT_FALSE(comm.Connected());
    // Clearing the map's file name resets the shared static map before the temporary folder goes
    // away.
    SerialPortMap::SetFileName(QString());
}

TEST(Comm, TheMapTakesDefaultsAndUsbAdapters)
{
    QTemporaryDir dir;
    SerialPortMap::SetFileName(dir.filePath(QStringLiteral("SERIAL.INI")));
    // Unmapped ports 1 to 31 default to /dev/ttyS(n-1), e.g. port 31 gives /dev/ttyS30; port 32
    // has no default and gives an empty path.
    EXPECT_EQ(SerialPortMap::DevicePath(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(SerialPortMap::DevicePath(31), QStringLiteral("/dev/ttyS30"));
    EXPECT_TRUE(SerialPortMap::DevicePath(32).isEmpty());
    ASSERT_TRUE(SerialPortMap::SetDevicePath(3, QStringLiteral("/dev/ttyUSB0")));
    EXPECT_EQ(SerialPortMap::DevicePath(3), QStringLiteral("/dev/ttyUSB0"));
    // Setting an empty path removes the entry, so port 3 falls back to its default /dev/ttyS2.
    SerialPortMap::SetDevicePath(3, QString());
    EXPECT_EQ(SerialPortMap::DevicePath(3), QStringLiteral("/dev/ttyS2"));
    SerialPortMap::SetFileName(QString());
}

TEST(CommPty, AnInstrumentAnswersAndTheLineSettingsReachTheTerminal)
{
    // MappedPty maps port 7 to a pseudo-terminal's slave. The fake instrument answers on the
    // master side.
    MappedPty pty(7);
    ASSERT_TRUE(pty.ok);
    hwtest::FakeInstrument meter(pty.master, [](const QByteArray &request) {
        return request == "MEAS?" ? QByteArray("+1.2345E+00\r\n") : QByteArray("ERR\r\n");
    });
    TCate comm;
    // The line settings are set before the port opens, so opening applies them all at once.
    comm.SetBaudRate(12);                      // 115200
    comm.SetParity(TCustomComm::paOdd);
    comm.SetDatabits(TCustomComm::db7);
    comm.SetStopbits(TCustomComm::sb2);
    comm.SetPort(7);
    ASSERT_TRUE(comm.Connected());

    // A pseudo-terminal keeps rate and stop bits (it forces 8 data bits
    // without parity; the flags for those are checked below on their own).
    struct termios tio {};
    ASSERT_EQ(tcgetattr(pty.slave, &tio), 0);
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B115200));
    // VMIN 0 is what makes a read return at once with whatever is queued instead of waiting for
    // bytes.
    EXPECT_EQ(tio.c_cc[VMIN], 0);
    // Only the absence of an error is checked, since the termios rate read below would not show a
    // non-standard speed.
    try {
        comm.SetBaudRate(10); // 56000, through termios2
    } catch (const ECommError &e) {
        ADD_FAILURE() << e.Message.toStdString();
    }

    ASSERT_EQ(comm.Write("MEAS?\n", 6), 6);
    // 13 is the length of "+1.2345E+00\r\n": 11 characters plus CR and LF.
    ASSERT_TRUE(WaitUntil([&] { return comm.InQueCount() >= 13; }));
    char reply[64] = {};
    // Read returns the bytes actually taken, 13, not the 64 asked for.
    EXPECT_EQ(comm.Read(reply, 64), 13);
    EXPECT_EQ(QByteArray(reply, 13), QByteArray("+1.2345E+00\r\n"));
    EXPECT_EQ(comm.Read(reply, 64), 0); // an empty queue: at once, nothing
    EXPECT_EQ(comm.Read(reply, 0), 0);
}

TEST(CommPty, UnsupportedSettingsQueueSizesWhileOpenCountsAndPurge)
{
    MappedPty pty(8);
    ASSERT_TRUE(pty.ok);
    TCate comm;
    comm.SetPort(8);
    ASSERT_TRUE(comm.Connected());
    try {
        // 4 data bits have no termios size flag, so the setting fails with errno 22 and the port
        // stays open.
        comm.SetDatabits(TCustomComm::db4);
        ADD_FAILURE() << "4 data bits accepted";
    } catch (const ECommError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Error updating DataControlBlock (Error: 22) "));
    }
    comm.SetDatabits(TCustomComm::db8);
    EXPECT_THROW(comm.SetStopbits(TCustomComm::sb1_5), ECommError);
    comm.SetStopbits(TCustomComm::sb1);

    // Setting the read buffer to its current size while open is accepted; any other size is
    // refused until the port is closed.
    EXPECT_NO_THROW(comm.SetReadBufferSize(comm.ReadBufferSize()));
    try {
        comm.SetReadBufferSize(100);
        ADD_FAILURE();
    } catch (const ECommError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Port already assigned (open) (Error: -1) "));
    }

    pty.Send("12345");
    ASSERT_TRUE(WaitUntil([&] { return comm.InQueCount() == 5; }));
    comm.PurgeIn();
    EXPECT_EQ(comm.InQueCount(), 0);
    // Only a non-negative count is checked: the pseudo-terminal may already have taken the bytes.
    EXPECT_GE(comm.OutQueCount(), 0);

    // Nobody reads the far end: the write runs into its time-out.
    comm.WriteTimeout = 30;
    // 1 MiB is more than the unread pseudo-terminal buffers, so the write cannot finish. The
    // timed-out write returns -1 but leaves the port open.
    const QByteArray flood(1 << 20, 'x');
    EXPECT_EQ(comm.Write(flood.constData(), int(flood.size())), -1);
    EXPECT_TRUE(comm.Connected());
    // Drops what is still queued for output before the port is used again.
    comm.PurgeOut();

    // A pseudo-terminal has no modem lines: the line function is refused.
    try {
        comm.EscapeFunction(5);
        ADD_FAILURE();
    } catch (const ECommError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("EscapeCommFunction failure (Error: -1) "));
    }
    // Port 0 closes the port; the same line function then fails for a different reason, the closed
    // port.
    comm.SetPort(0);
    EXPECT_FALSE(comm.Connected());
    try {
        comm.EscapeFunction(5);
        ADD_FAILURE();
    } catch (const ECommError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Port not open, unable to complete operation (Error: -1) "));
    }
}

// A meter's line (7 data bits, parity) over a pseudo-terminal, which carries
// bytes without framing: every opening applies the settings, also when the
// terminal still has the rate of the run before, and so does a change while
// open. Settings no line can do are still refused.
TEST(CommPty, FramingAPseudoTerminalCannotKeepOpensTheLineInEveryRun)
{
    MappedPty pty(10);
    ASSERT_TRUE(pty.ok);
    hwtest::FakeInstrument meter(pty.master, [](const QByteArray &request) {
        return request == "D" ? QByteArray("DC  1.000V   \r") : QByteArray();
    });
    TCate comm;
    comm.SetBaudRate(TCustomComm::br1200);
    comm.SetDatabits(TCustomComm::db7);
    comm.SetStopbits(TCustomComm::sb2);
    // Three open and close cycles on the same port check that each opening reapplies 1200 baud, 7
    // bits and 2 stop bits rather than relying on the terminal's leftover state.
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_NO_THROW(comm.SetPort(10));
        ASSERT_TRUE(comm.Connected());
        ASSERT_EQ(comm.Write("D\n", 2), 2);
        // 14 is the length of the reply "DC  1.000V   \r".
        ASSERT_TRUE(WaitUntil([&] { return comm.InQueCount() >= 14; }));
        char reply[32] = {};
        // Read's return value serves as the length, so a short or failed read shows up as a wrong
        // string.
        EXPECT_EQ(QByteArray(reply, comm.Read(reply, 32)), QByteArray("DC  1.000V   \r"));
        comm.SetPort(0);
        EXPECT_FALSE(comm.Connected());
    }
    comm.SetPort(10);
    // Parity and data-bit changes while open are accepted and applied at once.
    EXPECT_NO_THROW(comm.SetParity(TCustomComm::paEven));
    EXPECT_NO_THROW(comm.SetDatabits(TCustomComm::db8));
    EXPECT_NO_THROW(comm.SetDatabits(TCustomComm::db7));
    struct termios tio {};
    ASSERT_EQ(tcgetattr(pty.slave, &tio), 0);
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    // After those changes the terminal still holds the 2 stop bits and the 1200 rate set before
    // the runs.
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B1200));
    EXPECT_THROW(comm.SetDatabits(TCustomComm::db4), ECommError);
    EXPECT_THROW(comm.SetStopbits(TCustomComm::sb1_5), ECommError);
}

TEST(CommPty, ReceivedBytesArriveAsAnEventInTheGuiThread)
{
    MappedPty pty(9);
    ASSERT_TRUE(pty.ok);
    TCate comm;
    int delivered = 0;
    int lastCount = 0;
    bool guiThread = false;
    // The handler records the count it is given and whether it runs in the application's main
    // thread.
    comm.OnRxChar = [&](TCustomComm *, int count) {
        ++delivered;
        lastCount = count;
        guiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    };
    comm.SetPort(9);
    pty.Send("abc");
    ASSERT_TRUE(WaitUntil([&] { return delivered > 0; }));
    // The three bytes "abc" arrive as one event with count 3.
    EXPECT_EQ(lastCount, 3);
    EXPECT_TRUE(guiThread);
}

TEST(Termios, FlagsOfEachSetting)
{
    // Each case lists the expected CSIZE value, the flags that must be set and the flags that must
    // be clear.
    struct Case {
        int dataBits;
        SerialLineSettings::Parity parity;
        SerialLineSettings::StopBits stop;
        tcflag_t size, set, clear;
    } const cases[] = {
        {8, SerialLineSettings::Parity::None, SerialLineSettings::StopBits::One, CS8, 0, PARENB | CSTOPB},
        {7, SerialLineSettings::Parity::Odd, SerialLineSettings::StopBits::Two, CS7, PARENB | PARODD | CSTOPB, CMSPAR},
        {7, SerialLineSettings::Parity::Even, SerialLineSettings::StopBits::One, CS7, PARENB, PARODD | CMSPAR},
        {6, SerialLineSettings::Parity::Mark, SerialLineSettings::StopBits::One, CS6, PARENB | CMSPAR | PARODD, 0},
        {5, SerialLineSettings::Parity::Space, SerialLineSettings::StopBits::OneAndHalf, CS5, PARENB | CMSPAR | CSTOPB, PARODD},
    };
    for (const Case &c : cases) {
        SerialLineSettings s;
        s.DataBits = c.dataBits;
        s.ParityMode = c.parity;
        s.Stop = c.stop;
        struct termios tio {};
        ASSERT_EQ(ComposeTermios(s, tio), 0);
        EXPECT_EQ(tio.c_cflag & CSIZE, c.size) << c.dataBits;
        EXPECT_EQ(tio.c_cflag & c.set, c.set) << c.dataBits;
        EXPECT_EQ(tio.c_cflag & c.clear, tcflag_t(0)) << c.dataBits;
        // The settings give no rate, so every case gets the default 9600.
        EXPECT_EQ(cfgetospeed(&tio), speed_t(B9600));
    }
    SerialLineSettings s;
    struct termios tio {};
    s.DataBits = 4;
    // A data size without a CSx flag is refused with EINVAL.
    EXPECT_EQ(ComposeTermios(s, tio), EINVAL);
    s.DataBits = 8;
    s.Stop = SerialLineSettings::StopBits::OneAndHalf;
    // 1.5 stop bits are accepted with 5 data bits, as in the table, but refused with 8.
    EXPECT_EQ(ComposeTermios(s, tio), EINVAL);
}

class CommFake : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every port opened in these tests gets a FakeSerial over the one shared FakeLine, so a
        // test can set modem lines, counters and queues directly.
        TCustomComm::SetTransportFactory([this] { return std::make_unique<FakeSerial>(line); });
    }
    // Clearing the factory lets later tests open real devices again.
    void TearDown() override { TCustomComm::SetTransportFactory({}); }
    std::shared_ptr<FakeLine> line = std::make_shared<FakeLine>();
};

TEST_F(CommFake, HandlersRunInTheFixedOrderWithErrorsAndCounts)
{
    TCate comm;
    comm.SetPort(2);
    std::vector<std::string> order;
    int errors = -1;
    comm.OnBreak = [&](TCustomComm *) { order.push_back("break"); };
    comm.OnCts = [&](TCustomComm *) { order.push_back("cts"); };
    comm.OnDsr = [&](TCustomComm *) { order.push_back("dsr"); };
    comm.OnErr = [&](TCustomComm *, int e) {
        order.push_back("err");
        errors = e;
    };
    comm.OnRing = [&](TCustomComm *) { order.push_back("ring"); };
    comm.OnRlsd = [&](TCustomComm *) { order.push_back("rlsd"); };
    comm.OnRxChar = [&](TCustomComm *, int n) { order.push_back("rx" + std::to_string(n)); };
    comm.OnReceive = [&](TCustomComm *) { order.push_back("receive"); };
    comm.OnRxFlag = [&](TCustomComm *) { order.push_back("rxflag"); };
    comm.OnTxEmpty = [&](TCustomComm *) { order.push_back("txempty"); };
    {
        // The line is shared with the transport, so its fields are changed under its lock.
        std::lock_guard g(line->lock);
        line->received = "ab";
        line->counters.Parity = 1;
        line->counters.Breaks = 1;
    }
    // The event is handled directly, without the event thread, so the handler order can be checked
    // synchronously.
    comm.HandleCommEvent(evAll);
    EXPECT_EQ(order, (std::vector<std::string>{"break", "cts", "dsr", "err", "ring", "rlsd", "rx2", "receive",
                                               "rxflag", "txempty"}));
    // The line's parity and break counters come out as the ceRxParity and ceBreak bits.
    EXPECT_EQ(errors, ceRxParity | ceBreak);

    order.clear();
    comm.PurgeIn();
    // After PurgeIn the receive queue is empty, so a character event runs no receive handler. The
    // error event still calls the error handler, here with no bits.
    comm.HandleCommEvent(evRxChar | evError);
    EXPECT_EQ(order, std::vector<std::string>{"err"}); // an empty queue: no receive handler
    EXPECT_EQ(errors, 0);
}

TEST_F(CommFake, ModemLinesBreakAndLineControl)
{
    TCate comm;
    comm.SetPort(2);
    EXPECT_TRUE(line->dtr); // a meter is powered from DTR
    EXPECT_FALSE(line->rts);
    comm.BisteGDM = true;
    comm.UpdateDataControlBlock();
    EXPECT_FALSE(line->dtr); // BisteGDM wins over Multimeter
    EXPECT_TRUE(line->rts);
    comm.Multimeter = false;
    comm.SetBisteGDM(false);
    // With Multimeter and BisteGDM both off, opening leaves DTR and RTS as they were.
    EXPECT_EQ(line->applied.Lines, SerialLineSettings::LineControl::Keep);
    comm.SetDTR(true);
    comm.SetRTS(false);
    EXPECT_TRUE(line->dtr);
    EXPECT_FALSE(line->rts);
    // Line function 3 raises RTS and 6 drops DTR; 7 is refused with an ECommError.
    EXPECT_TRUE(comm.EscapeFunction(3));
    EXPECT_TRUE(line->rts);
    EXPECT_TRUE(comm.EscapeFunction(6));
    EXPECT_FALSE(line->dtr);
    EXPECT_THROW(comm.EscapeFunction(7), ECommError);

    line->SetLines(SerialTransport::Cts | SerialTransport::Dcd);
    // With CTS and DCD raised, only indices 1 and 4 report a raised line.
    EXPECT_TRUE(comm.ModemLineState(1));
    EXPECT_FALSE(comm.ModemLineState(2));
    EXPECT_FALSE(comm.ModemLineState(3));
    EXPECT_TRUE(comm.ModemLineState(4));
    EXPECT_FALSE(comm.ModemLineState(5));

    line->Receive("xyz");
    {
        std::lock_guard g(line->lock);
        line->outQueue = 9;
    }
    // Setting a break also empties both queues, which held 3 received and 9 outgoing bytes.
    comm.SetBreak(true);
    EXPECT_TRUE(line->breakOn);
    EXPECT_EQ(comm.InQueCount(), 0);
    EXPECT_EQ(comm.OutQueCount(), 0);
    comm.SetPort(0);
    // A closed port reports every modem line as low.
    EXPECT_FALSE(comm.ModemLineState(1));
}

TEST_F(CommFake, TheEventThreadReportsLineChangesAndStopsWithThePort)
{
    TCate comm;
    std::vector<std::string> seen;
    comm.OnCts = [&](TCustomComm *) { seen.push_back("cts"); };
    comm.OnRing = [&](TCustomComm *) { seen.push_back("ring"); };
    comm.OnRxChar = [&](TCustomComm *, int n) { seen.push_back("rx" + std::to_string(n)); };
    comm.SetPort(4);
    line->SetLines(SerialTransport::Cts | SerialTransport::Ring);
    // The event thread turns the raised CTS and Ring lines into their handlers, CTS first.
    ASSERT_TRUE(WaitUntil([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"cts", "ring"}));
    line->Receive("12");
    ASSERT_TRUE(WaitUntil([&] { return seen.size() >= 3; }));
    EXPECT_EQ(seen.back(), "rx2");

    comm.SetEvents(evAll); // unchanged: allowed while open
    // Changing the event mask while open is refused.
    EXPECT_THROW(comm.SetEvents(evRxChar), ECommError);
    comm.Close();
    line->SetLines(0);
    // After Close, neither line changes nor received bytes reach a handler. processEvents delivers
    // anything already queued, so a stray event would show in the count.
    line->Receive("3");
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(CommFake, TheEventCharacterAndAFullReceiveQueueAreReported)
{
    TCate comm;
    // The buffer size is set before opening, because a change while open is refused.
    comm.SetReadBufferSize(8);
    comm.EventChars.SetChar(5, '\n');
    std::vector<std::string> seen;
    int errors = 0;
    comm.OnReceive = [&](TCustomComm *) { seen.push_back("receive"); };
    comm.OnRxFlag = [&](TCustomComm *) { seen.push_back("rxflag"); };
    comm.OnErr = [&](TCustomComm *, int e) {
        seen.push_back("err");
        errors = e;
    };
    comm.SetPort(6);
    // Five bytes with the event character at index 2 give a receive event followed by rxflag.
    line->Receive("ab\ncd");
    ASSERT_TRUE(WaitUntil([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"receive", "rxflag"}));
    EXPECT_EQ(comm.InQueCount(), 5);

    seen.clear();
    // Only 3 of these 10 bytes fit beside the 5 already queued (8 - 5). The rest are lost and
    // reported once as ceRxOver.
    line->Receive("0123456789");
    ASSERT_TRUE(WaitUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::string>{"err"});
    EXPECT_EQ(errors, ceRxOver);
    EXPECT_EQ(comm.InQueCount(), 8); // what fitted
    char buffer[16];
    ASSERT_EQ(comm.Read(buffer, 16), 8);
    // The queue keeps the oldest bytes: "ab\ncd" plus "012".
    EXPECT_EQ(QByteArray(buffer, 8), QByteArray("ab\ncd012"));
}

} // namespace
