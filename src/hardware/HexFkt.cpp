/*
 * Parses and formats COM byte-sequence texts. HexToByte and DecToByte turn one token into one
 * byte. ParseByteSequence walks a whole text token by token and calls them. PreviewLine shows
 * bytes back as hex. FormatRange builds the range labels of a number format. No state is kept
 * between calls.
 */
#include "hardware/HexFkt.h"
#include "core/text/Sprachen.h"
#include "core/stream/Win1252.h"

namespace {
// Returns -1 for any non-hex character so that callers can skip it.
int HexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}
} // namespace

uint8_t Hex_Fkt::HexToByte(const QString &text)
{
    int value = 0;
    int taken = 0;
    // Non-hex characters are skipped rather than ending the scan: "1x2F" gives 0x12. After two
    // digits the rest is ignored, so "ABC" gives 0xAB.
    for (const QChar c : text) {
        const int d = HexDigit(c);
        if (d < 0)
            continue;
        // With at most two digits the value stays within a byte (15*16+15 = 255).
        value = value * 16 + d;
        if (++taken == 2)
            break;
    }
    return uint8_t(value);
}

uint8_t Hex_Fkt::DecToByte(const QString &text)
{
    int value = 0;
    bool any = false;
    for (const QChar c : text) {
        // Non-digits are skipped, so "1a2" gives 12.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        any = true;
        value = value * 10 + (c.unicode() - '0');
        // Returns 0 at the first step above 255: "256" runs 2, 25, 256 and gives 0, as does
        // "0300".
        if (value > 255)
            return 0;
    }
    return any ? uint8_t(value) : 0;
}

QByteArray Hex_Fkt::ParseByteSequence(const QString &text, int maxBytes)
{
    QByteArray out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Checked only before each token, so one quoted string can push the output past maxBytes; the
    // truncate at the end cuts it back.
    const auto full = [&] { return out.size() >= maxBytes; };
    while (i < n && !full()) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // Without a closing quote the string runs to the end, and i moves past n, which ends
            // the loop.
            qsizetype end = text.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                end = n;
            out += Win1252::Encode(text.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // A plain token ends at the next blank; a quote inside it is part of the token, not the
        // start of a string.
        qsizetype end = text.indexOf(QLatin1Char(' '), i);
        if (end < 0)
            end = n;
        const QString token = text.mid(i, end - i);
        // "$1F" gives 31 through HexToByte("1F"), "65" gives 65, and a lone "$" gives 0.
        out += char(c == QLatin1Char('$') ? HexToByte(token.mid(1)) : DecToByte(token));
        i = end;
    }
    out.truncate(maxBytes);
    return out;
}

QString Hex_Fkt::PreviewLine(const QByteArray &bytes)
{
    QString line;
    for (const char b : bytes)
        line += QLatin1Char(' ') + QString::number(uint8_t(b), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return line;
}

std::optional<std::pair<QString, QString>> Hex_Fkt::FormatRange(uint8_t flags, int integerDigits, int decimals,
                                                                int digits)
{
    const QString from = Sprachen::Pick(QStringLiteral("von"), QStringLiteral("from"), QStringLiteral("depuis"));
    const QString to = Sprachen::Pick(QStringLiteral("bis"), QStringLiteral("to"), QStringLiteral("jusqu´à"));
    // Turns the smallest shown magnitude into the smallest nonzero one.
    const auto lastToOne = [](QString s) {
        if (!s.isEmpty())
            s[s.size() - 1] = QLatin1Char('1');
        return s;
    };
    // Bits are tested in the order 8, 4, 1, so the first set one decides; bit 2 only matters
    // together with bit 1.
    if (flags & 8)
        return std::make_pair(QStringLiteral("-1.234567890E+/-99"), QStringLiteral(" 1.234567890E+/-99"));
    // For digits 3 the lower label ends "+/- 0,01", because "0,00" gets its last digit set to 1.
    // The upper label ends "+/- 999".
    if (flags & 4)
        return std::make_pair(lastToOne(from + QStringLiteral("  +/- 0,") + QString(std::max(digits - 1, 0), QLatin1Char('0'))),
                              to + QStringLiteral("    +/- ") + QString(std::max(digits, 0), QLatin1Char('9')));
    if (flags & 1) {
        // For integerDigits 2 and decimals 1 the labels end "+/- 00,1" and "+/- 99,9". With bit 2
        // the lower whole part shrinks to "0", giving "+/- 0,1".
        const QString whole = (flags & 2) ? QStringLiteral("0") : QString(std::max(integerDigits, 0), QLatin1Char('0'));
        return std::make_pair(
            lastToOne(from + QStringLiteral("  +/- ") + whole + QLatin1Char(',') + QString(std::max(decimals, 0), QLatin1Char('0'))),
            to + QStringLiteral("    +/- ") + QString(std::max(integerDigits, 0), QLatin1Char('9')) + QLatin1Char(',') +
                QString(std::max(decimals, 0), QLatin1Char('9')));
    }
    return std::nullopt;
}
