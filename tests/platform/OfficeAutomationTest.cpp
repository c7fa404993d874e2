// The office suite's lookup and the runner of its jobs, on a system folder
// the tests lay out: a fake starter, the system's Python as the suite's and
// a script of the tests in place of the program's, which logs what it gets
// and does what each job asks (sleep, fail).
#include "platform/OfficeAutomation.h"
#include "platform/OfficeSuite.h"
#include "core/text/Sprachen.h"
#include "support/OfficeRequirement.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const char *const kFakeOfficeScript = R"(import json, signal, sys, time
job = json.loads(sys.stdin.buffer.read().decode("utf-8"))
def log(line):
    with open(job["log"], "a", encoding="utf-8") as f:
        f.write(line + "\n")
def ended(signum, frame):
    log("terminated %s" % job["name"])
    sys.exit(4)
# On SIGTERM: "log" says so and ends, "ignore" goes on.
if job.get("term") == "log":
    signal.signal(signal.SIGTERM, ended)
elif job.get("term") == "ignore":
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
log("start %s %s %s %s utf8=%d" % (job["name"], job["soffice"], job["pipe"], job["bound"], sys.flags.utf8_mode))
signs = job.get("signs", 0)
while signs != 0:
    print("working", flush=True)
    time.sleep(0.1)
    signs -= 1
if job.get("display"):
    print("display %s" % job["display"], flush=True)
time.sleep(job.get("sleep", 0))
log("end %s" % job["name"])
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
            return testsupport::OfficeMissing("the system's Python (/usr/bin/python3) is not installed");
        QDir(m_root.path()).mkpath(QStringLiteral("usr/bin"));
        QDir(m_root.path()).mkpath(QStringLiteral("usr/lib/python3/dist-packages"));
        QFile::link(QStringLiteral("/usr/bin/python3"), Path("usr/bin/python3"));
        Write(Path("usr/lib/python3/dist-packages/uno.py"), "");
        Write(Path("usr/bin/soffice"), "#!/bin/false\n");
        QDir(m_root.path()).mkpath(QStringLiteral("usr/lib/libreoffice/program"));
        Write(Path("usr/lib/libreoffice/program/libswlo.so"), "");
        Write(Path("usr/lib/libreoffice/program/libsclo.so"), "");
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
    // A job of the fake script: `signs` times "working" a tenth of a second
    // apart (-1: for ever), then `sleep` seconds of quiet, then its end.
    QJsonObject Job(const char *name, double sleep = 0, int exit = 0, const char *say = "", int signs = 0) const
    {
        return QJsonObject{{QStringLiteral("name"), QString::fromUtf8(name)},
                           {QStringLiteral("log"), Path("log.txt")},
                           {QStringLiteral("sleep"), sleep},
                           {QStringLiteral("exit"), exit},
                           {QStringLiteral("say"), QString::fromLatin1(say)},
                           {QStringLiteral("signs"), signs}};
    }
    // The job with what it does on SIGTERM ("log" or "ignore").
    static QJsonObject OnTerm(QJsonObject job, const char *term)
    {
        job.insert(QStringLiteral("term"), QString::fromLatin1(term));
        return job;
    }
    // Keeps each result of a job.
    OfficeAutomation::Done Keep()
    {
        return [this](bool ok, const QString &message) { m_results.emplace_back(ok, message); };
    }
    void SetSetup(const std::function<void(OfficeSuite::Setup &)> &change)
    {
        OfficeSuite::Setup setup = OfficeSuite::CurrentSetup();
        change(setup);
        OfficeSuite::SetSetup(setup);
    }
    static bool Run(OfficeAutomation &automation, const QJsonObject &job, OfficeAutomation::Done done = {})
    {
        return automation.Run(OfficeSuite::Find(), job, 0, std::move(done));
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
    std::vector<std::pair<bool, QString>> m_results;
};

