/*
 * Adds numbered pins to a port; a count of zero or less adds none.
 */
#include "hardware/makers/PortPins.h"
#include "hardware/IOPort.h"

namespace PortPins {

void AddNumbered(TIOPort &port, const QString &commentPrefix, const QString &namePrefix, int first, int count,
                 Extended lower, Extended upper, bool scalable)
{
    // First 1 with count 3 gives pins 1, 2 and 3.
    for (int n = first; n < first + count; ++n)
        port.AddPin(commentPrefix + QString::number(n), namePrefix + QString::number(n), lower, upper, scalable);
}

} // namespace PortPins
