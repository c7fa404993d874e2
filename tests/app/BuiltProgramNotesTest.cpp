// A built program whose "comp.mod" has a copy beside it that a cut-short
// save left tells where the copy lies, as the editor tells a project's copy:
// at its start, beside its run (a box that holds nothing, once in that
// run), and at its save at close, over its panel before the panel goes; a
// termination signal while that box stands ends the program at once.
#include "BuiltProgramNotes.h"
#include "core/files/CutShortSave.h"
#include "core/files/SaveNotes.h"
#include "support/ProcessSignals.h"
#include "support/SimHarness.h"
#include "support/TestSupport.h"
#include <QProcess>
#include <csignal>

namespace {

class BuiltProgramNotesTest : public BuiltProgramNotes {};

TEST_F(BuiltProgramNotesTest, ACopyBesideTheContainerIsToldAtTheStartAndAtTheSaveAtClose)
{
    const QString target = Target();
    ASSERT_NO_FATAL_FAILURE(BuildProgram(target));
    const QString container = Container();
    const QString copy = CopyBesideContainer();
    ASSERT_TRUE(SaveFile::WriteBytes(copy, "old bytes").ok);
    const QString openNote = CutShortSave::OpenNote(container);
    ASSERT_TRUE(openNote.contains(QDir::toNativeSeparators(copy))) << openNote.toStdString();

    WatchBoxes();
    ASSERT_NO_FATAL_FAILURE(StartBuilt(target));
    EXPECT_FALSE(seen[0].modal) << "the start's note holds the run";
    EXPECT_EQ(seen[0].text, BoxText(openNote));

    // The close stops the run and saves the project back into "comp.mod".
    bool closed = false;
    QObject::connect(form.get(), &TForm1::Closed, [&closed] { closed = true; });
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
    watch.stop();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_FALSE(seen[1].running);
    EXPECT_TRUE(seen[1].panelShown) << "the close's note came after the panel went";
    EXPECT_EQ(seen[1].text, BoxText(CutShortSave::SaveNote(container, CutShortSave::CopiesBeside(container),
                                                           CutShortSave::Told::OnSaveAndOpen)));
    EXPECT_EQ(testsupport::FileBytes(copy), QByteArray("old bytes"));
}

// A built program in a folder that takes no files says so at its start,
// as the editor does, but its start is its run's: the warning shows beside
// the run and holds nothing.
TEST_F(BuiltProgramNotesTest, AFolderThatTakesNoFilesIsToldBesideTheRun)
{
    const QString target = Target();
    ASSERT_NO_FATAL_FAILURE(BuildProgram(target));
    // A file where the "Settings" folder belongs: nothing can be saved there.
    ASSERT_TRUE(QDir(target + QStringLiteral("Settings")).removeRecursively());
    ASSERT_TRUE(SaveFile::WriteBytes(target + QStringLiteral("Settings"), "").ok);

    // Its speed setting is not there to read: the run is a fast one, which
    // the start itself runs; the program is closed once the warning is
    // answered.
    WatchBoxes();
    bool closed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (seen.isEmpty() || current || !form->Simulation().SimulationRunning())
            return;
        closer.stop();
        QObject::connect(form.get(), &TForm1::Closed, [&closed] { closed = true; });
        form->close();
    });
    closer.start(5);
    CreateBuilt(target);
    form->FormShow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
    ASSERT_GE(seen.size(), 1);
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("Settings"))) << seen[0].text.toStdString();
    EXPECT_FALSE(seen[0].modal) << "the start's warning holds the run";
    EXPECT_TRUE(seen[0].runningWhenAnswered) << "the run waited for the start's warning";
    watch.stop();
}

