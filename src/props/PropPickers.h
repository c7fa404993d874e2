#pragma once
#include "core/paint/Colors.h"
#include <QString>
#include <cstdint>
#include <functional>

class TFormat;

// The dialogs that colour and format rows open: the shared colour picker and
// the format dialog, unless replaced (tests put scripted pickers here).
namespace PropPickers {

// The colour dialog: the chosen colour, or `current` when cancelled. An
// empty picker restores the shared colour dialog.
using ColorPicker = std::function<TColor(TColor current)>;
void SetColorPicker(ColorPicker picker);
TColor PickColor(TColor current);

// The format dialog on one format, titled with the property name; it writes
// into the format on its own OK.
using FormatEditor = std::function<void(TFormat &format, const QString &caption)>;
void SetFormatEditor(FormatEditor editor);
void EditFormat(TFormat &format, const QString &caption);

} // namespace PropPickers
