/*
 * Gives every PMD and RedLab module its common dialog, settings, start and range dialog. The
 * dialog lists the board number, then one direction combo per digital port, then the module's own
 * rows. ApplyKonfig applies them in order: the base, the clamped board, the directions, ApplyRows,
 * then Configure, so the module's rows are set before the library calls. The board number lives in
 * BaseAddress and is saved as the device number under the module's name. SimStart loads the
 * library first, then configures, starts the ports and checks the driver.
 */
#include "hardware/cards/pmd/PMDDevice.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/pmd/PMDPorts.h"
#include "hardware/cards/pmd/UniLab.h"
#include "hardware/makers/PinDialogs.h"
#include "hardware/makers/PinSettings.h"
#include <algorithm>

std::vector<MakerLibrary *> TPMDDevice::UsedLibraries() const { return {&UniLabLibrary().Library}; }

bool TPMDDevice::CheckDriver() { return MakerDriver::CheckLibrary(UniLabLibrary().Library, Name); }

int TPMDDevice::ShowKonfigDialog()
{
    // Without the library no dialog is shown; 2 is returned instead.
    if (!CheckDriver())
        return 2;
    return TIOInterface::ShowKonfigDialog();
}

void TPMDDevice::getKonfigData()
{
    TIOInterface::getKonfigData();
    // Each pin's dialog is routed to the module's ConfigurePin override.
    PinDialogs::SetConfigure(*this, [this](TIOPort &port, int pin) { ConfigurePin(port, pin); });
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    // Bound to BaseAddressValue; ApplyKonfig clamps it to 0 .. 99 whatever the spin holds.
    dialog->AddSpin(Translator::Translate(QStringLiteral("Gerät")) + QStringLiteral(" (InstaCal Bd#)"), BaseAddressValue,
                    60, 99, 0);
    // Resized on every build, one entry per direction port.
    m_directions.assign(m_directionPorts.size(), 0);
    if (!m_directionPorts.empty())
        dialog->AddCaption(Translator::Translate(QStringLiteral("Digital")));
    const QStringList directions = {Translator::Translate(QStringLiteral("Eingang")),
                                    Translator::Translate(QStringLiteral("Ausgang"))};
    for (size_t i = 0; i < m_directionPorts.size(); ++i) {
        // 0 input, 1 output, the combo's order; the i-th port is labelled "Port A", "Port B" and
        // so on.
        m_directions[i] = m_directionPorts[i]->IsInput() ? 0 : 1;
        dialog->AddCombo(QStringLiteral("Port ") + QLatin1Char(char('A' + i)), m_directions[i], 120, directions);
    }
    AddRows(*dialog);
}

void TPMDDevice::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // For example 150 becomes 99 and -3 becomes 0.
    BaseAddress = uint16_t(std::clamp<int32_t>(BaseAddressValue, 0, 99));
    // Bounded by both sizes, so a shorter m_directions leaves the remaining ports unchanged.
    for (size_t i = 0; i < m_directionPorts.size() && i < m_directions.size(); ++i)
        m_directionPorts[i]->SetInput(m_directions[i] == 0);
    ApplyRows();
    Configure();
}

void TPMDDevice::ConfigurePorts(const std::vector<TPMDDigitalPort *> &ports, int board)
{
    UniLab &ul = UniLabLibrary();
    for (TPMDDigitalPort *port : ports) {
        const int32_t direction = port->IsInput() ? UL::kInput : UL::kOutput;
        // The library splits port C into two halves, and both get the port's one direction.
        if (port->LibraryPort() == UL::kPortCLow) {
            ul.cbDConfigPort(board, UL::kPortCLow, direction);
            ul.cbDConfigPort(board, UL::kPortCHigh, direction);
        } else {
            ul.cbDConfigPort(board, port->LibraryPort(), direction);
        }
    }
}

void TPMDDevice::Configure()
{
    UpdatePorts();
    RebuildPinList();
}

void TPMDDevice::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // Reading a project only refreshes ports and pins; it makes no library calls.
    UpdatePorts();
    RebuildPinList();
}

void TPMDDevice::SimStart()
{
    // Loaded before the configuration, as if a module placed earlier had
    // loaded it; the warning comes at the end of the start.
    UniLabLibrary().Library.Load();
    UpdatePorts();
    Configure();
    TIOInterface::SimStart();
    CheckDriver();
}

void TPMDDevice::WriteSettings(IniFile &ini, const QString &section)
{
    // Saved under the module's name; ReadSettings reads the number back.
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TPMDDevice::ReadSettings(IniFile &ini, const QString &section)
{
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    UpdatePorts();
}

void ChooseInputRange(TPin &pin, const QStringList &ranges, const double *tops, int width)
{
    std::unique_ptr<PropertyDialog> dialog = PinDialogs::ForPin(pin);
    int32_t &stored = PinSettings::SpareInt(pin, 1);
    // The stored index is clamped before it becomes the combo's start, so -1 opens on the first
    // range.
    int32_t range = std::clamp<int32_t>(stored, 0, int32_t(ranges.size()) - 1);
    dialog->AddCombo(Translator::Translate(QStringLiteral("Bereich")), range, width, ranges);
    if (dialog->ShowModal() != PropertyDialog::mrOK)
        return;
    // tops needs an entry per range; e.g. index 1 with k1608Tops gives bounds of -5 .. 5.
    stored = std::clamp<int32_t>(range, 0, int32_t(ranges.size()) - 1);
    pin.Upper = tops[stored];
    pin.Lower = -pin.Upper;
}
