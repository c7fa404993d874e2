// What a writer the steps of a run drive has to tell reaches the user as the
// run's failures do: each once per run, in a box shown after the step, never one
// inside a step, and never one that holds the run. A file writer whose file
// has a copy an earlier save cut short beside it is emptied at every fourth
// step: every save of it has that note. The start's backup that cannot be
// written is told the same way.
#include "MainWindowSupport.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "core/files/SaveFile.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "support/CapturedLog.h"
#include "support/SimHarness.h"
#include "support/TestBauteil.h"
#include "support/MessageBoxes.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QPointer>
#include <QTest>

namespace {

// Drives a file writer: its clock turns at every step and its reset every
// second one, so the reset goes low at every fourth clock edge down.
class TResetDriver : public testsupport::TTestBauteil {
public:
    TResetDriver() : TTestBauteil(0, 2) {}
    void Calculate() override
    {
        ++m_step;
        WriteOutputBit(0, m_step % 2 != 0);
        WriteOutputBit(1, (m_step / 2) % 2 != 0);
    }
    int Steps() const { return m_step; }

private:
    int m_step = 0;
};

class RunNotesTest : public MainWindowTest {
protected:
    // The driver and two writers, each writer's file with a copy beside it
    // (into `copies`, the files into `paths`).
    TResetDriver *PlaceWriters(TForm1 &f, QStringList &paths, QStringList &copies)
    {
        auto *driver = simharness::Place<TResetDriver>(*f.RootSheet, 1000, 3000);
        for (int i = 0; i < 2; ++i) {
            auto *writer = simharness::Place<TBTFileWrite>(*f.RootSheet, 6000, 3000 + 3000 * i);
            writer->FileName = QStringLiteral("RunNotes%1.TXT").arg(i);
            simharness::ConnectVia(*f.RootSheet, driver->Output(0), writer->Input(TBTFileWrite::kClock), 4000 + 100 * i);
            simharness::ConnectVia(*f.RootSheet, driver->Output(1), writer->Input(TBTFileWrite::kReset), 4500 + 100 * i);
            const QString path = writer->TargetPath();
            EXPECT_TRUE(path.startsWith(ProgramFolder())) << path.toStdString();
            EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            paths << path;
            copies << CopyBeside(path);
        }
        return driver;
    }
    // A copy an earlier save cut short, left beside `path`.
    static QString CopyBeside(const QString &path)
    {
        const QString copy = QFileInfo(path).path() + QStringLiteral("/.") + QFileInfo(path).fileName() +
                             QStringLiteral(".backup-Ab12Cd");
        EXPECT_TRUE(SaveFile::WriteBytes(copy, "old bytes").ok);
        return copy;
    }

    // `count` steps as the run makes them, with the event loop's turn
    // between them; a box answered inside a step is counted.
    void Steps(TForm1 &f, int count)
    {
        for (int i = 0; i < count; ++i) {
            const qsizetype before = boxes.size();
            f.RootSheet->SimStep();
            boxesInSteps += int(boxes.size() - before);
            QApplication::processEvents();
        }
        // The box of the run's message, answered.
        QTest::qWait(200);
    }

    QStringList boxes; // every message box's text, each answered at once
    int boxesInSteps = 0;
};

TEST_F(RunNotesTest, AWritersNoteIsToldOncePerRunAndNeverInsideAStep)
{
    TForm1 &f = Open(1);
    // Two writers, each with a copy beside its file: each note is told.
    QStringList copies;
    QStringList paths;
    PlaceWriters(f, paths, copies);
    ASSERT_FALSE(HasFailure());
    AnswerEveryMessageBox(&boxes);

    f.Simulation().FastSpeed = false;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        f.Simulation().StartSimulation();
        ASSERT_TRUE(f.Simulation().SimulationRunning());
        Steps(f, 48);
        f.Simulation().SB_StopClick();
        QTest::qWait(100);
        for (const QString &path : paths)
            EXPECT_TRUE(QFileInfo::exists(path)) << "the writer never emptied " << path.toStdString();
        EXPECT_EQ(boxesInSteps, 0) << "a box opened inside a step";
        ASSERT_EQ(boxes.size(), 2 * run) << "a box for every reset, or not one for each file";
        for (const QString &copy : copies)
            EXPECT_EQ(boxes.mid(2 * (run - 1)).filter(copy).size(), 1) << copy.toStdString();
    }
    for (const QString &copy : copies)
        EXPECT_EQ(testsupport::FileBytes(copy), QByteArray("old bytes"));
}

