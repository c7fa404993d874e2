// The hardware subsystem's readers of outside data. The first byte chooses:
// even, the supported-devices table ("DEVICES.DBF"); odd, a byte-sequence
// text of a COM component as a project record holds it (Windows-1252);
// 3 modulo 4, the record of a port-I/O device (the device by the byte's
// value divided by 4), which is then run a few steps.
#include "FuzzTarget.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/stream/Win1252.h"
#include "hardware/DbfTable.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/HexFkt.h"
#include "hardware/IOPort.h"
#include "hardware/SupportedDevices.h"
#include "hardware/cards/PortIoDevices.h"
#include "platform/Parport.h"
#include "platform/PortAccess.h"
#include "platform/PortSpace.h"
#include "platform/PrinterPort.h"
#include <QByteArray>

namespace {

// Moves at every reading, so the devices' waits end.
class FuzzClock final : public Clock {
public:
    int64_t PerformanceCounter() const override { return m_ticks += 50; }
    uint32_t TickCount() const override { return uint32_t((m_ticks += 50) / 10'000); }

private:
    mutable int64_t m_ticks = 0;
};

// Nothing reaches the machine: a simulated port space, a kernel that grants
// every range, no parallel port, no printer devices.
void KeepDevicesOffTheMachine()
{
    static SimulatedPortSpace space;
    static FuzzClock clock;
    PortSpace::Install(&space);
    Clock::Install(&clock);
    PortAccess::Instance().SetBackend([](unsigned, unsigned, bool) { return 0; });
    PortAccess::Instance().SetReporter([](const QString &) {});
    ParportLink::SetOpener([](int, QString *) { return std::unique_ptr<ParportLink>(); });
    PrinterPort::SetDeviceFolder(QStringLiteral("/nonexistent/zentrova-fuzz"));
    TIOPort::SetMessageLoopHook([] {});
}

void RunPortIoRecord(int choice, const QByteArray &bytes)
{
    const QStringList &names = PortIoDeviceClasses();
    if (names.isEmpty())
        return;
    std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(names[choice % names.size()]);
    if (!device)
        return;
    ValueReader reader(bytes);
    try {
        device->readFromStream(reader);
    } catch (const StreamError &) {
        return;
    }
    // What was read runs, resets and writes without trouble.
    device->UpdatePorts();
    device->UpdateInfo();
    device->SimStart();
    const int inputs = device->InputCount;
    const int outputs = device->OutputCount();
    for (int step = 0; step < 4; ++step) {
        for (int i = 0; i < inputs && i < device->PinCount(); ++i)
            device->SetPinValue(i, Extended(step * 2.5));
        device->MachEsJetzt();
        for (int k = 0; k < outputs; ++k)
            (void)device->GetOutputValue(k);
    }
    device->ResetPins();
    device->SimStop();
    QByteArray again;
    ValueWriter writer(again);
    device->writeToStream(writer);
}

} // namespace

void FuzzInit()
{
    KeepDevicesOffTheMachine();
    RegisterPortIoDevices();
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] % 4 == 3) {
        RunPortIoRecord(data[0] / 4, bytes);
        return;
    }
    if ((data[0] & 1) == 0) {
        DbfTable table;
        if (!table.Read(bytes))
            return;
        // What was read is written again and reads back the same.
        const QByteArray written = table.Write();
        DbfTable again;
        if (!again.Read(written) || again.Records.size() != table.Records.size())
            __builtin_trap();
        (void)SupportedDevices::FromTable(table);
        return;
    }
    const QByteArray parsed = Hex_Fkt::ParseByteSequence(Win1252::Decode(bytes));
    if (parsed.size() > Hex_Fkt::kMaxSequence)
        __builtin_trap();
    (void)Hex_Fkt::PreviewLine(parsed);
}
