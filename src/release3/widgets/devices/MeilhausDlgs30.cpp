/*
 * Builds the Meilhaus forms and the ME-4000 channel dialog. The forms are the ME-4600 analogue and
 * digital card, the digital cards on a shared port form (ME-1400 and the ME-8100 form with its
 * me1000 variant) and the 8254 counter. Every form opens only after the device's CheckDriver
 * succeeds. For the ME-4600 and the port forms, Fill installs OnOptionChange callbacks that push
 * the changed controls into the device and refresh the pin editor at once. ReadBack writes all
 * controls back, then rebuilds the pin list and updates the ports. The channel dialog edits a copy
 * of the pin, which is assigned back only on OK.
 */
#include "release3/widgets/devices/MeilhausDlgs30.h"
#include "core/text/Sprachen.h"
#include "hardware/makers/PinSettings.h"
#include "props/Pin_edit.h"
#include "props/SpinEdit.h"
#include "release3/devices/DeviceRules30.h"
#include "release3/widgets/devices/DeviceFormSteps30.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <array>

using namespace CardForm30;

namespace {

constexpr double kMeilhausHeight = 1.76;

TextRow30 ChannelInformation()
{
    return {QStringLiteral("OptionsBtn"), QStringLiteral("Kanalinformation >>>"), QStringLiteral("&Pin information >>>"),
            QStringLiteral("&Information broche >>>")};
}

TextRow30 CancelRow()
{
    return {QStringLiteral("Button1"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")};
}

// Inclusive at both ends: ("Zähler ", 0, 29) gives 30 items, and first > last gives an empty list.
QStringList Numbered(const QString &text, int first, int last)
{
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << text + QString::number(n);
    return items;
}

QStringList Directions()
{
    return {Pick("Eingang", "Input", "Entrée"), Pick("Ausgang", "Output", "Sortie")};
}

// Letters start at 'A', so count 3 gives Port A, Port B and Port C; index i maps back to 'A' + i.
QStringList PortLetters(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("Port ") + QLatin1Char(char('A' + i));
    return items;
}

// The Meilhaus forms open only when the maker's library loads.
int ShowWhenLibraryLoads(TMEDevice &device, TDeviceKonfigDlg30 &form)
{
    if (!device.CheckDriver())
        return TDialog30::mrCancel;
    // The qualified call runs the base class's dialog, bypassing the form's own override, so this
    // helper is not entered again.
    return form.TDeviceKonfigDlg30::ShowKonfigDialog(device);
}

} // namespace

// --- ME-4600 -----------------------------------------------------------------------------------

TME4600DLG::TME4600DLG()
{
    setObjectName(QStringLiteral("ME4600DLG"));
    SetLayoutFactors(kMeilhausHeight, 4);
    FeldTitel->setTitle(CardNumberCaption());
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("AD"), Below(FeldTitel, TCLabDlg::kComboGroupHeight));
    Label1 = new QLabel(QStringLiteral("Kanäle:"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 20, 60, 22);
    // The spin range is 1..kMaxChannels; the value goes through ME4600ChannelCount whenever it is
    // written to the device.
    KanalAnzEdit = new TSpinEdit(1, TME4600AInPort::kMaxChannels, GroupBox1);
    KanalAnzEdit->setObjectName(QStringLiteral("KanalAnzEdit"));
    KanalAnzEdit->setGeometry(72, 20, GroupBox1->width() - 80, 22);
    GroupBox2 = Group(this, "GroupBox2", QStringLiteral("DIO"), Below(GroupBox1, 20 + 4 * 26));
    const char *const names[4] = {"cb_PortA", "cb_PortB", "cb_PortC", "cb_PortD"};
    std::array<QComboBox *, 4> lists{};
    for (int i = 0; i < 4; ++i) {
        const QString port = QStringLiteral("Port %1: ").arg(QLatin1Char(char('A' + i)));
        lists[size_t(i)] = Combo(GroupBox2, names[i], {port + Pick("Eingang", "Input", "Entrée"), port + Pick("Ausgang", "Output", "Sortie")},
                                 20 + 26 * i);
        // Each port list fires OnOptionChange, which Fill sets to apply the directions at once.
        CallsOptionChange(lists[size_t(i)]);
    }
    cb_PortA = lists[0];
    cb_PortB = lists[1];
    cb_PortC = lists[2];
    cb_PortD = lists[3];
    LayoutColumn(GroupBox2->geometry().bottom() + 5);
    static const TextTable30 texts{
        {QStringLiteral("GroupBox1"), QStringLiteral("AD"), QStringLiteral("A/D"), QStringLiteral("A/N")},
        {QStringLiteral("Label1"), QStringLiteral("Kanäle:"), QStringLiteral("Channels:"), QStringLiteral("Canaux:")},
        ChannelInformation(),
        CancelRow(),
    };
    ApplyTexts(texts);
    DropMemo();
    // The channel spin also fires OnOptionChange, so a changed count rebuilds the pins
    // immediately.
    CallsOptionChange(KanalAnzEdit);
}

QComboBox *TME4600DLG::PortList(int index) const
{
    const std::array<QComboBox *, 4> lists{cb_PortA, cb_PortB, cb_PortC, cb_PortD};
    // `index` must be 0..3, standing for ports A..D.
    return lists[size_t(index)];
}

int TME4600DLG::ShowKonfigDialog(TIOInterface &device)
{
    return ShowWhenLibraryLoads(static_cast<TMEDevice &>(device), *this);
}

void TME4600DLG::ShowChannelText(TME4600 &device)
{
    TPin *pin = SelectedPin(device, *PinEdit1);
    // Only scalable analogue pins update the range label; other selections leave its text as it
    // was.
    if (!pin || !pin->Scalable || PinSettings::IsDigital(*pin))
        return;
    // Spare byte 2 holds the polarity and spare byte 1 the input mode, the same slots the channel
    // dialog writes.
    PinEdit1->RangeLabel->setText(DeviceRules30::ME4000ChannelText(TME4600AInPort::RangeOf(*pin),
                                                                  PinSettings::SpareByte(*pin, 2),
                                                                  PinSettings::SpareByte(*pin, 1)));
}

void TME4600DLG::Fill(TME4600 &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 3));
    KanalAnzEdit->setValue(device.Inputs().PinCount());
    for (int i = 0; i < 4; ++i)
        PortList(i)->setCurrentIndex(device.DigitalPort(i).PortDirection());
    PinEdit1->OnConfigure = [this, &device](TPinEdit &editor) {
        // Configure acts only on scalable analogue pins; for digital lines it does nothing.
        if (TPin *pin = SelectedPin(device, editor); pin && pin->Scalable && !PinSettings::IsDigital(*pin)) {
            EditME4000Channel30(*pin, this);
            editor.ShowPin(editor.SelectedPin());
        }
    };
    PinEdit1->OnPinChange = [this, &device](TPinEdit &) { ShowChannelText(device); };
    // The channel count and the port directions take effect at once.
    OnOptionChange = [this, &device](QObject *) {
        // Every option change applies the channel count and all four port directions, not only the
        // changed control, then refreshes the pin editor.
        device.Inputs().SetChannelCount(DeviceRules30::ME4600ChannelCount(KanalAnzEdit->value()));
        for (int i = 0; i < 4; ++i)
            device.DigitalPort(i).SetPortDirection(PortList(i)->currentIndex());
        device.RebuildPinList();
        PinEdit1->SetPortliste(device.PinEditPorts());
    };
}

