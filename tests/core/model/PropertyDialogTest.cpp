/*
 * Checks how the property dialog binds rows to variables, using a scripted dialog in place of a
 * user. ScopedScriptedPropertyDialog registers that scripted dialog for as long as it lives. Its
 * OnShow callback plays the user: it edits row values by index or name, fires change events
 * through Change, and ends the show with Choose. It also records the caption, help context, pin
 * button and rows of the last show. Each test builds rows with the Add* calls or with
 * BoundProperties::AddAll, calls ShowModal, and then compares the bound variables with their
 * starting values.
 */
#include "core/text/Format.h"
#include "core/text/Hotkey.h"
#include "core/model/PropertyDialog.h"
#include "support/BoundProperties.h"
#include "support/ScriptedPropertyDialog.h"
#include <gtest/gtest.h>

using Bound = BoundProperties;

TEST(PropertyDialogTest, WithoutAnImplementationNothingIsShownAndNothingWritten)
{
    // With no scripted dialog registered, Create still hands out a dialog, but its ShowModal
    // answers mrCancel and leaves every bound variable as it was.
    ASSERT_FALSE(PropertyDialog::HasFactory());
    Bound b;
    auto dlg = PropertyDialog::Create();
    b.AddAll(*dlg);
    EXPECT_EQ(dlg->ShowModal(), PropertyDialog::mrCancel);
    EXPECT_EQ(b.text, "Pumpe 1");
    // The long double 2/3 compares exactly, so not even a round trip through text has touched it.
    EXPECT_EQ(b.number, 2.0L / 3.0L);
}

TEST(PropertyDialogTest, RecordsRowsInOrderWithTheirShownValues)
{
    // The scripted dialog is registered only while `user` lives, which is why the test before this
    // one finds no factory.
    ScopedScriptedPropertyDialog user;
    Bound b;
    auto dlg = PropertyDialog::Create();
    dlg->SetCaption(QStringLiteral("LED1"));
    dlg->SetHelpContext(18000);
    b.AddAll(*dlg);
    dlg->ShowModal();
    ASSERT_EQ(user.ShowCount, 1);
    EXPECT_EQ(user.LastCaption, "LED1");
    EXPECT_EQ(user.LastHelpContext, 18000);
    EXPECT_FALSE(user.LastPinButtonVisible);
    // AddAll gives 16 rows, and row 0 is a caption row, so the bound variables start at index 1.
    ASSERT_EQ(user.LastRows.size(), 16u);
    EXPECT_EQ(user.LastRows[0].Kind, TPropKind::Caption);
    EXPECT_EQ(user.LastRows[1].Value.Text, "Pumpe 1");
    EXPECT_EQ(user.LastRows[1].Width, 120);
    // The shown text uses a comma as the decimal separator.
    EXPECT_EQ(user.LastRows[2].Value.Text, "0,66666667"); // eight significant digits
    // The spin row carries its range to the shown dialog.
    EXPECT_EQ(user.LastRows[8].Minimum, 1);
    EXPECT_EQ(user.LastRows[8].Maximum, 12);
    EXPECT_EQ(user.LastRows[9].Value.Text2, "5");
    EXPECT_EQ(user.LastRows[11].Kind, TPropKind::SaveFile);
    EXPECT_EQ(user.LastRows[12].Value.Hours, 12);
    EXPECT_EQ(user.LastRows[13].Value.Color, Colors::clRed);
}

