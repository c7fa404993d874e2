#pragma once
#include "core/update/UpdateDownloader.h"
#include "core/update/UpdateSettings.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

// What the updater window does without its window: find the update program
// on the server, compare its date with the running program's, download it
// and check it before anything runs it.
//
// A downloaded program is written, and then runs, only when a SHA-256 sum
// published beside it on the server ("<name>.sha256") matches the
// downloaded bytes; so a failed, cancelled or unchecked download leaves
// nothing behind and replaces no file.
class InternetUpdate {
public:
    enum class Check { Verified, Mismatch, NoChecksum };

    struct Found {
        QDate date;
        qint64 size = 0;
    };

    InternetUpdate(UpdateDownloader &downloader, UpdateSettings settings, int languageIndex, QDateTime programDate);

    // Shown when the server cannot be reached (with the reason).
    std::function<void(const QString &reason)> OnConnectFailed;

    // Whether the update program is on the server; fills Update().
    bool FindUpdate();
    // Found, and of a later day than the program file.
    bool UpdateAvailable();
    // Of a later day than the program file (the update's date has no time).
    bool Newer() const;
    const Found &Update() const { return m_found; }
    const UpdateSettings &Settings() const { return m_settings; }
    QDateTime ProgramDate() const { return m_programDate; }

    struct Download {
        UpdateDownloader::Outcome outcome = UpdateDownloader::Outcome::Failed;
        QString file;   // the written file, when done and verified
        Check check = Check::NoChecksum;
        QString error;  // why it failed
    };
    // Downloads the update program, checks it against the published sum
    // and, when it matches, writes it into `folder` under its own name,
    // replacing a file there.
    Download DownloadTo(const QString &folder, const UpdateDownloader::Progress &progress);

    // The first 64 hexadecimal digits of a ".sha256" file, lower case; empty
    // when it holds none.
    static QByteArray ChecksumOf(const QByteArray &sumFile);

private:
    UpdateDownloader &m_downloader;
    UpdateSettings m_settings;
    int m_language;
    QDateTime m_programDate;
    Found m_found;
    bool m_foundValid = false;
};
