#pragma once
// Hardware hosts for the walk over the property dialogs' rows
// (ComponentRows.h): a host of a new device opened as the program opens
// it, whose dialog is its device's.
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "support/ComponentRows.h"

namespace dialogrows {

// The host of a new device of `deviceClass`, its dialog opened as the
// program does, under the conditions `on` of kComponentConditions.
inline ConditionalOpener HostOpenerUnder(const QString &deviceClass)
{
    return [deviceClass](Conditions on) {
        std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(deviceClass);
        if (!device) {
            ADD_FAILURE() << deviceClass.toStdString() << " is not registered";
            return;
        }
        const auto host = MakeBauteil<TBTHardware>(std::move(device));
        UnderComponentConditions(on, [&host] { EditObjectProperties(*host); });
    };
}

// The same in the editor while no simulation runs.
inline std::function<void()> HostOpener(const QString &deviceClass)
{
    return [open = HostOpenerUnder(deviceClass)] { open(kComponentConditions); };
}

// Each device's host opens the dialog named for the device.
inline void ExpectHostDialogs(const std::vector<OwnDialog> &devices)
{
    for (const OwnDialog &d : devices)
        EXPECT_EQ(DialogOpenedBy(HostOpener(d.className)), d.dialog)
            << d.className.toStdString() << ": " << d.reason.toStdString();
}

} // namespace dialogrows
