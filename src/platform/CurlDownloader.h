#pragma once
#include "core/update/UpdateDownloader.h"

// The updater's transfers through libcurl: FTP (upgraded to TLS whenever the
// server offers it), FTPS, HTTP and HTTPS; certificates are verified, other
// protocols and redirects to them are refused, and a connection that does
// not stand within the time-out fails.
class CurlDownloader : public UpdateDownloader {
public:
    static constexpr long kConnectTimeoutMs = 15000;

    CurlDownloader();
    ~CurlDownloader() override;

    Outcome Fetch(const QString &url, const Login &login, QByteArray *bytes, const Progress &progress,
                  QString *error) override;
};
