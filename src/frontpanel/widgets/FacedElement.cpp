/*
 * Sets a timer's interval, stopping it for any interval of zero or less.
 */
#include "frontpanel/widgets/FacedElement.h"
#include <QTimer>

void SetTimerInterval(QTimer &timer, int ms)
{
    if (ms <= 0) {
        timer.stop();
        return;
    }
    timer.setInterval(ms);
    // Only an idle timer is started; a running one keeps running.
    if (!timer.isActive())
        timer.start();
}
