/*
 * Tests the property dialogs of the scope element, the oscilloscope window's trigger, the logic
 * analyser and the pen plotter. Each test sets user.OnShow to find rows by their shown names,
 * change their values and choose a result, then opens the dialog through EditProperties or a
 * button handler and checks the caption and help context the dialog got and what the element took
 * over. SetUp builds the translations and selects language 0, so the German row names used by
 * FindRow match.
 */
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "recorders/widgets/FP_Analyser.h"
#include "recorders/widgets/FP_Oszillograph.h"
#include "recorders/widgets/FP_Stiftplotter.h"
#include "support/ScriptedPropertyDialog.h"
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class ScopeProperties : public ::testing::Test {
protected:
    // Runs before each test, since PlotterRowsInTheLanguage switches languages and every FindRow
    // matches on the shown names.
    void SetUp() override
    {
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
    }
    // Stands in for the property dialog while the fixture lives; it runs OnShow on each dialog and
    // keeps LastCaption and LastHelpContext.
    ScopedScriptedPropertyDialog user;
};

TEST_F(ScopeProperties, ScopeColourStyleOnOkOnly)
{
    TFP_Scope e;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Value 2 of the "Anzeige" list becomes fsYellow, but only because OK is chosen below.
        dlg.Value(dlg.FindRow(QStringLiteral("Anzeige"))).Number = 2;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(e.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastCaption, QStringLiteral("2-Kanal-Scope"));
    EXPECT_EQ(e.Window().FarbStil(), ScopeScales::fsYellow);
    // This time OnShow chooses nothing, so the dialog does not end with OK, the new value 1 is
    // dropped and the window keeps yellow.
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Value(dlg.FindRow(QStringLiteral("Anzeige"))).Number = 1; };
    e.EditProperties();
    EXPECT_EQ(e.Window().FarbStil(), ScopeScales::fsYellow);
}

TEST_F(ScopeProperties, ThresholdFromTheTriggerDialog)
{
    TOscillograph w;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // The default threshold is shown with a decimal comma, and "2,5" is read back as 2.5.
        EXPECT_EQ(dlg.Value(dlg.FindRow(QStringLiteral("Schwelle"))).Text, QStringLiteral("0,0001"));
        dlg.Value(dlg.FindRow(QStringLiteral("Schwelle"))).Text = QStringLiteral("2,5");
        dlg.Choose(PropertyDialog::mrOK);
    };
    w.SchwelleBtnClick();
    EXPECT_EQ(user.LastCaption, QStringLiteral("Trigger"));
    EXPECT_EQ(user.LastHelpContext, 18075);
    EXPECT_DOUBLE_EQ(w.Threshold(), 2.5);
}

TEST_F(ScopeProperties, AnalyserNamesAndColoursBringTheLabelsInLine)
{
    TFP_Analyser e;
    // Trace 2 gets a colour its label does not show yet; after OK, label 2 must show it as well,
    // though the dialog did not change that colour.
    e.Window().Trace(2)->Colour = 0x0000FF; // as a state file leaves it
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(QStringLiteral("Kanal 1"))).Text = QStringLiteral("Takt");
        // FindRow returns the "Farbe" caption; +1 is the colour row of Kanal 0, so +1 + 5 is Kanal
        // 5's colour. "Kanal 1" above finds the name row, which comes before the colour rows.
        dlg.Value(dlg.FindRow(QStringLiteral("Farbe")) + 1 + 5).Color = 0xFF0000;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(e.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(e.Window().Label(1)->text(), QStringLiteral("Takt"));
    EXPECT_EQ(e.Window().Trace(5)->Colour, 0xFF0000u);
    EXPECT_EQ(e.Window().Label(2)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The trigger list keeps the old names until it is rebuilt.
    EXPECT_EQ(e.Window().TriggerCombo->itemText(4), QStringLiteral("Data 1"));
    e.Window().FillTriggerList();
    EXPECT_EQ(e.Window().TriggerCombo->itemText(4), QStringLiteral("Takt"));
}

TEST_F(ScopeProperties, PlotterGridFormatAndColoursOnOk)
{
    TStiftplotter e;
    e.resize(100, 100);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // The first row named "Raster" is the caption, so +1 is the grid list row; the colour row
        // of the same name comes later.
        dlg.Value(dlg.FindRow(QStringLiteral("Raster")) + 1).Number = 2;
        dlg.Value(dlg.FindRow(QStringLiteral("Format"))).Number = 1;
        dlg.Value(dlg.FindRow(QStringLiteral("Einheit [X]"))).Text = QStringLiteral("mA");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(e.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastHelpContext, 18081);
    EXPECT_EQ(e.Settings().gridMode, 2);
    EXPECT_EQ(e.Settings().exportFormat, 1);
    EXPECT_EQ(e.Settings().unitX, QStringLiteral("mA"));
}

// The pen plotter's rows are the dictionary's, the export caption and its
// format row too.
TEST_F(ScopeProperties, PlotterRowsInTheLanguage)
{
    TStiftplotter e;
    const char *const exports[] = {"Export", "Export", "Exportation"};
    for (uint8_t language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(language);
        int shown = 0;
        user.OnShow = [&](ScriptedPropertyDialog &dlg) {
            ++shown;
            // Each language's export caption must be found and be a caption row, and the row after
            // it must carry the dictionary's word for "Format".
            const int caption = dlg.FindRow(QString::fromLatin1(exports[language]));
            ASSERT_GE(caption, 0) << exports[language];
            EXPECT_EQ(dlg.Row(caption).Kind, TPropKind::Caption);
            EXPECT_EQ(dlg.Row(caption + 1).Name, Translator::Translate(QStringLiteral("Format")));
        };
        e.EditProperties();
        // The dialog must have opened exactly once per language, so the checks inside OnShow
        // really ran.
        EXPECT_EQ(shown, 1);
    }
    // Puts back language 0 for the tests that follow.
    Sprachen::SetLanguageIndex(0);
}

} // namespace
