// The libcurl transfers against an HTTP server on 127.0.0.1 that the test
// starts in a thread of its own (the transfer blocks the test's thread):
// a listing, a file with progress, a cancel, a missing file and a refused
// protocol.
#include "core/update/InternetUpdate.h"
#include "platform/CurlDownloader.h"
#include "platform/LocalFtpServer.h"
#include "support/LocalHttpServer.h"
#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using testsupport::LocalHttpServer;

// A 3 MiB (3,145,728 byte) body where byte i is i*7 cut to a char, so the pattern repeats every
// 256 bytes; the tests compare downloads with it byte for byte and check the last progress count
// against its size.
const QByteArray kProgram = [] {
    QByteArray b(3 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = char(i * 7);
    return b;
}();

// Paths the HTTP server answers, mapped to their bodies. A folder path ending in "/" holds a
// listing line with date, time, size and name. The file path uses "%28" and "%29" for the
// parentheses, while the listing names the file plainly. The ".sha256" entry holds the hex SHA-256
// of kProgram, so a download of it checks as Verified.
std::map<QByteArray, QByteArray> Files()
{
    const QByteArray name = "Zentrova-Studio40%28Update%29.exe";
    return {
        {"/UPDATE_DE/", "06-30-09  10:15AM              " + QByteArray::number(kProgram.size()) +
                            " Zentrova-Studio40(Update).exe\r\n"},
        {"/UPDATE_DE/" + name, kProgram},
        {"/UPDATE_DE/" + name + ".sha256", QCryptographicHash::hash(kProgram, QCryptographicHash::Sha256).toHex()},
        {"/UPDATE_FR/", "06-30-09  10:15AM              12 Other.exe\r\n"},
    };
}

TEST(CurlDownloader, ListingAndFileWithProgress)
{
    LocalHttpServer server(Files());
    CurlDownloader curl;
    QByteArray bytes;
    QString error;
    // No progress callback is given ({}); on failure the error text is printed with the assertion.
    ASSERT_EQ(curl.Fetch(server.Url(QStringLiteral("/UPDATE_DE/")), {}, &bytes, {}, &error),
              UpdateDownloader::Outcome::Done)
        << error.toStdString();
    EXPECT_TRUE(bytes.contains("Zentrova-Studio40(Update).exe"));

    std::vector<qint64> steps;
    // The callback receives the byte count reached so far; returning true lets the transfer go on.
    ASSERT_EQ(curl.Fetch(server.Url(QStringLiteral("/UPDATE_DE/Zentrova-Studio40%28Update%29.exe")), {}, &bytes,
                         [&](qint64 n) {
                             steps.push_back(n);
                             return true;
                         },
                         &error),
              UpdateDownloader::Outcome::Done);
    EXPECT_EQ(bytes, kProgram);
    ASSERT_FALSE(steps.empty());
    // The counts never fall, and the last one equals the full 3,145,728 bytes, so a report follows
    // the end of the body.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(steps.back(), kProgram.size());
}

TEST(CurlDownloader, CancelMissingFileAndRefusedProtocol)
{
    LocalHttpServer server(Files());
    CurlDownloader curl;
    QByteArray bytes;
    QString error;
    // A callback that returns false stops the transfer: the outcome is Cancelled and the buffer
    // stays empty, so a cancel leaves no partial body.
    EXPECT_EQ(curl.Fetch(server.Url(QStringLiteral("/UPDATE_DE/Zentrova-Studio40%28Update%29.exe")), {}, &bytes,
                         [](qint64) { return false; }, &error),
              UpdateDownloader::Outcome::Cancelled);
    EXPECT_TRUE(bytes.isEmpty());

    // A path the server does not hold gives Failed with an error text.
    EXPECT_EQ(curl.Fetch(server.Url(QStringLiteral("/missing")), {}, &bytes, {}, &error),
              UpdateDownloader::Outcome::Failed);
    EXPECT_FALSE(error.isEmpty());

    // Cleared so the next check proves that this call sets the error itself.
    error.clear();
    EXPECT_EQ(curl.Fetch(QStringLiteral("file:///etc/hostname"), {}, &bytes, {}, &error),
              UpdateDownloader::Outcome::Failed);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(CurlDownloader, TheWholeUpdateAgainstTheLocalServer)
{
    LocalHttpServer server(Files());
    CurlDownloader curl;
    UpdateSettings settings;
    settings.server = server.Url(QStringLiteral("/"));
    // Index 0 makes the updater read UPDATE_DE, whose listing gives the date and size that
    // UpdateAvailable and Update() report.
    InternetUpdate updater(curl, settings, 0, QDateTime(QDate(2009, 6, 1), QTime()));
    ASSERT_TRUE(updater.UpdateAvailable());
    EXPECT_EQ(updater.Update().size, kProgram.size());
    QTemporaryDir folder;
    // The file is written into the temporary folder and checked against the ".sha256" entry, which
    // matches here.
    const auto download = updater.DownloadTo(folder.path(), {});
    ASSERT_EQ(download.outcome, UpdateDownloader::Outcome::Done) << download.error.toStdString();
    EXPECT_EQ(download.check, InternetUpdate::Check::Verified);

    // French: the folder holds no update.
    InternetUpdate french(curl, settings, 2, QDateTime(QDate(2009, 6, 1), QTime()));
    // Index 2 reads UPDATE_FR, which lists only Other.exe, so no update is found.
    EXPECT_FALSE(french.FindUpdate());
}

TEST(CurlDownloader, NoServerOnThePortFails)
{
    // Port 0 lets the system pick a free port. The listener is closed at once, so nothing answers
    // there when the fetch connects.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    CurlDownloader curl;
    QByteArray bytes;
    QString error;
    // An FTP address this time: the refused connection must come back as Failed with an error, not
    // block.
    EXPECT_EQ(curl.Fetch(QStringLiteral("ftp://127.0.0.1:%1/UPDATE_DE/").arg(port), {}, &bytes, {}, &error),
              UpdateDownloader::Outcome::Failed);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

// The same over FTP against a server on the loopback address: the client
// asks for TLS first and goes on in plain FTP when the server refuses it.
namespace {

using testsupport::LocalFtpServer;

const QByteArray kUpdateName = "Zentrova-Studio40(Update).exe";

LocalFtpServer::Folders FtpFolders(const QByteArray &sum)
{
    return {{"UPDATE_DE", {{kUpdateName, kProgram}, {kUpdateName + ".sha256", sum}}}, {"UPDATE_UK", {}}};
}

QByteArray Sum(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

TEST(CurlDownloaderFtp, FindsDownloadsAndChecksTheUpdate)
{
    LocalFtpServer server(FtpFolders(Sum(kProgram)));
    CurlDownloader curl;
    UpdateSettings settings;
    settings.server = server.Url(QString());
    InternetUpdate updater(curl, settings, 0, QDateTime(QDate(2009, 6, 1), QTime()));
    ASSERT_TRUE(updater.UpdateAvailable());
    EXPECT_EQ(updater.Update().date, QDate(2009, 6, 30));
    EXPECT_EQ(updater.Update().size, kProgram.size());

    QTemporaryDir folder;
    std::vector<qint64> steps;
    const auto download = updater.DownloadTo(folder.path(), [&](qint64 n) {
        steps.push_back(n);
        return true;
    });
    ASSERT_EQ(download.outcome, UpdateDownloader::Outcome::Done) << download.error.toStdString();
    EXPECT_EQ(download.check, InternetUpdate::Check::Verified);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), kProgram.size());
    QFile file(download.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kProgram);

    const QList<QByteArray> commands = server.Commands();
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(),
                            [](const QByteArray &c) { return c.startsWith("AUTH"); }))
        << "TLS is asked for first";
    EXPECT_TRUE(commands.contains("CWD UPDATE_DE"));
    EXPECT_TRUE(commands.contains("RETR " + kUpdateName));

    // The English folder holds no update.
    InternetUpdate english(curl, settings, 1, QDateTime(QDate(2009, 6, 1), QTime()));
    EXPECT_FALSE(english.FindUpdate());
}

TEST(CurlDownloaderFtp, CancelAndMismatchLeaveNothingRunnable)
{
    LocalFtpServer server(FtpFolders(QByteArray(64, 'f')));
    CurlDownloader curl;
    UpdateSettings settings;
    settings.server = server.Url(QString());
    InternetUpdate updater(curl, settings, 0, QDateTime(QDate(2009, 6, 1), QTime()));
    ASSERT_TRUE(updater.FindUpdate());
    QTemporaryDir folder;
    const auto cancelled = updater.DownloadTo(folder.path(), [](qint64 n) { return n < 100000; });
    EXPECT_EQ(cancelled.outcome, UpdateDownloader::Outcome::Cancelled);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    const auto mismatch = updater.DownloadTo(folder.path(), {});
    ASSERT_EQ(mismatch.outcome, UpdateDownloader::Outcome::Done) << mismatch.error.toStdString();
    EXPECT_EQ(mismatch.check, InternetUpdate::Check::Mismatch);
}

TEST(CurlDownloaderFtp, AShortLineNamingTheUpdateIsPassedOver)
{
    LocalFtpServer server(FtpFolders(Sum(kProgram)), "06-30 " + kUpdateName + "\r\n");
    CurlDownloader curl;
    UpdateSettings settings;
    settings.server = server.Url(QString());
    InternetUpdate updater(curl, settings, 0, QDateTime(QDate(2009, 6, 1), QTime()));
    EXPECT_FALSE(updater.FindUpdate());
}

} // namespace
