// Byte-stream boxes over pseudo-terminals, with a box answering on the far
// side in a thread of its own: the CSI 7002's frames and acknowledgments,
// the COM components' text out and value back; and a line whose far end
// closes during the run, which its device reports once and leaves alone
// while the device on the other line goes on.
#include "../../SerialTestSupport.h"
#include "components/panel_io/RunMessages.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/com_send_receive/ComInterface.h"
#include "hardware/serial_usb/com_send_receive/ComPortClasses.h"
#include "hardware/serial_usb/elv_serial/CSI7002.h"
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

// Two pseudo-terminals mapped to COM 1 and COM 2.
class TwoLines {
public:
    TwoLines()
    {
        SerialPortMap::SetFileName(m_dir.filePath(QStringLiteral("SERIAL.INI")));
        for (int i = 0; i < 2; ++i) {
            char name[256] = {};
            struct termios raw {};
            cfmakeraw(&raw);
            ok = ok && openpty(&master[i], &slave[i], name, &raw, nullptr) == 0;
            SerialPortMap::SetDevicePath(i + 1, QString::fromLocal8Bit(name));
        }
    }
    ~TwoLines()
    {
        SerialPortMap::SetFileName(QString());
        for (int i = 0; i < 2; ++i) {
            CloseMaster(i);
            ::close(slave[i]);
        }
    }
    void CloseMaster(int i)
    {
        if (master[i] >= 0)
            ::close(master[i]);
        master[i] = -1;
    }
    bool ok = true;
    int master[2] = {-1, -1};
    int slave[2] = {-1, -1};

private:
    QTemporaryDir m_dir;
};

// A box on a master side: hands every byte that came to `answer`, writes
// what it returns.
class FarBox {
public:
    using Answer = std::function<QByteArray(QByteArray &pending)>;
    FarBox(int fd, Answer answer) : m_fd(fd), m_answer(std::move(answer)), m_thread([this] { Run(); }) {}
    ~FarBox()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    void Run()
    {
        QByteArray pending;
        while (!m_stop) {
            struct pollfd p {m_fd, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN))
                continue;
            char buf[256];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n <= 0)
                return;
            pending.append(buf, n);
            const QByteArray reply = m_answer(pending);
            if (!reply.isEmpty())
                [[maybe_unused]] auto r = ::write(m_fd, reply.constData(), size_t(reply.size()));
        }
    }
    int m_fd;
    Answer m_answer;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The CSI 7002 on the far side: takes relay frames, answers requests with
// its inputs (10h, which travels escaped).
struct Csi7002Box {
    std::mutex lock;
    int relays = -1;
    QByteArray operator()(QByteArray &pending)
    {
        QByteArray reply;
        qsizetype end;
        while ((end = pending.indexOf('\x04')) >= 0) {
            const QByteArray frame = pending.left(end + 1);
            pending.remove(0, end + 1);
            if (frame.size() >= 3 && frame[1] == 'A') {
                std::lock_guard g(lock);
                relays = uint8_t(frame[2]);
                reply += '\x04';
            } else if (frame.startsWith("\x01" "DE")) {
                reply += QByteArray("\x01\x10\x20\x51\x04", 5);
            }
        }
        return reply;
    }
};

class PtyEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ComPorts::Clear();
        Sprachen::SetLanguageIndex(1);
        RunMessages::SetReporter([this](const QString &message) { reports << message; });
        ASSERT_TRUE(lines.ok);
    }
    void TearDown() override
    {
        ComPorts::Clear();
        RunMessages::SetReporter({});
        Sprachen::SetLanguageIndex(0);
    }
    TwoLines lines;
    QStringList reports;
};

