/*
 * Builds a meter port's pins, gives each pin's value and time, and picks the dialog entry for a
 * meter device. Serial and HID meters share these helpers.
 */
#include "hardware/serial_usb/multimeter/MeterPins.h"
#include "core/program/Clock.h"
#include "hardware/IOPort.h"
#include "hardware/serial_usb/multimeter/Multimeter.h"

void RenameMeterPins(TIOPort &port, const TMultimeter *meter)
{
    // Each new pin keeps what a record named the pin in its place: the
    // names are the program's language's, also right after a read.
    const TIOPort::PinList old = std::move(port.Pins);
    port.FreePins();
    const int channels = meter ? meter->KanalAnz() : 0;
    for (int k = 0; k < channels; ++k)
        port.AddPin(meter->LongNames.value(k), meter->ShortNames.value(k), 0, 5, true);
    port.AddPin(QStringLiteral("Error"), QStringLiteral("ERR"), 0, 5, true);
    port.SetDirection(1);
    for (size_t k = 0; k < old.size() && k < port.Pins.size(); ++k)
        port.Pins[k]->TakeRecordedNames(*old[k]);
}

Extended MeterOutputValue(const TMultimeter *meter, int i)
{
    if (!meter)
        return 5.0L;
    if (i < meter->KanalAnz())
        return meter->GetValue(i + 1);
    // The error pin has index KanalAnz(). It reads 0.0 only while Valid is 1.
    return meter->Valid == 1 ? 0.0L : 5.0L;
}

int64_t MeterOutputTime() { return Clock::Current().PerformanceCounter(); }

int ChosenModelIndex(const QStringList &models, const QString &name, int code,
                     const std::function<int(const QString &)> &codeOf)
{
    const int index = int(models.indexOf(name));
    if (index >= 0)
        return index;
    // For example, with "M 3610 D" missing and code 1, the first sorted name whose code is 1 is
    // chosen.
    for (int i = 0; i < models.size(); ++i)
        if (codeOf(models[i]) == code)
            return i;
    return 0;
}
