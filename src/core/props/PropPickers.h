#pragma once
#include "core/Colors.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class TFormat;
class QWidget;

// The pickers and lists that property rows borrow from the format and hotkey
// modules. Each can be replaced (tests put scripted pickers here).
namespace PropPickers {

// The colour dialog: the chosen colour, or `current` when cancelled.
using ColorPicker = std::function<TColor(TColor current)>;
void SetColorPicker(ColorPicker picker);
TColor PickColor(TColor current);

// The format dialog on one format, titled with the property name; it writes
// into the format on its own OK.
using FormatEditor = std::function<void(TFormat &format, const QString &caption)>;
void SetFormatEditor(FormatEditor editor);
void EditFormat(TFormat &format, const QString &caption);
// The name of the format's kind in the current language.
QString FormatKindName(const TFormat &format);

// The shared key-name list of the hotkey row and its index/key-code rule.
QStringList HotkeyKeyNames();
int HotkeyKeyToIndex(uint16_t key);
uint16_t HotkeyIndexToKey(int index);

} // namespace PropPickers
