/*
 * Implements the shared port-I/O test support: a recording port space that logs each byte or word
 * access with a clock reading, a fixture that installs the simulated space, stepping clock,
 * scripted kernel backend, reporter and a parallel-port opener that always fails, and helpers that
 * step a device, read a pin or load a record. SetUp has to run before any device touches ports,
 * and TearDown through RestoreMachinePorts puts the machine's defaults back so the next test
 * starts clean. A word access is logged once, with the byte accesses made underneath it kept out
 * by a quiet flag.
 */
#include "PortIoTestSupport.h"
#include "core/stream/ValueStream.h"
#include "hardware/IOPort.h"
#include "hardware/NT40.h"
#include "platform/Parport.h"
#include "platform/PortAccess.h"
#include <cerrno>
#include <ostream>

namespace portio_test {

std::ostream &operator<<(std::ostream &out, const Access &a)
{
    // The names follow the enum order In, Out, InW, OutW; port and value print in hex, so W(0x303,
    // 0x34) shows as "out(303, 34)".
    static const char *const kinds[] = {"in", "out", "inw", "outw"};
    return out << kinds[a.kind] << "(" << std::hex << a.port << ", " << a.value << std::dec << ")";
}

// These build entries with time 0; Access's equality ignores the time, so they compare equal to
// logged entries.
Access W(uint16_t port, uint16_t value) { return {Access::Out, port, value, 0}; }
Access R(uint16_t port, uint16_t value) { return {Access::In, port, value, 0}; }
Access WW(uint16_t port, uint16_t value) { return {Access::OutW, port, value, 0}; }
Access RW(uint16_t port, uint16_t value) { return {Access::InW, port, value, 0}; }

uint8_t RecordingPortSpace::In(uint16_t port)
{
    // A read is logged after the space answers, so the entry carries the value actually read; a
    // write is logged before it is stored.
    const uint8_t v = SimulatedPortSpace::In(port);
    if (!m_quiet)
        log.push_back({Access::In, port, v, Clock::Current().PerformanceCounter()});
    return v;
}

void RecordingPortSpace::Out(uint16_t port, uint8_t value)
{
    if (!m_quiet)
        log.push_back({Access::Out, port, value, Clock::Current().PerformanceCounter()});
    SimulatedPortSpace::Out(port, value);
}

uint16_t RecordingPortSpace::InW(uint16_t port)
{
    // While quiet, any byte accesses the base makes through the overridden In and Out during the
    // word read stay out of the log, so one word shows as one InW entry.
    m_quiet = true;
    const uint16_t v = SimulatedPortSpace::InW(port);
    m_quiet = false;
    log.push_back({Access::InW, port, v, Clock::Current().PerformanceCounter()});
    return v;
}

void RecordingPortSpace::OutW(uint16_t port, uint16_t value)
{
    // Logged first and then written with the flag raised, mirroring Out, so the single OutW entry
    // precedes any effect of the write.
    log.push_back({Access::OutW, port, value, Clock::Current().PerformanceCounter()});
    m_quiet = true;
    SimulatedPortSpace::OutW(port, value);
    m_quiet = false;
}

std::vector<uint16_t> RecordingPortSpace::WritesTo(uint16_t port) const
{
    std::vector<uint16_t> values;
    // Both byte and word writes count, and a word appears as its whole value, e.g. 0x8001, not as
    // two bytes.
    for (const Access &a : log)
        if ((a.kind == Access::Out || a.kind == Access::OutW) && a.port == port)
            values.push_back(a.value);
    return values;
}

void PortIoTest::SetUp()
{
    // Language index 0 and freshly built translations make every device created in the test use
    // its first-language texts.
    Sprachen::SetLanguageIndex(0);
    Translator::BuildTranslations();
    // The guard keeps the stepping clock current until TearDown resets it.
    m_clockGuard = std::make_unique<ScopedClock>(clock);
    PortSpace::Install(&space);
    PortAccess &access = PortAccess::Instance();
    access.ReleaseAll();
    // Releases (enable false) succeed unrecorded; each grant is recorded and refused with EPERM
    // when its first port is in refusedFirstPorts, so refusing 0x300 fails a request (0x300, 4)
    // while (0x310, 4) still succeeds.
    access.SetBackend([this](unsigned first, unsigned count, bool enable) {
        if (!enable)
            return 0;
        requests.emplace_back(first, count);
        return refusedFirstPorts.count(first) ? EPERM : 0;
    });
    access.SetReporter([this](const QString &message) { reports.append(message); });
    // The opener fills in an error text and returns no link, so every parallel-port device finds
    // no port.
    ParportLink::SetOpener([](int, QString *error) {
        if (error)
            *error = QStringLiteral("no parallel port here");
        return std::unique_ptr<ParportLink>();
    });
    TIOPort::SetMessageLoopHook([] {});
    // Every range a device allowed before is withdrawn again.
    TNT40 &driver = PortAccessDriver();
    driver.OpenDevice();
    // The withdrawal covers the whole 16-bit port range at once, with the driver device open only
    // for this call.
    driver.SetPortAccess(0, 0xFFFF, false);
    driver.CloseDevice();
}

void PortIoTest::TearDown()
{
    TIOPort::SetMessageLoopHook({});
    // The ports are restored before the clock guard is released, and the language is set back to
    // index 0 for the next test.
    RestoreMachinePorts();
    m_clockGuard.reset();
    Sprachen::SetLanguageIndex(0);
}

void RestoreMachinePorts()
{
    ParportLink::SetOpener({});
    PortAccess &access = PortAccess::Instance();
    // ReleaseAll runs while the test backend is still installed, before the backend and reporter
    // are cleared.
    access.ReleaseAll();
    access.SetReporter({});
    access.SetBackend({});
    PortSpace::Install(nullptr);
}

void Step(TIOInterface &device, const std::vector<double> &inputs)
{
    // Input pin i receives inputs[i] for i from 0, then one step runs; with no inputs it only
    // steps.
    for (size_t i = 0; i < inputs.size(); ++i)
        device.SetPinValue(int(i), inputs[i]);
    device.MachEsJetzt();
}

double Out(const TIOInterface &device, const QString &pinName)
{
    // The first pin of that name in port order wins; with no match the test fails and -1 comes
    // back.
    for (const auto &port : device.Ports)
        for (const auto &pin : port->Pins)
            if (pin->Anschluss == pinName)
                return double(pin->Value);
    ADD_FAILURE() << "no pin " << pinName.toStdString();
    return -1;
}

void ReadPortRecord(TIOInterface &device, const QByteArray &record)
{
    ValueReader reader(record);
    device.readFromStream(reader);
    // A device that stops reading before the record's end leaves bytes over, and the failure names
    // its class.
    EXPECT_TRUE(reader.AtEnd()) << device.ClassName().toStdString();
}

} // namespace portio_test
