/*
 * Checks the language dialog's German texts and how Sprachen::ChooseLanguage uses the dialog.
 * Cancel keeps both the stored index and SPRACHE.INI unchanged, Cancel with no file writes no
 * file, and OK with English stores index 1. Each test queues its dialog actions on a zero-delay
 * timer, which fires inside the modal loop. The fixture gives each test an empty temporary folder
 * and restores the global language index afterwards.
 */
#include "core/widgets/DlgSprache.h"
#include "core/text/Sprachen.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using testsupport::FileBytes;

namespace {

// Runs `act` on the language dialog once it is shown modally.
void WhenDialogShows(std::function<void(TDlgSprache &)> act)
{
    // A zero-delay timer only fires once an event loop runs, here the dialog's modal loop. So this
    // must be called before ChooseLanguage opens the dialog.
    QTimer::singleShot(0, [act] {
        auto *dlg = qobject_cast<TDlgSprache *>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "language dialog not shown";
            return;
        }
        act(*dlg);
    });
}

class DlgSpracheTest : public ::testing::Test {
protected:
    // The language index is global, so it is saved here and restored in TearDown.
    void SetUp() override { m_old = Sprachen::LanguageIndex(); }
    void TearDown() override { Sprachen::SetLanguageIndex(m_old); }
    void WriteLanguageFile(const QByteArray &content)
    {
        QFile file(m_dir.filePath("SPRACHE.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The folder is passed with a trailing slash to ChooseLanguage and ReadLanguage.
    QString Folder() const { return m_dir.path() + "/"; }

    QTemporaryDir m_dir;
    uint8_t m_old = 0;
};

} // namespace

TEST_F(DlgSpracheTest, ShowsTheThreeLanguagesInGerman)
{
    TDlgSprache dlg;
    EXPECT_EQ(dlg.windowTitle(), "Sprache");
    EXPECT_FALSE(dlg.SpracheCombo->isEditable());
    ASSERT_EQ(dlg.SpracheCombo->count(), 3);
    EXPECT_EQ(dlg.SpracheCombo->itemText(0), "Deutsch");
    EXPECT_EQ(dlg.SpracheCombo->itemText(1), "English");
    EXPECT_EQ(dlg.SpracheCombo->itemText(2), "Francaise");
    EXPECT_EQ(dlg.OKBtn->text(), "&OK");
    EXPECT_EQ(dlg.AbbrechenBtn->text(), "&Abbrechen");
}

TEST_F(DlgSpracheTest, CancelLeavesIndexAndFileUnchanged)
{
    const QByteArray stored = "[Sprache]\r\nSprache=2\r\n";
    WriteLanguageFile(stored);
    int shownIndex = -1;
    WhenDialogShows([&](TDlgSprache &dlg) {
        shownIndex = dlg.SpracheCombo->currentIndex();
        dlg.SpracheCombo->setCurrentIndex(1);
        dlg.AbbrechenBtn->click();
    });
    EXPECT_EQ(Sprachen::ChooseLanguage(Folder()), 2);
    // The dialog opened on index 2, the language read from the stored file.
    EXPECT_EQ(shownIndex, 2);
    EXPECT_EQ(Sprachen::LanguageIndex(), 2);
    EXPECT_EQ(FileBytes(m_dir.filePath("SPRACHE.INI")), stored);
}

TEST_F(DlgSpracheTest, CancelWithoutFileCreatesNone)
{
    Sprachen::SetLanguageIndex(2);
    WhenDialogShows([](TDlgSprache &dlg) {
        // With no file, the combo starts at German (0), even though the global index was 2.
        EXPECT_EQ(dlg.SpracheCombo->currentIndex(), 0);
        dlg.reject();
    });
    EXPECT_EQ(Sprachen::ChooseLanguage(Folder()), 0); // the file's German replaces the old index
    // The folder is still empty, so cancelling wrote no file.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DlgSpracheTest, OkWithEnglishWritesOne)
{
    WhenDialogShows([](TDlgSprache &dlg) {
        dlg.SpracheCombo->setCurrentIndex(dlg.SpracheCombo->findText("English"));
        dlg.OKBtn->click();
    });
    EXPECT_EQ(Sprachen::ChooseLanguage(Folder()), 1);
    EXPECT_EQ(Sprachen::LanguageIndex(), 1);
    EXPECT_EQ(Sprachen::ReadLanguage(Folder()), 1);
    EXPECT_TRUE(FileBytes(m_dir.filePath("SPRACHE.INI")).contains("Sprache=1"));
}
