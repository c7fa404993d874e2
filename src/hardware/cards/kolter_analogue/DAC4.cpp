/*
 * Drives Kolter's DAC-4 at its fixed address. Each step writes the four pins' raw values as words
 * at base, base + 2, base + 4 and base + 6, then reads base so the card takes them over. Loading
 * from a stream or from the settings file puts the address back to $0300, and the dialog only
 * shows InformationText.
 */
#include "hardware/cards/kolter_analogue/DAC4.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/portio/PinBits.h"

TDAC4AOutPort::TDAC4AOutPort(TPortBus &bus) : m_bus(bus)
{
    Name = Sprachen::Pick(QStringLiteral("DAC4 Analogausgänge"), QStringLiteral("DAC4 Analogue outputs"),
                          QStringLiteral("Sorties analogiques DAC4"));
    const QString comment = Sprachen::Pick(QStringLiteral("Kanal "), QStringLiteral("Channel "), QStringLiteral("Canal "));
    for (int i = 1; i <= 4; ++i)
        AddPin(comment + QString::number(i), QStringLiteral("K%1").arg(i), -10, 10, false).RawMax = 4095;
    SetDirection(0);
}

void TDAC4AOutPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    for (int i = 0; i < 4; ++i)
        m_bus.OutW(uint16_t(BaseAddress + 2 * i), uint16_t(PinBits::GetRaw(*this, i)));
    // The takeover read comes after all four words, so the outputs change together.
    m_bus.In(BaseAddress); // takes the values over
}

TDAC4::TDAC4() : TPortIODevice(kSpan)
{
    Name = QStringLiteral("Kolter DAC4");
    AddPort(std::make_unique<TDAC4AOutPort>(Bus()));
    BaseAddress = kAddress;
    UpdatePorts();
    RebuildPinList();
}

QString TDAC4::InformationText()
{
    return Sprachen::Pick(QStringLiteral("4 Analogausgänge\nAusgangsspannung: -10V..+10V\nAuflösung: 12 Bit\n"
                                         "Basisadresse:   $300 (fest)"),
                          QStringLiteral("4 Anlogue outputs\nOutput range: -10V..+10V\nResolution: 12 Bit\n"
                                         "Port address:   $300 (fixed)"),
                          QStringLiteral("4 sorties analogiques\nPlage sortie: -10V..+10V\nRésolution: 12 Bits\n"
                                         "Adresse port:   $300 (fixed)"));
}

int TDAC4::ShowKonfigDialog()
{
    IoPorts::ShowInformation(QStringLiteral("Kolter DAC-4"), InformationText());
    return 1;
}

void TDAC4::ApplyKonfig()
{
    UpdatePorts();
    TIOInterface::ApplyKonfig();
}

void TDAC4::SimStart()
{
    TPortIODevice::SimStart();
    // Every start also resets the pins.
    ResetPins();
}

void TDAC4::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // Whatever address the stream held, the card stays at kAddress.
    BaseAddress = kAddress;
    UpdatePorts();
}

// The ini file and section are not read; only the fixed address is set.
void TDAC4::ReadSettings(IniFile &, const QString &)
{
    BaseAddress = kAddress;
    UpdatePorts();
}
