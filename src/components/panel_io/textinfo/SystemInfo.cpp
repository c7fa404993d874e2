/*
 * Answers TSystemInfo's items from the kernel's text files, uname, getpwuid, getrlimit and Qt's
 * locale, screen and system queries, read anew on each call. Value routes an index: 9..36 go to
 * Locale, 37..44 to Memory, 2, 52, 53 and 56 to Screen, and the rest are answered in Value itself.
 * File reads go through ReadSmallFile, which gives empty text for a file it cannot open, so a
 * missing source ends in a fallback value such as "0" rather than an error. The kernel file paths
 * come from m_sources, so the same parsing runs against other files.
 */
#include "components/panel_io/textinfo/SystemInfo.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleHints>
#include <QSysInfo>
#include <QThread>
#include <QTimeZone>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// Boolean items are spelled as the words True and False.
QString Bool(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// Reads at most 1 MiB (1 << 20 bytes) as UTF-8; an unopenable file gives an empty string, which
// the callers' pattern matches then miss.
QString ReadSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(1 << 20));
}

// The first character of a date or time format that is no letter, blank or
// quote: the separator the format uses.
QString FormatSeparator(const QString &format)
{
    // For "dd/MM/yyyy" the letters d and M are skipped and "/" is returned; a format made only of
    // letters, blanks and quotes gives the empty string.
    for (const QChar c : format)
        if (!c.isLetter() && c != u' ' && c != u'\'')
            return QString(c);
    return {};
}

// The group sizes of a formatted number, Windows style ("3;0"): the sizes
// from the right, then 0 when the last size repeats.
QString Grouping(const QString &formatted, const QString &groupSeparator, const QString &decimal)
{
    QString integerPart = formatted;
    // Only the part before the decimal separator is grouped; without a decimal separator the whole
    // text counts.
    if (!decimal.isEmpty() && integerPart.contains(decimal))
        integerPart = integerPart.left(integerPart.indexOf(decimal));
    // No separator, or a number too short to contain one, means no grouping and gives "0".
    if (groupSeparator.isEmpty() || !integerPart.contains(groupSeparator))
        return QStringLiteral("0");
    QStringList groups = integerPart.split(groupSeparator);
    // The leftmost group may be shorter than the group size, so it is dropped before sizes are
    // counted.
    groups.removeFirst();
    QStringList sizes;
    // Walks the groups from the right: "1,234,567.50" leaves ["234","567"], which gives 3 and then
    // a repeated 3, so "3;0"; "12,34,567" leaves ["34","567"], which gives 3 then 2, so "3;2;0".
    for (auto it = groups.crbegin(); it != groups.crend(); ++it) {
        int digits = 0;
        // Only digits are counted, so a currency symbol or blank stuck to a group does not change
        // its size.
        for (const QChar c : *it)
            digits += c.isDigit();
        // A size is recorded only when it differs from the one before, so repeated sizes collapse
        // into one.
        if (sizes.isEmpty() || sizes.back() != QString::number(digits))
            sizes << QString::number(digits);
    }
    // A closing 0 is appended to every list that reaches this point.
    sizes << QStringLiteral("0");
    return sizes.join(u';');
}

// The number of a pattern in a list of Windows patterns: "1" the number,
// "$" the currency symbol, "-" the sign; -1 when none matches.
int PatternIndex(QString text, const QString &symbol, const QString &sign, const QStringList &patterns)
{
    // Plain numbers pass an empty symbol, and then this replacement is skipped.
    if (!symbol.isEmpty())
        text.replace(symbol, QStringLiteral("$"));
    text.replace(sign, QStringLiteral("-"));
    // Digit runs joined by '.', ',', a no-break space, a narrow no-break space or an apostrophe
    // collapse into a single "1", so "-$1.50" becomes "-$1" and "1.234,50 $" becomes "1 $".
    text.replace(QRegularExpression(QStringLiteral("[0-9]+([.,\\x{a0}\\x{202f}'][0-9]+)*")), QStringLiteral("1"));
    // The no-break spaces left over become plain blanks, so they compare equal to the blanks in
    // the patterns.
    text.replace(QChar(0xA0), u' ');
    text.replace(QChar(0x202F), u' ');
    // Gives -1 when the normalised text is not in the list; each caller maps that case to its own
    // default.
    return int(patterns.indexOf(text));
}

} // namespace

