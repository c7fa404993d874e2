/*
 * Exercises THotkey and the Hotkeys helpers. It covers the press and release rules that decide
 * when OnDown and OnUp fire, the state of a new binding, the mapping between key-list indices and
 * key codes, the translated key-name list, and saving and loading a binding. The press tests feed
 * a scripted series of KeyDown and KeyUp calls into a fresh THotkey per case, count the callback
 * calls and then check Pressed(). The record tests write a binding with ValueWriter and compare
 * the bytes with a hand-written expectation. They then read those bytes back with ValueReader and
 * check that a damaged record throws StreamError and leaves the binding unchanged.
 */
#include "core/text/Hotkey.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "support/ScopedSettings.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <vector>

using testsupport::Bytes;
using testsupport::ScopedLanguageIndex;

namespace {

// Aliases for the three modifier bits, combined with | in the tables below; the round-trip test
// expects Shift|Alt to read back as 3.
constexpr uint8_t kShift = Hotkeys::ssShift;
constexpr uint8_t kAlt = Hotkeys::ssAlt;
constexpr uint8_t kCtrl = Hotkeys::ssCtrl;

// One scripted keyboard event: the loop sends a press to KeyDown(key, shift) and a release to
// KeyUp(key), which takes no shift state.
struct KeyEvent {
    bool down;
    uint16_t key;
    uint8_t shift; // ignored for releases
};

// A binding (key plus required modifiers), the events fed to it, and the expected number of OnDown
// and OnUp calls and the Pressed() state after the last event.
struct PressCase {
    const char *name;
    uint16_t key;
    uint8_t modifiers;
    std::vector<KeyEvent> events;
    int downs;
    int ups;
    bool pressedAfter;
};

} // namespace

TEST(Hotkey, PressAndReleaseRules)
{
    // The rows pin the rules. A press fires only when key and modifiers match exactly, so
    // Ctrl+Shift+A does not fire a Ctrl+A binding. Repeated presses while held fire once. The
    // release of the bound key ends the press whatever modifiers are still held, while the release
    // of another key does not. Key code 0 never fires, even with matching modifiers.
    const PressCase cases[] = {
        {"Ctrl+A, repeated, released", 'A', kCtrl,
         {{true, 'A', kCtrl}, {true, 'A', kCtrl}, {true, 'A', kCtrl}, {false, 'A', 0}}, 1, 1, false},
        {"released with Ctrl still held", 'A', kCtrl, {{true, 'A', kCtrl}, {false, 'A', kCtrl}}, 1, 1, false},
        {"A alone", 'A', kCtrl, {{true, 'A', 0}, {false, 'A', 0}}, 0, 0, false},
        {"Ctrl+Shift+A", 'A', kCtrl, {{true, 'A', kCtrl | kShift}, {false, 'A', 0}}, 0, 0, false},
        {"Ctrl+B", 'A', kCtrl, {{true, 'B', kCtrl}, {false, 'B', 0}}, 0, 0, false},
        {"other key released", 'A', kCtrl, {{true, 'A', kCtrl}, {false, 'B', 0}}, 1, 0, true},
        {"release without press", 'A', kCtrl, {{false, 'A', 0}}, 0, 0, false},
        {"pressed twice", 'A', kCtrl,
         {{true, 'A', kCtrl}, {false, 'A', 0}, {true, 'A', kCtrl}, {false, 'A', 0}}, 2, 2, false},
        {"modifiers change while held", 'A', kCtrl,
         {{true, 'A', kCtrl}, {true, 'A', kCtrl | kAlt}, {false, 'A', kAlt}}, 1, 1, false},
        {"no modifiers required", ' ', 0, {{true, ' ', 0}, {false, ' ', 0}}, 1, 1, false},
        {"no modifiers required, Shift held", ' ', 0, {{true, ' ', kShift}}, 0, 0, false},
        {"Shift+Alt", '7', kShift | kAlt, {{true, '7', kShift | kAlt}}, 1, 0, true},
        {"key code 0 never fires", 0, 0, {{true, 0, 0}, {false, 0, 0}}, 0, 0, false},
        {"key code 0 with modifiers", 0, kCtrl, {{true, 0, kCtrl}, {false, 0, 0}}, 0, 0, false},
    };
    // A fresh binding per case, so no press state carries over from one row to the next.
    for (const PressCase &c : cases) {
        THotkey h;
        h.Key = c.key;
        h.Modifiers = c.modifiers;
        int downs = 0;
        int ups = 0;
        // Each callback checks, by address, that it receives the binding itself, and counts into
        // the locals captured by reference.
        h.OnDown = [&](THotkey &sender) {
            EXPECT_EQ(&sender, &h);
            ++downs;
        };
        h.OnUp = [&](THotkey &sender) {
            EXPECT_EQ(&sender, &h);
            ++ups;
        };
        for (const KeyEvent &e : c.events) {
            if (e.down)
                h.KeyDown(e.key, e.shift);
            else
                h.KeyUp(e.key);
        }
        // The case name is streamed into each failure message to tell the rows apart.
        EXPECT_EQ(downs, c.downs) << c.name;
        EXPECT_EQ(ups, c.ups) << c.name;
        EXPECT_EQ(h.Pressed(), c.pressedAfter) << c.name;
    }
}