// The start of a built program is its run's start, announced once: a note
// told while "comp.mod" opens is the run's, and told again in that run (as
// a writer the run drives tells what its saves have to say) it does not
// show again; another note still does, once.
TEST_F(BuiltProgramNotesTest, ANoteToldWhileTheContainerOpensShowsOnceInThatRun)
{
    const QString target = Target();
    ASSERT_NO_FATAL_FAILURE(BuildProgram(target));
    ASSERT_TRUE(SaveFile::WriteBytes(CopyBesideContainer(), "old bytes").ok);
    const QString openNote = BoxText(CutShortSave::OpenNote(Container()));
    ASSERT_FALSE(openNote.isEmpty());

    WatchBoxes();
    ASSERT_NO_FATAL_FAILURE(StartBuilt(target));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text, openNote);
    const QString other = QStringLiteral("Another note of the run");
    SaveNotes::Tell(openNote);
    SaveNotes::Tell(other);
    SaveNotes::Tell(openNote);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 2 && !current; }, 5000));
    QTest::qWait(200);
    EXPECT_TRUE(form->Simulation().SimulationRunning());
    watch.stop();
    ASSERT_EQ(seen.size(), 2) << "the note told while comp.mod opened showed again in its run";
    EXPECT_EQ(seen[1].text, other);
    form->Simulation().SB_StopClick();
}

// The desktop ends a built program (SIGTERM, as at a logout) while the note
// of its close stands, the program itself ending by its stop component:
// the program ends at once, in its own order (exit status 0), as it does
// while any other box stands; the note (which the save back into
// "comp.mod" tells) is in the log, and the copy stays.
TEST_F(BuiltProgramNotesTest, ATerminationSignalWhileTheCloseNoteStandsEndsTheProgramAtOnce)
{
    if (!QFileInfo::exists(::BuiltProgram()))
        GTEST_SKIP() << "the program is not built";
    const QString target = Target();
    // A clock of 100 ms drives the stop component: the program closes its
    // panel, and so ends, a moment after its start.
    ASSERT_NO_FATAL_FAILURE(BuildProgram(target, ::BuiltProgram(), [](TForm1 &f) {
        TIOBauteil *stop = f.PlaceComponent(QStringLiteral("TBTStop"), QPoint(4000, 3000));
        TIOBauteil *clock = f.PlaceComponent(QStringLiteral("TBTTaktgeber"), QPoint(1000, 3000));
        ASSERT_TRUE(stop && clock);
        clock->MoveBy(0, stop->Input(0).Y - clock->Output(0).Y);
        simharness::Connect(*f.RootSheet, clock->Output(0), stop->Input(0));
        f.RootSheet->CleanAll();
        f.RootSheet->DeselectAll();
    }));
    const QString container = Container();
    const QString copy = CopyBesideContainer();
    ASSERT_TRUE(SaveFile::WriteBytes(copy, "old bytes").ok);
    const QString closeNote =
        BoxText(CutShortSave::SaveNote(container, CutShortSave::CopiesBeside(container), CutShortSave::Told::OnSaveAndOpen));

    QProcess process;
    ASSERT_TRUE(testsupport::StartOffscreen(process, target + QStringLiteral("plant"), target));
    ASSERT_TRUE(testsupport::WaitForSignalHandler(process.processId(), SIGTERM));
    // The close's note is in the log as its box opens; the box then waits
    // for its answer.
    QByteArray told;
    const bool standing = QTest::qWaitFor(
        [&] {
            told += process.readAllStandardError();
            return QString::fromLocal8Bit(told).contains(closeNote) && testsupport::WaitsForEvents(process.processId());
        },
        60000);
    if (!standing) {
        process.kill();
        process.waitForFinished();
        FAIL() << "the close's note did not come\n" << QString::fromLocal8Bit(told).toStdString();
    }
    ASSERT_EQ(process.state(), QProcess::Running) << "the program ended before its close's note was answered";
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGTERM), 0);
    // Generous: the program ends within 3 s; only a box that waits for its
    // answer holds it this long.
    const bool ended = process.waitForFinished(10000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    told += process.readAllStandardError();
    ASSERT_TRUE(ended) << "the close's note held the program\n" << QString::fromLocal8Bit(told).toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << QString::fromLocal8Bit(told).toStdString();
    EXPECT_EQ(testsupport::FileBytes(copy), QByteArray("old bytes"));
}

} // namespace
