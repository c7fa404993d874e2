#pragma once
#include <QString>
#include <QStringList>

// The rules of the selection list's and the HEX selector's dialogs in
// release 3.0 (the counter's start value is a whole-number field).
namespace InputRules30 {

// The selection list's sixteen rows as its entries: empty rows at the end go,
// empty rows between texts stay as empty entries.
QStringList EntriesOfRows(const QStringList &rows);

// The HEX selector's reading after OK: in decimal mode at most 9.
long long SelectorReading(bool decimal, long long reading);

} // namespace InputRules30