std::optional<uint64_t> TSystemInfo::MemInfoBytes(const QString &field) const
{
    const QString text = ReadSmallFile(m_sources.MemInfo);
    // The field name is escaped and anchored at a line start, so "MemTotal" cannot match inside
    // another field. The value is in kB, so "MemTotal: 16384 kB" gives 16384 * 1024 = 16777216.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(\\d+)\\s*kB").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toULongLong() * 1024;
}

bool TSystemInfo::LedLit(const QString &suffix) const
{
    const QDir leds(m_sources.Leds);
    // Any LED directory whose name ends with the suffix, in any letter case, counts as lit when
    // its brightness reads above 0. An unreadable brightness file gives empty text, which toInt
    // turns into 0.
    for (const QString &name : leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name.endsWith(suffix, Qt::CaseInsensitive) &&
            ReadSmallFile(leds.filePath(name + QStringLiteral("/brightness"))).trimmed().toInt() > 0)
            return true;
    return false;
}

QString TSystemInfo::Memory(int index) const
{
    // A missing field is shown as "0" rather than as empty text.
    const auto text = [](std::optional<uint64_t> v) { return v ? QString::number(*v) : QStringLiteral("0"); };
    const auto total = MemInfoBytes(QStringLiteral("MemTotal"));
    const auto available = MemInfoBytes(QStringLiteral("MemAvailable"));
    switch (index) {
    case 37: // MemoryLoaded: the share of physical memory in use, in percent
        // A zero total returns early, which keeps the division below from dividing by zero.
        if (!total || !available || *total == 0)
            return QStringLiteral("0");
        // With total 16000000 and available 4000000 this gives 12000000 * 100 / 16000000 = 75.
        // std::min keeps the unsigned subtraction from wrapping when available exceeds total.
        return QString::number((*total - std::min(*available, *total)) * 100 / *total);
    case 38: { // MemPageFree: what can still be committed
        const auto limit = MemInfoBytes(QStringLiteral("CommitLimit"));
        const auto committed = MemInfoBytes(QStringLiteral("Committed_AS"));
        if (!limit || !committed)
            return QStringLiteral("0");
        // When more is committed than the limit allows, the result is clamped to 0 rather than
        // wrapping around.
        return QString::number(*limit > *committed ? *limit - *committed : 0);
    }
    case 39: return text(MemInfoBytes(QStringLiteral("CommitLimit")));
    case 40: return text(available);
    case 41: return text(total);
    case 42: return QStringLiteral("0"); // MemVirtExtended
    case 43:
    case 44: {
        // The process's address space: its limit, else the user half of a
        // 47-bit address space; free is what the process has not mapped.
        rlimit limit{};
        // (1 << 47) - 4096 = 140737488351232 bytes, used when no RLIMIT_AS limit is set.
        uint64_t space = (uint64_t(1) << 47) - 4096;
        if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            space = limit.rlim_cur;
        // Item 44 is the whole space; item 43 subtracts what the process has mapped.
        if (index == 44)
            return QString::number(space);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^VmSize:\\s*(\\d+)\\s*kB"), QRegularExpression::MultilineOption)
                .match(ReadSmallFile(m_sources.ProcessStatus));
        // VmSize is in kB; without it the whole space counts as free, and a size above the space
        // gives 0.
        const uint64_t used = m.hasMatch() ? m.captured(1).toULongLong() * 1024 : 0;
        return QString::number(space > used ? space - used : 0);
    }
    default: return {};
    }
}

