/*
 * Turns TableContents into text for other programs. HeadingLine builds the heading row,
 * RowLineSize measures a row and WriteRowLine writes it into a preallocated buffer. Lines does
 * this row by row, Text sizes and fills one buffer for the whole table, and Html splits the output
 * of Lines on a control character into escaped cells. A row is read as channel cells, then time,
 * then date, and the measuring and writing steps must agree character for character.
 */
#include "recorders/TableText.h"
#include "core/text/Sprachen.h"
#include <algorithm>

namespace TableText {

QString TimeHeading()
{
    return Sprachen::Pick(QStringLiteral("Zeit"), QStringLiteral("Time"), QStringLiteral("Heure"));
}

QString DateHeading()
{
    return Sprachen::Pick(QStringLiteral("Datum"), QStringLiteral("Date"), QStringLiteral("Date"));
}

QString TimeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Removes every 't', the time-zone part of a Qt format, then trims the spaces left behind.
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

QString DateFormat(const QLocale &locale)
{
    return locale.dateFormat(QLocale::ShortFormat);
}

namespace {

QString HeadingLine(const TableContents &t, QChar sep)
{
    QString head;
    for (const QString &h : t.headings)
        head += h + sep;
    return head + TimeHeading() + sep + DateHeading();
}

// The length of a row's line, and the line written from `at` on: its
// channel and time cells each followed by `sep`, every "." among them made
// `decimal`, then the date cell.
qsizetype RowLineSize(const QStringList &row, int channels)
{
    // One separator after each channel cell and after the time cell; cells past channels + 2 are
    // not counted, missing ones count as empty. Example: 2 channels, cells of 3, 1, 8 and 10
    // characters give 3 + 22 = 25.
    qsizetype size = channels + 1;
    const qsizetype cells = std::min<qsizetype>(row.size(), channels + 2);
    for (qsizetype c = 0; c < cells; ++c)
        size += row[c].size();
    return size;
}

void WriteRowLine(QChar *&at, const QStringList &row, int channels, QChar sep, QChar decimal)
{
    const bool replace = decimal != QLatin1Char('.');
    // The separator goes through `written` as well, so a "." separator also becomes `decimal`.
    const auto written = [replace, decimal](QChar c) { return replace && c == QLatin1Char('.') ? decimal : c; };
    // Writes exactly what RowLineSize counted: channels + 1 cells, each followed by its separator,
    // a missing cell writing nothing.
    for (int c = 0; c <= channels; ++c) {
        if (c < row.size())
            at = std::transform(row[c].cbegin(), row[c].cend(), at, written);
        *at++ = written(sep);
    }
    if (channels + 1 < row.size())
        at = std::copy(row[channels + 1].cbegin(), row[channels + 1].cend(), at);
}

} // namespace

QStringList Lines(const TableContents &t, QChar sep, QChar decimal)
{
    QStringList out{HeadingLine(t, sep)};
    for (const QStringList &row : t.rows) {
        // Left uninitialised: WriteRowLine fills every character, since its output length equals
        // RowLineSize.
        QString line(RowLineSize(row, t.Channels()), Qt::Uninitialized);
        QChar *at = line.data();
        WriteRowLine(at, row, t.Channels(), sep, decimal);
        out.append(line);
    }
    return out;
}

QString Joined(const QStringList &lines)
{
    QString out;
    for (const QString &l : lines)
        out += l + QStringLiteral("\r\n");
    return out;
}

QString Text(const TableContents &t, QChar sep, QChar decimal)
{
    // One buffer, its size known first: a table of hundreds of thousands
    // of cells is copied in a moment.
    const QString head = HeadingLine(t, sep);
    // Two more per line for CR LF.
    qsizetype size = head.size() + 2;
    for (const QStringList &row : t.rows)
        size += RowLineSize(row, t.Channels()) + 2;
    QString out(size, Qt::Uninitialized);
    QChar *at = out.data();
    const auto lineEnd = [&at] {
        *at++ = QLatin1Char('\r');
        *at++ = QLatin1Char('\n');
    };
    at = std::copy(head.cbegin(), head.cend(), at);
    lineEnd();
    for (const QStringList &row : t.rows) {
        WriteRowLine(at, row, t.Channels(), sep, decimal);
        lineEnd();
    }
    return out;
}

QString Html(const TableContents &t, QChar decimal)
{
    // The control character U+001F splits the cells, so a cell holding ";" or a tab stays one
    // cell.
    const QStringList lines = Lines(t, QChar(0x1F), decimal);
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                                 "<body><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n")
                      .arg(Sprachen::Pick(QStringLiteral("Tabelle"), QStringLiteral("Table"), QStringLiteral("Table")));
    for (int i = 0; i < lines.size(); ++i) {
        // The first line is the heading row with th cells.
        const QString tag = i == 0 ? QStringLiteral("th") : QStringLiteral("td");
        out += QStringLiteral("<tr>");
        for (const QString &cell : lines[i].split(QChar(0x1F)))
            out += QStringLiteral("<%1>%2</%1>").arg(tag, cell.toHtmlEscaped());
        out += QStringLiteral("</tr>\n");
    }
    return out + QStringLiteral("</table></body></html>\n");
}

} // namespace TableText
