/*
 * These tests drive the recorders' property dialogs in German, English and French, and check what
 * each choice leaves behind. A scripted dialog stands in for the user: each test sets its OnShow
 * callback, which finds rows by caption, edits their values and calls Choose with OK, or does not
 * call Choose. After EditProperties the test checks the element's range, unit, time base, table
 * headings, grid font and row height, and a component's inputs. One test drives the real widget
 * dialog instead and is skipped when its font is not installed. The last test checks the print
 * preview's captions per language and how long a headline it accepts.
 */
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "recorders/BT_Tabelle.h"
#include "recorders/Bt_graf.h"
#include "recorders/widgets/DLG_Ausdruck_Beschriften.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "core/paint/Fonts.h"
#include "props/PropRows.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/WidgetPropertyDialog.h"
#include <QCheckBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class RecorderProperties : public ::testing::Test {
protected:
    // Translations are built and German is selected before each test, because the rows below are
    // found by their German captions.
    void SetUp() override
    {
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
    }
    ScopedScriptedPropertyDialog user;
};

TEST_F(RecorderProperties, YtElementTakesRangeUnitTimeBaseAndWindowOnOk)
{
    TFPGraf e;
    e.resize(400, 250);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // The group caption has the same name; the range row follows it.
        const int range = dlg.FindRow(QStringLiteral("Bereich")) + 1;
        ASSERT_GE(range, 0);
        dlg.Value(range).Text = QStringLiteral("-5");
        dlg.Value(range).Text2 = QStringLiteral("5");
        dlg.Value(dlg.FindRow(QStringLiteral("Einheit"))).Text = QStringLiteral("Volt-Einheit-zu-lang");
        dlg.Value(dlg.FindRow(QStringLiteral("Abtastrate"))).Number = 9;
        dlg.Value(dlg.FindRow(QStringLiteral("Zeitfenster [s]"))).Text = QStringLiteral("2");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(e.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Y(t)-Schreiber"));
    TFPGrafView &v = e.Panel();
    EXPECT_EQ(v.Low, -5);
    EXPECT_EQ(v.High, 5);
    // The twenty-character unit entered above is stored cut down.
    EXPECT_EQ(v.Unit, QStringLiteral("Volt-Einhe")); // ten characters
    EXPECT_EQ(v.TimebaseIndex, 9);
    EXPECT_EQ(v.SamplePeriod(), 1.0);
    // The expected range combines the 2 from the time window with the -5 and 5 from the range row.
    EXPECT_EQ(v.Graf()->Range(), (ChartRange{0, 2, -5, 5}));

    // Cancel changes nothing.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // This callback edits the unit but never calls Choose, so the dialog does not end with OK
        // and the unit must keep its earlier value.
        dlg.Value(dlg.FindRow(QStringLiteral("Einheit"))).Text = QStringLiteral("A");
    };
    e.EditProperties();
    EXPECT_EQ(v.Unit, QStringLiteral("Volt-Einhe"));
}

// Every row of the y(t) recorder's dialog has its name in the language, with
// the dictionary's rows, and every list its entries: the time axis' two kinds
// are shown as they are, never as the dictionary's "???" of a key it lacks.
TEST_F(RecorderProperties, YtDialogShowsEveryRowAndEntryInEachLanguage)
{
    TFPGraf e;
    e.resize(400, 250);
    struct Case {
        uint8_t language;
        const char *display;
    };
    // The row named "Anzeige" in German is looked up by its name in each language, while its two
    // entries "Relativ" and "Absolut" are expected unchanged in every language.
    const Case cases[] = {{0, "Anzeige"}, {1, "Display"}, {2, "Affichage"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.display);
        Sprachen::SetLanguageIndex(c.language);
        int shown = 0;
        user.OnShow = [&](ScriptedPropertyDialog &dlg) {
            ++shown;
            const int display = dlg.FindRow(QString::fromUtf8(c.display));
            ASSERT_GE(display, 0);
            EXPECT_EQ(dlg.Row(display).Items, (QStringList{QStringLiteral("Relativ"), QStringLiteral("Absolut")}));
            for (int i = 0; i < dlg.ShownRowCount(); ++i) {
                const TPropRow &row = dlg.Row(i);
                EXPECT_FALSE(row.Name.contains(QStringLiteral("???"))) << i;
                EXPECT_TRUE(row.Items.filter(QStringLiteral("???")).isEmpty()) << row.Name.toStdString();
            }
        };
        e.EditProperties();
        // One call to EditProperties must show the dialog exactly once, so the checks inside the
        // callback ran once per language.
        EXPECT_EQ(shown, 1);
    }
    Sprachen::SetLanguageIndex(0);
}

