#pragma once
// The colours a PDF written by Qt's PDF engine paints with: its gradients
// (shading functions from one colour to the next) and the colours its
// content streams set for strokes and for fills. Greys count apart from
// colours, so a check finds what is neither black, white nor grey.
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QtEndian>

namespace testsupport {

struct PdfColours {
    int colourGradients = 0; // shadings with an end that is not grey
    int greyGradients = 0;
    int colourStrokes = 0; // stroke colours set that are not grey
    int colourFills = 0;   // fill (and text) colours set that are not grey
    int greyColours = 0;   // stroke and fill colours set that are grey
    QSet<QString> colours; // the colours set that are not grey, "r g b" as written
    bool read = false;     // the file was there and had content
};

namespace pdfcolours {

// Whether the three components of a colour in the PDF are one grey.
inline bool IsGrey(const QString &r, const QString &g, const QString &b)
{
    const double tolerance = 1.0 / 512;
    const double red = r.toDouble(), green = g.toDouble(), blue = b.toDouble();
    return qAbs(red - green) < tolerance && qAbs(green - blue) < tolerance;
}

// The content of every Flate stream of the file, inflated, one after the other.
inline QByteArray InflatedStreams(const QByteArray &pdf)
{
    QByteArray all;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        const qsizetype dictionaryStart = pdf.lastIndexOf("<<", at);
        const bool flate =
            dictionaryStart >= 0 && pdf.mid(dictionaryStart, at - dictionaryStart).contains("/FlateDecode");
        qsizetype begin = at + 6;
        if (pdf.mid(begin, 2) == "\r\n")
            begin += 2;
        else if (pdf.mid(begin, 1) == "\n")
            begin += 1;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        const QByteArray data = pdf.mid(begin, end - begin);
        if (flate) {
            // qUncompress wants the size ahead of the zlib data; it grows a
            // guess that is too small.
            QByteArray sized(4, '\0');
            qToBigEndian<quint32>(quint32(data.size() * 4 + 64), sized.data());
            all += qUncompress(sized + data);
        } else {
            all += data;
        }
        all += '\n';
        at = end + 9;
    }
    return all;
}

} // namespace pdfcolours

inline PdfColours ColoursOfPdf(const QString &path)
{
    PdfColours result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray pdf = file.readAll();
    const QByteArray content = pdfcolours::InflatedStreams(pdf);
    result.read = !content.isEmpty();
    const QString text = QString::fromLatin1(pdf + '\n' + content);

    static const QRegularExpression shading(
        QStringLiteral("/C0 \\[\\s*(-?[0-9.]+)\\s+(-?[0-9.]+)\\s+(-?[0-9.]+)\\s*\\]\\s*"
                       "/C1 \\[\\s*(-?[0-9.]+)\\s+(-?[0-9.]+)\\s+(-?[0-9.]+)\\s*\\]"));
    for (auto it = shading.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const bool grey = pdfcolours::IsGrey(m.captured(1), m.captured(2), m.captured(3)) &&
                          pdfcolours::IsGrey(m.captured(4), m.captured(5), m.captured(6));
        ++(grey ? result.greyGradients : result.colourGradients);
    }
    static const QRegularExpression colour(
        QStringLiteral("(?<![0-9.])(-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+) (SCN|scn|RG|rg)(?![A-Za-z])"));
    for (auto it = colour.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
        const auto m = it.next();
        if (pdfcolours::IsGrey(m.captured(1), m.captured(2), m.captured(3))) {
            ++result.greyColours;
            continue;
        }
        result.colours.insert(m.captured(1) + QLatin1Char(' ') + m.captured(2) + QLatin1Char(' ') + m.captured(3));
        const QString op = m.captured(4);
        ++(op == QLatin1String("SCN") || op == QLatin1String("RG") ? result.colourStrokes : result.colourFills);
    }
    return result;
}

} // namespace testsupport
