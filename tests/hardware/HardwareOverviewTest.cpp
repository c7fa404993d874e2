// The project hardware overview without a window: rows from a settings
// file, which selections can change, the change dialog's rows and what OK
// writes back.
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/HardwareOverview.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture fills a settings file with five sections and loads it. 1.HW2 carries both a base
// address and a COM number.
class OverviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        Translator::BuildTranslations();
        ini.WriteString(QStringLiteral("1.COM1"), QStringLiteral("Name"), QStringLiteral("Meter"));
        ini.WriteInteger(QStringLiteral("1.COM1"), QStringLiteral("COM"), 2);
        ini.WriteString(QStringLiteral("1.HW2"), QStringLiteral("Name"), QStringLiteral("Card"));
        ini.WriteString(QStringLiteral("1.HW2"), QStringLiteral("Basisadresse"), QStringLiteral("0300"));
        ini.WriteInteger(QStringLiteral("1.HW2"), QStringLiteral("COM"), 5);
        ini.WriteInteger(QStringLiteral("2.LPT1"), QStringLiteral("LPT"), 1);
        ini.WriteInteger(QStringLiteral("2.MIDI1"), QStringLiteral("MIDIOUT"), 1);
        ini.WriteString(QStringLiteral("2.TCP1"), QStringLiteral("ADDRESS"), QStringLiteral("10.0.0.1"));
        overview.LoadFromIni(ini);
    }
    QTemporaryDir dir;
    // Declared after dir, so the temporary folder exists before the file path is built from it.
    IniFile ini{dir.filePath(QStringLiteral("TEMP.INI")), false};
    THardwareOverview overview;
};

TEST_F(OverviewTest, RowsFollowSectionsAndTheOrderOfKinds)
{
    // Five sections give six rows, because 1.HW2 becomes a PORT row for its address and a separate
    // COM row. The order is COM, PORT, COM, then the LPT, MIDI and TCP rows.
    ASSERT_EQ(overview.Rows.size(), 6u);
    THardwareOverview::DeviceLists lists;
    lists.MidiOutputs = {QStringLiteral("Synth"), QStringLiteral("Through")};
    EXPECT_EQ(overview.Cells(0, lists), (QStringList{"1.COM1", "Meter", "COM", "2"}));
    EXPECT_EQ(overview.Cells(1, lists), (QStringList{"1.HW2", "Card", "PORT", "0300"}));
    EXPECT_EQ(overview.Cells(2, lists), (QStringList{"1.HW2", "Card", "COM", "5"}));
    // The MIDI row's value 1 picks the second entry of the output list. With an empty list the raw
    // number is shown instead.
    EXPECT_EQ(overview.Cells(4, lists)[3], QStringLiteral("Through"));
    lists.MidiOutputs.clear();
    EXPECT_EQ(overview.Cells(4, lists)[3], QStringLiteral("1"));

    // An overview without rows still shows one placeholder row with dashes.
    THardwareOverview none;
    EXPECT_EQ(none.ShownRowCount(), 1);
    EXPECT_EQ(none.Cells(0, lists), (QStringList{"-", "Projekt verwendet keine Hardware", "-", "-"}));
    EXPECT_EQ(THardwareOverview::Headers()[2], QStringLiteral("Verbindung"));
}

TEST_F(OverviewTest, ChangingSeveralRowsOfOneKind)
{
    // Only a non-empty selection of rows of the same kind can be changed together.
    EXPECT_FALSE(overview.CanChange({}));
    EXPECT_FALSE(overview.CanChange({0, 2, 3})); // two COM rows and an LPT row
    ASSERT_TRUE(overview.CanChange({0, 2}));

    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        ASSERT_EQ(dlg.ShownRowCount(), 1);
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("COM"));
        EXPECT_EQ(dlg.Row(0).Width, 120);
        // "Kein" sits at item 0 ahead of COM1 to COM19, so the item index equals the COM number.
        EXPECT_EQ(dlg.Row(0).Items.size(), 20);
        EXPECT_EQ(dlg.Row(0).Items[19], QStringLiteral("COM19"));
        EXPECT_EQ(dlg.Row(0).Items[0], QStringLiteral("Kein"));
        EXPECT_EQ(dlg.Value(0).Number, 2); // the first selected row's value
        // On OK the chosen number goes into every selected row; SaveToIni then writes it to both
        // sections.
        dlg.Value(0).Number = 4;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(overview.Change({0, 2}, {}), PropertyDialog::mrOK);
    // With several rows selected, the caption is the kind rather than a row's name.
    EXPECT_EQ(user.LastCaption, QStringLiteral("COM"));
    EXPECT_EQ(user.LastHelpContext, 0);
    overview.SaveToIni(ini);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("1.COM1"), QStringLiteral("COM"), 0), 4);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("1.HW2"), QStringLiteral("COM"), 0), 4);
    // Only the COM row of 1.HW2 was selected, so its base address is kept.
    EXPECT_EQ(ini.ReadString(QStringLiteral("1.HW2"), QStringLiteral("Basisadresse"), {}), QStringLiteral("0300"));

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // The PORT row is a hex field of at most four digits.
        EXPECT_EQ(dlg.Row(0).MaxLength, 4);
        EXPECT_TRUE(dlg.Row(0).Hex);
        dlg.Value(0).Text = QStringLiteral("3f8");
        dlg.Choose(PropertyDialog::mrOK);
    };
    overview.Change({1}, {});
    EXPECT_EQ(user.LastCaption, QStringLiteral("Card")); // one row: its name
    // The entry "3f8" is stored in upper case and padded to four digits.
    EXPECT_EQ(overview.Rows[1].Value, QStringLiteral("03F8"));

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Text = QStringLiteral("192.168.1.20");
        // Cancel discards the typed address, so the TCP row keeps its loaded value.
        dlg.Choose(PropertyDialog::mrCancel);
    };
    overview.Change({5}, {});
    EXPECT_EQ(overview.Rows[5].Value, QStringLiteral("10.0.0.1"));
}

// A COM number beyond the list (COM 25, from a settings file) shows no
// entry; OK without a choice leaves the row as it was.
TEST_F(OverviewTest, AComNumberBeyondTheListStaysUnlessTheUserChooses)
{
    overview.Rows[0].Value = QStringLiteral("25");
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = -1; // what the list shows for COM 25
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(overview.Change({0}, {}), PropertyDialog::mrOK);
    EXPECT_EQ(overview.Rows[0].Value, QStringLiteral("25"));
}

TEST_F(OverviewTest, AValueThatIsNoNumberIsReportedAndNothingChanges)
{
    overview.Rows[3].Value = QStringLiteral("x");
    ScopedScriptedPropertyDialog user;
    QString error;
    // Row 3 is the LPT row. A value that is not a number makes Change return 0 without showing the
    // dialog, and the error quotes the value.
    EXPECT_EQ(overview.Change({3}, {}, &error), 0);
    EXPECT_EQ(user.ShowCount, 0);
    EXPECT_TRUE(error.contains(QStringLiteral("\"x\"")));
    EXPECT_EQ(overview.Rows[3].Value, QStringLiteral("x"));
}

} // namespace
