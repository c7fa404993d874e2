#pragma once
#include "platform/SerialTransport.h"
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <QByteArray>

// A serial port error: the message, " (Error: ", the code and ") ".
class ECommError : public std::runtime_error {
public:
    ECommError(const QString &text, int code);
    int ErrorCode;
    QString Message;
};
[[noreturn]] void RaiseCommError(const QString &text, int code);

// Event kinds, as bits of the port's event mask and of HandleCommEvent.
enum TCommEvent : uint32_t {
    evRxChar = 0x0001,
    evRxFlag = 0x0002,
    evTxEmpty = 0x0004,
    evCts = 0x0008,
    evDsr = 0x0010,
    evRlsd = 0x0020,
    evBreak = 0x0040,
    evError = 0x0080,
    evRing = 0x0100,
    evAll = 0x01FF,
};

// Line error bits handed to OnErr.
enum TCommError : int {
    ceRxOver = 0x0001,
    ceOverrun = 0x0002,
    ceRxParity = 0x0004,
    ceFrame = 0x0008,
    ceBreak = 0x0010,
};

// The special characters of a port; changing one re-applies the port's line
// settings.
class TCommEventChars {
public:
    explicit TCommEventChars(std::function<void()> changed = {}) : m_changed(std::move(changed)) {}
    // Index 1 .. 5: XonChar, XoffChar, ErrorChar, EofChar, EvtChar.
    void SetChar(int index, char c);
    void Assign(const TCommEventChars &other);
    char XonChar = 17;
    char XoffChar = 19;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;

private:
    std::function<void()> m_changed;
};

// The serial port object every serial device uses. Setting Port opens the
// COM number's device (SerialPortMap); reads return at once with what the
// receive queue holds; a thread watches the line and hands each event to
// the GUI thread, where the handlers run in a fixed order.
class TCustomComm : public QObject {
public:
    static constexpr int kMaxPort = 31;
    static constexpr int kBaudRates[15] = {110,   300,   600,   1200,   2400,   4800,   9600,  14400,
                                           19200, 38400, 56000, 57600, 115200, 128000, 256000};
    // Positions in kBaudRates, as devices store and set them.
    enum TBaudRate : uint8_t { br110, br300, br600, br1200, br2400, br4800, br9600, br14400,
                               br19200, br38400, br56000, br57600, br115200, br128000, br256000 };
    enum TParity : uint8_t { paNone, paOdd, paEven, paMark, paSpace };
    enum TStopBits : uint8_t { sb1, sb1_5, sb2 };
    enum TDataBits : uint8_t { db4, db5, db6, db7, db8 };
    enum TFlowControl : uint8_t { fcNone, fcCTS, fcDTR, fcSoftware, fcDefault };
    using TransportFactory = std::function<std::unique_ptr<SerialTransport>()>;
    using Notify = std::function<void(TCustomComm *)>;
    using CountNotify = std::function<void(TCustomComm *, int)>;

    TCustomComm();
    ~TCustomComm() override;

    // Tests hand in their own transports; an empty factory restores termios.
    static void SetTransportFactory(TransportFactory factory);
    // A transport of the installed kind (termios, or the tests' fake), for
    // devices that open a line of their own beside the shared port objects.
    static std::unique_ptr<SerialTransport> CreateTransport();

    static QString DeviceName(int port);

    void SetPort(int n);
    int Port() const { return m_port; }
    void Open();
    void Close();
    bool Connected() const;
    // The system's error number of the last open that failed (0 after one
    // that succeeded): why a port stays closed.
    int OpenError() const { return m_openError; }