TEST_F(OfficeAutomationTest, FindsTheSuiteInTheSystemFoldersOnly)
{
    const OfficeSuite suite = OfficeSuite::Find();
    EXPECT_TRUE(suite.Usable());
    EXPECT_TRUE(suite.Offers(OfficeSuite::Program::Writer));
    EXPECT_TRUE(suite.Offers(OfficeSuite::Program::Calc));
    EXPECT_EQ(suite.soffice, Path("usr/bin/soffice"));
    EXPECT_EQ(suite.python, Path("usr/bin/python3"));
    EXPECT_EQ(suite.script, Path("office_export.py"));

    // Without the word processor's package, or the spreadsheet's, the
    // suite offers the other program only.
    QFile::remove(Path("usr/lib/libreoffice/program/libswlo.so"));
    EXPECT_FALSE(OfficeSuite::Find().Offers(OfficeSuite::Program::Writer));
    EXPECT_TRUE(OfficeSuite::Find().Offers(OfficeSuite::Program::Calc));
    Write(Path("usr/lib/libreoffice/program/libswlo.so"), "");
    QFile::remove(Path("usr/lib/libreoffice/program/libsclo.so"));
    EXPECT_TRUE(OfficeSuite::Find().Offers(OfficeSuite::Program::Writer));
    EXPECT_FALSE(OfficeSuite::Find().Offers(OfficeSuite::Program::Calc));
    Write(Path("usr/lib/libreoffice/program/libsclo.so"), "");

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

}

// Without a pipe of the setup's, one per user, as the suite is one per user
// whatever desktop the program shows on: the name is letters, digits and
// "_".
TEST_F(OfficeAutomationTest, APipePerUserWhateverTheDisplay)
{
    OfficeSuite::Setup setup = OfficeSuite::CurrentSetup();
    setup.pipeName.clear();
    auto pipeOf = [&setup](const char *wayland, const char *display) {
        setup.extraEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(wayland));
        setup.extraEnvironment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        OfficeSuite::SetSetup(setup);
        return OfficeSuite::PipeName();
    };
    const QString pipe = QStringLiteral("zentrova_office_%1").arg(::getuid());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]{1,64}$")).match(pipe).hasMatch());
    EXPECT_EQ(pipeOf("", ":0"), pipe);
    EXPECT_EQ(pipeOf("", ":1"), pipe);
    EXPECT_EQ(pipeOf("wayland-1", ""), pipe);
}

// The one place the exports ask: where the suite does not offer the
// program, the job is not even made; the bound grows with the cells.
TEST_F(OfficeAutomationTest, HandsAJobOnlyWhereTheSuiteOffersItsProgram)
{
    OfficeAutomation automation;
    int prepared = 0;
    std::atomic<int> made = 0;
    std::atomic<bool> madeHere = false;
    std::atomic<bool> released = false;
    const QThread *interface = QThread::currentThread();
    // The first job is made only once released: the second, made at once,
    // waits for it and runs after it.
    const auto prepare = [&](const char *name, bool held) {
        return [&, name, held] {
            ++prepared;
            return OfficeAutomation::MakeJob([&, name, held] {
                madeHere = madeHere || QThread::currentThread() == interface;
                for (int i = 0; held && !released && i < 1000; ++i)
                    QThread::msleep(10);
                ++made;
                return Job(name);
            });
        };
    };
    QFile::remove(Path("usr/lib/libreoffice/program/libsclo.so"));
    EXPECT_FALSE(automation.Hand(OfficeSuite::Program::Calc, 10, prepare("none", 0)));
    EXPECT_EQ(prepared, 0);
    EXPECT_TRUE(automation.Idle());
    EXPECT_TRUE(automation.Hand(OfficeSuite::Program::Writer, 10, prepare("slowly made", true)));
    EXPECT_TRUE(automation.Hand(OfficeSuite::Program::Writer, 10, prepare("made at once", false)));
    // Both handed over while the first is not made yet.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(prepared, 2);
    EXPECT_FALSE(automation.Idle());
    QTest::qWait(100);
    EXPECT_TRUE(Log().isEmpty());
    released = true;
    ASSERT_TRUE(WaitIdle(automation));
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(madeHere) << "a job was made on the interface's thread";
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 4);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("start slowly made "))) << log[0].toStdString();
    EXPECT_EQ(log[1], QStringLiteral("end slowly made"));
    EXPECT_TRUE(log[2].startsWith(QStringLiteral("start made at once "))) << log[2].toStdString();

    OfficeSuite::Setup setup = OfficeSuite::CurrentSetup();
    setup.boundMs = 1000;
    setup.workMs = 2000;
    setup.workMsPerThousandCells = 500;
    OfficeSuite::SetSetup(setup);
    setup.workingCeiling = 3;
    OfficeSuite::SetSetup(setup);
    EXPECT_EQ(OfficeSuite::JobBoundMs(0), 3000);
    EXPECT_EQ(OfficeSuite::JobBoundMs(2000), 4000);
    EXPECT_EQ(OfficeSuite::JobBoundMs(540000), 273000);
    EXPECT_EQ(OfficeSuite::JobCeilingMs(2000), 12000);
}

