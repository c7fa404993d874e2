#include "core/text/Format.h"
#include "core/text/Numbers.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace formats {
namespace {

constexpr int kRecordVersion = 1;
constexpr int kGeneralPrecision = 15;
constexpr int kMaxPrecision = 18; // what an 80-bit float can carry
constexpr double kFloatLimit = 1e12;
constexpr double kHexLimit = 4294967295.0;

// A magnitude as decimal digits: value = d0.d1d2... * 10^exponent. An empty
// digit string is zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The 18 significant digits of a magnitude, as the 80-bit conversion of the
// value sees it; rounding to fewer digits then works on these digits (half
// up), so 2.5 and 0.125 round the way a user reading them expects.
Decimal EighteenDigits(double magnitude)
{
    Decimal d;
    if (magnitude == 0)
        return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long double>(magnitude),
                                   std::chars_format::scientific, kMaxPrecision - 1);
    const std::string text(buf, res.ptr);
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits.push_back(text[i]);
    d.exponent = std::stoi(text.substr(e + 1));
    return d;
}

// Keeps the first `keep` digits (zeros appended when there are fewer),
// rounding half up on the first dropped digit. keep <= 0 can still round up
// to a single "1" one place above the first digit.
Decimal RoundTo(Decimal d, int keep)
{
    if (d.digits.empty() || keep < 0)
        return {};
    const bool up = keep < int(d.digits.size()) && d.digits[keep] >= '5';
    d.digits.resize(keep, '0');
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.resize(keep > 0 ? keep : 1);
            ++d.exponent;
        }
    }
    if (d.digits.find_first_not_of('0') == std::string::npos)
        return {};
    return d;
}

// "%.*f" with "." as point, rounded half up on the 18-digit value. A value
// that rounds to zero loses its sign.
QString FixedText(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, kMaxPrecision);
    const Decimal d = EighteenDigits(std::fabs(value));
    const Decimal r = RoundTo(d, d.exponent + 1 + decimals);
    std::string scaled = "0";
    if (!r.digits.empty()) {
        scaled = r.digits;
        scaled.resize(size_t(r.exponent + 1 + decimals), '0');
    }
    if (int(scaled.size()) <= decimals)
        scaled.insert(0, size_t(decimals + 1) - scaled.size(), '0');
    std::string text = scaled.substr(0, scaled.size() - decimals);
    if (decimals > 0)
        text += '.' + scaled.substr(scaled.size() - decimals);
    if (value < 0 && !r.digits.empty())
        text.insert(0, 1, '-');
    return QString::fromStdString(text);
}

QString Overflow(int count)
{
    return QString(std::max(count, 0), QLatin1Char('>'));
}

QString NonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString SystemDecimalPoint()
{
    return QLocale().decimalPoint();
}

// The system's general conversion with 15 significant digits: plain digits
// unless the number has more than 15 integer digits or is below 0.00001,
// then "d,dddE[-]x" without exponent padding.
QString GeneralText(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    Decimal d = RoundTo(EighteenDigits(std::fabs(value)), kGeneralPrecision);
    if (d.digits.empty())
        return QStringLiteral("0");
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    const QString point = SystemDecimalPoint();
    const QString digits = QString::fromStdString(d.digits);
    QString text = value < 0 ? QStringLiteral("-") : QString();
    if (d.exponent + 1 > kGeneralPrecision || d.exponent < -5) {
        text += digits.left(1);
        if (digits.size() > 1)
            text += point + digits.mid(1);
        text += QLatin1Char('E') + QString::number(d.exponent);
    } else if (d.exponent >= 0) {
        const QString whole = digits.left(d.exponent + 1).leftJustified(d.exponent + 1, QLatin1Char('0'));
        text += whole;
        if (digits.size() > d.exponent + 1)
            text += point + digits.mid(d.exponent + 1);
    } else {
        text += QLatin1Char('0') + point + QString(-d.exponent - 1, QLatin1Char('0')) + digits;
    }
    return text;
}

