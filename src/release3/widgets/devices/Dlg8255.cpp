/*
 * Builds the direction form of an 8255 chip and the two device forms based on it. TDlg8255 lays
 * out the hex address field and four groups of output and input buttons for ports A, B, C low and
 * C high, with a description under the pin editor. Directions and ShowDirections convert between
 * those buttons and a Ports8255 value. T8255InterfaceDlg30 and TBMCMEMPIODlg30 keep a snapshot in
 * Fill and apply each clicked direction to the device through OnOptionChange, so the pin editor
 * follows. They write the control word and address back in ReadBack, and put the snapshot back in
 * RestoreKonfig.
 */
#include "release3/widgets/devices/Dlg8255.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"
#include "props/Pin_edit.h"
#include "release3/devices/MissingControl30.h"
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using DeviceFormSteps30::PickLines;
using DeviceRules30::Ports8255;

namespace {

// The height of one port's group; the groups are stacked kGroupHeight + 1 pixels apart.
constexpr int kGroupHeight = 52;
// The fixed height of the description under the pin editor.
constexpr int kMemoHeight = 96;

// The order A, B, C low, C high is the index order of the radio arrays and of portOf.
std::array<bool, 4> Inputs(const Ports8255 &ports) { return {ports.aIn, ports.bIn, ports.cLowIn, ports.cHighIn}; }

// Ports A, B, C low and C high (portOf(0 .. 3)) take the directions.
template <class PortOf>
void SetDirections(const Ports8255 &ports, PortOf portOf)
{
    // Every port is set on each call, not only the one whose button changed.
    const std::array<bool, 4> inputs = Inputs(ports);
    for (size_t i = 0; i < 4; ++i) {
        if (inputs[i])
            portOf(int(i)).SetInput();
        else
            portOf(int(i)).SetOutput();
    }
}

} // namespace

