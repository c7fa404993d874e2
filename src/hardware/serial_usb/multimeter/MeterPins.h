#pragma once
#include "core/text/Extended.h"
#include <QStringList>
#include <cstdint>
#include <functional>

class TIOPort;
class TMultimeter;

// The pins of a meter's port, the same for serial and HID meters: one per
// channel (short name, long name as comment), then the error pin "ERR";
// all configurable, 0 .. 5, read from the device. Made anew, in the
// program's language; a pin keeps the names a record gave the one in its
// place before.
void RenameMeterPins(TIOPort &port, const TMultimeter *meter);
// Pin i of that port: channel i + 1, or for the error pin 0.0 while the
// meter answers, else 5.0.
Extended MeterOutputValue(const TMultimeter *meter, int i);
// Every reading counts as fresh: the performance counter now.
int64_t MeterOutputTime();

// The dialog's entry for a meter device: the model of that name, or (a
// name from another release) the first model that reads as the device's
// protocol code, or the first entry.
int ChosenModelIndex(const QStringList &models, const QString &name, int code,
                     const std::function<int(const QString &)> &codeOf);
