/*
 * Serves the PMD module form. Fill records the module into m_record, checks a box for each listed
 * digital port and, on modules with an input mode, binds cb_0 so that each toggle switches the
 * inputs at once. ReadBack writes the address, directions and mode before Configure, and
 * RestoreKonfig replays m_record after a switch that was not confirmed. ConfigurePin picks a range
 * dialog or the direction dialog for the selected pin.
 */
#include "release3/widgets/devices/PMDDlg30.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/pmd/PMDPorts.h"
#include "release3/devices/DeviceRules30.h"
#include "hardware/makers/PinSettings.h"
#include "props/Pin_edit.h"
#include "release3/widgets/devices/CardForm30.h"
#include "release3/widgets/devices/LabJackDlgs30.h"
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

TPMDAnalogModule *AnalogueModule(TIOInterface &device) { return dynamic_cast<TPMDAnalogModule *>(&device); }

// Returns null for an index out of range or for a port that is not a TPMDDigitalPort, so the
// callers skip such entries of m_ports.
TPMDDigitalPort *DigitalPort(TIOInterface &device, int index)
{
    if (index < 0 || size_t(index) >= device.Ports.size())
        return nullptr;
    return dynamic_cast<TPMDDigitalPort *>(device.Ports[size_t(index)].get());
}

// The index gives the letter: 0 gives A and 2 gives C. The ampersand makes the letter the box's
// keyboard shortcut.
QString PortCaption(size_t i)
{
    const QChar letter = QLatin1Char(char('A' + i));
    return Sprachen::Pick(QStringLiteral("Port &%1 als Ausgang").arg(letter), QStringLiteral("Use Port &%1 as output").arg(letter),
                          i == 0 ? QStringLiteral("Utilisez le port &A en sortie")
                                 : QStringLiteral("Utilisez le Port &%1 en sortie").arg(letter));
}

// The range dialog of an analogue input: the mode shown fixed, `ranges`
// the list's items; OK stores the index and the symmetric range of it.
void EditRange(TPin &pin, QWidget *parent, bool differential, const QStringList &ranges,
               DeviceRules30::PinRange (*rangeOf)(int))
{
    TU12PinConfigDlg dialog(parent);
    dialog.setWindowTitle(pin.Beschreibung);
    dialog.cbMode->setCurrentIndex(differential ? 1 : 0);
    dialog.cbMode->setEnabled(false);
    dialog.cbRange->clear();
    dialog.cbRange->addItems(ranges);
    dialog.cbRange->setEnabled(true);
    // The stored index is clamped into the list, so an unset or stale value still picks a valid
    // item: 9 with eight ranges gives 7, and -1 gives 0.
    dialog.cbRange->setCurrentIndex(std::clamp(PinSettings::SpareInt(pin, 1), 0, int(ranges.size()) - 1));
    if (dialog.exec() != TDialog30::mrOK)
        return;
    const int index = dialog.cbRange->currentIndex();
    PinSettings::SpareInt(pin, 1) = index;
    const DeviceRules30::PinRange range = rangeOf(index);
    pin.Upper = range.upper;
    // Lower is always the negative of Upper, so a range with upper 10 gives -10 .. 10; range.lower
    // is not read.
    pin.Lower = -range.upper;
}

// The direction dialog of a digital line, without its disable box.
void EditDirection(TPin &pin, QWidget *parent)
{
    TDigitalPinConfigDlg dialog(parent);
    dialog.setWindowTitle(pin.Beschreibung);
    dialog.cbDisable->hide();
    dialog.cbDirection->setCurrentIndex(pin.Direction == 1 ? 1 : 0);
    if (dialog.exec() == TDialog30::mrOK)
        pin.Direction = uint8_t(dialog.cbDirection->currentIndex());
}

} // namespace

TPMDDlg30::TPMDDlg30(std::vector<int> ports, bool differential, bool rangeOrDirection)
    : m_ports(std::move(ports)), m_hasMode(differential), m_rangeOrDirection(rangeOrDirection)
{
}