const TextTable30 &TDlg8255::Texts()
{
    // The table is built once, on the first call, by a lambda, because the port rows are added in
    // a loop.
    static const TextTable30 table = [] {
        TextTable30 t{
            {QStringLiteral("FeldTitel"), QStringLiteral("Basisadresse [HEX]"), QStringLiteral("Port address [hex]"),
             QStringLiteral("Adresse port [hex]")},
            {QStringLiteral("OptionsBtn"), QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>"),
             QStringLiteral("&Information broche >>>")},
            {QStringLiteral("Button2"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"),
             QStringLiteral("&Annuler")},
        };
        // For each port this adds keys such as "A_alsEingang" and "A_alsAusgang", the same object
        // names the constructor gives the radio buttons.
        for (const char *port : {"A", "B", "CL", "CH"}) {
            const QString name = QString::fromLatin1(port);
            t.Add(TextTable30{{name + QStringLiteral("_alsEingang"), QStringLiteral("als Eingang"),
                               QStringLiteral("as input"), QStringLiteral("Entrée")},
                              {name + QStringLiteral("_alsAusgang"), QStringLiteral("als Ausgang"),
                               QStringLiteral("as output"), QStringLiteral("Sortie")}});
        }
        return t;
    }();
    return table;
}

TDlg8255::TDlg8255(QWidget *parent) : TCLabDlg(parent)
{
    setObjectName(QStringLiteral("Dlg8255"));
    setWindowTitle(QStringLiteral("8255-Dialog"));
    // This form names its OK button "OKBtn" and its Cancel button "Button2".
    DeviceFormSteps30::NameButtons(*this, "OKBtn", "Button2");
    // Narrower margins when unfolded than the card dialog's.
    SetLayoutFactors(1.9, 3);
    FeldTitel->setTitle(QStringLiteral("Basisadresse [HEX]"));
    // The address field shows 300 until Fill puts the device's own address in.
    ShowPortEdit(QStringLiteral("300"));
    const char *const names[] = {"A", "B", "CL", "CH"};
    const char *const titles[] = {"Port A", "Port B", "Port C, Bit 0..3", "Port C, Bit 4..7"};
    // Example: if the address field ends at y 100, the groups start at 105, 158, 211 and 264, and
    // top ends at 317.
    int top = FeldTitel->geometry().bottom() + 5;
    for (size_t i = 0; i < 4; ++i, top += kGroupHeight + 1) {
        auto *group = new QGroupBox(QString::fromLatin1(titles[i]), this);
        // The groups are named GroupBox1 to GroupBox4, since i starts at 0.
        group->setObjectName(QStringLiteral("GroupBox%1").arg(i + 1));
        group->setGeometry(kFieldLeft, top, kFieldWidth, kGroupHeight);
        const QString name = QString::fromLatin1(names[i]);
        // The output button sits at y 16 and the input button at y 33, both inset 8 pixels on each
        // side of the group.
        Ausgang[i] = new QRadioButton(QStringLiteral("als Ausgang"), group);
        Ausgang[i]->setObjectName(name + QStringLiteral("_alsAusgang"));
        Ausgang[i]->setGeometry(8, 16, kFieldWidth - 16, 17);
        Eingang[i] = new QRadioButton(QStringLiteral("als Eingang"), group);
        Eingang[i]->setObjectName(name + QStringLiteral("_alsEingang"));
        Eingang[i]->setGeometry(8, 33, kFieldWidth - 16, 17);
        // Both buttons pass themselves to OptionChanged, which runs the OnOptionChange the device
        // form has set.
        for (QRadioButton *radio : {Ausgang[i], Eingang[i]})
            connect(radio, &QRadioButton::clicked, this, [this, radio] { OptionChanged(radio); });
    }
    // The column ends 2 pixels below the last group.
    LayoutColumn(top + 2);
    SetMemoLines(PickLines({QStringLiteral("Um Karten mit mehreren 8255 anzusteuern"),
                            QStringLiteral("verwenden Sie dieses Bauteil mehrmals."),
                            QStringLiteral("Die Adresse bezieht sich auf den Chip.")},
                           {QStringLiteral("Use this component several times to"),
                            QStringLiteral("control cards with more than one "), QStringLiteral("8255-Chip.")},
                           {QStringLiteral("Utilisez ce composant plusieurs fois"),
                            QStringLiteral("pour contrôler les cartes avec plus "), QStringLiteral("d´un circuit 8255.")}));
    // The texts are applied only after every named control exists, so that each key has its
    // widget.
    ApplyTexts(Texts());
    // PlaceMemo depends on FormHeight, so it runs here and again in showEvent, once the form's
    // size at showing is known.
    PlaceMemo();
}

void TDlg8255::showEvent(QShowEvent *event)
{
    TCLabDlg::showEvent(event);
    PlaceMemo();
}

void TDlg8255::PlaceMemo()
{
    const QRect editor = PinEdit1->geometry();
    // Example: with a form 400 pixels high, the memo starts at 400 - 8 - 96 = 296, and the pin
    // editor is cut off at 292.
    const int memoTop = FormHeight() - 8 - kMemoHeight;
    PinEdit1->setGeometry(editor.x(), editor.y(), editor.width(), memoTop - 4 - editor.y());
    Memo1->setGeometry(editor.x(), memoTop, editor.width(), kMemoHeight);
}

Ports8255 TDlg8255::Directions() const
{
    // Only the input buttons are read; a port whose input button is unchecked counts as an output.
    return {Eingang[0]->isChecked(), Eingang[1]->isChecked(), Eingang[2]->isChecked(), Eingang[3]->isChecked()};
}

void TDlg8255::ShowDirections(const Ports8255 &ports)
{
    const std::array<bool, 4> inputs = Inputs(ports);
    // Exactly one button of each pair ends up checked.
    for (size_t i = 0; i < 4; ++i) {
        Eingang[i]->setChecked(inputs[i]);
        Ausgang[i]->setChecked(!inputs[i]);
    }
}

// --- The 8255 card ---------------------------------------------------------------------------

T8255InterfaceDlg30::T8255InterfaceDlg30()
{
    OnOptionChange = [this](QObject *) {
        // Before Fill no device is set, so a click only takes effect once the form is bound to a
        // device.
        if (!m_device)
            return;
        // Every port's direction is applied to the device, and then the pin editor reloads the
        // device's port list.
        SetDirections(Directions(), [this](int i) -> T8255Port & { return m_device->Port(i); });
        PinEdit1->SetPortliste(m_device->PinEditPorts());
    };
}

void T8255InterfaceDlg30::Fill(T8255Interface &device)
{
    m_device = &device;
    // The record is kept before the form can change anything, so Cancel returns the device exactly
    // as it was found.
    m_snapshot.Keep(device);
    PinEdit1->SetPortliste(device.PinEditPorts());
    // The buttons come from the low byte of the control word, decoded by PortsOf8255.
    ShowDirections(DeviceRules30::PortsOf8255(uint8_t(device.ControlWord)));
    // The address is shown in hexadecimal via AddressText with argument 3.
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 3));
}

