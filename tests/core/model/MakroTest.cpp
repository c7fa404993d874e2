/*
 * Tests macro components and the pin components on a macro's inner sheet, using a simulation
 * harness and a scripted property dialog. They cover how pin components set the macro's pin count
 * and names, how renumbering changes which inner pin a macro pin drives, and naming, hints and
 * property dialogs. They also check the inner sheet's links and level names, creation through the
 * class registry, and drawing. The language index is global, so LanguageGuard saves and restores
 * it around the tests that switch language.
 */
#include "core/SheetPicture.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/SimHarness.h"
#include "core/model/ClassRegistry.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include <gtest/gtest.h>

using namespace simharness;

namespace {

class LanguageGuard {
public:
    // Saves the old index before switching, so the destructor can restore it even when an
    // expectation fails.
    explicit LanguageGuard(uint8_t index) : m_old(Sprachen::LanguageIndex()) { Sprachen::SetLanguageIndex(index); }
    ~LanguageGuard() { Sprachen::SetLanguageIndex(m_old); }

private:
    uint8_t m_old;
};

TEST(Makro, PinCountComesFromThePinComponentsRoundedUpToEven)
{
    TPlatine root;
    TMakro *macro = PlaceMacro(root, 900, 300);
    PlaceMacroPin(*macro, 300, 300, QStringLiteral("A"));
    PlaceMacroPin(*macro, 300, 700, QStringLiteral("B"));
    PlaceMacroPin(*macro, 300, 1100, QStringLiteral("C"));
    // Three pin components round up to four macro pins, split evenly into two inputs and two
    // outputs.
    EXPECT_EQ(macro->PinTotal, 4);
    EXPECT_EQ(macro->InputCount, 2);
    EXPECT_EQ(macro->OutputCount, 2);
    // Macro pins take their names from the pin components in the order of the components' numbers.
    // The inputs are filled first, so C becomes output 0.
    EXPECT_EQ(macro->Input(0).Name, QStringLiteral("A"));
    EXPECT_EQ(macro->Input(1).Name, QStringLiteral("B"));
    EXPECT_EQ(macro->Output(0).Name, QStringLiteral("C"));
    EXPECT_EQ(macro->Output(1).Name, QString()) << "no pin component serves output 2";
    // No fourth pin component exists, so the padded fourth pin finds nothing and stays without a
    // name.
    EXPECT_EQ(macro->InnerSheet()->FindMacroPin(4), nullptr);
    // Every macro pin has its stub on the holding sheet.
    for (const auto *pins : {&macro->Inputs, &macro->Outputs})
        for (const auto &pin : *pins)
            ASSERT_TRUE(pin->Stub && pin->Stub->Sheet == &root);
}

TEST(Makro, PinLabelIsCutAndRenamesTheMacroPin)
{
    TPlatine root;
    TMakro *macro = PlaceMacro(root, 900, 300);
    // Placed first, this pin component gets number 1, so it serves input 0 of the macro.
    TBTPin *pin = PlaceMacroPin(*macro, 300, 300);
    PlaceMacroPin(*macro, 300, 700);
    // Pin labels are cut to 5 characters, and the cut label is also what the macro pin and the
    // inner sheet report.
    pin->SetPinLabel(QStringLiteral("Clock1"));
    EXPECT_EQ(pin->PinLabel, QStringLiteral("Clock"));
    EXPECT_EQ(macro->Input(0).Name, QStringLiteral("Clock"));
    EXPECT_EQ(macro->InnerSheet()->MacroPinLabel(1), QStringLiteral("Clock"));
    // The hint has three lines: the designator with the number, the class name, and the label.
    EXPECT_EQ(pin->GetHint(), QStringLiteral("Pin 1\rPin (Makros)\rClock"));
}

TEST(Makro, MovingPinComponentsSwapsTheMacroPinsAfterRenumbering)
{
    TPlatine root;
    auto *source = Place<TSimGate>(root, 300, 300, TSimGate::Counter);
    TMakro *macro = PlaceMacro(root, 900, 300);
    TPlatine &inner = *macro->InnerSheet();
    TBTPin *first = PlaceMacroPin(*macro, 300, 300);
    TBTPin *second = PlaceMacroPin(*macro, 300, 700);
    auto *a = Place<TProbe>(inner, 900, 300, 1, 0);
    auto *b = Place<TProbe>(inner, 900, 700, 1, 0);
    // Each pin component drives one probe inside, and the source drives macro input 0 outside.
    Connect(inner, first->Input(0), a->Input(0));
    Connect(inner, second->Input(0), b->Input(0));
    Connect(root, source->Output(0), macro->Input(0));

    // PrepareSimulation resolves each input's driver through the macro. Only the pin component
    // with number 1 passes the source on.
    root.PrepareSimulation();
    EXPECT_EQ(a->Input(0).Driver, &source->Output(0));
    EXPECT_EQ(b->Input(0).Driver, nullptr);

    inner.SetObjectSelected(first, true);
    // Bringing a component to the front changes the drawing order but not the number, so the
    // drivers stay the same.
    inner.BringToFront();
    inner.DeselectAll();
    root.PrepareSimulation();
    EXPECT_EQ(a->Input(0).Driver, &source->Output(0)) << "numbers follow the order only after renumbering";

    // RenumberClass numbers the pin components in their current order, which swaps their numbers.
    // After the next preparation the source reaches the other probe.
    inner.RenumberClass(typeid(TBTPin));
    EXPECT_EQ(first->Number, 2);
    EXPECT_EQ(second->Number, 1);
    root.PrepareSimulation();
    EXPECT_EQ(a->Input(0).Driver, nullptr);
    EXPECT_EQ(b->Input(0).Driver, &source->Output(0));
}

TEST(Makro, NamesAndHints)
{
    TPlatine root;
    TMakro *macro = PlaceMacro(root, 900, 300);
    {
        // Index 0 is German and 1 is English. Without a macro name, the library name comes from
        // the language, and the hint's second line is empty.
        LanguageGuard german(0);
        EXPECT_EQ(macro->BiboName(), QStringLiteral("Makro"));
        EXPECT_EQ(macro->GetHint(), QStringLiteral("Makro 1\r"));
    }
    {
        LanguageGuard english(1);
        EXPECT_EQ(macro->BiboName(), QStringLiteral("Macro"));
    }
    int renamed = 0;
    macro->OnRenamed = [&](TMakro *) { ++renamed; };
    // SetMacroName cuts to 10 characters and fires OnRenamed once. The name then replaces the
    // language default in both the library name and the hint.
    macro->SetMacroName(QStringLiteral("Ampel-Steuerung"));
    EXPECT_EQ(macro->MacroName, QStringLiteral("Ampel-Steu"));
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(macro->BiboName(), QStringLiteral("Ampel-Steu"));
    EXPECT_EQ(macro->GetHint(), QStringLiteral("Ampel-Steu 1\rAmpel-Steu"));
}

TEST(Makro, PropertyDialogsEditNameAndLabel)
{
    TPlatine root;
    TMakro *macro = PlaceMacro(root, 900, 300);
    TBTPin *pin = PlaceMacroPin(*macro, 300, 300);
    PlaceMacroPin(*macro, 300, 700);
    ScopedScriptedPropertyDialog user;
    // The same script serves every dialog shown below. It types into the first row and presses OK.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Text = QStringLiteral("Steuerung123");
        dlg.Choose(PropertyDialog::mrOK);
    };
    int renamed = 0;
    macro->OnRenamed = [&](TMakro *) { ++renamed; };
    // The macro dialog has one row with a 10-character limit, and the text is cut to that limit
    // before it is stored.
    EXPECT_EQ(macro->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastHelpContext, 13010);
    ASSERT_EQ(user.LastRows.size(), 1u);
    EXPECT_EQ(user.LastRows[0].MaxLength, 10);
    EXPECT_EQ(user.LastRows[0].Width, 64);
    EXPECT_EQ(macro->MacroName, QStringLiteral("Steuerung1"));
    EXPECT_EQ(renamed, 1);

