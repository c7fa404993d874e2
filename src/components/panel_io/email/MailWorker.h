#pragma once
#include "components/panel_io/email/MailMessage.h"
#include "components/panel_io/email/SmtpTransfer.h"
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Sends e-mails one after another on a thread of its own, so a simulation
// step never waits for the network. The owner collects the results from its
// own thread. Destroying the worker ends a running transfer at once.
class TMailWorker {
public:
    static constexpr size_t kMaxPending = 16;

    // The message is put into its MIME form on the worker's thread, so the
    // attachments are read there and not in a simulation step.
    struct Job {
        TSmtpAccount Account;
        TMailMessage Message;
        QDateTime Date;
        QByteArray Boundary;
    };

    TMailWorker() = default;
    ~TMailWorker();
    TMailWorker(const TMailWorker &) = delete;
    TMailWorker &operator=(const TMailWorker &) = delete;

    // Queues a job; false when kMaxPending jobs already wait.
    bool Submit(Job job);
    // The results that arrived since the last call, in order.
    std::vector<SmtpTransfer::Result> TakeResults();
    // Waits until every queued job has ended, at most `ms` milliseconds;
    // true when it has.
    bool WaitIdle(int ms);

private:
    void Run();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    std::vector<SmtpTransfer::Result> m_results;
    bool m_busy = false;
    bool m_stop = false;
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
};