TEST(PropertyDialogTest, OkWritesTheChangedRowsOnly)
{
    ScopedScriptedPropertyDialog user;
    Bound b;
    // OnShow runs inside ShowModal; choosing OK ends the show and starts the write-back.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow("Name")).Text = QStringLiteral("Pumpe 2");
        dlg.Value(dlg.FindRow("Aktiv")).Checked = true;
        dlg.Value(dlg.FindRow("Stellen")).Number = 9;
        dlg.Value(dlg.FindRow("Farbe")).Color = Colors::clBlue;
        dlg.Value(dlg.FindRow("Zeilen")).Lines = {QStringLiteral("z")};
        TPropValue &style = dlg.Value(dlg.FindRow("Stil"));
        style.Font.Bold = true;
        style.Font.Name = QStringLiteral("Ignored"); // the style row owns the style alone
        dlg.Choose(PropertyDialog::mrOK);
    };
    auto dlg = PropertyDialog::Create();
    b.AddAll(*dlg);
    EXPECT_EQ(dlg->ShowModal(), PropertyDialog::mrOK);
    EXPECT_EQ(b.text, "Pumpe 2");
    EXPECT_TRUE(b.check);
    EXPECT_EQ(b.spin, 9);
    EXPECT_EQ(b.color, Colors::clBlue);
    EXPECT_EQ(b.lines, QStringList{"z"});
    EXPECT_TRUE(b.font.Bold);
    // The name stays "Arial" although the row's value said otherwise, so a style row writes back
    // only the style part of the font.
    EXPECT_EQ(b.font.Name, "Arial");
    // Untouched rows keep their exact values.
    EXPECT_EQ(b.number, 2.0L / 3.0L);
    EXPECT_EQ(b.dateTime, 45000.5);
    EXPECT_EQ(b.combo, 1);
    // RowChanged can still be asked after ShowModal: the last row reports a change, while the
    // float row at index 2 reports none.
    EXPECT_TRUE(dlg->RowChanged(dlg->RowCount() - 1));
    EXPECT_FALSE(dlg->RowChanged(2));
}

TEST(PropertyDialogTest, CancelWritesNothing)
{
    ScopedScriptedPropertyDialog user;
    Bound b;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Every field of every shown row is overwritten, whatever the row's kind, so that Cancel
        // has as much as possible to discard.
        for (int i = 0; i < dlg.ShownRowCount(); ++i) {
            dlg.Value(i).Text = QStringLiteral("x");
            dlg.Value(i).Number = 0;
            dlg.Value(i).Checked = true;
        }
        dlg.Choose(PropertyDialog::mrCancel);
    };
    auto dlg = PropertyDialog::Create();
    b.AddAll(*dlg);
    EXPECT_EQ(dlg->ShowModal(), PropertyDialog::mrCancel);
    // A freshly constructed BoundProperties supplies the starting values to compare against.
    const Bound fresh;
    EXPECT_EQ(b.text, fresh.text);
    EXPECT_EQ(b.number, fresh.number);
    EXPECT_EQ(b.spin, fresh.spin);
    EXPECT_EQ(b.combo, fresh.combo);
    EXPECT_EQ(b.lower, fresh.lower);
    EXPECT_FALSE(b.check);
    // Even the edited name row reports no change after Cancel.
    EXPECT_FALSE(dlg->RowChanged(1));
}

TEST(PropertyDialogTest, UnchangedOkKeepsEveryDigitOfAFloatShownAsText)
{
    ScopedScriptedPropertyDialog user;
    // OK with no edits: 1/3 is shown as "0,33333333", and reading that text back would lose
    // digits, so an unchanged row must leave the variable exactly as it was.
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Choose(PropertyDialog::mrOK); };
    Extended value = 1.0L / 3.0L;
    auto dlg = PropertyDialog::Create();
    dlg->AddFloatEdit(QStringLiteral("Wert"), value, 80);
    ASSERT_EQ(dlg->ShowModal(), PropertyDialog::mrOK);
    EXPECT_EQ(value, 1.0L / 3.0L);

    // An edited text is read back, with "," or "." alike.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // The dialog shows commas, yet a dot is accepted as the decimal separator.
        dlg.Value(0).Text = QStringLiteral("2.5");
        dlg.Choose(PropertyDialog::mrOK);
    };
    // Rows added for the earlier show do not carry over, so the new row is again at index 0.
    dlg->AddFloatEdit(QStringLiteral("Wert"), value, 80);
    dlg->ShowModal();
    EXPECT_EQ(value, 2.5L);
}

TEST(PropertyDialogTest, ChangedTimeOfDayDropsTheDate)
{
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Only the time of day is written back: 6:30:15 is 23415 seconds, giving 23415/86400 ≈
        // 0.27100694, and the 45000 whole days are dropped.
        dlg.Value(0).Hours = 6;
        dlg.Value(0).Minutes = 30;
        dlg.Value(0).Seconds = 15;
        dlg.Choose(PropertyDialog::mrOK);
    };
    double dateTime = 45000.75;
    auto dlg = PropertyDialog::Create();
    dlg->AddDayTime(QStringLiteral("Zeit"), dateTime);
    dlg->ShowModal();
    EXPECT_DOUBLE_EQ(dateTime, (6 * 3600 + 30 * 60 + 15) / 86400.0);
}

