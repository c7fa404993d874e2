// A program folder that takes no files is reported once, when the editor
// first shows, in the current language.
#include "MainWindowSupport.h"
#include <QFile>
#include <QTest>

namespace {

using ProgramFolderWarningTest = MainWindowTest;

TEST_F(ProgramFolderWarningTest, UnwritableSettingsFolderIsReportedOnceAtStart)
{
    // A file where the "Settings" folder belongs: nothing can be saved there.
    ASSERT_TRUE(QDir(ProgramFolder()).rmdir(QStringLiteral("Settings")));
    QFile blocker(ProgramFolder() + QStringLiteral("Settings"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QString text;
    AnswerNextMessageBox(QMessageBox::Ok, &text);
    TForm1 &f = Open(1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The program folder"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Settings"))) << text.toStdString();
    // The reason names the folder that cannot be made, and why.
    EXPECT_TRUE(text.contains(QStringLiteral("(the folder \"Settings\" cannot be created: Not a directory)")))
        << text.toStdString();

    // Showing again does not repeat it.
    QString again;
    AnswerNextMessageBox(QMessageBox::Ok, &again);
    f.FormShow();
    QTest::qWait(100);
    EXPECT_TRUE(again.isEmpty());
}

TEST_F(ProgramFolderWarningTest, WritableFolderShowsNoWarning)
{
    QString text;
    AnswerNextMessageBox(QMessageBox::Ok, &text);
    Open();
    QTest::qWait(100);
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
}

} // namespace
