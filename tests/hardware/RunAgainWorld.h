#pragma once
// The outside world of every device family at once, each fake writing what
// a device did to it into one traffic log: serial lines are a
// pseudo-terminal reached through the termios layer (its modem lines kept
// here, as a pseudo-terminal has none), I/O ports a port space where no card
// answers, the parallel port a recording ppdev link and printer files,
// makers' libraries the fake shared objects, HID and FTDI devices, controls,
// device files, a joystick, MIDI devices, an OPC server and a TCP peer
// fakes of their own. A test takes the log after each run and holds one run
// against another.
#include "SerialTestSupport.h"
#include "core/program/Clock.h"
#include "hardware/Comm.h"
#include "hardware/IOPort.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/FakeControl.h"
#include "hardware/cards/portio/PortIoTestSupport.h"
#include "hardware/opc/OpcBackend.h"
#include "hardware/serial_usb/elv_ftdi/FakeFtdi.h"
#include "platform/ControlDeviceFiles.h"
#include "platform/Joysticks.h"
#include "platform/MidiSequencer.h"
#include "platform/Parport.h"
#include "platform/PortAccess.h"
#include "platform/PortSpace.h"
#include "platform/PrinterPort.h"
#include "platform/SerialPortMap.h"
#include "platform/TermiosSerial.h"
#include "support/FakeHid.h"
#include "support/FakeMakerLibrary.h"
#include <QDir>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <vector>

