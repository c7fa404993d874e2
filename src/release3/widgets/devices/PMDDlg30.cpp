#include "release3/widgets/devices/PMDDlg30.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/pmd/PMDPorts.h"
#include "release3/devices/DeviceRules30.h"
#include <QCheckBox>
#include <QLineEdit>

namespace {

TPMDAnalogModule *AnalogueModule(TIOInterface &device) { return dynamic_cast<TPMDAnalogModule *>(&device); }

TPMDDigitalPort *DigitalPort(TIOInterface &device, int index)
{
    if (index < 0 || size_t(index) >= device.Ports.size())
        return nullptr;
    return dynamic_cast<TPMDDigitalPort *>(device.Ports[size_t(index)].get());
}

QString PortCaption(size_t i)
{
    const QChar letter = QLatin1Char(char('A' + i));
    return Sprachen::Pick(QStringLiteral("Port &%1 als Ausgang").arg(letter), QStringLiteral("Use Port &%1 as output").arg(letter),
                          i == 0 ? QStringLiteral("Utilisez le port &A en sortie")
                                 : QStringLiteral("Utilisez le Port &%1 en sortie").arg(letter));
}

} // namespace

TPMDDlg30::TPMDDlg30(std::vector<int> ports, bool differential) : m_ports(std::move(ports)), m_hasMode(differential) {}

QCheckBox *TPMDDlg30::PortBox(size_t i) const
{
    QCheckBox *const boxes[] = {cb_AD0bis3, cb_AD4bis7, cb_PortC};
    return i < 3 ? boxes[i] : nullptr;
}

void TPMDDlg30::Fill(TPMDDevice &device)
{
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
    if (module && m_hasMode && module->Differential() != m_wasDifferential && !m_record.isEmpty()) {
        ValueReader reader(m_record);
        device.readFromStream(reader);
    }
    TLibraryCardDlg30<TPMDDevice>::RestoreKonfig(device);
}
