#pragma once
#include <QStringList>
#include <cstdint>
#include <functional>

class ValueWriter;
class ValueReader;

namespace Hotkeys {

// Modifier bits, in the layout of a key event's shift state.
enum : uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
};

// The key names the hotkey row offers: 0 "Kein" in the language current
// when the list is first asked for (it is built once and kept), 1 to 10 the
// digits, 11 to 36 the letters, each as " < x >", 37 "<SPC>".
const QStringList &KeyNames();
constexpr int kKeyNameCount = 38;
// A fresh list in the current language (what KeyNames keeps).
QStringList BuildKeyNames();

// Key code of a key-name entry: 0 -> 0, 1..10 -> '0'..'9', 11..36 -> 'A'..'Z',
// 37 -> space; any other index -> 0.
uint16_t IndexToKey(int index);
// The entry of a key code; 0 ("Kein") for a key the list does not hold.
int KeyToIndex(uint16_t key);

} // namespace Hotkeys

// A keyboard binding of a panel element or hotkey component: one key with
// an exact set of modifiers, and the index of the owner's action. The key
// code is a Windows virtual-key code; 0 means no key.
//
// Not copyable: the events are bound to the owner that created the binding.
class THotkey {
public:
    using Event = std::function<void(THotkey &sender)>;

    THotkey();
    THotkey(const THotkey &) = delete;
    THotkey &operator=(const THotkey &) = delete;

    uint16_t Key = 0;
    uint8_t Modifiers = 0; // Hotkeys::ssShift | ssAlt | ssCtrl
    int32_t Action = 0;
    Event OnDown;
    Event OnUp;

    bool Pressed() const { return m_pressed; }

    // Fires OnDown once when the key goes down with exactly the modifiers;
    // key repeat does nothing while the binding is pressed.
    void KeyDown(uint16_t key, uint8_t shift);
    // Fires OnUp when the pressed key is released, whatever the modifiers
    // are by then.
    void KeyUp(uint16_t key);

    void SaveToStream(ValueWriter &writer) const;
    // Throws StreamError on a damaged record; the binding is then unchanged.
    void LoadFromStream(ValueReader &reader);

private:
    bool m_pressed = false;
};