namespace runagain {

// A clock that moves a little at every reading, so that every wait of a
// device ends.
class MovingClock final : public Clock {
public:
    int64_t PerformanceCounter() const override { return m_ticks += 10; }
    uint32_t TickCount() const override { return uint32_t((m_ticks += 10) / 10'000); }
    void AdvanceMs(int64_t ms) { m_ticks += ms * 10'000; }
    // On to the next whole minute, so that every run begins at the same
    // phase of the clock.
    void NextMinute() { m_ticks = (m_ticks / kMinute + 1) * kMinute; }

private:
    static constexpr int64_t kMinute = 600'000'000;
    mutable int64_t m_ticks = kMinute;
};

// What the devices did to the world, one line per event, in order.
class TrafficLog {
public:
    void Add(const QString &event)
    {
        std::lock_guard g(m_lock);
        m_events << event;
    }
    QStringList Take()
    {
        std::lock_guard g(m_lock);
        return std::exchange(m_events, QStringList());
    }

private:
    std::mutex m_lock;
    QStringList m_events;
};

// A serial line through the termios layer on a pseudo-terminal; the modem
// lines, which a pseudo-terminal lacks, are answered here.
class LoggedLine final : public SerialTransport {
public:
    explicit LoggedLine(TrafficLog &log) : m_log(log) {}
    int Open(const QString &path) override
    {
        const int r = m_line.Open(path);
        m_log.Add(QStringLiteral("serial open %1").arg(r == 0 ? QStringLiteral("ok") : QString::number(r)));
        return r;
    }
    void Close() override
    {
        if (m_line.IsOpen())
            m_log.Add(QStringLiteral("serial close"));
        m_line.Close();
    }
    bool IsOpen() const override { return m_line.IsOpen(); }
    bool IsCharacterDevice() const override { return m_line.IsCharacterDevice(); }
    int Apply(const SerialLineSettings &s) override
    {
        const int r = m_line.Apply(s);
        m_log.Add(QStringLiteral("serial apply %1 %2 %3 %4 -> %5")
                      .arg(s.Baud)
                      .arg(s.DataBits)
                      .arg(int(s.ParityMode))
                      .arg(int(s.Stop))
                      .arg(r));
        return r;
    }
    int64_t Read(char *data, int64_t size) override { return m_line.Read(data, size); }
    int64_t Write(const char *data, int64_t size, int timeoutMs) override
    {
        m_log.Add(QStringLiteral("serial write ") + QString::fromLatin1(QByteArray(data, qsizetype(size)).toHex(' ')));
        return m_line.Write(data, size, timeoutMs);
    }
    int InQueue() const override { return m_line.InQueue(); }
    int OutQueue() const override { return m_line.OutQueue(); }
    void Purge(bool input, bool output) override { m_line.Purge(input, output); }
    bool SetDtr(bool on) override { return Drive("dtr", on); }
    bool SetRts(bool on) override { return Drive("rts", on); }
    bool SetBreak(bool on) override { return Drive("break", on); }
    int ModemLines() const override { return m_line.IsOpen() ? 0 : -1; }
    void Wait(int timeoutMs) override { m_line.Wait(timeoutMs); }
    void Wake() override { m_line.Wake(); }

private:
    bool Drive(const char *line, bool on)
    {
        if (!m_line.IsOpen())
            return false;
        m_log.Add(QStringLiteral("serial %1 %2").arg(QLatin1String(line)).arg(on));
        return true;
    }
    TrafficLog &m_log;
    TermiosSerial m_line;
};

// The far end of a pseudo-terminal: takes what comes and answers nothing.
class DrainedPty {
public:
    DrainedPty()
    {
        char name[256] = {};
        struct termios raw {};
        cfmakeraw(&raw);
        if (openpty(&m_master, &m_slave, name, &raw, nullptr) == 0)
            path = QString::fromLocal8Bit(name);
        m_thread = std::thread([this] {
            while (!m_stop) {
                struct pollfd p {m_master, POLLIN, 0};
                if (::poll(&p, 1, 5) > 0 && (p.revents & POLLIN)) {
                    char buffer[256];
                    [[maybe_unused]] const ssize_t n = ::read(m_master, buffer, sizeof buffer);
                }
            }
        });
    }
    ~DrainedPty()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_master);
        ::close(m_slave);
    }
    QString path;

private:
    int m_master = -1;
    int m_slave = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The port space, which logs every access. No card answers: every port
// reads 0xFF, as an open bus does, whatever was written, so that a device
// meets the same ports in every run.
class LoggedPortSpace final : public PortSpace {
public:
    explicit LoggedPortSpace(TrafficLog &log) : m_log(log) {}
    uint8_t In(uint16_t port) override
    {
        m_log.Add(QStringLiteral("in %1").arg(port, 0, 16));
        return 0xFF;
    }
    void Out(uint16_t port, uint8_t value) override
    {
        m_log.Add(QStringLiteral("out %1 %2").arg(port, 0, 16).arg(value, 0, 16));
    }
    uint16_t InW(uint16_t port) override
    {
        m_log.Add(QStringLiteral("inw %1").arg(port, 0, 16));
        return 0xFFFF;
    }
    void OutW(uint16_t port, uint16_t value) override
    {
        m_log.Add(QStringLiteral("outw %1 %2").arg(port, 0, 16).arg(value, 0, 16));
    }

private:
    TrafficLog &m_log;
};

class LoggedParport final : public ParportLink {
public:
    LoggedParport(TrafficLog &log, int index) : m_log(log), m_index(index)
    {
        m_log.Add(QStringLiteral("parport %1 claimed").arg(index));
    }
    ~LoggedParport() override { m_log.Add(QStringLiteral("parport %1 released").arg(m_index)); }
    uint8_t ReadData() override { return Note("read data", m_data); }
    void WriteData(uint8_t value) override { Note("write data", m_data = value); }
    uint8_t ReadStatus() override { return Note("read status", 0x78); }
    uint8_t ReadControl() override { return Note("read control", m_control); }
    void WriteControl(uint8_t value) override { Note("write control", m_control = uint8_t(value & 0x0F)); }

private:
    uint8_t Note(const char *what, uint8_t value)
    {
        m_log.Add(QStringLiteral("parport %1 %2").arg(QLatin1String(what)).arg(value, 0, 16));
        return value;
    }
    TrafficLog &m_log;
    int m_index;
    uint8_t m_data = 0;
    uint8_t m_control = 0;
};

class LoggedDeviceFile final : public ControlDeviceFile {
public:
    LoggedDeviceFile(TrafficLog &log, const QString &name) : m_log(log), m_name(name)
    {
        m_log.Add(QStringLiteral("device file %1 opened").arg(name));
    }
    ~LoggedDeviceFile() override { m_log.Add(QStringLiteral("device file %1 closed").arg(m_name)); }
    bool Control(uint32_t code, const QByteArray &in, QByteArray &out) override
    {
        m_log.Add(QStringLiteral("device file %1 %2 %3").arg(m_name).arg(code, 0, 16).arg(QString::fromLatin1(in.toHex())));
        out.fill('\0');
        return true;
    }

private:
    TrafficLog &m_log;
    QString m_name;
};

// One MIDI input and one output.
class LoggedSequencer final : public MidiSequencer {
public:
    explicit LoggedSequencer(TrafficLog &log) : m_log(log) {}
    QStringList InputNames() override { return {QStringLiteral("Keyboard")}; }
    QStringList OutputNames() override { return {QStringLiteral("Synthesizer")}; }
    Handle OpenInput(int device, InputCallback) override { return Note("open input", device); }
    void CloseInput(Handle handle) override { Note("close input", handle); }
    Handle OpenOutput(int device) override { return Note("open output", device); }
    void CloseOutput(Handle handle) override { Note("close output", handle); }
    bool SendShort(Handle output, uint32_t message) override
    {
        m_log.Add(QStringLiteral("midi send %1 %2").arg(output).arg(message, 0, 16));
        return true;
    }
    bool ConnectThru(Handle input, Handle output) override { return Note("thru", input * 10 + output) >= 0; }
    void DisconnectThru(Handle input, Handle output) override { Note("thru off", input * 10 + output); }

private:
    int Note(const char *what, int value)
    {
        m_log.Add(QStringLiteral("midi %1 %2").arg(QLatin1String(what)).arg(value));
        return value;
    }
    TrafficLog &m_log;
};

// An OPC server in memory with two items; it logs what a client does.
class LoggedOpc final : public OpcBackend, public OpcServer, public OpcGroup {
public:
    explicit LoggedOpc(TrafficLog &log) : m_log(log) {}
    QStringList ServerNames(const QString &) override { return {QStringLiteral("Memory.Server.1")}; }
    std::unique_ptr<OpcServer> Connect(const QString &, const QString &progId, QString &error) override
    {
        // The client keeps its server from one run to the next by design:
        // connecting belongs to no run.
        if (progId != QLatin1String("Memory.Server.1")) {
            error = QStringLiteral("unknown server");
            return nullptr;
        }
        struct Proxy : OpcServer {
            LoggedOpc &m;
            explicit Proxy(LoggedOpc &m) : m(m) {}
            QStringList BrowseItemIds() override { return m.BrowseItemIds(); }
            std::unique_ptr<OpcGroup> AddGroup(const QString &n, int r) override { return m.AddGroup(n, r); }
        };
        return std::make_unique<Proxy>(*this);
    }
    QStringList BrowseItemIds() override { return {QStringLiteral("a.level"), QStringLiteral("b.level")}; }
    std::unique_ptr<OpcGroup> AddGroup(const QString &name, int) override
    {
        m_log.Add(QStringLiteral("opc group ") + name);
        struct Proxy : OpcGroup {
            LoggedOpc &m;
            explicit Proxy(LoggedOpc &m) : m(m) {}
            int AddItem(const QString &id) override { return m.AddItem(id); }
            bool Read(int h, QString &t, uint16_t &q) override { return m.Read(h, t, q); }
            bool Write(int h, const QString &t) override { return m.Write(h, t); }
        };
        return std::make_unique<Proxy>(*this);
    }
    int AddItem(const QString &id) override
    {
        m_log.Add(QStringLiteral("opc item ") + id);
        return int(BrowseItemIds().indexOf(id));
    }
    bool Read(int handle, QString &text, uint16_t &quality) override
    {
        m_log.Add(QStringLiteral("opc read %1").arg(handle));
        text = QStringLiteral("1,5");
        quality = 0xC0;
        return true;
    }
    bool Write(int handle, const QString &text) override
    {
        m_log.Add(QStringLiteral("opc write %1 %2").arg(handle).arg(text));
        return true;
    }

private:
    TrafficLog &m_log;
};

// A TCP peer on the loopback address: it counts the connections a client
// makes and the records it sends.
class LoggedTcpPeer {
public:
    explicit LoggedTcpPeer(TrafficLog &log) : m_log(log)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_log.Add(QStringLiteral("tcp connected"));
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_log.Add(QStringLiteral("tcp bytes %1").arg(socket->readAll().size()));
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    m_log.Add(QStringLiteral("tcp disconnected"));
                    socket->deleteLater();
                });
            }
        });
    }
    uint16_t Port() const { return m_server.serverPort(); }