// The system's exponent format: "d,ddd" with `precision` digits, "E", the
// exponent's sign and at least two exponent digits.
QString ExponentText(double value, int precision)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    precision = std::clamp(precision, 1, kMaxPrecision);
    Decimal d = RoundTo(EighteenDigits(std::fabs(value)), precision);
    if (d.digits.empty())
        d.digits.assign(size_t(precision), '0');
    const QString digits = QString::fromStdString(d.digits);
    QString text = value < 0 ? QStringLiteral("-") : QString();
    text += digits.left(1);
    if (precision > 1)
        text += SystemDecimalPoint() + digits.mid(1);
    text += QLatin1Char('E');
    text += QLatin1Char(d.exponent < 0 ? '-' : '+');
    text += QString::number(std::abs(d.exponent)).rightJustified(2, QLatin1Char('0'));
    return text;
}

// Moves a "-" or "+" found after the first position to the first position.
void MoveSignToFront(QString &t)
{
    for (int i = 1; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')) {
            t[0] = t[i];
            t[i] = QLatin1Char(' ');
            return;
        }
    }
}

QString FormatFixed(uint8_t kindFlags, int digits, int decimals, double value)
{
    decimals = std::max(decimals, 0);
    const int width = decimals == 0 ? digits + 1 : digits + decimals + 2;
    if (!std::isfinite(value))
        return QLatin1Char(value < 0 ? '-' : ' ') + Overflow(width - 1);
    QString t = FixedText(value, decimals);
    if (t.size() < width)
        t = t.rightJustified(width, QLatin1Char(' '));
    if (value < 0 && t.size() > width)
        return QLatin1Char('-') + Overflow(width - 1);
    if (value > 0 && (t.size() > width || t[0] != QLatin1Char(' ')))
        return QLatin1Char(' ') + Overflow(width - 1);

    MoveSignToFront(t);
    if (kindFlags & fkNoLeadingZeros) {
        // The sign walks right over the blanks, so it ends directly before
        // the first digit.
        for (int i = 1; i < t.size(); ++i) {
            if (t[i] == QLatin1Char(' ')) {
                t[i] = t[i - 1];
                t[i - 1] = QLatin1Char(' ');
            }
        }
    } else {
        for (int i = 1; i < t.size(); ++i)
            if (t[i] == QLatin1Char(' '))
                t[i] = QLatin1Char('0');
    }
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString FormatFloat(int digits, double value)
{
    const QString overflow = QLatin1Char(value < 0 ? '-' : ' ') + Overflow(digits + 1);
    if (!std::isfinite(value) || value > kFloatLimit || value < -kFloatLimit)
        return overflow;
    const QString t = FixedText(value, digits);
    const bool negative = t.startsWith(QLatin1Char('-'));
    const int n = int(t.size()) - digits - 1 - (negative ? 1 : 0);
    const int k = digits - n;
    if (k < 0)
        return overflow;
    // The kept decimals are cut from the already rounded text.
    const int whole = negative ? n + 1 : n;
    QString r = t.left(whole);
    if (k > 0)
        r += t.mid(whole, k + 1);
    if (!negative)
        r.prepend(QLatin1Char(' '));
    r.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!r.contains(QLatin1Char(',')))
        r += QLatin1Char(' ');
    MoveSignToFront(r);
    return r;
}

QString FormatHex(int digits, double value)
{
    if (!(value >= 0) || value > kHexLimit)
        return Overflow(digits);
    const QString t = QString::number(qulonglong(Num::Trunc(value)), 16).toUpper();
    if (t.size() > digits)
        return Overflow(digits);
    return t.rightJustified(digits, QLatin1Char('0'));
}

QString FormatBinary(int digits, double value)
{
    // Up to 63 digits fit the integer the value is cut to.
    const int bits = std::min(digits, 63);
    if (!(value >= 0) || digits <= 0)
        return Overflow(digits);
    const int64_t whole = Num::Trunc(value);
    if (uint64_t(whole) > (uint64_t(1) << bits) - 1)
        return Overflow(digits);
    return QString::number(qulonglong(whole), 2).rightJustified(digits, QLatin1Char('0'));
}

} // namespace

