// The parts list's lines for a table of sheets: group order and headings,
// split lines by pin count, macros counted by name and broken down, the
// three languages.
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/partslist/PartsListBuilder.h"
#include "core/SheetTestSupport.h"
#include "support/ScopedLanguage.h"
#include "support/SimHarness.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

using sheettest::TTestGate;
using sheettest::TTestOther;
using simharness::Place;
using simharness::PlaceMacro;

// Two groups: gates split by their inputs, then another kind; a third
// group whose entries never appear on the test sheets.
PartsListLibrary TestLibrary()
{
    // Entries match by class name and carry the printed name. The Inputs split gives one line per
    // distinct input count. The "Leer" group's entry matches nothing placed in these tests, and no
    // expected list holds a line or heading for it.
    PartsListLibrary library;
    library.groups.push_back({QStringLiteral("Logik"), {{QStringLiteral("TTestGate"), QStringLiteral("UND Gatter"),
                                                           PartsListLibrary::Split::Inputs}}});
    library.groups.push_back(
        {QStringLiteral("Diverses"), {{QStringLiteral("TTestOther"), QStringLiteral("Anderes Teil")}}});
    library.groups.push_back({QStringLiteral("Leer"), {{QStringLiteral("TNothing"), QStringLiteral("Nichts")}}});
    return library;
}

// Places one gate per value, with that many inputs and the last argument 1, at x = 300, 900, 1500
// and so on along y = 300.
void Gates(TPlatine &sheet, std::initializer_list<int> inputs)
{
    int x = 300;
    for (int n : inputs) {
        Place<TTestGate>(sheet, x, 300, n, 1);
        x += 600;
    }
}

// In each scenario, build fills the sheet and headings and breakDown become the builder's options.
// The language index selects the texts used.
struct Case {
    const char *name;
    std::function<void(TPlatine &)> build;
    bool headings;
    bool breakDown;
    uint8_t language;
    QStringList expected; // after the title and its empty line
};

// Inputs 2, 4, 2, 2 give three 2-input gates and one 4-input gate, listed by ascending count
// whatever the placement order.
const Case kCases[] = {
    {"gates split by inputs, in ascending counts",
     [](TPlatine &s) { Gates(s, {2, 4, 2, 2}); },
     false, false, 0,
     {QStringLiteral("3x UND Gatter, 2 Eingänge"), QStringLiteral("1x UND Gatter, 4 Eingänge")}},
    {"groups in library order, whatever the sheet order",
     [](TPlatine &s) {
         // The other part is placed first, yet its group comes second because the library lists
         // Logik first.
         Place<TTestOther>(s, 300, 300);
         Gates(s, {3});
     },
     false, false, 1,
     {QStringLiteral("1x UND Gatter, 3 Eingänge"), QStringLiteral("1x Anderes Teil")}},
    {"group headings, and no macro heading without macros",
     [](TPlatine &s) {
         // With headings, each group gets an empty line and its name between dashes. No macro
         // heading appears because no macro is placed.
         Gates(s, {2});
         Place<TTestOther>(s, 3000, 300);
     },
     true, false, 0,
     {QString(), QStringLiteral("--- Logik ---"), QStringLiteral("1x UND Gatter, 2 Eingänge"), QString(),
      QStringLiteral("--- Diverses ---"), QStringLiteral("1x Anderes Teil")}},
    {"macros counted by name in the order of their first occurrence",
     [](TPlatine &s) {
         // Filter appears twice and is listed at its first occurrence, so it comes before PID.
         PlaceMacro(s, 300, 300, QStringLiteral("Filter"));
         PlaceMacro(s, 900, 300, QStringLiteral("PID"));
         PlaceMacro(s, 1500, 300, QStringLiteral("Filter"));
     },
     false, false, 0, {QStringLiteral("2x Filter"), QStringLiteral("1x PID")}},
    {"macro heading in English",
     [](TPlatine &s) { PlaceMacro(s, 300, 300, QStringLiteral("PID")); },
     true, false, 1, {QString(), QStringLiteral("--- Macros ---"), QStringLiteral("1x PID")}},
    {"macro heading in French",
     [](TPlatine &s) { PlaceMacro(s, 300, 300, QStringLiteral("PID")); },
     true, false, 2, {QString(), QStringLiteral("--- Macros ---"), QStringLiteral("1x PID")}},
    {"macros broken down, three blanks per level, an empty line after each",
     [](TPlatine &s) {
         // Two levels of nesting: the outer macro's sheet holds two 2-input gates and a Filter
         // macro, whose sheet holds one other part. Each level indents by three more blanks and
         // ends with an empty line, hence the two trailing empty lines.
         TMakro *outer = PlaceMacro(s, 300, 300, QStringLiteral("Regler"));
         Gates(*outer->InnerSheet(), {2, 2});
         TMakro *inner = PlaceMacro(*outer->InnerSheet(), 3000, 300, QStringLiteral("Filter"));
         Place<TTestOther>(*inner->InnerSheet(), 300, 300);
     },
     false, true, 0,
     {QStringLiteral("1x Regler"), QStringLiteral("   2x UND Gatter, 2 Eingänge"), QStringLiteral("   1x Filter"),
      QStringLiteral("      1x Anderes Teil"), QString(), QString()}},
    {"broken down with headings: an empty inner macro heading goes",
     [](TPlatine &s) {
         // The inner sheet holds gates but no macro. Under the broken-down outer macro only an
         // indented Logik heading appears, with no inner macro heading.
         TMakro *outer = PlaceMacro(s, 300, 300, QStringLiteral("Regler"));
         Gates(*outer->InnerSheet(), {5});
     },
     true, true, 0,
     {QString(), QStringLiteral("--- Makros ---"), QStringLiteral("1x Regler"), QString(),
      QStringLiteral("   --- Logik ---"), QStringLiteral("   1x UND Gatter, 5 Eingänge"), QString()}},
    {"an empty sheet with headings gives the title only",
     [](TPlatine &) {}, true, false, 0, {}},
};