void TME4600DLG::ReadBack(TME4600 &device)
{
    // Repeats what OnOptionChange applies, so ReadBack is complete even if no option changed; the
    // pin list is rebuilt after the channel count and again after UpdatePorts.
    device.UpdateInfo();
    device.BaseAddress = CardNumber(*this);
    device.Inputs().SetChannelCount(DeviceRules30::ME4600ChannelCount(KanalAnzEdit->value()));
    device.RebuildPinList();
    for (int i = 0; i < 4; ++i)
        device.DigitalPort(i).SetPortDirection(PortList(i)->currentIndex());
    device.UpdatePorts();
    device.RebuildPinList();
}

TKanalME4000AnalogDlg::TKanalME4000AnalogDlg(const TPin &pin, QWidget *parent) : TDialog30(parent)
{
    setObjectName(QStringLiteral("KanalME4000AnalogDlg"));
    // All edits go to m_copy, so Cancel discards them; EditME4000Channel30 assigns the copy back
    // only on OK.
    m_copy.Assign(pin);
    setWindowTitle(pin.Beschreibung);
    setFixedSize(200, 150);
    GroupBox1 = Group(this, "GroupBox1", pin.Anschluss, {8, 8, 184, 102});
    CB_VoltageRange = Combo(GroupBox1, "CB_VoltageRange", {QStringLiteral("2,5 V"), QStringLiteral("10 V")}, 20);
    CB_Polarity = Combo(GroupBox1, "CB_Polarity", {QStringLiteral("unipolar"), QStringLiteral("bipolar")}, 46);
    cb_InputMode = Combo(GroupBox1, "cb_InputMode", {QStringLiteral("single-ended"), QStringLiteral("differential")}, 72);
    // Only a stored range of 1 shows "10 V", and any other value shows "2,5 V". For polarity and
    // mode, any nonzero byte shows index 1. The lists are connected after this seeding.
    CB_VoltageRange->setCurrentIndex(TME4600AInPort::RangeOf(m_copy) == 1 ? 1 : 0);
    CB_Polarity->setCurrentIndex(PinSettings::SpareByte(m_copy, 2) != 0 ? 1 : 0);
    cb_InputMode->setCurrentIndex(PinSettings::SpareByte(m_copy, 1) != 0 ? 1 : 0);
    // Each list writes into the copy at once.
    connect(CB_VoltageRange, &QComboBox::currentIndexChanged, this,
            [this](int index) { TME4600AInPort::RangeOf(m_copy) = index; });
    connect(CB_Polarity, &QComboBox::currentIndexChanged, this,
            [this](int index) { PinSettings::SpareByte(m_copy, 2) = uint8_t(index); });
    connect(cb_InputMode, &QComboBox::currentIndexChanged, this,
            [this](int index) { PinSettings::SpareByte(m_copy, 1) = uint8_t(index); });
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(8, 118, 88, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(104, 118, 88, 25);
    EndsWith(OKBtn, mrOK);
    EndsWith(CancelBtn, mrCancel);
}

int EditME4000Channel30(TPin &pin, QWidget *parent)
{
    TKanalME4000AnalogDlg dialog(pin, parent);
    const int result = dialog.exec();
    if (result == TDialog30::mrOK)
        pin.Assign(dialog.Copy());
    return result;
}

// --- The digital cards -------------------------------------------------------------------------

TMEPortDlg30::TMEPortDlg30()
{
    SetLayoutFactors(kMeilhausHeight, 4);
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Port"), Below(FeldTitel, 20 + 3 * 26));
    // Starts empty; FillPort fills it with the card's port letters.
    cb_Port = Combo(GroupBox1, "cb_Port", {}, 20);
    cb_PortDir = Combo(GroupBox1, "cb_PortDir", Directions(), 46);
    LayoutColumn(GroupBox1->geometry().bottom() + 5);
    // Only the port list fires OnOptionChange; the direction is read when ReadPort runs.
    CallsOptionChange(cb_Port);
}

int TMEPortDlg30::ShowKonfigDialog(TIOInterface &device)
{
    return ShowWhenLibraryLoads(static_cast<TMEDevice &>(device), *this);
}

void TMEPortDlg30::FillPort(TMEDigitalCard &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    {
        // Clearing and refilling under the blocker emits no change signal from the list.
        const QSignalBlocker quiet(cb_Port);
        cb_Port->clear();
        cb_Port->addItems(PortLetters(device.Port().Ports()));
    }
    // The letter maps to its index, so 'C' selects index 2.
    cb_Port->setCurrentIndex(device.Port().Letter() - 'A');
    cb_PortDir->setCurrentIndex(device.Port().IsInput() ? 0 : 1);
    // Another port shows its pins at once.
    OnOptionChange = [this, &device](QObject *control) {
        // Other controls wired to OnOptionChange are ignored; only a change of port rebuilds the
        // pin list.
        if (control != cb_Port)
            return;
        device.Port().SetPortLetter(char('A' + cb_Port->currentIndex()));
        device.RebuildPinList();
        PinEdit1->SetPortliste(device.PinEditPorts());
    };
}

void TMEPortDlg30::ReadPort(TMEDigitalCard &device)
{
    // Index 0 (input) is written as 1 and output as 0, the reverse of the list order.
    device.Port().SetDirection(cb_PortDir->currentIndex() == 0 ? 1 : 0);
    device.Port().SetPortLetter(char('A' + cb_Port->currentIndex()));
}

TME1400DLG::TME1400DLG()
{
    setObjectName(QStringLiteral("ME1400DLG"));
    FeldTitel->setTitle(CardNumberCaption());
    ApplyTexts({ChannelInformation(), CancelRow()});
    DropMemo();
}

void TME1400DLG::Fill(TMEDigitalCard &device)
{
    FillPort(device);
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 3));
}

