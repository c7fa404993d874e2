/*
 * Drops trailing empty rows from the selection list, so {"a", "", "b", ""} gives {"a", "", "b"}.
 * It also caps a decimal HEX selector reading at 9.
 */
#include "release3/elements/inputs/InputRules30.h"

namespace InputRules30 {

QStringList EntriesOfRows(const QStringList &rows)
{
    QStringList entries = rows;
    while (!entries.isEmpty() && entries.back().isEmpty())
        entries.removeLast();
    return entries;
}

long long SelectorReading(bool decimal, long long reading)
{
    return decimal && reading > 9 ? 9 : reading;
}

} // namespace InputRules30
