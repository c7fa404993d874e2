#pragma once
// LibreOffice for the tests and benches of the office exports: the real
// suite, with a profile in a temporary home, a temporary folder (TMPDIR) of
// its own there, no screen (SAL_USE_VCLPLUGIN=svp) and a pipe of its own,
// installed as the office suite's setup while this object lives. `inspect`
// (office_inspect.py) looks into its documents through the same pipe. The
// first export starts the suite as a user's would; Quit() (or the end of
// this object) asks it to end and then ends any of its processes still
// left, by their ids.
// Where the suite is missing, its tests say so (OfficeRequirement.h).
#include "platform/OfficeSuite.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace testsupport {

class PrivateOfficeSuite {
public:
    PrivateOfficeSuite(const QString &script, const QString &inspect, int boundMs, int workMs)
        : m_inspect(inspect), m_saved(OfficeSuite::CurrentSetup())
    {
        OfficeSuite::Setup setup;
        setup.script = script;
        setup.pipeName = QStringLiteral("zentrova_office_test_%1").arg(::getpid());
        setup.boundMs = boundMs;
        setup.workMs = workMs;
        setup.quietMs = workMs;
        const QString home = m_home.path();
        QDir(home).mkpath(QStringLiteral("tmp"));
        setup.extraEnvironment.insert(QStringLiteral("TMPDIR"), TemporaryFolder());
        setup.extraEnvironment.insert(QStringLiteral("HOME"), home);
        setup.extraEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        setup.extraEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        setup.extraEnvironment.insert(QStringLiteral("SAL_USE_VCLPLUGIN"), QStringLiteral("svp"));
        // A display of its own, where it shows nothing: the script compares
        // it with the program's.
        setup.extraEnvironment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":91"));
        setup.extraEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
        OfficeSuite::SetSetup(setup);
        m_setup = setup;
    }
    ~PrivateOfficeSuite()
    {
        Quit();
        OfficeSuite::SetSetup(m_saved);
    }
    PrivateOfficeSuite(const PrivateOfficeSuite &) = delete;
    PrivateOfficeSuite &operator=(const PrivateOfficeSuite &) = delete;

    // Both programs and the automation module are installed.
    static bool Installed()
    {
        const OfficeSuite suite = OfficeSuite::Find();
        return suite.Offers(OfficeSuite::Program::Writer) && suite.Offers(OfficeSuite::Program::Calc);
    }
    static const char *MissingReason()
    {
        return "LibreOffice (libreoffice-writer, libreoffice-calc) or its Python module (python3-uno) is not "
               "installed";
    }

    const OfficeSuite::Setup &Setup() const { return m_setup; }
    // Installs the setup again (after a test changed it).
    void Restore() const { OfficeSuite::SetSetup(m_setup); }
    QString Home() const { return m_home.path(); }
    // The temporary folder of the scripts and the suite (TMPDIR).
    QString TemporaryFolder() const { return m_home.path() + QStringLiteral("/tmp"); }
    // The socket LibreOffice makes for a pipe of the user's.
    static QString SocketPath(const QString &pipe)
    {
        return QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(pipe);
    }

    // The helper's answer (its standard output), run with the system's
    // Python and the suite's environment; false and the reason in `error`
    // where it failed.
    bool Inspect(const QStringList &command, QByteArray *out, QString *error, int waitMs)
    {
        const OfficeSuite suite = OfficeSuite::Find();
        m_used = true;
        QProcess helper;
        helper.setProcessEnvironment(OfficeSuite::Environment());
        helper.start(suite.python, QStringList{QStringLiteral("-I"), QStringLiteral("-X"), QStringLiteral("utf8"),
                                               m_inspect, OfficeSuite::PipeName(), suite.soffice} +
                                       command);
        const bool done = helper.waitForFinished(waitMs);
        if (out)
            *out = helper.readAllStandardOutput();
        if (done && helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0)
            return true;
        if (!done)
            helper.kill();
        if (error)
            *error = command.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                     QString::fromUtf8(helper.readAllStandardError());
        return false;
    }
    // The suite was reached (and so may run).
    void MarkUsed() { m_used = true; }

    // The suite's processes of this setup: those whose home is this one's.
    QList<qint64> Processes() const
    {
        QList<qint64> found;
        const QByteArray mark = "HOME=" + m_home.path().toLocal8Bit();
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number)
                continue;
            QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
            if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(mark))
                found << pid;
        }
        return found;
    }
    static QByteArrayList CommandLine(qint64 pid)
    {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        return cmdline.open(QIODevice::ReadOnly) ? cmdline.readAll().split('\0') : QByteArrayList();
    }

    // Ends the suite; true where it ended when asked, without being killed.
    bool Quit()
    {
        if (!m_used)
            return true;
        m_used = false;
        OfficeSuite::SetSetup(m_setup);
        Inspect({QStringLiteral("quit")}, nullptr, nullptr, 60000);
        // The suite ends on its own once asked; what is left after a while
        // is ended here, by its process id.
        QList<qint64> left = Processes();
        for (int i = 0; i < 300 && !left.isEmpty(); ++i) {
            QThread::msleep(100);
            left.erase(std::remove_if(left.begin(), left.end(), [](qint64 pid) { return !Alive(pid); }), left.end());
        }
        for (const qint64 pid : left)
            ::kill(pid_t(pid), SIGKILL);
        return left.isEmpty();
    }

private:
    static bool Alive(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        return close >= 0 && line.mid(close + 2, 1) != "Z";
    }

    QString m_inspect;
    OfficeSuite::Setup m_saved;
    OfficeSuite::Setup m_setup;
    QTemporaryDir m_home;
    bool m_used = false;
};

} // namespace testsupport
