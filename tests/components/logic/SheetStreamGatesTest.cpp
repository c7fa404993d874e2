/*
 * Tests how sheets of logic gates, texts and nested macros are written to value streams and read
 * back, and how the clipboard and property copying move settings between components. The fixture
 * registers the component classes once, builds the translations, selects language 0 and points the
 * root sheet's clipboard at a byte buffer. The helpers place gates, pins and macros and bind their
 * events to the sheet that holds them, as a read sheet would have them. BuildDesign makes one
 * nested design, which is round-tripped byte for byte and then cut at every length.
 * PropertyCopyTest adds a scripted property dialog and a counting yes/no hook.
 */
#include "components/logic/LogicClasses.h"
#include "components/logic/LogicGates.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/SimHarness.h"
#include "core/model/ClassRegistry.h"
#include "core/sheet/Platine.h"
#include "core/sheet/SheetStream.h"
#include "core/text/Sprachen.h"
#include "core/model/Textlabel.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <gtest/gtest.h>

using simharness::Connect;
using simharness::PlaceMacro;

namespace {

// Every SetUp calls this, but the function-local static's initializer runs on the first call only,
// so the core and logic classes are registered once per process.
void RegisterOnce()
{
    static const bool done = [] {
        RegisterCoreClasses();
        RegisterLogicClasses(ClassRegistry::Instance());
        return true;
    }();
    (void)done;
}

// MoveBy takes a delta, so x minus the current X moves the gate to x. The sheet then takes
// ownership, and events are bound on the pointer the sheet returns, because the moved-from gate is
// empty.
template <class T>
T *PlaceGate(TPlatine &sheet, int x, int y)
{
    auto gate = MakeBauteil<T>();
    gate->MoveBy(x - gate->X, y - gate->Y);
    auto *placed = static_cast<T *>(sheet.AddComponent(std::move(gate)));
    sheet.BindComponentEvents(*placed);
    return placed;
}

// The pin lives on the macro's inner sheet, so its events are bound there and not on the holding
// sheet.
TBTPin *PlacePin(TMakro &macro, int x, int y, const QString &label)
{
    TBTPin *pin = simharness::PlaceMacroPin(macro, x, y, label);
    macro.InnerSheet()->BindComponentEvents(*pin);
    return pin;
}

// A macro as a read one is: its panel part bound to the holding sheet.
TMakro *PlaceBoundMacro(TPlatine &holding, int x, int y, const QString &name)
{
    TMakro *macro = PlaceMacro(holding, x, y, name);
    holding.BindMacroPanel(*macro);
    holding.BindComponentEvents(*macro);
    return macro;
}

// Writes into a fresh byte array. selectedOnly limits the write to selected objects, and kind
// picks the File or Memory form that the tests compare.
QByteArray Write(TPlatine &sheet, StreamKind kind, bool selectedOnly = false)
{
    QByteArray out;
    ValueWriter writer(out);
    sheet.WriteObjects(writer, selectedOnly, kind);
    return out;
}

// Gates, wires and a text on the root; a macro holding a gate, two pins and
// a nested macro with pins of its own.
void BuildDesign(TPlatine &root)
{
    auto *a = PlaceGate<TBTAnd>(root, 200, 200);
    auto *o = PlaceGate<TBTOr>(root, 800, 200);
    // Three inputs, an inverted second input and a label give the And gate settings beyond its
    // defaults, so the round trip carries more than default values.
    a->SetInputCount(3);
    a->Input(1).Inverted = true;
    a->SetLabel(QStringLiteral("Freigabe"));
    Connect(root, a->Output(0), o->Input(0));
    auto text = MakeBauteil<TText>();
    text->SetText(QStringLiteral("Kühlung ein"));
    text->MoveBy(100, 1000);
    root.AppendObject(std::move(text));

    TMakro *outer = PlaceBoundMacro(root, 1400, 200, QStringLiteral("Steuerung"));
    TPlatine &inner = *outer->InnerSheet();
    PlacePin(*outer, 100, 200, QStringLiteral("In"));
    PlacePin(*outer, 1200, 200, QStringLiteral("Out"));
    auto *inv = PlaceGate<TBTInverter>(inner, 500, 200);
    TMakro *nested = PlaceBoundMacro(inner, 500, 800, QStringLiteral("Tief"));
    PlacePin(*nested, 100, 100, QStringLiteral("x"));
    PlacePin(*nested, 900, 100, QStringLiteral("y"));
    PlaceGate<TBTExor>(*nested->InnerSheet(), 400, 100);
    // The only wire inside the macro runs from the inverter into the nested macro's first input,
    // so a connection reaches across the boundary one level down.
    Connect(inner, inv->Output(0), nested->Input(0));
    // CleanAll and DeselectAll run on each of the three levels, so every sheet is in the same
    // unselected state before the design is written.
    for (TPlatine *s : {&root, &inner, nested->InnerSheet()}) {
        s->CleanAll();
        s->DeselectAll();
    }
}

// Returns the first macro in object-list order, or nullptr if there is none. Each sheet these
// tests search holds at most one macro.
TMakro *FindMacro(const TPlatine &sheet)
{
    for (const auto &o : sheet.Objects())
        if (auto *m = dynamic_cast<TMakro *>(o.get()))
            return m;
    return nullptr;
}

class SheetStreamGates : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterOnce();
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
        // CopySelection on the root writes into this buffer. An inner sheet that copies is given
        // the same pointer in its own test.
        root.ClipboardStream = &clipboard;
    }
    QByteArray clipboard;
    TPlatine root;
};

