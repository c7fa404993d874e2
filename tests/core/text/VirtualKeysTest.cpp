/*
 * Checks VirtualKeys, which turns Qt key codes and modifiers into Windows virtual-key codes and
 * the Shift, Alt and Ctrl state used by THotkey, and which recognises auto-repeat releases. The
 * last test runs a series of Qt key events through IsAutoRepeatRelease and FromKeyEvent into a
 * THotkey's KeyDown and KeyUp, the way a key handler would.
 */
#include "core/text/Hotkey.h"
#include "core/text/VirtualKeys.h"
#include <QKeyEvent>
#include <gtest/gtest.h>

TEST(VirtualKeys, QtKeysToVirtualKeyCodes)
{
    using namespace VirtualKeys;
    // A default-constructed flag set means no modifiers.
    const Qt::KeyboardModifiers none;
    // Each row gives a Qt key, its modifiers, the native scan code (0 where not known) and the
    // expected virtual-key code. KeypadModifier turns digits and plus into numpad codes, and keys
    // with no mapping give 0, the no-key code.
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        uint32_t scanCode;
        uint16_t vk;
    } cases[] = {
        {Qt::Key_A, none, 0, 'A'},
        {Qt::Key_Z, Qt::ShiftModifier, 0, 'Z'},
        {Qt::Key_0, none, 0, '0'},
        {Qt::Key_9, Qt::ControlModifier, 0, '9'},
        {Qt::Key_Space, none, 0, VK_SPACE},
        {Qt::Key_F1, none, 0, VK_F1},
        {Qt::Key_F12, none, 0, 0x7B},
        {Qt::Key_Return, none, 0, VK_RETURN},
        {Qt::Key_Enter, Qt::KeypadModifier, 0, VK_RETURN},
        {Qt::Key_Escape, none, 0, VK_ESCAPE},
        {Qt::Key_Left, none, 0, VK_LEFT},
        {Qt::Key_Down, none, 0, VK_DOWN},
        {Qt::Key_Delete, none, 0, VK_DELETE},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0, VK_TAB},
        {Qt::Key_Shift, Qt::ShiftModifier, 0, VK_SHIFT},
        {Qt::Key_Control, Qt::ControlModifier, 0, VK_CONTROL},
        {Qt::Key_Alt, Qt::AltModifier, 0, VK_MENU},
        {Qt::Key_5, Qt::KeypadModifier, 0, VK_NUMPAD0 + 5},
        {Qt::Key_Plus, Qt::KeypadModifier, 0, VK_ADD},
        {Qt::Key_Plus, none, 0, VK_OEM_PLUS},
        {Qt::Key_Comma, none, 0, VK_OEM_COMMA},
        {Qt::Key_Adiaeresis, none, 0, VK_OEM_7},
        // A shifted digit is its digit key: by the physical key when known,
        // else as on the US layout.
        {Qt::Key_Exclam, Qt::ShiftModifier, 0, '1'},
        {Qt::Key_ParenRight, Qt::ShiftModifier, 0, '0'},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, 11, '2'}, // German Shift+2
        {Qt::Key_Equal, Qt::ShiftModifier, 19, '0'},    // German Shift+0
        {Qt::Key_Equal, none, 0, VK_OEM_PLUS},
        {Qt::Key_unknown, none, 0, 0},
        {Qt::Key_MediaPlay, none, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FromQtKey(c.qtKey, c.modifiers, c.scanCode), c.vk) << std::hex << c.qtKey;
}

TEST(VirtualKeys, ShiftStateHoldsShiftAltCtrlOnly)
{
    using VirtualKeys::ShiftState;
    // Only Shift, Alt and Ctrl map to the three hotkey bits, and all three together give 7; Meta,
    // keypad and group-switch flags are dropped.
    EXPECT_EQ(ShiftState(Qt::NoModifier), 0);
    EXPECT_EQ(ShiftState(Qt::ShiftModifier), Hotkeys::ssShift);
    EXPECT_EQ(ShiftState(Qt::AltModifier), Hotkeys::ssAlt);
    EXPECT_EQ(ShiftState(Qt::ControlModifier), Hotkeys::ssCtrl);
    EXPECT_EQ(ShiftState(Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier), 7);
    EXPECT_EQ(ShiftState(Qt::MetaModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier), 0);
}

// A held Ctrl+A bound to a hotkey must produce one OnDown and one OnUp, even though Qt delivers
// repeat events in between.
TEST(VirtualKeys, KeyEventsDriveAHotkeyOncePerPress)
{
    THotkey h;
    h.Key = 'A';
    h.Modifiers = Hotkeys::ssCtrl;
    int downs = 0;
    int ups = 0;
    h.OnDown = [&](THotkey &) { ++downs; };
    h.OnUp = [&](THotkey &) { ++ups; };
    // As a held key arrives: press, repeated release and press, real release.
    const QKeyEvent events[] = {
        QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), false),
        QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), true),
        QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), true),
        QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), false),
    };
    // upsSeen records the OnUp count after each event, to show when the press ended.
    int upsSeen[4] = {};
    for (int i = 0; i < 4; ++i) {
        const QKeyEvent &e = events[i];
        // Auto-repeat releases are dropped before they reach the binding. Passed on, KeyUp would
        // end the press, and the following repeat press would fire OnDown a second time.
        if (VirtualKeys::IsAutoRepeatRelease(e)) {
            upsSeen[i] = ups;
            continue;
        }
        // FromKeyEvent gives the virtual key and shift state; a release passes only the key, as
        // KeyUp takes no shift state.
        const VirtualKeys::TKeyStroke stroke = VirtualKeys::FromKeyEvent(e);
        if (e.type() == QEvent::KeyPress)
            h.KeyDown(stroke.Key, stroke.Shift);
        else
            h.KeyUp(stroke.Key);
        upsSeen[i] = ups;
    }
    // The repeat press reaches KeyDown while the key is still pressed, and THotkey fires nothing
    // for it.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(upsSeen[1], 0); // the repeat release did not end the press
    EXPECT_EQ(upsSeen[3], 1);
    EXPECT_FALSE(VirtualKeys::IsAutoRepeatRelease(events[0]));
    EXPECT_FALSE(VirtualKeys::IsAutoRepeatRelease(events[2])); // repeated presses are the hotkey's business
}
