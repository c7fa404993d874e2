/*
 * Tests what TLogicComponent gives its subclasses, through TTestLogic, a small subclass with three
 * inputs, two outputs and one check row ahead of the rows AddOptionRows appends. The option rows
 * are a caption, a name edit and a run-time check. They appear only in the editor, not during a
 * run or in stand-alone mode, and they write the label and the flag back only on OK. The last test
 * registers the core and logic classes into the shared registry and walks every class: creation by
 * name, painting, stream round trip, library names in each language, and an unchanged record after
 * a cancelled dialog.
 */
#include "components/logic/LogicClasses.h"
#include "components/logic/LogicComponent.h"
#include "core/program/MainState.h"
#include "core/program/Release.h"
#include "core/SheetPicture.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "LogicTestSupport.h"
#include <gtest/gtest.h>

namespace {

// A component of the pattern with a row of its own before the option rows.
class TTestLogic : public TLogicComponent {
public:
    TTestLogic()
    {
        SetInputCount(3);
        SetOutputCount(2);
        SetPraefix(QStringLiteral("TST"));
    }
    QString ClassName() const override { return QStringLiteral("TTestLogic"); }
    QString BiboName() const override { return QStringLiteral("Test"); }
    // Two names for three inputs: the third keeps its default name, E2 as StateSectionAndPinNames
    // expects.
    void NameInputPins() override { NamePins(Inputs, {QStringLiteral("D"), QStringLiteral("|C")}); }
    // The own row goes in first, so the option rows follow at indexes 1 to 3, as the tests read
    // them.
    int EditProperties() override
    {
        auto dialog = PropertyDialog::Create();
        dialog->AddCheck(QStringLiteral("Eigene"), Own);
        AddOptionRows(*dialog);
        return dialog->ShowModal();
    }
    bool Own = false;
};

using LogicComponent = LogicDialogTest;

// The user renames the component and allows run-time changes, then answers.
ScriptedPropertyDialog::Script RenameAndAllow(int answer)
{
    // Finds the rows by their German captions, so this script only works with language 0.
    return [answer](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(QStringLiteral("Name"))).Text = QStringLiteral("Pumpe");
        dlg.Value(dlg.FindRow(QStringLiteral("Zur Laufzeit einstellbar"))).Checked = true;
        dlg.Choose(answer);
    };
}

QStringList RowNames(const std::vector<TPropRow> &rows)
{
    QStringList names;
    for (const TPropRow &row : rows)
        names << row.Name;
    return names;
}

TEST_F(LogicComponent, OptionRowsOnlyInTheEditorAndNotDuringARun)
{
    auto bt = MakeBauteil<TTestLogic>();
    // No script is set, so the dialog answers without changes; only the rows it was given are
    // checked.
    bt->EditProperties();
    EXPECT_EQ(RowNames(user.LastRows),
              QStringList({"Eigene", "Optionen", "Name", "Zur Laufzeit einstellbar"}));
    EXPECT_EQ(user.LastRows[1].Kind, TPropKind::Caption);
    EXPECT_EQ(user.LastRows[2].Kind, TPropKind::Edit);
    // The name edit is 120 wide, has MaxLength 0 and shows the library name as the default label.
    EXPECT_EQ(user.LastRows[2].Width, 120);
    EXPECT_EQ(user.LastRows[2].MaxLength, 0);
    EXPECT_EQ(user.LastRows[2].Value.Text, QStringLiteral("Test"));
    EXPECT_EQ(user.LastRows[3].Kind, TPropKind::Check);

    // The captions follow the language active when the dialog is built.
    Sprachen::SetLanguageIndex(1);
    bt->EditProperties();
    EXPECT_EQ(RowNames(user.LastRows), QStringList({"Eigene", "Options", "Name", "Editable at run-time"}));
    Sprachen::SetLanguageIndex(0);

    {
        // During a run only the component's own row is left.
        MainState::ScopedFlag running(MainState::SimulationRunning, true);
        bt->EditProperties();
        EXPECT_EQ(RowNames(user.LastRows), QStringList({"Eigene"}));
    }
    {
        MainState::ScopedFlag standAlone(MainState::StandAloneMode, true);
        bt->EditProperties();
        EXPECT_EQ(RowNames(user.LastRows), QStringList({"Eigene"}));
    }
}

