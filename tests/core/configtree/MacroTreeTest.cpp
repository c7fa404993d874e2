// The configuration tree's model: macros as branches, components with
// settings as leaves, last object first, run-time filtering and the texts.
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/SheetTestSupport.h"
#include "core/configtree/MacroTree.h"
#include "support/SimHarness.h"
#include <gtest/gtest.h>

namespace {

using sheettest::TTestGate;
using simharness::Place;
using simharness::PlaceMacro;

// Places a TTestGate at (x, 300) on the given sheet and sets whether it may be adjusted while a
// run is going on. FillMacroTree filters on that flag when asked for run-time contents.
TTestGate *Adjustable(TPlatine &sheet, int x, bool adjustable)
{
    TTestGate *gate = Place<TTestGate>(sheet, x, 300);
    gate->RunTimeAdjustable = adjustable;
    return gate;
}

TEST(MacroTree, MacrosAreBranchesAndEachLevelRunsFromTheLastObject)
{
    TPlatine root;
    TTestGate *first = Adjustable(root, 300, false);
    TMakro *macro = PlaceMacro(root, 2000, 300, QStringLiteral("Regler"));
    TTestGate *innerA = Adjustable(*macro->InnerSheet(), 300, true);
    TTestGate *innerB = Adjustable(*macro->InnerSheet(), 1000, true);
    // This gate has HasProperties false and is left out of the tree. The root sheet holds three
    // objects, yet the tree has only two nodes.
    TTestGate *noSettings = Place<TTestGate>(root, 4000, 300);
    noSettings->HasProperties = false;

    // With false, the root level gives the macro first and then `first`, since each level runs
    // from the last placed object. noSettings was placed last but has no node.
    const std::vector<MacroTreeNode> tree = FillMacroTree(root, false);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].object, macro);
    EXPECT_TRUE(tree[0].macro);
    EXPECT_EQ(tree[0].sheet, &root);
    ASSERT_EQ(tree[0].children.size(), 2u);
    // The inner sheet is reversed as well: innerB was placed after innerA and comes first. Each
    // child records the inner sheet, not the root, as its sheet.
    EXPECT_EQ(tree[0].children[0].object, innerB);
    EXPECT_EQ(tree[0].children[1].object, innerA);
    EXPECT_EQ(tree[0].children[0].sheet, macro->InnerSheet());
    EXPECT_EQ(tree[1].object, first);

    // During a run only what can be adjusted then; the macro stays a branch.
    const std::vector<MacroTreeNode> running = FillMacroTree(root, true);
    // `first` is not run-time adjustable and drops out. The macro is kept with both of its inner
    // gates, which are adjustable.
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].object, macro);
    EXPECT_EQ(running[0].children.size(), 2u);
}

TEST(MacroTree, TextsAndHighlighting)
{
    TPlatine root;
    TTestGate *motor = Adjustable(root, 300, true);
    motor->SetLabel(QStringLiteral("Motor"));
    // Text gives the label followed by the designator in brackets, for example "Motor (" +
    // designator + ")".
    EXPECT_EQ(MacroTree::Text(*motor), QStringLiteral("Motor (") + motor->Designator() + QStringLiteral(")"));
    EXPECT_TRUE(motor->Designator().startsWith(QStringLiteral("GATE")));
    TMakro *macro = PlaceMacro(root, 2000, 300, QStringLiteral("PID"));
    EXPECT_EQ(MacroTree::Text(*macro), macro->GetLabel() + QStringLiteral(" (") + macro->Designator() + QStringLiteral(")"));

    // The second argument tells whether a run is going on. An adjustable object is highlighted
    // only when it is false, and a non-adjustable one is not highlighted there either.
    EXPECT_TRUE(MacroTree::Highlighted(*motor, false));
    EXPECT_FALSE(MacroTree::Highlighted(*motor, true));
    motor->RunTimeAdjustable = false;
    EXPECT_FALSE(MacroTree::Highlighted(*motor, false));
}

} // namespace
