// The walk over the property dialogs' rows (support/DialogRowsWalk.h) tells
// each kind of difference between a dialog and its table, naming the row;
// and it reads a dialog's rows as the dialog got them.
#include "core/paint/Colors.h"
#include "core/text/Translator.h"
#include "support/DialogRowsWalk.h"
#include "support/ReportedFailures.h"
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

} // namespace
