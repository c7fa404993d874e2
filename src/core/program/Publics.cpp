/*
 * Holds program-wide helpers: the program and project folders and the help viewer in
 * function-local statics, number text in both directions under the release's behaviour switches,
 * data file lookup, and texts for times, dates and durations. Dates are day counts from 30
 * December 1899, with the time of day as the fraction, and Split breaks them into a day and
 * milliseconds. FindDataFile reads the stored folders, so the folders must be set before any
 * lookup.
 */
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/text/Numbers.h"
#include "core/files/WinPath.h"
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <charconv>
#include <cmath>
#include <optional>

namespace Publics {
namespace {

QString &ProgramFolderStore()
{
    static QString folder;
    return folder;
}

QString &ProjectFolderStore()
{
    static QString folder;
    return folder;
}

ClassHelpViewer &HelpViewerStore()
{
    static ClassHelpViewer viewer;
    return viewer;
}

// Number text keeps eight significant digits and pads exponents to four digits, as in "1.5E+0010".
constexpr int kSignificantDigits = 8;
constexpr int kExponentDigits = 4;
constexpr int64_t kMsPerDay = 86400000;
constexpr int64_t kSecondsPerDay = 86400;

// The decimal digits of a finite, non-zero magnitude rounded to `precision`
// significant digits, trailing zeros dropped, and the decimal exponent of the
// first digit. The value is first written with 18 digits and then rounded
// half up on those decimals, so a value typed as 0.123456785 shows its last
// digit rounded up, as a user reading the text expects.
struct Decimal {
    QByteArray digits;
    int exponent = 0;
};

Decimal ToDecimal(Extended magnitude, int precision)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 17);
    const std::string_view text(buf, res.ptr - buf); // "d.ddddddddddddddddde+XX"
    const size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits.append(c);
    // from_chars rejects a leading '+', so it is skipped; a '-' stays and makes the exponent
    // negative.
    const size_t expStart = text[e + 1] == '+' ? e + 2 : e + 1;
    std::from_chars(text.data() + expStart, text.data() + text.size(), d.exponent);

    // Rounding is half up on the decimal text: only the first dropped digit decides, and 5 or more
    // rounds up.
    const bool roundUp = d.digits.size() > precision && d.digits[precision] >= '5';
    d.digits.truncate(precision);
    if (roundUp) {
        int i = precision - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // Every kept digit was 9. At eight digits, 9.99999996 becomes 1 followed by zeros and
            // the exponent grows by one, so it reads as 10.
            d.digits.prepend('1');
            d.digits.truncate(precision);
            ++d.exponent;
        }
    }
    // Trailing zeros are dropped, but at least one digit stays, so exactly ten keeps "1".
    while (d.digits.size() > 1 && d.digits.endsWith('0'))
        d.digits.chop(1);
    return d;
}

// Splits a date-time into its day number and the milliseconds of its time of
// day: rounded to whole milliseconds first, the day counted toward zero and
// the time taken from the magnitude, as the system's date-time value does.
struct DateTimeParts {
    int64_t day = 0;
    int64_t msOfDay = 0;
};

DateTimeParts Split(double dateTime)
{
    // For -1.25, -108000000 ms gives day -1 by truncation and a remainder of -21600000, whose
    // magnitude is 06:00.
    const int64_t ms = Num::Round(static_cast<Extended>(dateTime) * kMsPerDay);
    const int64_t msOfDay = ms % kMsPerDay;
    return {ms / kMsPerDay, msOfDay < 0 ? -msOfDay : msOfDay};
}

QString LongTimeText(int64_t msOfDay)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(msOfDay)).toString(QStringLiteral("hh:mm:ss"));
}

// A path that exists as a file, found without regard to case; empty otherwise.
// Folders do not count: a data file name must not resolve to a folder.
QString ExistingFile(const QString &path)
{
    const QString found = WinPath::FindExisting(path);
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

} // namespace

