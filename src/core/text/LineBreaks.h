#pragma once
#include <QString>

// Names kept with a line break (a device's name is its library button's two
// lines: "BMC\rmeM-ADDA") shown where a text has one line: a window's title,
// a message, a list's entry, the log.
namespace LineBreaks {

// The text on one line: each line break ("\r\n", "\r" or "\n") reads as one
// space, any other control character as a space too. The stored text stays
// as it is; this is only what is shown.
QString OneLine(const QString &text);

} // namespace LineBreaks