void T8255InterfaceDlg30::ReadBack(T8255Interface &device)
{
    device.UpdateInfo();
    // The control word is encoded from the buttons first; the address text then goes through the
    // device's own TakeAddress, and only after that are the port directions set.
    device.ControlWord = DeviceRules30::ControlWord8255(Directions());
    device.BaseAddressText = PortEdit->text();
    device.TakeAddress();
    SetDirections(Directions(), [&device](int i) -> T8255Port & { return device.Port(i); });
    device.UpdatePorts();
    // The pin list is rebuilt last, after the ports are updated.
    device.RebuildPinList();
}

// If Fill never ran, the snapshot holds no record and PutBack leaves the device alone.
void T8255InterfaceDlg30::RestoreKonfig(TIOInterface &device) { m_snapshot.PutBack(device); }

// --- The BMC meM-PIO ------------------------------------------------------------------------

TBMCMEMPIODlg30::TBMCMEMPIODlg30()
{
    OnOptionChange = [this](QObject *) {
        if (!m_device)
            return;
        SetDirections(Directions(), [this](int i) -> TMEMPIOPort & { return m_device->PioPort(i); });
        PinEdit1->SetPortliste(m_device->PinEditPorts());
    };
}

int TBMCMEMPIODlg30::ShowKonfigDialog(TIOInterface &device)
{
    // For a device of another type the cast yields null, and the form opens without the control
    // check.
    auto *module = dynamic_cast<TBMCMEMPIO *>(&device);
    if (module && !module->HasControl()) {
        IoPorts::ShowWarning(QStringLiteral("BMC meM-PIO"), MissingControl30::BmcLibraryText());
        // The result 0 is returned without the form ever being shown.
        return 0;
    }
    return TDeviceDlg30::ShowKonfigDialog(device);
}

void TBMCMEMPIODlg30::Fill(TBMCMEMPIO &device)
{
    m_device = &device;
    m_snapshot.Keep(device);
    // This device is addressed by an ID, so the field's title is replaced in each language.
    FeldTitel->setTitle(
        Sprachen::Pick(QStringLiteral("Gerät-ID [HEX]"), QStringLiteral("Device-ID [HEX]"), QStringLiteral("N° ID [HEX]")));
    // An empty list clears the description about cards with several 8255 chips, which the base
    // form set.
    SetMemoLines({});
    PinEdit1->SetPortliste(device.PinEditPorts());
    // The configuration byte is passed in as it is, with no cast as for the 8255 card's control
    // word.
    ShowDirections(DeviceRules30::PortsOf8255(device.Configuration));
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 3));
}

void TBMCMEMPIODlg30::ReadBack(TBMCMEMPIO &device)
{
    device.UpdateInfo();
    device.Configuration = DeviceRules30::ControlWord8255(Directions());
    // Unlike the 8255 card, the hex text is parsed straight into BaseAddress, with no address text
    // or TakeAddress step.
    device.BaseAddress = IoPorts::HexToWord(PortEdit->text());
    device.UpdatePorts();
    device.RebuildPinList();
}

// Restores the record kept in Fill, as the 8255 card form does.
void TBMCMEMPIODlg30::RestoreKonfig(TIOInterface &device) { m_snapshot.PutBack(device); }