    int Read(char *buffer, int n);
    int Write(const char *buffer, int n);
    int InQueCount();
    int OutQueCount();
    void PurgeIn();
    void PurgeOut();
    // The line functions by their system numbers (1 SETXOFF, 2 SETXON,
    // 3 SETRTS, 4 CLRRTS, 5 SETDTR, 6 CLRDTR, 8 SETBREAK, 9 CLRBREAK): true, or
    // "Port not open, unable to complete operation" while closed and
    // "EscapeCommFunction failure" when the line refuses.
    bool EscapeFunction(int function);
    void SetDTR(bool on);
    void SetRTS(bool on);
    void SetBreak(bool on);
    // 1 CTS, 2 DSR, 3 RING, 4 RLSD.
    bool ModemLineState(int line) const;
    // True once the line failed while open (the device went away: a read
    // error or a hang-up, as when a USB adapter is pulled or the far end of
    // a pseudo-terminal closes). The event thread has ended by then, reads
    // raise "Read error", and OnLineLost ran once in the GUI thread.
    bool LineLost() const { return m_lineLost; }

    void SetEvents(uint32_t events);
    uint32_t Events() const { return m_events; }
    void SetReadBufferSize(int size);
    int ReadBufferSize() const { return m_readBufferSize; }
    void SetWriteBufferSize(int size);
    int WriteBufferSize() const { return m_writeBufferSize; }

    // Index setters (the dialogs' lists); each applies the line settings at
    // once while the port is open. A value outside the table is ignored.
    void SetBaudRate(int index);
    int BaudRate() const { return m_baudRate; }
    void SetParity(int index);
    int Parity() const { return m_parity; }
    void SetStopbits(int index);
    int Stopbits() const { return m_stopbits; }
    void SetDatabits(int index);
    int Databits() const { return m_databits; }
    void SetFlowControl(int value) { m_flowControl = uint8_t(value); UpdateDataControlBlock(); }
    int FlowControl() const { return m_flowControl; }
    void SetOptions(uint32_t options) { m_options = options; UpdateDataControlBlock(); }
    uint32_t Options() const { return m_options; }
    void SetMultimeter(bool on) { Multimeter = on; UpdateDataControlBlock(); }
    void SetBisteGDM(bool on) { BisteGDM = on; UpdateDataControlBlock(); }

    // Applies the line settings while open; "Error updating DataControlBlock"
    // for settings the line cannot do.
    void UpdateDataControlBlock();
    // Delivers one set of event bits to the handlers, in the GUI thread.
    void HandleCommEvent(uint32_t events);

    int ReadTimeout = 1000;
    int WriteTimeout = 1000;
    bool Multimeter = true;
    bool BisteGDM = false;
    TCommEventChars EventChars;

    Notify OnBreak, OnCts, OnDsr, OnRing, OnRlsd, OnRxFlag, OnTxEmpty, OnReceive;
    Notify OnLineLost;
    CountNotify OnErr;
    CountNotify OnRxChar;

    // The settings as the transport takes them.
    SerialLineSettings LineSettings() const;

private:
    void CheckClosed() const;
    void CreateHandle();
    void StartEventThread();
    void StopEventThread();
    struct LineState {
        int lines = 0;
        int out = 0;
        bool counting = false;
        SerialLineCounters counters;
    };
    void EventLoop(uint64_t generation, LineState start);
    // Moves what the line received into the receive queue (the event thread
    // does it, so the event character is seen on arrival); the event bits of
    // what came.
    uint32_t DrainReceived();
    int TakeErrorBits();

    int m_port = 0;
    int m_openError = 0;
    int m_readBufferSize = 4096;
    int m_writeBufferSize = 2048;
    uint32_t m_events = evAll;
    int m_baudRate = 6;
    int m_parity = paNone;
    int m_stopbits = sb1;
    int m_databits = db8;
    uint8_t m_flowControl = fcDefault;
    uint32_t m_options = 0;

    std::unique_ptr<SerialTransport> m_transport;
    mutable std::recursive_mutex m_lock;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_generation{0};
    SerialLineCounters m_counters;
    // The receive queue: bytes the event thread took from the line, at most
    // ReadBufferSize; reads take from it first.
    QByteArray m_received;
    bool m_receiveOverrun = false;
    std::atomic<bool> m_lineLost{false};
    bool m_lossDelivered = false;
};

// The published form of the serial port, used by every device.
class TCate : public TCustomComm {};
