/*
 * Builds the configuration forms for the LabJack U12 (also used for the Voltcraft AD-USB), the
 * LabJack UE9 and the BMC PC20, plus the small modal pin dialogs opened from the pin editor. Each
 * form's ShowKonfigDialog checks the device's library or control first and returns mrCancel before
 * the shared dialog runs. Fill copies device fields into the controls. ReadBack writes them back
 * and then calls UpdatePorts and RebuildPinList, so the pin list matches the new settings. The
 * Edit…Pin30 functions build a dialog on the stack, seed it from the pin's spare slots, run exec
 * and change the pin only when the result is mrOK.
 */
#include "release3/widgets/devices/LabJackDlgs30.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"
#include "hardware/makers/PinSettings.h"
#include "hardware/serial_usb/voltcraft/Voltcraft_AD_USB.h"
#include "props/Pin_edit.h"
#include "props/SpinEdit.h"
#include "release3/devices/DeviceRules30.h"
#include "release3/devices/MissingControl30.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace CardForm30;

namespace {

// Text row keyed to the object name "CancelBtn" that AddButtons gives the Cancel button, so
// ApplyTexts can relabel it in German, English or French.
TextRow30 CancelBtnRow()
{
    return {QStringLiteral("CancelBtn"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")};
}

// Keyed to "cbDisable", the object name DisableBox gives its checkbox.
TextRow30 DisableRow()
{
    return {QStringLiteral("cbDisable"), QStringLiteral("Kanal &deaktivieren"), QStringLiteral("&Disable channel"),
            QStringLiteral("&Désactiver")};
}

// OK and Cancel at the foot of a small pin dialog.
void AddButtons(TDialog30 &dialog, QPushButton *&ok, QPushButton *&cancel, int top)
{
    // OK is the default button, so Enter ends the dialog the same way a click on OK does.
    ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    ok->setGeometry(8, top, 88, 25);
    cancel = new QPushButton(QStringLiteral("&Abbrechen"), &dialog);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setGeometry(104, top, 88, 25);
    // These result codes are what the Edit…Pin30 functions compare with exec's return value before
    // writing a pin.
    dialog.EndsWith(ok, TDialog30::mrOK);
    dialog.EndsWith(cancel, TDialog30::mrCancel);
    // The dialog height follows the button row: 25 px buttons plus an 8 px margin. For example,
    // top = 92 gives 125 px, and top = 116 gives 149 px.
    dialog.setFixedSize(200, top + 33);
}

// A checkbox 184 px wide at `top`; callers place it between the group box and the button row.
QCheckBox *DisableBox(QWidget *parent, int top)
{
    auto *box = new QCheckBox(QStringLiteral("Kanal &deaktivieren"), parent);
    box->setObjectName(QStringLiteral("cbDisable"));
    box->setGeometry(8, top, 184, 20);
    return box;
}

// An analogue input the pin dialogs configure: scalable and read from the device.
bool AnalogueInput(const TPin &pin) { return pin.Scalable && pin.Direction == 0 && !PinSettings::IsDigital(pin); }

} // namespace

// --- LabJack U12 and Voltcraft AD-USB ----------------------------------------------------------

TU12Dlg::TU12Dlg() { setObjectName(QStringLiteral("U12Dlg")); }

int TU12Dlg::ShowKonfigDialog(TIOInterface &device)
{
    // The U12 needs its library, the AD-USB boxes their ActiveX control;
    // without it the form does not open.
    if (auto *u12 = dynamic_cast<TLabJack_U12 *>(&device)) {
        if (!u12->CheckDriver())
            return mrCancel;
    } else if (auto *adusb = dynamic_cast<TVoltcraft_AD_USB *>(&device); !adusb || !adusb->HasControl()) {
        MissingControl30::Warn(MissingControl30::Device::VoltcraftADUSB);
        return mrCancel;
    }
    return TDeviceKonfigDlg30::ShowKonfigDialog(device);
}

void TU12Dlg::Fill(TIOInterface &device)
{
    // The pointer is kept because ConfigurePin receives only the editor, not the device; it stays
    // null until the first Fill.
    m_device = &device;
    PinEdit1->SetPortliste(device.PinEditPorts());
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 4));
    // The field caption and the memo lines depend only on whether the device is a U12; every other
    // device gets the AD-USB texts.
    if (dynamic_cast<TLabJack_U12 *>(&device)) {
        FeldTitel->setTitle(Pick("Lokale ID [HEX]", "Local ID [HEX]", "ID local [HEX]"));
        SetMemoLines({QStringLiteral("LabJack U12"), QString(), QStringLiteral("www.labjack.com")});
    } else {
        FeldTitel->setTitle(Pick("Gerät [HEX]", "Device [HEX]", "ID [HEX]"));
        SetMemoLines({QStringLiteral("Voltcraft AD-USB")});
    }
}

