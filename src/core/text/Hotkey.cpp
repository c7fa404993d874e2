/*
 * Maps key codes to positions in a key-name list and back, and drives a THotkey binding, where the
 * m_pressed flag pairs each OnDown with one OnUp. The stream record holds the key, the Shift, Ctrl
 * and Alt booleans, then the action, and LoadFromStream reads them in the order SaveToStream
 * writes them.
 */
#include "core/text/Hotkey.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <limits>

namespace Hotkeys {
namespace {

// List positions: 0 is "Kein", the digits start at 1, the letters at 11, and space follows the 26
// letters at 37.
constexpr int kFirstDigit = 1;
constexpr int kFirstLetter = 11;
constexpr int kSpaceIndex = 37;
constexpr uint16_t kSpaceKey = 32;

} // namespace

QStringList BuildKeyNames()
{
    QStringList names;
    names.reserve(kKeyNameCount);
    names << Translator::Translate(QStringLiteral("Kein"));
    for (char c = '0'; c <= '9'; ++c)
        names << QStringLiteral(" < %1 >").arg(QLatin1Char(c));
    for (char c = 'A'; c <= 'Z'; ++c)
        names << QStringLiteral(" < %1 >").arg(QLatin1Char(c));
    names << QStringLiteral("<SPC>");
    return names;
}

const QStringList &KeyNames()
{
    static const QStringList names = BuildKeyNames();
    return names;
}

uint16_t IndexToKey(int index)
{
    // Example: index 5 gives '0' + 4, the code of '4'; index 11 gives 'A'.
    if (index >= kFirstDigit && index < kFirstLetter)
        return uint16_t('0' + index - kFirstDigit);
    if (index >= kFirstLetter && index < kSpaceIndex)
        return uint16_t('A' + index - kFirstLetter);
    if (index == kSpaceIndex)
        return kSpaceKey;
    return 0;
}

int KeyToIndex(uint16_t key)
{
    if (key == kSpaceKey)
        return kSpaceIndex;
    // Only upper-case letters map: 'a' (97) falls outside every range and gives 0.
    if (key >= 'A' && key <= 'Z')
        return kFirstLetter + (key - 'A');
    if (key >= '0' && key <= '9')
        return kFirstDigit + (key - '0');
    return 0;
}

} // namespace Hotkeys

THotkey::THotkey()
{
    // Builds the shared name list when the first binding is made, which fixes the language of its
    // "Kein".
    Hotkeys::KeyNames();
}

void THotkey::KeyDown(uint16_t key, uint8_t shift)
{
    if (Key == 0 || m_pressed || key != Key || shift != Modifiers)
        return;
    // Set before OnDown runs, so a KeyDown from inside the handler returns at once.
    m_pressed = true;
    if (OnDown)
        OnDown(*this);
}

void THotkey::KeyUp(uint16_t key)
{
    if (Key == 0 || !m_pressed || key != Key)
        return;
    m_pressed = false;
    if (OnUp)
        OnUp(*this);
}

void THotkey::SaveToStream(ValueWriter &writer) const
{
    writer.WriteInteger(Key);
    writer.WriteBoolean(Modifiers & Hotkeys::ssShift);
    writer.WriteBoolean(Modifiers & Hotkeys::ssCtrl);
    writer.WriteBoolean(Modifiers & Hotkeys::ssAlt);
    writer.WriteInteger(Action);
}

void THotkey::LoadFromStream(ValueReader &reader)
{
    // Checked before any field changes; 0, meaning no key, passes.
    const int32_t key = reader.ReadInteger();
    if (key < 0 || key > std::numeric_limits<uint16_t>::max())
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Ungültiger Tastencode %1 im Hotkey.").arg(key),
            QStringLiteral("Invalid key code %1 in hotkey.").arg(key),
            QStringLiteral("Code de touche %1 invalide dans le raccourci.").arg(key)));
    // Starts from the current bits, so any bits beyond the three stored ones keep their values.
    uint8_t modifiers = Modifiers;
    const auto setBit = [&modifiers](uint8_t bit, bool on) {
        modifiers = on ? uint8_t(modifiers | bit) : uint8_t(modifiers & ~bit);
    };
    setBit(Hotkeys::ssShift, reader.ReadBoolean());
    setBit(Hotkeys::ssCtrl, reader.ReadBoolean());
    setBit(Hotkeys::ssAlt, reader.ReadBoolean());
    const int32_t action = reader.ReadInteger();
    // Fields change only here, after the last read has returned.
    Key = uint16_t(key);
    Modifiers = modifiers;
    Action = action;
}
