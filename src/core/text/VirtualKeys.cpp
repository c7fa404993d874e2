/*
 * Turns Qt key events into Windows virtual-key codes and a three-bit shift state. FromQtKey tries
 * its rules in order: keypad keys, then letters and digits, then function keys, then a shifted
 * number-row key found by its physical key code, and last the table of named keys. FromKeyEvent
 * passes the native scan code only on platforms whose codes are X11/evdev key codes. Elsewhere the
 * scan code is 0, and shifted symbols fall back to the US-layout rows of the table.
 */
#include "core/text/VirtualKeys.h"
#include <QGuiApplication>
#include <QKeyEvent>

namespace VirtualKeys {
namespace {

struct KeyPair {
    int qtKey;
    uint16_t vk;
};

// Entries that share a key give the same code, so the German "ü" and the US ";" both yield
// VK_OEM_1. Key_Super_R gets the code one above VK_LWIN.
constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},      {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},      {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},       {Qt::Key_Pause, VK_PAUSE},     {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},        {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},        {Qt::Key_Select, VK_SELECT},   {Qt::Key_Printer, VK_PRINT},
    {Qt::Key_Execute, VK_EXECUTE},  {Qt::Key_Print, VK_SNAPSHOT},  {Qt::Key_SysReq, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},        {Qt::Key_Super_L, VK_LWIN},    {Qt::Key_Super_R, VK_LWIN + 1},
    {Qt::Key_Menu, VK_APPS},        {Qt::Key_Sleep, VK_SLEEP},     {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    // Unshifted symbols of the US layout and the German letters that sit on
    // the same keys.
    {Qt::Key_Semicolon, VK_OEM_1},  {Qt::Key_Equal, VK_OEM_PLUS},  {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},      {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},  {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_Udiaeresis, VK_OEM_1}, {Qt::Key_Odiaeresis, VK_OEM_3}, {Qt::Key_ssharp, VK_OEM_4},
    {Qt::Key_Adiaeresis, VK_OEM_7},
    // Shifted symbols of the US layout, back to their keys.
    {Qt::Key_Exclam, '1'},          {Qt::Key_At, '2'},             {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},         {Qt::Key_AsciiCircum, '6'},    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},        {Qt::Key_ParenLeft, '9'},      {Qt::Key_ParenRight, '0'},
    {Qt::Key_Colon, VK_OEM_1},      {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Question, VK_OEM_2},   {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_QuoteDbl, VK_OEM_7},  {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Bar, VK_OEM_5},
};

// Only events that carry Qt::KeypadModifier consult this table, and they do so before kNamedKeys.
// So keypad "*" gives VK_MULTIPLY, while the main-row "*" (Shift+8 on US) goes through kNamedKeys
// to '8'. Both "." and "," give VK_DECIMAL, so the keypad's separator key maps there whichever
// character it produces.
constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},       {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL},  {Qt::Key_Slash, VK_DIVIDE},
};

// X11/evdev key codes of the number row ("1" .. "9", "0"): the physical key
// behind a shifted digit, whatever the layout puts on it.
constexpr uint32_t kScanCodeOne = 10;
constexpr uint32_t kScanCodeZero = 19;

// A linear search that returns the first pair whose Qt key matches, or 0 when there is none. The
// keypad branch treats 0 as "try the other rules", and FromQtKey passes it on as "no virtual key".
uint16_t Find(const KeyPair *begin, const KeyPair *end, int qtKey)
{
    for (const KeyPair *p = begin; p != end; ++p)
        if (p->qtKey == qtKey)
            return p->vk;
    return 0;
}

// Only the X11 (xcb) and Wayland platform plugins are trusted to report evdev key codes as native
// scan codes. On any other platform the code is ignored.
bool PlatformHasEvdevScanCodes()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

// Example: Ctrl+Shift gives 1|4 = 5, while Meta or Keypad alone gives 0.
uint8_t ShiftState(Qt::KeyboardModifiers modifiers)
{
    uint8_t shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::AltModifier)
        shift |= 2;
    if (modifiers & Qt::ControlModifier)
        shift |= 4;
    return shift;
}

uint16_t FromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t scanCode)
{
    // Keypad digits become VK_NUMPAD0..VK_NUMPAD9; keypad 7, for example, gives 0x60+7 = 0x67. A
    // keypad key missing from kKeypadKeys, such as Enter, falls through to the rules below and
    // reaches VK_RETURN through kNamedKeys.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return uint16_t(VK_NUMPAD0 + (qtKey - Qt::Key_0));
        if (const uint16_t vk = Find(std::begin(kKeypadKeys), std::end(kKeypadKeys), qtKey))
            return vk;
    }
    // Qt's codes for A-Z and 0-9 equal their upper-case ASCII codes, which are also the
    // virtual-key codes, so they pass through unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return uint16_t(qtKey);
    // F1..F24 are consecutive in both code sets, so F5 gives 0x70+4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return uint16_t(VK_F1 + (qtKey - Qt::Key_F1));
    // On a German layout, Shift+7 arrives as Key_Slash with key code 16, and this returns
    // '1'+(16-10) = '7', where the table would have given VK_OEM_2. The "0" key (code 19) follows
    // "9" on the row, hence its own case. The rule runs only with Shift held and after the digit
    // rule, so a layout whose shifted row yields digits keeps them.
    if (scanCode >= kScanCodeOne && scanCode <= kScanCodeZero && (modifiers & Qt::ShiftModifier))
        return scanCode == kScanCodeZero ? uint16_t('0') : uint16_t('1' + (scanCode - kScanCodeOne));
    return Find(std::begin(kNamedKeys), std::end(kNamedKeys), qtKey);
}

TKeyStroke FromKeyEvent(const QKeyEvent &event)
{
    // A zero scan code skips the number-row rule in FromQtKey.
    const uint32_t scanCode = PlatformHasEvdevScanCodes() ? event.nativeScanCode() : 0;
    return {FromQtKey(event.key(), event.modifiers(), scanCode), ShiftState(event.modifiers())};
}

bool IsAutoRepeatRelease(const QKeyEvent &event)
{
    return event.type() == QEvent::KeyRelease && event.isAutoRepeat();
}

} // namespace VirtualKeys
