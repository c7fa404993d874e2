/*
 * Builds the serial relay card form on top of TCLabDlg, which supplies a COM port list, a spin
 * edit with its label, four hidden radio buttons and memo lines, with texts in three languages.
 * TSerRelaisDlg30 uses the spin edit as the card count. Its option handler applies each change to
 * the device at once and refreshes the pin editor. Fill keeps a snapshot first so that
 * RestoreKonfig can put the cards and pins back. TK8056Dlg30 reuses the same form, but raises the
 * spin edit's maximum and relabels it so that the number is the card's address. Both ReadBacks
 * store the COM index, then call UpdatePorts last.
 */
#include "release3/widgets/devices/sRelDlg.h"
#include "core/text/Sprachen.h"
#include "props/Pin_edit.h"
#include "props/SpinEdit.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace {
}

// Each row holds a key, then its German, English and French text. The keys match the object names
// this constructor and NameButtons give the controls.
const TextTable30 &TsRelDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("FeldTitel"), QStringLiteral("Anschluß"), QStringLiteral("Connection"), QStringLiteral("Port")},
        {QStringLiteral("OptionsBtn"), QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>"),
         QStringLiteral("&Information broche >>>")},
        {QStringLiteral("Button2"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
        {QStringLiteral("Label1"), QStringLiteral("Anzahl der Relaiskarten:"), QStringLiteral("Number of relay cards:"),
         QStringLiteral("Nombre de carte relais:")},
        {QStringLiteral("EineKarte"), QStringLiteral("&1 Relaiskarte"), QStringLiteral("&1 Relay card"),
         QStringLiteral("&1 Carte relais")},
        {QStringLiteral("ZweiKarten"), QStringLiteral("&2 Relaiskarten"), QStringLiteral("&2 Relay cards"),
         QStringLiteral("&2 Cartes relais")},
        {QStringLiteral("DreiKarten"), QStringLiteral("&3 Relaiskarten"), QStringLiteral("&3 Relay cards"),
         QStringLiteral("&3 Cartes relais")},
        {QStringLiteral("VierKarten"), QStringLiteral("&4 Relaiskarten"), QStringLiteral("&4 Relay cards"),
         QStringLiteral("&4 Cartes relais")},
    };
    return table;
}

