#pragma once
#include "core/text/Extended.h"
#include <QString>

class IPinEditPin;

// The range editor of the pin editor: the pin's lower and upper physical
// value as two texts in the shared property dialog.
namespace PinRangeEditor {

enum class TRangeOutcome { Cancelled, Unchanged, Changed, Refused };

struct TRangeResult {
    TRangeOutcome Outcome = TRangeOutcome::Cancelled;
    // Why a range was refused, in the current language.
    QString Message;
};

// Shows the dialog (help number 0, the pin's comment as caption, no pin
// button) and applies the edited texts on OK. Only a text the user changed
// is read back, so an untouched limit keeps every digit. A text that is not
// a number, or a lower limit equal to the upper one, leaves the pin as it
// was and says why.
TRangeResult Edit(IPinEditPin &pin);

// The system's general number format (15 significant digits, the system's
// decimal separator, no group separators).
QString LimitToText(Extended value);
// A whole text as a number, with "," or "." as decimal separator and blanks
// around it ignored; false for anything else.
bool TextToLimit(const QString &text, Extended &value);

} // namespace PinRangeEditor
