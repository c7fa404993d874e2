// The input and list elements driven as a user does, offscreen, with their
// components reading them in the next step.
#include "ElementLink.h"
#include "components/panel_io/inputs/BT_Inputs.h"
#include "components/panel_io/inputs/InputClasses.h"
#include "core/files/IniFile.h"
#include "core/model/ClassRegistry.h"
#include "core/program/Publics.h"
#include "core/stream/ValueStream.h"
#include "core/text/Hotkey.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/displays/FP_ASCII.h"
#include "frontpanel/widgets/displays/FP_HEX.h"
#include "frontpanel/widgets/inputs/FP_Inputs.h"
#include "frontpanel/widgets/lists/FP_Lists.h"
#include "support/PanelTestSupport.h"
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Creates a component by its registered class name and hands it back as T. If nothing is
// registered under that name, or the object is not a T, the pointer that comes back is null.
template <class T>
std::unique_ptr<T> MakeComponent(const char *name)
{
    // The registry is a function-local static, so it is filled with the input classes on the first
    // call only. Every later call, for any T, reuses the same registry.
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        RegisterInputClasses(r);
        return r;
    }();
    auto obj = registry.CreateRegistered(QString::fromLatin1(name));
    return std::unique_ptr<T>(dynamic_cast<T *>(obj.release()));
}

// A hotkey of the element pressed and released with its action.
void PressHotkey(TFP_Element &e, int index, int action)
{
    // The index must lie inside the element's hotkey list, because it is not checked. The slot's
    // key and action are overwritten, so each call sets the slot up again before the press. Down
    // and up are sent with no modifier.
    THotkey &h = *e.HotkeyList()[size_t(index)];
    h.Key = uint16_t('K');
    h.Action = action;
    e.HotkeyDown('K', 0);
    e.HotkeyUp('K', 0);
}

// SetUp selects the first language, so the German texts and the decimal comma apply. It also shows
// the host, so that child elements are visible and can take keyboard focus.
class InputElementsGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPanelTestClasses();
        Sprachen::SetLanguageIndex(0);
        host.resize(400, 300);
        host.show();
    }
    // The link is declared before the host, so it is destroyed after the host and its child
    // elements. It stays installed for as long as any element exists.
    ElementLink link;
    QWidget host;
};

TEST_F(InputElementsGui, TypedNumbersReachTheComponentInTheNextStep)
{
    auto *e = new TNumEingabe(&host);
    e->show();
    auto c = MakeComponent<TBTNumEingabe>("TBTNumEingabe");
    c->SetFrontElement(e);
    c->SimStart();
    // When the run starts, the field shows the start value with a leading space.
    EXPECT_EQ(e->Edit()->text(), QStringLiteral(" 0"));
    int fired = 0;
    e->Edit()->setFocus();
    QTest::keyClicks(e->Edit(), QStringLiteral("1,5"));
    EXPECT_EQ(e->Edit()->text(), QStringLiteral("1,5")); // the first key emptied the field
    QTest::keyClick(e->Edit(), Qt::Key_Return);
    // The component reads the element only in its next step, so the output is checked after
    // Calculate.
    c->Calculate();
    EXPECT_EQ(c->Output(0).Value, 1.5L);
    EXPECT_EQ(e->Edit()->text(), QStringLiteral(" 1.5"));

    // RETURN twice delivers twice the same value.
    e->SetOnSetWert([&] { ++fired; });
    QTest::keyClick(e->Edit(), Qt::Key_Return);
    QTest::keyClick(e->Edit(), Qt::Key_Return);
    // Each RETURN fires the accept handler once, even when the text has not changed.
    EXPECT_EQ(fired, 2);
    c->SimStart(); // the component's handler again

    // Eight significant digits shown, the full value delivered; a later
    // accept reads the shown text.
    QTest::keyClicks(e->Edit(), QStringLiteral("0.333333333333"));
    QTest::keyClick(e->Edit(), Qt::Key_Return);
    // 0.333333333333 is shown cut to eight significant digits, again with a leading space.
    EXPECT_EQ(e->Edit()->text(), QStringLiteral(" 0.33333333"));
    // No Calculate runs between these lines. The test therefore expects the accept itself to reach
    // the output through the handler that SimStart installed.
    EXPECT_NEAR(double(c->Output(0).Value), 0.333333333333, 1e-13);
    e->AcceptInput();
    EXPECT_EQ(c->Output(0).Value, Extended(0.33333333));

    // The cursor keys empty the field too; the accept button takes it.
    QTest::keyClick(e->Edit(), Qt::Key_Left);
    // After the earlier accept, the first cursor key clears the shown number before the new digits
    // go in.
    EXPECT_EQ(e->Edit()->text(), QString());
    QTest::keyClicks(e->Edit(), QStringLiteral("42"));
    QTest::mouseClick(e->AcceptButton(), Qt::LeftButton);
    c->Calculate();
    EXPECT_EQ(c->Output(0).Value, 42.0L);

    // Hotkeys: "= NUL" and "= RST" (the default).
    e->Vorgabe = 7;
    // Slot 0 with action 1 sets the value to zero at once, with no Calculate.
    PressHotkey(*e, 0, 1);
    EXPECT_EQ(c->Output(0).Value, 0.0L);
    // Slot 1 with action 2 restores Vorgabe, so the output becomes 7.
    PressHotkey(*e, 1, 2);
    EXPECT_EQ(c->Output(0).Value, 7.0L);
}

