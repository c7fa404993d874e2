/*
 * Shows and applies a device configuration dialog for a hardware element. EditHardware30 takes the
 * host's driver and uses the maker registered for the first matching name in its class chain. It
 * fills the form and shows it modally. Result 1 applies the form and copies the counts to the
 * host. Any other result puts the pins back from the device's copies. Pins are renamed after every
 * shown form; with no driver or no form the result is 2.
 */
#include "release3/DeviceDialogs30.h"
#include "core/program/MainState.h"
#include "core/text/LineBreaks.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceClassChain.h"

int TDeviceKonfigDlg30::ShowKonfigDialog(TIOInterface &device)
{
    SetCaption(LineBreaks::OneLine(device.Name));
    const int result = ShowModal();
    // Any result other than 1 restores here; EditHardware30 restores again on the same path.
    if (result != 1)
        RestoreKonfig(device);
    return result;
}

void TDeviceKonfigDlg30::ApplyKonfig(TIOInterface &device)
{
    device.UpdateInfo();
}

void TDeviceKonfigDlg30::RestoreKonfig(TIOInterface &device)
{
    RestorePinsFromCopies(device);
}

EditionDialogRegistry<DeviceDialogMaker> &DeviceDialogs30()
{
    // A static registry shared by registration and lookup.
    static EditionDialogRegistry<DeviceDialogMaker> registry;
    return registry;
}

const DeviceDialogMaker *FindDeviceForm30(const TIOInterface &device)
{
    // The first name in the chain that has a maker wins.
    for (const QString &name : DeviceClassChain(device))
        if (const DeviceDialogMaker *maker = DeviceDialogs30().Find(name))
            return maker;
    return nullptr;
}

void RestorePinsFromCopies(TIOInterface &device)
{
    for (const auto &copy : device.Pins) {
        // Copies whose port or pin index is out of range are skipped.
        if (copy->PortIndex < 0 || size_t(copy->PortIndex) >= device.Ports.size())
            continue;
        TIOPort &port = *device.Ports[size_t(copy->PortIndex)];
        if (copy->PinIndex < 0 || size_t(copy->PinIndex) >= port.Pins.size())
            continue;
        port.Pins[size_t(copy->PinIndex)]->Assign(*copy);
    }
    device.RebuildPinList();
}

int EditHardware30(TBTHardware &host)
{
    TIOInterface *device = host.Driver();
    if (!device)
        return 2;
    // Copied before GetKonfigData, so the form reads the current program state.
    device->StandaloneMode = MainState::StandAloneMode;
    device->SimRunning = MainState::SimulationRunning;
    const DeviceDialogMaker *maker = FindDeviceForm30(*device);
    std::unique_ptr<TDeviceKonfigDlg30> form = maker ? (*maker)() : nullptr;
    if (!form)
        return 2;
    form->GetKonfigData(*device);
    const int result = form->ShowKonfigDialog(*device);
    if (result == 1) {
        form->ApplyKonfig(*device);
        // The input count first: OutputCount rebuilds the flat list, which
        // sets the device's input count back to its circuit-fed pins.
        host.SetInputCount(device->InputCount);
        host.SetOutputCount(device->OutputCount());
    } else {
        form->RestoreKonfig(*device);
    }
    form.reset();
    host.NameInputPins();
    host.NameOutputPins();
    return result;
}