void TME1400DLG::ReadBack(TMEDigitalCard &device)
{
    // The card number and port come first, then UpdateInfo, the pin list and the ports.
    device.BaseAddress = CardNumber(*this);
    ReadPort(device);
    device.UpdateInfo();
    device.RebuildPinList();
    device.UpdatePorts();
}

TME8100DLG::TME8100DLG(bool me1000) : m_me1000(me1000)
{
    setObjectName(QStringLiteral("ME8100DLG"));
    FeldTitel->setTitle(Pick("Karte", "Card", "Carte"));
    ComListe->hide();
    // Replaces the COM list inside the field title at the same geometry. The list holds Card
    // #1..#kBoards, and its index (card 1 is index 0) is stored as BaseAddress.
    cb_Karte = new QComboBox(FeldTitel);
    cb_Karte->setObjectName(QStringLiteral("cb_Karte"));
    cb_Karte->setGeometry(ComListe->geometry());
    cb_Karte->setMaxVisibleItems(20);
    cb_Karte->addItems(Numbered(Pick("Karte #", "Card #", "Carte #"), 1, TMEDevice::kBoards));
    // The mode list becomes the third row (y = 72) of the port group, which the base form gives a
    // height of 20 + 3·26.
    cb_PortMode = Combo(GroupBox1, "cb_PortMode", {QStringLiteral("Sink"), QStringLiteral("Source")}, 72);
    ApplyTexts({ChannelInformation(), CancelRow()});
    DropMemo();
    // The me1000 variant never shows the mode list, so no connection is made.
    if (!me1000)
        connect(cb_PortDir, &QComboBox::currentIndexChanged, this, [this] { ShowMode(); });
}

