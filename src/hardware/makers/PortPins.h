#pragma once
#include "core/text/Extended.h"
#include <QString>

class TIOPort;

namespace PortPins {

// Appends `count` pins named namePrefix + n and commented commentPrefix + n
// for n = first .. first + count - 1.
void AddNumbered(TIOPort &port, const QString &commentPrefix, const QString &namePrefix, int first, int count,
                 Extended lower, Extended upper, bool scalable = false);

} // namespace PortPins
