/*
 * Builds the ELV weather sensor form: a COM list with "KEIN" first and then COM1 to COM9, plus a
 * sensor group with a type list, an address list and an ID line. Type and address combine into a
 * sensor ID. SensorChanged converts that ID to the receiver's code, applies it to the device at
 * once and refreshes the pin editor. Fill keeps a snapshot first so RestoreKonfig can put the
 * former sensor back, and ReadBack stores only the COM port.
 */
#include "release3/widgets/devices/WetterDlg.h"
#include "props/Pin_edit.h"
#include "release3/devices/DeviceRules30.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

constexpr int kComEntries = 10; // none, COM1 .. COM9
constexpr int kSensorHeight = 100;
constexpr int kRemoteId = 255;

// The weather receiver's code of the remote control differs from the ID
// the form shows for it.
int IdOfCode(uint8_t code) { return code == TWeatherTelegram::kRemote ? kRemoteId : code; }
// kRemote and ID 255 map onto each other; all other values pass through unchanged, with IDs cast
// to one byte.
uint8_t CodeOfId(int id) { return id == kRemoteId ? TWeatherTelegram::kRemote : uint8_t(id); }

} // namespace

const TextTable30 &TWetterDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("WetterDlg"), QStringLiteral("ELV-Wettersensor"), QStringLiteral("ELV weather sensor"),
         QStringLiteral("Capteur météo ELV")},
        {QStringLiteral("FeldTitel"), QStringLiteral("Anschluß"), QStringLiteral("COM-Port"), QStringLiteral("Port COM")},
        {QStringLiteral("OptionsBtn"), QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>"),
         QStringLiteral("&Information broche >>>")},
        {QStringLiteral("Button1"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

TWetterDlg::TWetterDlg()
{
    setObjectName(QStringLiteral("WetterDlg"));
    FeldTitel->setTitle(QStringLiteral("Anschluß"));
    {
        // The blocker's scope ends after the refill, so only the clearing and filling of the COM
        // list are kept silent.
        const QSignalBlocker quiet(ComListe);
        ComListe->clear();
        ComListe->addItems(ComItems(NoneItem(QStringLiteral("KEIN")), kComEntries - 1));
    }
    const int top = FeldTitel->geometry().bottom() + 5;
    SensorGroup = new QGroupBox(QStringLiteral("Sensor"), this);
    SensorGroup->setObjectName(QStringLiteral("SensorGroup"));
    SensorGroup->setGeometry(kFieldLeft, top, kFieldWidth, kSensorHeight);
    SensorCombo = new QComboBox(SensorGroup);
    SensorCombo->setObjectName(QStringLiteral("SensorCombo"));
    SensorCombo->addItems(TWettersensor::SensorTexts());
    SensorCombo->setGeometry(8, 20, kFieldWidth - 16, 22);
    AdresseCombo = new QComboBox(SensorGroup);
    AdresseCombo->setObjectName(QStringLiteral("AdresseCombo"));
    for (int n = 1; n <= 8; ++n)
        AdresseCombo->addItem(QString::number(n));
    // Rows lie at 20, 46 and 72 inside the 100-pixel group; LayoutColumn starts 5 pixels below the
    // group.
    AdresseCombo->setGeometry(8, 46, 50, 22);
    AdresseLabel = new QLabel(SensorGroup);
    AdresseLabel->setObjectName(QStringLiteral("AdresseLabel"));
    AdresseLabel->setGeometry(8, 72, kFieldWidth - 16, 20);
    connect(SensorCombo, &QComboBox::currentIndexChanged, this, [this] { SensorChanged(); });
    connect(AdresseCombo, &QComboBox::currentIndexChanged, this, [this] { SensorChanged(); });
    Memo1->hide();
    LayoutColumn(top + kSensorHeight + 5);
    ApplyTexts(Texts());
}

void TWetterDlg::ShowSensorId(int sensorId)
{
    AdresseCombo->setEnabled(sensorId != kRemoteId);
    AdresseLabel->setText(DeviceRules30::SensorIdText(sensorId));
}

void TWetterDlg::SensorChanged()
{
    // m_device is null until Fill, so list changes made while the form is being built never reach
    // a device.
    if (!m_device)
        return;
    const int id = DeviceRules30::SensorId(SensorCombo->currentIndex(), AdresseCombo->currentIndex());
    // Comments of the selected port are saved before the sensor code changes, because the port
    // list is then rebuilt for the new sensor.
    PinEdit1->StoreComments(PinEdit1->SelectedPort());
    m_device->SetSensorCode(CodeOfId(id));
    PinEdit1->SetPortliste(m_device->PinEditPorts());
    ShowSensorId(id);
}

void TWetterDlg::Fill(TWettersensor &device)
{
    m_device = &device;
    // Kept before any list change below can apply a new sensor code to the device.
    m_snapshot.Keep(device);
    PinEdit1->SetPortliste(device.PinEditPorts());
    ComListe->setCurrentIndex(DeviceFormSteps30::ComListIndex(device.ComNumber, ComListe->count()));
    const int id = IdOfCode(device.SensorCode());
    // If the ID matches no sensor type, the type list keeps its current entry.
    if (const auto type = DeviceRules30::SensorTypeIndex(id))
        SensorCombo->setCurrentIndex(*type);
    // Example: ID 13 selects index 5, the entry "6". The remote's ID 255 gives index 7, but
    // ShowSensorId disables the address list for it.
    AdresseCombo->setCurrentIndex(id % 8);
    ShowSensorId(id);
}

// Only the COM port is read here; the sensor code was already applied while the lists changed.
void TWetterDlg::ReadBack(TWettersensor &device) { DeviceFormSteps30::SerialReadBack(device, ComListe->currentIndex()); }

void TWetterDlg::RestoreKonfig(TIOInterface &device) { m_snapshot.PutBack(device); }
