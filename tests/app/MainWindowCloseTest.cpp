// Closing runs once, whatever ends the editor: the window's close, a second
// request (a termination signal) while the save question is open, or a
// request while the start warning is still open; the options are never
// used after the close.
#include "MainWindowSupport.h"
#include <QFile>
#include <QTest>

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

} // namespace