// Reading the file back must consume every byte and write out identical bytes. Equal bytes alone
// don't prove the links between levels, so the parent, owner and root sheets and the nested level
// name are checked as well.
TEST_F(SheetStreamGates, DesignRoundTripsToTheSameBytes)
{
    BuildDesign(root);
    const QByteArray first = Write(root, StreamKind::File);

    TPlatine opened;
    ValueReader reader(first);
    opened.ReadObjects(reader, SheetStream::kCurrentVersion, StreamKind::File);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(Write(opened, StreamKind::File), first);

    // The structure came back: nested macros with their pins and levels.
    TMakro *outer = FindMacro(opened);
    ASSERT_TRUE(outer && outer->InnerSheet());
    EXPECT_EQ(outer->MacroName, QStringLiteral("Steuerung"));
    EXPECT_EQ(outer->PinTotal, 2);
    EXPECT_EQ(outer->Input(0).Name, QStringLiteral("In"));
    EXPECT_EQ(outer->Output(0).Name, QStringLiteral("Out"));
    EXPECT_EQ(outer->InnerSheet()->ParentSheet, &opened);
    EXPECT_EQ(outer->InnerSheet()->OwnerMacro, outer);
    TMakro *nested = FindMacro(*outer->InnerSheet());
    ASSERT_TRUE(nested && nested->InnerSheet());
    EXPECT_EQ(nested->InnerSheet()->GetLevelName(), QStringLiteral("MAIN_MCR1_MCR1"));
    EXPECT_EQ(nested->InnerSheet()->RootSheet, &opened);
    EXPECT_EQ(nested->Output(0).Name, QStringLiteral("y"));

    // A clipboard stream of the whole design reads back the same way.
    const QByteArray memory = Write(opened, StreamKind::Memory);
    TPlatine pasted;
    ValueReader memoryReader(memory);
    pasted.ReadObjects(memoryReader, SheetStream::kCurrentVersion, StreamKind::Memory);
    EXPECT_EQ(Write(pasted, StreamKind::Memory), memory);
}

TEST_F(SheetStreamGates, EveryCutPointOfADamagedStreamIsAStreamError)
{
    BuildDesign(root);
    const QByteArray bytes = Write(root, StreamKind::File);
    // Cuts run from two bytes up to one short of the full length. Every truncated prefix in that
    // range must raise StreamError rather than return a partial sheet.
    for (qsizetype cut = 2; cut < bytes.size(); ++cut) {
        TPlatine sheet;
        ValueReader reader(bytes.left(cut));
        EXPECT_THROW(sheet.ReadObjects(reader, SheetStream::kCurrentVersion, StreamKind::File), StreamError)
            << "cut at " << cut << " of " << bytes.size();
    }
}

TEST_F(SheetStreamGates, LibraryFormHasNoElementFlags)
{
    PlaceGate<TBTAnd>(root, 200, 200);
    root.WithoutElements = true;
    const QByteArray library = Write(root, StreamKind::Memory);
    root.WithoutElements = false;
    const QByteArray normal = Write(root, StreamKind::Memory);
    // With WithoutElements set, the Memory stream is the normal one without its last byte: the
    // same prefix, one byte shorter, and the normal form ends in 0x08.
    EXPECT_EQ(library.size() + 1, normal.size());
    EXPECT_EQ(normal.back(), char(0x08));
    EXPECT_TRUE(normal.startsWith(library));
}

