#include "release3/elements/inputs/InputRules30.h"

namespace InputRules30 {

std::optional<int> WholeNumber(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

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
