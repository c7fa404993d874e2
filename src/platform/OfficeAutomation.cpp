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
        if (!m_process || m_timedOut)
            return;
        // The suite still works on the job: given up only once it has
        // shown no sign of working for the quiet time, or at the ceiling.
        const qint64 quiet = m_sinceSign.isValid() ? m_sinceSign.elapsed() : m_running.elapsed();
        const qint64 left = m_ceilingMs - m_running.elapsed();
        if (quiet < m_stallMs && left > 0) {
            m_timeout.start(std::chrono::milliseconds(qMin(m_stallMs - quiet, left)));
            return;
        }
        GiveUp();
    });
    m_grace.setSingleShot(true);
    connect(&m_grace, &QTimer::timeout, this, [this] {
        if (m_process)
            m_process->kill();
    });
}

OfficeAutomation::~OfficeAutomation()
{
    // A job being made still refers to this object.
    m_builders.waitForDone();
    if (m_process) {
        m_process->disconnect(this);
        m_process->terminate();
        if (!m_process->waitForFinished(OfficeSuite::CurrentSetup().graceMs)) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
    }
}

void OfficeAutomation::GiveUp()
{
    if (!m_process || m_timedOut)
        return;
    m_timedOut = true;
    m_timeout.stop();
    // The script unlocks the document it works on and removes its folder
    // when asked to end; it is killed only where it does not end.
    m_process->terminate();
    m_grace.start(std::chrono::milliseconds(qMax(OfficeSuite::CurrentSetup().graceMs, 0)));
}

QJsonObject OfficeAutomation::Transport(const OfficeSuite &suite)
{
    QJsonObject transport = OfficeSuite::CurrentSetup().jobExtras;
    transport.insert(QStringLiteral("soffice"), suite.soffice);
    transport.insert(QStringLiteral("pipe"), OfficeSuite::PipeName());
    transport.insert(QStringLiteral("bound"), OfficeSuite::CurrentSetup().boundMs / 1000.0);
    return transport;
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
                          OfficeSuite::CurrentSetup().quietMs, OfficeSuite::JobCeilingMs(cells), std::move(done)});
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
                          OfficeSuite::Environment(), OfficeSuite::JobBoundMs(cells),
                          OfficeSuite::CurrentSetup().quietMs, OfficeSuite::JobCeilingMs(cells), std::move(done)});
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
    m_ceilingMs = job.ceilingMs;
    m_output.clear();
    m_shownOn.clear();
    QProcess *process = m_process;
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && process == m_process)
            Finish(false,
                   OfficeSuite::FailedText(QStringLiteral("%1: %2").arg(process->program(), process->errorString())));
    });
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        if (process != m_process)
            return;
        const QString said = QString::fromUtf8(process->read(kMessageBytes)).trimmed();
        Output(process->readAllStandardOutput() + '\n');
        if (m_timedOut) {
            if (!said.isEmpty())
                qInfo("%s", qPrintable(said));
            Finish(false, OfficeSuite::GivenUpText(m_running.elapsed() / 1000.0));
        } else if (status == QProcess::NormalExit && code == 0) {
            // The script's notes on a job done (a template it could not
            // read) go to the log.
            if (!said.isEmpty())
                qInfo("%s", qPrintable(said));
            Finish(true, m_shownOn.isEmpty() ? QString() : OfficeSuite::ShownElsewhereText(m_shownOn));
        } else {
            Finish(false, OfficeSuite::FailedText(said));
        }
    });
    // The script says line by line that the suite works on the job, and
    // where it shows the document.
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        const QByteArray output = process->readAllStandardOutput();
        if (process == m_process)
            Output(output);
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

void OfficeAutomation::Output(const QByteArray &output)
{
    m_output += output;
    for (qsizetype end = m_output.indexOf('\n'); end >= 0; end = m_output.indexOf('\n')) {
        Said(m_output.left(end).trimmed());
        m_output.remove(0, end + 1);
    }
    // A script that says too much without a line end says nothing.
    if (m_output.size() > kMessageBytes)
        m_output.clear();
}

void OfficeAutomation::Said(const QByteArray &line)
{
    static const QByteArray display = QByteArrayLiteral("display ");
    if (line == "working")
        m_sinceSign.start();
    else if (line.startsWith(display))
        m_shownOn = QString::fromUtf8(line.mid(display.size()));
}

void OfficeAutomation::Finish(bool ok, const QString &message)
{
    m_timeout.stop();
    m_grace.stop();
    m_process->deleteLater();
    m_process = nullptr;
    Done done = std::move(m_done);
    m_done = {};
    if (!ok)
        qWarning("%s", qPrintable(message));
    if (done)
        done(ok, message);
    emit Finished(ok, message);
    StartNext();
}
