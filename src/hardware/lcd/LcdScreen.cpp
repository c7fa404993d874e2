/*
 * Turns the inserts of an LCD screen into text and lays those texts into four 50-place lines.
 * Format takes the channel's run value when a source is given, and otherwise a sample built from
 * Digits so the editor shows the widest text. Number forms that do not fit become a run of '>' as
 * wide as Digits. Layout walks the inserts in order, skipping those out of range and clipping at
 * column 50, and Render copies its characters into Lines. Write and Read use the same field order,
 * which the stored data depends on.
 */
#include "hardware/lcd/LcdScreen.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "core/text/Format.h"
#include "core/text/Numbers.h"
#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>

namespace {

// The out-of-range text: one '>' per digit, 0 to 50 long.
QString Over(int digits) { return QString(std::clamp(digits, 0, 50), QLatin1Char('>')); }

// Never cuts: a text that already has the width or more comes back unchanged.
QString PadFront(const QString &s, int width) { return s.size() >= width ? s : QString(width - s.size(), QLatin1Char(' ')) + s; }

// Whole numbers an insert can show exactly; beyond them (and for NaN and
// infinities) the out-of-range form stands.
bool Representable(Extended v) { return std::isfinite(double(v)) && std::fabs(double(v)) < 1e18; }

// A count of zero or less gives an empty string.
QString Nines(int n) { return QString(std::max(n, 0), QLatin1Char('9')); }

} // namespace

int TInsert::EditionKindCount()
{
    // Without text pins the count stops at String, so $STRING (index 11) falls outside the
    // edition.
    return Release::Has(Feature::TextPins) ? KindCount : String;
}

QString TInsert::Describe() const
{
    static const char *names[] = {"TEXT", "INT", "FIXED", "FLOAT", "EXP", "HEX", "BOOL", "BIN", "%BAR", "TIME", "DATE", "$STRING"};
    // The check also catches negative kinds before the names table is indexed.
    if (Kind < 0 || Kind >= EditionKindCount())
        return QStringLiteral("???");
    if (Kind == Text)
        return QStringLiteral("TEXT(\"") + TextValue + QStringLiteral("\")");
    if (Kind == Time || Kind == Date || Kind == String)
        return QString::fromLatin1(names[Kind]);
    // Kind Int with Channel 3 gives "INT(IN3)".
    return QString::fromLatin1(names[Kind]) + QStringLiteral("(IN") + QString::number(Channel) + QLatin1Char(')');
}

bool TInsert::InRange() const
{
    return Row >= 1 && Row <= kMaxRow && Column >= 1 && Column <= kLineLength && (!UsesChannel() || (Channel >= 0 && Channel < kChannels));
}

Extended TInsert::Sample() const
{
    // Clamping to at least 1 makes Nines produce at least one digit.
    const int d = std::clamp(Digits, 1, 40);
    Extended v = 0;
    switch (Kind) {
    case Int: v = QString(Nines(d)).toDouble(); break;
    // Digits 5 and Decimals 2 give 99999.99.
    case Fixed: v = (Nines(d) + QLatin1Char('.') + Nines(std::clamp(Decimals, 1, 20))).toDouble(); break;
    // With d = 1, Nines(0) is empty, so the sample is 0.9.
    case Float: v = (Nines(d - 1) + QStringLiteral(".9")).toDouble(); break;
    // Exp, Hex and Bar return here and skip the sign flip below.
    case Exp: return -1.2345678E12L;
    case Hex: return Nines(d).toDouble();
    case Bar: return 100;
    default: return 0;
    }
    // Only Int, Fixed and Float reach this point. A signed Int with Digits 5 gives -99999.
    return Signed ? -v : v;
}