TEST_F(OfficeAutomationTest, RunsOneJobAtATimeInOrderWithoutWaiting)
{
    OfficeAutomation automation;
    QStringList results;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Run(automation, Job("first", 1.0), [&](bool ok, const QString &) {
        results << QStringLiteral("first %1").arg(ok);
    }));
    ASSERT_TRUE(Run(automation, Job("zweite Größe"), [&](bool ok, const QString &) {
        results << QStringLiteral("second %1").arg(ok);
    }));
    // The caller goes on at once, though the first job takes a second.
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_FALSE(automation.Idle());
    ASSERT_TRUE(WaitIdle(automation));
    EXPECT_EQ(results.join(QLatin1Char('|')).toStdString(), "first 1|second 1");
    // The second started only after the first had ended; each job got the
    // suite's starter, the pipe and the bound in seconds, in UTF-8 read by
    // a Python in its UTF-8 mode.
    const QString start =
        QStringLiteral("start %1 ") + Path("usr/bin/soffice") + QStringLiteral(" pipe_of_the_test 20 utf8=1");
    EXPECT_EQ(Log().join(QLatin1Char('|')).toStdString(),
              QStringList({start.arg(QStringLiteral("first")), QStringLiteral("end first"),
                           start.arg(QStringLiteral("zweite Größe")), QStringLiteral("end zweite Größe")})
                  .join(QLatin1Char('|'))
                  .toStdString());
}

// A job is given up at its bound unless the script keeps saying that the
// suite works on it; one that falls quiet for the quiet time is given up
// too. Failures end their job with the script's message, and the next job
// runs; each result's message is for the user.
TEST_F(OfficeAutomationTest, FailuresAndTheBoundEndAJobAndTheNextOneRuns)
{
    Sprachen::SetLanguageIndex(1);
    SetSetup([](OfficeSuite::Setup &setup) {
        setup.boundMs = 500;
        setup.workMs = 1500;
        setup.quietMs = 1500;
        setup.workMsPerThousandCells = 0;
        // The long worker is not held by the ceiling.
        setup.workingCeiling = 100;
    });
    OfficeAutomation automation;
    ASSERT_TRUE(Run(automation, Job("hangs", 30), Keep()));
    ASSERT_TRUE(Run(automation, Job("fails", 0, 1, "LibreOffice: no such template"), Keep()));
    ASSERT_TRUE(Run(automation, Job("works long", 0, 0, "", 40), Keep()));
    ASSERT_TRUE(Run(automation, Job("falls quiet", 30, 0, "", 5), Keep()));
    ASSERT_TRUE(Run(automation, Job("works"), Keep()));
    ASSERT_TRUE(WaitIdle(automation, 60000)); // the hanging scripts were stopped
    const auto &results = m_results;
    ASSERT_EQ(results.size(), 5u);
    EXPECT_FALSE(results[0].first);
    EXPECT_TRUE(results[0].second.contains(QStringLiteral("given up"))) << results[0].second.toStdString();
    EXPECT_EQ(results[1], std::make_pair(false, QStringLiteral("The export to LibreOffice failed.\n"
                                                               "LibreOffice: no such template")));
    // 4 s, past its 2 s bound.
    EXPECT_EQ(results[2], std::make_pair(true, QString()));
    EXPECT_FALSE(results[3].first);
    EXPECT_TRUE(results[3].second.contains(QStringLiteral("given up"))) << results[3].second.toStdString();
    EXPECT_TRUE(results[4].first);
    const QStringList log = Log();
    EXPECT_FALSE(log.contains(QStringLiteral("end hangs")));
    EXPECT_FALSE(log.contains(QStringLiteral("end falls quiet")));
    EXPECT_TRUE(log.contains(QStringLiteral("end works long")));
    Sprachen::SetLanguageIndex(0);
}

