/*
 * Models the digital PCI card, whose type picks one of five port layouts. Every output port is a
 * TRel16Port that writes its pin word, masked, at the port address; its subclasses differ only in
 * pins, names and mask. TTTL16InPort reads two bytes at base + 4 and base + 5, and TOpto16InPort
 * reuses it with inverted bits. SetCardType replaces all ports, and the dialog's change handler
 * calls it at once so the pin editor shows the chosen layout. ApplyKonfig commits the type only
 * when it changed, and the type is streamed ahead of the base class data.
 */
#include "hardware/cards/kolter_digital/PCIDigitalkarte.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/cards/portio/PinBits.h"

TRel16Port::TRel16Port(TPortBus &bus) : m_bus(bus)
{
    // Relay pins R1 .. R16 are described as Relay 1 .. 16.
    Channels = TChannelKind::Relay;
    Name = Sprachen::Pick(QStringLiteral("16 Relaisausgänge"), QStringLiteral("16 Relay outputs"),
                          QStringLiteral("16 sorties relais"));
    MakePins(QStringLiteral("R"), 1, 16,
             Sprachen::Pick(QStringLiteral("Relais "), QStringLiteral("Relay "), QStringLiteral("Relais ")), 1);
}

// Replaces all pins. Pin i is named prefix plus first + i and described by comment plus
// commentFirst + i; the port's current Direction is then reapplied to the new pins.
void TRel16Port::MakePins(const QString &prefix, int first, int count, const QString &comment, int commentFirst)
{
    FreePins();
    for (int i = 0; i < count; ++i)
        AddPin(comment + QString::number(commentFirst + i), prefix + QString::number(first + i), 0, 5, false);
    SetDirection(Direction);
}

void TRel16Port::MachEsJetzt()
{
    if (m_bus.IsOpen())
        m_bus.OutW(BaseAddress, uint16_t(PinsToWord() & m_mask));
}

TRel8Port::TRel8Port(TPortBus &bus) : TRel16Port(bus)
{
    Name = Sprachen::Pick(QStringLiteral("8 Relaisausgänge"), QStringLiteral("8 Relay outputs"),
                          QStringLiteral("8 sorties relais"));
    // The base constructor's 16 relay pins are replaced by Re1 .. Re8.
    MakePins(QStringLiteral("Re"), 1, 8,
             Sprachen::Pick(QStringLiteral("Relais "), QStringLiteral("Relay "), QStringLiteral("Relais ")), 1);
    // Keeps the upper byte of every write at 0.
    m_mask = 0x00FF;
}

TTTL16OutPort::TTTL16OutPort(TPortBus &bus) : TRel16Port(bus)
{
    Name = Sprachen::Pick(QStringLiteral("16 TTL-Ausgänge"), QStringLiteral("16 TTL outputs"),
                          QStringLiteral("16 sorties TTL"));
    // Pins DO0 .. DO15 are counted from 0, unlike the relay pins.
    MakePins(QStringLiteral("DO"), 0, 16, QStringLiteral("DATA-OUT "), 0);
}

TOpto16OutPort::TOpto16OutPort(TPortBus &bus) : TRel16Port(bus)
{
    // Opto-coupled outputs on the relay port's lines.
    Channels = TChannelKind::Digital;
    Name = Sprachen::Pick(QStringLiteral("16 Optoausgänge"), QStringLiteral("16 Digital outputs"),
                          QStringLiteral("16 sorties digitales"));
    MakePins(QStringLiteral("OA"), 0, 16,
             Sprachen::Pick(QStringLiteral("Optokanal "), QStringLiteral("Output "), QStringLiteral("Sortie ")), 0);
}

TTTL16InPort::TTTL16InPort(TPortBus &bus) : m_bus(bus)
{
    Name = Sprachen::Pick(QStringLiteral("16 TTL-Eingänge"), QStringLiteral("16 TTL inputs"),
                          QStringLiteral("16 entrées TTL"));
    FreePins();
    for (int i = 0; i < 16; ++i)
        AddPin(QStringLiteral("DATA-IN %1").arg(i), QStringLiteral("DI%1").arg(i), 0, 5, false);
    SetDirection(1);
}

void TTTL16InPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    for (int b = 0; b < 2; ++b)
        PinBits::Write(*this, 8 * b, 8, m_bus.In(uint16_t(BaseAddress + 4 + b)), m_inverted ? 0xFF : 0);
}

