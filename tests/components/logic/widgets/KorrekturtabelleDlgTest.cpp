/*
 * Drives the correction-table dialog the way a user does: the fixture fills its point list and
 * shows it, the tests type into the input and output edits and click its buttons, then compare the
 * grid, the current row and which buttons are enabled. GridRows turns the grid into "input|output"
 * strings, so one expectation checks a whole table. Type replaces an edit's text with real key
 * events, so the dialog reacts to each change as it would to the user. Open must come before any
 * check, because it copies the points in and shows the window. The last test reaches the dialog
 * through the component instead: it installs the dialog, answers the modal window from a
 * zero-delay timer, and removes the factory again.
 */
#include "components/logic/widgets/DLG_Korrekturtabelle.h"
#include "components/logic/BT_Korrekturtabelle.h"
#include "core/text/Sprachen.h"
#include "support/ScopedLanguage.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Joins the texts of columns 0 and 1 of every row with '|'. For example, the pairs (0,0) and
// (10,100) read as "0|0" and "10|100", and rows keep their grid order.
QStringList GridRows(const TKorrekturtabelleDlg &d)
{
    QStringList rows;
    for (int r = 0; r < d.Grid->rowCount(); ++r)
        rows << d.Grid->item(r, 0)->text() + QLatin1Char('|') + d.Grid->item(r, 1)->text();
    return rows;
}

