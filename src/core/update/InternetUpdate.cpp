/*
 * Looks up the update program in the server's folder listing and downloads it only with a verified
 * SHA-256 sum. FindUpdate stores the found entry, which Newer and Update() then read. DownloadTo
 * stands apart from that search: it writes the program only after its bytes match the sum read
 * from "<name>.sha256" in the same folder.
 */
#include "core/update/InternetUpdate.h"
#include "core/files/SaveFile.h"
#include "core/update/UpdateListing.h"
#include <QCryptographicHash>
#include <QDir>

InternetUpdate::InternetUpdate(UpdateDownloader &downloader, UpdateSettings settings, int languageIndex,
                               QDateTime programDate)
    : m_downloader(downloader), m_settings(std::move(settings)), m_language(languageIndex),
      m_programDate(std::move(programDate))
{
}

bool InternetUpdate::FindUpdate()
{
    // Cleared first, so a failed search leaves Newer() false instead of reporting an earlier
    // result.
    m_foundValid = false;
    m_found = {};
    QByteArray listing;
    QString error;
    const UpdateDownloader::Login login{m_settings.user, m_settings.password};
    if (m_downloader.Fetch(m_settings.FolderUrl(m_language), login, &listing, {}, &error) !=
        UpdateDownloader::Outcome::Done) {
        // Only an unreachable server is reported; a listing that lacks the program returns false
        // without a message.
        if (OnConnectFailed)
            OnConnectFailed(error);
        return false;
    }
    const auto entry = UpdateListing::Find(listing, m_settings.programName);
    if (!entry)
        return false;
    m_found = {entry->date, entry->size};
    m_foundValid = true;
    return true;
}

// Compares days only: an update dated the same day as the program file is not newer, whatever the
// file's time of day.
bool InternetUpdate::Newer() const { return m_foundValid && m_found.date > m_programDate.date(); }

// Fetches the listing anew on every call.
bool InternetUpdate::UpdateAvailable() { return FindUpdate() && Newer(); }

// Reading stops at the first non-hex character. So "<64 digits>  name" yields those 64 digits in
// lower case; fewer than 64 before a blank yields empty, and a longer run is cut to its first 64.
QByteArray InternetUpdate::ChecksumOf(const QByteArray &sumFile)
{
    QByteArray digits;
    for (char c : sumFile) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex)
            break;
        digits += char(QChar::fromLatin1(c).toLower().toLatin1());
    }
    return digits.size() >= 64 ? digits.left(64) : QByteArray();
}

InternetUpdate::Download InternetUpdate::DownloadTo(const QString &folder, const UpdateDownloader::Progress &progress)
{
    Download result;
    const UpdateDownloader::Login login{m_settings.user, m_settings.password};
    QByteArray program;
    result.outcome = m_downloader.Fetch(m_settings.FileUrl(m_language, m_settings.programName), login, &program,
                                        progress, &result.error);
    if (result.outcome != UpdateDownloader::Outcome::Done)
        return result;

    // Checked before anything is written: a download that does not match
    // its published sum replaces no file.
    QByteArray sumFile;
    QString sumError;
    const QString sumName = m_settings.programName + QStringLiteral(".sha256");
    // A failed sum download counts as a missing sum, and its reason is dropped.
    const QByteArray published =
        m_downloader.Fetch(m_settings.FileUrl(m_language, sumName), login, &sumFile, {}, &sumError) ==
                UpdateDownloader::Outcome::Done
            ? ChecksumOf(sumFile)
            : QByteArray();
    // Here and on a mismatch, `outcome` stays Done, so callers must read `check` to learn that
    // nothing was written.
    if (published.isEmpty()) {
        result.check = Check::NoChecksum;
        return result;
    }
    // toHex gives lower-case digits, the same form ChecksumOf returns, so a plain byte comparison
    // works.
    const QByteArray actual = QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex();
    if (actual != published) {
        result.check = Check::Mismatch;
        return result;
    }
    const QString file = QDir(folder).filePath(m_settings.programName);
    if (!SaveFile::Write(file, program, &result.error)) {
        // A failed write reports Failed, with `check` left at NoChecksum and `file` empty.
        result.outcome = UpdateDownloader::Outcome::Failed;
        return result;
    }
    result.file = file;
    result.check = Check::Verified;
    return result;
}