TsRelDlg::TsRelDlg(QWidget *parent) : TCLabDlg(parent)
{
    setObjectName(QStringLiteral("sRelDlg"));
    // This form names its OK button "Button1" and its Cancel button "Button2".
    DeviceFormSteps30::NameButtons(*this, "Button1", "Button2");
    SetHeightFactor(1.75);
    FeldTitel->setTitle(QStringLiteral("Anschluß"));
    {
        // The blocker keeps the combo's signals quiet while it is cleared and refilled, so no
        // change handler sees the empty or partly filled list.
        const QSignalBlocker quiet(ComListe);
        ComListe->clear();
        // The first entry is the none item. The count passed is one less than kShortComEntries.
        ComListe->addItems(ComItems(NoneItem(QStringLiteral("KEIN")), TCLabDlg::kShortComEntries - 1));
        ComListe->setCurrentIndex(0);
    }
    // The new rows start 5 pixels under the port group box: the label at top, the spin edit at top
    // + 20, and the column laid out from top + 47.
    const int top = FeldTitel->geometry().bottom() + 5;
    Label1 = new QLabel(QStringLiteral("Anzahl der Relaiskarten:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(kFieldLeft, top, kFieldWidth, 18);
    // The count can range from 1 to kMaxCards.
    AnzahlSpin = new TSpinEdit(1, TSerRelais::kMaxCards, this);
    AnzahlSpin->setObjectName(QStringLiteral("AnzahlSpin"));
    AnzahlSpin->setGeometry(kFieldLeft, top + 20, 60, 22);
    // There are four names, one for each of KartenBtn's four slots, in the same order as their
    // text rows in Texts().
    const char *const names[] = {"EineKarte", "ZweiKarten", "DreiKarten", "VierKarten"};
    for (size_t i = 0; i < KartenBtn.size(); ++i) {
        KartenBtn[i] = new QRadioButton(this);
        KartenBtn[i]->setObjectName(QString::fromLatin1(names[i]));
        KartenBtn[i]->hide();
        // The index is captured by value, so each button reports itself to OptionChanged.
        connect(KartenBtn[i], &QRadioButton::clicked, this, [this, i] { OptionChanged(KartenBtn[i]); });
    }
    CallsOptionChange(AnzahlSpin);
    SetMemoLines(DeviceFormSteps30::PickLines(
        {QStringLiteral("Sie können mehrere serielle"), QStringLiteral("Relaiskarten an EINER"),
         QStringLiteral("seriellen Schnittstelle betreiben.")},
        {QStringLiteral("Several serial relay cards"), QStringLiteral("can be connected to a single"),
         QStringLiteral("COM port.")},
        {QStringLiteral("Plusieurs cartes relais"), QStringLiteral("peuvent être conectée sur une seul"),
         QStringLiteral("port COM. (CONRAD)")}));
    LayoutColumn(top + 47);
    // Texts are applied last, after every control named in the table exists.
    ApplyTexts(Texts());
}

TSerRelaisDlg30::TSerRelaisDlg30()
{
    OnOptionChange = [this](QObject *) {
        // Until the first Fill there is no device, so spin edit changes made then, such as those
        // during construction, are ignored.
        if (!m_device)
            return;
        m_device->SetKartenAnz(AnzahlSpin->value());
        // The pin editor's port list depends on the card count, so it is rebuilt after each
        // change.
        PinEdit1->SetPortliste(m_device->PinEditPorts());
    };
}

void TSerRelaisDlg30::Fill(TSerRelais &device)
{
    // m_device is set before the spin edit's value is set at 297, so a change handler fired by
    // that call acts on this device.
    m_device = &device;
    // The snapshot is taken before any change the form can cause, so Cancel can restore the state
    // found here.
    m_snapshot.Keep(device);
    PinEdit1->SetPortliste(device.PinEditPorts());
    ComListe->setCurrentIndex(DeviceFormSteps30::ComListIndex(device.ComNumber, ComListe->count()));
    AnzahlSpin->setValue(device.KartenAnz());
}

void TSerRelaisDlg30::ReadBack(TSerRelais &device)
{
    // SerialReadBack and SetComPort both receive the same combo index. UpdatePorts follows both.
    DeviceFormSteps30::SerialReadBack(device, ComListe->currentIndex());
    device.SetComPort(ComListe->currentIndex());
    device.UpdatePorts();
}

void TSerRelaisDlg30::RestoreKonfig(TIOInterface &device)
{
    // The snapshot is put back before the ports are rebuilt, so the ports follow the restored card
    // count.
    m_snapshot.PutBack(device);
    device.UpdatePorts();
}

TK8056Dlg30::TK8056Dlg30()
{
    // The minimum of 1 stays from the base form, so the address ranges from 1 to 255.
    AnzahlSpin->setMaximum(255);
    Label1->setText(Sprachen::Pick(QStringLiteral("Kartenadresse:"), QStringLiteral("Card address:"),
                                   QStringLiteral("Adresse carte:")));
}

void TK8056Dlg30::Fill(TK8056 &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    ComListe->setCurrentIndex(DeviceFormSteps30::ComListIndex(device.ComNumber, ComListe->count()));
    // The spin edit holds the card's address here, not a count.
    AnzahlSpin->setValue(device.KartenAdresse());
}

void TK8056Dlg30::ReadBack(TK8056 &device)
{
    DeviceFormSteps30::SerialReadBack(device, ComListe->currentIndex());
    device.SetComPort(ComListe->currentIndex());
    device.SetKartenAdresse(AnzahlSpin->value());
    device.UpdatePorts();
}
