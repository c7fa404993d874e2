/*
 * Fetches one URL through a libcurl easy handle into the caller's byte array. Fetch builds a
 * Transfer that both callbacks share: Write appends the body up to the size cap, and Progress
 * hands the bytes received to the caller's callback, which may cancel. After the transfer, the
 * flags those callbacks set tell Cancelled from Failed, and the array is emptied on every outcome
 * but Done.
 */
#include "platform/CurlDownloader.h"
#include <curl/curl.h>
#include <mutex>

namespace {

// The largest body taken: far above any update program, so that a server
// cannot fill the memory.
constexpr qint64 kMaxBytes = qint64(512) * 1024 * 1024;

struct Transfer {
    QByteArray *bytes;
    const UpdateDownloader::Progress *progress;
    bool cancelled = false;
    bool tooLarge = false;
};

// Returning fewer bytes than given makes libcurl abort with a write error, and tooLarge tells
// Fetch the cause. Example: with 511 MiB held, a 2 MiB chunk would pass 512 MiB, so none of it is
// kept.
size_t Write(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    if (t->bytes->size() + qint64(n) > kMaxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->bytes->append(data, qsizetype(n));
    return n;
}

// A non-zero return aborts the transfer. Nothing is asked before the first byte arrives, and an
// empty callback never cancels.
int Progress(void *user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(user);
    if (*t->progress && received > 0 && !(*t->progress)(qint64(received))) {
        t->cancelled = true;
        return 1;
    }
    return 0;
}

// curl_global_init is not thread-safe, so call_once runs it a single time for all downloaders.
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlDownloader::CurlDownloader() { GlobalInit(); }

CurlDownloader::~CurlDownloader() = default;

UpdateDownloader::Outcome CurlDownloader::Fetch(const QString &url, const Login &login, QByteArray *bytes,
                                                const Progress &progress, QString *error)
{
    bytes->clear();
    CURL *curl = curl_easy_init();
    if (!curl) {
        *error = QStringLiteral("libcurl");
        return Outcome::Failed;
    }
    Transfer transfer{bytes, &progress};
    char message[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    const QByteArray user = login.user.toUtf8();
    const QByteArray password = login.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    // Redirects may only go to the encrypted protocols. With CURLUSESSL_TRY, FTP moves to TLS when
    // the server offers it and goes on unencrypted when it does not.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps,http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "ftps,https");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    // Makes HTTP answers of 400 and above fail instead of delivering the server's error page as
    // the body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for its time-outs, which matters when transfers run on
    // threads other than the main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!login.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK)
        return Outcome::Done;
    // A partial body is never kept after a cancel or a failure.
    bytes->clear();
    if (transfer.cancelled)
        return Outcome::Cancelled;
    *error = transfer.tooLarge ? QStringLiteral("too large")
             : message[0]      ? QString::fromUtf8(message)
                               : QString::fromUtf8(curl_easy_strerror(code));
    return Outcome::Failed;
}
