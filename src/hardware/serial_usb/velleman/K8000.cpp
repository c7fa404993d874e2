/*
 * Drives the Velleman K8000 card on a parallel port through the K8D library. SimStart loads the
 * library, starts the card and selects the printer port. After that, each step hands on to
 * TIOInterface, but no sooner than kIntervalMs after the last transfer. The ports address the
 * card's chips and channels from Card(): two I/O chips per card for the sixteen digital lines,
 * four AD channels, eight DAC channels and one DA channel. The output ports keep what they last
 * sent and call the library only for changed values. The base address packs the LPT choice and the
 * card number, which the dialog splits and joins.
 */
#include "hardware/serial_usb/velleman/K8000.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/files/IniFile.h"
#include "hardware/IoPorts.h"
#include "hardware/NT40.h"
#include "hardware/serial_usb/velleman/DLL_Velleman.h"
#include <algorithm>
#include <cstdlib>

namespace {

QString DigitalOutputs()
{
    return Sprachen::Pick(QStringLiteral("Digitalausgänge"), QStringLiteral("Digital outputs"),
                          QStringLiteral("Sorties digitales"));
}

} // namespace

TK8000_DOutPort::TK8000_DOutPort()
{
    // The same sixteen lines as the inputs.
    Channels = TChannelKind::None;
    Name = DigitalOutputs();
    const QString comment = Sprachen::Pick(QStringLiteral("Digitalausgang "), QStringLiteral("Digital output "),
                                           QStringLiteral("Sortie digitale "));
    for (int n = 1; n <= 16; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("IO") + QString::number(n), 0, 5, false);
    SetDirection(0);
}

void TK8000_DOutPort::SimStart()
{
    TIOPort::SimStart();
    m_sent = -1;
}

void TK8000_DOutPort::MachEsJetzt()
{
    const int word = PinsToWord();
    // The low byte goes to chip Card()*2 and the high byte to the next chip, each only when it
    // changed or right after a start; e.g. 0101h then 0102h on card 0 writes 02h to chip 0 alone.
    if (m_sent < 0 || (word & 0xFF) != (m_sent & 0xFF))
        K8D().IOoutput(Card() * 2, word & 0xFF);
    if (m_sent < 0 || (word >> 8) != (m_sent >> 8))
        K8D().IOoutput(Card() * 2 + 1, word >> 8);
    m_sent = word;
}

TK8000_DInPort::TK8000_DInPort()
{
    Channels = TChannelKind::Programmable;
    Name = Sprachen::Pick(QStringLiteral("Digitaleingänge"), QStringLiteral("Digital inputs"),
                          QStringLiteral("Entrées digitales"));
    const QString comment = Sprachen::Pick(QStringLiteral("Digitaleingang "), QStringLiteral("Digital input "),
                                           QStringLiteral("Entrée digitale "));
    for (int n = 1; n <= 16; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("IO") + QString::number(n), 0, 5, false);
    SetDirection(1);
}

void TK8000_DInPort::MachEsJetzt()
{
    // Reads the same two chips that the outputs write; each result is cut to eight bits before
    // they are joined.
    const int low = K8D().ReadIOchip(Card() * 2) & 0xFF;
    const int high = K8D().ReadIOchip(Card() * 2 + 1) & 0xFF;
    SetPinsFromWord(uint16_t(low | high << 8));
}

TK8000_AInPort::TK8000_AInPort()
{
    Name = Sprachen::Pick(QStringLiteral("Analogeingänge"), QStringLiteral("Analogue inputs"),
                          QStringLiteral("Entrées analogiques"));
    for (int n = 1; n <= 4; ++n)
        AddPin(QStringLiteral("AD ") + QString::number(n), QStringLiteral("AD") + QString::number(n), 0, 5, true);
    SetDirection(1);
}

void TK8000_AInPort::MachEsJetzt()
{
    for (int i = 0; i < 4; ++i)
        Pin(i).SetRaw(uint16_t(K8D().ReadADchannel(Card() * 4 + i + 1) & 0xFFFF));
}

TK8000_AOutPort::TK8000_AOutPort()
{
    Name = Sprachen::Pick(QStringLiteral("Analogausgänge"), QStringLiteral("Analogue outputs"),
                          QStringLiteral("Sorties analogiques"));
    for (int n = 1; n <= 8; ++n)
        AddPin(QStringLiteral("DAC ") + QString::number(n), QStringLiteral("DAC") + QString::number(n), 0, 10, true)
            .RawMax = 63;
    // The ninth pin, DA1, has its own library call below.
    AddPin(QStringLiteral("DA1"), QStringLiteral("DA1"), 0, 2.55L, true);
    SetDirection(0);
}

void TK8000_AOutPort::SimStart()
{
    TIOPort::SimStart();
    // Every start writes every output once, also one that kept its value
    // since the last run (the card may have been switched off meanwhile).
    m_sent.fill(-1);
}