// With OnDown and OnUp left empty, KeyDown and KeyUp still track Pressed(); Modifiers keeps its
// default 0, so a press with shift state 0 matches.
TEST(Hotkey, WorksWithoutEvents)
{
    THotkey h;
    h.Key = 'Q';
    h.KeyDown('Q', 0);
    EXPECT_TRUE(h.Pressed());
    h.KeyUp('Q');
    EXPECT_FALSE(h.Pressed());
}

// A default-constructed binding has key 0, no modifiers, action 0, is not pressed and has no
// callbacks; by the key-0 rows above, such a binding never fires.
TEST(Hotkey, NewBindingIsEmpty)
{
    const THotkey h;
    EXPECT_EQ(h.Key, 0);
    EXPECT_EQ(h.Modifiers, 0);
    EXPECT_EQ(h.Action, 0);
    EXPECT_FALSE(h.Pressed());
    EXPECT_FALSE(h.OnDown);
    EXPECT_FALSE(h.OnUp);
}

// Index 0 is the no-key code 0, indices 1 to 10 are '0' to '9', 11 to 36 are 'A' to 'Z', and 37 is
// space; for example 'A' (65) is index 11 and 'Z' is 36.
TEST(Hotkey, IndexAndKeyRules)
{
    struct Case {
        int index;
        uint16_t key;
    } pairs[] = {{0, 0}, {1, '0'}, {10, '9'}, {11, 'A'}, {36, 'Z'}, {37, ' '}};
    for (const Case &c : pairs) {
        EXPECT_EQ(Hotkeys::IndexToKey(c.index), c.key) << c.index;
        EXPECT_EQ(Hotkeys::KeyToIndex(c.key), c.index) << c.key;
    }
    // Indices outside 0 to 37 map to 0, the no-key code.
    for (int index : {-1, 38, 1000})
        EXPECT_EQ(Hotkeys::IndexToKey(index), 0) << index;
    for (uint16_t key : {112, 47, 58, 64, 91, 97, 122, 31, 33, 0xFFFF})
        EXPECT_EQ(Hotkeys::KeyToIndex(key), 0) << key; // F1, neighbours of the ranges, lower case
    // Every index survives a round trip, which checks across the whole list that the two mappings
    // are inverses.
    for (int index = 0; index < Hotkeys::kKeyNameCount; ++index)
        EXPECT_EQ(Hotkeys::KeyToIndex(Hotkeys::IndexToKey(index)), index);
}

// Entry 0 of the key-name list is a translated word, while the key entries are the same fixed text
// in every language.
TEST(Hotkey, KeyNameList)
{
    // The dictionary must be built before the list, because entry 0 comes from a translation.
    Translator::BuildTranslations();
    const char *none[] = {"Kein", "None", "Aucun"};
    for (uint8_t language = 0; language < 3; ++language) {
        // The language index is switched for the rest of this iteration.
        ScopedLanguageIndex scoped(language);
        // BuildKeyNames makes a new list in the current language on every call, so each iteration
        // sees its own language.
        const QStringList names = Hotkeys::BuildKeyNames();
        ASSERT_EQ(names.size(), Hotkeys::kKeyNameCount);
        EXPECT_EQ(names[0], none[language]);
        EXPECT_EQ(names[1], " < 0 >");
        EXPECT_EQ(names[10], " < 9 >");
        EXPECT_EQ(names[11], " < A >");
        EXPECT_EQ(names[36], " < Z >");
        EXPECT_EQ(names[37], "<SPC>");
    }
    // The shared list is built once and keeps its first language.
    const QStringList first = Hotkeys::KeyNames();
    // Switching to French after the first call must not change what KeyNames returns.
    ScopedLanguageIndex french(2);
    EXPECT_EQ(Hotkeys::KeyNames(), first);
    // Both calls return a reference to the same object, compared by address.
    EXPECT_EQ(&Hotkeys::KeyNames(), &Hotkeys::KeyNames());
}

