/*
 * Run handling and I/O for serial instruments. TInstrumentPort reads and writes through the shared
 * Comm object, and a failed or lost line calls back into the owner. The owner's LineLost reports
 * once and sets a flag that makes each later port call return early until SimStart clears it.
 */
#include "hardware/serial_usb/SerialInstrument.h"
#include "core/stream/ValueStream.h"
#include "hardware/serial_usb/DeviceLoss.h"
#include "hardware/serial_usb/multimeter/MeterText.h"

void TSerialInstrument::SimStart()
{
    // Cleared before the base start, so a new run may report and use the line again.
    m_report.Reset();
    m_lost = false;
    TSerialInterface::SimStart();
}

void TSerialInstrument::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    // Written as one raw byte after the base record, so the COM number must fit 0 to 255, and
    // readFromStream must read it in the same place.
    writer.WriteRawU8(uint8_t(ComNumber));
}

void TSerialInstrument::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    SetComPort(reader.ReadRawU8());
}

void TSerialInstrument::LineLost()
{
    if (m_lost)
        return;
    m_lost = true;
    m_report.Once(LostDeviceText(Name, QStringLiteral("COM ") + QString::number(ComNumber)));
}

void TSerialInstrument::SetLine(int baudIndex, int dataBits, int parity, int stopBits, bool multimeterLines)
{
    TCate &comm = Comm();
    comm.Multimeter = multimeterLines;
    comm.BisteGDM = false;
    comm.SetBaudRate(baudIndex);
    comm.SetDatabits(dataBits);
    comm.SetParity(parity);
    comm.SetStopbits(stopBits);
}

bool TInstrumentPort::LineOpen()
{
    // Owner.Lost is checked before Comm->LineLost, so a line already reported is not asked again;
    // a fresh loss is reported through the owner.
    if (!Comm || Owner.Lost() || !Comm->Connected())
        return false;
    if (Comm->LineLost()) {
        Owner.LineLost();
        return false;
    }
    return true;
}

int TInstrumentPort::ReadInto(QByteArray &text, int max, int resync)
{
    if (!LineOpen() || Comm->InQueCount() <= 0)
        return 0;
    QByteArray buffer(max, '\0');
    try {
        const int n = Comm->Read(buffer.data(), max);
        MeterText::AppendUpToZero(text, buffer.constData(), n, resync);
        return n;
    } catch (const ECommError &) {
        Owner.LineLost();
        return 0;
    }
}

int TInstrumentPort::ReadByte()
{
    if (!LineOpen() || Comm->InQueCount() <= 0)
        return -1;
    char c = 0;
    try {
        return Comm->Read(&c, 1) == 1 ? uint8_t(c) : -1;
    } catch (const ECommError &) {
        Owner.LineLost();
        return -1;
    }
}

void TInstrumentPort::Send(std::string_view bytes)
{
    if (!LineOpen())
        return;
    try {
        Comm->Write(bytes.data(), int(bytes.size()));
    } catch (const ECommError &) {
        Owner.LineLost();
    }
}

void TInstrumentPort::Discard()
{
    // Purges even after the line is lost, because only a missing Comm is checked.
    if (Comm)
        Comm->PurgeIn();
}