TEST_F(InputElementsGui, LeavingTheFieldAcceptsAndCheckOnlyLoadChangesNothing)
{
    auto *e = new TNumEingabe(&host);
    // The text input is moved below the number field so the two do not overlap.
    auto *other = new TFP_Str_Edit(&host);
    other->move(0, 40);
    e->show();
    other->show();
    // The window is activated so that focus changes within the host behave as they do for a user.
    host.activateWindow();
    QString taken;
    other->SetOnSetWert([&] { taken = other->CurrentText(); });
    int fired = 0;
    e->SetOnSetWert([&] { ++fired; });
    e->Edit()->setFocus();
    QTest::keyClicks(e->Edit(), QStringLiteral("12"));
    // The focus moves on, as the window system tells the field.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // The focus-out event is sent directly, so the test does not depend on the window manager
    // moving focus. The typed 12 is accepted once.
    QApplication::sendEvent(e->Edit(), &out);
    EXPECT_EQ(e->Value(), 12.0);
    EXPECT_EQ(fired, 1);
    // The text input keeps its field: typing continues the text.
    QTest::keyClicks(other->Edit(), QStringLiteral("Hallo"));
    QTest::keyClick(other->Edit(), Qt::Key_Return);
    // The text field is not emptied after an accept. The second word is appended, and the next
    // RETURN delivers the whole text.
    QTest::keyClicks(other->Edit(), QStringLiteral(" Welt"));
    QTest::keyClick(other->Edit(), Qt::Key_Return);
    EXPECT_EQ(taken, QStringLiteral("Hallo Welt"));
    other->DefaultText = QStringLiteral("Start");
    // The same slot 0 is used for both presses. PressHotkey rewrites its action each time.
    PressHotkey(*other, 0, 2); // "= RST"
    EXPECT_EQ(taken, QStringLiteral("Start"));
    PressHotkey(*other, 0, 1); // "= CLR"
    EXPECT_EQ(taken, QString());

    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.set")), false);
    // The element name and the section passed below make up the ini section "MainModul.NE1".
    e->SetElementName(QStringLiteral("NE1"));
    fired = 0;
    // No value is stored yet, so loading reports false and fires nothing.
    EXPECT_FALSE(e->LoadState(ini, QStringLiteral("MainModul"), true));
    EXPECT_EQ(fired, 0);
    ini.WriteFloat(QStringLiteral("MainModul.NE1"), QStringLiteral("Value"), 2.25);
    // The third argument true only checks. It reports that a value exists but leaves the shown
    // value at 12 and fires no handler.
    EXPECT_TRUE(e->LoadState(ini, QStringLiteral("MainModul"), true));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(e->Value(), 12.0);
    // A real load takes 2.25 and fires the handler.
    EXPECT_TRUE(e->LoadState(ini, QStringLiteral("MainModul"), false));
    EXPECT_EQ(e->Value(), 2.25);
    EXPECT_EQ(fired, 2); // shown and accepted
}