void TU12Dlg::ReadBack(TIOInterface &device)
{
    device.UpdateInfo();
    // The hex text becomes BaseAddress before UpdatePorts and RebuildPinList, so the ports and the
    // pin list are rebuilt for the new ID.
    device.BaseAddress = IoPorts::HexToWord(PortEdit->text());
    device.UpdatePorts();
    device.RebuildPinList();
}

void TU12Dlg::ConfigurePin(TPinEdit &editor)
{
    TPin *pin = m_device ? SelectedPin(*m_device, editor) : nullptr;
    // Nothing happens with no device filled, no selection, or a pin that is not a scalable,
    // direction 0, non-digital input.
    if (!pin || !AnalogueInput(*pin))
        return;
    EditU12Pin30(*pin, this);
    // The selected pin is redrawn after OK and after Cancel alike, so any new limits show in the
    // editor.
    editor.ShowPin(editor.SelectedPin());
}

// EditU12Pin30 stores the mode list's index (0 single ended, 1 differential) in spare byte 1 and
// the range list's index 0..7 in spare int 2. The item order here is therefore part of the stored
// format.
TU12PinConfigDlg::TU12PinConfigDlg(QWidget *parent) : TDialog30(parent)
{
    setObjectName(QStringLiteral("U12PinConfigDlg"));
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Bereich"), {8, 8, 184, 76});
    cbMode = Combo(GroupBox1, "cbMode", {QStringLiteral("single ended"), QStringLiteral("differential")}, 20);
    cbRange = new QComboBox(GroupBox1);
    cbRange->setObjectName(QStringLiteral("cbRange"));
    cbRange->addItems({QStringLiteral("+/- 20"), QStringLiteral("+/- 10"), QStringLiteral("+/- 5"), QStringLiteral("+/- 4"),
                       QStringLiteral("+/- 2,5"), QStringLiteral("+/- 2"), QStringLiteral("+/- 1,25"), QStringLiteral("+/- 1")});
    cbRange->setGeometry(8, 46, 120, 22);
    Label1 = new QLabel(QStringLiteral("Volt"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(136, 46, 40, 22);
    AddButtons(*this, OKBtn, CancelBtn, 92);
    ApplyTexts({{QStringLiteral("GroupBox1"), QStringLiteral("Bereich"), QStringLiteral("Range"), QStringLiteral("Gamme")},
                CancelBtnRow()});
    // A change in either list reruns the rule, which may force and lock the range.
    connect(cbMode, &QComboBox::currentIndexChanged, this, [this] { ApplyRule(); });
    connect(cbRange, &QComboBox::currentIndexChanged, this, [this] { ApplyRule(); });
}

void TU12PinConfigDlg::ApplyRule()
{
    // U12RangeFree gets the mode index and whether the mode list is enabled; only when it allows a
    // free range is the range list unlocked.
    if (DeviceRules30::U12RangeFree(cbMode->currentIndex(), cbMode->isEnabled())) {
        cbRange->setEnabled(true);
        return;
    }
    // The blocker keeps the forced setCurrentIndex from emitting currentIndexChanged and calling
    // ApplyRule again through the connection above.
    const QSignalBlocker quiet(cbRange);
    cbRange->setCurrentIndex(DeviceRules30::kU12SingleEndedRange);
    cbRange->setEnabled(false);
}

int EditU12Pin30(TPin &pin, QWidget *parent, bool modeEnabled)
{
    TU12PinConfigDlg dialog(parent);
    dialog.setWindowTitle(pin.Beschreibung);
    // Any nonzero spare byte 1 shows as differential (index 1); zero shows as single ended.
    dialog.cbMode->setCurrentIndex(PinSettings::SpareByte(pin, 1) != 0 ? 1 : 0);
    dialog.cbMode->setEnabled(modeEnabled);
    // Stored range values outside 0..7 are clamped to the list ends. For example, 9 shows "+/- 1"
    // and -3 shows "+/- 20".
    dialog.cbRange->setCurrentIndex(std::clamp(PinSettings::SpareInt(pin, 2), 0, 7));
    // Called explicitly because setEnabled on the mode list emits no index change, yet
    // U12RangeFree depends on the enabled state.
    dialog.ApplyRule();
    const int result = dialog.exec();
    // Cancel or any other result returns with the pin untouched.
    if (result != TDialog30::mrOK)
        return result;
    PinSettings::SpareInt(pin, 2) = dialog.cbRange->currentIndex();
    PinSettings::SpareByte(pin, 1) = uint8_t(dialog.cbMode->currentIndex());
    // Upper comes from SymmetricRange for the chosen index, and Lower is set to its negative, so
    // the span is always symmetric about zero.
    const DeviceRules30::PinRange range = DeviceRules30::SymmetricRange(dialog.cbRange->currentIndex());
    pin.Upper = range.upper;
    pin.Lower = -pin.Upper;
    return result;
}

// --- LabJack UE9 -------------------------------------------------------------------------------

TUE9Dlg::TUE9Dlg()
{
    setObjectName(QStringLiteral("UE9Dlg"));
    // The field title takes the card-number caption; the options button is relabelled below, and
    // the memo is dropped.
    FeldTitel->setTitle(CardNumberCaption());
    ApplyTexts({{QStringLiteral("OptionsBtn"), QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>"),
                 QStringLiteral("&Information broche >>>")}});
    DropMemo();
}

int TUE9Dlg::ShowKonfigDialog(TIOInterface &device)
{
    // The static_cast requires that this form is shown only for a UE9. A failed CheckDriver
    // returns mrCancel before the base dialog opens.
    if (!static_cast<TLabJack_UE9 &>(device).CheckDriver())
        return mrCancel;
    return TDeviceKonfigDlg30::ShowKonfigDialog(device);
}

void TUE9Dlg::Fill(TLabJack_UE9 &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    // The text shown is kept so ReadBack can tell whether the user changed the number.
    m_shownNumber = DeviceRules30::AddressText(device.BaseAddress, 3);
    ShowPortEdit(m_shownNumber);
    // Installed on every Fill with the device captured. Unlike the U12 form, it opens a dialog for
    // any selected pin, and EditUE9Pin30 picks the digital or the analogue one.
    PinEdit1->OnConfigure = [this, &device](TPinEdit &editor) {
        if (TPin *pin = SelectedPin(device, editor)) {
            EditUE9Pin30(*pin, this);
            editor.ShowPin(editor.SelectedPin());
        }
    };
    // Every line has its dialog, the digital ones included.
    PinEdit1->OnPinChange = [](TPinEdit &editor) { editor.ConfigBtn->setEnabled(editor.SelectedPin() != nullptr); };
}

void TUE9Dlg::ReadBack(TLabJack_UE9 &device)
{
    device.UpdateInfo();
    // BaseAddress always takes the parsed text. Address is rewritten in decimal only when the text
    // differs from what Fill showed; for example, typing "1A" gives BaseAddress 26 and Address
    // "26".
    device.BaseAddress = IoPorts::HexToWord(PortEdit->text());
    // The device is opened by its address text; a number typed here
    // becomes it, an address kept as it was is not overwritten.
    if (PortEdit->text() != m_shownNumber)
        device.Address = QString::number(device.BaseAddress);
    device.RebuildPinList();
    device.UpdatePorts();
}

// EditUE9Pin30 stores the polarity index in spare byte 2, the range index 0..3 in spare int 2 and
// the checkbox in spare int 4.
TUE9PinConfigDlg::TUE9PinConfigDlg(QWidget *parent) : TDialog30(parent)
{
    setObjectName(QStringLiteral("UE9PinConfigDlg"));
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Bereich"), {8, 8, 184, 76});
    cbPolarity = Combo(GroupBox1, "cbPolarity", {QStringLiteral("unipolar"), QStringLiteral("bipolar")}, 20);
    cbRange = new QComboBox(GroupBox1);
    cbRange->setObjectName(QStringLiteral("cbRange"));
    cbRange->addItems({QStringLiteral("5,000"), QStringLiteral("2,500"), QStringLiteral("1,250"), QStringLiteral("0,625")});
    cbRange->setGeometry(8, 46, 120, 22);
    Label1 = new QLabel(QStringLiteral("Volt"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(136, 46, 40, 22);
    // At y = 90 the box sits below the group box, which spans 8..84; the buttons follow at 116.
    cbDisable = DisableBox(this, 90);
    AddButtons(*this, OKBtn, CancelBtn, 116);
    ApplyTexts({{QStringLiteral("GroupBox1"), QStringLiteral("Bereich"), QStringLiteral("Range"), QStringLiteral("Gamme")},
                CancelBtnRow(),
                DisableRow()});
    connect(cbPolarity, &QComboBox::currentIndexChanged, this, [this] { ApplyRule(); });
    // Range changes are not connected, because only polarity and the disable box change what is
    // enabled or forced.
    connect(cbDisable, &QCheckBox::toggled, this, [this] { ApplyRule(); });
}

void TUE9PinConfigDlg::ApplyRule()
{
    // Disabling greys the lists but keeps their values, so unchecking the box brings back the
    // former choice.
    const bool off = cbDisable->isChecked();
    cbPolarity->setEnabled(!off);
    const bool bipolar = cbPolarity->currentIndex() == 1;
    if (bipolar) {
        // A bipolar input has the one range of 5 V.
        const QSignalBlocker quiet(cbRange);
        cbRange->setCurrentIndex(0);
    }
    // For example, bipolar and not disabled forces range 0 and locks it, while unipolar and
    // disabled keeps the range index but greys the list.
    cbRange->setEnabled(!off && !bipolar);
}

// The direction list's index (0 input, 1 output) is written straight to pin.Direction on OK.
// Toggling the box only greys the list until then.
TDigitalPinConfigDlg::TDigitalPinConfigDlg(QWidget *parent) : TDialog30(parent)
{
    setObjectName(QStringLiteral("DigitalPinConfigDlg"));
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Konfiguration"), {8, 8, 184, 50});
    cbDirection = Combo(GroupBox1, "cbDirection", {Pick("Eingang", "Input", "Entrée"), Pick("Ausgang", "Output", "Sortie")}, 20);
    cbDisable = DisableBox(this, 64);
    AddButtons(*this, OKBtn, CancelBtn, 90);
    ApplyTexts({{QStringLiteral("GroupBox1"), QStringLiteral("Konfiguration"), QStringLiteral("Configuration"),
                 QStringLiteral("Configuration")},
                CancelBtnRow(),
                DisableRow()});
    connect(cbDisable, &QCheckBox::toggled, this, [this](bool off) { cbDirection->setEnabled(!off); });
}

int EditUE9Pin30(TPin &pin, QWidget *parent)
{
    // Spare int 4 holds the disabled flag for both kinds of line.
    const bool disabled = PinSettings::SpareInt(pin, 4) != 0;
    if (PinSettings::IsDigital(pin)) {
        TDigitalPinConfigDlg dialog(parent);
        dialog.setWindowTitle(pin.Beschreibung);
        // Any Direction other than 1 shows as input.
        dialog.cbDirection->setCurrentIndex(pin.Direction == 1 ? 1 : 0);
        dialog.cbDisable->setChecked(disabled);
        dialog.cbDirection->setEnabled(!disabled);
        const int result = dialog.exec();
        if (result == TDialog30::mrOK) {
            // On OK, the index becomes the direction: 0 for input, 1 for output.
            pin.Direction = uint8_t(dialog.cbDirection->currentIndex());
            PinSettings::SpareInt(pin, 4) = dialog.cbDisable->isChecked() ? 1 : 0;
        }
        return result;
    }
    TUE9PinConfigDlg dialog(parent);
    dialog.setWindowTitle(pin.Beschreibung);
    dialog.cbPolarity->setCurrentIndex(PinSettings::SpareByte(pin, 2) != 0 ? 1 : 0);
    // Clamped to the four-item list, so a stored 5 shows "0,625".
    dialog.cbRange->setCurrentIndex(std::clamp(PinSettings::SpareInt(pin, 2), 0, 3));
    dialog.cbDisable->setChecked(disabled);
    // Needed because the setters above emit no signal when a value already matches the default,
    // for example for an enabled unipolar pin.
    dialog.ApplyRule();
    const int result = dialog.exec();
    if (result != TDialog30::mrOK)
        return result;
    const bool bipolar = dialog.cbPolarity->currentIndex() == 1;
    PinSettings::SpareInt(pin, 2) = dialog.cbRange->currentIndex();
    PinSettings::SpareByte(pin, 2) = bipolar ? 1 : 0;
    // UE9Range supplies both bounds from the range index and the polarity, rather than mirroring
    // Upper as the U12 dialog does.
    const DeviceRules30::PinRange range = DeviceRules30::UE9Range(dialog.cbRange->currentIndex(), bipolar);
    pin.Lower = range.lower;
    pin.Upper = range.upper;
    // The disabled flag is saved as well; a disabled channel still keeps its chosen range and
    // limits.
    PinSettings::SpareInt(pin, 4) = dialog.cbDisable->isChecked() ? 1 : 0;
    return result;
}

// --- BMC PC20 ----------------------------------------------------------------------------------

TDlg_PC20::TDlg_PC20()
{
    setObjectName(QStringLiteral("Dlg_PC20"));
    SetLayoutFactors(1.9, 3);
    // This form names its OK button "OKBtn".
    Button2->setObjectName(QStringLiteral("OKBtn"));
    // Button1 takes the object name "Button2", so the "Button2" text row below relabels it as
    // Cancel.
    Button1->setObjectName(QStringLiteral("Button2"));
    FeldTitel->setTitle(QStringLiteral("Gerät-ID"));
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Analogspannung (Jumper!)"), Below(FeldTitel, 49));
    const QString voltage = Pick("Analogspannung ", "Analogue voltage ", "Tension analogique ");
    cb_ADSpannung = Combo(GroupBox1, "cb_ADSpannung",
                          {voltage + QStringLiteral("10V"), voltage + QStringLiteral("5V"), voltage + QStringLiteral("2V"),
                           voltage + QStringLiteral("1V")});
    // The height 20 + 4·26 leaves one 26 px row for each digital group, matching the combo tops at
    // 20 + 26·g.
    GroupBox2 = Group(this, "GroupBox2", QStringLiteral("Digital In/Out"), Below(GroupBox1, 20 + 4 * 26));
    // Each of the four lists covers eight digital lines: index 0 means input, index 1 means
    // output.
    const char *const ranges[4] = {"01..08", "09..16", "17..24", "25..32"};
    const char *const names[4] = {"cb_EA0", "cb_EA1", "cb_EA2", "cb_EA3"};
    for (int g = 0; g < 4; ++g) {
        const QString head = Pick("Digital ", "Digital ", "Digitale ") + QString::fromLatin1(ranges[g]);
        cb_EA[g] = Combo(GroupBox2, names[g],
                         {head + Pick(" : EINGANG", " : INPUT", " : ENTREE"), head + Pick(" : AUSGANG", " : OUPUT", " : SORTIE")},
                         20 + 26 * g);
    }
    // The rest of the column starts 5 px below the digital group.
    LayoutColumn(GroupBox2->geometry().bottom() + 5);
    ApplyTexts({{QStringLiteral("Dlg_PC20"), QStringLiteral("BMC-PC20"), QStringLiteral("BMC-PC20"), QStringLiteral("BMC-PC20")},
                {QStringLiteral("FeldTitel"), QStringLiteral("Gerät-ID"), QStringLiteral("Device ID"),
                 QStringLiteral("Identification ID")},
                {QStringLiteral("GroupBox1"), QStringLiteral("Analogspannung (Jumper!)"),
                 QStringLiteral("Analogue voltage (Jumper!)"), QStringLiteral("Tension analogique (Cavalier !)")},
                {QStringLiteral("Button2"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
                {QStringLiteral("OptionsBtn"), QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>"),
                 QStringLiteral("&Information broche >>>")}});
    setWindowTitle(QStringLiteral("BMC-PC20"));
    DropMemo();
}

int TDlg_PC20::ShowKonfigDialog(TIOInterface &device)
{
    // The static_cast requires a PC20. Without its control, a warning appears and mrCancel returns
    // without opening the form.
    if (!static_cast<TBMC_PC20 &>(device).HasControl()) {
        MissingControl30::Warn(MissingControl30::Device::BMCPC20);
        return mrCancel;
    }
    return TDeviceKonfigDlg30::ShowKonfigDialog(device);
}

void TDlg_PC20::Fill(TBMC_PC20 &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    // The ID is shown in a spin box limited to 0..kMaxBaseAddressValue rather than as hex text.
    ShowPortSpin(device.BaseAddress, 0, TIOInterface::kMaxBaseAddressValue);
    // RangeIndex is the list index directly: 0 for 10V, 1 for 5V, 2 for 2V, 3 for 1V.
    cb_ADSpannung->setCurrentIndex(device.RangeIndex);
    for (int g = 0; g < 4; ++g)
        cb_EA[g]->setCurrentIndex(device.Group(g).IsInput() ? 0 : 1);
}

void TDlg_PC20::ReadBack(TBMC_PC20 &device)
{
    device.UpdateInfo();
    device.BaseAddress = uint16_t(PortNumber(device.BaseAddress));
    device.RangeIndex = cb_ADSpannung->currentIndex();
    for (int g = 0; g < 4; ++g)
        device.Group(g).SetInput(cb_EA[g]->currentIndex() != 1);
    device.UpdatePorts();
    device.RebuildPinList();
}
