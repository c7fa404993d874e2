#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// What the table hands to the office suite (platform/OfficeAutomation). The
// word processor gets the copied text (tab between cells, one line per row)
// with the grid's font, to make a table of; the spreadsheet gets the table's
// cells as the table shows them, each read by its column's kind: numbers
// as numbers, times and dates in the component's formats as time and date
// values shown as written, the rest (hexadecimal, binary and text channels,
// the headings) as texts.
struct TableContents;
class TFormat;

namespace OfficeJobs {

// How a column's cells go to the spreadsheet.
enum class CellKind {
    Text,          // the cell's text as it is
    FormatsNumber, // a number with the locale's decimal separator or the
                   // comma the fixed-point and floating formats always write
    Number,        // a number with the locale's decimal separator
    Time,          // a time of day in the component's time format
    Date,          // a date in the component's date format
};
// The kind of a channel column shown in `format`: hexadecimal, binary and
// text channels are texts whatever their digits look like; fixed-point and
// floating channels numbers by the comma rule; the others numbers in the
// locale's writing. A cell that is not what its kind reads stays a text.
CellKind ChannelKind(const TFormat &format);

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
// The heading row (texts) and the table's rows: each channel's cells by
// `channels` (one kind per channel column), the time and the date column as
// times and dates. Each cell a text (JSON string), a number (JSON number) or
// a time or date as Cell() gives it.
QJsonObject Calc(const TableContents &table, const std::vector<CellKind> &channels, const QString &templateFile,
                 const PasteRules &rules);

// A Qt date or time format made ready to read many cells: a text counts
// where it is exactly what the format writes of some date or time.
class FormatReader {
public:
    FormatReader(const QString &qtFormat, const QLocale &locale);
    // The format reads only the fields of a time (hours, minutes, seconds,
    // the half of the day) or only those of a date (day, month, year).
    bool ReadsTimes() const { return m_valid && m_time && !m_date; }
    bool ReadsDates() const { return m_valid && m_date && !m_time; }
    // The spreadsheet's number format code for it (SpreadsheetFormat).
    const QString &Code() const { return m_code; }

    struct Fields {
        int hour = 0, minute = 0, second = 0;
        int day = 1, month = 1, year = 2000;
    };
    // The fields `text` holds, where it is exactly what the format writes
    // of them; two-digit years read from 1930 to 2029.
    std::optional<Fields> Read(QStringView text) const;

private:
    enum class Part { Literal, Day, Month, Year, Hour24, Hour12, Minute, Second, Half };
    struct Token {
        Part part;
        int width = 0;     // digits: 1 (no leading zero) or the fixed count
        QString literal;   // Literal: the text; Half: unused
        bool lower = false; // Half: "ap" rather than "AP"
    };
    std::vector<Token> m_tokens;
    QString m_code;
    QString m_am, m_pm;
    bool m_valid = false;
    bool m_time = false;
    bool m_date = false;
};

// Reads the cells of one copy: the rules' formats prepared once, numbers
// read by hand; no pattern is made per cell.
class CellReader {
public:
    explicit CellReader(const PasteRules &rules);
    // A cell of `kind`: a number, {"time": seconds, "format": code} or
    // {"date": "yyyy-MM-dd", "format": code} where it reads as one, else
    // the text (JSON string).
    QJsonValue Read(QStringView text, CellKind kind) const;
    // A number as the table writes it: blanks around it (the formats pad
    // with them) do not count; the decimal separator is the locale's, or
    // also the comma the fixed-point and floating formats always write.
    std::optional<double> Number(QStringView text, bool formatsComma) const;

private:
    QChar m_decimal;
    FormatReader m_time;
    FormatReader m_date;
};

// One cell read with `rules` (a reader made for it alone).
QJsonValue Cell(const QString &text, CellKind kind, const PasteRules &rules);

// A Qt date or time format as a spreadsheet's number format code (English
// keywords); empty where it holds a part with no numeric counterpart
// (names of days and months, milliseconds, time zones).
QString SpreadsheetFormat(const QString &qtFormat);

} // namespace OfficeJobs
