// The boxes of the table's exports follow the one rule for the program's own
// boxes: where neither the office suite nor a desktop program takes the
// table, the box that says so (and what the Word and Excel exports need) is,
// during a run, a note beside it that holds nothing, once per run per text
// and in the log; outside a run, a box the user answers.
#include "MainWindowSupport.h"
#include "platform/OfficeSuite.h"
#include "recorders/DocumentExport.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "support/CapturedLog.h"
#include "support/MessageBoxes.h"
#include "support/TestBauteil.h"
#include "support/SimHarness.h"
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts the run's steps.
class TStepCount : public testsupport::TTestBauteil {
public:
    TStepCount() : TTestBauteil(0, 1) {}
    void Calculate() override { ++steps; }
    int steps = 0;
};

class TableExportNotesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_saved = OfficeSuite::CurrentSetup();
        OfficeSuite::Setup none;
        none.systemRoot = m_noSystem.path();
        OfficeSuite::SetSetup(none);
        DocumentExport::SetOpener([](const QString &) { return false; });
    }
    void TearDown() override
    {
        DocumentExport::SetOpener({});
        OfficeSuite::SetSetup(m_saved);
        MainWindowTest::TearDown();
    }

    // `count` steps with the event loop's turn between them.
    static void Steps(TForm1 &f, int count)
    {
        for (int i = 0; i < count; ++i) {
            f.RootSheet->SimStep();
            QApplication::processEvents();
        }
    }

    QTemporaryDir m_noSystem;
    OfficeSuite::Setup m_saved;
};

TEST_F(TableExportNotesTest, AnExportWithoutTheSuiteIsANoteBesideTheRun)
{
    TForm1 &f = Open(1);
    auto *counter = simharness::Place<TStepCount>(*f.RootSheet, 1000, 3000);
    auto *table = dynamic_cast<TTabelle *>(f.PlaceComponent(QStringLiteral("TBTTabelle"), QPoint(4000, 2000))->FrontElement);
    ASSERT_NE(table, nullptr);
    testsupport::CapturedLog log;
    // A box that held the run would be modal: it is answered and counted.
    int modal = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&modal] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++modal;
            box->reject();
        }
    });
    watch.start(10);

    f.Simulation().FastSpeed = false;
    f.Simulation().StartSimulation();
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    Steps(f, 5);
    // "= DOC" and "= XLS" on their hot keys' release, twice each.
    for (int i = 0; i < 2; ++i) {
        table->Panel().HotkeyRelease(5);
        table->Panel().HotkeyRelease(4);
        Steps(f, 5);
    }
    QTest::qWait(100);
    const int stepsAtTheNote = counter->steps;
    QMessageBox *note = testsupport::ShownMessageBox();
    ASSERT_NE(note, nullptr) << "no note beside the run";
    EXPECT_EQ(note->windowModality(), Qt::NonModal);
    EXPECT_EQ(note->windowTitle(), QStringLiteral("Word"));
    EXPECT_TRUE(note->text().contains(QStringLiteral("libreoffice-writer"))) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(QStringLiteral("Debian packages"))) << note->text().toStdString();
    // The run goes on while the note stands.
    Steps(f, 20);
    EXPECT_GE(counter->steps, stepsAtTheNote + 20);
    EXPECT_TRUE(f.Simulation().SimulationRunning());
    EXPECT_TRUE(note->isVisible());
    // Word's note, then Excel's, each once in the run.
    QStringList told;
    for (int i = 0; i < 4; ++i) {
        QMessageBox *shown = testsupport::ShownMessageBox();
        if (!shown)
            break;
        told << shown->windowTitle();
        shown->button(QMessageBox::Ok)->click();
        QTest::qWait(50);
    }
    EXPECT_EQ(told, (QStringList{"Word", "Excel"}));
    f.Simulation().SB_StopClick();
    QTest::qWait(50);
    watch.stop();
    EXPECT_EQ(modal, 0) << "a box held the run";
    EXPECT_EQ(log.Texts().filter(QStringLiteral("python3-uno")).size(), 2) << log.Texts().join('\n').toStdString();
}

TEST_F(TableExportNotesTest, OutsideARunTheUserAnswersTheBox)
{
    TForm1 &f = Open(1);
    auto *table = dynamic_cast<TTabelle *>(f.PlaceComponent(QStringLiteral("TBTTabelle"), QPoint(4000, 2000))->FrontElement);
    ASSERT_NE(table, nullptr);
    bool modal = false;
    const QStringList texts = testsupport::MessagesShownDuring([&] {
        QTimer::singleShot(0, [&modal] { modal = QApplication::activeModalWidget() != nullptr; });
        table->Panel().HotkeyRelease(5);
    });
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("libreoffice-writer"))) << texts[0].toStdString();
}

} // namespace
