// The jump and its targets: the link by label on one sheet, what passes as
// text, the choice among jumps of one label, macros, dialogs and drawing.
#include "OutsideTestSupport.h"
#include "components/panel_io/jump/BT_Jump.h"
#include "components/panel_io/jump/BT_Jump_Target.h"
#include "core/sheet/Platine.h"
#include "support/SimHarness.h"
#include <QImage>
#include <QPainter>

using namespace simharness;

namespace {

// A source whose output value the test sets.
TProbe *PlaceSource(TPlatine &sheet, int x, int y, Extended *value)
{
    auto *src = Place<TProbe>(sheet, x, y, 0, 1);
    // Each calculation copies *value to the output, so the test changes what flows by writing
    // through the pointer, which must stay alive while the sheet steps.
    src->OnCalculate = [value](TProbe &p) { p.WriteOutputValue(0, *value); };
    return src;
}

TBTJump *PlaceJump(TPlatine &sheet, int x, int y, const QString &label)
{
    auto *jump = Place<TBTJump>(sheet, x, y);
    jump->Label = label;
    return jump;
}

TBTJumpTarget *PlaceTarget(TPlatine &sheet, int x, int y, const QString &label)
{
    auto *target = Place<TBTJumpTarget>(sheet, x, y);
    target->Label = label;
    return target;
}

TEST(Jump, CarriesTheValueAsTextWithEightDigits)
{
    TPlatine root;
    Extended value = 3.14159265358979L;
    auto *src = PlaceSource(root, 100, 100, &value);
    auto *jump = PlaceJump(root, 500, 100, QStringLiteral("A"));
    auto *target = PlaceTarget(root, 900, 100, QStringLiteral("A"));
    Connect(root, src->Output(0), jump->Input(0));
    // Each target looks up its jump by label during PrepareSimulation, so Jump() only means
    // something after this call.
    root.PrepareSimulation();
    ASSERT_EQ(target->Jump(), jump);
    root.SimStep();
    // The decimal separator is the program's; the digits are fixed.
    EXPECT_EQ(QString(target->Output(0).Text).replace(QLatin1Char(','), QLatin1Char('.')),
              QStringLiteral("3.1415927"));
    // The target's value is parsed back from the eight-digit text, so it is 3.1415927 rather than
    // the source's full precision.
    EXPECT_EQ(double(target->Output(0).Value), 3.1415927);
    EXPECT_TRUE(target->Output(0).IsTextPin());

    value = 2;
    root.SimStep();
    // A value with few digits survives the trip through text exactly.
    EXPECT_EQ(target->Output(0).Value, 2.0L);
    root.StopAll();
}

TEST(Jump, TargetFollowsTheLastJumpOfItsLabelAndOnlyThatLabel)
{
    TPlatine root;
    Extended one = 1;
    Extended two = 2;
    auto *a = PlaceSource(root, 100, 100, &one);
    auto *b = PlaceSource(root, 100, 400, &two);
    auto *first = PlaceJump(root, 500, 100, QStringLiteral("X"));
    auto *second = PlaceJump(root, 500, 400, QStringLiteral("X"));
    auto *other = PlaceJump(root, 500, 700, QStringLiteral("x")); // case counts
    Connect(root, a->Output(0), first->Input(0));
    Connect(root, b->Output(0), second->Input(0));
    auto *target = PlaceTarget(root, 900, 100, QStringLiteral("X"));
    auto *orphan = PlaceTarget(root, 900, 400, QStringLiteral("?"));
    // The preset value shows whether anything writes the orphan's output.
    orphan->Output(0).Value = 7;
    root.PrepareSimulation();
    // Of the two jumps labelled X, the target takes the one placed later.
    EXPECT_EQ(target->Jump(), second);
    EXPECT_EQ(orphan->Jump(), nullptr);
    (void)other;
    root.SimStep();
    root.SimStep();
    EXPECT_EQ(target->Output(0).Value, 2.0L);
    EXPECT_EQ(orphan->Output(0).Value, 7.0L); // no jump: the output stays
    root.StopAll();
}

TEST(Jump, UnconnectedJumpGivesAnEmptyText)
{
    TPlatine root;
    PlaceJump(root, 500, 100, QStringLiteral("E"));
    auto *target = PlaceTarget(root, 900, 100, QStringLiteral("E"));
    // The old text proves that the empty text is actually written, not just left as it was.
    target->Output(0).SetText(QStringLiteral("old"));
    root.PrepareSimulation();
    root.SimStep();
    EXPECT_EQ(target->Output(0).Text, QString());
    root.StopAll();
}

TEST(Jump, AJumpInsideAMacroDoesNotFeedTheMainSheet)
{
    TPlatine root;
    TMakro *macro = PlaceMacro(root, 100, 600, QStringLiteral("M"));
    Extended value = 9;
    auto *src = PlaceSource(*macro->InnerSheet(), 100, 100, &value);
    auto *inner = PlaceJump(*macro->InnerSheet(), 500, 100, QStringLiteral("J"));
    Connect(*macro->InnerSheet(), src->Output(0), inner->Input(0));
    auto *innerTarget = PlaceTarget(*macro->InnerSheet(), 900, 100, QStringLiteral("J"));
    auto *outer = PlaceTarget(root, 900, 100, QStringLiteral("J"));
    root.PrepareSimulation();
    // The lookup stays within one sheet: the outer target does not see the inner jump, while the
    // inner target finds it.
    EXPECT_EQ(outer->Jump(), nullptr);
    EXPECT_EQ(innerTarget->Jump(), inner);
    root.SimStep();
    root.SimStep();
    EXPECT_EQ(innerTarget->Output(0).Value, 9.0L);
    // The outer target keeps its initial zero.
    EXPECT_EQ(outer->Output(0).Value, 0.0L);
    root.StopAll();
}

TEST(Jump, RenamingTakesEffectAtTheNextStart)
{
    TPlatine root;
    Extended value = 4;
    auto *src = PlaceSource(root, 100, 100, &value);
    auto *jump = PlaceJump(root, 500, 100, QStringLiteral("OLD"));
    Connect(root, src->Output(0), jump->Input(0));
    auto *target = PlaceTarget(root, 900, 100, QStringLiteral("OLD"));
    root.PrepareSimulation();
    // Renaming the jump while the simulation runs does not break the link made at preparation.
    jump->Label = QStringLiteral("NEW");
    root.SimStep();
    root.SimStep();
    EXPECT_EQ(target->Output(0).Value, 4.0L);
    root.StopAll();
    root.PrepareSimulation();
    // The new preparation looks for OLD again and finds no jump with that label.
    EXPECT_EQ(target->Jump(), nullptr);
    root.StopAll();
}

class JumpDialog : public OutsideDialogTest {};

TEST_F(JumpDialog, NameRowTakesAtMostSixCharacters)
{
    auto jump = MakeBauteil<TBTJump>();
    EXPECT_EQ(jump->Label, QStringLiteral("Sprung"));
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        ASSERT_EQ(dlg.ShownRowCount(), 1);
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Name"));
        EXPECT_EQ(dlg.Row(0).MaxLength, 6);
        EXPECT_EQ(dlg.Row(0).Width, 80);
        // PUMP fits within the six-character limit, so it is stored unchanged.
        dlg.Value(0).Text = QStringLiteral("PUMP");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(jump->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Sprung"));
    EXPECT_EQ(user.LastHelpContext, 18532);
    EXPECT_EQ(jump->Label, QStringLiteral("PUMP"));
}

TEST_F(JumpDialog, TargetChoosesAmongTheSheetsJumps)
{
    TPlatine root;
    PlaceJump(root, 100, 100, QStringLiteral("A"));
    PlaceJump(root, 100, 400, QStringLiteral("B"));
    auto *target = PlaceTarget(root, 900, 100, QStringLiteral("B"));
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        ASSERT_EQ(dlg.ShownRowCount(), 1);
        // The list holds the labels of the sheet's jumps in placement order, and the current label
        // B preselects index 1.
        EXPECT_EQ(dlg.Row(0).Items, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_EQ(dlg.Row(0).Value.Number, 1);
        // Choosing index 0 sets the target's label to that entry's text.
        dlg.Value(0).Number = 0;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(target->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Sprung (Ziel)"));
    EXPECT_EQ(target->Label, QStringLiteral("A"));

    // Cancel keeps the label; OK with nothing chosen gives "?".
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Value(0).Number = 1; };
    target->EditProperties();
    EXPECT_EQ(target->Label, QStringLiteral("A"));
    // A label that matches no jump leaves nothing preselected, which the dialog reports as index
    // −1.
    target->Label = QStringLiteral("gone");
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(0).Value.Number, -1);
        dlg.Choose(PropertyDialog::mrOK);
    };
    target->EditProperties();
    // OK with no selection writes the placeholder ?, the same label a new target has.
    EXPECT_EQ(target->Label, QStringLiteral("?"));
}

TEST_F(JumpDialog, CaptionsInThreeLanguages)
{
    auto target = MakeBauteil<TBTJumpTarget>();
    // A new target starts with the placeholder label and a text output pin named $.
    EXPECT_EQ(target->Label, QStringLiteral("?"));
    EXPECT_EQ(target->Output(0).Name, QStringLiteral("$"));
    // Language index 1 selects the English names.
    Sprachen::SetLanguageIndex(1);
    EXPECT_EQ(target->BiboName(), QStringLiteral("Jump (Target)"));
    EXPECT_EQ(MakeBauteil<TBTJump>()->BiboName(), QStringLiteral("Jump"));
}

TEST(JumpShape, BoundsLeaveOutTheStripsAboveAndBelowTheArrow)
{
    auto jump = MakeBauteil<TBTJump>();
    // The base-class call gives the full component rectangle, and the jump's own GetBounds trims
    // 20 from the top and 20 from the bottom of it.
    TRect base = jump->TGrundBT::GetBounds();
    TRect r = jump->GetBounds();
    EXPECT_EQ(r.Top, base.Top + 20);
    EXPECT_EQ(r.Bottom, base.Bottom - 20);
    EXPECT_EQ(r.Left, base.Left);
}

// The arrow points right, its tip at the body's right edge; mirrored it
// points left. The target's pin name "$" is not drawn.
TEST(JumpShape, ArrowPointsAwayFromThePinAndTurnsWhenMirrored)
{
    for (bool mirrored : {false, true}) {
        auto target = MakeBauteil<TBTJumpTarget>();
        // Moving the body's corner to (100, 100) puts the whole shape inside the 800 × 600 image.
        target->MoveBy(100 - target->Body.Left, 100 - target->Body.Top);
        target->SetMirrored(mirrored);
        // An empty label keeps text out of the pixels being tested.
        target->Label = QString();
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        target->Draw(p);
        p.end();
        const TRect b = target->Body;
        const int ym = (b.Top + b.Bottom) / 2;
        // The outline is drawn in mid-grey on the white fill, so a grey pixel marks the outline.
        const auto grey = [&](int x, int y) { return image.pixelColor(x, y) == QColor(128, 128, 128); };
        // The outline at the tip, and none at the flat end's middle outside.
        const int tip = mirrored ? b.Left : b.Right;
        const int flatCorner = mirrored ? b.Right : b.Left;
        // The check accepts the edge pixel or the one just inside it, wherever the pen lands.
        EXPECT_TRUE(grey(tip, ym) || grey(tip + (mirrored ? 1 : -1), ym)) << mirrored;
        EXPECT_TRUE(grey(flatCorner, b.Top + 20) || grey(flatCorner + (mirrored ? -1 : 1), b.Top + 20)) << mirrored;
        // At the tip end the corner point at Top + 20 lies outside the slanted edge, so it is not
        // grey.
        EXPECT_FALSE(grey(tip, b.Top + 20)) << mirrored; // cut corner at the tip
    }
}

TEST(JumpRecord, NoFieldsBeyondTheComponentPart)
{
    TPlatine root;
    auto *jump = PlaceJump(root, 100, 100, QStringLiteral("AB"));
    QByteArray bytes;
    ValueWriter writer(bytes);
    jump->SaveToStream(writer);
    EXPECT_EQ(bytes, ComponentPart(*jump));
    auto back = MakeBauteil<TBTJumpTarget>();
    auto target = MakeBauteil<TBTJumpTarget>();
    target->Label = QStringLiteral("AB");
    QByteArray t;
    ValueWriter tw(t);
    target->SaveToStream(tw);
    ValueReader reader(t);
    // Reading the target's bytes back with version 41 consumes all of them and restores the label.
    back->LoadFromStream(reader, 41);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back->Label, QStringLiteral("AB"));
}

} // namespace