void TK8000_AOutPort::MachEsJetzt()
{
    for (int i = 0; i < 9; ++i) {
        const int raw = Pin(i).GetRaw();
        // Unchanged raw values are skipped, so the library is called only when a value changes.
        if (raw == m_sent[size_t(i)])
            continue;
        m_sent[size_t(i)] = raw;
        if (i < 8)
            K8D().OutputDACchannel(Card() * 8 + i + 1, raw);
        else
            K8D().OutputDAchannel(Card() + 1, raw);
    }
}

TK8000::TK8000()
{
    Name = QStringLiteral("Velleman K8000");
    AddPort(std::make_unique<TK8000_DOutPort>());
    AddPort(std::make_unique<TK8000_DInPort>());
    AddPort(std::make_unique<TK8000_AInPort>());
    AddPort(std::make_unique<TK8000_AOutPort>());
    BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
}

std::vector<MakerLibrary *> TK8000::UsedLibraries() const { return {&K8D().Library}; }

uint16_t TK8000::LptBase(int choice)
{
    switch (choice) {
    // Choices 0 .. 2 give the LPT1 .. LPT3 addresses listed in the dialog; any other choice gives
    // 0, which OpenPortAccess treats as no port.
    case 0: return 0x378;
    case 1: return 0x278;
    case 2: return 0x3BC;
    default: return 0;
    }
}

int TK8000::OpenPortAccess()
{
    const uint16_t base = LptBase(LptChoice());
    if (base == 0 || !K8D().Library.Loaded())
        return 0;
    // Asks for access to the port's four addresses, base to base+3.
    return PortAccessDriver().SetPortAccess(base, base + 3, true);
}

void TK8000::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The card number sits in bits 4 .. 7 of the base address; e.g. 31h gives card 3.
    m_lpt = std::clamp(LptChoice(), 0, 2);
    m_card = std::clamp((BaseAddress >> 4) & 0x0F, 0, 3);
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    dialog->AddCombo(QStringLiteral("Port [LPT]"), m_lpt, 140,
                     {QStringLiteral("LPT 1 ($378)"), QStringLiteral("LPT 2 ($278)"), QStringLiteral("LPT 3 ($3BC)")});
    const QString card = Translator::Translate(QStringLiteral("Karte"));
    QStringList cards;
    for (int n = 0; n < 4; ++n)
        cards << card + QStringLiteral(" #") + QString::number(n);
    dialog->AddCombo(card, m_card, 140, cards);
}

void TK8000::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // E.g. LPT 2 (choice 1) with card 3 gives 1 + 48 = 49, which is 31h.
    BaseAddress = uint16_t(std::clamp<int32_t>(m_lpt, 0, 2) + std::clamp<int32_t>(m_card, 0, 3) * 16);
    UpdatePorts();
}

void TK8000::SimStart()
{
    // Without the library nothing is called and no port is asked for.
    if (!K8D().Library.Load())
        return ReportUnopened(QStringLiteral("LPT %1").arg(LptChoice() + 1), K8D().Library.Problem());
    UpdatePorts();
    K8D().Start_K8000();
    switch (LptChoice()) {
    // The dialog's choices 0, 1 and 2 are passed to the library as 1, 2 and 0.
    case 0: K8D().SelectI2CprinterPort(1); break;
    case 1: K8D().SelectI2CprinterPort(2); break;
    case 2: K8D().SelectI2CprinterPort(0); break;
    default: break;
    }
    K8D().ConfigAllIOasOutput();
    // Starting the interval here makes the first transfer wait a full interval after the start.
    m_lastTransfer = Clock::Current().TickCount();
    TIOInterface::SimStart();
}

void TK8000::SimStop()
{
    TIOInterface::SimStop();
    // Stop_K8000 is called only if the library is loaded, so a start that failed to load it calls
    // nothing.
    if (K8D().Library.Loaded())
        K8D().Stop_K8000();
}

void TK8000::MachEsJetzt()
{
    if (!Running || !K8D().Library.Loaded())
        return;
    const uint32_t now = Clock::Current().TickCount();
    // The tick count wraps; the distance is taken either way.
    const uint32_t forward = now - m_lastTransfer, backward = m_lastTransfer - now;
    // E.g. last FFFFFFF0h and now 10h give forward 20h, so the wrap still counts as 32 ticks.
    if (std::min(forward, backward) < kIntervalMs)
        return;
    m_lastTransfer = now;
    TIOInterface::MachEsJetzt();
}

void TK8000::WriteSettings(IniFile &ini, const QString &section)
{
    ini.WriteString(section, QStringLiteral("Name"), Name);
    // Stores the last two characters of the base address's hex text, e.g. '31' for LPT 2 and card
    // 3.
    ini.WriteString(section, QStringLiteral("Device"), HexWord(BaseAddress).right(2));
}

void TK8000::ReadSettings(IniFile &ini, const QString &section)
{
    // A missing entry reads as '00', which is base address 0 and card 0.
    BaseAddress = IoPorts::HexToWord(ini.ReadString(section, QStringLiteral("Device"), QStringLiteral("00")));
    UpdatePorts();
}
