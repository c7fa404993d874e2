#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

// The update server's detailed folder listing in its fixed columns:
//   "06-30-09  10:15AM            4718592 Zentrova-Studio40(Update).exe"
// the date as month-day-year with two digits each (characters 1-2, 4-5 and
// 7-8, the year counted from 2000), then the time, the size right-aligned
// and the file name.
namespace UpdateListing {

struct Entry {
    QDate date;
    qint64 size = 0;
};

// The first line that names `programName` (compared in lower case) and has
// the columns above. A line too short for them, or whose date or size is
// not made of digits, is passed over.
std::optional<Entry> Find(const QByteArray &listing, const QString &programName);

} // namespace UpdateListing
