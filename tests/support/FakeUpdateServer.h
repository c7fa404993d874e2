#pragma once
// An update server in memory for the updater's tests: addresses map to
// bodies, which arrive in chunks of 1000 bytes with a progress report each.
#include "core/update/UpdateDownloader.h"
#include <QCryptographicHash>
#include <functional>
#include <map>
#include <vector>

namespace testsupport {

class FakeUpdateServer : public UpdateDownloader {
public:
    static constexpr qsizetype kChunk = 1000;

    Outcome Fetch(const QString &url, const Login &, QByteArray *bytes, const Progress &progress,
                  QString *error) override
    {
        requests.push_back(url);
        bytes->clear();
        if (unreachable) {
            *error = QStringLiteral("connection refused");
            return Outcome::Failed;
        }
        const auto it = files.find(url);
        if (it == files.end()) {
            *error = QStringLiteral("not found");
            return Outcome::Failed;
        }
        for (qsizetype at = 0; at < it->second.size(); at += kChunk) {
            bytes->append(it->second.mid(at, kChunk));
            if (onChunk)
                onChunk(bytes->size());
            if (progress && !progress(bytes->size())) {
                bytes->clear();
                return Outcome::Cancelled;
            }
        }
        return Outcome::Done;
    }

    // A listing line in the server's fixed columns.
    static QByteArray ListingLine(const QDate &date, qint64 size, const QString &name)
    {
        return date.toString(QStringLiteral("MM-dd-yy")).toLatin1() + "  10:15AM" +
               QByteArray::number(size).rightJustified(21, ' ') + ' ' + name.toLatin1();
    }

    // Publishes `program` under the update's name in `folderUrl` (ending in
    // "/"), with its listing line and, when asked, its SHA-256 sum.
    void Publish(const QString &folderUrl, const QByteArray &program, const QDate &date, bool withSum = true)
    {
        const QString name = QStringLiteral("Zentrova-Studio40(Update).exe");
        const QString file = folderUrl + QStringLiteral("Zentrova-Studio40%28Update%29.exe");
        files[folderUrl] = ListingLine(date, program.size(), name) + "\r\n";
        files[file] = program;
        if (withSum)
            files[file + QStringLiteral(".sha256")] =
                QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex() + "  " + name.toLatin1() + "\n";
    }

    std::map<QString, QByteArray> files;
    std::vector<QString> requests;
    bool unreachable = false;
    std::function<void(qint64 received)> onChunk;
};

} // namespace testsupport
