#include "recorders/OfficeJobs.h"
#include "recorders/TableText.h"
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <cmath>

namespace OfficeJobs {

namespace {

// Spreadsheets read two-digit years from 1930 to 2029.
constexpr int kTwoDigitYearsFrom = 1930;

QJsonObject TextCell(const QString &text)
{
    return QJsonObject{{QStringLiteral("text"), text}};
}

// A number as a spreadsheet reads it: blanks around it (the formats pad
// with them) do not count.
bool ReadNumber(const QString &cell, QChar decimal, double *value)
{
    const QString text = cell.trimmed();
    const QString d = QRegularExpression::escape(QString(decimal));
    const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$").arg(d));
    if (!number.match(text).hasMatch())
        return false;
    QString plain = text;
    plain.replace(decimal, QLatin1Char('.'));
    bool ok = false;
    *value = QLocale::c().toDouble(plain, &ok);
    return ok && std::isfinite(*value);
}

// The Qt format's runs of one letter, its quoted texts and its other
// characters, as a spreadsheet's format code.
QString Keyword(QChar letter, qsizetype count)
{
    switch (letter.unicode()) {
    case 'd':
        return count <= 2 ? QString(count, QLatin1Char('D')) : QString();
    case 'M':
    case 'm':
        return count <= 2 ? QString(count, QLatin1Char('M')) : QString();
    case 'y':
        return count == 2 || count == 4 ? QString(count, QLatin1Char('Y')) : QString();
    case 'h':
    case 'H':
        return count <= 2 ? QString(count, QLatin1Char('H')) : QString();
    case 's':
        return count <= 2 ? QString(count, QLatin1Char('S')) : QString();
    default:
        return QString();
    }
}

QString Literal(const QString &text)
{
    static const QString plain = QStringLiteral(".:/- ");
    QString out, quoted;
    for (const QChar c : text) {
        if (plain.contains(c)) {
            if (!quoted.isEmpty())
                out += QLatin1Char('"') + quoted + QLatin1Char('"');
            quoted.clear();
            out += c;
        } else if (c == QLatin1Char('"')) {
            return QString(); // no quote inside a quoted text
        } else {
            quoted += c;
        }
    }
    if (!quoted.isEmpty())
        out += QLatin1Char('"') + quoted + QLatin1Char('"');
    return out;
}

} // namespace

PasteRules RulesOf(const QLocale &locale)
{
    PasteRules rules;
    rules.decimal = locale.decimalPoint().at(0);
    rules.locale = locale;
    rules.timeFormat = TableText::TimeFormat(locale);
    rules.dateFormat = TableText::DateFormat(locale);
    return rules;
}

QString ExistingTemplate(const QString &resolved)
{
    return !resolved.isEmpty() && QFileInfo(resolved).isFile() ? QFileInfo(resolved).absoluteFilePath() : QString();
}

QJsonObject Writer(const QString &text, const QString &templateFile, const QString &fontName, int points)
{
    return QJsonObject{{QStringLiteral("kind"), QStringLiteral("writer")},
                       {QStringLiteral("template"), templateFile},
                       {QStringLiteral("text"), text},
                       {QStringLiteral("font"), fontName},
                       {QStringLiteral("size"), points}};
}

QJsonObject Calc(const QString &text, const QString &templateFile, const PasteRules &rules)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QJsonArray rows;
    for (const QString &line : lines) {
        QJsonArray row;
        for (const QString &cell : line.split(QLatin1Char('\t')))
            row.append(Cell(cell, rules));
        rows.append(row);
    }
    return QJsonObject{{QStringLiteral("kind"), QStringLiteral("calc")},
                       {QStringLiteral("template"), templateFile},
                       {QStringLiteral("cells"), rows}};
}

QJsonObject Cell(const QString &text, const PasteRules &rules)
{
    if (double value = 0; ReadNumber(text, rules.decimal, &value))
        return QJsonObject{{QStringLiteral("number"), value}};
    // A time or date counts where the text is exactly what its format
    // writes of it.
    if (const QString code = SpreadsheetFormat(rules.timeFormat); !code.isEmpty()) {
        const QTime time = rules.locale.toTime(text, rules.timeFormat);
        if (time.isValid() && rules.locale.toString(time, rules.timeFormat) == text)
            return QJsonObject{{QStringLiteral("time"), time.msecsSinceStartOfDay() / 1000.0},
                               {QStringLiteral("format"), code}};
    }
    if (const QString code = SpreadsheetFormat(rules.dateFormat); !code.isEmpty()) {
        QDate date = rules.locale.toDate(text, rules.dateFormat);
        if (date.isValid() && rules.locale.toString(date, rules.dateFormat) == text) {
            if (!rules.dateFormat.contains(QStringLiteral("yyyy")) && date.year() < kTwoDigitYearsFrom)
                date = date.addYears(100);
            return QJsonObject{{QStringLiteral("date"), date.toString(Qt::ISODate)},
                               {QStringLiteral("format"), code}};
        }
    }
    return TextCell(text);
}

QString SpreadsheetFormat(const QString &qtFormat)
{
    QString code, literal;
    for (qsizetype i = 0; i < qtFormat.size();) {
        const QChar c = qtFormat[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype end = qtFormat.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0)
                return QString();
            literal += end == i + 1 ? QStringLiteral("'") : qtFormat.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < qtFormat.size() && qtFormat[i + run] == c)
            ++run;
        QString keyword;
        if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            // "AP" / "ap" or "A" / "a": the half of the day.
            keyword = c == QLatin1Char('A') ? QStringLiteral("AM/PM") : QStringLiteral("am/pm");
            if (i + 1 < qtFormat.size() && qtFormat[i + 1].toLower() == QLatin1Char('p'))
                run = 2;
            else
                run = 1;
        } else if (c.isLetter()) {
            keyword = Keyword(c, run);
            if (keyword.isEmpty())
                return QString();
        }
        if (keyword.isEmpty()) {
            literal += QString(run, c);
        } else {
            const QString quoted = Literal(literal);
            if (quoted.isEmpty() && !literal.isEmpty())
                return QString();
            code += quoted + keyword;
            literal.clear();
        }
        i += run;
    }
    const QString quoted = Literal(literal);
    if (quoted.isEmpty() && !literal.isEmpty())
        return QString();
    return code + quoted;
}

} // namespace OfficeJobs
