#pragma once
#include <QtGlobal>

class QLineEdit;
class QWidget;

// The one rule of a field's width: a field that takes a number shows the
// widest number it can hold whole, whatever width its dialog gives it. The
// rule sets the field's least width; a dialog that places its fields by
// hand gets them at least that wide, and a layout keeps them so.
namespace FieldWidth {

// The width `edit` needs to show a text `textWidth` pixels wide whole, with
// the cursor after it: the text inside the edit's frame, text margins and
// its own margin of two pixels on either side.
int ForText(const QLineEdit &edit, qreal textWidth);

// Makes `field` at least `width` wide (never narrower than it was allowed
// to be before), also where it was given a fixed width.
void AtLeast(QWidget &field, int width);

} // namespace FieldWidth
