#pragma once
#include <QJsonObject>
#include <QLocale>
#include <QString>

// What the table hands to the office suite (platform/OfficeAutomation). The
// word processor gets the copied text (tab between cells, one line per row)
// with the grid's font, to make a table of; the spreadsheet gets the same
// text split into cells at tabs and lines, each cell as a spreadsheet's
// paste of such text takes it: numbers (with the decimal separator the copy
// used) as numbers, times and dates in the component's formats as time and
// date values shown as written, the rest as text.
namespace OfficeJobs {

// How the copied text's cells read.
struct PasteRules {
    QChar decimal = QLatin1Char('.');
    QLocale locale;
    QString timeFormat; // Qt's format codes
    QString dateFormat;
};
// The rules of the locale's copy: its decimal separator and the time and
// date formats the table's component writes.
PasteRules RulesOf(const QLocale &locale);

// A template name resolved as the data files are: the file where it
// exists, else empty (a new empty document).
QString ExistingTemplate(const QString &resolved);

QJsonObject Writer(const QString &text, const QString &templateFile, const QString &fontName, int points);
QJsonObject Calc(const QString &text, const QString &templateFile, const PasteRules &rules);

// One cell: {"text"}, {"number"}, {"time": seconds, "format"} or
// {"date": "yyyy-MM-dd", "format"}.
QJsonObject Cell(const QString &text, const PasteRules &rules);

// A Qt date or time format as a spreadsheet's number format code (English
// keywords); empty where it holds a part with no numeric counterpart
// (names of days and months, milliseconds, time zones).
QString SpreadsheetFormat(const QString &qtFormat);

} // namespace OfficeJobs