QString TSystemInfo::Screen(int index) const
{
    // Only a QGuiApplication has screens, so a non-GUI application, or one without a primary
    // screen, gets "0" for every screen item.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen)
        return QStringLiteral("0");
    switch (index) {
    case 2: return QString::number(screen->depth());
    case 52: return QString::number(screen->geometry().height());
    // The logical DPI is rounded to whole dots, e.g. 96.0 gives 96.
    case 53: return QString::number(qRound(screen->logicalDotsPerInch()));
    case 56: return QString::number(screen->geometry().width());
    default: return {};
    }
}

QString TSystemInfo::Locale(int index) const
{
    const QLocale l = QLocale::system();
    // A fixed amount, 1234567.5, is formatted so that its separators and decimal digits can be
    // read back. With seven integer digits it has two group boundaries and a fractional part.
    const QString currency = l.toCurrencyString(1234567.5);
    const QString symbol = l.currencySymbol(QLocale::CurrencySymbol);
    // The separators of the currency text: the last non-digit before the
    // last two digit run is the decimal one.
    const QRegularExpressionMatch money =
        QRegularExpression(QStringLiteral("1(\\D?)234(\\D?)567(\\D)(\\d+)")).match(currency);
    switch (index) {
    case 9: return l.pmText();
    case 10: return QStringLiteral("1"); // Gregorian, the calendar of QLocale
    // The currency's decimal digits are the length of the fraction capture, e.g. 2 for "50".
    case 11: return money.hasMatch() ? QString::number(money.captured(4).size()) : QStringLiteral("0");
    // Currency grouping uses the separators found in the currency text, which can differ from
    // those used for plain numbers.
    case 12: return Grouping(currency, money.hasMatch() ? money.captured(1) : QString(),
                             money.hasMatch() ? money.captured(3) : QString());
    case 13: return symbol;
    case 14: return FormatSeparator(l.dateFormat(QLocale::ShortFormat));
    case 15: return l.decimalPoint();
    case 16: return QStringLiteral("2");
    case 17: return QString::number(int(l.firstDayOfWeek()) - 1); // 0 Monday .. 6 Sunday
    case 18: return QStringLiteral("2"); // ISO 8601 weeks, as QDate numbers them
    case 19: return l.currencySymbol(QLocale::CurrencyIsoCode);
    case 20: {
        // For "a, b and c" the text between the 'a' and the 'b' is ", ", which trims to ",".
        const QString list = l.createSeparatedList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        return list.mid(1, list.indexOf(u'b') - 1).trimmed();
    }
    case 21: return l.dateFormat(QLocale::LongFormat);
    // Any system other than metric, including both imperial kinds, gives 1.
    case 22: return l.measurementSystem() == QLocale::MetricSystem ? QStringLiteral("0") : QStringLiteral("1");
    case 23: return money.hasMatch() ? money.captured(3) : l.decimalPoint();
    case 24: return l.amText();
    case 25: {
        static const QStringList patterns = {
            QStringLiteral("($1)"),  QStringLiteral("-$1"),   QStringLiteral("$-1"),  QStringLiteral("$1-"),
            QStringLiteral("(1$)"),  QStringLiteral("-1$"),   QStringLiteral("1-$"),  QStringLiteral("1$-"),
            QStringLiteral("-1 $"),  QStringLiteral("-$ 1"),  QStringLiteral("1 $-"), QStringLiteral("$ 1-"),
            QStringLiteral("$ -1"),  QStringLiteral("1- $"),  QStringLiteral("($ 1)"), QStringLiteral("(1 $)")};
        // std::max maps a text that matches no pattern to 0, the first pattern.
        return QString::number(std::max(0, PatternIndex(l.toCurrencyString(-1.5), symbol, l.negativeSign(), patterns)));
    }
    case 26: {
        static const QStringList patterns = {QStringLiteral("(1)"), QStringLiteral("-1"), QStringLiteral("- 1"),
                                             QStringLiteral("1-"), QStringLiteral("1 -")};
        // The plain number -1.5 is matched against the patterns; no match gives 1, the "-1"
        // pattern.
        const int i = PatternIndex(l.toString(-1.5), QString(), l.negativeSign(), patterns);
        return QString::number(i < 0 ? 1 : i);
    }
    case 27: return l.negativeSign();
    // 1234567890.5 with one decimal has three group boundaries, e.g. "1,234,567,890.5", which
    // gives "3;0".
    case 28: return Grouping(l.toString(1234567890.5, 'f', 1), l.groupSeparator(), l.decimalPoint());
    case 29: return l.positiveSign();
    case 30: return l.dateFormat(QLocale::ShortFormat);
    case 31: return l.timeFormat(QLocale::ShortFormat);
    // Uses the currency text's thousands separator, and the number one when the currency text did
    // not match.
    case 32: return money.hasMatch() ? money.captured(2) : l.groupSeparator();
    case 33: return l.groupSeparator();
    case 34: return l.timeFormat(QLocale::LongFormat);
    case 35: return FormatSeparator(l.timeFormat(QLocale::ShortFormat));
    case 36: return l.zeroDigit();
    default: return {};
    }
}