void TPMDDlg30::ConfigurePin(TPinEdit &editor)
{
    // Without a bound device or a selected pin, or when neither dialog kind was requested, the
    // base class's configure behaviour applies.
    TPin *pin = m_device ? CardForm30::SelectedPin(*m_device, editor) : nullptr;
    if (!pin || (!m_hasMode && !m_rangeOrDirection)) {
        TLibraryCardDlg30<TPMDDevice>::ConfigurePin(editor);
        return;
    }
    // On modules with the mode box, the differential range list is used for every pin. Otherwise
    // digital lines get the direction dialog and analogue inputs get the four single-ended ranges.
    if (m_hasMode) {
        EditRange(*pin, this, true,
                  {QStringLiteral("+/- 20.0 V"), QStringLiteral("+/- 10.0 V"), QStringLiteral("+/- 5.00 V"),
                   QStringLiteral("+/- 4.00 V"), QStringLiteral("+/- 2.50 V"), QStringLiteral("+/- 2.00 V"),
                   QStringLiteral("+/- 1.25 V"), QStringLiteral("+/- 1.00 V")},
                  DeviceRules30::SymmetricRange);
    } else if (PinSettings::IsDigital(*pin)) {
        EditDirection(*pin, this);
    } else {
        EditRange(*pin, this, false,
                  {QStringLiteral("+/- 10 V"), QStringLiteral("+/- 5 V"), QStringLiteral("+/- 2 V"), QStringLiteral("+/- 1 V")},
                  DeviceRules30::Pmd1608Range);
    }
    // Shows the selected pin again so that a new range or direction appears in the editor; this
    // also runs after Cancel.
    editor.ShowPin(editor.SelectedPin());
}

QCheckBox *TPMDDlg30::PortBox(size_t i) const
{
    QCheckBox *const boxes[] = {cb_AD0bis3, cb_AD4bis7, cb_PortC};
    return i < 3 ? boxes[i] : nullptr;
}

void TPMDDlg30::Fill(TPMDDevice &device)
{
    m_device = &device;
    FillTexts(device);
    SetPresent(device.CheckDriver());
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 4));
    m_record.clear();
    ValueWriter writer(m_record);
    device.writeToStream(writer);
    for (size_t i = 0; i < m_ports.size(); ++i) {
        QCheckBox *box = PortBox(i);
        const TPMDDigitalPort *port = DigitalPort(device, m_ports[i]);
        if (!box || !port)
            continue;
        box->setText(PortCaption(i));
        // Checked means output: the box shows the inverse of IsInput, and ReadBack inverts it
        // back.
        box->setChecked(!port->IsInput());
        box->show();
    }
    TPMDAnalogModule *module = AnalogueModule(device);
    if (!m_hasMode || !module)
        return;
    m_wasDifferential = module->Differential();
    cb_0->setText(Sprachen::Pick(QStringLiteral("Analoge D&ifferenzeingänge"), QStringLiteral("D&ifferential analogue inputs"),
                                 QStringLiteral("Entrées analogiques D&ifférentielles")));
    cb_0->setChecked(m_wasDifferential);
    cb_0->show();
    // The inputs follow the box at once; the pin editor shows them.
    CallsOptionChange(cb_0);
    // Each toggle sets the mode, rebuilds the pin list and hands the new ports to the pin editor
    // before OK is pressed, which is why Cancel needs m_record.
    OnOptionChange = [this, module](QObject *) {
        module->SetDifferential(cb_0->isChecked());
        module->RebuildPinList();
        PinEdit1->SetPortliste(module->PinEditPorts());
    };
}

void TPMDDlg30::ReadBack(TPMDDevice &device)
{
    device.UpdateInfo();
    device.BaseAddress = IoPorts::HexToWord(PortEdit->text());
    for (size_t i = 0; i < m_ports.size(); ++i)
        if (TPMDDigitalPort *port = DigitalPort(device, m_ports[i]); port && PortBox(i))
            port->SetInput(!PortBox(i)->isChecked());
    if (TPMDAnalogModule *module = AnalogueModule(device); module && m_hasMode)
        module->SetDifferential(cb_0->isChecked());
    device.Configure();
}

void TPMDDlg30::RestoreKonfig(TIOInterface &device)
{
    // A switched input mode made new input pins: the record brings back the
    // mode and the pins as they were.
    TPMDAnalogModule *module = AnalogueModule(device);
    // The record is replayed only when the mode now differs from the one at opening. A box toggled
    // back, or an empty record, leaves the pins as they are, and the base restore runs in every
    // case.
    if (module && m_hasMode && module->Differential() != m_wasDifferential && !m_record.isEmpty()) {
        ValueReader reader(m_record);
        device.readFromStream(reader);
    }
    TLibraryCardDlg30<TPMDDevice>::RestoreKonfig(device);
}