    // The pin component's dialog has its own help context and a 5-character limit, and the new
    // label reaches the macro pin straight away.
    EXPECT_EQ(pin->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastHelpContext, 18520);
    EXPECT_EQ(user.LastRows[0].MaxLength, 5);
    EXPECT_EQ(pin->PinLabel, QStringLiteral("Steue"));
    EXPECT_EQ(macro->Input(0).Name, QStringLiteral("Steue")) << "the macro pin follows at once";

    // A script that never chooses ends the dialog as cancelled, and the typed text is thrown away.
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Value(0).Text = QStringLiteral("X"); };
    EXPECT_EQ(pin->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(pin->PinLabel, QStringLiteral("Steue"));
}

TEST(Makro, InnerSheetLinksAndLevelNames)
{
    TPlatine root;
    Place<TProbe>(root, 300, 300);
    TMakro *first = PlaceMacro(root, 900, 300);
    TMakro *second = PlaceMacro(root, 900, 900);
    // A macro inside the second macro's inner sheet tests links two levels deep.
    TMakro *nested = PlaceMacro(*second->InnerSheet(), 900, 300);
    TPlatine &deep = *nested->InnerSheet();
    EXPECT_EQ(deep.RootSheet, &root);
    EXPECT_EQ(deep.ParentSheet, second->InnerSheet());
    EXPECT_EQ(deep.OwnerMacro, nested);
    EXPECT_EQ(nested->HoldingSheet(), second->InnerSheet());
    EXPECT_EQ(nested->Sheet, &deep) << "a loaded macro's Sheet is its inner sheet";
    // Level names join MAIN with each macro's designator along the path. The nested macro is the
    // first one on its sheet, so it is MCR1 again.
    EXPECT_EQ(first->InnerSheet()->GetLevelName(), QStringLiteral("MAIN_MCR1"));
    EXPECT_EQ(deep.GetLevelName(), QStringLiteral("MAIN_MCR2_MCR1"));

    // Handing the inner sheet to the host keeps the link.
    std::unique_ptr<TPlatine> taken = first->ReleaseInnerSheet();
    EXPECT_EQ(taken.get(), first->InnerSheet());
}

