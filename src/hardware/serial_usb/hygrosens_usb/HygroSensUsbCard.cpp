/*
 * Implements the card ports' transfer rhythm and answer check, and the card's life cycle. The card
 * number comes from the dialog and is clamped; Prepare loads the library and searches; SimStart
 * opens the card or reports why not. After a transfer, CheckAnswer's first error marks the card
 * lost, so Active turns false and CloseCard skips the close.
 */
#include "hardware/serial_usb/hygrosens_usb/HygroSensUsbCard.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "platform/MakerLibrary.h"
#include <algorithm>

bool THygroSensUsbPort::Due()
{
    const uint32_t now = Clock::Current().TickCount();
    if (now < m_last)
        m_last = now;
    // Unsigned difference after the backward check: with m_last 1000, now 1100 gives 100 and
    // waits, while 1101 gives 101 and transfers.
    if (now - m_last <= kIntervalMs)
        return false;
    m_last = now;
    return true;
}

void THygroSensUsbPort::RestartRhythm() { m_last = Clock::Current().TickCount(); }

bool THygroSensUsbPort::Active() const { return m_owner.Active(); }

int THygroSensUsbPort::Index() const { return m_owner.DeviceIndex(); }

bool THygroSensUsbPort::Answered() { return m_owner.CheckAnswer(); }

void THygroSensUsbCard::getKonfigData()
{
    TIOInterface::getKonfigData();
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->AddSpin(Translator::Translate(QStringLiteral("Karte")) + QStringLiteral(" # [0..31]"), BaseAddressValue,
                        60, 31, 0);
}

void THygroSensUsbCard::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // Out-of-range entries are pulled in, e.g. 40 becomes 31 and -3 becomes 0, before the
    // narrowing to uint16_t.
    BaseAddress = uint16_t(std::clamp<int32_t>(BaseAddressValue, 0, 31));
}

void THygroSensUsbCard::Prepare()
{
    TIOInterface::Prepare();
    // A missing library finds no card, silently.
    m_index = Library().Load() ? FindCard() : kNotFound;
}

void THygroSensUsbCard::SimStart()
{
    m_loss.Reset();
    UpdatePorts();
    if (m_index != kNotFound && Library().Loaded())
        OpenCard(m_index);
    else
        ReportUnopened(QStringLiteral("USB"), Library().Loaded() ? DeviceNotFoundText() : Library().Problem());
    TIOInterface::SimStart();
}

void THygroSensUsbCard::CloseCard()
{
    if (m_index != kNotFound && Library().Loaded() && !m_loss.Lost())
        CloseIndex(m_index);
}

bool THygroSensUsbCard::CheckAnswer()
{
    // Only zero counts as an answer.
    if (DeviceError(m_index) == 0)
        return true;
    m_loss.Lose(Name, QStringLiteral("USB"));
    return false;
}

void THygroSensUsbCard::WriteSettings(IniFile &ini, const QString &section)
{
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void THygroSensUsbCard::ReadSettings(IniFile &ini, const QString &section)
{
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    UpdatePorts();
}