TEST_F(InputElementsGui, SelectionListPicksAndHotkeys)
{
    auto *e = new TAuswahlliste(&host);
    e->show();
    e->SetEntries({QStringLiteral("rot"), QStringLiteral("grün"), QStringLiteral("blau")});
    auto c = MakeComponent<TBTAuswahlliste>("TBTAuswahlliste");
    c->SetFrontElement(e);
    // A default of 5 is beyond the three entries (indices 0 to 2), so the start state selects
    // nothing.
    e->Vorgabe = 5;
    e->SetStartState();
    c->SimStart();
    c->Calculate();
    EXPECT_EQ(e->CurrentIndex(), -1); // default beyond the entries: nothing
    PressHotkey(*e, 0, 2); // "= MAX"
    c->Calculate();
    EXPECT_EQ(c->Output(0).GetText(), QStringLiteral("blau"));
    // Values above 2.5 count as high in these tests. Index 2 is binary 10, so the output two
    // places before the last one carries the 1.
    EXPECT_TRUE(c->Output(c->OutputCount - 2).Value > 2.5L); // bit 1 of index 2
    // INC on the last entry stays at index 2, and DEC on the first stays at 0.
    PressHotkey(*e, 0, 4); // "= INC" on the last keeps it
    EXPECT_EQ(e->CurrentIndex(), 2);
    PressHotkey(*e, 0, 1); // "= MIN"
    PressHotkey(*e, 0, 5); // "= DEC" on the first keeps it
    EXPECT_EQ(e->CurrentIndex(), 0);
    // The user picks with the keyboard.
    e->List()->setFocus();
    // The Down key moves the selection from index 0 to 1, and the next step outputs that entry's
    // text.
    QTest::keyClick(e->List(), Qt::Key_Down);
    c->Calculate();
    EXPECT_EQ(e->CurrentIndex(), 1);
    EXPECT_EQ(c->Output(0).GetText(), QStringLiteral("grün"));
}

