/*
 * Wraps a QTimer that is created on the first Start and calls OnTimer on each timeout. SetEnabled
 * starts or stops it, and SetInterval and SetResolution restart it while it is enabled.
 */
#include "hardware/serial_usb/multimeter/MMTimer.h"
#include <QTimer>
#include <algorithm>

TMMTimer::TMMTimer() = default;

TMMTimer::~TMMTimer() { Stop(); }

void TMMTimer::SetEnabled(bool on)
{
    m_enabled = on;
    if (on)
        Start();
    else
        Stop();
}

void TMMTimer::SetInterval(int ms)
{
    m_interval = ms;
    if (m_enabled)
        Start();
}

void TMMTimer::SetResolution(int ms)
{
    m_resolution = ms;
    if (m_enabled)
        Start();
}

// Calling QTimer::start on a running timer restarts the period, which is why a change while
// enabled takes effect at once.
void TMMTimer::Start()
{
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
            if (OnTimer)
                OnTimer();
        });
    }
    // An interval of 0 would fire without pause; 1 ms is the shortest.
    m_timer->start(std::max(m_interval, 1));
}

void TMMTimer::Stop()
{
    if (m_timer)
        m_timer->stop();
}