TEST(PropertyDialogTest, SplitsTheTimeOfDay)
{
    // Each case pairs a date time with the h, m and s that SplitDayTime must give; only the day
    // fraction counts, so 0.5 is 12:00:00 and -1.25 gives 6:00:00.
    struct Case {
        double dateTime;
        int h, m, s;
    } cases[] = {
        {0.0, 0, 0, 0},
        {0.5, 12, 0, 0},
        {45000.0 + (13 * 3600 + 7 * 60 + 9) / 86400.0, 13, 7, 9},
        {-1.25, 6, 0, 0},                 // before the epoch: the fraction's magnitude
        {0.99999999999, 23, 59, 59},      // rounds to a whole day: stays in the day
    };
    for (const Case &c : cases) {
        // The outputs start at -1, so a case that leaves any of them unset fails.
        int h = -1, m = -1, s = -1;
        SplitDayTime(c.dateTime, h, m, s);
        EXPECT_EQ(h, c.h) << c.dateTime;
        EXPECT_EQ(m, c.m) << c.dateTime;
        EXPECT_EQ(s, c.s) << c.dateTime;
    }
}

TEST(PropertyDialogTest, ASecondCallerSeesOnlyItsOwnRows)
{
    ScopedScriptedPropertyDialog user;
    // The same dialog object is shown twice; rows added before one ShowModal are not shown again
    // by the next.
    auto dlg = PropertyDialog::Create();
    QString a, b;
    dlg->AddEdit(QStringLiteral("Erster"), a, 50);
    dlg->ShowModal();
    dlg->AddEdit(QStringLiteral("Zweiter"), b, 50);
    dlg->ShowModal();
    ASSERT_EQ(user.LastRows.size(), 1u);
    EXPECT_EQ(user.LastRows[0].Name, "Zweiter");
    EXPECT_EQ(user.ShowCount, 2);
}

TEST(PropertyDialogTest, PinPortsShowThePinButton)
{
    ScopedScriptedPropertyDialog user;
    auto dlg = PropertyDialog::Create();
    // Even an empty port list makes the pin button visible, whereas without SetPinPorts it stays
    // hidden.
    dlg->SetPinPorts({});
    dlg->ShowModal();
    EXPECT_TRUE(user.LastPinButtonVisible);
}

TEST(PropertyDialogTest, HotkeyRowEditsKeyModifiersAndAction)
{
    ScopedScriptedPropertyDialog user;
    THotkey hotkey;
    hotkey.Key = 'A';
    hotkey.Modifiers = Hotkeys::ssCtrl;
    hotkey.Action = 1;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // The row value holds the hotkey's key, modifiers and action, and HasActions is set
        // because an action list was passed.
        EXPECT_EQ(dlg.Row(0).Value.HotkeyKey, 'A');
        EXPECT_EQ(dlg.Row(0).Value.HotkeyModifiers, Hotkeys::ssCtrl);
        EXPECT_EQ(dlg.Row(0).Value.HotkeyAction, 1);
        EXPECT_TRUE(dlg.Row(0).HasActions);
        dlg.Value(0).HotkeyKey = ' ';
        dlg.Value(0).HotkeyModifiers = Hotkeys::ssShift | Hotkeys::ssAlt;
        dlg.Choose(PropertyDialog::mrOK);
    };
    auto dlg = PropertyDialog::Create();
    dlg->AddHotkey(QStringLiteral("Taste"), hotkey, {QStringLiteral("Ein"), QStringLiteral("Aus")});
    dlg->ShowModal();
    EXPECT_EQ(hotkey.Key, ' ');
    // The two modifiers come back combined into one value, and the action the script left alone
    // stays 1.
    EXPECT_EQ(hotkey.Modifiers, 3);
    EXPECT_EQ(hotkey.Action, 1);
}

