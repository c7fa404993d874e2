#include "platform/OfficeAutomation.h"
#include <QJsonDocument>
#include <QProcess>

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
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (!m_process)
            return;
        m_timedOut = true;
        m_process->kill();
    });
}

OfficeAutomation::~OfficeAutomation()
{
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

bool OfficeAutomation::Run(QJsonObject job, Done done)
{
    const OfficeSuite suite = OfficeSuite::Find();
    if (!suite.Usable())
        return false;
    const OfficeSuite::Setup &setup = OfficeSuite::CurrentSetup();
    job.insert(QStringLiteral("soffice"), suite.soffice);
    job.insert(QStringLiteral("pipe"), OfficeSuite::PipeName());
    job.insert(QStringLiteral("bound"), setup.boundMs / 1000.0);
    m_queue.push_back(Job{suite, QJsonDocument(job).toJson(QJsonDocument::Compact), OfficeSuite::Environment(),
                          setup.boundMs + setup.workMs, std::move(done)});
    if (!m_process)
        StartNext();
    return true;
}

void OfficeAutomation::StartNext()
{
    if (m_process || m_queue.empty())
        return;
    Job job = std::move(m_queue.front());
    m_queue.pop_front();
    m_done = std::move(job.done);
    m_timedOut = false;
    m_process = new QProcess(this);
    m_process->setProcessEnvironment(job.environment);
    m_process->setProgram(job.suite.python);
    // -I: the user's Python settings and folders do not reach the script.
    m_process->setArguments({QStringLiteral("-I"), job.suite.script});
    m_process->setStandardOutputFile(QProcess::nullDevice());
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
            Finish(false, QStringLiteral("LibreOffice: given up after %1 s").arg(m_timeout.interval() / 1000.0));
        else
            Finish(status == QProcess::NormalExit && code == 0, said);
    });
    process->setReadChannel(QProcess::StandardError);
    m_timeout.start(job.timeoutMs);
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
