/*
 * Adds the device-choice combo row to a hardware dialog and reads the choice back.
 */
#include "hardware/serial_usb/DeviceListRow.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"
#include "hardware/IOInterface.h"
#include <algorithm>

namespace DeviceListRow {

void Add(TIOInterface &device, const QStringList &list, int32_t &choice, int width)
{
    // A stored number past the end of the list, e.g. 4 with three names, becomes 0.
    if (device.BaseAddress >= list.size())
        device.BaseAddress = 0;
    choice = device.BaseAddress;
    if (PropertyDialog *dialog = device.KonfigDialog ? device.KonfigDialog->Generic() : nullptr)
        dialog->AddCombo(Translator::Translate(QStringLiteral("Gerät")), choice, width, list);
}

uint16_t Chosen(int32_t choice, const QStringList &list)
{
    // With three names, 5 gives 2 and -1 gives 0; an empty list also gives 0.
    return uint16_t(std::clamp<int32_t>(choice, 0, std::max<int32_t>(int32_t(list.size()) - 1, 0)));
}

} // namespace DeviceListRow
