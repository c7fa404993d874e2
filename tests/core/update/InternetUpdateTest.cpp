// The updater's logic against a fake server: the fixed-column listing, the
// language's folder, the date comparison, downloads with progress, cancel
// and the published checksum.
#include "core/program/Release.h"
#include "core/update/InternetUpdate.h"
#include "core/update/UpdateListing.h"
#include "support/FakeUpdateServer.h"
#include "support/TestSupport.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// The update program's file name for the default release; the listing tests search for it, and the
// download tests expect a file by this name.
const QString kName = QStringLiteral("Zentrova-Studio40(Update).exe");

using testsupport::FakeUpdateServer;

// The date "06-30-09" (8 characters) and the time (9 characters) take 17 columns. The size, padded
// to 21 characters, therefore ends at column 38, and a space and the name follow.
QByteArray ListingLine(const char *date, qint64 size, const QString &name)
{
    // Date, time, size right-aligned to column 38, name.
    return QByteArray(date) + "  10:15AM" + QByteArray::number(size).rightJustified(21, ' ') + ' ' + name.toLatin1();
}

TEST(UpdateListing, FixedColumnsOfTheServersListing)
{
    struct Case {
        const char *what;
        QByteArray listing;
        bool found;
        QDate date;
        qint64 size;
    };
    const QByteArray good = ListingLine("06-30-09", 4718592, kName);
    // Find looks through the listing for a line naming the file, comparing names in lower case. It
    // passes over lines too short for the columns, lines of another layout and lines with an
    // impossible month-day-year date. Two-digit years come back in the 2000s, so "12-24-10"
    // becomes 24 December 2010.
    const Case cases[] = {
        {"the update's line", "05-01-09  09:00AM       <DIR>          Alt\r\n" + good + "\r\n", true, QDate(2009, 6, 30),
         4718592},
        {"names compared in lower case", ListingLine("12-24-10", 10, kName.toUpper()), true, QDate(2010, 12, 24), 10},
        {"no line names it", ListingLine("06-30-09", 10, QStringLiteral("Other.exe")), false, {}, 0},
        {"a short line naming it is passed over", QByteArray("06-30 ") + kName.toLatin1() + "\n" + good, true,
         QDate(2009, 6, 30), 4718592},
        {"a line of another layout is passed over",
         "-rw-r--r-- 1 ftp ftp 4718592 Jun 30 2009 " + kName.toLatin1(), false, {}, 0},
        {"an impossible date is passed over", ListingLine("13-40-09", 10, kName), false, {}, 0},
        {"an empty listing", QByteArray(), false, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto entry = UpdateListing::Find(c.listing, kName);
        ASSERT_EQ(entry.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(entry->date, c.date);
            EXPECT_EQ(entry->size, c.size);
        }
    }
}

// Fixture owning a fake server. Updater builds an InternetUpdate against it from a language index
// and the program's own date, and Publish puts a program with a listing date into a folder under
// the server root.
class InternetUpdateTest : public ::testing::Test {
protected:
    InternetUpdate Updater(int language, const QDateTime &programDate)
    {
        UpdateSettings settings;
        settings.server = QStringLiteral("ftp://example.test");
        return InternetUpdate(server, settings, language, programDate);
    }
    void Publish(const QString &folder, const QByteArray &program, const QDate &date)
    {
        server.Publish(QStringLiteral("ftp://example.test/") + folder + QLatin1Char('/'), program, date);
    }
    FakeUpdateServer server;
};

// Language 1 looks in UPDATE_UK and language 0 in UPDATE_DE. Only a listing date later than the
// program's day counts as newer, so an update dated the same day at 08:00 does not, while one
// against a program from 23:59 the day before does.
TEST_F(InternetUpdateTest, TheLanguagesFolderAndTheDateComparison)
{
    Publish(QStringLiteral("UPDATE_UK"), QByteArray(4718592, 'x'), QDate(2009, 6, 30));
    InternetUpdate sameDay = Updater(1, QDateTime(QDate(2009, 6, 30), QTime(8, 0)));
    ASSERT_TRUE(sameDay.FindUpdate());
    // The fake server records every URL requested, in order; the first is the folder listing.
    EXPECT_EQ(server.requests.front(), QStringLiteral("ftp://example.test/UPDATE_UK/"));
    EXPECT_EQ(sameDay.Update().date, QDate(2009, 6, 30));
    EXPECT_EQ(sameDay.Update().size, 4718592);
    EXPECT_FALSE(sameDay.Newer()) << "an update of the program's day is not later";
    EXPECT_FALSE(sameDay.UpdateAvailable());

    InternetUpdate older = Updater(1, QDateTime(QDate(2009, 6, 29), QTime(23, 59)));
    EXPECT_TRUE(older.UpdateAvailable());

    // German looks in its own folder, where nothing is published.
    InternetUpdate german = Updater(0, QDateTime(QDate(2009, 1, 1), QTime()));
    EXPECT_FALSE(german.FindUpdate());
    EXPECT_EQ(server.requests.back(), QStringLiteral("ftp://example.test/UPDATE_DE/"));
}

TEST_F(InternetUpdateTest, EachProgramLooksForItsOwnUpdateProgram)
{
    const QString folder = QStringLiteral("ftp://example.test/UPDATE_UK/");
    const QDateTime programDate(QDate(2009, 1, 1), QTime());
    Publish(QStringLiteral("UPDATE_UK"), QByteArray(100, 'x'), QDate(2009, 6, 30));
    {
        // The scoped edition switches to release 3.0 for this block. Its updater looks for its own
        // file name, so the 4.0 program in the same folder is not found until a line for the 3.0
        // name is added.
        const Release::Scoped edition(Release::Release30());
        EXPECT_FALSE(Updater(1, programDate).FindUpdate()) << "release 3.0 takes no update of release 4.0";
        server.files[folder] += ListingLine("07-01-09", 200, QStringLiteral("Zentrova-Studio30(Update).exe")) + "\r\n";
        InternetUpdate release30 = Updater(1, programDate);
        ASSERT_TRUE(release30.FindUpdate());
        EXPECT_EQ(release30.Update().date, QDate(2009, 7, 1));
    }
    // Outside the block the default edition again finds the 4.0 program dated 30 June.
    InternetUpdate release40 = Updater(1, programDate);
    ASSERT_TRUE(release40.FindUpdate());
    EXPECT_EQ(release40.Update().date, QDate(2009, 6, 30));
}

// With the server unreachable, FindUpdate returns false and OnConnectFailed receives the fake
// server's reason text.
TEST_F(InternetUpdateTest, AnUnreachableServerIsReportedAndFindsNothing)
{
    server.unreachable = true;
    InternetUpdate updater = Updater(0, QDateTime::currentDateTime());
    QString reason;
    updater.OnConnectFailed = [&](const QString &r) { reason = r; };
    EXPECT_FALSE(updater.FindUpdate());
    EXPECT_EQ(reason, QStringLiteral("connection refused"));
}

TEST_F(InternetUpdateTest, DownloadsAreCheckedAndACancelLeavesNoFile)
{
    QTemporaryDir folder;
    const QByteArray program(5500, 'p');
    Publish(QStringLiteral("UPDATE_DE"), program, QDate(2030, 1, 1));
    InternetUpdate updater = Updater(0, QDateTime(QDate(2020, 1, 1), QTime()));
    ASSERT_TRUE(updater.UpdateAvailable());

    // Progress in steps, then the verified file.
    std::vector<qint64> steps;
    // The callback receives the byte count so far after each chunk and returns false to cancel;
    // the expected steps show 1000-byte chunks ending at 5500.
    auto done = updater.DownloadTo(folder.path(), [&](qint64 n) {
        steps.push_back(n);
        return true;
    });
    ASSERT_EQ(done.outcome, UpdateDownloader::Outcome::Done) << done.error.toStdString();
    EXPECT_EQ(steps, (std::vector<qint64>{1000, 2000, 3000, 4000, 5000, 5500}));
    EXPECT_EQ(done.check, InternetUpdate::Check::Verified);
    QFile file(done.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), program);
    file.close();
    // The downloaded file is removed, so the folder is empty before the cancel check.
    QFile::remove(done.file);

    // Cancelled after the second chunk: nothing is written.
    auto cancelled = updater.DownloadTo(folder.path(), [](qint64 n) { return n < 2000; });
    // The callback returned false at 2000, so the download stops and no partial file remains.
    EXPECT_EQ(cancelled.outcome, UpdateDownloader::Outcome::Cancelled);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    // Checked before anything is written: a sum that does not match, or
    // none published, replaces no file (an update program from before
    // stays as it was) and writes none.
    const QString earlier = QDir(folder.path()).filePath(QStringLiteral("Zentrova-Studio40(Update).exe"));
    {
        QFile before(earlier);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("checked before");
    }
    // Sixty-four hex characters are the length of a SHA-256 sum, but this one does not match the
    // program. In the URL the parentheses of the file name are percent-encoded.
    server.files[QStringLiteral("ftp://example.test/UPDATE_DE/Zentrova-Studio40%28Update%29.exe.sha256")] =
        QByteArray(64, 'a');
    auto mismatch = updater.DownloadTo(folder.path(), {});
    EXPECT_EQ(mismatch.outcome, UpdateDownloader::Outcome::Done);
    EXPECT_EQ(mismatch.check, InternetUpdate::Check::Mismatch);
    EXPECT_TRUE(mismatch.file.isEmpty());
    EXPECT_EQ(testsupport::FileBytes(earlier), QByteArray("checked before"));

    // With no checksum published, the check is NoChecksum, and again no file is written or
    // replaced.
    server.files.erase(QStringLiteral("ftp://example.test/UPDATE_DE/Zentrova-Studio40%28Update%29.exe.sha256"));
    auto unchecked = updater.DownloadTo(folder.path(), {});
    EXPECT_EQ(unchecked.check, InternetUpdate::Check::NoChecksum);
    EXPECT_TRUE(unchecked.file.isEmpty());
    EXPECT_EQ(testsupport::FileBytes(earlier), QByteArray("checked before"));
    QFile::remove(earlier);
    // Even with no earlier file present, an unchecked download leaves the folder empty.
    EXPECT_EQ(updater.DownloadTo(folder.path(), {}).check, InternetUpdate::Check::NoChecksum);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// ChecksumOf takes the 64-character sum at the start of a checksum file in lower case and drops
// the file name after it. Shorter text, as 63 characters or an HTML page, gives an empty array.
TEST(InternetUpdate, ChecksumFiles)
{
    const QByteArray sum(64, 'A');
    EXPECT_EQ(InternetUpdate::ChecksumOf(sum + "  file.exe\n"), QByteArray(64, 'a'));
    EXPECT_EQ(InternetUpdate::ChecksumOf(QByteArray(63, 'a')), QByteArray());
    EXPECT_EQ(InternetUpdate::ChecksumOf("<html>"), QByteArray());
}

} // namespace