// A job given up is asked to end (SIGTERM), so that the script leaves the
// suite's document usable and its folder removed: a script that ends on it
// is not killed, however long the grace; one that does not end is killed
// after the grace. The next job runs after each.
TEST_F(OfficeAutomationTest, AJobGivenUpIsAskedToEndAndKilledOnlyAfterTheGrace)
{
    SetSetup([](OfficeSuite::Setup &setup) { setup.graceMs = 600000; });
    OfficeAutomation automation;
    const auto oks = [this] {
        QList<bool> out;
        for (const auto &result : m_results)
            out << result.first;
        return out;
    };
    ASSERT_TRUE(Run(automation, OnTerm(Job("ends when asked", 600), "log"), Keep()));
    ASSERT_TRUE(Run(automation, OnTerm(Job("does not end", 600), "ignore"), Keep()));
    ASSERT_TRUE(Run(automation, Job("next"), Keep()));
    const auto logged = [this](const char *line) {
        return QTest::qWaitFor([&] { return Log().join(QLatin1Char('|')).contains(QLatin1String(line)); }, 30000);
    };
    ASSERT_TRUE(logged("start ends when asked"));
    automation.GiveUp();
    ASSERT_TRUE(logged("start does not end"));
    EXPECT_EQ(Log().filter(QStringLiteral("terminated ends when asked")).size(), 1);
    EXPECT_EQ(oks(), QList<bool>{false});
    // Given up, it ignores the request: killed at the end of the grace.
    SetSetup([](OfficeSuite::Setup &setup) { setup.graceMs = 100; });
    automation.GiveUp();
    ASSERT_TRUE(WaitIdle(automation));
    EXPECT_EQ(oks(), (QList<bool>{false, false, true}));
    EXPECT_FALSE(Log().join(QLatin1Char('|')).contains(QStringLiteral("end does not end")));
    EXPECT_TRUE(Log().contains(QStringLiteral("end next")));
}

// A job the suite keeps "working" on (the user works in the suite while the
// job waits) is given up at its ceiling however busy the suite is, and
// told; the next job runs.
TEST_F(OfficeAutomationTest, AJobWorkingPastItsCeilingIsGivenUpAndTold)
{
    Sprachen::SetLanguageIndex(1);
    SetSetup([](OfficeSuite::Setup &setup) {
        setup.boundMs = 100;
        setup.workMs = 200;
        setup.workMsPerThousandCells = 0;
        // Never given up for quiet: only the ceiling ends it.
        setup.quietMs = 3600000;
        setup.workingCeiling = 3;
    });
    OfficeAutomation automation;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Run(automation, OnTerm(Job("works for ever", 0, 0, "", -1), "log"), Keep()));
    ASSERT_TRUE(Run(automation, Job("next"), Keep()));
    ASSERT_TRUE(WaitIdle(automation, 120000));
    EXPECT_GE(clock.elapsed(), 900);
    const auto &results = m_results;
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].first);
    EXPECT_TRUE(results[0].second.startsWith(QStringLiteral("LibreOffice had not done the export after ")))
        << results[0].second.toStdString();
    EXPECT_TRUE(results[1].first);
    Sprachen::SetLanguageIndex(0);
}

// The script says where the suite shows the document when that is another
// display than the program's: the job is done, and its message says so.
TEST_F(OfficeAutomationTest, ADocumentShownOnAnotherDesktopIsTold)
{
    OfficeAutomation automation;
    QJsonObject job = Job("elsewhere");
    job.insert(QStringLiteral("display"), QStringLiteral(":7"));
    for (const int language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        ASSERT_TRUE(Run(automation, job, Keep()));
        ASSERT_TRUE(WaitIdle(automation));
    }
    const auto &results = m_results;
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], std::make_pair(true, QStringLiteral("LibreOffice zeigt das Dokument auf einem anderen "
                                                              "Desktop (Anzeige :7): es läuft einmal je Benutzer, auf "
                                                              "dem Desktop, auf dem es gestartet wurde.")));
    EXPECT_TRUE(results[1].first);
    EXPECT_TRUE(
        results[1].second.startsWith(QStringLiteral("LibreOffice shows the document on another desktop (display :7)")));
    EXPECT_TRUE(results[2].second.contains(QStringLiteral("affichage :7")));
    Sprachen::SetLanguageIndex(0);
}

TEST_F(OfficeAutomationTest, WithoutTheSuiteNothingIsQueued)
{
    OfficeSuite::Setup setup = OfficeSuite::CurrentSetup();
    QTemporaryDir empty;
    setup.systemRoot = empty.path();
    OfficeSuite::SetSetup(setup);
    OfficeAutomation automation;
    bool called = false;
    EXPECT_FALSE(Run(automation, Job("none"), [&](bool, const QString &) { called = true; }));
    EXPECT_FALSE(automation.Hand(OfficeSuite::Program::Writer, 1, [&] {
        called = true;
        return OfficeAutomation::MakeJob([this] { return Job("none"); });
    }));
    EXPECT_TRUE(automation.Idle());
    QTest::qWait(50);
    EXPECT_FALSE(called);
}

} // namespace
