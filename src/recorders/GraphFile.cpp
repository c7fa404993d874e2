/*
 * Reads and writes the recorder's line-based graph file: units, visible range and limits, a
 * headline with an optional version tag, comments, channels of points and comment labels, one
 * value per line. Compose writes the fields in exactly the order ParseLines reads them, so the two
 * must change together. Reading goes through Lines, which hands out lines in order and throws
 * Broken on any bad or missing line; Parse turns that into a message and nullopt. Load opens the
 * path as a plain file before parsing its bytes.
 */
#include "recorders/GraphFile.h"
#include "core/files/FileErrors.h"
#include "core/files/PlainFile.h"
#include "core/files/SaveFile.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/stream/Win1252.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "recorders/TimeBases.h"
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace GraphFile {

namespace {

const QByteArray kTag = QByteArrayLiteral("#FileVersion");

QString Message(const QString &de, const QString &en, const QString &fr)
{
    return Sprachen::Pick(de, en, fr);
}

// Thrown by Lines and ParseLines to abandon a parse from any depth; only Parse catches it.
struct Broken {
    QString message;
};

class Lines {
public:
    explicit Lines(const QByteArray &bytes)
    {
        // Splitting on '\n' and chopping one trailing '\r' from each line accepts both LF and CRLF
        // files.
        m_lines = bytes.split('\n');
        // A final line end leaves an empty piece that is no line.
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast();
        for (QByteArray &l : m_lines)
            if (l.endsWith('\r'))
                l.chop(1);
    }
    int Remaining() const { return int(m_lines.size()) - m_next; }
    int Number() const { return m_next + 1; }
    QByteArray Raw()
    {
        // Throws when no line is left; the message names the missing line by its 1-based number.
        if (m_next >= m_lines.size())
            throw Broken{Message(QStringLiteral("Die Grafikdatei endet vor Zeile %1.").arg(Number()),
                                 QStringLiteral("The graph file ends before line %1.").arg(Number()),
                                 QStringLiteral("Le fichier graphique se termine avant la ligne %1.").arg(Number()))};
        return m_lines[m_next++];
    }
    QString Text() { return Win1252::Decode(Raw()); }
    [[noreturn]] void Bad(int line, const QByteArray &text)
    {
        // Quotes at most the first 40 bytes of the bad line.
        const QString t = Win1252::Decode(text.left(40));
        throw Broken{Message(QStringLiteral("Grafikdatei, Zeile %1: \"%2\" ist keine gültige Zahl.").arg(line).arg(t),
                             QStringLiteral("Graph file, line %1: \"%2\" is not a valid number.").arg(line).arg(t),
                             QStringLiteral("Fichier graphique, ligne %1: \"%2\" n'est pas un nombre valide.").arg(line).arg(t))};
    }
    int32_t Integer()
    {
        const int line = Number();
        const QByteArray raw = Raw();
        bool ok = false;
        // Surrounding spaces are allowed; anything else, an empty line or a value outside int32
        // goes to Bad.
        const int32_t v = raw.trimmed().toInt(&ok);
        if (!ok)
            Bad(line, raw);
        return v;
    }
    // A count of items of `linesEach` lines that must still be in the file.
    int Count(int linesEach)
    {
        const int line = Number();
        return Fits(Integer(), linesEach, line);
    }
    int Fits(int32_t n, int linesEach, int line)
    {
        // Rejects a count that is negative or needs more lines than remain, before any loop or
        // reserve uses it. The product is computed in 64 bits, so a huge count cannot overflow.
        // E.g. 1000 points of 2 lines each with 300 lines left throws.
        if (n < 0 || int64_t(n) * linesEach > Remaining())
            throw Broken{Message(QStringLiteral("Grafikdatei, Zeile %1: die Anzahl %2 passt nicht zur Datei.").arg(line).arg(n),
                                 QStringLiteral("Graph file, line %1: the count %2 does not fit the file.").arg(line).arg(n),
                                 QStringLiteral("Fichier graphique, ligne %1: le nombre %2 ne correspond pas au fichier.").arg(line).arg(n))};
        return n;
    }
    Extended Real()
    {
        // Before the pattern is tried, the exact trimmed words +Inf, Inf, -Inf and Nan are
        // accepted, as RealText writes them. The pattern allows an optional sign, digits with an
        // optional point ("1." passes) or a point with digits (".5" passes), an optional exponent
        // and spaces around the number; tabs, commas and a lone "." fail.
        static const QRegularExpression number(
            QStringLiteral("^ *[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)? *$"));
        const int line = Number();
        const QByteArray raw = Raw();
        const QString text = QString::fromLatin1(raw);
        const QString t = text.trimmed();
        if (t == QLatin1String("+Inf") || t == QLatin1String("Inf"))
            return HUGE_VALL;
        if (t == QLatin1String("-Inf"))
            return -HUGE_VALL;
        if (t == QLatin1String("Nan"))
            return std::nanl("");
        if (!number.match(text).hasMatch())
            Bad(line, raw);
        // The pattern has already matched, so strtold reads the whole trimmed text.
        return std::strtold(t.toLatin1().constData(), nullptr);
    }

private:
    QList<QByteArray> m_lines;
    int m_next = 0;
};

void Line(QByteArray &out, const QByteArray &text)
{
    out += text;
    out += "\r\n";
}

void Line(QByteArray &out, const QString &text)
{
    QString t = text;
    // Line breaks in a text become spaces, since a break would split the value over two lines and
    // shift every field read after it.
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Line(out, Win1252::Encode(t));
}

void Line(QByteArray &out, int32_t v)
{
    Line(out, QByteArray::number(v));
}

void RealLine(QByteArray &out, Extended v)
{
    Line(out, RealText(v));
}

Data ParseLines(Lines &in)
{
    Data d;
    const QByteArray first = in.Raw();
    const QString firstText = Win1252::Decode(first);
    const Extended index = formats::TextToNumber(firstText);
    // The first line is either a timebase index or, in files without one, the x unit itself. A
    // line that converts to 0 but is not exactly "0" counts as the unit, and the index is set to
    // 6.
    if (index == 0 && first != "0") {
        d.hasTimebase = false;
        d.timebaseIndex = 6;
        d.xUnit = firstText;
    } else {
        // Rounded and then clamped by TimeBases, so any number gives an index within its range.
        d.timebaseIndex = TimeBases::Clamp(int(Num::RoundToInt(index)));
        d.xUnit = in.Text();
    }
    d.yUnit = in.Text();
    d.range.xMin = in.Real();
    d.range.xMax = in.Real();
    d.range.yMin = in.Real();
    d.range.yMax = in.Real();
    d.limits.xLow = in.Real();
    d.limits.xHigh = in.Real();
    d.limits.yLow = in.Real();
    d.limits.yHigh = in.Real();
    const int headLine = in.Number();
    const QByteArray head = in.Raw();
    // A headline may itself hold the tag: only the last one marks the version.
    const qsizetype at = head.lastIndexOf(kTag);
    if (at >= 0) {
        d.headline = Win1252::Decode(head.left(at));
        // Up to 10 bytes after the tag are read as the version; a non-number there is reported as
        // a bad number on the headline's line.
        const QByteArray v = head.mid(at + kTag.size(), 10);
        bool ok = false;
        d.version = v.trimmed().toInt(&ok);
        if (!ok)
            in.Bad(headLine, v);
    } else {
        d.headline = Win1252::Decode(head);
        d.version = 0;
    }
    // A program that writes no tag reads no tagged form either.
    if (Release::WriteVersion() < kVersion && d.version > 0)
        throw Broken{Message(
            QStringLiteral("Die Grafikdatei trägt die Kennung \"#FileVersion%1\" einer neueren Programmversion; %2 liest "
                           "nur Grafikdateien ohne Kennung.")
                .arg(d.version)
                .arg(Release::Current().title),
            QStringLiteral("The graph file carries the tag \"#FileVersion%1\" of a later version of the program; %2 reads "
                           "only graph files without a tag.")
                .arg(d.version)
                .arg(Release::Current().title),
            QStringLiteral("Le fichier graphique porte la marque \"#FileVersion%1\" d'une version plus récente du "
                           "programme ; %2 ne lit que les fichiers graphiques sans marque.")
                .arg(d.version)
                .arg(Release::Current().title))};
    // Only versions above 39 carry the time mode and start time lines; a mode outside tmNone ..
    // tmUhrzeit falls back to tmZeit.
    d.hasTime = d.version > 39;
    if (d.hasTime) {
        const int32_t mode = in.Integer();
        d.timeMode = mode < tmNone || mode > tmUhrzeit ? tmZeit : mode;
        d.startZeit = double(in.Real());
    }
    // Each comment is one line, so the count may not exceed the lines left.
    const int lines = in.Count(1);
    for (int i = 0; i < lines; ++i)
        d.comments.append(in.Text());
    const int channelLine = in.Number();
    const int32_t channels = in.Integer();
    // A negative count passes this test and is caught by Fits. Each channel needs at least its
    // unit, name, colour and point-count lines, hence 4 lines per channel.
    if (channels > YtRecording::kChannels)
        throw Broken{Message(
            QStringLiteral("Grafikdatei, Zeile %1: %2 Kanäle, der Schreiber hat nur 4.").arg(channelLine).arg(channels),
            QStringLiteral("Graph file, line %1: %2 channels, the recorder has only 4.").arg(channelLine).arg(channels),
            QStringLiteral("Fichier graphique, ligne %1: %2 canaux, le traceur n'en a que 4.").arg(channelLine).arg(channels))};
    in.Fits(channels, 4, channelLine);
    for (int c = 0; c < channels; ++c) {
        Channel ch;
        ch.unit = in.Text();
        ch.name = in.Text();
        ch.colour = in.Integer();
        // Each point takes two lines, x then y, and both are stored as double.
        const int points = in.Count(2);
        ch.points.reserve(size_t(points));
        for (int i = 0; i < points; ++i) {
            const double x = double(in.Real());
            const double y = double(in.Real());
            ch.points.push_back(GrafPoint{x, y});
        }
        d.channels.push_back(std::move(ch));
    }
    // Each label is its text plus four numbers, five lines in all.
    const int labels = in.Count(5);
    for (int i = 0; i < labels; ++i) {
        CommentLabel l;
        l.text = in.Text();
        l.labelX = in.Real();
        l.labelY = in.Real();
        l.pointX = in.Real();
        l.pointY = in.Real();
        d.labels.push_back(l);
    }
    return d;
}

} // namespace

QByteArray RealText(Extended value)
{
    // NaN and infinities become the words Real accepts, padded to the 23 columns of the other
    // numbers. E.g. 1.5: "%.14Le" gives "1.50000000000000e+00", which is written as "
    // 1.50000000000000E+0000": a space for a non-negative sign, then 'E', a sign and a four-digit
    // exponent.
    if (std::isnan(double(value)))
        return QByteArray("Nan").rightJustified(23, ' ');
    if (std::isinf(double(value)))
        return QByteArray(value < 0 ? "-Inf" : "+Inf").rightJustified(23, ' ');
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14Le", value);
    QByteArray s(buf);
    const qsizetype e = s.indexOf('e');
    QByteArray mantissa = s.left(e);
    const int exponent = s.mid(e + 1).toInt();
    if (!mantissa.startsWith('-'))
        mantissa.prepend(' ');
    return mantissa + 'E' + (exponent < 0 ? '-' : '+')
           + QByteArray::number(std::abs(exponent)).rightJustified(4, '0');
}

QByteArray Compose(const Data &d)
{
    QByteArray out;
    // Always written, so a composed file always begins with a timebase index.
    Line(out, int32_t(d.timebaseIndex));
    Line(out, d.xUnit);
    Line(out, d.yUnit);
    RealLine(out, d.range.xMin);
    RealLine(out, d.range.xMax);
    RealLine(out, d.range.yMin);
    RealLine(out, d.range.yMax);
    RealLine(out, d.limits.xLow);
    RealLine(out, d.limits.xHigh);
    RealLine(out, d.limits.yLow);
    RealLine(out, d.limits.yHigh);
    QString head = d.headline;
    head.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Release 3.0's form: the headline alone, no time mode, no start time.
    if (Release::WriteVersion() >= kVersion) {
        // The tag follows the headline on the same line, which is why ParseLines takes the tag's
        // last occurrence.
        Line(out, Win1252::Encode(head) + kTag + QByteArray::number(kVersion));
        Line(out, int32_t(d.timeMode));
        RealLine(out, d.startZeit);
    } else {
        Line(out, Win1252::Encode(head));
    }
    // Each count comes before its items, matching the Count and Fits checks on reading.
    Line(out, int32_t(d.comments.size()));
    for (const QString &c : d.comments)
        Line(out, c);
    Line(out, int32_t(d.channels.size()));
    for (const Channel &ch : d.channels) {
        Line(out, ch.unit);
        Line(out, ch.name);
        Line(out, ch.colour);
        Line(out, int32_t(ch.points.size()));
        for (const GrafPoint &p : ch.points) {
            RealLine(out, p.x);
            RealLine(out, p.y);
        }
    }
    Line(out, int32_t(d.labels.size()));
    for (const CommentLabel &l : d.labels) {
        Line(out, l.text);
        RealLine(out, l.labelX);
        RealLine(out, l.labelY);
        RealLine(out, l.pointX);
        RealLine(out, l.pointY);
    }
    return out;
}

std::optional<Data> Parse(const QByteArray &bytes, QString *error)
{
    Lines in(bytes);
    try {
        // Any Broken from ParseLines ends the parse: error receives its message and nullopt is
        // returned.
        return ParseLines(in);
    } catch (const Broken &b) {
        if (error)
            *error = b.message;
        return std::nullopt;
    }
}

bool Save(const QString &path, const Data &data, QString *error, SaveFile::Links links)
{
    return SaveFile::Write(path, Compose(data), error, links);
}

std::optional<Data> Load(const QString &path, QString *error)
{
    // Opened only as a plain file: a named pipe would wait for a writer.
    PlainFile::Reading reading;
    FileHandle plain = PlainFile::OpenForReading(QFile::encodeName(path), &reading);
    QFile f;
    // The QFile takes the descriptor with AutoCloseHandle. The reason in the message comes from
    // the QFile's error when the plain open worked, and from the plain open otherwise.
    if (!plain.Valid() || !f.open(plain.Fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (error) {
            const QString reason =
                plain.Valid() ? FileErrors::Translate(f.errorString()) : FileErrors::Text(reading.error);
            *error = Message(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden (%2).").arg(path, reason),
                             QStringLiteral("The file \"%1\" cannot be read (%2).").arg(path, reason),
                             QStringLiteral("Le fichier \"%1\" ne peut pas être lu (%2).").arg(path, reason));
        }
        return std::nullopt;
    }
    // The handle is released only after f has taken the descriptor, which leaves f to close it.
    plain.Release();
    return Parse(f.readAll(), error);
}

} // namespace GraphFile
