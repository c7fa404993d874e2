#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One e-mail as the sender hands it to the SMTP transfer: addresses checked,
// header texts without line breaks, and the whole message in MIME form.
struct TMailMessage {
    QString FromAddress;
    QString FromName;
    QStringList To;
    QString Subject;
    QStringList BodyLines;
    QStringList Attachments; // local paths of existing files

    // Whether `address` is a plain mailbox (local@domain) that can stand in
    // an SMTP command and a header: no blanks, brackets, separators or
    // control characters.
    static bool ValidAddress(const QString &address);
    // A header text with CR, LF and other control characters taken out, so
    // it cannot start a header of its own.
    static QString HeaderText(const QString &text);
    // A header text as RFC 2047 words when it is not plain ASCII.
    static QByteArray EncodeHeader(const QString &text);

    // The message in MIME form with CR LF line ends: a plain text body, and
    // with attachments a multipart message with each file in base64.
    // Attachments that cannot be read are left out.
    QByteArray Compose(const QDateTime &date, const QByteArray &boundary) const;
};

// "$P1".."$Pn" in each line replaced with the parameters' texts, the highest
// number first, so "$P12" is not read as "$P1" followed by "2".
QStringList SubstituteParameters(const QStringList &lines, const QStringList &parameters);
