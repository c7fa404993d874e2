/*
 * Builds the bytes of one e-mail. Addresses are checked against a pattern, and header texts are
 * stripped of control characters and become RFC 2047 encoded words when they are not ASCII.
 * Compose joins the headers, a text body and any base64 attachments with CR LF line ends.
 * SubstituteParameters fills in the body lines before the message is composed.
 */
#include "components/panel_io/email/MailMessage.h"
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {

bool IsAscii(const QString &text)
{
    // Codes up to 126 count as ASCII, control characters included; HeaderText removes those
    // separately where headers need it.
    for (const QChar c : text)
        if (c.unicode() > 126)
            return false;
    return true;
}

// Base64 in lines of 76 characters.
QByteArray Base64Lines(const QByteArray &data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // Each line ends with CR LF; e.g. 100 input bytes give 136 base64 characters, split into lines
    // of 76 and 60.
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + "\r\n";
    return out;
}

QByteArray BodyPart(const QStringList &lines)
{
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QByteArray part = "Content-Type: text/plain; charset=UTF-8\r\n";
    // Pure ASCII goes out unchanged as 7bit; anything else is UTF-8 in base64, so no line carries
    // raw 8-bit bytes.
    if (IsAscii(text))
        return part + "Content-Transfer-Encoding: 7bit\r\n\r\n" + text.toLatin1();
    return part + "Content-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(text.toUtf8());
}

} // namespace

bool TMailMessage::ValidAddress(const QString &address)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    // The pattern requires exactly one '@' and domain labels that neither start nor end with a
    // hyphen; longer than 254 characters is refused.
    return address.size() <= 254 && pattern.match(address).hasMatch();
}

QString TMailMessage::HeaderText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 32 && c.unicode() != 127)
            out += c;
    return out;
}

QByteArray TMailMessage::EncodeHeader(const QString &text)
{
    const QString clean = HeaderText(text);
    if (IsAscii(clean))
        return clean.toLatin1();
    // Encoded words of at most 45 bytes of UTF-8 each, cut between
    // characters.
    QByteArray out;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // Each word after the first starts a folded continuation line: CR LF and a space.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < clean.size(); ++i) {
        QString ch(clean[i]);
        // A surrogate pair is taken as one character, so a four-byte UTF-8 sequence is never split
        // between two words.
        if (clean[i].isHighSurrogate() && i + 1 < clean.size())
            ch += clean[++i];
        const QByteArray bytes = ch.toUtf8();
        // 45 bytes encode to 60 base64 characters; with the 10-character prefix and the
        // 2-character suffix, a word is at most 72 characters long.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

QByteArray TMailMessage::Compose(const QDateTime &date, const QByteArray &boundary) const
{
    QByteArray m;
    // The C locale keeps day and month names in English whatever the user's language is.
    m += "Date: " + QLocale::c().toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() +
         " +0000\r\n";
    QByteArray name = EncodeHeader(FromName);
    m += "From: ";
    if (!name.isEmpty())
        m += (IsAscii(HeaderText(FromName)) ? "\"" + name.replace('\\', "\\\\").replace('"', "\\\"") + "\"" : name) +
             " ";
    m += "<" + FromAddress.toLatin1() + ">\r\n";
    QByteArrayList to;
    for (const QString &a : To)
        to.append(a.toLatin1());
    m += "To: " + to.join(", ") + "\r\n";
    m += "Subject: " + EncodeHeader(Subject) + "\r\n";
    m += "MIME-Version: 1.0\r\n";

    QList<QPair<QString, QByteArray>> files;
    for (const QString &path : Attachments) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.append({QFileInfo(path).fileName(), f.readAll()});
    }
    // With no readable attachment, the message is a single text part and the boundary goes unused.
    if (files.isEmpty())
        return m + BodyPart(BodyLines);

    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n" + BodyPart(BodyLines);
    for (const auto &[fileName, data] : files) {
        QByteArray encodedName = EncodeHeader(fileName);
        if (IsAscii(HeaderText(fileName)))
            encodedName = "\"" + encodedName.replace('\\', "_").replace('"', "_") + "\"";
        m += "--" + boundary + "\r\n";
        m += "Content-Type: application/octet-stream; name=" + encodedName + "\r\n";
        m += "Content-Disposition: attachment; filename=" + encodedName + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n\r\n";
        m += Base64Lines(data);
    }
    // The closing delimiter ends with two hyphens.
    m += "--" + boundary + "--\r\n";
    return m;
}

QStringList SubstituteParameters(const QStringList &lines, const QStringList &parameters)
{
    QStringList out = lines;
    for (QString &line : out)
        for (qsizetype n = parameters.size(); n >= 1; --n)
            line.replace(QStringLiteral("$P%1").arg(n), parameters[n - 1]);
    return out;
}