private:
    TrafficLog &m_log;
    QTcpServer m_server;
};

// Every fake at once, installed for its lifetime, in a program folder of
// its own: serial devices find the pseudo-terminal at COM `kCom` through the
// folder's "Settings/SERIAL.INI"; the fake libraries lie in the folder (as
// links); port devices reach the port space with every range granted.
class World {
public:
    static constexpr int kCom = 5;

    World() : m_scopedClock(m_clock), m_space(log), m_sequencer(log), m_opc(log), m_tcp(log)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("program/Settings"));
        QDir(m_dir.path()).mkpath(QStringLiteral("dev"));
        const QString fakes = QStringLiteral(ZEN_FAKE_MAKER_DIR);
        for (const QString &file : QDir(fakes).entryList({QStringLiteral("*.so")})) {
            QFile::link(fakes + QLatin1Char('/') + file, ProgramFolder() + file);
            m_libraries[file] = std::make_unique<FakeMakerLibrary>(fakes + QLatin1Char('/') + file);
        }
        m_makers = std::make_unique<ScopedMakerFolder>(m_dir.filePath(QStringLiteral("program")));
        SerialPortMap::SetDevicePath(kCom, m_pty.path);
        TCustomComm::SetTransportFactory([this] { return std::make_unique<LoggedLine>(log); });
        PortSpace::Install(&m_space);
        PortAccess &access = PortAccess::Instance();
        access.ReleaseAll();
        access.SetBackend([](unsigned, unsigned, bool) { return 0; });
        access.SetReporter([this](const QString &m) { log.Add(QStringLiteral("port access refused: ") + m); });
        ParportLink::SetOpener([this](int index, QString *) -> std::unique_ptr<ParportLink> {
            return std::make_unique<LoggedParport>(log, index);
        });
        for (int n = 0; n < 3; ++n)
            QFile(PrinterFile(n)).open(QIODevice::WriteOnly);
        PrinterPort::SetDeviceFolder(m_dir.filePath(QStringLiteral("dev")));
        const QByteArray stick = QFile::encodeName(m_dir.filePath(QStringLiteral("dev/js0")));
        ::mkfifo(stick.constData(), 0600);
        m_stick = ::open(stick.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        Joysticks::SetFolder(m_dir.filePath(QStringLiteral("dev")));
        ControlDeviceFiles::Install([this](const QString &name) -> std::unique_ptr<ControlDeviceFile> {
            return std::make_unique<LoggedDeviceFile>(log, name);
        });
        DispatchControls::Install([this](const QString &classId) -> std::unique_ptr<DispatchControl> {
            log.Add(QStringLiteral("control %1 created").arg(classId));
            return std::make_unique<cardtest::FakeControl>(m_controlLog);
        });
        MidiSequencer::Install(&m_sequencer);
        OpcBackend::Install(&m_opc);
        m_hidMeter = &m_hid.Add(0x0925, 0x1234, QStringLiteral("/dev/hidraw7"), QStringLiteral("M-3890D USB"));
        m_ftdi.Add(QStringLiteral("ELV USB-AD-Wandler"), QStringLiteral("UAD1"));
        m_ftdi.Add(QStringLiteral("ELV USB-I/O-Interface"), QStringLiteral("UIO1"));
        // Card 0 of each HYGROSENS USB type at device index 0 (its product
        // code is the card number plus the offset of its type).
        const std::pair<const char *, int> cards[] = {
            {"libusb8io.so", 256}, {"libusb32io.so", 512}, {"libusb8ioadd.so", 1024}};
        for (const auto &[file, code] : cards)
            if (const auto it = m_libraries.find(QString::fromLatin1(file)); it != m_libraries.end())
                it->second->Set(QStringLiteral("code0"), code);
        TIOPort::SetMessageLoopHook([this] { m_clock.AdvanceMs(1); });
        IoPorts::InstallWarningSink([this](const QString &caption, const QString &text) {
            log.Add(QStringLiteral("warning ") + caption + QStringLiteral(": ") + text);
        });
        Take();
    }
    ~World()
    {
        IoPorts::InstallWarningSink({});
        TIOPort::SetMessageLoopHook({});
        OpcBackend::Install(nullptr);
        MidiSequencer::Install(nullptr);
        DispatchControls::Install({});
        ControlDeviceFiles::Install({});
        Joysticks::SetFolder(QString());
        ::close(m_stick);
        PrinterPort::SetDeviceFolder(QString());
        portio_test::RestoreMachinePorts();
        TCustomComm::SetTransportFactory({});
        m_makers.reset();
        m_libraries.clear();
    }
    World(const World &) = delete;
    World &operator=(const World &) = delete;

    // The editor's program folder (with a separator at the end).
    QString ProgramFolder() const { return m_dir.filePath(QStringLiteral("program")) + QLatin1Char('/'); }
    uint16_t TcpPort() const { return m_tcp.Port(); }

    // Before a run: the clock at the start of a minute, a movement of the
    // joystick waiting.
    void BeforeRun()
    {
        m_clock.NextMinute();
        Take();
        const unsigned char event[8] = {0, 0, 0, 0, 0x00, 0x40, 2, 0}; // an axis moved
        m_stickWritten = ::write(m_stick, event, sizeof event) == sizeof event;
    }

    // Everything done to the world since the last call: the events the
    // fakes logged as they came, then each library's, HID device's, FTDI
    // box's and control's calls, what reached the printer files and whether
    // the joystick's movement was read.
    QStringList Take()
    {
        QStringList events = log.Take();
        for (const auto &[file, library] : m_libraries) {
            for (const QString &call : library->Calls())
                events << QStringLiteral("library ") + call;
            library->Clear();
        }
        events << HidEvents(*m_hidMeter);
        for (const auto &box : m_ftdi.boxes) {
            for (const QString &line : box->log)
                events << QStringLiteral("ftdi %1 %2").arg(box->serial, line);
            box->log.clear();
        }
        for (const QString &call : m_controlLog.calls)
            events << QStringLiteral("control ") + call;
        m_controlLog.calls.clear();
        for (int n = 0; n < 3; ++n) {
            QFile printer(PrinterFile(n));
            if (printer.open(QIODevice::ReadWrite)) {
                const QByteArray bytes = printer.readAll();
                if (!bytes.isEmpty())
                    events << QStringLiteral("printer lp%1 %2").arg(n).arg(QString::fromLatin1(bytes.toHex(' ')));
                printer.resize(0);
            }
        }
        if (m_stickWritten) {
            int waiting = 0;
            if (::ioctl(m_stick, FIONREAD, &waiting) == 0 && waiting == 0)
                events << QStringLiteral("joystick read");
            char buffer[64];
            while (::read(m_stick, buffer, sizeof buffer) > 0) {
            }
            m_stickWritten = false;
        }
        return events;
    }

    // Moves the clock on; waits of the devices move it too.
    void AdvanceMs(int ms) { m_clock.AdvanceMs(ms); }

    TrafficLog log;