// Types into an edit as the user does: the whole text replaced.
void Type(QLineEdit *edit, const QString &text)
{
    // Selecting all first makes the typed keys replace the old text rather than insert at the
    // cursor. keyClicks then sends one key event per character, so the dialog sees every
    // intermediate text, as with real typing.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

class KorrekturtabelleDlgTest : public ::testing::Test {
protected:
    ScopedLanguage language;
    TKorrekturtabelleDlg dialog;

    // Builds a TKorrekturwerte from the pairs and copies it into the dialog before showing it, so
    // the grid is filled from the copy.
    void Open(std::initializer_list<std::pair<double, double>> pairs)
    {
        TKorrekturwerte points;
        for (const auto &[in, out] : pairs)
            points.AddPoint(in, out);
        // An empty call keeps the list as constructed, which the second test sees as "0|0" and
        // "1|1". With pairs given, the points found for 0 and 1 are deleted after adding, so only
        // the given pairs remain, as the first and third tests expect.
        if (pairs.size() > 0) {
            points.DeletePoint(points.FindPoint(0));
            points.DeletePoint(points.FindPoint(1));
        }
        dialog.Points().CopyFrom(points);
        dialog.show();
    }
};

TEST_F(KorrekturtabelleDlgTest, ShowsThePairsAndSelectsTheRowOfTheInput)
{
    Open({{0, 0}, {10, 100}, {20, 150}});
    // At least as large as its form; larger where its texts need it.
    EXPECT_GE(dialog.width(), 376);
    EXPECT_GE(dialog.height(), 299);
    EXPECT_EQ(GridRows(dialog), QStringList({"0|0", "10|100", "20|150"}));
    EXPECT_EQ(dialog.Grid->horizontalHeaderItem(0)->text(), QStringLiteral("Eingang"));
    EXPECT_EQ(dialog.Grid->currentRow(), 0);
    EXPECT_EQ(dialog.E_Edit->text(), QStringLiteral("0"));

    // Typing an input selects the first row not below it, and keeps the
    // edits as typed.
    Type(dialog.E_Edit, QStringLiteral("12"));
    // 12 lies between the inputs 10 and 20, so row 2 (input 20) is the first not below it.
    EXPECT_EQ(dialog.Grid->currentRow(), 2);
    EXPECT_EQ(dialog.E_Edit->text(), QStringLiteral("12"));
    // 12 is not an input of the table, so Add is open.
    EXPECT_TRUE(dialog.AddBtn->isEnabled());
    EXPECT_TRUE(dialog.ChangeBtn->isEnabled());

    // Selecting a row copies its pair into the edits.
    dialog.Grid->setCurrentCell(1, 0);
    EXPECT_EQ(dialog.E_Edit->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.A_Edit->text(), QStringLiteral("100"));
}

TEST_F(KorrekturtabelleDlgTest, ButtonsKeepTheInputsDistinctAndAscending)
{
    Open({});
    // A fresh list holds the two pairs 0|0 and 1|1.
    EXPECT_EQ(GridRows(dialog), QStringList({"0|0", "1|1"}));
    // Two pairs: nothing to delete.
    EXPECT_FALSE(dialog.DeleteBtn->isEnabled());
    EXPECT_FALSE(dialog.DeleteAllBtn->isEnabled());

    // An input the table holds cannot be added; changing its output can.
    Type(dialog.E_Edit, QStringLiteral("1"));
    EXPECT_FALSE(dialog.AddBtn->isEnabled());
    EXPECT_TRUE(dialog.ChangeBtn->isEnabled()); // the output edit still holds 0
    Type(dialog.A_Edit, QStringLiteral("1"));
    EXPECT_FALSE(dialog.ChangeBtn->isEnabled()); // the pair as it stands
    Type(dialog.A_Edit, QStringLiteral("3"));
    EXPECT_FALSE(dialog.AddBtn->isEnabled());
    EXPECT_TRUE(dialog.ChangeBtn->isEnabled());
    dialog.ChangeBtn->click();
    EXPECT_EQ(GridRows(dialog), QStringList({"0|0", "1|3"}));

    // The comma typed here is read as the decimal point, yet the grid shows "0.5" under the test's
    // default locale.
    Type(dialog.E_Edit, QStringLiteral("0,5"));
    Type(dialog.A_Edit, QStringLiteral("7"));
    EXPECT_TRUE(dialog.AddBtn->isEnabled());
    dialog.AddBtn->click();
    // Only the input edit is retyped, so -2 is added with the output 7 still in A_Edit. It sorts
    // to the top, giving four rows.
    Type(dialog.E_Edit, QStringLiteral("-2"));
    dialog.AddBtn->click();
    EXPECT_EQ(GridRows(dialog), QStringList({"-2|7", "0|0", "0.5|7", "1|3"}));
    EXPECT_TRUE(dialog.DeleteBtn->isEnabled());
    EXPECT_EQ(dialog.Points().Count(), 4);

    // Delete takes the selected row.
    dialog.Grid->setCurrentCell(2, 0);
    dialog.DeleteBtn->click();
    EXPECT_EQ(GridRows(dialog), QStringList({"-2|7", "0|0", "1|3"}));

    // A number beyond the extended range enters nowhere.
    Type(dialog.E_Edit, QStringLiteral("1e99999"));
    EXPECT_FALSE(dialog.AddBtn->isEnabled());
    EXPECT_FALSE(dialog.ChangeBtn->isEnabled());

    // Delete all asks first.
    QString asked;
    bool answer = false;
    // Confirm stands in for the question box: it records the question text and returns answer.
    // With false, all three pairs stay. With true, the list goes back to the two starting pairs
    // and Delete-all is disabled again.
    dialog.Confirm = [&](const QString &q) {
        asked = q;
        return answer;
    };
    dialog.DeleteAllBtn->click();
    EXPECT_EQ(asked, QStringLiteral("Liste mit Korrekturwerten komplett löschen?"));
    EXPECT_EQ(dialog.Points().Count(), 3);
    answer = true;
    dialog.DeleteAllBtn->click();
    EXPECT_EQ(GridRows(dialog), QStringList({"0|0", "1|1"}));
    EXPECT_FALSE(dialog.DeleteAllBtn->isEnabled());
}

TEST_F(KorrekturtabelleDlgTest, GridTextsFollowTheSystemSeparator)
{
    // The German default locale makes the grid write ',' as the decimal separator and exponents as
    // "E20". For example, 0.25 shows as "0,25" and -1.5e-7 as "-1,5E-7".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Open({{0.25, 1e20}, {1.5, -1.5e-7}});
    EXPECT_EQ(GridRows(dialog), QStringList({"0,25|1E20", "1,5|-1,5E-7"}));
    // The cells read back to the values they show.
    dialog.Grid->setCurrentCell(1, 0);
    // Selecting row 1 copies "1,5" and "-1,5E-7" into the edits. Both buttons staying disabled
    // shows these texts parse back to the stored values: the input is already present and the pair
    // is unchanged.
    EXPECT_FALSE(dialog.ChangeBtn->isEnabled());
    EXPECT_FALSE(dialog.AddBtn->isEnabled());
}

TEST_F(KorrekturtabelleDlgTest, TextsInEveryLanguage)
{
    struct Case {
        uint8_t language;
        const char *caption, *cancel, *group, *add, *header;
    };
    const Case cases[] = {
        {0, "Korrekturtabelle", "&Abbrechen", "Korrekturwert", "<<< &Hinzufügen", "Eingang"},
        {1, "Table of correction", "&Cancel", "Correction value", "<<< &Add", "Input"},
        {2, "Table de correction", "&Annuler", "Valeur de correction", "<<< &Ajouter", "Entrée"},
    };
    // A new dialog is built after each language switch, so its texts come from construction under
    // that language.
    for (const Case &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        TKorrekturtabelleDlg d;
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(d.CancelBtn->text(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(d.GroupBox1->title(), QString::fromUtf8(c.group));
        EXPECT_EQ(d.AddBtn->text(), QString::fromUtf8(c.add));
        EXPECT_EQ(d.Grid->horizontalHeaderItem(0)->text(), QString::fromUtf8(c.header));
        EXPECT_FALSE(d.cb_RuntimeEdit->text().contains(QStringLiteral("???")));
    }
}

// The component opens this window once it is installed; OK takes the
// edited table, cancel leaves the component as it was.
TEST_F(KorrekturtabelleDlgTest, ComponentEditsThroughTheWindow)
{
    TKorrekturtabelleDlg::Install();
    auto kt = MakeBauteil<TBTKorrekturtabelle>();
    kt->SetLabel(QStringLiteral("Fühler"));
    // Cancel runs first, then OK, so the final checks show that only the OK round reached the
    // component.
    for (int answer : {KorrekturtabelleDialog::mrCancel, KorrekturtabelleDialog::mrOK}) {
        // EditProperties runs the dialog modally and does not return until it closes. The
        // zero-delay timer fires inside that modal loop, finds the window as the active modal
        // widget, edits it and closes it. A failing ASSERT here leaves only the lambda.
        QTimer::singleShot(0, [answer] {
            auto *d = qobject_cast<TKorrekturtabelleDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Fühler"));
            EXPECT_TRUE(d->cb_RuntimeEdit->isVisibleTo(d));
            Type(d->E_Edit, QStringLiteral("10"));
            Type(d->A_Edit, QStringLiteral("100"));
            d->AddBtn->click();
            d->cb_RuntimeEdit->setChecked(true);
            (answer == KorrekturtabelleDialog::mrOK ? d->OKBtn : d->CancelBtn)->click();
        });
        // EditProperties returns the button's modal result.
        EXPECT_EQ(kt->EditProperties(), answer);
    }
    KorrekturtabelleDialog::InstallFactory({});
    // The two starting pairs plus the added (10,100) make three points. Interpolate at a stored
    // input returns that point's output exactly.
    EXPECT_EQ(kt->Points().Count(), 3);
    EXPECT_EQ(kt->Points().Interpolate(10), 100.0L);
    EXPECT_TRUE(kt->RunTimeAdjustable);
}

} // namespace
