// The "Hardware" window offscreen: the list of a settings file, the change
// button following the selection, a change of two rows written back, and
// screenshots in the three languages.
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/widgets/Hardware_Dlg.h"
#include "support/ScriptedPropertyDialog.h"
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Writes four sections into TEMP.INI inside the temporary directory, so the dialog loaded from it
// is expected to list four rows; two of them carry a COM key, one an LPT key and one a base
// address.
QString WriteSettings(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("TEMP.INI"));
    IniFile ini(path, false);
    ini.WriteString(QStringLiteral("1.DMM1"), QStringLiteral("Name"), QStringLiteral("Multimeter"));
    ini.WriteInteger(QStringLiteral("1.DMM1"), QStringLiteral("COM"), 1);
    ini.WriteString(QStringLiteral("1.HW2"), QStringLiteral("Name"), QStringLiteral("Relaiskarte"));
    ini.WriteString(QStringLiteral("1.HW2"), QStringLiteral("Basisadresse"), QStringLiteral("0300"));
    ini.WriteString(QStringLiteral("1.COM3"), QStringLiteral("Name"), QStringLiteral("Waage"));
    ini.WriteInteger(QStringLiteral("1.COM3"), QStringLiteral("COM"), 2);
    ini.WriteString(QStringLiteral("2.LPT1"), QStringLiteral("Name"), QStringLiteral("LCD"));
    ini.WriteInteger(QStringLiteral("2.LPT1"), QStringLiteral("LPT"), 1);
    // The values reach the disk only through UpdateFile; its result is checked with EXPECT, so the
    // path is still returned and the caller's own checks report what went missing.
    EXPECT_TRUE(ini.UpdateFile());
    return path;
}

// Clearing first makes the given rows the whole selection, so each call replaces the previous one
// instead of adding to it.
void Select(QTreeWidget *grid, std::initializer_list<int> rows)
{
    grid->clearSelection();
    for (int r : rows)
        grid->topLevelItem(r)->setSelected(true);
}

TEST(Hardware_Dlg, ChangeTwoComRowsAndSaveThem)
{
    // German at index 0 plus built translations make the header read "Wert", whatever language an
    // earlier test left set.
    Sprachen::SetLanguageIndex(0);
    Translator::BuildTranslations();
    QTemporaryDir dir;
    const QString path = WriteSettings(dir);
    THardware_Dlg dialog;
    dialog.LoadFromIni(path);
    dialog.show();
    // ASSERT because the checks below index rows 0 to 3 directly.
    ASSERT_EQ(dialog.Grid->topLevelItemCount(), 4);
    EXPECT_EQ(dialog.Grid->headerItem()->text(3), QStringLiteral("Wert"));
    EXPECT_EQ(dialog.Grid->topLevelItem(1)->text(2), QStringLiteral("PORT"));
    // Nothing is selected yet, so Change starts disabled; adding row 3 to rows 0 and 2 keeps it
    // disabled, while rows 0 and 2 alone enable it.
    EXPECT_FALSE(dialog.ChangeBtn->isEnabled());
    Select(dialog.Grid, {0, 2, 3});
    EXPECT_FALSE(dialog.ChangeBtn->isEnabled());
    Select(dialog.Grid, {0, 2});
    ASSERT_TRUE(dialog.ChangeBtn->isEnabled());

    // The scripted dialog takes the place of the property dialog that Change opens: it sets the
    // first value to 4 and presses OK without user input.
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 4;
        dlg.Choose(PropertyDialog::mrOK);
    };
    // One click edits both selected rows through a single dialog, hence a ShowCount of exactly 1.
    QTest::mouseClick(dialog.ChangeBtn, Qt::LeftButton);
    EXPECT_EQ(user.ShowCount, 1);
    EXPECT_EQ(dialog.Grid->topLevelItem(0)->text(3), QStringLiteral("4"));
    EXPECT_EQ(dialog.Grid->topLevelItem(2)->text(3), QStringLiteral("4"));
    // After saving, the 1.COM3 section holds the new COM 4, while the LPT section, which was not
    // selected, keeps its 1.
    ASSERT_TRUE(dialog.SaveToIni(path));
    const IniFile back(path, false);
    EXPECT_EQ(back.ReadInteger(QStringLiteral("1.COM3"), QStringLiteral("COM"), 0), 4);
    EXPECT_EQ(back.ReadInteger(QStringLiteral("2.LPT1"), QStringLiteral("LPT"), 0), 1);

    // With no file loaded the grid shows one placeholder row, and selecting it does not enable
    // Change.
    THardware_Dlg empty;
    EXPECT_EQ(empty.Grid->topLevelItemCount(), 1);
    EXPECT_EQ(empty.Grid->topLevelItem(0)->text(1), QStringLiteral("Projekt verwendet keine Hardware"));
    empty.Grid->topLevelItem(0)->setSelected(true);
    EXPECT_FALSE(empty.ChangeBtn->isEnabled());
}

TEST(Hardware_Dlg, ScreenshotsInThreeLanguages)
{
    QTemporaryDir dir;
    const QString path = WriteSettings(dir);
    // ZEN_SCREENSHOT_DIR comes from the build; mkpath creates it so the saves below can succeed.
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    const char *const suffix[] = {"de", "en", "fr"};
    const char *const modify[] = {"&Ändern...", "&Modify...", "&Modifier..."};
    // lang indexes suffix and modify in step: 0 German, 1 English, 2 French.
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        THardware_Dlg dialog;
        dialog.LoadFromIni(path);
        EXPECT_EQ(dialog.ChangeBtn->text(), QString::fromUtf8(modify[lang]));
        dialog.show();
        // Row 1 is selected so each picture shows a highlighted row.
        Select(dialog.Grid, {1});
        EXPECT_TRUE(dialog.grab().toImage().save(
            QStringLiteral(ZEN_SCREENSHOT_DIR "/hardware_overview_%1.png").arg(QLatin1String(suffix[lang]))));
    }
    // Resets to German so later tests do not inherit French.
    Sprachen::SetLanguageIndex(0);
}

} // namespace
