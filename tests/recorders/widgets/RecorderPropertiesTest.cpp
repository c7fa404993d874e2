#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "recorders/BT_Tabelle.h"
#include "recorders/Bt_graf.h"
#include "recorders/widgets/DLG_Ausdruck_Beschriften.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "support/ScriptedPropertyDialog.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class RecorderProperties : public ::testing::Test {
protected:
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
    EXPECT_EQ(v.Unit, QStringLiteral("Volt-Einhe")); // ten characters
    EXPECT_EQ(v.TimebaseIndex, 9);
    EXPECT_EQ(v.SamplePeriod(), 1.0);
    EXPECT_EQ(v.Graf()->Range(), (ChartRange{0, 2, -5, 5}));

    // Cancel changes nothing.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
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
        EXPECT_EQ(shown, 1);
    }
    Sprachen::SetLanguageIndex(0);
}

TEST_F(RecorderProperties, TableHeadingsAndWidthsFollowTheRowsWhateverTheResult)
{
    TTabelle t;
    t.SetKanal(2);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(QStringLiteral("Spalte 1"))).Text = QStringLiteral("U");
        dlg.Choose(PropertyDialog::mrOK);
    };
    t.EditProperties();
    EXPECT_EQ(t.Panel().Heading(0), QStringLiteral("U"));
    EXPECT_EQ(t.Panel().Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("U"));
    // After Cancel the rows hold the old values: nothing changes.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(QStringLiteral("Spalte 1"))).Text = QStringLiteral("I");
    };
    t.EditProperties();
    EXPECT_EQ(t.Panel().Heading(0), QStringLiteral("U"));
}

TEST_F(RecorderProperties, ComponentsPlaybackAndChannelCount)
{
    auto graf = MakeBauteil<TBTGraf>();
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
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
    text.HeadlineEdit->setText(QString(60, QLatin1Char('x')));
    EXPECT_EQ(text.HeadlineEdit->text().size(), 40);
}

} // namespace
