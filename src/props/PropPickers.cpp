/*
 * Keeps one replaceable colour picker and one format editor in function-local statics. Each pick
 * or edit goes to the installed function, and falls back to the shared dialog, parented on the
 * active window, while that slot is empty.
 */
#include "props/PropPickers.h"
#include "props/DLG_Format.h"
#include <QApplication>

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
    if (const ColorPicker &picker = ColorSlot())
        return picker(current);
    return DLG_Format::PickColor(current, QApplication::activeWindow());
}

void SetFormatEditor(FormatEditor editor)
{
    FormatSlot() = std::move(editor);
}

void EditFormat(TFormat &format, const QString &caption)
{
    if (const FormatEditor &editor = FormatSlot())
        editor(format, caption);
    else
        DLG_Format::EditFormat(format, caption, QApplication::activeWindow());
}

} // namespace PropPickers
