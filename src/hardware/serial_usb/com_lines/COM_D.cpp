/*
 * Shows a COM port's modem lines as pins: the output port drives DTR, RTS and the break state, and
 * the input port reads CTS, DSR, RI and DCD. Both ports go through the owner's private line and
 * act only while LineUsable allows. Stored files may hold an old I/O address, which is turned into
 * a COM number, and a file whose output port lacks TXD gets that pin added.
 */
#include "hardware/serial_usb/com_lines/COM_D.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"

TCOM_D::TCOM_D()
{
    Name = QStringLiteral("COM-Port");
    HelpNumber = 18755;
    AddPort(std::make_unique<TCOM_DOutPort>(*this));
    AddPort(std::make_unique<TCOM_DInPort>(*this));
    RebuildPinList();
}

QString TCOM_D::BiboName() const { return Pick("COM-Port\r(direkt)", "COM-Port\r(direct)", "Port COM\r(direct)"); }

void TCOM_D::MachEsJetzt()
{
    // If any port is busy, neither port runs in this step, so outputs and inputs are updated
    // together or not at all.
    for (auto &port : Ports)
        if (port->Busy)
            return;
    for (auto &port : Ports)
        port->MachEsJetzt();
}

void TCOM_D::ApplyKonfig()
{
    // The dialog's COM choice is taken before the base applies the rest. ResetPins then restarts
    // or briefly opens the new line so every pin goes back to 0.
    TakeComRow();
    TIOInterface::ApplyKonfig();
    UpdatePorts();
    ResetPins();
}

int TCOM_D::ComFromStoredAddress(int address)
{
    switch (address) {
    // The standard PC base addresses of COM 1-4 are mapped to their numbers. Any other value up to
    // 19 is taken as the COM number itself, and larger values become 0: 0x3E8 gives 3, 7 gives 7
    // and 100 gives 0.
    case 0x3F8: return 1;
    case 0x2F8: return 2;
    case 0x3E8: return 3;
    case 0x2E8: return 4;
    default: return address > kMaxCom ? 0 : address;
    }
}

void TCOM_D::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // BaseAddress as read from the file is turned into a COM number before the ports are rebuilt.
    SetComNumber(ComFromStoredAddress(BaseAddress));
    UpdatePorts();
    // Files of older programs have no TXD line.
    TIOPort &out = *Ports.front();
    // Two pins or fewer means only DTR and RTS, so TXD is appended as the third pin, the one the
    // break state reads.
    if (out.PinCount() <= 2) {
        TPin &txd = out.AddPin(QStringLiteral("TXD"), QStringLiteral("TXD"), 0, 5, false);
        txd.Direction = 1;
        RebuildPinList();
    }
}

TCOM_DOutPort::TCOM_DOutPort(TCOM_D &owner) : m_owner(owner)
{
    Name = Pick("COM-Ausgänge", "COM outputs", "Sorties COM");
    FreePins();
    AddPin(QStringLiteral("Data terminal ready"), QStringLiteral("DTR"), 0, 5, false);
    AddPin(QStringLiteral("Ready to send"), QStringLiteral("RTS"), 0, 5, false);
    AddPin(QStringLiteral("Transmit data"), QStringLiteral("TXD"), 0, 5, false);
    SetDirection(0);
}

void TCOM_DOutPort::MachEsJetzt()
{
    if (!m_owner.LineUsable())
        return;
    // A missing pin reads as low, so a port without TXD keeps the break off.
    const auto high = [this](int i) { return i < PinCount() && Pin(i).IsHigh(); };
    // DTR and RTS are written each step, whether or not their pins changed.
    m_owner.Line.SetDtr(high(0));
    m_owner.Line.SetRts(high(1));
    // TXD HIGH holds the break state.
    m_owner.Line.SetBreak(high(2));
}

TCOM_DInPort::TCOM_DInPort(TCOM_D &owner) : m_owner(owner)
{
    Name = Pick("COM-Eingänge", "COM inputs", "Entrées COM");
    FreePins();
    AddPin(QStringLiteral("Clear to send"), QStringLiteral("CTS"), 0, 5, false);
    AddPin(QStringLiteral("Data set ready"), QStringLiteral("DSR"), 0, 5, false);
    AddPin(QStringLiteral("Ring indicator"), QStringLiteral("RI"), 0, 5, false);
    AddPin(QStringLiteral("Data carrier detect"), QStringLiteral("DCD"), 0, 5, false);
    SetDirection(1);
}

void TCOM_DInPort::MachEsJetzt()
{
    if (!m_owner.LineUsable())
        return;
    // A line without readable status (it failed, or has no modem lines)
    // leaves the pins as they were.
    const std::optional<uint32_t> read = m_owner.Line.ReadModemStatus();
    if (!read)
        return;
    const uint32_t status = *read;
    // The bit order matches the pin order CTS, DSR, RI, DCD set in the constructor.
    const uint32_t bits[] = {TPrivateComLine::kCts, TPrivateComLine::kDsr, TPrivateComLine::kRing, TPrivateComLine::kDcd};
    // The PinCount guard skips bits that have no pin.
    for (int i = 0; i < 4 && i < PinCount(); ++i)
        Pin(i).SetBool(status & bits[i]);
}