TEST_F(LogicComponent, OptionRowsWriteLabelAndRunTimeFlagOnOk)
{
    auto bt = MakeBauteil<TTestLogic>();
    user.OnShow = RenameAndAllow(PropertyDialog::mrCancel);
    // Cancel throws away both the rename and the tick.
    EXPECT_EQ(bt->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(bt->GetLabel(), QStringLiteral("Test"));
    EXPECT_FALSE(bt->RunTimeAdjustable);

    user.OnShow = RenameAndAllow(PropertyDialog::mrOK);
    EXPECT_EQ(bt->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(bt->GetLabel(), QStringLiteral("Pumpe"));
    EXPECT_TRUE(bt->RunTimeAdjustable);
}

TEST_F(LogicComponent, StateSectionAndPinNames)
{
    auto bt = MakeBauteil<TTestLogic>();
    bt->SetNumber(12);
    // The section is the given section, a dot, then prefix and number: MAIN with TST and 12 gives
    // MAIN.TST12.
    EXPECT_EQ(bt->StateSection(QStringLiteral("MAIN")), QStringLiteral("MAIN.TST12"));
    EXPECT_EQ(bt->StateSection(QStringLiteral("MAIN_MCR1")), QStringLiteral("MAIN_MCR1.TST12"));
    // Names given in order; the third input keeps its default.
    EXPECT_EQ(bt->Input(0).Name, QStringLiteral("D"));
    EXPECT_EQ(bt->Input(1).Name, QStringLiteral("|C"));
    EXPECT_EQ(bt->Input(2).Name, QStringLiteral("E2"));
    EXPECT_EQ(bt->Output(0).Name, QStringLiteral("A0"));
}

// Every class of the library, once registered with the core classes, can be
// created by its name, drawn, written and read back to the same bytes, has
// its library name in all three languages, and survives a cancelled dialog.
TEST_F(LogicComponent, EveryRegisteredClassWalksTheRegistry)
{
    ClassRegistry &registry = ClassRegistry::Instance();
    // Registering into the shared instance means the loop below walks every class known after both
    // calls.
    RegisterCoreClasses(registry);
    RegisterLogicClasses(registry);
    for (const char *name : {"TBTInverter", "TBTAnd", "TBTOr", "TBTNand", "TBTNor", "TBTExor"})
        EXPECT_TRUE(registry.Contains(QString::fromLatin1(name))) << name;

    // Order as the main window registers them.
    ClassRegistry own;
    // A fresh registry shows the order in which the logic classes register; the six gates come
    // first.
    RegisterLogicClasses(own);
    EXPECT_EQ(own.ClassNames().mid(0, 6), QStringList({"TBTInverter", "TBTAnd", "TBTOr", "TBTNand", "TBTNor", "TBTExor"}));
    // Classes whose properties open an editor of their own, not the generic
    // dialog (none is installed here, so they answer cancel at once).
    const QStringList ownEditors = {"TBTKorrekturtabelle", "TBTRAM", "TBTROM", "TBT_I2C_Master"};

    // Records are read back with the version currently written, so each class loads its newest
    // layout.
    const int version = Release::WriteVersion();
    for (const QString &name : registry.ClassNames()) {
        SCOPED_TRACE(name.toStdString());
        auto obj = registry.Create(name);
        ASSERT_TRUE(obj);
        EXPECT_EQ(obj->ClassName(), name);
        // Moving and selecting first means the selected drawing is painted too, at three zoom
        // levels.
        obj->MoveBy(40, 20);
        obj->SetSelected(true);
        for (double zoom : {0.5, 5.0, 20.0}) {
            SheetPicture picture(zoom, QPoint(0, 0), QSize(1000, 1000));
            picture.Paint(*obj);
        }

        QByteArray bytes;
        ValueWriter writer(bytes);
        obj->SaveToStream(writer);
        // Save, load into a fresh object, save again: the bytes must match and the reader must be
        // at its end, so every class reads exactly what it writes.
        auto back = registry.Create(name);
        ValueReader reader(bytes);
        back->LoadFromStream(reader, version);
        EXPECT_TRUE(reader.AtEnd());
        QByteArray again;
        ValueWriter writer2(again);
        back->SaveToStream(writer2);
        EXPECT_EQ(again.toHex(' '), bytes.toHex(' '));

        // Only TIOBauteil objects have library names and properties; the others stop after the
        // round trip.
        auto *component = dynamic_cast<TIOBauteil *>(obj.get());
        if (!component)
            continue;
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            EXPECT_FALSE(component->BiboName().contains(QStringLiteral("???"))) << int(language);
        }
        Sprachen::SetLanguageIndex(0);
        // No script is set, so the generic dialog answers cancel. Classes in ownEditors show no
        // generic dialog and leave ShowCount unchanged. Either way, the record saved afterwards
        // must match the original bytes.
        if (component->HasProperties) {
            const int before = user.ShowCount;
            EXPECT_EQ(component->EditProperties(), PropertyDialog::mrCancel);
            EXPECT_EQ(user.ShowCount, ownEditors.contains(name) ? before : before + 1);
            QByteArray afterCancel;
            ValueWriter writer3(afterCancel);
            component->SaveToStream(writer3);
            EXPECT_EQ(afterCancel.toHex(' '), bytes.toHex(' '));
        }
    }
}

} // namespace