QString ProgramFolder() { return ProgramFolderStore(); }
void SetProgramFolder(const QString &folder) { ProgramFolderStore() = folder; }
QString ProjectFolder() { return ProjectFolderStore(); }
void SetProjectFolder(const QString &folder) { ProjectFolderStore() = folder; }

// NaN, infinity and zero are written by name. Everything else goes through ToDecimal, and the
// exponent after rounding picks the layout, so 99999999.6 turns into "1E+0008".
QString FloatToText(Extended value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    const QChar point = Release::Behaviour().numberTextPoint;
    const Decimal d = ToDecimal(std::fabs(value), kSignificantDigits);
    const QString digits = QString::fromLatin1(d.digits);
    QString text = value < 0 ? QStringLiteral("-") : QString();

    // The scientific form is used from eight digits before the point or below 1E-5: 123456789
    // gives "1.2345679E+0008".
    if (d.exponent >= kSignificantDigits || d.exponent < -5) {
        text += digits.left(1);
        if (digits.size() > 1)
            text += point + digits.mid(1);
        text += d.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        text += QString::number(std::abs(d.exponent)).rightJustified(kExponentDigits, QLatin1Char('0'));
    } else if (d.exponent >= 0) {
        const int intDigits = d.exponent + 1;
        // Missing integer digits are zeros: 1200 has the digits "12" and exponent 3, and is
        // written "1200".
        text += digits.left(intDigits).leftJustified(intDigits, QLatin1Char('0'));
        if (digits.size() > intDigits)
            text += point + digits.mid(intDigits);
    } else {
        // 0.00012 has exponent -4, so three zeros follow the point before the digits "12".
        text += QStringLiteral("0") + point + QString(-d.exponent - 1, QLatin1Char('0')) + digits;
    }
    return text;
}

Extended TextToFloat(const QString &text)
{
    // With fullTextToNumber off, only a number at the start counts. With it on, any text that
    // contains TRUE in any case reads as 5.
    if (!Release::Behaviour().fullTextToNumber)
        return formats::LeadingNumber(text);
    if (text.contains(QLatin1String("TRUE"), Qt::CaseInsensitive))
        return 5.0L;
    return formats::TextToNumber(text);
}

void ShowHelp(int32_t context)
{
    ShowClassHelp(QString(), context);
}

void ShowClassHelp(const QString &className, int32_t context)
{
    const ClassHelpViewer &viewer = HelpViewerStore();
    // Without a viewer, help does nothing. The file path is the program folder and the help file
    // joined by plain concatenation.
    if (viewer)
        viewer(ProgramFolder() + Release::Current().helpFile, context, className);
}

void SetHelpViewer(HelpViewer viewer)
{
    // An empty viewer clears the store instead of being wrapped, so ShowClassHelp still sees no
    // viewer.
    if (!viewer) {
        HelpViewerStore() = {};
        return;
    }
    HelpViewerStore() = [viewer = std::move(viewer)](const QString &helpFile, int32_t context, const QString &) {
        viewer(helpFile, context);
    };
}

void SetClassHelpViewer(ClassHelpViewer viewer)
{
    HelpViewerStore() = std::move(viewer);
}

QString FindDataFile(const QString &name)
{
    const QString filePart = WinPath::FilePart(name);
    // Only the file part of `name` is looked up in the two folders, so any folder it names is
    // ignored there.
    const QString inData = WinPath::Join(WinPath::Join(ProgramFolder(), QStringLiteral("Data")), filePart);
    if (!filePart.isEmpty()) {
        // The program's "Data" folder wins over the project's folder.
        if (const QString found = ExistingFile(inData); !found.isEmpty())
            return found;
        if (!ProjectFolder().isEmpty())
            if (const QString found = ExistingFile(WinPath::Join(ProjectFolder(), filePart)); !found.isEmpty())
                return found;
    }
    if (name.isEmpty())
        return name;
    if (const QString found = ExistingFile(name); !found.isEmpty())
        return found;
    // Found nowhere: the caller reports the missing file under this path.
    return inData;
}