uint8_t DecidingKind(uint8_t kindFlags)
{
    for (uint8_t kind : {fkUnformatted, fkExponential, fkFixed, fkFloat, fkHex, fkBinary})
        if (kindFlags & kind)
            return kind;
    return 0;
}

bool HasSignPosition(uint8_t kindFlags)
{
    const uint8_t kind = DecidingKind(kindFlags);
    return kind == fkFixed || kind == fkFloat || kind == fkExponential;
}

QString FormatNumber(uint8_t kindFlags, int32_t digits, int32_t decimals, double value)
{
    digits = std::clamp(digits, 0, kMaxDigits);
    decimals = std::clamp(decimals, 0, kMaxDigits);
    switch (DecidingKind(kindFlags)) {
    case fkUnformatted:
        return GeneralText(value);
    case fkExponential:
        return (value >= 0 ? QStringLiteral(" ") : QString()) + ExponentText(value, digits);
    case fkFixed:
        return FormatFixed(kindFlags, digits, decimals, value);
    case fkFloat:
        return FormatFloat(digits, value);
    case fkHex:
        return FormatHex(digits, value);
    case fkBinary:
        return FormatBinary(digits, value);
    default:
        return {};
    }
}

QString FormatKindName(uint8_t kindFlags)
{
    // A later match replaces an earlier one.
    QString name;
    if (kindFlags & fkFloat)
        name = Translator::Translate(QStringLiteral("Fliesskomma"));
    if (kindFlags & fkFixed)
        name = Translator::Translate(QStringLiteral("Fest"));
    if (kindFlags & fkHex)
        name = Translator::Translate(QStringLiteral("Hexadezimal"));
    if (kindFlags & fkBinary)
        name = Translator::Translate(QStringLiteral("Binär"));
    if (kindFlags & fkExponential)
        name = Translator::Translate(QStringLiteral("Exponentiell"));
    if (kindFlags & fkUnformatted)
        name = Translator::Translate(QStringLiteral("Unformatiert")) + QStringLiteral("/$String");
    return name;
}

} // namespace formats

namespace {

constexpr uint8_t kStoredBits[] = {1, 2, 4, 8, 16, 32, 64};

} // namespace

QString TFormat::FormatValue(double value) const
{
    QString t = formats::FormatNumber(Flags, Digits, Decimals, value);
    if (Plus && formats::HasSignPosition(Flags) && !t.isEmpty()) {
        if (Flags & formats::fkNoLeadingZeros) {
            int i = 0;
            while (i < t.size() - 1 && t[i] == QLatin1Char(' '))
                ++i;
            if (i > 0 && t[i] != QLatin1Char('-'))
                t[i - 1] = QLatin1Char('+');
        } else if (t[0] == QLatin1Char(' ')) {
            t[0] = QLatin1Char('+');
        }
    }
    return Prefix + t + Suffix;
}

QString TFormat::FormatText(const QString &text) const
{
    QString t = text;
    if (Plus && formats::HasSignPosition(Flags) && t.startsWith(QLatin1Char(' ')))
        t[0] = QLatin1Char('+');
    return Prefix + t + Suffix;
}

void TFormat::SaveToStream(ValueWriter &writer) const
{
    writer.WriteInteger(formats::kRecordVersion);
    writer.WriteInteger(Digits);
    writer.WriteInteger(Decimals);
    for (uint8_t bit : kStoredBits)
        writer.WriteBoolean(Flags & bit);
    writer.WriteBoolean(Plus);
    writer.WriteString(Prefix);
    writer.WriteString(Suffix);
}

void TFormat::LoadFromStream(ValueReader &reader)
{
    // Read into a copy first, so a damaged record leaves the format as it was.
    TFormat read = *this;
    reader.ReadInteger(); // record version: every version has the same layout
    read.Digits = reader.ReadInteger();
    read.Decimals = reader.ReadInteger();
    for (uint8_t bit : kStoredBits) {
        if (reader.ReadBoolean())
            read.Flags |= bit;
        else
            read.Flags &= uint8_t(~bit);
    }
    read.Plus = reader.ReadBoolean();
    read.Prefix = reader.ReadString();
    read.Suffix = reader.ReadString();
    *this = read;
}
