/*
 * Keeps the queue of pictures waiting for the display-rate refresh, and the timer that drains it.
 * Queue and Remove keep each picture's m_pending flag in step with its place in g_pending, so a
 * picture sits in the queue at most once. RefreshAll swaps the queue out before refreshing, so
 * pictures queued during a round wait for the next tick.
 */
#include "frontpanel/widgets/PanelRefresh.h"
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

std::vector<TRefreshedPicture *> g_pending;
// The pictures of the refresh under way; one that goes meanwhile leaves a
// null behind.
std::vector<TRefreshedPicture *> g_refreshing;
// Makes RefreshAll return at once when a RefreshPicture calls it again.
bool g_inRefresh = false;

// The refresh timer lives with the application.
QTimer *Timer()
{
    // A QPointer, so a timer deleted with the application is created afresh. Without an
    // application Timer returns null, and SetDeferred then only sets the flag.
    static QPointer<QTimer> timer;
    if (!timer && QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(PanelRefresh::kIntervalMs);
        QObject::connect(timer, &QTimer::timeout, [] { PanelRefresh::RefreshAll(); });
    }
    return timer;
}

} // namespace

TRefreshedPicture::~TRefreshedPicture()
{
    if (m_pending)
        PanelRefresh::Remove(*this);
    // Nulls the picture's entries in the round under way, so the refresh loop skips them instead
    // of calling a destroyed object.
    if (g_inRefresh)
        std::replace(g_refreshing.begin(), g_refreshing.end(), this, static_cast<TRefreshedPicture *>(nullptr));
}

void PanelRefresh::SetDeferred(bool deferred)
{
    s_deferred = deferred;
    if (QTimer *t = Timer()) {
        if (deferred)
            t->start();
        else
            t->stop();
    }
    // Ending deferral brings every waiting picture up to date now rather than at a later tick.
    if (!deferred)
        RefreshAll();
}

void PanelRefresh::RefreshAll()
{
    if (g_pending.empty() || g_inRefresh)
        return;
    // A picture that changes others while it refreshes leaves them for the
    // next round.
    g_refreshing.swap(g_pending);
    // Flags are cleared before any picture refreshes, so a picture changed during the round is
    // queued again into the emptied g_pending.
    for (TRefreshedPicture *p : g_refreshing)
        p->m_pending = false;
    g_inRefresh = true;
    for (size_t i = 0; i < g_refreshing.size(); ++i)
        if (TRefreshedPicture *p = g_refreshing[i])
            p->RefreshPicture();
    g_inRefresh = false;
    g_refreshing.clear();
}

int PanelRefresh::Pending() { return int(g_pending.size()); }

void PanelRefresh::Queue(TRefreshedPicture &picture)
{
    picture.m_pending = true;
    g_pending.push_back(&picture);
}

void PanelRefresh::Remove(TRefreshedPicture &picture)
{
    picture.m_pending = false;
    g_pending.erase(std::remove(g_pending.begin(), g_pending.end(), &picture), g_pending.end());
}
