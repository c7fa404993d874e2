#include "recorders/TableText.h"
#include "core/text/Sprachen.h"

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
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

QString DateFormat(const QLocale &locale)
{
    return locale.dateFormat(QLocale::ShortFormat);
}

namespace {
QString Cell(const QStringList &row, int i)
{
    return i < row.size() ? row[i] : QString();
}
} // namespace

QStringList Lines(const TableContents &t, QChar sep, QChar decimal)
{
    QStringList out;
    QString head;
    for (const QString &h : t.headings)
        head += h + sep;
    out.append(head + TimeHeading() + sep + DateHeading());
    const int n = t.Channels();
    for (const QStringList &row : t.rows) {
        QString line;
        for (int c = 0; c <= n; ++c)
            line += Cell(row, c) + sep;
        if (decimal != QLatin1Char('.'))
            line.replace(QLatin1Char('.'), decimal);
        out.append(line + Cell(row, n + 1));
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

QString Html(const TableContents &t, QChar decimal)
{
    const QStringList lines = Lines(t, QChar(0x1F), decimal);
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                                 "<body><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n")
                      .arg(Sprachen::Pick(QStringLiteral("Tabelle"), QStringLiteral("Table"), QStringLiteral("Table")));
    for (int i = 0; i < lines.size(); ++i) {
        const QString tag = i == 0 ? QStringLiteral("th") : QStringLiteral("td");
        out += QStringLiteral("<tr>");
        for (const QString &cell : lines[i].split(QChar(0x1F)))
            out += QStringLiteral("<%1>%2</%1>").arg(tag, cell.toHtmlEscaped());
        out += QStringLiteral("</tr>\n");
    }
    return out + QStringLiteral("</table></body></html>\n");
}

} // namespace TableText