QString TInsert::Format(const Source *source)
{
    // A negative kind passes this check and reaches the switch's default.
    if (Kind >= EditionKindCount())
        return QString();
    const Extended value = source ? source->Value : Sample();
    const int digits = std::clamp(Digits, 0, 50);
    switch (Kind) {
    case Text: return TextValue;
    case Int: {
        QString s;
        bool negative = false;
        // NaN, infinities and magnitudes of 1e18 or more give the '>' run.
        if (!Representable(value)) {
            s = Over(digits);
        } else {
            int64_t v = Num::Round(value);
            if (!Signed && v < 0)
                v = 0;
            negative = v < 0;
            // Only the magnitude is written here; the sign goes in its own column below.
            s = QString::number(v < 0 ? -v : v);
            // Digits 3 with value 1234 gives ">>>". With LeadingZeros, 42 and Digits 5 give
            // "00042".
            if (s.size() > digits)
                s = Over(digits);
            else if (LeadingZeros)
                s = QString(digits - s.size(), QLatin1Char('0')) + s;
        }
        // A signed insert always gets a sign column, blank for zero, positive values and the '>'
        // run.
        if (Signed)
            s.prepend(negative ? QLatin1Char('-') : QLatin1Char(' '));
        // The width is digits plus the sign column: 42 with Digits 5, Signed gives " 42", which is
        // padded to 6 places.
        return RightAligned ? PadFront(s, digits + (Signed ? 1 : 0)) : s;
    }
    case Fixed:
    case Float: {
        // The no-leading-zeros bit is added to the kind only when LeadingZeros is off.
        const uint8_t kind = Kind == Fixed ? formats::fkFixed : formats::fkFloat;
        QString s = formats::FormatNumber(kind | (LeadingZeros ? 0 : formats::fkNoLeadingZeros), digits, Decimals,
                                          double(value))
                        .trimmed();
        // An unsigned insert shows the text with its leading minus removed.
        if (!Signed && s.startsWith(QLatin1Char('-')))
            s.remove(0, 1);
        // Fixed counts integer digits, decimals, the point and the sign column. Digits 5, Decimals
        // 2, Signed gives 9.
        const int width = Kind == Fixed ? digits + Decimals + (Signed ? 2 : 1) : digits + (Signed ? 2 : 1);
        return RightAligned ? PadFront(s, width) : s;
    }
    case Exp: {
        // Precision is Digits - 1 decimals, clamped so 1 to 17 significant digits show.
        QString s = std::isfinite(double(value)) ? QString::number(double(value), 'E', std::clamp(digits, 1, 17) - 1)
                                                 : Over(digits);
        if (!Signed && s.startsWith(QLatin1Char('-')))
            s.remove(0, 1);
        // The 5 extra places cover the point and an exponent such as "E+12"; a signed insert adds
        // one more.
        return RightAligned ? PadFront(s, digits + (Signed ? 6 : 5)) : s;
    }
    case Hex: {
        if (!Representable(value) || Num::Round(value) < 0)
            return Over(digits);
        // The field width only pads and never cuts. 255 with Digits 4 gives "00FF"; with Digits 1
        // it gives "FF", which the next line turns into ">".
        const QString s = QStringLiteral("%1").arg(qulonglong(Num::Round(value)), digits, 16, QLatin1Char('0')).toUpper();
        return s.size() > digits ? Over(digits) : s;
    }
    // Values above 2.5 count as high.
    case Bool: return value > 2.5L ? HighText : LowText;
    case Bin: {
        // These assignments change the insert itself, which is why Format is not const.
        if (HighText.isEmpty())
            HighText = QStringLiteral("1");
        if (LowText.isEmpty())
            LowText = QStringLiteral("0");
        // The cap of 62 keeps the shift below within int64_t.
        if (!Representable(value) || digits > 62)
            return Over(digits);
        const int64_t v = Num::Round(value);
        // With Digits 4, values 0 to 15 fit and 16 overflows.
        if (v < 0 || v >= (int64_t(1) << digits))
            return Over(digits);
        QString s;
        for (int bit = digits - 1; bit >= 0; --bit)
            s += (v >> bit) & 1 ? HighText.front() : LowText.front();
        return s;
    }
    case Bar: {
        // Only values from 0 to 100 count as a percentage.
        if (!std::isfinite(double(value)) || value < 0 || value > 100)
            return Over(digits);
        // Digits 10 with value 40 gives 4 blocks.
        const QString s(int(Num::Round(Extended(digits) / 100 * value)), QChar(0xFF)); // the module's full block
        return RightAligned ? PadFront(s, digits) : s;
    }
    // Time and Date ignore the value and the source and read the system clock in the system
    // locale.
    case Time: return QLocale::system().toString(QTime::currentTime(), QLocale::system().timeFormat(QLocale::LongFormat));
    case Date: return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    case String: {
        QString s;
        if (source) {
            s = source->Text.left(digits);
        } else {
            s = QStringLiteral("$");
            // The letters run A, B, B, C, C, and so on. Digits 5 gives "$ABBC", and Digits 0 gives
            // an empty string after the cut below.
            for (int i = 0; s.size() < digits; ++i)
                s += QChar(u'A' + ((i + 1) / 2) % 26);
            s = s.left(digits);
        }
        return RightAligned ? PadFront(s, digits) : s;
    }
    default: return QString();
    }
}