TEST_F(RecorderProperties, TableHeadingsAndWidthsFollowTheRowsWhateverTheResult)
{
    TTabelle t;
    t.SetKanal(2);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // The heading entered in the dialog must reach both the table's stored heading and the
        // grid's header item.
        dlg.Value(dlg.FindRow(QStringLiteral("Spalte 1"))).Text = QStringLiteral("U");
        dlg.Choose(PropertyDialog::mrOK);
    };
    t.EditProperties();
    EXPECT_EQ(t.Panel().Heading(0), QStringLiteral("U"));
    EXPECT_EQ(t.Panel().Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("U"));
    // After Cancel the rows hold the old values: nothing changes.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Without a Choose call the result is not OK, so the heading "I" must not replace "U".
        dlg.Value(dlg.FindRow(QStringLiteral("Spalte 1"))).Text = QStringLiteral("I");
    };
    t.EditProperties();
    EXPECT_EQ(t.Panel().Heading(0), QStringLiteral("U"));
}

// What the table's grid draws in, and the Word export hands on, after its
// dialog: the font's name and size, the rows as high as an "A" and 4.
void ExpectTableFont(const TTabelle &t, const QString &name, int height)
{
    const TableRecord r = t.Panel().ToRecord();
    EXPECT_EQ(r.fontName, name);
    EXPECT_EQ(r.fontHeight, height);
    const QFont drawn = t.Panel().Grid()->font();
    const QFont expected = Fonts::WinFont(name, height);
    EXPECT_EQ(drawn.family(), expected.family());
    EXPECT_EQ(drawn.pixelSize(), expected.pixelSize());
    // The expected row height is the font's height plus 4. For example, a font 13 pixels high
    // gives rows 17 pixels high.
    EXPECT_EQ(t.Panel().Grid()->verticalHeader()->defaultSectionSize(), QFontMetrics(drawn).height() + 4);
}

// The table's font row under "Schriftart" shows the grid font by name and
// whole points; OK gives the grid the font chosen (Cancel keeps it), and a
// size left as it was keeps the height the record stores.
TEST_F(RecorderProperties, TableFontRowGivesTheGridItsFont)
{
    TTabelle t;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int row = dlg.FindRow(QStringLiteral("Schriftart")) + 1;
        ASSERT_EQ(dlg.Row(row - 1).Kind, TPropKind::Caption);
        // The font row directly follows the "Schriftart" caption and, before any change, holds
        // Arial at 8 points.
        ASSERT_EQ(dlg.Row(row).Kind, TPropKind::FontName);
        EXPECT_EQ(dlg.Row(row).Value.Font.Name, QStringLiteral("Arial"));
        EXPECT_EQ(dlg.Row(row).Value.Font.Size, 8);
        dlg.Value(row).Font.Name = QStringLiteral("Courier New");
        dlg.Value(row).Font.Size = 12;
        dlg.Choose(PropertyDialog::mrOK);
    };
    t.EditProperties();
    // The record is expected to store 12 points as -16, just as the widget test below expects 14
    // points as -19.
    ExpectTableFont(t, QStringLiteral("Courier New"), -16);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Times New Roman at 20 points is entered without Choose, so the checks below still expect
        // Courier New at -16.
        dlg.Value(dlg.FindRow(QStringLiteral("Schriftart")) + 1).Font = {QStringLiteral("Times New Roman"), 20};
    };
    t.EditProperties();
    ExpectTableFont(t, QStringLiteral("Courier New"), -16);

    // A record's cell height (positive) stays while only the name changes.
    TableRecord r = t.Panel().ToRecord();
    // A positive height is put into the record, and the dialog then changes only the font's name,
    // so the height must stay 15.
    r.fontHeight = 15;
    t.Panel().ApplyRecord(r);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(QStringLiteral("Schriftart")) + 1).Font.Name = QStringLiteral("Arial");
        dlg.Choose(PropertyDialog::mrOK);
    };
    t.EditProperties();
    ExpectTableFont(t, QStringLiteral("Arial"), 15);
}