TEST_F(SheetStreamGates, ClipboardCarriesGatesBetweenTheRootAndAMacroSheet)
{
    // A labelled And gate is copied from the root into a macro sheet that already holds one And
    // gate, and then copied back.
    TMakro *macro = PlaceBoundMacro(root, 1400, 200, QStringLiteral("M"));
    TPlatine &inner = *macro->InnerSheet();
    inner.ClipboardStream = &clipboard;
    PlaceGate<TBTAnd>(inner, 300, 300);
    auto *gate = PlaceGate<TBTAnd>(root, 200, 200);
    gate->SetLabel(QStringLiteral("kopiert"));
    root.DeselectAll();
    root.SetObjectSelected(gate, true);
    root.CopySelection();

    ASSERT_TRUE(inner.PasteFromStream(clipboard, SheetStream::kCurrentVersion));
    // The pasted gate is looked up four places from the end of the object list. The dynamic_cast
    // and the ASSERT make the test fail if that slot holds anything else.
    auto *pasted = dynamic_cast<TBTAnd *>(inner.Object(inner.ObjectCount() - 4));
    ASSERT_TRUE(pasted);
    // The label travels with the gate, but the number is given anew: 2, after the And already on
    // the inner sheet.
    EXPECT_EQ(pasted->Number, 2);
    EXPECT_EQ(pasted->GetLabel(), QStringLiteral("kopiert"));
    // EndPlacing(true) ends the placing that the paste began and must return the sheet to select
    // mode.
    inner.EndPlacing(true);
    EXPECT_EQ(inner.Mode, TPlatine::ModeSelect);

    // And back: the inner gate onto the root.
    inner.DeselectAll();
    inner.SetObjectSelected(pasted, true);
    inner.CopySelection();
    ASSERT_TRUE(root.PasteFromStream(clipboard, SheetStream::kCurrentVersion));
    // The root already holds the original gate, so the copy that comes back is numbered 2 as well.
    EXPECT_EQ(dynamic_cast<TBTAnd *>(root.Object(root.ObjectCount() - 4))->Number, 2);
}

TEST_F(SheetStreamGates, PastedMacroPinIsCountedOnce)
{
    TMakro *source = PlaceBoundMacro(root, 200, 200, QStringLiteral("A"));
    TMakro *target = PlaceBoundMacro(root, 1400, 200, QStringLiteral("B"));
    TBTPin *pin = PlacePin(*source, 100, 100, QStringLiteral("p"));
    PlacePin(*target, 100, 100, QStringLiteral("q"));
    ASSERT_EQ(target->PinTotal, 2) << "one pin component, rounded up to even";
    // With a single pin, the second slot of the rounded-up pair is an output without a name.
    ASSERT_EQ(target->Output(0).Name, QString());

    TPlatine &from = *source->InnerSheet();
    from.ClipboardStream = &clipboard;
    from.DeselectAll();
    from.SetObjectSelected(pin, true);
    from.CopySelection();
    TPlatine &to = *target->InnerSheet();
    ASSERT_TRUE(to.PasteFromStream(clipboard, SheetStream::kCurrentVersion));
    // After the paste, the inner sheet holds both pin components: q stays the input and p fills
    // the unnamed output slot.
    EXPECT_EQ(to.MacroPinCount(), 2);
    // Counted twice, the macro would have grown to four pins.
    EXPECT_EQ(target->PinTotal, 2);
    EXPECT_EQ(target->InputCount, 1);
    EXPECT_EQ(target->Input(0).Name, QStringLiteral("q"));
    EXPECT_EQ(target->Output(0).Name, QStringLiteral("p"));
    // The macro's new pins have their stubs on the holding sheet.
    for (const auto *pins : {&target->Inputs, &target->Outputs})
        for (const auto &p : *pins)
            EXPECT_TRUE(p->Stub && p->Stub->Sheet == &root);
}

class PropertyCopyTest : public SheetStreamGates {
protected:
    ScopedScriptedPropertyDialog user;
    int questions = 0;
    bool answer = true;
    void SetUp() override
    {
        SheetStreamGates::SetUp();
        // Every yes/no question is counted and checked for its caption and text, then answered
        // with answer, which a test sets before the dialog runs.
        root.OnAskYesNo = [this](const QString &caption, const QString &text) {
            ++questions;
            EXPECT_EQ(caption, QStringLiteral("Eigenschaften"));
            EXPECT_EQ(text, QStringLiteral("Sämtliche Eigenschaften für gewählte Objekte übernehmen?"));
            return answer;
        };
    }
};

