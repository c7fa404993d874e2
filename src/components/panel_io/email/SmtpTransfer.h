#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>

// The account an e-mail is sent through.
struct TSmtpAccount {
    QString Host;
    int Port = 25;
    QString UserName;
    QString Password;
    // Log in even when the server offers no encryption. Off: with a user
    // name the transfer insists on TLS (port 465) or STARTTLS and fails
    // rather than send the password in clear.
    bool AllowPlainLogin = false;
};

// One SMTP dialogue through libcurl: implicit TLS on port 465, STARTTLS
// where the server offers it, certificates verified, LOGIN authentication,
// bounded time-outs. Nothing of the dialogue is logged.
namespace SmtpTransfer {

struct Result {
    bool ok = false;
    QString error; // why it failed (curl's text); never holds the password
};

// Sends `message` from `from` to `recipients`. `cancel`, when set, ends a
// running transfer at once.
Result Send(const TSmtpAccount &account, const QString &from, const QStringList &recipients,
            const QByteArray &message, const std::atomic<bool> *cancel = nullptr);

// Time-outs in milliseconds: connecting, and the whole transfer.
void SetTimeouts(long connectMs, long totalMs);
// The port that speaks TLS from the first byte (465; tests choose their
// server's port).
void SetImplicitTlsPort(int port);
// Certificates of these authorities are trusted besides the system's (the
// tests' own authority); empty: the system's alone.
void SetExtraCaFile(const QString &path);

} // namespace SmtpTransfer
