// What a writer the steps of a run drive has to tell reaches the user as the
// run's failures do: each once per run, in a box shown after the step, never one
// inside a step. A file writer whose file has a copy an earlier save cut
// short beside it is emptied at every fourth step: every save of it has
// that note.
#include "MainWindowSupport.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "core/files/SaveFile.h"
#include "core/simulation/SimulationControl.h"
#include "support/SimHarness.h"
#include "support/TestBauteil.h"
#include "support/TestSupport.h"
#include <QFile>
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

private:
    int m_step = 0;
};

class RunNotesTest : public MainWindowTest {
protected:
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
    auto *driver = simharness::Place<TResetDriver>(*f.RootSheet, 1000, 3000);
    QStringList copies;
    QStringList paths;
    for (int i = 0; i < 2; ++i) {
        auto *writer = simharness::Place<TBTFileWrite>(*f.RootSheet, 6000, 3000 + 3000 * i);
        writer->FileName = QStringLiteral("RunNotes%1.TXT").arg(i);
        simharness::ConnectVia(*f.RootSheet, driver->Output(0), writer->Input(TBTFileWrite::kClock), 4000 + 100 * i);
        simharness::ConnectVia(*f.RootSheet, driver->Output(1), writer->Input(TBTFileWrite::kReset), 4500 + 100 * i);
        const QString path = writer->TargetPath();
        ASSERT_TRUE(path.startsWith(ProgramFolder())) << path.toStdString();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        const QString copy = QFileInfo(path).path() + QStringLiteral("/.") + QFileInfo(path).fileName() +
                             QStringLiteral(".backup-Ab12Cd");
        ASSERT_TRUE(SaveFile::WriteBytes(copy, "old bytes").ok);
        paths << path;
        copies << copy;
    }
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

} // namespace
