#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// How the updater reaches its server: one transfer of a URL (a folder's
// listing when the URL ends with "/", else a file). The program uses libcurl
// (FTP with TLS when the server offers it, HTTP); tests give their own.
class UpdateDownloader {
public:
    // Bytes received so far; returning false cancels the transfer.
    using Progress = std::function<bool(qint64 received)>;

    struct Login {
        QString user;
        QString password;
    };

    enum class Outcome { Done, Failed, Cancelled };

    virtual ~UpdateDownloader() = default;

    // The whole body of `url` into `bytes`. On failure `error` holds the
    // reason and `bytes` is emptied.
    virtual Outcome Fetch(const QString &url, const Login &login, QByteArray *bytes, const Progress &progress,
                          QString *error) = 0;
};