TEST(PropertyDialogTest, FormatRowWritesNothingOnOk)
{
    ScopedScriptedPropertyDialog user;
    TFormat format;
    format.Digits = 7;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(0).Kind, TPropKind::Format);
        dlg.Choose(PropertyDialog::mrOK);
    };
    auto dlg = PropertyDialog::Create();
    dlg->AddFormat(QStringLiteral("Format"), format);
    // Right after AddFormat, the row already points at the bound TFormat itself.
    EXPECT_EQ(dlg->Rows()[0].Format, &format);
    dlg->ShowModal();
    EXPECT_EQ(format.Digits, 7);
    // Flags was never set, yet it still reads fkFloat after OK, so nothing was written to the
    // format.
    EXPECT_EQ(format.Flags, formats::fkFloat);
}

namespace {

// Live rows: the state set before showing is what the dialog shows; a
// user's change runs the row's event with the new value, which may enable,
// hide and rename other rows and read them; the variables still change only
// on OK, and after Cancel not at all.
TEST(PropertyDialogTest, ChangeEventsSetOtherRowsWhileTheVariablesWaitForOk)
{
    ScopedScriptedPropertyDialog user;
    auto dialog = PropertyDialog::Create();
    int32_t kind = 0;
    QString host = QStringLiteral("127.0.0.1");
    bool filter = false;
    const int kindRow = dialog->AddCombo(QStringLiteral("Typ"), kind, 120, {QStringLiteral("A"), QStringLiteral("B")});
    const int hostRow = dialog->AddEdit(QStringLiteral("Host"), host, 120);
    const int filterRow = dialog->AddCheck(QStringLiteral("Note"), filter);
    // Hidden before the show, the filter row appears hidden in the first recorded state.
    dialog->SetRowVisible(filterRow, false);
    std::vector<int32_t> seen;
    // The event receives the row's new value while the dialog is open, and may change other rows
    // through the dialog.
    dialog->SetOnChange(kindRow, [&](const TPropValue &v) {
        seen.push_back(v.Number);
        dialog->SetRowEnabled(hostRow, v.Number == 0);
        dialog->SetRowVisible(filterRow, v.Number == 1);
        dialog->SetRowName(filterRow, v.Number == 1 ? QStringLiteral("Control") : QStringLiteral("Note"));
        // Inside the event, RowValue already returns the new value.
        EXPECT_EQ(dialog->RowValue(kindRow).Number, v.Number);
    });
    // IsOpen is false until ShowModal runs and is true inside OnShow.
    EXPECT_FALSE(dialog->IsOpen());
    struct Shown {
        bool hostEnabled, filterVisible;
        QString filterName;
        bool operator==(const Shown &) const = default;
    };
    std::vector<Shown> states;
    const auto look = [&](ScriptedPropertyDialog &d) {
        states.push_back({d.Row(hostRow).Enabled, d.Row(filterRow).Visible, d.Row(filterRow).Name});
    };
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        EXPECT_TRUE(d.IsOpen());
        look(d);
        // Change applies the edit and runs the row's event before the next look records the state.
        d.Change(kindRow, [](TPropValue &v) { v.Number = 1; });
        look(d);
        EXPECT_EQ(kind, 0); // not before OK
        // The filter row has no event; after Cancel its variable still stays false.
        d.Change(filterRow, [](TPropValue &v) { v.Checked = true; });
        d.Choose(PropertyDialog::mrCancel);
    };
    EXPECT_EQ(dialog->ShowModal(), PropertyDialog::mrCancel);
    EXPECT_EQ(states, (std::vector<Shown>{{true, false, QStringLiteral("Note")}, {false, true, QStringLiteral("Control")}}));
    // The event ran exactly once, for the single Change on the kind row.
    EXPECT_EQ(seen, std::vector<int32_t>{1});
    EXPECT_EQ(kind, 0);
    EXPECT_FALSE(filter);
    EXPECT_FALSE(dialog->IsOpen());

    // The same change with OK writes the rows the user changed.
    auto again = PropertyDialog::Create();
    const int row = again->AddCombo(QStringLiteral("Typ"), kind, 120, {QStringLiteral("A"), QStringLiteral("B")});
    // The fresh dialog appends to the same `seen`, which is why its value ends up as the second
    // entry.
    again->SetOnChange(row, [&](const TPropValue &v) { seen.push_back(v.Number); });
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        d.Change(row, [](TPropValue &v) { v.Number = 1; });
        d.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(again->ShowModal(), PropertyDialog::mrOK);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 1}));
}

} // namespace
