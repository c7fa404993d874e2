#include "core/props/PropPickers.h"

namespace PropPickers {

namespace {

ColorPicker &ColorSlot()
{
    static ColorPicker picker;
    return picker;
}

FormatEditor &FormatSlot()
{
    static FormatEditor editor;
    return editor;
}

} // namespace

void SetColorPicker(ColorPicker picker)
{
    ColorSlot() = std::move(picker);
}

TColor PickColor(TColor current)
{
    // COLOUR PICKER HOOK: the shared colour dialog joins here once it exists;
    // without it the colour stays as it is.
    if (const ColorPicker &picker = ColorSlot())
        return picker(current);
    return current;
}

void SetFormatEditor(FormatEditor editor)
{
    FormatSlot() = std::move(editor);
}

void EditFormat(TFormat &format, const QString &caption)
{
    // FORMAT DIALOG HOOK: the format dialog joins here once it exists.
    if (const FormatEditor &editor = FormatSlot())
        editor(format, caption);
}

} // namespace PropPickers
