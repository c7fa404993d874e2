/*
 * Finds the update program's line in a server folder listing, decoded as Windows-1252, and reads
 * its date and size from fixed columns. The first line that names the program and whose columns
 * parse is the one returned; all others are passed over.
 */
#include "core/update/UpdateListing.h"
#include "core/stream/Win1252.h"
#include <QStringList>

namespace UpdateListing {

namespace {

// Characters 1-2, 4-5, 7-8: a number of two digits each.
constexpr int kDateLength = 8;
// The size stands from the 25th character to the name.
constexpr int kSizeColumn = 24;

// Takes the two characters at `from`; fewer than two, or any non-digit, gives false and 0.
bool TwoDigits(const QString &line, int from, int *value)
{
    const QString digits = line.mid(from, 2);
    bool ok = digits.size() == 2 && digits[0].isDigit() && digits[1].isDigit();
    *value = ok ? digits.toInt() : 0;
    return ok;
}

// `nameAt` is where the name starts and must lie past column 24, leaving room for the size. The
// two year digits count from 2000, so "12" means 2012. A month of 13 or a day the month lacks
// makes the line fail.
std::optional<Entry> ReadLine(const QString &line, qsizetype nameAt)
{
    if (nameAt <= kSizeColumn || line.size() < kDateLength)
        return std::nullopt;
    int month = 0, day = 0, year = 0;
    if (!TwoDigits(line, 0, &month) || !TwoDigits(line, 3, &day) || !TwoDigits(line, 6, &year))
        return std::nullopt;
    const QDate date(2000 + year, month, day);
    if (!date.isValid())
        return std::nullopt;
    // The size is the text between column 24 and the name, trimmed. Blank or non-numeric text
    // makes toLongLong fail.
    const QString sizeText = line.mid(kSizeColumn, nameAt - kSizeColumn).trimmed();
    bool ok = false;
    const qint64 size = sizeText.toLongLong(&ok);
    if (!ok || size < 0)
        return std::nullopt;
    return Entry{date, size};
}

} // namespace

std::optional<Entry> Find(const QByteArray &listing, const QString &programName)
{
    const QString name = programName.toLower();
    if (name.isEmpty())
        return std::nullopt;
    const QStringList lines = Win1252::Decode(listing).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The name may match anywhere in the line, case aside. A matching line whose columns do
        // not parse just moves the search on to the next line.
        const qsizetype at = line.toLower().indexOf(name);
        if (at < 0)
            continue;
        if (auto entry = ReadLine(line, at))
            return entry;
    }
    return std::nullopt;
}

} // namespace UpdateListing