TOpto16InPort::TOpto16InPort(TPortBus &bus) : TTTL16InPort(bus)
{
    Name = Sprachen::Pick(QStringLiteral("16 Optoeingänge"), QStringLiteral("16 Digital inputs"),
                          QStringLiteral("16 entrées digitales"));
    const QString comment = Sprachen::Pick(QStringLiteral("Optokanal "), QStringLiteral("Input "), QStringLiteral("Entrée "));
    // The sixteen pins built by TTTL16InPort are renamed in place to OI0 .. OI15 rather than
    // rebuilt.
    for (int i = 0; i < 16; ++i) {
        Pin(i).Anschluss = QStringLiteral("OI%1").arg(i);
        Pin(i).Beschreibung = comment + QString::number(i);
    }
    m_inverted = true;
}

TPCIDigitalkarte::TPCIDigitalkarte() : TPortIODevice(kSpan)
{
    Name = Sprachen::Pick(QStringLiteral("Digitale Kolter PCI-Karte"), QStringLiteral("Digital Kolter PCI card"),
                          QStringLiteral("Carte digitale PCI Kolter"));
    // Builds the ports, so a new card has the layout of type 4.
    SetCardType(kDefaultType);
}

QString TPCIDigitalkarte::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Kolter\rPCI-Digitalkarte"), QStringLiteral("Kolter\rPCI-digital card"),
                          QStringLiteral("Carte digitale PCI\rKolter"));
}

const QStringList &TPCIDigitalkarte::TypeTexts()
{
    static const QStringList texts = {QStringLiteral("8 REL"), QStringLiteral("16 REL"),
                                      QStringLiteral("16 REL / 16 OPTO-IN"), QStringLiteral("16 IN  / 16 OUT (TTL)"),
                                      QStringLiteral("16 IN  / 16 OUT (OPTO)")};
    return texts;
}

void TPCIDigitalkarte::SetCardType(int type)
{
    // A type outside 0 .. 4 becomes type 4, which the default branch below handles.
    m_type = type >= 0 && type < kTypes ? type : kDefaultType;
    FreePorts();
    switch (m_type) {
    case 0:
        AddPort(std::make_unique<TRel8Port>(Bus()));
        break;
    case 1:
        AddPort(std::make_unique<TRel16Port>(Bus()));
        break;
    case 2:
        AddPort(std::make_unique<TRel16Port>(Bus()));
        AddPort(std::make_unique<TOpto16InPort>(Bus()));
        break;
    case 3:
        AddPort(std::make_unique<TTTL16InPort>(Bus()));
        AddPort(std::make_unique<TTTL16OutPort>(Bus()));
        break;
    default:
        AddPort(std::make_unique<TOpto16InPort>(Bus()));
        AddPort(std::make_unique<TOpto16OutPort>(Bus()));
        break;
    }
    UpdatePorts();
    RebuildPinList();
}

void TPCIDigitalkarte::getKonfigData()
{
    TIOInterface::getKonfigData();
    TypeItem = m_type;
    // The type row exists only with a dialog that edits ports; the address row is added in every
    // case.
    if (PropertyDialog *rows = Rows(); rows && EditsPorts()) {
        const int typeRow = rows->AddCombo(Translator::Translate(QStringLiteral("Typ")), TypeItem, 160, TypeTexts());
        // The chosen type's ports at once for "Pins & Ports"; Cancel
        // restores the snapshot, which holds type and ports.
        rows->SetOnChange(typeRow, [this, rows](const TPropValue &value) {
            SetCardType(value.Number);
            rows->SetPinPorts(PinEditPorts());
        });
    }
    AddAddressRow(AddressCaption::BaseHex);
}

void TPCIDigitalkarte::ApplyKonfig()
{
    // An unchanged type keeps its existing port objects instead of rebuilding them.
    if (TypeItem != m_type)
        SetCardType(TypeItem);
    TakeAddress();
    RebuildPinList();
    TIOInterface::ApplyKonfig();
}

void TPCIDigitalkarte::writeToStream(ValueWriter &writer)
{
    writer.WriteInteger(m_type);
    TIOInterface::writeToStream(writer);
}

void TPCIDigitalkarte::readFromStream(ValueReader &reader)
{
    // The ports of the stored type exist before the base class reads its part, in the order
    // writeToStream wrote them.
    SetCardType(reader.ReadInteger());
    TIOInterface::readFromStream(reader);
}