void TInsert::Write(ValueWriter &writer) const
{
    // This order must match Read exactly.
    writer.WriteInteger(Row);
    writer.WriteInteger(Column);
    writer.WriteInteger(Kind);
    writer.WriteString(TextValue);
    writer.WriteInteger(Channel);
    writer.WriteInteger(Digits);
    writer.WriteInteger(Decimals);
    writer.WriteBoolean(Signed);
    writer.WriteBoolean(LeadingZeros);
    writer.WriteBoolean(RightAligned);
    writer.WriteString(HighText);
    writer.WriteString(LowText);
}

void TInsert::Read(ValueReader &reader)
{
    // Nothing is checked here; Layout later skips inserts that fail InRange.
    Row = reader.ReadInteger();
    Column = reader.ReadInteger();
    Kind = reader.ReadInteger();
    TextValue = reader.ReadString();
    Channel = reader.ReadInteger();
    Digits = reader.ReadInteger();
    Decimals = reader.ReadInteger();
    Signed = reader.ReadBoolean();
    LeadingZeros = reader.ReadBoolean();
    RightAligned = reader.ReadBoolean();
    HighText = reader.ReadString();
    LowText = reader.ReadString();
}

void TLCDScreen::Assign(const TLCDScreen &other)
{
    // Only the lines and the inserts are copied.
    Lines = other.Lines;
    Inserts = other.Inserts;
}

TLCDScreen::Cells TLCDScreen::Layout(const Sources &channel)
{
    Cells cells;
    for (size_t n = 0; n < Inserts.size(); ++n) {
        TInsert &insert = Inserts[n];
        if (!insert.InRange())
            continue;
        // A source is asked for only when a callback exists and the insert uses a channel. A null
        // answer means the sample is shown.
        const QString text = insert.Format(channel && insert.UsesChannel() ? channel(insert.Channel) : nullptr);
        auto &line = cells[size_t(insert.Row - 1)];
        // Text past column 50 is dropped: at Column 48, a 5-character text fills columns 48 to 50.
        for (int i = 0; i < text.size() && insert.Column + i <= TInsert::kLineLength; ++i)
            line[size_t(insert.Column - 1 + i)] = {text[i], int(n)};
    }
    return cells;
}

void TLCDScreen::Render(const Sources &channel)
{
    const Cells cells = Layout(channel);
    for (size_t row = 0; row < Lines.size(); ++row) {
        QString &line = Lines[row];
        // Resizing to 50 makes every index assignment below valid; each earlier content is
        // overwritten.
        line.resize(TInsert::kLineLength);
        for (int i = 0; i < TInsert::kLineLength; ++i)
            line[i] = cells[row][size_t(i)].Char;
    }
}
