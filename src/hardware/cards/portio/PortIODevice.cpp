/*
 * Holds what port-I/O devices share at run time: opening the bus for a run, closing it at stop,
 * the info line, the captioned address row, and taking a newly typed address, even during a run.
 */
#include "hardware/cards/portio/PortIODevice.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"
#include "hardware/IoPorts.h"
#include "hardware/NT40.h"

TPortIODevice::TPortIODevice(uint16_t span) : m_span(span) {}

int TPortIODevice::OpenPortAccess()
{
    // Parsed as (opened || below 255) ? 0 : 1, so 1 means a refused range; address 0 gives 0 while
    // the bus stays shut.
    return m_bus.Open(BaseAddress, m_span, m_parallel) || BaseAddress < TPortBus::kLowestAddress ? 0 : 1;
}

void TPortIODevice::SimStop()
{
    TIOInterface::SimStop();
    // The bus stays open while the base class stops.
    m_bus.Close();
}

void TPortIODevice::UpdateInfo()
{
    Info.clear();
    Info.append(Name + (BaseAddress < TPortBus::kLowestAddress ? QStringLiteral(": keine")
                                                                : QStringLiteral(": ") + HexWord(BaseAddress)));
}

QString TPortIODevice::AddressCaptionText(AddressCaption caption)
{
    switch (caption) {
    case AddressCaption::BaseHex: return Translator::Translate(QStringLiteral("Basisadresse")) + QStringLiteral(" [hex]");
    case AddressCaption::AddressHex: return Translator::Translate(QStringLiteral("Adresse")) + QStringLiteral(" [hex]");
    case AddressCaption::AddressLpt: return Translator::Translate(QStringLiteral("Adresse")) + QStringLiteral(" [LPT]");
    case AddressCaption::AddressCom: return Translator::Translate(QStringLiteral("Adresse")) + QStringLiteral(" [COM]");
    }
    return {};
}

PropertyDialog *TPortIODevice::Rows() const { return KonfigDialog ? KonfigDialog->Generic() : nullptr; }

void TPortIODevice::AddAddressRow(AddressCaption caption)
{
    if (PropertyDialog *rows = Rows())
        rows->AddHexEdit(AddressCaptionText(caption), BaseAddressText, 50, 4);
}

void TPortIODevice::AddCaptionRow(const QString &text)
{
    if (PropertyDialog *rows = Rows())
        rows->AddCaption(text);
}

void TPortIODevice::TakeAddress()
{
    const uint16_t before = BaseAddress;
    BaseAddress = IoPorts::HexToWord(BaseAddressText);
    UpdatePorts();
    if (Running && BaseAddress != before) {
        // The new range is asked for like at a start; the old one stays
        // granted until the program ends, as every granted range does.
        TNT40 &driver = PortAccessDriver();
        // The driver is opened only for this request and is closed again afterwards if it was not
        // open before, so its state ends as it began.
        const bool wasOpen = driver.DeviceOpen();
        driver.OpenDevice();
        OpenPortAccess();
        if (!wasOpen)
            driver.CloseDevice();
    }
}