private:
    QString PrinterFile(int n) const { return m_dir.filePath(QStringLiteral("dev/lp%1").arg(n)); }
    QStringList HidEvents(hidtest::FakeHidLine &line)
    {
        QStringList events;
        const std::vector<QByteArray> outputs = line.Outputs();
        const std::vector<QByteArray> features = line.Features();
        if (line.Opens > m_hidOpens)
            events << QStringLiteral("hid opened %1").arg(line.Opens - m_hidOpens);
        m_hidOpens = line.Opens;
        for (size_t i = m_hidOutputs; i < outputs.size(); ++i)
            events << QStringLiteral("hid output ") + QString::fromLatin1(outputs[i].toHex(' '));
        for (size_t i = m_hidFeatures; i < features.size(); ++i)
            events << QStringLiteral("hid feature ") + QString::fromLatin1(features[i].toHex(' '));
        m_hidOutputs = outputs.size();
        m_hidFeatures = features.size();
        if (line.Reads > m_hidReads)
            events << QStringLiteral("hid read");
        m_hidReads = line.Reads;
        return events;
    }

    QTemporaryDir m_dir;
    MovingClock m_clock;
    ScopedClock m_scopedClock;
    DrainedPty m_pty;
    LoggedPortSpace m_space;
    LoggedSequencer m_sequencer;
    LoggedOpc m_opc;
    LoggedTcpPeer m_tcp;
    std::map<QString, std::unique_ptr<FakeMakerLibrary>> m_libraries;
    std::unique_ptr<ScopedMakerFolder> m_makers;
    hidtest::FakeHidBackend m_hid;
    hidtest::FakeHidLine *m_hidMeter = nullptr;
    FakeFtdi m_ftdi;
    cardtest::FakeControlLog m_controlLog;
    int m_stick = -1;
    bool m_stickWritten = false;
    int m_hidOpens = 0;
    size_t m_hidOutputs = 0;
    size_t m_hidFeatures = 0;
    int m_hidReads = 0;
};

} // namespace runagain
