#pragma once
#include <Qt>
#include <cstdint>

class QKeyEvent;

// The one place where Qt's keys become Windows virtual-key codes and shift
// states, the form in which the model, hotkeys and files know keys.
namespace VirtualKeys {

enum : uint16_t {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_CLEAR = 0x0C,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SELECT = 0x29,
    VK_PRINT = 0x2A,
    VK_EXECUTE = 0x2B,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_HELP = 0x2F,
    VK_LWIN = 0x5B,
    VK_APPS = 0x5D,
    VK_SLEEP = 0x5F,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F24 = 0x87,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA,      // ";:" (US), "ü" (German)
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,      // "/?"
    VK_OEM_3 = 0xC0,      // "`~" (US), "ö" (German)
    VK_OEM_4 = 0xDB,      // "[{" (US), "ß" (German)
    VK_OEM_5 = 0xDC,      // "\|"
    VK_OEM_6 = 0xDD,      // "]}"
    VK_OEM_7 = 0xDE,      // "'\"" (US), "ä" (German)
    VK_OEM_102 = 0xE2,    // "<>" beside the left Shift
};

// The shift state of a key event: Shift 1, Alt 2, Ctrl 4. Other modifiers
// (Meta, keypad, group switch) are not part of it.
uint8_t ShiftState(Qt::KeyboardModifiers modifiers);

// The virtual-key code of a Qt key; 0 when it has none. Letters and digits
// map to their upper-case character code whatever the case. A shifted
// symbol ("!" on Shift+1) is mapped back to its key through the physical
// key (`scanCode`, an X11/evdev key code, 0 when unknown) or, failing that,
// through the US layout.
uint16_t FromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t scanCode = 0);

struct TKeyStroke {
    uint16_t Key = 0;
    uint8_t Shift = 0;
};

// Key and shift state of a key press or release.
TKeyStroke FromKeyEvent(const QKeyEvent &event);

// Key releases the system generates while a key is held down. Callers drop
// them, so that a held key is one press and one release as on Windows.
bool IsAutoRepeatRelease(const QKeyEvent &event);

} // namespace VirtualKeys