TEST_F(PropertyCopyTest, EditedGateGivesTheOthersItsSettingsButNotItsPlaceOrNumber)
{
    // Three selected And gates plus a selected segment. The dialog sets four inputs, and after one
    // question all three gates take that count and the label while keeping their own X and Number.
    TBTAnd *gates[3];
    for (int i = 0; i < 3; ++i)
        gates[i] = PlaceGate<TBTAnd>(root, 200 + 600 * i, 200);
    // A wire segment is selected as well; the assertions cover only the gates.
    root.AddSegment(QPoint(0, 2000), QPoint(400, 2000));
    gates[0]->SetLabel(QStringLiteral("Gemeinsam"));
    gates[0]->Excluded = false;
    for (TBauteil *o : {static_cast<TBauteil *>(gates[0]), static_cast<TBauteil *>(gates[1]),
                        static_cast<TBauteil *>(gates[2]), root.Object(root.ObjectCount() - 1)})
        root.SetObjectSelected(o, true);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(QStringLiteral("Eingänge"))).Number = 2; // four inputs
        dlg.Choose(PropertyDialog::mrOK);
    };
    gates[0]->Input(0).Inverted = true;

    // The label spreading from gates[0] shows that it is the gate whose dialog opens.
    root.EditSelectedProperties();
    EXPECT_EQ(questions, 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gates[i]->InputCount, 4);
        EXPECT_EQ(gates[i]->GetLabel(), QStringLiteral("Gemeinsam"));
        EXPECT_EQ(gates[i]->X, 200 + 600 * i);
        EXPECT_EQ(gates[i]->Number, i + 1);
        for (const auto &pin : gates[i]->Inputs)
            EXPECT_TRUE(pin->Stub) << "stubs recreated";
    }
}

TEST_F(PropertyCopyTest, NoAnswerOrCancelLeavesTheOthers)
{
    // After OK, a No answer costs one question and leaves b unchanged. Cancel asks nothing. In
    // both cases b keeps two inputs.
    struct Case {
        int dialogResult;
        bool answer;
        int questions;
    };
    for (const Case c : {Case{PropertyDialog::mrOK, false, 1}, Case{PropertyDialog::mrCancel, true, 0}}) {
        TPlatine sheet;
        // Each case gets a fresh sheet with the fixture's hook copied over, so its questions are
        // still counted by this fixture.
        sheet.OnAskYesNo = root.OnAskYesNo;
        questions = 0;
        answer = c.answer;
        auto *a = PlaceGate<TBTAnd>(sheet, 200, 200);
        auto *b = PlaceGate<TBTAnd>(sheet, 800, 200);
        sheet.SetObjectSelected(a, true);
        sheet.SetObjectSelected(b, true);
        // The dialog result is captured by value, so the lambda keeps this case's choice.
        user.OnShow = [r = c.dialogResult](ScriptedPropertyDialog &dlg) {
            dlg.Value(dlg.FindRow(QStringLiteral("Eingänge"))).Number = 3;
            dlg.Choose(r);
        };
        sheet.EditSelectedProperties();
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(b->InputCount, 2);
    }
}

TEST_F(PropertyCopyTest, MacrosShareOnlyTheirNameNotTheirCircuits)
{
    TMakro *a = PlaceBoundMacro(root, 200, 200, QStringLiteral("Alt"));
    TMakro *b = PlaceBoundMacro(root, 1400, 200, QStringLiteral("Anders"));
    PlacePin(*a, 100, 100, QStringLiteral("a"));
    PlacePin(*a, 100, 500, QStringLiteral("b"));
    PlaceGate<TBTAnd>(*a->InnerSheet(), 400, 100);
    PlacePin(*b, 100, 100, QStringLiteral("c"));
    TPlatine *innerB = b->InnerSheet();
    const int innerObjects = innerB->ObjectCount();
    a->MacroName = QStringLiteral("Neu");
    root.SetObjectSelected(a, true);
    root.SetObjectSelected(b, true);
    // Of the macro's properties only the name is copied: b keeps its own inner sheet, its object
    // count, its pin total and its pin name.
    root.CopyPropertiesFrom(a);
    EXPECT_EQ(b->MacroName, QStringLiteral("Neu"));
    EXPECT_EQ(b->InnerSheet(), innerB);
    EXPECT_EQ(innerB->ObjectCount(), innerObjects);
    EXPECT_EQ(b->PinTotal, 2);
    EXPECT_EQ(b->Input(0).Name, QStringLiteral("c"));
}

TEST_F(PropertyCopyTest, MacroPinLabelCopiedRenamesItsMacroPin)
{
    TMakro *m = PlaceBoundMacro(root, 200, 200, QStringLiteral("M"));
    TBTPin *p1 = PlacePin(*m, 100, 100, QStringLiteral("a"));
    TBTPin *p2 = PlacePin(*m, 100, 500, QStringLiteral("b"));
    TPlatine &inner = *m->InnerSheet();
    inner.SetObjectSelected(p1, true);
    inner.SetObjectSelected(p2, true);
    // The copied PinLabel renames the macro output that p2 stands for, from b to a, while p2 keeps
    // its number 2.
    inner.CopyPropertiesFrom(p1);
    EXPECT_EQ(p2->PinLabel, QStringLiteral("a"));
    EXPECT_EQ(m->Output(0).Name, QStringLiteral("a"));
    EXPECT_EQ(p2->Number, 2);
}

} // namespace
