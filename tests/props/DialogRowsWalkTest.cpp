// The walk over the property dialogs' rows (support/DialogRowsWalk.h) tells
// each kind of difference between a dialog and its table, naming the row;
// and it reads a dialog's rows as the dialog got them.
#include "core/paint/Colors.h"
#include "core/text/Translator.h"
#include "support/DialogRowsWalk.h"
#include "support/ReportedFailures.h"
#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

using dialogrows::Kind;
using dialogrows::Row;
using dialogrows::Table;

// The table every case is compared with.
Table Knob()
{
    return Table()
        .Row("Vorgabe", Kind::Text)
        .Under("Skale")
        .Row("Farbe", Kind::Colour)
        .Row("Start", Kind::Spin)
        .Under("Optionen")
        .Row("Hinweistext", Kind::Text);
}

Row R(const char *group, const char *name, Kind kind)
{
    return {QString::fromUtf8(group), QString::fromUtf8(name), kind};
}

TEST(DialogRowsWalkTest, EachDifferenceIsNamedWithItsRow)
{
    const Row vorgabe = R("", "Vorgabe", Kind::Text);
    const Row farbe = R("Skale", "Farbe", Kind::Colour);
    const Row start = R("Skale", "Start", Kind::Spin);
    const Row hint = R("Optionen", "Hinweistext", Kind::Text);
    const struct {
        const char *what;
        std::vector<Row> shown;
        const char *difference; // empty: none
    } cases[] = {
        {"the same", {vorgabe, farbe, start, hint}, ""},
        {"missing", {vorgabe, start, hint}, "missing row \"Skale / Farbe\" (colour)"},
        {"missing at the end", {vorgabe, farbe, start}, "missing row \"Optionen / Hinweistext\" (text)"},
        {"extra", {vorgabe, farbe, R("Skale", "Zeiger", Kind::Colour), start, hint},
         "extra row \"Skale / Zeiger\" (colour)"},
        {"extra at the end", {vorgabe, farbe, start, hint, R("Optionen", "Hintergrund", Kind::Colour)},
         "extra row \"Optionen / Hintergrund\" (colour) at the end"},
        {"renamed", {vorgabe, R("Skale", "Farben", Kind::Colour), start, hint},
         "row \"Skale / Farbe\" (colour) renamed to \"Farben\""},
        {"reordered", {vorgabe, start, farbe, hint}, "reordered: \"Skale / Start\" (spin) shown before \"Skale / Farbe\""},
        {"another kind", {vorgabe, farbe, R("Skale", "Start", Kind::Text), hint},
         "row \"Skale / Start\" (spin) shown as text"},
        {"another group", {vorgabe, R("Optionen", "Farbe", Kind::Colour), start, hint}, "missing row \"Skale / Farbe\""},
        {"a caption with nothing under it",
         {vorgabe, R("Knopf", "", Kind::Caption), farbe, start, hint},
         "extra row \"Knopf\" (caption)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString difference = dialogrows::FirstDifference(Knob(), c.shown);
        if (!*c.difference)
            EXPECT_EQ(difference, QString());
        else
            EXPECT_TRUE(difference.startsWith(QString::fromUtf8(c.difference))) << difference.toStdString();
    }
}

// Rows left out drop from the comparison, a caption left out leaves its
// rows in the group above; a row left out needs its reason.
TEST(DialogRowsWalkTest, RowsLeftOutAndTheirReasons)
{
    const Table table = Table()
                            .Row("Vorgabe", Kind::Text)
                            .LeftOut("Ganze Werte", Kind::Check, "always on here")
                            .CaptionLeftOut("Knopf", "one row only")
                            .Row("Zeiger", Kind::Colour);
    EXPECT_EQ(dialogrows::FirstDifference(table, {R("", "Vorgabe", Kind::Text), R("", "Zeiger", Kind::Colour)}),
              QString());
    const QStringList failures = testsupport::FailuresReportedBy(
        [] { dialogrows::ExpectReasoned(QStringLiteral("TKnob"), Table().LeftOut("Ganze Werte", Kind::Check, "")); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("TKnob: \"Ganze Werte\" (check) left out without a reason")))
        << failures[0].toStdString();
}

// What the dialog gets, read under German: captions as groups, hidden
// rows not shown, the kind of text rows by their masking and digits.
TEST(DialogRowsWalkTest, TheRowsADialogShows)
{
    QString text, password, hex, lower, upper;
    TColor colour = 0;
    const auto open = [&] {
        auto d = PropertyDialog::Create();
        d->AddEdit(Translator::Translate(QStringLiteral("Hinweistext")), text, 100);
        d->AddCaption(Translator::Translate(QStringLiteral("Farbe")));
        d->AddColor(QStringLiteral("Text"), colour);
        d->SetRowVisible(d->AddPassword(QStringLiteral("Versteckt"), password, 100), false);
        d->AddPassword(QStringLiteral("Passwort"), password, 100);
        d->AddHexEdit(QStringLiteral("Adresse"), hex, 50, 4);
        d->AddHexRange(QStringLiteral("Bereich"), lower, upper);
        d->AddCaption(QStringLiteral("Leer"));
        d->ShowModal();
    };
    const Table expected = Table()
                               .Row("Hinweistext", Kind::Text)
                               .Under("Farbe")
                               .Row("Text", Kind::Colour)
                               .Row("Passwort", Kind::Password)
                               .Row("Adresse", Kind::HexText)
                               .Row("Bereich", Kind::HexRange)
                               .Under("Leer");
    dialogrows::ExpectRows(QStringLiteral("TTest"), open, expected);
    const QStringList failures =
        testsupport::FailuresReportedBy([&] { dialogrows::ExpectRows(QStringLiteral("TNone"), [] {}, expected); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("TNone: 0 generic property dialogs showed")))
        << failures[0].toStdString();
    // A dialog that differs fails naming the class and the row.
    const QStringList differing = testsupport::FailuresReportedBy([&] {
        dialogrows::ExpectRows(QStringLiteral("TTest"), open, Table().Then(expected).Row("Zuletzt", Kind::Check));
    });
    ASSERT_EQ(differing.size(), 1);
    EXPECT_TRUE(differing[0].contains(QStringLiteral("TTest: missing row \"Leer / Zuletzt\" (check)")))
        << differing[0].toStdString();
}

// A thumbwheel-like dialog whose wheel colour row is shown while `shows`
// says so under the conditions it is opened with.
dialogrows::ConditionalOpener WheelDialog(std::function<bool(dialogrows::Conditions)> shows)
{
    return [shows = std::move(shows)](dialogrows::Conditions on) {
        TColor ridge = 0, wheel = 0;
        bool runTime = false;
        QString hint;
        auto d = PropertyDialog::Create();
        d->AddColor(QStringLiteral("Rändelung"), ridge);
        if (shows(on))
            d->AddColor(QStringLiteral("Rad"), wheel);
        d->AddCaption(QStringLiteral("Optionen"));
        d->AddEdit(QStringLiteral("Hinweistext"), hint, 190);
        if (on.testFlag(dialogrows::Condition::Editing))
            d->AddCheck(QStringLiteral("Zur Laufzeit einstellbar"), runTime);
        d->ShowModal();
    };
}

// The walk opens a dialog with its conditions on, each off and all off: a
// row its table shows only under conditions must be absent wherever one of
// them is off, and every other row present everywhere.
TEST(DialogRowsWalkTest, AConditionalRowShowsOnlyUnderItsConditions)
{
    using dialogrows::Condition;
    using dialogrows::Conditions;
    const Table wheel = Table()
                            .Row("Rändelung", Kind::Colour)
                            .Row("Rad", Kind::Colour)
                            .When(dialogrows::kBackgroundShown)
                            .Under("Optionen")
                            .Row("Hinweistext", Kind::Text)
                            .Row("Zur Laufzeit einstellbar", Kind::Check)
                            .When(Condition::Editing);
    const auto walk = [&wheel](const dialogrows::ConditionalOpener &open) {
        return testsupport::FailuresReportedBy([&] {
            dialogrows::ExpectRowsUnderConditions(QStringLiteral("TWheel"), open, wheel,
                                                  dialogrows::kElementConditions);
        });
    };
    // Shown under its conditions: passes.
    EXPECT_EQ(walk(WheelDialog([](Conditions on) { return dialogrows::Hold(dialogrows::kBackgroundShown, on); })),
              QStringList());
    // Shown always: the walk names the row and each condition it ignores.
    const QStringList always = walk(WheelDialog([](Conditions) { return true; }));
    ASSERT_EQ(always.size(), 3) << always.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(always[0].contains(QStringLiteral("TWheel (its background following the panel): extra row \"Rad\"")))
        << always[0].toStdString();
    EXPECT_TRUE(always[1].contains(QStringLiteral("TWheel (the element transparent): extra row \"Rad\"")))
        << always[1].toStdString();
    EXPECT_TRUE(always[2].contains(QStringLiteral("TWheel (the element not in edit mode, its background following the "
                                                  "panel, the element transparent): extra row \"Rad\"")))
        << always[2].toStdString();
    // Shown under one of its two conditions only: the other one is caught.
    const QStringList halfway = walk(WheelDialog([](Conditions on) { return on.testFlag(Condition::OwnBackground); }));
    ASSERT_EQ(halfway.size(), 1) << halfway.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(halfway[0].contains(QStringLiteral("TWheel (the element transparent): extra row \"Rad\"")))
        << halfway[0].toStdString();
    // Hidden under a condition its table does not name: missing there.
    const QStringList hidden = walk(WheelDialog([](Conditions on) {
        return dialogrows::Hold(dialogrows::kBackgroundShown | Condition::Editing, on);
    }));
    ASSERT_EQ(hidden.size(), 1) << hidden.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(hidden[0].contains(QStringLiteral("TWheel (the element not in edit mode): missing row \"Rad\"")))
        << hidden[0].toStdString();
    // A table may name only conditions its opener switches.
    const QStringList unswitched = testsupport::FailuresReportedBy([&] {
        dialogrows::ExpectRowsUnderConditions(
            QStringLiteral("TWheel"), WheelDialog([](Conditions) { return true; }),
            Table().Row("Rändelung", Kind::Colour).Row("Rad", Kind::Colour).When(Condition::Stopped),
            dialogrows::kElementConditions);
    });
    ASSERT_FALSE(unswitched.isEmpty());
    EXPECT_TRUE(unswitched[0].contains(
        QStringLiteral("TWheel: \"Rad\" (colour) is shown under a condition its opener does not switch")))
        << unswitched[0].toStdString();
}

// A dialog of its own whose run-time box shows where `shows` says so.
dialogrows::ConditionalOpener OwnDialogWithRunTimeBox(std::function<bool(dialogrows::Conditions)> shows)
{
    return [shows = std::move(shows)](dialogrows::Conditions on) {
        QDialog d;
        auto *box = new QCheckBox(QStringLiteral("Eigenschaften zur Laufzeit einstellbar"), &d);
        box->setObjectName(QStringLiteral("cb_Editierbar"));
        box->setVisible(shows(on));
        d.exec();
    };
}

// The same walk holds a control of a dialog of its own: shown where its
// conditions hold, hidden (or missing) elsewhere.
TEST(DialogRowsWalkTest, AConditionalControlOfADialogOfItsOwn)
{
    using dialogrows::Condition;
    using dialogrows::Conditions;
    const auto walk = [](const dialogrows::ConditionalOpener &open, std::optional<Conditions> when) {
        return testsupport::FailuresReportedBy([&] {
            dialogrows::ExpectControlUnderConditions(QStringLiteral("TOwn"), open,
                                                     {QStringLiteral("cb_Editierbar"), when},
                                                     Conditions(Condition::Editing));
        });
    };
    const auto inEditMode = [](Conditions on) { return on.testFlag(Condition::Editing); };
    EXPECT_EQ(walk(OwnDialogWithRunTimeBox(inEditMode), Condition::Editing), QStringList());
    const QStringList always = walk(OwnDialogWithRunTimeBox([](Conditions) { return true; }), Condition::Editing);
    ASSERT_EQ(always.size(), 1) << always.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(always[0].contains(QStringLiteral("TOwn (the element not in edit mode): cb_Editierbar shown")))
        << always[0].toStdString();
    EXPECT_EQ(walk(OwnDialogWithRunTimeBox([](Conditions) { return false; }), std::nullopt), QStringList());
    const QStringList never = walk(OwnDialogWithRunTimeBox([](Conditions) { return false; }), Condition::Editing);
    ASSERT_EQ(never.size(), 1) << never.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(never[0].contains(QStringLiteral("TOwn: cb_Editierbar hidden or missing"))) << never[0].toStdString();
}

} // namespace
