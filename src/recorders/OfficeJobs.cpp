/*
 * Turns the recorder table into the JSON jobs the office suite reads: a writer job with the copied
 * text and font, and a calc job whose cells are each read by their column's kind into a number, a
 * time or date object, or the plain text. A Qt date or time format is split into pieces once.
 * SpreadsheetFormat maps those pieces to a spreadsheet format code, and FormatReader turns them
 * into tokens that must match a cell exactly. CellReader holds the decimal separator and one
 * FormatReader each for times and dates, so Calc builds one reader and reuses it for every cell. A
 * format with no spreadsheet code reads nothing, so its cells stay texts.
 */
#include "recorders/OfficeJobs.h"
#include "core/text/Format.h"
#include "recorders/TableText.h"
#include <QDate>
#include <QFileInfo>
#include <QJsonArray>
#include <charconv>
#include <cmath>

namespace OfficeJobs {

namespace {

// Spreadsheets read two-digit years from 1930 to 2029.
constexpr int kTwoDigitYearsFrom = 1930;

// The comma the fixed-point and floating number formats write whatever the
// locale.
constexpr char16_t kFormatsDecimal = u',';

// The Qt format's runs of one letter, its quoted texts and its other
// characters, as a spreadsheet's format code.
QString Keyword(QChar letter, qsizetype count)
{
    // A run length with no spreadsheet code (for example "ddd" or "yyy") gives an empty string,
    // which SpreadsheetFormat takes as a refusal of the whole format. Both 'm' and 'M' become M,
    // so month and minute share one letter in the code.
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
    // Separators listed in `plain` pass unquoted, and every other run between them is wrapped in
    // double quotes. For example, " Uhr" becomes a space followed by "Uhr" in quotes.
    static const QString plain = QStringLiteral(".:/- ");
    QString out, quoted;
    for (const QChar c : text) {
        if (plain.contains(c)) {
            // A pending quoted run is closed before the separator, so quotes never span a
            // separator.
            if (!quoted.isEmpty())
                out += QLatin1Char('"') + quoted + QLatin1Char('"');
            quoted.clear();
            out += c;
        } else if (c == QLatin1Char('"')) {
            // An empty result for a non-empty literal tells SpreadsheetFormat to refuse the whole
            // format.
            return QString(); // no quote inside a quoted text
        } else {
            quoted += c;
        }
    }
    if (!quoted.isEmpty())
        out += QLatin1Char('"') + quoted + QLatin1Char('"');
    return out;
}

// A Qt format split as its writer reads it: quoted texts, runs of one
// letter ("AP" and "ap" as one), and the other characters.
struct FormatPiece {
    QChar letter;   // null for a literal
    // How often the letter repeats: 2 for "AP"/"ap", 1 for a lone "A"/"a".
    qsizetype run = 0;
    QString literal;
};

// Walks the format once. A quoted part yields its inside as literal text, and "''" yields a single
// apostrophe. Adjacent literals merge, so the reader compares one string. An unclosed quote sets
// *ok to false and returns the pieces read so far. Example: "hh:mm" gives h with run 2, the
// literal ":", and m with run 2.
std::vector<FormatPiece> FormatPieces(const QString &qtFormat, bool *ok)
{
    std::vector<FormatPiece> pieces;
    *ok = true;
    // Appends to the previous piece when that is a literal, so separators and quoted texts form
    // one literal.
    auto literal = [&pieces](const QString &text) {
        if (!pieces.empty() && pieces.back().letter.isNull())
            pieces.back().literal += text;
        else
            pieces.push_back({QChar(), 0, text});
    };
    for (qsizetype i = 0; i < qtFormat.size();) {
        const QChar c = qtFormat[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype end = qtFormat.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0) {
                *ok = false;
                return pieces;
            }
            // Two quotes in a row stand for one apostrophe.
            literal(end == i + 1 ? QStringLiteral("'") : qtFormat.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        qsizetype run = 1;
        if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            // An A or a followed by p in either case counts as a two-long run ("AP", "aP");
            // otherwise the run is 1.
            run = i + 1 < qtFormat.size() && qtFormat[i + 1].toLower() == QLatin1Char('p') ? 2 : 1;
        } else {
            while (i + run < qtFormat.size() && qtFormat[i + run] == c)
                ++run;
        }
        // Characters that are not letters become literal text. Any letter, even one Qt does not
        // define, becomes a letter piece that Keyword or the constructor later refuses.
        if (c.isLetter())
            pieces.push_back({c, run, QString()});
        else
            literal(QString(run, c));
        i += run;
    }
    return pieces;
}

// Up to `most` digits from `at`; the count read, 0 where none.
int Digits(QStringView text, qsizetype at, int most, int *value)
{
    // Counts only ASCII 0-9 and stops at `most` digits, the text's end or a non-digit. Example:
    // "07:" from 0 with most 2 sets value 7 and returns 2.
    int n = 0;
    *value = 0;
    while (n < most && at + n < text.size() && text[at + n].unicode() >= '0' && text[at + n].unicode() <= '9') {
        *value = *value * 10 + (text[at + n].unicode() - '0');
        ++n;
    }
    return n;
}

bool IsBlank(QChar c)
{
    // Any Unicode space counts as padding, not only the ASCII blank.
    return c.isSpace();
}

} // namespace

PasteRules RulesOf(const QLocale &locale)
{
    PasteRules rules;
    // Only the first character of the locale's decimal-point text is kept.
    rules.decimal = locale.decimalPoint().at(0);
    rules.locale = locale;
    rules.timeFormat = TableText::TimeFormat(locale);
    rules.dateFormat = TableText::DateFormat(locale);
    return rules;
}

QString ExistingTemplate(const QString &resolved)
{
    // An empty name, a missing path or anything that is not a regular file gives empty, meaning a
    // new document; otherwise the result is the absolute path.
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

CellKind ChannelKind(const TFormat &format)
{
    // Every kind not named here is read as a number in the locale's writing.
    switch (formats::DecidingKind(format.Flags)) {
    case formats::fkUnformatted:
    case formats::fkHex:
    case formats::fkBinary:
        return CellKind::Text;
    case formats::fkFixed:
    case formats::fkFloat:
        return CellKind::FormatsNumber;
    default:
        return CellKind::Number;
    }
}

QJsonObject Calc(const TableContents &table, const std::vector<CellKind> &channels, const QString &templateFile,
                 const PasteRules &rules)
{
    // One reader serves the whole table, so the time and date formats are split only once.
    const CellReader reader(rules);
    const int count = table.Channels();
    QJsonArray rows;
    QJsonArray headings;
    for (const QString &heading : table.headings)
        headings.append(heading);
    // The time and date headings follow the channel headings, matching the two columns after the
    // channels in each row.
    headings.append(TableText::TimeHeading());
    headings.append(TableText::DateHeading());
    rows.append(headings);
    for (const QStringList &cells : table.rows) {
        QJsonArray row;
        // Example with count 3: columns 0-2 use channels[c] (Text when `channels` is shorter),
        // column 3 is Time, column 4 is Date, and columns 5 and beyond are dropped. A shorter row
        // just yields fewer cells.
        for (qsizetype c = 0; c < cells.size() && c < count + 2; ++c) {
            const CellKind kind = c < count ? (size_t(c) < channels.size() ? channels[size_t(c)] : CellKind::Text)
                                            : (c == count ? CellKind::Time : CellKind::Date);
            row.append(reader.Read(cells[c], kind));
        }
        rows.append(row);
    }
    return QJsonObject{{QStringLiteral("kind"), QStringLiteral("calc")},
                       {QStringLiteral("template"), templateFile},
                       {QStringLiteral("cells"), rows}};
}

// m_code comes first in the initialiser list. When the format cannot be split or has no code, the
// constructor returns early and m_valid stays false, so Read refuses every text.
FormatReader::FormatReader(const QString &qtFormat, const QLocale &locale)
    : m_code(SpreadsheetFormat(qtFormat)), m_am(locale.amText()), m_pm(locale.pmText())
{
    bool ok = false;
    const std::vector<FormatPiece> pieces = FormatPieces(qtFormat, &ok);
    if (!ok || m_code.isEmpty())
        return;
    // A half-of-day marker anywhere in the format makes every 'h' a 12-hour field, even one that
    // comes before the marker; 'H' stays 24-hour.
    bool half = false;
    for (const FormatPiece &p : pieces)
        half = half || p.letter.toLower() == QLatin1Char('a');
    for (const FormatPiece &p : pieces) {
        const int run = int(p.run);
        // Width 1 stands for a single letter, which Read lets take one or two digits without a
        // leading zero.
        const int width = run == 1 ? 1 : run;
        switch (p.letter.unicode()) {
        // Literals skip the date or time bookkeeping below.
        case 0:
            m_tokens.push_back({Part::Literal, 0, p.literal});
            continue;
        case 'd':
            m_tokens.push_back({Part::Day, width, {}});
            break;
        case 'M':
            m_tokens.push_back({Part::Month, width, {}});
            break;
        case 'y':
            m_tokens.push_back({Part::Year, width, {}});
            break;
        case 'h':
            m_tokens.push_back({half ? Part::Hour12 : Part::Hour24, width, {}});
            break;
        case 'H':
            m_tokens.push_back({Part::Hour24, width, {}});
            break;
        case 'm':
            m_tokens.push_back({Part::Minute, width, {}});
            break;
        case 's':
            m_tokens.push_back({Part::Second, width, {}});
            break;
        case 'A':
        case 'a':
            m_tokens.push_back({Part::Half, 0, {}, p.letter == QLatin1Char('a')});
            break;
        default:
            return; // SpreadsheetFormat took no other letter
        }
        // Each field token marks the reader as date or time, with Half counting as time. A format
        // that mixes both sets both flags, so ReadsTimes and ReadsDates both become false.
        const Part part = m_tokens.back().part;
        if (part == Part::Day || part == Part::Month || part == Part::Year)
            m_date = true;
        else
            m_time = true;
    }
    // Reached only when every piece was a known letter or a literal.
    m_valid = true;
}

// Matches the tokens left to right with no backtracking. A mismatch, a field out of range,
// leftover text or an invalid date gives nullopt. Fields the format lacks keep their defaults:
// midnight on the first of January 2000.
std::optional<FormatReader::Fields> FormatReader::Read(QStringView text) const
{
    if (!m_valid)
        return std::nullopt;
    Fields f;
    // -1 means no 12-hour field or half-of-day text has been read yet.
    int hour12 = -1;
    int afternoon = -1;
    qsizetype at = 0;
    for (const Token &t : m_tokens) {
        if (t.part == Part::Literal) {
            if (!text.mid(at).startsWith(t.literal))
                return std::nullopt;
            at += t.literal.size();
            continue;
        }
        if (t.part == Part::Half) {
            // The "ap" token expects the locale's texts in lower case and "AP" in upper case. The
            // am text is tried before the pm text, and an empty locale text never matches.
            const QString am = t.lower ? m_am.toLower() : m_am.toUpper();
            const QString pm = t.lower ? m_pm.toLower() : m_pm.toUpper();
            if (!am.isEmpty() && text.mid(at).startsWith(am)) {
                afternoon = 0;
                at += am.size();
            } else if (!pm.isEmpty() && text.mid(at).startsWith(pm)) {
                afternoon = 1;
                at += pm.size();
            } else {
                return std::nullopt;
            }
            continue;
        }
        // One letter: no leading zero, up to two digits; more: that many.
        int value = 0;
        // Width 1 reads up to two digits but refuses a two-digit value starting with 0. Width n
        // needs exactly n digits. Example: "h" accepts "7" and "12" but not "07"; "hh" refuses
        // "7:".
        const int most = t.width == 1 ? 2 : t.width;
        const int read = Digits(text, at, most, &value);
        if (read == 0 || (t.width > 1 && read != t.width) || (t.width == 1 && read == 2 && text[at] == u'0'))
            return std::nullopt;
        at += read;
        switch (t.part) {
        case Part::Day:
            f.day = value;
            break;
        case Part::Month:
            f.month = value;
            break;
        case Part::Year:
            // A two-digit year below 30 goes to the 2000s: 29 gives 2029, 30 gives 1930.
            f.year = t.width == 2 ? (value + 1900 < kTwoDigitYearsFrom ? value + 2000 : value + 1900) : value;
            break;
        case Part::Hour24:
            if (value > 23)
                return std::nullopt;
            f.hour = value;
            break;
        case Part::Hour12:
            if (value < 1 || value > 12)
                return std::nullopt;
            hour12 = value;
            break;
        case Part::Minute:
            if (value > 59)
                return std::nullopt;
            f.minute = value;
            break;
        case Part::Second:
            if (value > 59)
                return std::nullopt;
            f.second = value;
            break;
        default:
            break;
        }
    }
    // The whole text must be consumed; trailing characters make it no match.
    if (at != text.size())
        return std::nullopt;
    if (hour12 >= 0)
        f.hour = hour12 % 12 + (afternoon == 1 ? 12 : 0);
    // Day and month are not range-checked while reading; this check refuses them for date formats,
    // for example a 30th of February.
    if (m_date && !QDate::isValid(f.year, f.month, f.day))
        return std::nullopt;
    return f;
}

CellReader::CellReader(const PasteRules &rules)
    : m_decimal(rules.decimal), m_time(rules.timeFormat, rules.locale), m_date(rules.dateFormat, rules.locale)
{
}

// Strips blanks, then copies the accepted characters into an ASCII buffer with '.' as the
// separator and converts with from_chars. Each accepted character writes at most one byte, so the
// 64-character limit bounds the buffer.
std::optional<double> CellReader::Number(QStringView text, bool formatsComma) const
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    // [+-] (digits [sep digits*] | sep digits) [(e|E) [+-] digits]
    constexpr qsizetype kLongest = 64;
    if (end == begin || end - begin > kLongest)
        return std::nullopt;
    char plain[kLongest + 1];
    qsizetype n = 0;
    qsizetype i = begin;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < end && text[i].unicode() >= '0' && text[i].unicode() <= '9')
            plain[n++] = char(text[i++].unicode());
        return i - from;
    };
    // A leading '+' is dropped because from_chars does not accept one.
    if (text[i] == u'+' || text[i] == u'-') {
        if (text[i] == u'-')
            plain[n++] = '-';
        ++i;
    }
    qsizetype mantissa = digits();
    // Example: with a '.' locale, "1,5" reads as 1.5 for FormatsNumber but is refused for Number,
    // so it stays a text.
    if (i < end && (text[i] == m_decimal || (formatsComma && text[i] == kFormatsDecimal))) {
        plain[n++] = '.';
        ++i;
        mantissa += digits();
    }
    // At least one digit must stand before or after the separator: "5." and ".5" pass, while "."
    // and "-" are refused.
    if (mantissa == 0)
        return std::nullopt;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        plain[n++] = 'e';
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            plain[n++] = char(text[i++].unicode());
        // An exponent needs digits, so "1e" and "1e+" are refused.
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(plain, plain + n, value);
    // Values out of double's range, such as "1e999", are refused and stay texts.
    if (ec != std::errc() || ptr != plain + n || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Falls back to the cell's text whenever its kind does not read it. A time becomes seconds since
// midnight, for example 13:05:30 gives 47130. Times are read only by a reader that reads times
// alone, and dates only by one that reads dates alone.
QJsonValue CellReader::Read(QStringView text, CellKind kind) const
{
    switch (kind) {
    case CellKind::Text:
        break;
    case CellKind::FormatsNumber:
    case CellKind::Number:
        if (const std::optional<double> value = Number(text, kind == CellKind::FormatsNumber))
            return *value;
        break;
    case CellKind::Time:
        if (m_time.ReadsTimes())
            if (const auto f = m_time.Read(text))
                return QJsonObject{{QStringLiteral("time"), double(f->hour * 3600 + f->minute * 60 + f->second)},
                                   {QStringLiteral("format"), m_time.Code()}};
        break;
    case CellKind::Date:
        if (m_date.ReadsDates())
            if (const auto f = m_date.Read(text))
                return QJsonObject{{QStringLiteral("date"), QDate(f->year, f->month, f->day).toString(Qt::ISODate)},
                                   {QStringLiteral("format"), m_date.Code()}};
        break;
    }
    return text.toString();
}

QJsonValue Cell(const QString &text, CellKind kind, const PasteRules &rules)
{
    // Builds a whole reader for one cell; for many cells a single CellReader, as Calc uses, avoids
    // splitting the formats each time.
    return CellReader(rules).Read(text, kind);
}

// Literal text gathered between letters is quoted by Literal and placed before the next keyword. A
// letter run with no code, a double quote inside literal text, or an unclosed quote gives empty.
// Example: "hh:mm AP" gives HH:MM AM/PM.
QString SpreadsheetFormat(const QString &qtFormat)
{
    bool ok = false;
    const std::vector<FormatPiece> pieces = FormatPieces(qtFormat, &ok);
    if (!ok)
        return QString();
    QString code, literal;
    for (const FormatPiece &p : pieces) {
        QString keyword;
        if (p.letter.isNull()) {
            literal += p.literal;
            continue;
        }
        // Both the two-long "AP"/"ap" and the lone "A"/"a" map to the same keyword.
        if (p.letter == QLatin1Char('A') || p.letter == QLatin1Char('a'))
            // "AP" / "ap" or "A" / "a": the half of the day.
            keyword = p.letter == QLatin1Char('A') ? QStringLiteral("AM/PM") : QStringLiteral("am/pm");
        else
            keyword = Keyword(p.letter, p.run);
        if (keyword.isEmpty())
            return QString();
        const QString quoted = Literal(literal);
        if (quoted.isEmpty() && !literal.isEmpty())
            return QString();
        code += quoted + keyword;
        literal.clear();
    }
    // Literal text after the last letter is added here.
    const QString quoted = Literal(literal);
    if (quoted.isEmpty() && !literal.isEmpty())
        return QString();
    return code + quoted;
}

} // namespace OfficeJobs