QStringList FindDataFiles(const QStringList &names)
{
    QStringList found;
    // Blank names are skipped, so the result can be shorter than `names`; every other name yields
    // a path, whether it was found or not.
    for (const QString &name : names)
        if (!name.trimmed().isEmpty())
            found << FindDataFile(name);
    return found;
}

QString ValidFileName(const QString &text)
{
    static const QString forbidden = QStringLiteral("\"*/:<>?\\|");
    QString result = text;
    // Each of the nine forbidden characters becomes an underscore; the length and all other
    // characters stay as they are.
    for (QChar &c : result)
        if (forbidden.contains(c))
            c = QLatin1Char('_');
    return result;
}

QString TimeToText(bool cutZeros, double start, double seconds)
{
    // Negative seconds count as 0, the fraction included.
    const double positive = seconds > 0 ? seconds : 0.0;
    // Whole seconds are split into days and a time of day, and the fraction is rounded to
    // milliseconds separately.
    const int64_t s = Num::Trunc(positive);
    const int64_t days = s / kSecondsPerDay;
    int64_t hour = s / 3600 % 24;
    int64_t minute = s % 3600 / 60;
    int64_t second = s % 60;

    int64_t ms = Num::Round((positive - std::trunc(positive)) * 1000.0);
    // Rounding can reach 1000 ms. From start 0, 59.9996 s gives 1000, which is carried into
    // 00:01:00,000, or 00:01:00 when zeros are cut.
    if (ms == 1000) {
        ms = 0;
        if (++second == 60) {
            second = 0;
            if (++minute == 60) {
                minute = 0;
                hour = (hour + 1) % 24;
            }
        }
    }

    QString msText = QString::number(ms).rightJustified(3, QLatin1Char('0'));
    // Cutting zeros drops trailing zeros: 500 ms shows as ",5", and 0 ms leaves no comma at all.
    if (cutZeros)
        while (msText.endsWith(QLatin1Char('0')))
            msText.chop(1);

    const double clock = start + static_cast<double>(days)
                         + static_cast<double>(hour * 3600 + minute * 60 + second) / kSecondsPerDay;
    QString text = LongTimeText(Split(clock).msOfDay);
    if (!msText.isEmpty())
        text += QLatin1Char(',') + msText;
    return text;
}

QString DateToText(double start, double seconds)
{
    return DateToText(start, seconds, QLocale::system());
}

QString DateToText(double start, double seconds, const QLocale &locale)
{
    // Hours, minutes and whole seconds are split off in turn, dropping fractions. From day 0,
    // 90000 s reaches day 1, 31 December 1899, in the locale's short format.
    const int64_t hours = Num::Trunc(seconds / 3600.0);
    const double rest = seconds - static_cast<double>(hours) * 3600.0;
    const int64_t minutes = Num::Trunc(rest / 60.0);
    const int64_t secs = Num::Trunc(rest - static_cast<double>(minutes) * 60.0);
    const double moment = start + static_cast<double>(hours / 24)
                          + static_cast<double>(hours % 24 * 3600 + minutes * 60 + secs) / kSecondsPerDay;
    const QDate date = QDate(1899, 12, 30).addDays(Split(moment).day);
    return locale.toString(date, locale.dateFormat(QLocale::ShortFormat));
}