TEST(Makro, RegisteredClassesAndRecords)
{
    ClassRegistry registry;
    RegisterCoreClasses(registry);
    // The registry creates objects by class name. The cast checks that the name maps to the macro
    // type.
    auto macroObject = registry.Create(QStringLiteral("TMakro"));
    auto *macro = dynamic_cast<TMakro *>(macroObject.get());
    ASSERT_NE(macro, nullptr);
    // A macro created by the registry starts with one input and one output and its own prefix and
    // help context.
    EXPECT_EQ(macro->Praefix, QStringLiteral("MCR"));
    EXPECT_EQ(macro->HelpId, 13010);
    EXPECT_EQ(macro->InputCount, 1);
    EXPECT_EQ(macro->OutputCount, 1);
    auto pinObject = registry.Create(QStringLiteral("TBTPin"));
    auto *pin = dynamic_cast<TBTPin *>(pinObject.get());
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->InputCount, 1);
    EXPECT_EQ(pin->OutputCount, 0);
    // A new pin component's only input has an empty name until a label is set.
    EXPECT_EQ(pin->Input(0).Name, QString());
    EXPECT_EQ(pin->HelpId, 18520);

    QByteArray bytes;
    ValueWriter writer(bytes);
    macro->MacroName = QStringLiteral("Zähler");
    int panelWrites = 0;
    // While saving, the macro calls the WritePanel hook once, with the same writer.
    macro->WritePanel = [&](TMakro *, ValueWriter &) { ++panelWrites; };
    macro->SaveToStream(writer);
    pin->PinLabel = QStringLiteral("Takt");
    pin->SaveToStream(writer);
    EXPECT_EQ(panelWrites, 1);

    // The reader must read the two records in the order they were written: the macro first, then
    // the pin component.
    ValueReader reader(bytes);
    auto macroCopy = MakeBauteil<TMakro>();
    int panelReads = 0;
    // Loading calls ReadPanel once, so the hook can read back what WritePanel wrote.
    macroCopy->ReadPanel = [&](TMakro *, ValueReader &, int) { ++panelReads; };
    macroCopy->LoadFromStream(reader, 41);
    auto pinCopy = MakeBauteil<TBTPin>();
    pinCopy->LoadFromStream(reader, 41);
    EXPECT_EQ(macroCopy->MacroName, QStringLiteral("Zähler"));
    EXPECT_EQ(panelReads, 1);
    EXPECT_EQ(pinCopy->PinLabel, QStringLiteral("Takt"));
    // Loading restores the label but leaves the input's name empty.
    EXPECT_EQ(pinCopy->Input(0).Name, QString());
}

TEST(Makro, DrawsABlackBodyWithANotchAtTheTop)
{
    auto macro = MakeBauteil<TMakro>();
    // Body 300..400 x 300..380; the notch 40 wide and 20 deep at x 350.
    SheetPicture picture(5.0, QPoint(200, 250), QSize(300, 220));
    picture.Paint(*macro);
    const QColor black(0, 0, 0);
    EXPECT_EQ(picture.At(310, 330), black) << "inside the body";
    EXPECT_NE(picture.At(350, 308), black) << "inside the notch";
    EXPECT_EQ(picture.At(350, 340), black) << "below the notch";

    macro->SetMirrored(true);
    SheetPicture mirrored(5.0, QPoint(200, 250), QSize(300, 220));
    mirrored.Paint(*macro);
    // Mirroring moves the notch from the top edge to the bottom edge, so the point that was in the
    // notch becomes solid black.
    EXPECT_NE(mirrored.At(350, 372), black) << "the notch at the bottom when mirrored";
    EXPECT_EQ(mirrored.At(350, 308), black);
}

} // namespace
