/*
 * Sends one composed message through libcurl's SMTP support. Timeouts, the implicit-TLS port and
 * an extra CA file are process-wide settings held under a mutex. Send checks host and port, copies
 * the settings and configures a curl easy handle for TLS, login, sender and recipients. It then
 * streams the message through ReadChunk, and Progress aborts the transfer when the cancel flag is
 * set. The result is success, or the error text curl reported.
 */
#include "components/panel_io/email/SmtpTransfer.h"
#include "platform/CurlGlobal.h"
#include <QFile>
#include <curl/curl.h>
#include <cstring>
#include <memory>
#include <mutex>

namespace SmtpTransfer {
namespace {

struct Settings {
    std::mutex lock;
    // Defaults: 15 seconds to connect and 2 minutes for the whole transfer.
    long connectMs = 15000;
    long totalMs = 120000;
    QByteArray caFile;
    int implicitTlsPort = 465;
};

Settings &TheSettings()
{
    static Settings s;
    return s;
}

struct Upload {
    // Refers to the caller's message, which must outlive curl_easy_perform.
    const QByteArray &data;
    qsizetype pos = 0;
};

size_t ReadChunk(char *buffer, size_t size, size_t count, void *user)
{
    auto *up = static_cast<Upload *>(user);
    // Copies at most the buffer size curl offers; returning 0 once pos reaches the end tells curl
    // the upload is complete.
    const size_t n = std::min<size_t>(size * count, size_t(up->data.size() - up->pos));
    std::memcpy(buffer, up->data.constData() + up->pos, n);
    up->pos += qsizetype(n);
    return n;
}

int Progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *cancel = static_cast<const std::atomic<bool> *>(user);
    // A non-zero return makes curl abort the transfer; a null flag never cancels.
    return cancel && cancel->load() ? 1 : 0;
}

// A host name or address as it may stand in the URL: nothing that could
// end the host part or start a path, user or port.
bool ValidHost(const QString &host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (const QChar c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    return true;
}

struct CurlDeleter {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

} // namespace

void SetTimeouts(long connectMs, long totalMs)
{
    std::lock_guard<std::mutex> g(TheSettings().lock);
    TheSettings().connectMs = connectMs;
    TheSettings().totalMs = totalMs;
}

void SetImplicitTlsPort(int port)
{
    std::lock_guard<std::mutex> g(TheSettings().lock);
    TheSettings().implicitTlsPort = port;
}

void SetExtraCaFile(const QString &path)
{
    std::lock_guard<std::mutex> g(TheSettings().lock);
    TheSettings().caFile = QFile::encodeName(path);
}

Result Send(const TSmtpAccount &account, const QString &from, const QStringList &recipients,
            const QByteArray &message, const std::atomic<bool> *cancel)
{
    if (!ValidHost(account.Host))
        return {false, QStringLiteral("invalid SMTP server name: %1").arg(account.Host)};
    if (account.Port < 1 || account.Port > 65535)
        return {false, QStringLiteral("invalid SMTP port: %1").arg(account.Port)};
    CurlGlobal::Init();
    long connectMs = 0;
    long totalMs = 0;
    QByteArray caFile;
    int implicitTlsPort = 0;
    {
        // Copied under the lock and then used without it, so a setter called during a long
        // transfer affects only later sends.
        std::lock_guard<std::mutex> g(TheSettings().lock);
        implicitTlsPort = TheSettings().implicitTlsPort;
        connectMs = TheSettings().connectMs;
        totalMs = TheSettings().totalMs;
        caFile = TheSettings().caFile;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return {false, QStringLiteral("libcurl could not be initialised")};
    CURL *c = curl.get();

    // Port 465 speaks TLS from the start; any other port starts plain and
    // upgrades with STARTTLS.
    const bool implicitTls = account.Port == implicitTlsPort;
    const QByteArray url = (implicitTls ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://")) +
                           account.Host.toLatin1() + ':' + QByteArray::number(account.Port);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Limits curl to the SMTP schemes, so nothing in the URL can select another protocol.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    const bool login = !account.UserName.isEmpty();
    if (!implicitTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(login && !account.AllowPlainLogin ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    // The peer certificate and the host name are checked in every case.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    const QByteArray user = account.UserName.toUtf8();
    const QByteArray password = account.Password.toUtf8();
    if (login) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        // AUTH=LOGIN selects the LOGIN authentication mechanism.
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    const QByteArray mailFrom = '<' + from.toLatin1() + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_slist *list = nullptr;
    for (const QString &r : recipients)
        list = curl_slist_append(list, ('<' + r.toLatin1() + '>').constData());
    // The list is freed when rcpt goes out of scope, after curl_easy_perform has used it.
    std::unique_ptr<curl_slist, ListDeleter> rcpt(list);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, list);

    Upload upload{message};
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadChunk);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // The length is given up front so curl knows how much the upload carries.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, totalMs);
    // Timeouts use no signals, which is required when curl runs on a thread other than the main
    // one.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Progress reporting must be on, or the cancel callback is never called.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool> *>(cancel));
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK)
        return {true, QString()};
    // The buffer's detailed message comes first; when the buffer stays empty, curl_easy_strerror
    // gives the generic text for the code.
    QString error = QString::fromLocal8Bit(errorBuffer);
    if (error.isEmpty())
        error = QString::fromLatin1(curl_easy_strerror(code));
    return {false, error};
}

} // namespace SmtpTransfer