// Visible only when the direction is output (index 1), and never for me1000.
void TME8100DLG::ShowMode() { cb_PortMode->setVisible(!m_me1000 && cb_PortDir->currentIndex() == 1); }

void TME8100DLG::Fill(TMEDigitalCard &device)
{
    FillPort(device);
    // A card number beyond the list shows no card and is kept.
    cb_Karte->setCurrentIndex(DeviceFormSteps30::ComListIndex(device.BaseAddress, cb_Karte->count()));
    // The mode is shown only when the card's port is an ME8100 port: Mode 1 gives index 1,
    // anything else index 0.
    if (auto *port = dynamic_cast<TME8100DIOPort *>(&device.Port()))
        cb_PortMode->setCurrentIndex(port->Mode == 1 ? 1 : 0);
    ShowMode();
}

void TME8100DLG::ReadBack(TMEDigitalCard &device)
{
    // An index of -1, when no card is shown, leaves BaseAddress unchanged.
    if (cb_Karte->currentIndex() >= 0)
        device.BaseAddress = uint16_t(cb_Karte->currentIndex());
    ReadPort(device);
    // The mode is written only for ME8100 ports, and not on the me1000 form.
    if (auto *port = dynamic_cast<TME8100DIOPort *>(&device.Port()); port && !m_me1000)
        port->Mode = cb_PortMode->currentIndex() == 1 ? 1 : 0;
    device.UpdateInfo();
    device.RebuildPinList();
    device.UpdatePorts();
}

