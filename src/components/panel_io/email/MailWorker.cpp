/*
 * Runs mail jobs on one thread that starts on the first job. Submit queues under m_lock and wakes
 * Run, which composes and sends each job with the lock released and stores the result for
 * TakeResults. WaitIdle and the destructor wait on the same shared state.
 */
#include "components/panel_io/email/MailWorker.h"
#include <chrono>

TMailWorker::~TMailWorker()
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_stop = true;
        // m_cancel makes the transfer's progress callback abort a send in progress, so join does
        // not wait out the timeouts.
        m_cancel = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool TMailWorker::Submit(Job job)
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (m_jobs.size() >= kMaxPending)
            return false;
        m_jobs.push_back(std::move(job));
        // The thread starts with the first job; later jobs reuse it.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
    return true;
}

std::vector<SmtpTransfer::Result> TMailWorker::TakeResults()
{
    std::lock_guard<std::mutex> g(m_lock);
    std::vector<SmtpTransfer::Result> out;
    out.swap(m_results);
    return out;
}

bool TMailWorker::WaitIdle(int ms)
{
    std::unique_lock<std::mutex> g(m_lock);
    return m_idle.wait_for(g, std::chrono::milliseconds(ms), [this] { return m_jobs.empty() && !m_busy; });
}

void TMailWorker::Run()
{
    std::unique_lock<std::mutex> g(m_lock);
    for (;;) {
        m_wake.wait(g, [this] { return m_stop || !m_jobs.empty(); });
        // On stop, jobs still queued are left unsent.
        if (m_stop)
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        // Unlocked while composing and sending, so Submit and TakeResults never wait for the
        // network.
        g.unlock();
        const QByteArray mime = job.Message.Compose(job.Date, job.Boundary);
        SmtpTransfer::Result result =
            SmtpTransfer::Send(job.Account, job.Message.FromAddress, job.Message.To, mime, &m_cancel);
        g.lock();
        m_results.push_back(std::move(result));
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}