// Through the simulation control's own loops, "Fast" and "Slow", with the
// start's backup beside a copy too: every note (two writers', the
// backup's) shows in a box while the run goes on. Each box stands
// unanswered until the run has made many more steps; none is modal; each
// note comes once per run. A box that held the run would stop its steps
// until the guard ends the run and answers it.
TEST_F(RunNotesTest, ANoteHoldsNeitherTheRunNorItsStartInEitherSpeed)
{
    TForm1 &f = Open(1);
    QStringList copies;
    QStringList paths;
    TResetDriver *driver = PlaceWriters(f, paths, copies);
    // The backup of an earlier start, and a copy a save of it cut short.
    const QString backup = TSimulationControl::BackupFileName(ProgramFolder());
    ASSERT_TRUE(SaveFile::WriteBytes(backup, "an earlier backup").ok);
    copies << CopyBeside(backup);
    ASSERT_FALSE(HasFailure());
    // Steps a box stands unanswered while the run goes on.
    constexpr int kOnward = 400;
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "Fast" : "Slow");
        QStringList told;
        bool modal = false;
        bool held = false;
        int stepsAtSight = -1;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QMessageBox *shown = testsupport::ShownMessageBox();
            if (held) {
                // The run ends (once it runs) and every box goes.
                if (f.Simulation().SimulationRunning())
                    f.Simulation().SB_StopClick();
                if (shown)
                    shown->reject();
                return;
            }
            if (!shown) {
                if (told.size() == copies.size())
                    f.Simulation().SB_StopClick();
                return;
            }
            modal = modal || QApplication::activeModalWidget() != nullptr;
            if (stepsAtSight < 0)
                stepsAtSight = driver->Steps();
            if (driver->Steps() < stepsAtSight + kOnward)
                return;
            told << shown->text();
            stepsAtSight = -1;
            shown->button(QMessageBox::Ok)->click();
        });
        watch.start(5);
        // Only a run held by a box lasts this long: it ends, and the box
        // goes with it.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] { held = true; });
        guard.start(30000);
        f.Simulation().FastSpeed = fast;
        f.Simulation().StartSimulation(); // "Fast" returns when the run stops
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Simulation().SimulationRunning(); }, 40000));
        watch.stop();
        guard.stop();
        EXPECT_FALSE(held) << "a box held the run: " << told.size() << " of " << copies.size()
                           << " boxes seen with the run going on";
        EXPECT_FALSE(modal) << "a note's box is modal";
        ASSERT_EQ(told.size(), copies.size()) << told.join(QLatin1Char('\n')).toStdString();
        for (const QString &copy : std::as_const(copies))
            EXPECT_EQ(told.filter(copy).size(), 1) << copy.toStdString();
        // Answered boxes only, and no more of them.
        QTest::qWait(100);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<QMessageBox *>(w) && w->isVisible())
                << qobject_cast<QMessageBox *>(w)->text().toStdString();
    }
    for (const QString &path : std::as_const(paths))
        EXPECT_TRUE(QFileInfo::exists(path)) << "the writer never emptied " << path.toStdString();
}

// "Backup.prj" cannot be written (a folder of that name): every start, and
// every start while the run goes on, saves it and fails. The failure shows
// after the step in a box that holds neither the start nor the run, once
// per run, and is in the log; the next run tells it again. In both speeds.
TEST_F(RunNotesTest, ABackupThatCannotBeWrittenIsToldBesideTheRunOncePerRun)
{
    TForm1 &f = Open(1);
    TResetDriver *driver = simharness::Place<TResetDriver>(*f.RootSheet, 1000, 3000);
    const QString backup = TSimulationControl::BackupFileName(ProgramFolder());
    ASSERT_TRUE(QDir().mkpath(backup));
    const testsupport::CapturedLog log;
    // Steps a box stands unanswered while the run goes on.
    constexpr int kOnward = 200;
    int runs = 0;
    for (const bool fast : {true, false}) {
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(testing::Message() << (fast ? "Fast" : "Slow") << ", run " << run);
            ++runs;
            struct Seen {
                QString text;
                bool modal = false;
            };
            QList<Seen> seen;
            QPointer<QMessageBox> current;
            int stepsAtSight = -1;
            bool startedAgain = false;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                QMessageBox *shown = testsupport::ShownMessageBox();
                if (shown) {
                    if (shown != current) {
                        current = shown;
                        seen << Seen{shown->text(), QApplication::activeModalWidget() != nullptr};
                        stepsAtSight = driver->Steps();
                    }
                    // A box that holds the start is answered at once: it
                    // would hold it for good.
                    if (!seen.last().modal && driver->Steps() < stepsAtSight + kOnward)
                        return;
                    shown->button(QMessageBox::Ok)->click();
                    return;
                }
                if (stepsAtSight < 0 || driver->Steps() < stepsAtSight + 2 * kOnward)
                    return;
                if (!startedAgain) {
                    // A start while the run goes on saves the backup again
                    // (from the event loop: a box it held would wait for
                    // this watch).
                    startedAgain = true;
                    stepsAtSight = driver->Steps();
                    QTimer::singleShot(0, &f, [&f] { f.Simulation().StartSimulation(); });
                    return;
                }
                f.Simulation().SB_StopClick();
            });
            watch.start(5);
            // A run that no box ends (none showed) ends here.
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, [&] { f.Simulation().SB_StopClick(); });
            guard.start(20000);
            f.Simulation().FastSpeed = fast;
            f.Simulation().StartSimulation(); // "Fast" returns when the run stops
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Simulation().SimulationRunning(); }, 30000));
            watch.stop();
            guard.stop();
            EXPECT_TRUE(startedAgain) << "the run did not go on while its box stood";
            for (const Seen &box : std::as_const(seen))
                EXPECT_FALSE(box.modal) << "the backup's box holds the start";
            ASSERT_EQ(seen.size(), 1) << "not once per run";
            EXPECT_TRUE(seen[0].text.startsWith(QStringLiteral("The start backup could not be written:\n")))
                << seen[0].text.toStdString();
            EXPECT_TRUE(seen[0].text.contains(QStringLiteral("Backup.prj"))) << seen[0].text.toStdString();
            EXPECT_EQ(log.Texts().count(seen[0].text), runs) << "not in the log once per run";
        }
    }
    EXPECT_TRUE(QFileInfo(backup).isDir());
    EXPECT_TRUE(f.Files().ProjectFileName().isEmpty()) << "the backup's name stays the project's";
}

} // namespace
