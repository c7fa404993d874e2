// The user library's dialog driven as a user would: what it shows for a
// library and for none, the settings button, choosing another file, OK.
#include "components/panel_io/userdll/UserDllDialog.h"
#include "components/panel_io/widgets/DLG_DLL.h"
#include "support/ScopedSettings.h"
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

namespace {

// The library path is built at compile time from ZEN_TEST_DLL_DIR. The memo below shows it exports
// NumInputs = 3, NumOutputs = 3 and Configure.
const QString kExtLibrary = QStringLiteral(ZEN_TEST_DLL_DIR "/zen_testdll_ext.so");

// Zero-initialised user arrays of 101 entries each, one as Extended and one as double. The model
// hands them to the library, which is how the settings call can be seen in user[0].
struct Arrays {
    std::array<Extended, 101> user{};
    std::array<double, 101> cuser{};
};

TEST(DllDialog, ShowsTheExportsAndRunsTheLibrarysSettings)
{
    testsupport::ScopedLanguageIndex german(0);
    Arrays a;
    // The second argument allows loading. The third test passes false and gets the path shown with
    // nothing imported.
    TUserDllDialogModel model(kExtLibrary, true, a.user.data(), a.cuser.data());
    TDLLDlg dialog(model);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DLL-Import"));
    EXPECT_EQ(dialog.size(), QSize(369, 246));
    EXPECT_EQ(dialog.Label1->text(), kExtLibrary);
    EXPECT_EQ(dialog.Memo1->toPlainText(),
              QStringLiteral("NumInputs = 3\nNumOutputs = 3\nInputName\nOutputName\nSimStart\nSimStop\nCalculate\n"
                             "Configure"));
    EXPECT_TRUE(dialog.Memo1->isReadOnly());
    EXPECT_EQ(dialog.Memo1->textCursor().position(), 0);
    ASSERT_TRUE(dialog.DlgBtn->isEnabled());
    // The settings button runs the library's settings, and they leave 42 in user[0].
    QTest::mouseClick(dialog.DlgBtn, Qt::LeftButton);
    EXPECT_EQ(a.user[0], 42.0L);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    // OK gives result 1. Cancel gives 2 in the second test.
    EXPECT_EQ(dialog.result(), 1);
}

TEST(DllDialog, WithoutALibraryThenChoosingOne)
{
    testsupport::ScopedLanguageIndex english(1);
    Arrays a;
    TUserDllDialogModel model(QString(), true, a.user.data(), a.cuser.data());
    TDLLDlg dialog(model);
    QString askedFolder = QStringLiteral("unset");
    // Replaces the file chooser, so no real dialog opens. It records the folder it is offered and
    // returns the test library.
    dialog.ChooseFile = [&askedFolder](const QString &folder) {
        askedFolder = folder;
        return kExtLibrary;
    };
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DLL import"));
    EXPECT_EQ(dialog.GroupBox2->title(), QStringLiteral("DLL file"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("No DLL file loaded."));
    EXPECT_EQ(dialog.Memo1->toPlainText(), QStringLiteral("No functions imported."));
    EXPECT_FALSE(dialog.DlgBtn->isEnabled());
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("&Import DLL..."));
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    // No library was loaded before, so the chooser is offered an empty folder.
    EXPECT_EQ(askedFolder, QString());
    EXPECT_EQ(model.Path(), kExtLibrary);
    EXPECT_EQ(dialog.Label1->text(), kExtLibrary);
    EXPECT_TRUE(dialog.DlgBtn->isEnabled());
    QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), 2);
}

TEST(DllDialog, AnUntrustedPathIsShownButNotLoaded)
{
    testsupport::ScopedLanguageIndex german(0);
    Arrays a;
    TUserDllDialogModel model(kExtLibrary, false, a.user.data(), a.cuser.data());
    TDLLDlg dialog(model);
    dialog.show();
    EXPECT_EQ(dialog.Label1->text(), kExtLibrary);
    EXPECT_EQ(dialog.Memo1->toPlainText(), QStringLiteral("Keine Funktionen importiert."));
    EXPECT_FALSE(dialog.DlgBtn->isEnabled());
}

} // namespace
