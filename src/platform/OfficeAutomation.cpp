#include "platform/OfficeAutomation.h"
#include <QJsonDocument>
#include <QProcess>
#include <chrono>

namespace {

// What a script may say on its standard error that is kept for the message.
constexpr qint64 kMessageBytes = 16 * 1024;

} // namespace

OfficeAutomation &OfficeAutomation::Instance()
{
    static OfficeAutomation *automation = new OfficeAutomation;
    return *automation;
}

OfficeAutomation::OfficeAutomation(QObject *parent) : QObject(parent)
{
    m_builders.setMaxThreadCount(1);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (!m_process)
            return;
        // The suite still works on the job: given up only once it has
        // shown no sign of working for the working time.
        const qint64 quiet = m_sinceSign.isValid() ? m_sinceSign.elapsed() : m_stallMs;
        if (quiet < m_stallMs) {
            m_timeout.start(std::chrono::milliseconds(m_stallMs - quiet));
            return;
        }
        m_timedOut = true;
        m_process->kill();
    });
}

OfficeAutomation::~OfficeAutomation()
{
    // A job being made still refers to this object.
    m_builders.waitForDone();
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

QJsonObject OfficeAutomation::Transport(const OfficeSuite &suite)
{
    return QJsonObject{{QStringLiteral("soffice"), suite.soffice},
                       {QStringLiteral("pipe"), OfficeSuite::PipeName()},
                       {QStringLiteral("bound"), OfficeSuite::CurrentSetup().boundMs / 1000.0}};
}

QByteArray OfficeAutomation::Input(QJsonObject job, const QJsonObject &transport)
{
    for (auto field = transport.begin(); field != transport.end(); ++field)
        job.insert(field.key(), field.value());
    // JSON is UTF-8 whatever the locale; the script reads it so.
    return QJsonDocument(job).toJson(QJsonDocument::Compact);
}

bool OfficeAutomation::Hand(OfficeSuite::Program program, qint64 cells, const Prepare &prepare, Done done)
{
    const OfficeSuite suite = OfficeSuite::Find();
    if (!suite.Offers(program))
        return false;
    MakeJob make = prepare();
    const quint64 id = ++m_lastJob;
    m_queue.push_back(Job{id, suite, QByteArray(), false, OfficeSuite::Environment(), OfficeSuite::JobBoundMs(cells),
                          OfficeSuite::CurrentSetup().workMs, std::move(done)});
    // Made on a thread of its own, one after the other: a table of
    // hundreds of thousands of cells never holds the interface. The job
    // keeps its place in the queue meanwhile.
    m_builders.start([this, id, make = std::move(make), transport = Transport(suite)] {
        QByteArray input = Input(make(), transport);
        QMetaObject::invokeMethod(
            this, [this, id, input = std::move(input)]() mutable { Made(id, std::move(input)); },
            Qt::QueuedConnection);
    });
    return true;
}

bool OfficeAutomation::Run(const OfficeSuite &suite, QJsonObject job, qint64 cells, Done done)
{
    if (!suite.Usable())
        return false;
    m_queue.push_back(Job{++m_lastJob, suite, Input(std::move(job), Transport(suite)), true,
                          OfficeSuite::Environment(), OfficeSuite::JobBoundMs(cells), OfficeSuite::CurrentSetup().workMs,
                          std::move(done)});
    StartNext();
    return true;
}

void OfficeAutomation::Made(quint64 id, QByteArray input)
{
    for (Job &job : m_queue)
        if (job.id == id) {
            job.input = std::move(input);
            job.made = true;
        }
    StartNext();
}

void OfficeAutomation::StartNext()
{
    if (m_process || m_queue.empty() || !m_queue.front().made)
        return;
    Job job = std::move(m_queue.front());
    m_queue.pop_front();
    m_done = std::move(job.done);
    m_timedOut = false;
    m_process = new QProcess(this);
    m_process->setProcessEnvironment(job.environment);
    m_process->setProgram(job.suite.python);
    // -I: the user's Python settings and folders do not reach the script;
    // -X utf8: its input, messages and file names are UTF-8 whatever the
    // locale.
    m_process->setArguments({QStringLiteral("-I"), QStringLiteral("-X"), QStringLiteral("utf8"), job.suite.script});
    m_sinceSign.invalidate();
    m_stallMs = job.stallMs;
    QProcess *process = m_process;
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && process == m_process)
            Finish(false, QStringLiteral("%1: %2").arg(process->program(), process->errorString()));
    });
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        if (process != m_process)
            return;
        const QString said = QString::fromUtf8(process->read(kMessageBytes)).trimmed();
        if (m_timedOut)
            Finish(false, QStringLiteral("LibreOffice: given up after %1 s").arg(m_running.elapsed() / 1000.0));
        else
            Finish(status == QProcess::NormalExit && code == 0, said);
    });
    // What the script says on its standard output are signs that the suite
    // works on the job.
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        process->readAllStandardOutput();
        if (process == m_process)
            m_sinceSign.start();
    });
    process->setReadChannel(QProcess::StandardError);
    m_running.start();
    m_timeout.start(std::chrono::milliseconds(job.timeoutMs));
    process->start();
    // A start that fails at once (no pipes, no fork) has finished the job
    // already, and the next job may run in a process of its own by now.
    if (process != m_process)
        return;
    process->write(job.input);
    process->closeWriteChannel();
}

void OfficeAutomation::Finish(bool ok, const QString &message)
{
    m_timeout.stop();
    m_process->deleteLater();
    m_process = nullptr;
    Done done = std::move(m_done);
    m_done = {};
    if (!ok)
        qWarning("%s", qPrintable(message.isEmpty() ? QStringLiteral("LibreOffice: the hand-over failed") : message));
    if (done)
        done(ok, message);
    emit Finished(ok, message);
    StartNext();
}
