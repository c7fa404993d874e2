#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The rules of the counter's, the selection list's and the HEX selector's
// dialogs in release 3.0.
namespace InputRules30 {

// The counter's start value: a whole decimal number (sign allowed, leading
// zeros too) within 32 bits; anything else gives nothing.
std::optional<int> WholeNumber(const QString &text);

// The selection list's sixteen rows as its entries: empty rows at the end go,
// empty rows between texts stay as empty entries.
QStringList EntriesOfRows(const QStringList &rows);

// The HEX selector's reading after OK: in decimal mode at most 9.
long long SelectorReading(bool decimal, long long reading);

} // namespace InputRules30
