/*
 * Implements a serial port over a replaceable transport. SetPort closes any open line and, for a
 * nonzero number, Open creates the transport for that port's device path, records its error
 * counters and starts an event thread. On each pass the thread moves received bytes into
 * m_received, compares the modem lines, output queue and counters with the last pass, and posts
 * the resulting event bits to the object's own thread, where HandleCommEvent runs the handlers. A
 * recursive lock guards the transport and receive queue that both threads use, and a generation
 * counter lets Close drop events still queued.
 */
#include "hardware/Comm.h"
#include "platform/SerialPortMap.h"
#include "platform/TermiosSerial.h"
#include <QMetaObject>
#include <algorithm>
#include <cerrno>

namespace {

// A function-local static, so the factory exists on first use whatever the order of static
// initialisation.
TCustomComm::TransportFactory &Factory()
{
    static TCustomComm::TransportFactory factory;
    return factory;
}

std::unique_ptr<SerialTransport> NewTransport()
{
    // An empty factory falls through to termios, which is why installing an empty function
    // restores the default.
    if (Factory())
        return Factory()();
    return std::make_unique<TermiosSerial>();
}

// How often the event thread looks at the modem lines and the send queue;
// received bytes wake it at once.
constexpr int kPollMs = 10;
// Not an event of the mask: the line went away; delivered once, after which
// the event thread ends (a hung-up line would wake it at once for ever).
constexpr uint32_t kLineLostEvent = 0x80000000u;

} // namespace

// The same text goes into what() and Message: ("Read error", -1) gives "Read error (Error: -1) ".
ECommError::ECommError(const QString &text, int code)
    : std::runtime_error((text + QStringLiteral(" (Error: ") + QString::number(code) + QStringLiteral(") ")).toStdString()),
      ErrorCode(code), Message(text + QStringLiteral(" (Error: ") + QString::number(code) + QStringLiteral(") "))
{
}

void RaiseCommError(const QString &text, int code) { throw ECommError(text, code); }

void TCommEventChars::SetChar(int index, char c)
{
    // Indices outside 1 .. 5 change nothing and skip the hook; in a TCustomComm the hook
    // re-applies the line settings.
    switch (index) {
    case 1: XonChar = c; break;
    case 2: XoffChar = c; break;
    case 3: ErrorChar = c; break;
    case 4: EofChar = c; break;
    case 5: EvtChar = c; break;
    default: return;
    }
    if (m_changed)
        m_changed();
}

// Copies the five characters only: neither the hook nor a re-apply of the settings is involved.
void TCommEventChars::Assign(const TCommEventChars &other)
{
    XonChar = other.XonChar;
    XoffChar = other.XoffChar;
    ErrorChar = other.ErrorChar;
    EofChar = other.EofChar;
    EvtChar = other.EvtChar;
}

// UpdateDataControlBlock returns at once while no transport is open, so editing EventChars on a
// closed port is harmless.
TCustomComm::TCustomComm() : EventChars([this] { UpdateDataControlBlock(); }) {}

// The event thread uses this object, so it must be stopped and joined before the members are
// destroyed.
TCustomComm::~TCustomComm() { Close(); }

