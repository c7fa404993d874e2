/*
 * Builds the forms for serial meters on a COM port (TDMMDlg) and HID meters on USB (THIDDlg). Each
 * constructor creates its widgets with object names, lays them out, binds OK and Cancel to
 * results, and then applies its language table, whose keys are those object names. Fill loads the
 * device's lists and current selection into the form. ReadBack writes the choices back, so the
 * list indexes it reads only mean something after Fill has filled those lists from the same
 * device. ModelIndex is shared by both forms to find the stored model.
 */
#include "release3/widgets/devices/DMMDlg.h"
#include "core/text/Sprachen.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "release3/widgets/devices/DeviceFormSteps30.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


QPushButton *Button(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The stretch pushes both buttons to the right. The order of the arguments is their order on
// screen, and both forms put OK first.
QHBoxLayout *ButtonRow(QPushButton *first, QPushButton *second)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

} // namespace

int TDMMDlg::ModelIndex(const QStringList &models, const QString &name)
{
    // If a name appears more than once, the last match is used. A name that is missing, or an
    // empty list, selects entry 0: "X" in {"A","B"} gives 0.
    const int index = int(models.lastIndexOf(name));
    return index >= 0 ? index : 0;
}

const TextTable30 &TDMMDlg::Texts()
{
    // Each row holds an object name and its German, English and French texts. Here Button2 is
    // Cancel, as in the constructor.
    static const TextTable30 table{
        {QStringLiteral("Label1"), QStringLiteral("Modell"), QStringLiteral("Type"), QStringLiteral("Type")},
        {QStringLiteral("Label2"), QStringLiteral("Anschluss"), QStringLiteral("COM port"), QStringLiteral("Port COM")},
        {QStringLiteral("Button2"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

TDMMDlg::TDMMDlg()
{
    setObjectName(QStringLiteral("DMMDlg"));
    setWindowTitle(QStringLiteral("Multimeter-Interface"));
    Label1 = new QLabel(QStringLiteral("Modell"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ModellListe = new QComboBox(this);
    ModellListe->setObjectName(QStringLiteral("ModellListe"));
    ModellListe->setMaxVisibleItems(20);
    ModellListe->setMinimumWidth(200);
    Label2 = new QLabel(QStringLiteral("Anschluss"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComListe = new QComboBox(this);
    ComListe->setObjectName(QStringLiteral("ComListe"));
    // The count passed is kShortComEntries − 1, which is 9.
    ComListe->addItems(TCLabDlg::ComItems(TCLabDlg::NoneItem(QStringLiteral("KEIN")), TCLabDlg::kShortComEntries - 1));
    Button1 = Button(this, "Button1", QStringLiteral("&OK"));
    Button1->setDefault(true);
    Button2 = Button(this, "Button2", QStringLiteral("&Abbrechen"));
    // Button1 is OK in this form, while in the card dialog Button2 is OK.
    EndsWith(Button1, mrOK);
    EndsWith(Button2, mrCancel);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ModellListe, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComListe, 1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(ButtonRow(Button1, Button2));
    // This runs last so the table's texts replace the German captions set above.
    ApplyTexts(Texts());
}

// The argument is ignored; the title comes from m_caption, which reflects the device last passed
// to Fill.
void TDMMDlg::SetCaption(const QString &) { setWindowTitle(m_caption); }

void TDMMDlg::Fill(TDMMInterface &device)
{
    // The title depends on the device's class name: Hygrotec and Sartorius classes get their own
    // titles, and every other class gets the multimeter title.
    const QString kind = device.ClassName();
    if (kind == QLatin1String("THygrotecInterface"))
        m_caption = QStringLiteral("HYGROSENS");
    else if (kind == QLatin1String("TSartoriusInterface"))
        m_caption = Sprachen::Pick(QStringLiteral("Sartorius-Waage"), QStringLiteral("Sartorius scales"),
                                   QStringLiteral("Balances Sartorius"));
    else
        m_caption = Sprachen::Pick(QStringLiteral("Multimeter (COM)"), QStringLiteral("Multimeter (COM)"),
                                   QStringLiteral("Multimètre (COM)"));
    // Clearing first keeps a second Fill from appending to the previous device's models.
    ModellListe->clear();
    ModellListe->addItems(device.ModelList());
    ModellListe->setCurrentIndex(ModelIndex(device.ModelList(), device.Name));
    // ComListIndex turns the stored COM number into a list position and is also given the entry
    // count.
    ComListe->setCurrentIndex(DeviceFormSteps30::ComListIndex(device.ComNumber, ComListe->count()));
}

void TDMMDlg::ReadBack(TDMMInterface &device)
{
    // The old COM number and the address of the current meter object are kept so the check below
    // can tell whether SerialReadBack or SetModel changed the line or replaced the meter.
    const int oldCom = device.ComNumber;
    const TSerialMultimeter *oldMeter = &device.Meter();
    DeviceFormSteps30::SerialReadBack(device, ComListe->currentIndex());
    // An index of −1 means nothing is selected (an empty list); the model and Name then stay as
    // they were.
    if (ModellListe->currentIndex() >= 0) {
        const QString chosen = ModellListe->currentText();
        device.SetModel(device.ModelCode(chosen));
        device.Name = chosen;
    }
    // During a run the meter goes on as its new model or on its new line.
    if (device.Running && (&device.Meter() != oldMeter || device.ComNumber != oldCom)) {
        // The meter may be a new object after SetModel, so it is given the port and its watchdog
        // is switched on again.
        device.Meter().SetComPort(device.ComNumber);
        device.Meter().Watchdog().SetEnabled(true);
    }
    // This runs after the check above, so that comparison saw ComNumber as SerialReadBack left it.
    device.SetComPort(ComListe->currentIndex());
}

const TextTable30 &THIDDlg::Texts()
{
    // In this form Button1 is Cancel, so its row carries the Cancel texts.
    static const TextTable30 table{
        {QStringLiteral("Button1"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
        {QStringLiteral("GroupBox2"), QStringLiteral("HID-Gerätetreiber"), QStringLiteral("Device driver"),
         QStringLiteral("Driver module")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Unterstütztes Gerät"), QStringLiteral("Supported device"),
         QStringLiteral("Composants supportés")},
    };
    return table;
}

THIDDlg::THIDDlg()
{
    setObjectName(QStringLiteral("HIDDlg"));
    GroupBox2 = new QGroupBox(QStringLiteral("HID-Gerätetreiber"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    TreiberCombo = new QComboBox(GroupBox2);
    TreiberCombo->setObjectName(QStringLiteral("TreiberCombo"));
    TreiberCombo->setMinimumWidth(260);
    (new QVBoxLayout(GroupBox2))->addWidget(TreiberCombo);
    GroupBox1 = new QGroupBox(QStringLiteral("Unterstütztes Gerät"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ModellListe = new QComboBox(GroupBox1);
    ModellListe->setObjectName(QStringLiteral("ModellListe"));
    (new QVBoxLayout(GroupBox1))->addWidget(ModellListe);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Read-only and disabled, at most 48 pixels high, the memo only shows the instructions.
    Memo1->setEnabled(false);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setMaximumHeight(48);
    Memo1->setPlainText(DeviceFormSteps30::PickLines(
                            {QStringLiteral("Wählen Sie den Treiber und das Gerät aus."),
                             QStringLiteral("Das Gerät muss am USB angeschlossen sein.")},
                            {QStringLiteral("Please select the driver and the device."),
                             QStringLiteral("The device must be connected to the USB.")},
                            {QStringLiteral("Sélectionnez le driver et le module."),
                             QStringLiteral("Le module doit être connecté au port USB.")})
                            .join(QLatin1Char('\n')));
    Button1 = Button(this, "Button1", QStringLiteral("&Abbrechen"));
    Button2 = Button(this, "Button2", QStringLiteral("&OK"));
    Button2->setDefault(true);
    EndsWith(Button2, mrOK);
    EndsWith(Button1, mrCancel);
    // activated is emitted only when the user picks an entry, not on setCurrentIndex, so the flag
    // marks a real choice.
    connect(TreiberCombo, &QComboBox::activated, this, [this] { m_userChoseDevice = true; });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox1);
    layout->addWidget(Memo1);
    layout->addLayout(ButtonRow(Button2, Button1));
    ApplyTexts(Texts());
}

// The argument is ignored; the title is always the USB multimeter text in the current language.
void THIDDlg::SetCaption(const QString &)
{
    setWindowTitle(Sprachen::Pick(QStringLiteral("Multimeter (USB)"), QStringLiteral("Multimeter (USB)"),
                                  QStringLiteral("Multimètre (USB)")));
}

void THIDDlg::Fill(THID_DMM &device)
{
    // The HID devices are listed anew on each Fill, so the list shows the ones present now.
    device.EnumerateDevices();
    TreiberCombo->clear();
    for (const TDeviceInfo &info : device.Devices)
        TreiberCombo->addItem(info.Text);
    TreiberCombo->setCurrentIndex(device.FindDevice(device.Chosen));
    // The flag is cleared after the list is filled, so only a later pick in the list counts as a
    // choice.
    m_userChoseDevice = false;
    ModellListe->clear();
    ModellListe->addItems(THID_DMM::Models());
    ModellListe->setCurrentIndex(TDMMDlg::ModelIndex(THID_DMM::Models(), device.Name));
}

void THIDDlg::ReadBack(THID_DMM &device)
{
    // A device not connected today is shown as "none" and kept unless the
    // user chose in the list.
    const int index = TreiberCombo->currentIndex();
    // Entry 0 is written only when the user picked it, so a stored device that is missing today
    // survives OK. Any index above 0 is written even when unchanged, and an empty list gives −1
    // and writes nothing.
    if (m_userChoseDevice || index > 0)
        device.ChooseDevice(index);
    if (ModellListe->currentIndex() >= 0) {
        const QString chosen = ModellListe->currentText();
        device.SetModel(THID_DMM::ModelCode(chosen));
        device.Name = chosen;
    }
    // UpdateInfo runs after both the device and the model have been taken.
    device.UpdateInfo();
}