QString TSystemInfo::Value(int index) const
{
    // Locale and memory items lie in contiguous ranges and are sent on before the switch below.
    if (index >= 9 && index <= 36)
        return Locale(index);
    if (index >= 37 && index <= 44)
        return Memory(index);
    switch (index) {
    case 0: { // BuildNumber: the kernel's build count ("#N" of its version)
        utsname u{};
        if (uname(&u) != 0)
            return QStringLiteral("0");
        // The digits after the first '#' in uname's version string, e.g. "#1 SMP ..." gives "1";
        // no '#' gives "0".
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("#(\\d+)")).match(QString::fromUtf8(u.version));
        return m.hasMatch() ? m.captured(1) : QStringLiteral("0");
    }
    case 1: return Bool(LedLit(QStringLiteral("capslock")));
    case 2:
    case 52:
    case 53:
    case 56: return Screen(index);
    case 3: return QSysInfo::machineHostName();
    case 4: {
        // The effective user's account name, or the USER environment variable when that user has
        // no passwd entry.
        const passwd *pw = getpwuid(geteuid());
        return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::fromLocal8Bit(qgetenv("USER"));
    }
    case 5: return QLocale::languageToString(QLocale::system().language());
    case 6: return Bool(true); // Qt draws this program's text smoothed
    case 7: return QStringLiteral("0");
    case 8: {
        // Without a GUI application there are no style hints to read, so the rate is 0.
        const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
        return QString::number(gui ? QGuiApplication::styleHints()->keyboardAutoRepeatRate() : 0);
    }
    case 45: return Bool(LedLit(QStringLiteral("numlock")));
    case 46: return QSysInfo::prettyProductName();
    case 47: return Bool(false);
    case 48: return QString::number(QThread::idealThreadCount());
    case 49: {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^model name\\s*:\\s*(.+)$"), QRegularExpression::MultilineOption)
                .match(ReadSmallFile(m_sources.CpuInfo));
        // The first "model name" entry in cpuinfo; when there is none, the CPU architecture name
        // such as x86_64.
        return m.hasMatch() ? m.captured(1).trimmed() : QSysInfo::currentCpuArchitecture();
    }
    case 50:
    case 51: return {};
    case 54: return Bool(false);
    case 55: return QStringLiteral("0");
    case 57: return Bool(LedLit(QStringLiteral("scrolllock")));
    case 58: return Bool(false);
    // The temporary directory, in native form and always ending with a separator.
    case 59: return QDir::toNativeSeparators(QDir::tempPath()) + QDir::separator();
    case 60: return QString::fromUtf8(QTimeZone::systemTimeZoneId());
    // offsetFromUtc gives seconds at the current moment, so the result follows daylight saving;
    // e.g. UTC+2 gives 7200 / 60 = 120.
    case 61: return QString::number(QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTime()) / 60);
    case 62: return QSysInfo::kernelVersion();
    case 63:
    case 64: return Bool(false);
    case 65: return QStringLiteral("/");
    case 66: return QStringLiteral("/usr/lib/");
    default: return {};
    }
}
