// The configuration tree window: macros as branches, the selection follows
// on the sheet, a double click opens a component's properties but not a
// macro's, the run-time filter and screenshots in the three languages.
#include "core/SheetTestSupport.h"
#include "core/model/Makro.h"
#include "core/text/Sprachen.h"
#include "core/widgets/Dlg_Tree.h"
#include "support/SimHarness.h"
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using simharness::Place;
using simharness::PlaceMacro;

// Returns 1 from EditProperties and counts each call, so the double-click checks can tell which
// component's properties were opened, and no dialog is shown.
class CountingGate : public sheettest::TTestGate {
public:
    int EditProperties() override
    {
        ++edits;
        return 1;
    }
    int edits = 0;
};

// Builds a root sheet with a gate labelled "Motor" and a macro "Regler", which holds two inner
// gates. Only the inner gates are made run-time adjustable, so the run filter later keeps just the
// macro branch.
struct Circuit {
    TPlatine root;
    CountingGate *plain = nullptr;
    TMakro *macro = nullptr;
    CountingGate *innerA = nullptr;
    CountingGate *innerB = nullptr;

    Circuit()
    {
        plain = Place<CountingGate>(root, 300, 300);
        plain->SetLabel(QStringLiteral("Motor"));
        macro = PlaceMacro(root, 2000, 300, QStringLiteral("Regler"));
        innerA = Place<CountingGate>(*macro->InnerSheet(), 300, 300);
        innerB = Place<CountingGate>(*macro->InnerSheet(), 1000, 300);
        innerA->RunTimeAdjustable = innerB->RunTimeAdjustable = true;
    }
};

TEST(ConfigTreeWindow, BranchesSelectionAndDoubleClicks)
{
    Circuit c;
    TObjektliste window;
    window.Fill(c.root, false);
    QTreeWidget *tree = window.VTree;
    // The macro is expected as item 0 even though it was placed after the plain gate.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem *macroItem = tree->topLevelItem(0);
    QTreeWidgetItem *plainItem = tree->topLevelItem(1);
    EXPECT_EQ(window.ObjectOf(macroItem), c.macro);
    EXPECT_EQ(macroItem->childCount(), 2);
    // A labelled component reads "label (designator)", for example "Motor (" followed by the
    // gate's designator and ")".
    EXPECT_EQ(plainItem->text(0), QStringLiteral("Motor (") + c.plain->Designator() + QStringLiteral(")"));
    // Adjustable at run time: bold and green while stopped.
    EXPECT_TRUE(macroItem->child(0)->font(0).bold());
    EXPECT_EQ(macroItem->child(0)->foreground(0).color(), QColor(0, 128, 0));
    EXPECT_FALSE(plainItem->font(0).bold());
    // Filling selects nothing on the sheet.
    EXPECT_FALSE(c.root.AnySelected());

    // The macro is selected first so that the next step shows that changing the current item
    // replaces the sheet selection rather than adding to it.
    c.root.SetObjectSelected(c.macro, true);
    tree->setCurrentItem(plainItem);
    EXPECT_TRUE(c.plain->IsSelected());
    EXPECT_FALSE(c.macro->IsSelected());
    // Child 1 of the macro branch is expected to map to innerA.
    tree->setCurrentItem(macroItem->child(1));
    EXPECT_FALSE(c.plain->IsSelected());
    EXPECT_TRUE(c.innerA->IsSelected());

    // Emitting the signal directly runs the window's handler without any mouse events.
    emit tree->itemDoubleClicked(plainItem, 0);
    EXPECT_EQ(c.plain->edits, 1);
    emit tree->itemDoubleClicked(macroItem, 0); // a macro opens nothing
    // The total over all three gates stays 1, so double-clicking the macro opened none of the
    // gates inside it either.
    EXPECT_EQ(c.plain->edits + c.innerA->edits + c.innerB->edits, 1);

    // During a run only the adjustable ones, drawn plainly.
    window.Fill(c.root, true);
    // With the run flag, the plain gate drops out because it is not adjustable, and the macro
    // keeps both of its children.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
    EXPECT_FALSE(tree->topLevelItem(0)->child(0)->font(0).bold());
}

// Saves build-dir/screenshots/configtree-<lang>.png.
TEST(ConfigTreeWindow, ScreenshotsInEveryLanguage)
{
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(shots));
    // The tags are indexed by the language index, 0 to 2.
    const char *tags[] = {"de", "en", "fr"};
    Circuit c;
    for (int language : {0, 1, 2}) {
        // The language is set before the window is built, so the window is created with that
        // language's texts.
        Sprachen::SetLanguageIndex(uint8_t(language));
        TObjektliste window;
        window.Fill(c.root, false);
        window.show();
        // Lets the shown window lay out and paint before it is grabbed.
        QApplication::processEvents();
        EXPECT_EQ(window.B_Close->text(), language == 0   ? QStringLiteral("&Schliessen")
                                          : language == 1 ? QStringLiteral("&Close")
                                                          : QStringLiteral("&Fermer"));
        EXPECT_TRUE(window.grab().toImage().save(
            shots + QStringLiteral("/configtree-%1.png").arg(QLatin1String(tags[language]))));
    }
    // Puts the global language back to German for the tests that follow.
    Sprachen::SetLanguageIndex(0);
}

} // namespace