QString DurationToText(double seconds)
{
    const Extended magnitude = std::fabs(static_cast<Extended>(seconds));
    int64_t n = Num::Trunc(magnitude);
    // Half up, as the fixed format rounds; 0.9996 carries into the next
    // second rather than showing ".000" behind the old one.
    int64_t ms = static_cast<int64_t>(std::floor((magnitude - std::trunc(magnitude)) * 1000.0L + 0.5L));
    // A carry adds a whole second: 1.9996 s gives ms 1000, which reads as 2 s with no fraction.
    if (ms >= 1000) {
        ms -= 1000;
        ++n;
    }

    QString text;
    const auto twoDigits = [&text](int64_t v) {
        // A leading zero appears only after an earlier unit: 5 s alone reads "5", but 65 s reads
        // "1:05".
        return (!text.isEmpty() && v < 10 ? QStringLiteral("0") : QString()) + QString::number(v);
    };
    // This branch covers a whole day or more: 90061.5 s reads "1d 1h 01:01.500".
    if (n > kSecondsPerDay - 1) {
        text += QString::number(n / kSecondsPerDay) + QStringLiteral("d ");
        n %= kSecondsPerDay;
    }
    if (n >= 3600) {
        text += QString::number(n / 3600) + QStringLiteral("h ");
        n %= 3600;
    }
    if (n >= 60) {
        text += twoDigits(n / 60) + QLatin1Char(':');
        n %= 60;
    }
    text += twoDigits(n);
    if (seconds < 0)
        text.prepend(QLatin1Char('-'));
    if (ms != 0)
        text += QLatin1Char('.') + QString::number(ms).rightJustified(3, QLatin1Char('0'));
    return text;
}

} // namespace Publics

namespace formats {
namespace {

// "$" followed by hexadecimal digits whose value fits 32 bits, read as a
// signed two's-complement Integer.
std::optional<int32_t> ReadHex(QStringView digits)
{
    // Empty text or any non-hex character fails. So does a value past 32 bits, which is checked
    // after each digit so the 64-bit sum cannot overflow.
    if (digits.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (QChar c : digits) {
        const int digit = QStringView(u"0123456789abcdef").indexOf(c.toLower());
        if (digit < 0 || c.unicode() > 0x7f)
            return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(digit);
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    // The 32 bits are taken as signed: "$FFFFFFFF" reads -1 and "$7FFFFFFF" reads 2147483647.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool InNumberRun(QChar c)
{
    // These are all the characters that may continue a number. from_chars later takes only the
    // valid prefix of this run, so "1-2" reads 1.
    return IsDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')
           || c == QLatin1Char('E') || c == QLatin1Char('e');
}

} // namespace

Extended TextToNumber(const QString &text)
{
    if (text.startsWith(QLatin1Char('$')))
        if (const auto hex = ReadHex(QStringView(text).mid(1)))
            return *hex;

    QString t;
    t.reserve(text.size());
    // Spaces vanish and every comma becomes a point, so "1 000,5" reads 1000.5.
    for (QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        t += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }

    qsizetype first = 0;
    while (first < t.size() && !IsDigit(t[first]))
        ++first;
    if (first == t.size())
        return 0;
    // A point directly before the first digit belongs to the number: ",5"
    // reads 0.5, not 5.
    if (first > 0 && t[first - 1] == QLatin1Char('.'))
        --first;
    qsizetype end = first;
    while (end < t.size() && InNumberRun(t[end]))
        ++end;

    const QByteArray run = t.mid(first, end - first).toLatin1();
    Extended value = 0;
    // The run starts with a digit, or with a point and a digit, so from_chars can parse it;
    // trailing characters it does not take are ignored.
    const auto res = std::from_chars(run.constData(), run.constData() + run.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Past the range of the type: a negative exponent reads 0, a
        // positive one infinity.
        const std::string_view parsed(run.constData(), res.ptr - run.constData());
        const auto e = parsed.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < parsed.size() && parsed[e + 1] == '-';
        value = tiny ? 0 : HUGE_VALL;
    }
    // Only a '-' directly before the number negates it: "-,5" reads -0.5, but "-x5" reads 5.
    if (first > 0 && t[first - 1] == QLatin1Char('-'))
        value = -value;
    return value;
}

Extended LeadingNumber(const QString &text)
{
    // Only the first comma becomes a point, and the number must start right after leading blanks,
    // with an optional sign: "3,5 V" reads 3.5 and "V 3" reads 0.
    QString t = text.trimmed();
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = QLatin1Char('.');
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    // The match is parsed as a double, so the result has double precision even when Extended is
    // wider.
    const double v = m.captured(0).toDouble(&ok);
    return ok ? Extended(v) : 0;
}

} // namespace formats