void TCustomComm::SetTransportFactory(TransportFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<SerialTransport> TCustomComm::CreateTransport() { return NewTransport(); }

QString TCustomComm::DeviceName(int port)
{
    return port == 0 ? QStringLiteral("NoPort") : QStringLiteral("Com") + QString::number(port);
}

bool TCustomComm::Connected() const
{
    std::lock_guard guard(m_lock);
    return m_transport && m_transport->IsOpen();
}

void TCustomComm::SetPort(int n)
{
    // A number outside 0 .. kMaxPort is ignored. The purges run on the old line before it closes;
    // port 0 leaves the object closed.
    if (n < 0 || n > kMaxPort)
        return;
    PurgeIn();
    PurgeOut();
    if (Connected())
        Close();
    m_port = n;
    if (n != 0)
        Open();
}

void TCustomComm::CreateHandle()
{
    if (m_port == 0)
        return;
    // The transport is checked before it is published under the lock, so other threads never see a
    // half-opened line.
    auto transport = NewTransport();
    // A port that cannot be opened stays closed without an error; the
    // device that wanted it tells the user why.
    m_openError = transport->Open(SerialPortMap::DevicePath(m_port));
    if (m_openError != 0)
        return;
    if (!transport->IsCharacterDevice()) {
        transport->Close();
        m_openError = ENOTTY;
        // The error is raised after closing the transport, and m_openError stays ENOTTY so
        // OpenError explains the closed port.
        RaiseCommError(QStringLiteral("Invalid device handle, access denied"), -1);
    }
    std::lock_guard guard(m_lock);
    m_transport = std::move(transport);
}

void TCustomComm::Open()
{
    CreateHandle();
    // Not connected means port 0 or a failed open, and then no thread is started.
    if (!Connected())
        return;
    {
        std::lock_guard guard(m_lock);
        // The baseline for TakeErrorBits, so only errors that arise after opening are reported.
        m_transport->Counters(m_counters);
    }
    StartEventThread();
    // Reads return at once by construction, so there are no time-outs to
    // set; the kernel keeps its own queue sizes, the properties stay as set.
    UpdateDataControlBlock();
}

void TCustomComm::Close()
{
    StopEventThread();
    std::lock_guard guard(m_lock);
    if (m_transport) {
        m_transport->Close();
        m_transport.reset();
    }
    m_received.clear();
    m_receiveOverrun = false;
    m_lineLost = false;
    m_lossDelivered = false;
}

void TCustomComm::StartEventThread()
{
    StopEventThread();
    m_stop = false;
    // The thread keeps this number; once it differs from m_generation its queued events are
    // ignored.
    const uint64_t generation = ++m_generation;
    // The line as it is now, read before the thread runs: whatever changes
    // after the port opened is news.
    LineState start;
    start.lines = m_transport->ModemLines();
    start.out = m_transport->OutQueue();
    // counting is false when the transport has no counters; the loop then never compares them.
    start.counting = m_transport->Counters(start.counters);
    m_thread = std::thread([this, generation, start] { EventLoop(generation, start); });
}

void TCustomComm::StopEventThread()
{
    if (!m_thread.joinable())
        return;
    m_stop = true;
    // Raised before the join, so events already posted by the old thread find a newer generation
    // and do nothing.
    ++m_generation; // events on their way to the GUI thread are dropped
    {
        std::lock_guard guard(m_lock);
        if (m_transport)
            m_transport->Wake();
    }
    m_thread.join();
}

void TCustomComm::EventLoop(uint64_t generation, LineState start)
{
    // Taken without the lock; this is valid because Close joins the thread before it resets
    // m_transport.
    SerialTransport &line = *m_transport;
    int lastLines = start.lines;
    int lastOut = start.out;
    SerialLineCounters lastCounters = start.counters;
    const bool counting = start.counting;
    while (!m_stop) {
        line.Wait(kPollMs);
        if (m_stop)
            break;
        uint32_t bits = DrainReceived();
        // After a lost line the thread posts the receive bits (masked) plus kLineLostEvent, which
        // no mask can hide, and ends.
        if (m_lineLost) {
            QMetaObject::invokeMethod(
                this,
                [this, bits, generation] {
                    if (generation == m_generation)
                        HandleCommEvent((bits & m_events) | kLineLostEvent);
                },
                Qt::QueuedConnection);
            break;
        }
        const int lines = line.ModemLines();
        // A negative reading means the lines could not be read, so nothing is compared. Example:
        // last Cts|Dsr, now Dsr gives changed Cts and evCts; Ring counts only when it goes high.
        if (lines >= 0 && lastLines >= 0) {
            const int changed = lines ^ lastLines;
            if (changed & SerialTransport::Cts)
                bits |= evCts;
            if (changed & SerialTransport::Dsr)
                bits |= evDsr;
            if (changed & SerialTransport::Dcd)
                bits |= evRlsd;
            if ((changed & SerialTransport::Ring) && (lines & SerialTransport::Ring))
                bits |= evRing;
        }
        lastLines = lines;
        const int out = line.OutQueue();
        // Fires when the output queue drains, e.g. 12 bytes on the last pass and 0 now; a queue
        // already empty at start never fires.
        if (lastOut > 0 && out == 0)
            bits |= evTxEmpty;
        lastOut = out;
        SerialLineCounters counters;
        if (counting && line.Counters(counters) && !(counters == lastCounters)) {
            if (counters.Breaks != lastCounters.Breaks)
                bits |= evBreak;
            if (counters.Frame != lastCounters.Frame || counters.Overrun != lastCounters.Overrun ||
                counters.Parity != lastCounters.Parity || counters.BufferOverrun != lastCounters.BufferOverrun)
                bits |= evError;
            lastCounters = counters;
        }
        // The mask is applied last, so events the user turned off are neither posted nor handled.
        bits &= m_events;
        if (bits == 0)
            continue;
        QMetaObject::invokeMethod(
            this,
            [this, bits, generation] {
                if (generation == m_generation)
                    HandleCommEvent(bits);
            },
            Qt::QueuedConnection);
    }
}

uint32_t TCustomComm::DrainReceived()
{
    // Under the lock, so a Read in the GUI thread never sees the queue half-updated. The line is
    // read in 512-byte chunks until it returns 0; a negative result marks the line lost.
    std::lock_guard guard(m_lock);
    if (!m_transport)
        return 0;
    uint32_t bits = 0;
    char buffer[512];
    int64_t n;
    while ((n = m_transport->Read(buffer, sizeof buffer)) != 0) {
        if (n < 0) {
            m_lineLost = true;
            break;
        }
        bits |= evRxChar;
        const QByteArray bytes(buffer, qsizetype(n));
        if (bytes.contains(EventChars.EvtChar))
            bits |= evRxFlag;
        // Example: buffer 4096, queue 4000, 512 received: room is 96, those 96 are kept, 416 are
        // dropped, and the overrun and evError are flagged.
        const qsizetype room = std::max<qsizetype>(0, m_readBufferSize - m_received.size());
        if (bytes.size() > room) {
            // A full queue loses what does not fit, as a UART's would.
            m_receiveOverrun = true;
            bits |= evError;
        }
        m_received += bytes.left(room);
    }
    return bits;
}

int TCustomComm::TakeErrorBits()
{
    std::lock_guard guard(m_lock);
    SerialLineCounters now;
    if (!m_transport)
        return 0;
    // Without counters the baseline is reused, so only the receive-queue overrun can show.
    if (!m_transport->Counters(now))
        now = m_counters;
    // The overrun flag is cleared and the baseline replaced, so each error is reported once.
    int errors = m_receiveOverrun ? ceRxOver : 0;
    m_receiveOverrun = false;
    if (now.BufferOverrun != m_counters.BufferOverrun)
        errors |= ceRxOver;
    if (now.Overrun != m_counters.Overrun)
        errors |= ceOverrun;
    if (now.Parity != m_counters.Parity)
        errors |= ceRxParity;
    if (now.Frame != m_counters.Frame)
        errors |= ceFrame;
    if (now.Breaks != m_counters.Breaks)
        errors |= ceBreak;
    m_counters = now;
    return errors;
}

void TCustomComm::HandleCommEvent(uint32_t events)
{
    // Both values are taken once before any handler runs, so a handler reading the port does not
    // change what OnErr and OnRxChar receive.
    const int errors = TakeErrorBits();
    const int count = InQueCount();
    if ((events & evBreak) && OnBreak)
        OnBreak(this);
    if ((events & evCts) && OnCts)
        OnCts(this);
    if ((events & evDsr) && OnDsr)
        OnDsr(this);
    if ((events & evError) && OnErr)
        OnErr(this, errors);
    if ((events & evRing) && OnRing)
        OnRing(this);
    if ((events & evRlsd) && OnRlsd)
        OnRlsd(this);
    // The count can be 0 when an earlier Read already took the bytes; then OnRxChar is skipped.
    if ((events & evRxChar) && OnRxChar && count > 0)
        OnRxChar(this, count);
    if (events & evRxFlag) {
        if (OnReceive)
            OnReceive(this);
        if (OnRxFlag)
            OnRxFlag(this);
    }
    if ((events & evTxEmpty) && OnTxEmpty)
        OnTxEmpty(this);
    // The loss reaches OnLineLost once per open; Close clears m_lossDelivered for the next line.
    if ((events & kLineLostEvent) && !m_lossDelivered) {
        m_lossDelivered = true;
        if (OnLineLost)
            OnLineLost(this);
    }
}

int TCustomComm::Read(char *buffer, int n)
{
    std::lock_guard guard(m_lock);
    if (!m_transport || n <= 0)
        return 0;
    // The queue is used first, then the line. Example: n 100 with 30 queued copies 30 and reads up
    // to 70 from the transport.
    const int queued = int(std::min<qsizetype>(n, m_received.size()));
    std::copy_n(m_received.constData(), queued, buffer);
    m_received.remove(0, queued);
    if (queued == n)
        return queued;
    const int64_t r = m_transport->Read(buffer + queued, n - queued);
    if (r < 0)
        RaiseCommError(QStringLiteral("Read error"), -1);
    return queued + int(r);
}

int TCustomComm::Write(const char *buffer, int n)
{
    std::lock_guard guard(m_lock);
    if (!m_transport)
        return 0;
    if (n <= 0)
        return 0;
    const int64_t r = m_transport->Write(buffer, n, WriteTimeout);
    // Only a result of -2 raises; any other result is returned as the count.
    if (r == -2)
        RaiseCommError(QStringLiteral("Write error"), -1);
    return int(r);
}

int TCustomComm::InQueCount()
{
    std::lock_guard guard(m_lock);
    if (!m_transport)
        return -1;
    const int waiting = m_transport->InQueue();
    // Queued bytes plus what the kernel holds; a negative kernel count adds nothing, and a closed
    // port gives -1.
    return int(m_received.size()) + std::max(waiting, 0);
}

int TCustomComm::OutQueCount()
{
    std::lock_guard guard(m_lock);
    return m_transport ? m_transport->OutQueue() : -1;
}

void TCustomComm::PurgeIn()
{
    std::lock_guard guard(m_lock);
    m_received.clear();
    if (m_transport)
        m_transport->Purge(true, false);
}

void TCustomComm::PurgeOut()
{
    std::lock_guard guard(m_lock);
    if (m_transport)
        m_transport->Purge(false, true);
}

bool TCustomComm::EscapeFunction(int function)
{
    std::lock_guard guard(m_lock);
    if (!m_transport)
        RaiseCommError(QStringLiteral("Port not open, unable to complete operation"), -1);
    bool ok = false;
    switch (function) {
    // The two XON/XOFF functions succeed without touching the line. An unknown number such as 7
    // leaves ok false and raises.
    case 1: // flow control by XON/XOFF is not used by the line settings
    case 2: ok = true; break;
    case 3: ok = m_transport->SetRts(true); break;
    case 4: ok = m_transport->SetRts(false); break;
    case 5: ok = m_transport->SetDtr(true); break;
    case 6: ok = m_transport->SetDtr(false); break;
    case 8: ok = m_transport->SetBreak(true); break;
    case 9: ok = m_transport->SetBreak(false); break;
    default: break;
    }
    if (!ok)
        RaiseCommError(QStringLiteral("EscapeCommFunction failure"), -1);
    return true;
}

void TCustomComm::SetDTR(bool on)
{
    std::lock_guard guard(m_lock);
    if (m_transport)
        m_transport->SetDtr(on);
}

void TCustomComm::SetRTS(bool on)
{
    std::lock_guard guard(m_lock);
    if (m_transport)
        m_transport->SetRts(on);
}

void TCustomComm::SetBreak(bool on)
{
    {
        std::lock_guard guard(m_lock);
        if (!m_transport)
            return;
        m_transport->SetBreak(on);
    }
    // Toggling a break also empties both directions; the lock is recursive, so the purges could
    // also run inside it.
    PurgeIn();
    PurgeOut();
}

bool TCustomComm::ModemLineState(int line) const
{
    std::lock_guard guard(m_lock);
    if (!m_transport || line < 1 || line > 4)
        return false;
    const int lines = m_transport->ModemLines();
    if (lines < 0)
        return false;
    static constexpr int bits[] = {SerialTransport::Cts, SerialTransport::Dsr, SerialTransport::Ring,
                                   SerialTransport::Dcd};
    return (lines & bits[line - 1]) != 0;
}

void TCustomComm::CheckClosed() const
{
    // Guards the setters whose values only take effect when the port opens: the same value is
    // accepted while open, a different one raises.
    if (Connected())
        RaiseCommError(QStringLiteral("Port already assigned (open)"), -1);
}

void TCustomComm::SetEvents(uint32_t events)
{
    if (events == m_events)
        return;
    CheckClosed();
    m_events = events;
}

void TCustomComm::SetReadBufferSize(int size)
{
    if (size == m_readBufferSize)
        return;
    CheckClosed();
    m_readBufferSize = size;
}

void TCustomComm::SetWriteBufferSize(int size)
{
    if (size == m_writeBufferSize)
        return;
    CheckClosed();
    m_writeBufferSize = size;
}

void TCustomComm::SetBaudRate(int index)
{
    // The index is a position in kBaudRates: 6, the default, gives 9600 baud.
    if (index < 0 || index > 14)
        return;
    m_baudRate = index;
    UpdateDataControlBlock();
}

void TCustomComm::SetParity(int index)
{
    if (index < paNone || index > paSpace)
        return;
    m_parity = index;
    UpdateDataControlBlock();
}

void TCustomComm::SetStopbits(int index)
{
    if (index < sb1 || index > sb2)
        return;
    m_stopbits = index;
    UpdateDataControlBlock();
}

void TCustomComm::SetDatabits(int index)
{
    if (index < db4 || index > db8)
        return;
    m_databits = index;
    UpdateDataControlBlock();
}

SerialLineSettings TCustomComm::LineSettings() const
{
    SerialLineSettings s;
    s.Baud = uint32_t(kBaudRates[m_baudRate]);
    s.ParityMode = SerialLineSettings::Parity(m_parity);
    // The enum starts at db4, so index 4 (db8) gives 8 data bits.
    s.DataBits = 4 + m_databits;
    s.Stop = SerialLineSettings::StopBits(m_stopbits);
    // BisteGDM wins when both flags are set; with neither, the transport's default line control
    // stays.
    if (BisteGDM)
        s.Lines = SerialLineSettings::LineControl::RtsOnDtrOff;
    else if (Multimeter)
        s.Lines = SerialLineSettings::LineControl::DtrOnRtsOff;
    return s;
}

void TCustomComm::UpdateDataControlBlock()
{
    std::lock_guard guard(m_lock);
    if (!m_transport)
        return;
    // Apply's nonzero result becomes the error code in the message.
    if (const int r = m_transport->Apply(LineSettings()))
        RaiseCommError(QStringLiteral("Error updating DataControlBlock"), r);
}