TEST(PartsListBuilder, LinesForATableOfSheets)
{
    const PartsListLibrary library = TestLibrary();
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        // Restores the language index at the end of each iteration.
        ScopedLanguage scoped;
        Sprachen::SetLanguageIndex(c.language);
        TPlatine sheet;
        c.build(sheet);
        const PartsListBuilder builder(library, {c.headings, c.breakDown});
        const QStringList lines = builder.Build(sheet);
        // The title depends only on the language index: 0 German, 1 English, 2 French. Every
        // expected list starts after the title and an empty line.
        const QString title = c.language == 0   ? QStringLiteral("Stückliste")
                              : c.language == 1 ? QStringLiteral("Components list")
                                                : QStringLiteral("Liste de composants");
        // A failure joins the lines with '|' so that empty lines stay visible.
        EXPECT_EQ(lines, QStringList({title, QString()}) + c.expected) << lines.join(QLatin1Char('|')).toStdString();
    }
}

TEST(PartsListBuilder, HardwareEntriesCountOnlyTheirOwnKind)
{
    TPlatine sheet;
    TTestGate *a = Place<TTestGate>(sheet, 300, 300, 2, 1);
    Place<TTestGate>(sheet, 900, 300, 2, 1);
    const TTestGate sample;
    PartsListLibrary library;
    library.groups.push_back({QStringLiteral("Hardware"), {{QStringLiteral("TTestGate"), QStringLiteral("Karte"),
                                                             PartsListLibrary::Split::None, true, &sample}}});
    // Without a match function both gates count under the entry. value(2) is the first line after
    // the title and the empty line.
    PartsListBuilder builder(library, {});
    EXPECT_EQ(builder.Build(sheet).value(2), QStringLiteral("2x Karte"));
    // The match function ignores its first argument and accepts only gate a, so the same sheet now
    // yields a count of one.
    builder.SetHardwareMatch([a](const TBauteil &, const TBauteil &object) { return &object == a; });
    EXPECT_EQ(builder.Build(sheet).value(2), QStringLiteral("1x Karte"));
}

} // namespace