// In the real dialog a user picks a font family and a size in the font row.
TEST(RecorderPropertiesInWidgets, TableTakesTheFontPickedInTheDialog)
{
    const ScopedLanguage language;
    Sprachen::SetLanguageIndex(0);
    const QString family = QStringLiteral("DejaVu Sans Mono");
    // The test depends on an installed font family, so it skips instead of failing when that
    // family is absent.
    if (!QFontDatabase::families().contains(family))
        GTEST_SKIP() << family.toStdString() << " is not installed";
    TTabelle t;
    ScopedWidgetPropertyDialog dialogs([&](TDefault_Dlg &d) {
        auto *font = RowEditor<TFontNamePropEditor>(d, QStringLiteral("Schriftart"));
        // Without the font row the test records a failure and cancels, so EditProperties still
        // returns.
        if (!font) {
            ADD_FAILURE() << "no font row";
            d.CancelBtn->click();
            return;
        }
        font->FontList->setCurrentIndex(font->FontList->findText(family));
        font->SizeList->setCurrentText(QStringLiteral("14"));
        d.OKBtn->click();
    });
    t.EditProperties();
    EXPECT_EQ(dialogs.ShowCount, 1);
    ExpectTableFont(t, family, -19);
}

TEST_F(RecorderProperties, ComponentsPlaybackAndChannelCount)
{
    auto graf = MakeBauteil<TBTGraf>();
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Ticking "Wiedergabe" with OK must allow playback. The test also checks the help context
        // and the input and output counts it expects afterwards.
        dlg.Value(dlg.FindRow(QStringLiteral("Wiedergabe"))).Checked = true;
        dlg.Choose(PropertyDialog::mrOK);
    };
    graf->EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18065);
    EXPECT_TRUE(graf->AllowPlayback());
    EXPECT_EQ(graf->InputCount, 7);
    EXPECT_EQ(graf->OutputCount, 6);

    auto table = MakeBauteil<TBTTabelle>();
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Choosing three channels must leave six inputs, with "|Add" and "/RST" named after the
        // channel inputs.
        dlg.Value(dlg.FindRow(QStringLiteral("Kanäle"))).Number = 3;
        dlg.Choose(PropertyDialog::mrOK);
    };
    table->EditProperties();
    EXPECT_EQ(table->InputCount, 6);
    EXPECT_EQ(table->Input(3).Name, QStringLiteral("E4"));
    EXPECT_EQ(table->Input(4).Name, QStringLiteral("|Add"));
    EXPECT_EQ(table->Input(5).Name, QStringLiteral("/RST"));
}

TEST_F(RecorderProperties, PreviewCaptionsByLanguageAndTheHeadlineLimit)
{
    const struct {
        uint8_t language;
        const char *title, *print, *centre, *finished;
    } cases[] = {
        {0, "Schreiber-Druckvorschau", "Drucken", "Seitenmitte", "Beschriftung fertigstellen"},
        {1, "Preview", "&Print", "&Center", "&Finished"},
        {2, "Vue préliminaire", "&Imprimer", "&Centrer", "&Terminer"},
    };
    // Each language gets a freshly built preview dialog, so the captions read are those set at
    // construction. The English and French captions carry '&' accelerators, and the background
    // box's caption starts with '&' in every language.
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        TPreviewDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(dlg.OK->text(), QString::fromUtf8(c.print));
        EXPECT_EQ(dlg.CB_Mitte->text(), QString::fromUtf8(c.centre));
        EXPECT_EQ(dlg.TextDlg->OKBtn->text(), QString::fromUtf8(c.finished));
        EXPECT_TRUE(dlg.cb_Hintergrund->text().startsWith(QLatin1Char('&')));
    }
    Sprachen::SetLanguageIndex(0);
    TprTextDlg text;
    // Sixty characters are typed in, and the headline field keeps only forty of them.
    text.HeadlineEdit->setText(QString(60, QLatin1Char('x')));
    EXPECT_EQ(text.HeadlineEdit->text().size(), 40);
}

} // namespace
