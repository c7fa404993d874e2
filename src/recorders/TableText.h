#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

// The table's contents and the texts it hands to other programs: the
// clipboard text (tab), the ";" text file, an HTML table and plain text.
struct TableContents {
    QStringList headings;               // one per channel column
    std::vector<QStringList> rows;      // each: channel cells, time, date
    int Channels() const { return int(headings.size()); }
};

namespace TableText {

// "Zeit" / "Time" / "Heure" and "Datum" / "Date" / "Date".
QString TimeHeading();
QString DateHeading();

// The formats of the time and date cells the component writes: the
// locale's time with seconds (without a time zone) and its short date.
QString TimeFormat(const QLocale &locale);
QString DateFormat(const QLocale &locale);

// The lines with separator `sep`: heading line, then each row, where every
// "." before the date cell becomes `decimal` when that is not "." (the date
// keeps its dots).
QStringList Lines(const TableContents &t, QChar sep, QChar decimal);
// Lines joined with CR LF after each.
QString Joined(const QStringList &lines);
// Joined(Lines(t, sep, decimal)), made at once: the clipboard text and the
// text file.
QString Text(const TableContents &t, QChar sep, QChar decimal);
// A complete HTML document with one table, cells escaped.
QString Html(const TableContents &t, QChar decimal);

} // namespace TableText
