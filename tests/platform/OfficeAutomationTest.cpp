// The office suite's lookup and the runner of its jobs, on a system folder
// the tests lay out: a fake starter, the system's Python as the suite's and
// a script of the tests in place of the program's, which logs what it gets
// and does what each job asks (sleep, fail).
#include "platform/OfficeAutomation.h"
#include "platform/OfficeSuite.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const char *const kFakeOfficeScript = R"(import json, sys, time
job = json.load(sys.stdin)
with open(job["log"], "a") as log:
    log.write("start %s %s %s %s\n" % (job["name"], job["soffice"], job["pipe"], job["bound"]))
time.sleep(job.get("sleep", 0))
with open(job["log"], "a") as log:
    log.write("end %s\n" % job["name"])
sys.stderr.write(job.get("say", ""))
sys.exit(job.get("exit", 0))
)";

class OfficeAutomationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_saved = OfficeSuite::CurrentSetup();
        if (!QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
            GTEST_SKIP() << "the system's Python (/usr/bin/python3) is not installed";
        QDir(m_root.path()).mkpath(QStringLiteral("usr/bin"));
        QDir(m_root.path()).mkpath(QStringLiteral("usr/lib/python3/dist-packages"));
        QFile::link(QStringLiteral("/usr/bin/python3"), Path("usr/bin/python3"));
        Write(Path("usr/lib/python3/dist-packages/uno.py"), "");
        Write(Path("usr/bin/soffice"), "#!/bin/false\n");
        QFile::setPermissions(Path("usr/bin/soffice"), QFile::ReadOwner | QFile::ExeOwner);
        Write(Path("office_export.py"), kFakeOfficeScript);
        OfficeSuite::Setup setup;
        setup.systemRoot = m_root.path();
        setup.script = Path("office_export.py");
        setup.pipeName = QStringLiteral("pipe_of_the_test");
        setup.boundMs = 20000;
        setup.workMs = 20000;
        OfficeSuite::SetSetup(setup);
    }
    void TearDown() override { OfficeSuite::SetSetup(m_saved); }

    QString Path(const char *relative) const { return m_root.filePath(QString::fromLatin1(relative)); }
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QJsonObject Job(const char *name, double sleep = 0, int exit = 0, const char *say = "") const
    {
        return QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                           {QStringLiteral("log"), Path("log.txt")},
                           {QStringLiteral("sleep"), sleep},
                           {QStringLiteral("exit"), exit},
                           {QStringLiteral("say"), QString::fromLatin1(say)}};
    }
    QStringList Log() const
    {
        QFile f(Path("log.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static bool WaitIdle(OfficeAutomation &automation, int ms = 30000)
    {
        return QTest::qWaitFor([&] { return automation.Idle(); }, ms);
    }

    QTemporaryDir m_root;
    OfficeSuite::Setup m_saved;
};

TEST_F(OfficeAutomationTest, FindsTheSuiteInTheSystemFoldersOnly)
{
    const OfficeSuite suite = OfficeSuite::Find();
    EXPECT_TRUE(suite.Usable());
    EXPECT_EQ(suite.soffice, Path("usr/bin/soffice"));
    EXPECT_EQ(suite.python, Path("usr/bin/python3"));
    EXPECT_EQ(suite.script, Path("office_export.py"));

    // Each part missing leaves the suite unusable: a Python without the
    // automation module, no starter, no script.
    QFile::remove(Path("usr/lib/python3/dist-packages/uno.py"));
    EXPECT_TRUE(OfficeSuite::Find().python.isEmpty());
    EXPECT_FALSE(OfficeSuite::Find().Usable());
    Write(Path("usr/lib/python3/dist-packages/uno.py"), "");
    QFile::setPermissions(Path("usr/bin/soffice"), QFile::ReadOwner);
    EXPECT_TRUE(OfficeSuite::Find().soffice.isEmpty());
    QFile::setPermissions(Path("usr/bin/soffice"), QFile::ReadOwner | QFile::ExeOwner);
    OfficeSuite::Setup setup = OfficeSuite::CurrentSetup();
    setup.script = Path("missing.py");
    OfficeSuite::SetSetup(setup);
    EXPECT_TRUE(OfficeSuite::Find().script.isEmpty());
    // An empty system folder: nothing.
    QTemporaryDir empty;
    setup.systemRoot = empty.path();
    OfficeSuite::SetSetup(setup);
    const OfficeSuite none = OfficeSuite::Find();
    EXPECT_TRUE(none.soffice.isEmpty());
    EXPECT_TRUE(none.python.isEmpty());

    // Without a pipe of the setup's, one per user.
    setup.pipeName.clear();
    OfficeSuite::SetSetup(setup);
    EXPECT_TRUE(OfficeSuite::PipeName().startsWith(QStringLiteral("zentrova_office_")));
}

TEST_F(OfficeAutomationTest, RunsOneJobAtATimeInOrderWithoutWaiting)
{
    OfficeAutomation automation;
    QStringList results;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(automation.Run(Job("first", 1.0), [&](bool ok, const QString &) {
        results << QStringLiteral("first %1").arg(ok);
    }));
    ASSERT_TRUE(automation.Run(Job("second"), [&](bool ok, const QString &) {
        results << QStringLiteral("second %1").arg(ok);
    }));
    // The caller goes on at once, though the first job takes a second.
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_FALSE(automation.Idle());
    ASSERT_TRUE(WaitIdle(automation));
    EXPECT_EQ(results.join(QLatin1Char('|')).toStdString(), "first 1|second 1");
    // The second started only after the first had ended; each job got the
    // suite's starter, the pipe and the bound in seconds.
    const QString start = QStringLiteral("start %1 ") + Path("usr/bin/soffice") + QStringLiteral(" pipe_of_the_test 20");
    EXPECT_EQ(Log().join(QLatin1Char('|')).toStdString(),
              QStringList({start.arg(QStringLiteral("first")), QStringLiteral("end first"),
                           start.arg(QStringLiteral("second")), QStringLiteral("end second")})
                  .join(QLatin1Char('|'))
                  .toStdString());
}

TEST_F(OfficeAutomationTest, FailuresAndTheBoundEndAJobAndTheNextOneRuns)
{
    OfficeSuite::Setup setup = OfficeSuite::CurrentSetup();
    setup.boundMs = 300;
    setup.workMs = 300;
    OfficeSuite::SetSetup(setup);
    OfficeAutomation automation;
    struct Result {
        bool ok;
        QString message;
    };
    std::vector<Result> results;
    auto keep = [&](bool ok, const QString &message) { results.push_back({ok, message}); };
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(automation.Run(Job("hangs", 30), keep));
    ASSERT_TRUE(automation.Run(Job("fails", 0, 1, "LibreOffice: no such template"), keep));
    ASSERT_TRUE(automation.Run(Job("works"), keep));
    ASSERT_TRUE(WaitIdle(automation));
    EXPECT_LT(clock.elapsed(), 15000); // the hanging script was stopped at its bound
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[0].ok);
    EXPECT_TRUE(results[0].message.contains(QStringLiteral("given up"))) << results[0].message.toStdString();
    EXPECT_FALSE(results[1].ok);
    EXPECT_EQ(results[1].message, QStringLiteral("LibreOffice: no such template"));
    EXPECT_TRUE(results[2].ok);
    EXPECT_FALSE(Log().contains(QStringLiteral("end hangs")));
}

TEST_F(OfficeAutomationTest, WithoutTheSuiteNothingIsQueued)
{
    OfficeSuite::Setup setup = OfficeSuite::CurrentSetup();
    QTemporaryDir empty;
    setup.systemRoot = empty.path();
    OfficeSuite::SetSetup(setup);
    OfficeAutomation automation;
    bool called = false;
    EXPECT_FALSE(automation.Run(Job("none"), [&](bool, const QString &) { called = true; }));
    EXPECT_TRUE(automation.Idle());
    QTest::qWait(50);
    EXPECT_FALSE(called);
}

} // namespace
