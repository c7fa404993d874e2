// Closing runs once, whatever ends the editor: the window's close, a second
// request (a termination signal) while the save question is open, or a
// request while the start warning is still open; the options are never
// used after the close.
#include "MainWindowSupport.h"
#include "core/simulation/SimulationControl.h"
#include "core/widgets/Fortschritt.h"
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <functional>
#include <utility>

namespace {

using MainWindowCloseTest = MainWindowTest;

// The first visible message box, or nullptr.
QMessageBox *OpenBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

TEST_F(MainWindowCloseTest, EndedWhileTheStartWarningIsOpen)
{
    // A file where the "Settings" folder belongs: the start warns.
    ASSERT_TRUE(QDir(ProgramFolder()).rmdir(QStringLiteral("Settings")));
    QFile blocker(ProgramFolder() + QStringLiteral("Settings"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    int closed = 0;
    bool closedDuringWarning = false;
    QTimer::singleShot(50, [&] {
        QMessageBox *box = OpenBox();
        ASSERT_NE(box, nullptr);
        QObject::connect(form.get(), &TForm1::Closed, [&closed] { ++closed; });
        form->close(); // as the termination signal does
        closedDuringWarning = closed == 1;
        box->accept();
    });
    // Showing goes on after the box and must find the editor closed.
    TForm1 &f = Open();
    EXPECT_TRUE(closedDuringWarning);
    EXPECT_EQ(closed, 1);
    f.close();
    EXPECT_TRUE(f.FormShow());
    form.reset();
    EXPECT_EQ(closed, 1);
}

TEST_F(MainWindowCloseTest, ASecondRequestDuringTheSaveQuestionClosesOnce)
{
    TForm1 &f = Open();
    PlaceTwoGates(f); // a change: closing asks whether to save it
    int closed = 0;
    QObject::connect(&f, &TForm1::Closed, [&closed] { ++closed; });
    int questions = 0;
    QTimer::singleShot(50, [&] {
        QMessageBox *box = OpenBox();
        ASSERT_NE(box, nullptr);
        // A termination signal while the question is open: no second
        // question, no close yet.
        f.close();
        for (QWidget *w : QApplication::topLevelWidgets())
            questions += qobject_cast<QMessageBox *>(w) && w->isVisible();
        EXPECT_EQ(closed, 0);
        box->button(QMessageBox::No)->click();
    });
    f.close();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(f.isVisible());
    // The options were written once, at the close.
    EXPECT_TRUE(QFileInfo::exists(ProgramFolder() + QStringLiteral("Settings/EXPZEN.INI")));
    f.close();
    form.reset();
    EXPECT_EQ(closed, 1);
}

// The desktop ends the editor while the save question is open: the
// question goes as if cancelled and the editor closes without asking again.
TEST_F(MainWindowCloseTest, TerminationEndsAnOpenQuestionAndClosesWithoutAsking)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    int closed = 0;
    QObject::connect(&f, &TForm1::Closed, [&closed] { ++closed; });
    int boxes = 0;
    QTimer::singleShot(50, [&] {
        boxes += OpenBox() != nullptr;
        f.Terminate();
    });
    f.close();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(closed, 0); // the first close was cancelled
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 5000));
    EXPECT_EQ(OpenBox(), nullptr);
    f.Terminate();
    QTest::qWait(50);
    EXPECT_EQ(closed, 1);
}

// Starts `act` when the watched widget shows.
class OnShow : public QObject {
public:
    OnShow(QWidget *watched, std::function<void()> act) : m_act(std::move(act)) { watched->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_act)
            std::exchange(m_act, nullptr)();
        return false;
    }

private:
    std::function<void()> m_act;
};

// The desktop ends the program while a run is being prepared: the run
// starts, is stopped, and then the window closes, instead of a closed
// window with a run going on that nothing ends.
TEST_F(MainWindowCloseTest, AnEndRequestedWhileARunIsPreparedStopsTheRunAndCloses)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    int closed = 0;
    QObject::connect(&f, &TForm1::Closed, [&closed] { ++closed; });
    TProgressWindow *progress = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TProgressWindow *>(w))
            progress = p;
    ASSERT_NE(progress, nullptr);
    // "Slow": the run steps from the event loop, and the test keeps it.
    f.cbSpeed->setCurrentIndex(TSimulationControl::kSpeedSlow);
    f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
    // The request arrives as the preparation's window shows and draws.
    OnShow request(progress, [&f] { f.Terminate(); });
    QTest::keyClick(&f, Qt::Key_F9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 5000));
    EXPECT_FALSE(f.Simulation().SimulationRunning());
    QTest::qWait(50);
    EXPECT_FALSE(f.Simulation().SimulationRunning());
    EXPECT_EQ(closed, 1);
}

} // namespace
