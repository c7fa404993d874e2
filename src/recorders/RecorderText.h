#pragma once
#include "core/text/Extended.h"
#include <QChar>
#include <QString>

// Number texts of the charts: axis labels, cursor values and comment texts
// show a value in the general form with four significant digits, scientific
// with a signed exponent of at least four digits when the value is too large
// or too small for the plain form ("12,5", "0,0001", "1,235E+0004").
namespace RecorderText {

// `point` is the decimal separator; the overload takes the system's.
QString General4(Extended value, QChar point);
QString General4(Extended value);

// The time text of a chart position by time mode: plain number in tmNone and
// in tmZeit while both range ends lie strictly within one minute, else a
// duration (tmZeit) or the clock time from `startZeit` (tmUhrzeit).
QString TimeText(int timeMode, Extended x, Extended xMin, Extended xMax, double startZeit);

} // namespace RecorderText