// --- 8254 counter ------------------------------------------------------------------------------

TME8254DLG::TME8254DLG()
{
    setObjectName(QStringLiteral("ME8254DLG"));
    SetLayoutFactors(kMeilhausHeight, 4);
    FeldTitel->setTitle(CardNumberCaption());
    // The field title grows to two rows, holding the address edit and, below it, the board type
    // list.
    FeldTitel->setGeometry(kFieldLeft, FeldTitel->geometry().top(), kFieldWidth, 20 + 2 * 26);
    PortEdit->setGeometry(8, 20, kFieldWidth - 16, 22);
    cb_BoardType = new QComboBox(FeldTitel);
    cb_BoardType->setObjectName(QStringLiteral("cb_BoardType"));
    cb_BoardType->addItems({QStringLiteral("ME-1400"), QStringLiteral("ME-4600"), QStringLiteral("ME-8100")});
    cb_BoardType->setGeometry(8, 46, kFieldWidth - 16, 22);
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Zähler"), Below(FeldTitel, 20 + 3 * 26));
    cb_CntNo = Combo(GroupBox1, "cb_CntNo", Numbered(Pick("Zähler ", "Counter ", "Compteur "), 0, 29), 20);
    cb_CounterMode = Combo(GroupBox1, "cb_CounterMode", Numbered(Pick("Modus ", "Mode ", "Mode "), 0, 5), 46);
    cb_CounterSource = Combo(GroupBox1, "cb_CounterSource",
                             {QStringLiteral("Source SUB D"), QStringLiteral("Source 1 MHZ"), QStringLiteral("Source 10 MHZ"),
                              QStringLiteral("Source PREVIOUS")},
                             72);
    LayoutColumn(GroupBox1->geometry().bottom() + 5);
    ApplyTexts({{QStringLiteral("GroupBox1"), QStringLiteral("Zähler"), QStringLiteral("Counter"), QStringLiteral("Compteur")},
                ChannelInformation(),
                CancelRow()});
    DropMemo();
    connect(cb_BoardType, &QComboBox::currentIndexChanged, this, [this] { ShowSource(); });
}

// The clock source list is shown only for the ME-1400 board type.
void TME8254DLG::ShowSource() { cb_CounterSource->setVisible(cb_BoardType->currentIndex() == TME8254::ME1400); }

void TME8254DLG::Fill(TME8254 &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 3));
    // Set again after ShowPortEdit so the edit keeps its slot above the board type list.
    PortEdit->setGeometry(8, 20, kFieldWidth - 16, 22);
    // Type, Counter, Mode and Source are used directly as list indices: counters 0..29, modes 0..5
    // and four sources.
    cb_BoardType->setCurrentIndex(device.Type);
    cb_CntNo->setCurrentIndex(device.Counter);
    cb_CounterMode->setCurrentIndex(device.Mode);
    cb_CounterSource->setCurrentIndex(device.Source);
    ShowSource();
}

void TME8254DLG::ReadBack(TME8254 &device)
{
    device.BaseAddress = CardNumber(*this);
    device.Type = cb_BoardType->currentIndex();
    device.Counter = cb_CntNo->currentIndex();
    device.Mode = cb_CounterMode->currentIndex();
    // The source is written even when its list is hidden, so the stored value survives a change of
    // board type.
    device.Source = cb_CounterSource->currentIndex();
    device.UpdateInfo();
    device.RebuildPinList();
    device.UpdatePorts();
}