TEST_F(InputElementsGui, SettingsListLoadsTheClickedFile)
{
    QTemporaryDir project;
    // Of the three files, only the two ending in .EST are expected in the list.
    for (const char *n : {"Tag.EST", "Nacht.EST", "notes.txt"}) {
        QFile f(project.filePath(QLatin1String(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Zentrova]\r\n");
    }
    // The project folder is saved here and restored at the end of the test. A trailing slash is
    // added to the temporary path.
    const QString oldFolder = Publics::ProjectFolder();
    Publics::SetProjectFolder(project.path() + QLatin1Char('/'));
    QStringList loaded;
    // The loader is replaced so that no settings are really applied. It records each path it is
    // given and reports success. It is reset to null before the test ends.
    TSetliste::SettingsLoader = [&](const QString &file) {
        loaded << file;
        return true;
    };
    auto *e = new TSetliste(&host);
    e->show();
    auto c = MakeComponent<TBTSetliste>("TBTSetliste");
    c->SetFrontElement(e);
    EXPECT_EQ(e->List()->count(), 0); // empty until prepared
    // The list is filled from the project folder only when the simulation is prepared.
    c->PrepareSim();
    ASSERT_EQ(e->List()->count(), 2);
    // The order of the two entries is not assumed. The row is whichever one shows "Nacht"; names
    // appear without their extension.
    const int row = e->List()->item(0)->text() == QLatin1String("Nacht") ? 0 : 1;
    QListWidget *list = e->List();
    // The click lands at the centre of that row's rectangle in the viewport, as a mouse would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(QFileInfo(loaded[0]).fileName(), QStringLiteral("Nacht.EST"));
    c->Calculate();
    EXPECT_EQ(c->Output(0).GetText(), QStringLiteral("Nacht"));
    // Output 1 carries the row index of the loaded entry.
    EXPECT_EQ(c->Output(1).Value, Extended(row));

    // A stored index beyond the files is ignored and nothing is loaded.
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.set")), false);
    e->SetElementName(QStringLiteral("SL1"));
    // Index 9 is beyond the two files. The test expects the selection to keep its row and no
    // second load to happen.
    ini.WriteInteger(QStringLiteral("MainModul.SL1"), QStringLiteral("Index"), 9);
    e->LoadState(ini, QStringLiteral("MainModul"), false);
    EXPECT_EQ(e->SelectedIndex(), row);
    EXPECT_EQ(loaded.size(), 1);
    TSetliste::SettingsLoader = nullptr;
    Publics::SetProjectFolder(oldFolder);
}

TEST_F(InputElementsGui, HexSelectorAndKeyboardFieldReachTheirComponents)
{
    auto *hex = new THexInput(&host);
    hex->show();
    auto h = MakeComponent<TBTHexInput>("TBTHexInput");
    h->SetFrontElement(hex);
    h->SimStart();
    // 11 is hex B and binary 1011. Output 4 carries the digit text, and output 0 is D3, which is
    // set.
    hex->SetStand(11);
    h->Calculate();
    EXPECT_EQ(h->Output(4).GetText(), QStringLiteral("B"));
    EXPECT_TRUE(h->Output(0).Value > 2.5L); // D3

    auto *kb = new TTastatur(&host);
    kb->move(0, 100);
    kb->show();
    auto k = MakeComponent<TBTTastatur>("TBTTastatur");
    k->SetFrontElement(kb);
    k->SimStart();
    kb->Memo().setFocus();
    // The key is held; the clock output stays high until the release below.
    QTest::keyPress(&kb->Memo(), Qt::Key_A, Qt::NoModifier);
    k->Calculate();
    EXPECT_TRUE(k->Output(0).Value > 2.5L); // CLK while held
    QTest::keyRelease(&kb->Memo(), Qt::Key_A, Qt::NoModifier);
    k->Calculate();
    EXPECT_FALSE(k->Output(0).Value > 2.5L);
    int code = 0;
    // Output 8 is bit 0 and output 1 is bit 7. The assembled code 97 is ASCII lower-case 'a',
    // since no Shift was held.
    for (int bit = 0; bit < 8; ++bit)
        code |= (k->Output(8 - bit).Value > 2.5L ? 1 : 0) << bit;
    EXPECT_EQ(code, 97);
    EXPECT_FALSE(kb->Memo().toPlainText().isEmpty());
    TBauteilPin clr;
    // A local pin drives input 0. Setting it to 0 before the next step gives the falling edge that
    // clears the text.
    k->Input(0).Driver = &clr;
    clr.Value = 0;
    k->Calculate(); // falling /CLR
    EXPECT_TRUE(kb->Memo().toPlainText().isEmpty());
}

// The element records after the element base, byte by byte.
template <class T>
QByteArray OwnBytes(const T &e)
{
    // The base part alone and the full record are written separately. The full record must begin
    // with the base bytes, and the remainder is the element's own data.
    QByteArray base, all;
    ValueWriter wb(base);
    // The qualified call bypasses virtual dispatch, so only the base element's part is written.
    e.TFP_Element::SaveToStream(wb);
    ValueWriter wa(all);
    e.SaveToStream(wa);
    EXPECT_TRUE(all.startsWith(base));
    return all.mid(base.size());
}

template <class T>
std::unique_ptr<T> ReadBack(const QByteArray &bytes, int version = 41)
{
    // A fresh element reads the record with the given version, 41 by default. Afterwards the
    // reader must have consumed every byte.
    auto e = std::make_unique<T>();
    ValueReader r(bytes);
    e->LoadFromStream(r, version);
    EXPECT_TRUE(r.AtEnd());
    return e;
}

TEST_F(InputElementsGui, InputAndListRecordsAgainstFixtures)
{
    TNumEingabe num;
    num.resize(96, 21);
    num.Vorgabe = 2.5;
    num.SetHintergrundFarbe(0x000010);
    num.TextColor = 0x00FFFF;
    // Each expected string is the element's own part of its record in hex, compared byte for byte.
    EXPECT_EQ(OwnBytes(num).toHex(), QByteArray("02600215" "0000000000000440" "10000000" "ffff0000"));

    TFP_Str_Edit str;
    str.resize(160, 21);
    str.DefaultText = QStringLiteral("ab");
    EXPECT_EQ(OwnBytes(str).toHex(), QByteArray("03a000" "0215" "06026162" "00000000" "00ffff00"));

    TAuswahlliste list;
    list.SetEntries({QStringLiteral("x"), QStringLiteral("y")});
    list.Vorgabe = 1;
    EXPECT_EQ(OwnBytes(list).toHex(), QByteArray("0202" "060178" "060179" "00ff0000" "00000000" "0201"));

    TSetliste set;
    set.StartIndex = 3;
    EXPECT_EQ(OwnBytes(set).toHex(), QByteArray("0400ff0000" "0203"));

    // Round trips through a fresh element.
    QByteArray bytes;
    ValueWriter w(bytes);
    num.SaveToStream(w);
    auto n2 = ReadBack<TNumEingabe>(bytes);
    EXPECT_EQ(n2->Vorgabe, 2.5);
    // The read-back default is shown in the field, with the same leading space as at the start of
    // a run.
    EXPECT_EQ(n2->Edit()->text(), QStringLiteral(" 2.5"));
    // The array is emptied and the same writer is reused. The following read expects the list
    // record alone, so the writer appends to the array it was given.
    bytes.clear();
    list.SaveToStream(w);
    auto l2 = ReadBack<TAuswahlliste>(bytes);
    EXPECT_EQ(l2->Entries(), list.Entries());
    // The read-back default of 1 selects the second entry.
    EXPECT_EQ(l2->CurrentIndex(), 1);
}

} // namespace
