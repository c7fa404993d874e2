/*
 * Holds the parts the UART converter boxes share: the COM address in configuration, the transfer
 * throttle and channel pin creation.
 */
#include "hardware/cards/uart_boxes/UartBox.h"
#include "core/program/Clock.h"
#include "core/text/Sprachen.h"

TUartBox::TUartBox(uint16_t span) : TPortIODevice(span)
{
    BaseAddress = kCom1;
    InputCount = 0;
}

void TUartBox::getKonfigData()
{
    TIOInterface::getKonfigData();
    AddCaptionRow(QStringLiteral("COM1=03F8 COM2=02F8 COM3=03E8 COM4=02E8"));
    AddAddressRow(AddressCaption::AddressCom);
}

void TUartBox::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    TakeAddress();
}

TUartBoxPort::TUartBoxPort(TPortBus &bus) : m_bus(bus) {}

bool TUartBoxPort::Throttle(uint32_t ms)
{
    const uint32_t now = Clock::Current().TickCount();
    // The unsigned difference survives tick wrap: LastTransfer 0xFFFFFFFE and now 1 give 3, which
    // passes a 3 ms throttle.
    if (now - LastTransfer < ms)
        return false;
    LastTransfer = now;
    return true;
}

void TUartBoxPort::AddChannels(const QString &prefix, int first, int count, long double upper, uint16_t rawMax,
                               bool scalable)
{
    const QString comment = Sprachen::Pick(QStringLiteral("Kanal "), QStringLiteral("Channel "), QStringLiteral("Canal "));
    // Pins count from first, so first 1 and count 8 give names <prefix>1 .. <prefix>8 with
    // comments numbered 1 .. 8.
    for (int i = first; i < first + count; ++i)
        AddPin(comment + QString::number(i), prefix + QString::number(i), 0, upper, scalable).RawMax = rawMax;
    SetDirection(1);
}