// Each row pairs a binding with its exact stored form; rows cover small and large keys, zero,
// positive and negative actions, and several modifier combinations, since the record length varies
// with the values.
TEST(HotkeyRecord, HandBuiltBytes)
{
    struct Case {
        uint16_t key;
        uint8_t modifiers;
        int32_t action;
        QByteArray bytes;
    } cases[] = {
        {'A', kShift | kAlt, 5, Bytes({2, 65, 9, 8, 9, 2, 5})},
        {'A', kCtrl, 0, Bytes({2, 65, 8, 9, 8, 2, 0})},
        {0, 0, 0, Bytes({2, 0, 8, 8, 8, 2, 0})},
        {200, kShift | kCtrl | kAlt, 70000, Bytes({3, 200, 0, 9, 9, 9, 4, 0x70, 0x11, 0x01, 0x00})},
        {0xFFFF, 0, -1, Bytes({4, 0xFF, 0xFF, 0, 0, 8, 8, 8, 2, 0xFF})},
    };
    for (const Case &c : cases) {
        THotkey h;
        h.Key = c.key;
        h.Modifiers = c.modifiers;
        h.Action = c.action;
        QByteArray out;
        ValueWriter w(out);
        h.SaveToStream(w);
        EXPECT_EQ(out, c.bytes) << c.key;

        THotkey back;
        back.Modifiers = 0xF8; // bits outside the three are left alone
        // Reading must consume exactly this record, as AtEnd confirms, so a following record in
        // the same stream would start at the right place.
        ValueReader r(c.bytes);
        back.LoadFromStream(r);
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(back.Key, c.key);
        // Only the three modifier bits are taken from the record; the preset upper bits 0xF8 come
        // through unchanged.
        EXPECT_EQ(back.Modifiers, 0xF8 | c.modifiers);
        EXPECT_EQ(back.Action, c.action);
    }
}

// Shift|Alt is written and reads back as 3, the value of the two bits together.
TEST(HotkeyRecord, ShiftAndAltSurviveARoundTrip)
{
    THotkey h;
    h.Key = 'K';
    h.Modifiers = kShift | kAlt;
    h.Action = 3;
    QByteArray out;
    ValueWriter w(out);
    h.SaveToStream(w);
    THotkey back;
    ValueReader r(out);
    back.LoadFromStream(r);
    EXPECT_EQ(back.Key, 'K');
    EXPECT_EQ(back.Modifiers, 3);
    EXPECT_EQ(back.Action, 3);
}

// Each damaged record must raise StreamError with a non-empty message, and the preset Key,
// Modifiers and Action must remain as they were.
TEST(HotkeyRecord, DamagedRecordThrowsAndKeepsTheBinding)
{
    ScopedLanguageIndex english(1);
    const QByteArray cases[] = {
        Bytes({2, 65, 9, 8}),                            // cut short
        Bytes({4, 0x70, 0x11, 0x01, 0x00, 8, 8, 8, 2, 0}), // key 70000
        Bytes({2, 0xFF, 8, 8, 8, 2, 0}),                 // key -1
        Bytes({2, 65, 2, 1, 8, 8, 2, 0}),                // integer where a Boolean belongs
    };
    for (const QByteArray &bytes : cases) {
        THotkey h;
        h.Key = 'X';
        h.Modifiers = kCtrl;
        h.Action = 9;
        ValueReader r(bytes);
        try {
            h.LoadFromStream(r);
            // Reaching this line means LoadFromStream returned normally, which counts as a
            // failure; the bytes are printed in hex to identify the row.
            ADD_FAILURE() << "no error for " << bytes.toHex().constData();
        } catch (const StreamError &e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(h.Key, 'X');
        EXPECT_EQ(h.Modifiers, kCtrl);
        EXPECT_EQ(h.Action, 9);
    }
}
