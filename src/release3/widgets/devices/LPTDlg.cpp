/*
 * Builds two address forms on a shared base. TPresetAddressDlg lays out two preset radio buttons,
 * a "Selbstdefiniert:" button and the port edit inside FeldTitel. TLPTDlg (LPT presets $378 and
 * $278) and TCon8kDlg (COM presets $3F8 and $2F8) each fill in those presets, add their labels and
 * apply a three-language text table keyed by the widgets' object names. Fill passes the device's
 * ports to the pin editor, selects the button that matches the device's base address and shows the
 * device's description from the Memos table. ReadBack hands the edit's raw text back to the
 * device, whose TakeAddress takes it from there.
 */
#include "release3/widgets/devices/LPTDlg.h"
#include "props/Pin_edit.h"
#include "release3/devices/DeviceRules30.h"
#include "release3/widgets/devices/DeviceFormSteps30.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using DeviceFormSteps30::PickLines;

namespace {

// Height of the address group box, sized to hold the preset buttons at y 20 and 40, the
// user-defined button at 60 and the edit at 84; the column below the box starts at 8 + 112 + 5 =
// 125.
constexpr int kAddressFieldHeight = 112;

// One device's description: its class name, then separate German, English and French line lists.
// The lists may differ in length and in where their blank lines fall.
struct MemoText {
    const char *className;
    QStringList de, en, fr;
};

// The description of each device on the two forms, by class.
const std::vector<MemoText> &Memos()
{
    // A function-local static, built once on the first call and shared by both forms.
    static const std::vector<MemoText> memos{
        {"TLPTInterface",
         {QStringLiteral("Am LPT-Port stehen zwölf"), QStringLiteral("digitale Ausgänge und fünf"),
          QStringLiteral("digitale Eingänge zur Steuerung"), QStringLiteral("externer Hardware bereit.")},
         {QStringLiteral("The LPT-Port offers twelve"), QStringLiteral("digital outputs and five"),
          QStringLiteral("digital inputs for control"), QStringLiteral("of external hardware.")},
         {QStringLiteral("Le port LPT offre douze"), QStringLiteral("sorties digitales et cinq"),
          QStringLiteral("entrées digitales pour piloter"), QStringLiteral("du matériel externe.")}},
        {"TELVAnalyser",
         {QStringLiteral("ELV-Analyzer am LPT-Port:"), QString(), QStringLiteral("- 12 digitale Ausgänge"),
          QStringLiteral("- 12 digitale Eingänge")},
         {QStringLiteral("ELV analyzer on an LPT port:"), QString(), QStringLiteral("- 12 digital outputs"),
          QStringLiteral("- 12 digital inputs")},
         {QStringLiteral("Analyseur ELV sur un port LPT:"), QString(), QStringLiteral("- 12 sorties digitales"),
          QStringLiteral("- 12 entrées digitales")}},
        {"TCSI7001",
         {QStringLiteral("ELV - CSI 7001 Schaltinterface"), QString(), QStringLiteral("- 8 Relais"),
          QStringLiteral("- 8 potentialfreie Eingänge"), QString(), QStringLiteral("Betrieb am LPT-Port.")},
         {QStringLiteral("ELV - CSI 7001 switch interface"), QString(), QStringLiteral("- 8 relays"),
          QStringLiteral("- 8 isolated inputs"), QString(), QStringLiteral("Runs on an LPT port.")},
         {QStringLiteral("ELV - CSI 7001 interface relais"), QString(), QStringLiteral("- 8 relais"),
          QStringLiteral("- 8 entrées isolées"), QString(), QStringLiteral("Fonctionne sur un port LPT.")}},
        {"TSerai18",
         {QStringLiteral("Das SERAI 1-8 wird"), QStringLiteral("über eine COM-Schnittstelle"),
          QStringLiteral("angeschlossen.")},
         {QStringLiteral("The SERAI 1-8 is"), QStringLiteral("connected to a"), QStringLiteral("COM port.")},
         {QStringLiteral("Le SERAI 1-8 se"), QStringLiteral("connecte sur un"), QStringLiteral("port COM.")}},
        {"TSerai610",
         {QStringLiteral("Das SERAI 6-10 wird"), QStringLiteral("über eine COM-Schnittstelle"),
          QStringLiteral("angeschlossen.")},
         {QStringLiteral("The SERAI 6-10 is"), QStringLiteral("connected to a"), QStringLiteral("COM port.")},
         {QStringLiteral("Le SERAI 6-10 se"), QStringLiteral("connecte sur un"), QStringLiteral("port COM.")}},
        {"TSerai812",
         {QStringLiteral("Das SERAI 8-12 wird"), QStringLiteral("über eine COM-Schnittstelle"),
          QStringLiteral("angeschlossen.")},
         {QStringLiteral("The SERAI 8-12 is"), QStringLiteral("connected to a"), QStringLiteral("COM port.")},
         {QStringLiteral("Le SERAI 8-12 se"), QStringLiteral("connecte sur un"), QStringLiteral("port COM.")}},
        {"T8KanalInterface",
         {QStringLiteral("Das 8-Kanal-Interface wird"), QStringLiteral("über eine COM-Schnittstelle"),
          QStringLiteral("angeschlossen:"), QString(), QStringLiteral("- 8 analoge Eingänge, 0..5 V")},
         {QStringLiteral("The 8-channel interface is"), QStringLiteral("connected to a COM port:"), QString(),
          QString(), QStringLiteral("- 8 analogue inputs, 0..5 V")},
         {QStringLiteral("L'interface 8 canaux se"), QStringLiteral("connecte sur un port COM:"), QString(),
          QString(), QStringLiteral("- 8 entrées analogiques, 0..5 V")}},
        {"TADS12",
         {QStringLiteral("Der A/D-Wandler ADS12 wird"), QStringLiteral("über eine COM-Schnittstelle"),
          QStringLiteral("angeschlossen:"), QString(), QStringLiteral("- 8 analoge Eingänge"),
          QStringLiteral("- 0 bis 4.095 Volt")},
         {QStringLiteral("The ADS12 A/D converter is"), QStringLiteral("connected to a COM port:"), QString(),
          QString(), QStringLiteral("- 8 analogue inputs"), QStringLiteral("- 0 to 4.095 volts")},
         {QStringLiteral("Le convertisseur A/D ADS12"), QStringLiteral("se connecte sur un port COM:"), QString(),
          QString(), QStringLiteral("- 8 entrées analogiques"), QStringLiteral("- 0 à 4.095 volts")}},
    };
    return memos;
}

// Scans the table in order and returns the first entry whose class name equals the device's
// ClassName(), passing its three lists to PickLines. A class with no entry gets an empty list.
QStringList MemoOf(const TIOInterface &device)
{
    for (const MemoText &memo : Memos())
        if (device.ClassName() == QLatin1String(memo.className))
            return PickLines(memo.de, memo.en, memo.fr);
    return {};
}

// Every label is a fixed 60 x 18 box at x = 8 inside its parent, so callers choose only the
// vertical position, which places it beside the port edit at y 84.
QLabel *FieldLabel(QWidget *parent, const char *name, const QString &text, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(8, top, 60, 18);
    return label;
}

// The fold-out button (its German caption as the form has it) and Cancel.
TextTable30 CommonAddressTexts(const char *germanFoldOut)
{
    // Only the German fold-out caption differs between the two forms ("erweitert >>>" against
    // "&erweitert >>>"), so it is the only parameter. The English, French and Cancel texts are
    // shared.
    return TextTable30{
        {QStringLiteral("OptionsBtn"), QString::fromLatin1(germanFoldOut), QStringLiteral("&Pin information >>>"),
         QStringLiteral("&Information broche >>>")},
        {QStringLiteral("Button2"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
}

} // namespace

// The preset buttons are left without names or captions here. A derived constructor must call
// SetPresets before the buttons are shown or texts are applied.
TPresetAddressDlg::TPresetAddressDlg(QWidget *parent) : TCLabDlg(parent)
{
    // This form names its OK button "OKBtn" and its Cancel button "Button2".
    DeviceFormSteps30::NameButtons(*this, "OKBtn", "Button2");
    FeldTitel->setTitle(QStringLiteral("Anschluß"));
    FeldTitel->setGeometry(kFieldLeft, 8, kFieldWidth, kAddressFieldHeight);
    ComListe->hide();
    for (size_t i = 0; i < PresetBtn.size(); ++i) {
        PresetBtn[i] = new QRadioButton(FeldTitel);
        PresetBtn[i]->setGeometry(8, 20 + int(i) * 20, kFieldWidth - 16, 18);
        // i is captured by value, so each button reports its own index. The user-defined button
        // below reports -1.
        connect(PresetBtn[i], &QRadioButton::clicked, this, [this, i] { PresetClicked(int(i)); });
    }
    AndereBtn = new QRadioButton(QStringLiteral("Selbstdefiniert:"), FeldTitel);
    AndereBtn->setObjectName(QStringLiteral("AndereBtn"));
    AndereBtn->setGeometry(8, 60, kFieldWidth - 16, 18);
    connect(AndereBtn, &QRadioButton::clicked, this, [this] { PresetClicked(-1); });
    PortEdit->setGeometry(kEditLeft, 84, kFieldWidth - kEditLeft - 8, 22);
    PortEdit->show();
    // Starts the rest of the form just below the address box, at 8 + 112 + 5 = 125.
    LayoutColumn(8 + kAddressFieldHeight + 5);
}

// Stores the presets, then names and captions the buttons one for one. The button captions come
// from here, not from the text tables.
void TPresetAddressDlg::SetPresets(const Preset &first, const Preset &second)
{
    m_presets = {first, second};
    for (size_t i = 0; i < PresetBtn.size(); ++i) {
        PresetBtn[i]->setObjectName(QString::fromLatin1(m_presets[i].name));
        PresetBtn[i]->setText(QString::fromUtf8(m_presets[i].caption));
    }
}

// A valid index writes that preset's address into the edit with AddressText(..., 3) and locks the
// edit, so the preset value is what ReadBack reads. A negative index only unlocks the edit and
// keeps its current text.
void TPresetAddressDlg::PresetClicked(int index)
{
    if (index >= 0 && index < int(m_presets.size()))
        PortEdit->setText(DeviceRules30::AddressText(m_presets[size_t(index)].address, 3));
    PortEdit->setEnabled(index < 0);
}

// If the address equals a preset, for example 0x278 on the LPT form, that button (LPT2) is checked
// and the edit shows the preset's address. Otherwise the user-defined button is checked.
void TPresetAddressDlg::ShowAddress(uint16_t address)
{
    for (size_t i = 0; i < m_presets.size(); ++i) {
        if (m_presets[i].address == address) {
            PresetBtn[i]->setChecked(true);
            PresetClicked(int(i));
            return;
        }
    }
    AndereBtn->setChecked(true);
    PresetClicked(-1);
    // The address is written after PresetClicked(-1), because that call leaves the edit's text
    // unchanged.
    PortEdit->setText(DeviceRules30::AddressText(address, 3));
}

const TextTable30 &TLPTDlg::Texts()
{
    // Built once. Add appends the shared fold-out and Cancel entries to this form's own entries.
    static const TextTable30 table = TextTable30{
        {QStringLiteral("FeldTitel"), QStringLiteral("Anschluß"), QStringLiteral("Port address [HEX]"),
         QStringLiteral("Adresse port [HEX]")},
        {QStringLiteral("AndereBtn"), QStringLiteral("Selbstdefiniert:"), QStringLiteral("User defined:"),
         QStringLiteral("Definition:")},
    }.Add(CommonAddressTexts("erweitert >>>"));
    return table;
}

TLPTDlg::TLPTDlg()
{
    // Must come before ApplyTexts and Fill, since ShowAddress compares against these addresses.
    SetPresets({"LPT1Btn", "LPT1 ($378)", 0x378}, {"LPT2Btn", "LPT2 ($278)", 0x278});
    setObjectName(QStringLiteral("LPTDlg"));
    setWindowTitle(QStringLiteral("Dialog"));
    // Positioned at y 86, level with the port edit at y 84.
    Label2 = FieldLabel(FeldTitel, "Label2", QStringLiteral("Port:"), 86);
    ApplyTexts(Texts());
}

// The pin editor is filled first, then the address and the description, so the form reflects the
// device as it is now.
void TLPTDlg::Fill(TLPTInterface &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    ShowAddress(device.BaseAddress);
    SetMemoLines(MemoOf(device));
}

// The edit's text is stored unparsed; TakeAddress on the device converts it, and what happens with
// invalid text is up to that method.
void TLPTDlg::ReadBack(TLPTInterface &device)
{
    device.BaseAddressText = PortEdit->text();
    device.TakeAddress();
}

const TextTable30 &TCon8kDlg::Texts()
{
    static const TextTable30 table = TextTable30{
        {QStringLiteral("FeldTitel"), QStringLiteral("Anschluß"), QStringLiteral("COM-Port"), QStringLiteral("Port COM")},
        {QStringLiteral("AndereBtn"), QStringLiteral("Selbstdefiniert:"), QStringLiteral("User defined:"),
         QStringLiteral("Paramètres:")},
        {QStringLiteral("Label1"), QStringLiteral("Basis-"), QStringLiteral("Port-"), QStringLiteral("Port-")},
        {QStringLiteral("Label2"), QStringLiteral("adresse"), QStringLiteral("address"), QStringLiteral("addresse")},
    }.Add(CommonAddressTexts("&erweitert >>>"));
    return table;
}

TCon8kDlg::TCon8kDlg()
{
    // The same preset layout as the LPT form, with COM-port addresses.
    SetPresets({"Com1Btn", "Com1 ($3F8)", 0x3F8}, {"Com2Btn", "Com2 ($2F8)", 0x2F8});
    setObjectName(QStringLiteral("Con8kDlg"));
    SetHeightFactor(1.8);
    // The two labels stack "Basis-" and "adresse" at y 80 and 94, so together they span the edit
    // at y 84.
    Label1 = FieldLabel(FeldTitel, "Label1", QStringLiteral("Basis-"), 80);
    Label2 = FieldLabel(FeldTitel, "Label2", QStringLiteral("adresse"), 94);
    ApplyTexts(Texts());
}

void TCon8kDlg::Fill(TUartBox &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    ShowAddress(device.BaseAddress);
    SetMemoLines(MemoOf(device));
}

// Mirrors TLPTDlg::ReadBack: the raw edit text goes to the device, and TakeAddress turns it into
// the address.
void TCon8kDlg::ReadBack(TUartBox &device)
{
    device.BaseAddressText = PortEdit->text();
    device.TakeAddress();
}
