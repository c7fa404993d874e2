/*
 * Builds the forms of the Kolter and ELV cards on the card dialog base, with the CardForm30
 * helpers for groups, radio buttons, combo boxes, placement, description lines and the address.
 * Each constructor places its controls below the address field and sets the translated texts and
 * the description. It also routes its options to OptionChanged. In six of the eight forms Fill
 * sets OnOptionChange, so a changed option applies to the device at once and the pin editor
 * reloads. ReadBack writes the address and options back and refreshes ports, pins and info lines;
 * the order of these steps differs from form to form.
 */
#include "release3/widgets/devices/KolterDlgs30.h"
#include "core/text/Sprachen.h"
#include "props/Pin_edit.h"
#include "release3/devices/DeviceRules30.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace CardForm30;

namespace {

// The height of a group holding two radio buttons, placed at y 18 and 38.
constexpr int kRadioGroup = 62;

// The description's lines where a form has one text for every language.
const QStringList kMatchSettingsDe{QStringLiteral("Portadresse und"), QStringLiteral("Spannungsbereich wie auf"),
                                   QStringLiteral("der Karte eingestellt"), QStringLiteral("eingeben.")};

// Only the German caption can be chosen, and by default it carries the arrows; the English and
// French captions do not.
TextRow30 PinInformation(const char *german = "&erweitert >>>")
{
    return {QStringLiteral("OptionsBtn"), QString::fromUtf8(german), QStringLiteral("&Pin information"),
            QStringLiteral("&Information broche")};
}

// The name is a parameter because the forms disagree on which button is Cancel.
TextRow30 CancelRow(const char *name)
{
    return {QString::fromLatin1(name), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")};
}

} // namespace

// --- AD12LC ------------------------------------------------------------------------------------

TAD12LC_Dlg::TAD12LC_Dlg()
{
    setObjectName(QStringLiteral("AD12LC_Dlg"));
    SetLayoutFactors(1.7, 3);
    // This form names its OK button "Button1" and its Cancel button "Button2".
    Button2->setObjectName(QStringLiteral("Button1"));
    Button1->setObjectName(QStringLiteral("Button2"));
    FeldTitel->setTitle(QStringLiteral("Basisadresse [HEX]"));
    // The analogue port group sits below the address field, and the digital port group below it.
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Analogport"), Below(FeldTitel, kRadioGroup));
    bipolar = Radio(GroupBox1, "bipolar", QStringLiteral("&bipolar"), 18);
    unipolar = Radio(GroupBox1, "unipolar", QStringLiteral("&unipolar"), 38);
    GroupBox2 = Group(this, "GroupBox2", QStringLiteral("Digitalport"), Below(GroupBox1, kRadioGroup));
    alsAusgang = Radio(GroupBox2, "alsAusgang", QStringLiteral("als Aus&gang"), 18);
    alsEingang = Radio(GroupBox2, "alsEingang", QStringLiteral("als &Eingang"), 38);
    // The column ends 5 pixels below the digital port group.
    LayoutColumn(GroupBox2->geometry().bottom() + 5);
    // The table is static, so it is built once and shared by every AD12LC form.
    static const TextTable30 texts{
        {QStringLiteral("AD12LC_Dlg"), QStringLiteral("Kolter AD12LC Meßkarte"), QStringLiteral("Kolter AD12LC extension card"),
         QStringLiteral("Carte d´extension Kolter AD12LC")},
        CancelRow("Button2"),
        PinInformation(),
        {QStringLiteral("GroupBox1"), QStringLiteral("Analogport"), QStringLiteral("Analogue port"), QStringLiteral("Port analogique")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Digitalport"), QStringLiteral("Digital port"), QStringLiteral("Port digital")},
        {QStringLiteral("alsEingang"), QStringLiteral("als &Eingang"), QStringLiteral("as &input"), QStringLiteral("&entrée")},
        {QStringLiteral("alsAusgang"), QStringLiteral("als Aus&gang"), QStringLiteral("as &output"), QStringLiteral("&sortie")},
    };
    ApplyTexts(texts);
    SetMemoLines(Lines({QStringLiteral("Kolter AD12LC Meßkarte (ISA)"), QString(), QStringLiteral("- 16 analoge Eingänge "),
                        QStringLiteral("- digitaler 8 Bit-I/O-Port")},
                       {QStringLiteral("Kolter ADC12LC card (ISA)"), QString(), QStringLiteral("- 16 analogue inputs"),
                        QStringLiteral("- digital I/O-port (8 bit)")},
                       {QStringLiteral("Carte Kolter ADC12LC (ISA)"), QString(), QStringLiteral("- 16 entrées analogiques"),
                        QStringLiteral("- port E/S digitaux (8 bits)")}));
    // Each of the four buttons passes itself to OptionChanged; the casts let one initializer list
    // hold them all.
    for (QObject *control : {static_cast<QObject *>(bipolar), static_cast<QObject *>(unipolar),
                             static_cast<QObject *>(alsAusgang), static_cast<QObject *>(alsEingang)})
        connect(static_cast<QRadioButton *>(control), &QRadioButton::clicked, this, [this, control] { OptionChanged(control); });
}

void TAD12LC_Dlg::Fill(TAD12LC &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    ShowAddress(*this, device);
    // Exactly one of the two range buttons is checked, from the converter's Unipolar flag.
    unipolar->setChecked(device.Converter().Unipolar);
    bipolar->setChecked(!device.Converter().Unipolar);
    // The direction of the digital port comes from the low byte of ControlByte.
    const bool input = DeviceRules30::DigitalInputOfAD12LC(uint8_t(device.ControlByte));
    alsEingang->setChecked(input);
    alsAusgang->setChecked(!input);
    // The lambda holds a reference to the device, so it is only valid while the device lives.
    OnOptionChange = [this, &device](QObject *) {
        // The range is set again on every change, but the digital direction only when it differs
        // from the device's.
        Io_ad12::SetAInRange(device.Converter(), unipolar->isChecked());
        if (alsEingang->isChecked() != device.Digital().IsInput()) {
            if (alsEingang->isChecked())
                device.Digital().SetInput();
            else
                device.Digital().SetOutput();
        }
        // The pin list is rebuilt before the editor reloads, so both direction and range show up.
        device.RebuildPinList();
        PinEdit1->SetPortliste(device.PinEditPorts());
    };
}

void TAD12LC_Dlg::ReadBack(TAD12LC &device)
{
    device.UpdateInfo();
    // The control byte is encoded from the input button, before the address is taken.
    device.ControlByte = DeviceRules30::ControlByteAD12LC(alsEingang->isChecked());
    TakeAddress(*this, device);
    Io_ad12::SetAInRange(device.Converter(), unipolar->isChecked());
    if (alsEingang->isChecked())
        device.Digital().SetInput();
    else
        device.Digital().SetOutput();
    device.UpdatePorts();
    device.RebuildPinList();
    // The pins are reset last, after the ports and the pin list are up to date.
    device.ResetPins();
}

// --- ADGVT 12/16 -------------------------------------------------------------------------------

TADGVT_Dlg::TADGVT_Dlg()
{
    setObjectName(QStringLiteral("ADGVT_Dlg"));
    SetLayoutFactors(1.7, 3);
    FeldTitel->setTitle(QStringLiteral("Basisadresse [HEX]"));
    // A group of TCLabDlg's combo height holds the single range list.
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Spannungsbereich"), Below(FeldTitel, TCLabDlg::kComboGroupHeight));
    // Entries 0 to 2 are read and written as the converter's Range value.
    SpannungsCombo = Combo(GroupBox1, "SpannungsCombo",
                           {QStringLiteral("+/- 3.3 Volt"), QStringLiteral("+/- 5 Volt"), QStringLiteral("+/- 10 Volt")});
    LayoutColumn(GroupBox1->geometry().bottom() + 5);
    static const TextTable30 texts{
        {QStringLiteral("ADGVT_Dlg"), QStringLiteral("Kolter ADGVT 12/16"), QStringLiteral("Kolter ADGVT 12/16"),
         QStringLiteral("Kolter ADGVT 12/16")},
        CancelRow("Button1"),
        PinInformation(),
        {QStringLiteral("GroupBox1"), QStringLiteral("Spannungsbereich"), QStringLiteral("Voltage range"), QStringLiteral("Gamme tension")},
    };
    ApplyTexts(texts);
    setWindowTitle(QStringLiteral("Kolter ADGVT 12/16"));
    // The German lines are a heading, a blank line and the shared lines about matching the card's
    // settings.
    SetMemoLines(Lines(QStringList{QStringLiteral("Kolter ADGVT Meßkarte"), QString()} + kMatchSettingsDe,
                       {QStringLiteral("Kolter ADGVT extension card"), QString(), QStringLiteral("Enter port address and"),
                        QStringLiteral("voltage range as configured"), QStringLiteral("on the card.")},
                       {QStringLiteral("Carte d´extension Kolter ADGVT"), QString(), QStringLiteral("Entrez l´adresse du port et"),
                        QStringLiteral("la gamme de tension comme configuré"), QStringLiteral("sur la carte.")}));
    // Changing the combo goes through OptionChanged to the OnOptionChange set in Fill.
    CallsOptionChange(SpannungsCombo);
}

void TADGVT_Dlg::Fill(TADGVT &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    ShowAddress(*this, device);
    SpannungsCombo->setCurrentIndex(device.Converter().Range());
    OnOptionChange = [this, &device](QObject *) {
        // An unchanged index returns at once, so the device is not changed again.
        if (SpannungsCombo->currentIndex() == device.Converter().Range())
            return;
        // Only SetRange is called here; the pin editor then reloads the device's port list.
        device.SetRange(SpannungsCombo->currentIndex());
        PinEdit1->SetPortliste(device.PinEditPorts());
    };
}

void TADGVT_Dlg::ReadBack(TADGVT &device)
{
    device.UpdateInfo();
    TakeAddress(*this, device);
    // The range is set again on OK, even where the option handler has already set it.
    device.SetRange(SpannungsCombo->currentIndex());
    device.UpdatePorts();
    device.RebuildPinList();
}

// --- Analogue PCI card -------------------------------------------------------------------------

TPCIA_Dlg::TPCIA_Dlg()
{
    setObjectName(QStringLiteral("PCIA_Dlg"));
    SetLayoutFactors(1.7, 3);
    // The model group takes the address field's old top, and the field moves below it, so the
    // model comes first.
    GroupBox2 = Group(this, "GroupBox2", QStringLiteral("Modell"),
                      {kFieldLeft, FeldTitel->geometry().top(), kFieldWidth, TCLabDlg::kComboGroupHeight});
    // The combo starts empty; the second argument of ApplyTexts fills it in each language.
    ModellCombo = Combo(GroupBox2, "ModellCombo", {});
    FeldTitel->setGeometry(Below(GroupBox2, FeldTitel->height()));
    FeldTitel->setTitle(QStringLiteral("Basisadresse [HEX]"));
    // The range group comes under the moved address field.
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("AD-Bereich (Jumper!)"), Below(FeldTitel, TCLabDlg::kComboGroupHeight));
    Spannungscombo = Combo(GroupBox1, "Spannungscombo",
                           {QStringLiteral("+/- 10 V"), QStringLiteral("0..10 V"), QStringLiteral("+/-5 V"),
                            QStringLiteral("0..5 V"), QStringLiteral("0..2,5 V"), QStringLiteral("0..25 mA")});
    LayoutColumn(GroupBox1->geometry().bottom() + 5);
    static const TextTable30 texts{
        {QStringLiteral("PCIA_Dlg"), QStringLiteral("Analoge Kolter-PCI-Karte"), QStringLiteral("Analogue Kolter-PCI extension card"),
         QStringLiteral("Carte d´extension analogique PCI Kolter")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Modell"), QStringLiteral("Type"), QStringLiteral("Type")},
        {QStringLiteral("GroupBox1"), QStringLiteral("AD-Bereich (Jumper!)"), QStringLiteral("A/D-Range (Jumper!)"),
         QStringLiteral("Gamme A/N (Cavalier !)")},
        PinInformation(),
        CancelRow("Button1"),
    };
    // Four model names per language; the selected index is the device's CardType.
    ApplyTexts(texts, {{QStringLiteral("ModellCombo"),
                        {QStringLiteral("PCI-AD-Karte"), QStringLiteral("PCI-AD/DA-Karte"), QStringLiteral("PCI-DA-Karte"),
                         QStringLiteral("PCI-ADGVT-Karte")},
                        {QStringLiteral("PCI-A/D card"), QStringLiteral("PCI-AD/DA card"), QStringLiteral("PCI-DA card"),
                         QStringLiteral("PCI-ADGVT card")},
                        {QStringLiteral("Carte PCI-A/N"), QStringLiteral("Carte PCI-AN/NA"), QStringLiteral("Carte PCI-NA"),
                         QStringLiteral("Carte PCI-ADGVT")}}});
    SetMemoLines(Lines({QStringLiteral("für analoge Kolter PCI-Karten:"), QStringLiteral("PCI-AD12-DAC4, PCI-AD16-DAC4"),
                        QStringLiteral("PCI-AD12, PCI-AD16, PCI-ADGVT")},
                       {QStringLiteral("for analogue Kolter-PCI cards:"), QStringLiteral("PCI-AD12-DAC4, PCI-AD16-DAC4"),
                        QStringLiteral("PCI-AD12, PCI-AD16, PCI-ADGVT")},
                       {QStringLiteral("Pour carte analogique PCI Kolter:"), QStringLiteral("PCI-AD12-DAC4, PCI-AD16-DAC4"),
                        QStringLiteral("PCI-AD12, PCI-AD16, PCI-ADGVT")}));
    CallsOptionChange(ModellCombo);
    CallsOptionChange(Spannungscombo);
}

void TPCIA_Dlg::Fill(TPCIAnalogkarte &device)
{
    ModellCombo->setCurrentIndex(device.CardType());
    Spannungscombo->setCurrentIndex(device.InputRange());
    // A DAC-only card has no input range to choose, so the range combo is disabled.
    Spannungscombo->setEnabled(device.CardType() != TPCIAnalogkarte::kDacOnly);
    PinEdit1->SetPortliste(device.PinEditPorts());
    ShowAddress(*this, device);
    OnOptionChange = [this, &device](QObject *control) {
        // The control passed in tells which combo changed.
        if (control == ModellCombo) {
            if (ModellCombo->currentIndex() == device.CardType())
                return;
            // The ports of the new model take the chosen range again.
            device.SetCardType(ModellCombo->currentIndex());
            // The blocker keeps the range combo from calling OptionChanged while it is set to the
            // new model's range.
            const QSignalBlocker quiet(Spannungscombo);
            Spannungscombo->setCurrentIndex(device.InputRange());
            Spannungscombo->setEnabled(device.CardType() != TPCIAnalogkarte::kDacOnly);
        } else {
            // A range equal to the device's returns early, with no reload.
            if (Spannungscombo->currentIndex() == device.InputRange())
                return;
            device.SetInputRange(Spannungscombo->currentIndex());
        }
        PinEdit1->SetPortliste(device.PinEditPorts());
    };
}

void TPCIA_Dlg::ReadBack(TPCIAnalogkarte &device)
{
    // The address comes first, then the pin list, the ports and the info lines.
    TakeAddress(*this, device);
    device.RebuildPinList();
    device.UpdatePorts();
    device.UpdateInfo();
}

// --- Digital PCI card --------------------------------------------------------------------------

TPCID_Dlg::TPCID_Dlg()
{
    setObjectName(QStringLiteral("PCID_Dlg"));
    // The field's title is "Anschluß" here in place of a hex address.
    FeldTitel->setTitle(QStringLiteral("Anschluß"));
    Modellrahmen = Group(this, "Modellrahmen", QStringLiteral("Modell"), Below(FeldTitel, TCLabDlg::kComboGroupHeight));
    ModellCombo = Combo(Modellrahmen, "ModellCombo", {});
    LayoutColumn(Modellrahmen->geometry().bottom() + 5);
    static const TextTable30 texts{
        {QStringLiteral("PCID_Dlg"), QStringLiteral("Digitale Kolter-PCI-Karte"), QStringLiteral("Digital Kolter-PCI extension card"),
         QStringLiteral("Carte d´extension digitale Kolter-PCI")},
        {QStringLiteral("Modellrahmen"), QStringLiteral("Modell"), QStringLiteral("Type"), QStringLiteral("Type")},
        PinInformation(),
        CancelRow("Button1"),
    };
    // Five models per language; the selected index is the device's CardType.
    ApplyTexts(texts, {{QStringLiteral("ModellCombo"),
                        {QStringLiteral("8 Relais"), QStringLiteral("16 Relais"), QStringLiteral("16 Relais/16 OPTO-IN"),
                         QStringLiteral("16 IN/16 OUT (TTL)"), QStringLiteral("16 IN/16 OUT (OPTO)")},
                        {QStringLiteral("8 Relays"), QStringLiteral("16 Relays"), QStringLiteral("16 Relays/16 Inputs"),
                         QStringLiteral("16 IN/16 OUT (TTL)"), QStringLiteral("16 IN/16 OUT (OPTO)")},
                        {QStringLiteral("8 Relais"), QStringLiteral("16 Relais"), QStringLiteral("16 Relais/16 Entrées"),
                         QStringLiteral("16 IN/16 OUT (TTL)"), QStringLiteral("16 IN/16 OUT (OPTO)")}}});
    SetMemoLines(Lines({QStringLiteral("Universaltreiber für digitale"), QStringLiteral("Kolter PCI-Karten:"), QString(),
                        QStringLiteral("- PCI-Relais-Karte"), QStringLiteral("- PCI-OPTO-Relais-Karte"),
                        QStringLiteral("- PCI-16/16"), QStringLiteral("- OPTO-PCI ...")},
                       {QStringLiteral("For digital Kolter-PCI cards:"), QString(), QStringLiteral("- PCI-Relay card"),
                        QStringLiteral("- PCI-OPTO-Relay card"), QStringLiteral("- PCI-16/16"), QStringLiteral("- OPTO-PCI ...")},
                       {QStringLiteral("Pour cartes digitales Kolter-PCI:"), QString(), QStringLiteral("- Carte relais PCI"),
                        QStringLiteral("- Carte relais PCI-OPTO"), QStringLiteral("- PCI-16/16"),
                        QStringLiteral("- OPTO-PCI ...")}));
    CallsOptionChange(ModellCombo);
}

void TPCID_Dlg::Fill(TPCIDigitalkarte &device)
{
    ModellCombo->setCurrentIndex(device.CardType());
    PinEdit1->SetPortliste(device.PinEditPorts());
    ShowAddress(*this, device);
    // Picking the same model again does nothing; a new model changes the device and reloads the
    // pin editor.
    OnOptionChange = [this, &device](QObject *) {
        if (ModellCombo->currentIndex() == device.CardType())
            return;
        device.SetCardType(ModellCombo->currentIndex());
        PinEdit1->SetPortliste(device.PinEditPorts());
    };
}

void TPCID_Dlg::ReadBack(TPCIDigitalkarte &device)
{
    // Same order as the analogue PCI card: address, pin list, ports, info lines.
    TakeAddress(*this, device);
    device.RebuildPinList();
    device.UpdatePorts();
    device.UpdateInfo();
}

// --- COUNTER-1 ---------------------------------------------------------------------------------

TCounter1Dlg::TCounter1Dlg()
{
    setObjectName(QStringLiteral("Counter1Dlg"));
    FeldTitel->setTitle(QStringLiteral("Anschluß"));
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Oszillator"), Below(FeldTitel, TCLabDlg::kComboGroupHeight));
    // The oscillator list starts empty and is filled by ApplyTexts below.
    CB_OSC = Combo(GroupBox1, "CB_OSC", {});
    LayoutColumn(GroupBox1->geometry().bottom() + 5);
    static const TextTable30 texts{
        {QStringLiteral("GroupBox1"), QStringLiteral("Oszillator"), QStringLiteral("Oscillator"), QStringLiteral("Oscillateur")},
        PinInformation(),
        CancelRow("Button1"),
    };
    // Three oscillator entries per language; the index is written straight into Oscillator.
    ApplyTexts(texts, {{QStringLiteral("CB_OSC"),
                        {QStringLiteral("extern (via Pin 21)"), QStringLiteral("4 MHz (nur optional)"), QStringLiteral("20MHz")},
                        {QStringLiteral("external (via Pin 21)"), QStringLiteral("4 MHz (optional)"), QStringLiteral("20MHz")},
                        {QStringLiteral("externe (via broche 21)"), QStringLiteral("4 MHz (optionnel)"), QStringLiteral("20MHz")}}});
    // The English and French descriptions have one line each.
    SetMemoLines(Lines({QStringLiteral("Kolter COUNTER-1 Karte"), QStringLiteral("für den Anschluß von"),
                        QStringLiteral("drei Inkrementalgebern.")},
                       {QStringLiteral("Kolter COUNTER-1 card")}, {QStringLiteral("Carte Kolter COUNTER-1")}));
}

void TCounter1Dlg::Fill(TCounter1 &device)
{
    // ShowAddress gets a third argument of 4 here, where the other forms use its default.
    ShowAddress(*this, device, 4);
    PinEdit1->SetPortliste(device.PinEditPorts());
    // Out-of-range values show the nearest end: with kOscillators at 3, Oscillator 7 shows entry 2
    // and -1 shows entry 0.
    CB_OSC->setCurrentIndex(std::clamp(int(device.Oscillator), 0, TCounter1::kOscillators - 1));
}

void TCounter1Dlg::ReadBack(TCounter1 &device)
{
    TakeAddress(*this, device);
    device.Oscillator = CB_OSC->currentIndex();
    // No pin list rebuild happens here; only the ports and info lines are refreshed.
    device.UpdatePorts();
    device.UpdateInfo();
}

// --- VModul A/D --------------------------------------------------------------------------------

TVModulAD_Dlg::TVModulAD_Dlg()
{
    setObjectName(QStringLiteral("VModulAD_Dlg"));
    SetLayoutFactors(1.7, 3);
    // This module sits on a COM port, so the form uses ComListe instead of an address.
    FeldTitel->setTitle(QStringLiteral("COM-Port"));
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("AD-Bereich (Jumper!)"), Below(FeldTitel, TCLabDlg::kComboGroupHeight));
    Spannungscombo = Combo(GroupBox1, "Spannungscombo",
                           {QStringLiteral("+/- 10 V"), QStringLiteral("0..10 V"), QStringLiteral("+/-5 V"),
                            QStringLiteral("0..5 V"), QStringLiteral("0..2,5 V"), QStringLiteral("0...25 mA (Shunt)")});
    LayoutColumn(GroupBox1->geometry().bottom() + 5);
    static const TextTable30 texts{
        {QStringLiteral("VModulAD_Dlg"), QStringLiteral("Kolter VModul A/D"), QStringLiteral("Kolter VModul A/D"),
         QStringLiteral("Kolter VModul A/D")},
        {QStringLiteral("GroupBox1"), QStringLiteral("AD-Bereich (Jumper!)"), QStringLiteral("A/D-Range (Jumper!)"),
         QStringLiteral("Plage A/N (Cavalier !)")},
        PinInformation(),
        CancelRow("Button1"),
    };
    ApplyTexts(texts);
    setWindowTitle(QStringLiteral("Kolter VModul A/D"));
    // The box's list: none, COM1 .. COM20.
    const QSignalBlocker quiet(ComListe);
    ComListe->clear();
    // Entry 0 is "KEIN" (none), and index n after it stands for COM n.
    ComListe->addItems(ComItems(NoneItem(QStringLiteral("KEIN")), TVModulAD::HighestComNumber()));
    SetMemoLines({QStringLiteral("Kolter VModul A/D ")});
    CallsOptionChange(Spannungscombo);
}

void TVModulAD_Dlg::Fill(TVModulAD &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    // A COM number beyond the list shows entry 0: with 21 entries, COM 25 shows "KEIN".
    ComListe->setCurrentIndex(device.ComNumber() < ComListe->count() ? device.ComNumber() : 0);
    Spannungscombo->setCurrentIndex(device.Range());
    OnOptionChange = [this, &device](QObject *) {
        if (Spannungscombo->currentIndex() == device.Range())
            return;
        // The pin list is rebuilt here before the editor reloads, unlike on the ADGVT form.
        device.SetRange(Spannungscombo->currentIndex());
        device.RebuildPinList();
        PinEdit1->SetPortliste(device.PinEditPorts());
    };
}

void TVModulAD_Dlg::ReadBack(TVModulAD &device)
{
    // The list index is taken as the COM number, so a number that Fill showed as entry 0 becomes 0
    // on OK.
    device.SetComNumber(ComListe->currentIndex());
    device.UpdateInfo();
    device.UpdatePorts();
}

// --- PCI-DAC 416 -------------------------------------------------------------------------------

TDAC416_Dlg::TDAC416_Dlg()
{
    setObjectName(QStringLiteral("DAC416_Dlg"));
    SetLayoutFactors(1.7, 3);
    FeldTitel->setTitle(QStringLiteral("Basisadresse [HEX]"));
    // The group is 92 pixels high, to hold the range combo and the two radio buttons at 48 and 68.
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Spannungsbereich (Jumper!)"), Below(FeldTitel, 92));
    SpannungsCombo = Combo(GroupBox1, "SpannungsCombo",
                           {QStringLiteral("2,5 Volt"), QStringLiteral("5 Volt"), QStringLiteral("10 Volt")});
    rb_Unipolar = Radio(GroupBox1, "rb_Unipolar", QStringLiteral("unipolar"), 48);
    rb_bipolar = Radio(GroupBox1, "rb_bipolar", QStringLiteral("bipolar"), 68);
    LayoutColumn(GroupBox1->geometry().bottom() + 5);
    static const TextTable30 texts{
        {QStringLiteral("DAC416_Dlg"), QStringLiteral("Kolter PCI-DAC 416"), QStringLiteral("Kolter PCI-DAC 416"),
         QStringLiteral("Kolter PCI-DAC 416")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Spannungsbereich (Jumper!)"), QStringLiteral("Voltage range (Jumpers!)"),
         QStringLiteral("Plage tension (Cavaliers !)")},
        PinInformation(),
        CancelRow("Button1"),
    };
    ApplyTexts(texts);
    setWindowTitle(QStringLiteral("Kolter PCI-DAC 416"));
    // The German lines are the shared lines about matching the card's settings, with no heading.
    SetMemoLines(Lines(kMatchSettingsDe,
                       {QStringLiteral("Enter port address and"), QStringLiteral("voltage range as configured"),
                        QStringLiteral("on the card.")},
                       {QStringLiteral("Entrez l´adresse du port et"), QStringLiteral("la plage de tension comme"),
                        QStringLiteral("configuré sur la carte.")}));
    CallsOptionChange(SpannungsCombo);
    // The two polarity buttons and the combo all run the same OnOptionChange.
    for (QRadioButton *radio : {rb_Unipolar, rb_bipolar})
        connect(radio, &QRadioButton::clicked, this, [this, radio] { OptionChanged(radio); });
}

void TDAC416_Dlg::Fill(TDAC416 &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    ShowAddress(*this, device);
    SpannungsCombo->setCurrentIndex(device.Outputs().Range());
    rb_Unipolar->setChecked(device.Outputs().Unipolar());
    rb_bipolar->setChecked(!device.Outputs().Unipolar());
    OnOptionChange = [this, &device](QObject *) {
        // Range and polarity are compared together; a change in either calls SetRange with both.
        const int range = SpannungsCombo->currentIndex();
        const bool unipolar = rb_Unipolar->isChecked();
        if (range == device.Outputs().Range() && unipolar == device.Outputs().Unipolar())
            return;
        device.SetRange(range, unipolar);
        PinEdit1->SetPortliste(device.PinEditPorts());
    };
}

void TDAC416_Dlg::ReadBack(TDAC416 &device)
{
    // The address comes first, then the pin list, the ports and the info lines.
    TakeAddress(*this, device);
    device.RebuildPinList();
    device.UpdatePorts();
    device.UpdateInfo();
}

// --- ELV ADA 16-2 ------------------------------------------------------------------------------

TADA162DLG::TADA162DLG()
{
    setObjectName(QStringLiteral("ADA162DLG"));
    FeldTitel->setTitle(QStringLiteral("Portadresse [HEX]"));
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Auflösung A/D-Wandler"), Below(FeldTitel, TCLabDlg::kComboGroupHeight));
    // The entries run from 16 bits down to 9 bits; the index is the input Resolution value.
    CB_ADBits = Combo(GroupBox1, "CB_ADBits",
                      {QStringLiteral("16 Bit"), QStringLiteral("15 Bit"), QStringLiteral("14 Bit"), QStringLiteral("13 Bit"),
                       QStringLiteral("12 Bit"), QStringLiteral("11 Bit"), QStringLiteral("10 Bit"), QStringLiteral("  9 Bit")});
    LayoutColumn(GroupBox1->geometry().bottom() + 5);
    static const TextTable30 texts{
        {QStringLiteral("FeldTitel"), QStringLiteral("Portadresse [HEX]"), QStringLiteral("Port address [hex]"),
         QStringLiteral("Adresse port [hex]")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Auflösung A/D-Wandler"), QStringLiteral("A/D converter resolution"),
         QStringLiteral("Résolution convertisseur A/N")},
        {QStringLiteral("OptionsBtn"), QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>"),
         QStringLiteral("&Information broche >>>")},
        CancelRow("Button1"),
    };
    ApplyTexts(texts);
    SetMemoLines(Lines({QStringLiteral("ELV- ADA 16-2 Wandlerkarte"), QStringLiteral("mit acht Analogeingängen  und"),
                        QStringLiteral("acht Analogausgängen +/- 2V.")},
                       {QStringLiteral("ELV ADA 16-2 extension card"), QStringLiteral("with eight analogue inputs"),
                        QStringLiteral("and eight analogue outputs."), QStringLiteral("Range +/- 2 Volt")},
                       {QStringLiteral("Carte d´extension ELV ADA 16-2"), QStringLiteral("avec 8 entrées analogiques"),
                        QStringLiteral("et 8 sorties analogiques."), QStringLiteral("Plage +/- 2 Volt")}));
}

void TADA162DLG::Fill(TADA162 &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    // The address goes straight to ShowPortEdit in hexadecimal via AddressText with argument 3,
    // not through ShowAddress.
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 3));
    CB_ADBits->setCurrentIndex(device.Inputs().Resolution());
}

void TADA162DLG::ReadBack(TADA162 &device)
{
    device.UpdateInfo();
    TakeAddress(*this, device);
    // The resolution is set after the address; no pin list rebuild follows.
    device.SetResolution(CB_ADBits->currentIndex());
    device.UpdatePorts();
}