TEST_F(PtyEndToEndTest, CsiFramesAndComTextsCrossRealLines)
{
    Csi7002Box csiBox;
    FarBox csiFar(lines.master[0], [&](QByteArray &pending) { return csiBox(pending); });
    // On COM 2 an instrument answers "V?\r" with its value.
    FarBox valueFar(lines.master[1], [](QByteArray &pending) {
        const qsizetype end = pending.indexOf('\r');
        if (end < 0)
            return QByteArray();
        const bool asked = pending.left(end) == "V?";
        pending.remove(0, end + 1);
        return asked ? QByteArray("-12,5\r") : QByteArray();
    });

    TCSI7002 csi;
    csi.SetComPort(1);
    csi.SetPinValue(0, 5);
    csi.SetPinValue(2, 5);
    TComStringSenden ask;
    ask.SetComPort(2);
    ask.SetSuffixText(QStringLiteral("13"));
    TComZahlEmpfangen value;
    value.SetComPort(2);
    csi.SimStart();
    ask.SimStart();
    value.SimStart();

    // Ask: text "V?" on a falling send edge; arm the receiver the same way.
    ask.SetPinText(0, QStringLiteral("V?"));
    for (const Extended level : {5.0L, 0.0L}) {
        ask.SetPinValue(1, level);
        ask.MachEsJetzt();
        value.SetPinValue(0, level);
        value.MachEsJetzt();
    }
    TIOPort &inputs = *csi.Ports[1];
    const bool done = hwtest::WaitUntil([&] {
        csi.MachEsJetzt();
        value.MachEsJetzt();
        std::lock_guard g(csiBox.lock);
        return csiBox.relays == 0x05 && inputs.PinsToWord() == 0x10 && value.Ports[0]->Pin(1).Value == 0.0L;
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(value.Ports[0]->Pin(0).Value, -12.5L);
    EXPECT_TRUE(reports.isEmpty());
    csi.SimStop();
    ask.SimStop();
    value.SimStop();
}

TEST_F(PtyEndToEndTest, ALineThatGoesAwayIsReportedOnceAndTheOtherDeviceGoesOn)
{
    Csi7002Box csiBox;
    auto csiFar = std::make_unique<FarBox>(lines.master[0], [&](QByteArray &pending) { return csiBox(pending); });
    FarBox valueFar(lines.master[1], [](QByteArray &pending) {
        pending.clear();
        return QByteArray();
    });
    TCSI7002 csi;
    csi.SetComPort(1);
    TComZahlEmpfangen value;
    value.SetComPort(2);
    csi.SimStart();
    value.SimStart();
    ASSERT_TRUE(hwtest::WaitUntil([&] {
        csi.MachEsJetzt();
        std::lock_guard g(csiBox.lock);
        return csiBox.relays == 0;
    }));

    // The adapter is pulled out: the far end of COM 1 closes.
    csiFar.reset();
    lines.CloseMaster(0);
    ASSERT_TRUE(hwtest::WaitUntil([&] {
        csi.MachEsJetzt();
        return !reports.isEmpty();
    }));
    for (int i = 0; i < 200; ++i)
        csi.MachEsJetzt();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("ELV-CSI 7002")));
    EXPECT_TRUE(reports[0].contains(QStringLiteral("COM 1")));
    EXPECT_TRUE(reports[0].contains(QStringLiteral("lost")));
    // The device file is let go of: no thread keeps looking at it.
    EXPECT_FALSE(csi.Comm().Connected());

    // COM 2 goes on: a value still arrives there.
    value.SetPinValue(0, 5);
    value.MachEsJetzt();
    value.SetPinValue(0, 0);
    value.MachEsJetzt();
    ASSERT_EQ(::write(lines.master[1], "7\r", 2), 2);
    EXPECT_TRUE(hwtest::WaitUntil([&] {
        value.MachEsJetzt();
        return value.Ports[0]->Pin(0).Value == 7.0L;
    }));
    EXPECT_EQ(reports.size(), 1);
    csi.SimStop();
    value.SimStop();
}

TEST_F(PtyEndToEndTest, AReceiverThatOnlyListensSeesItsLineGoToo)
{
    TComByteEmpfangen receiver;
    receiver.SetComPort(2);
    receiver.SimStart();
    receiver.SetPinValue(0, 5);
    receiver.MachEsJetzt();
    receiver.SetPinValue(0, 0);
    receiver.MachEsJetzt();
    lines.CloseMaster(1);
    EXPECT_TRUE(hwtest::WaitUntil([&] {
        receiver.MachEsJetzt();
        return !reports.isEmpty();
    }));
    for (int i = 0; i < 50; ++i)
        receiver.MachEsJetzt();
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(receiver.Ports[0]->Pin(8).Value, 5.0L); // still waiting, no more reading
    EXPECT_FALSE(receiver.Comm().Connected());
    receiver.SimStop();
}

} // namespace
