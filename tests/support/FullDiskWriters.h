#pragma once
// A writer of the program on a disk that refuses more bytes: the save is
// reported as failed, the previous file keeps its bytes and no temporary
// file stays behind; with room on the disk the same save goes through. The
// tables of writers use it with sizes below and above Qt's 16 KiB write
// buffer, since a buffered write only fails when the buffer is flushed.
#include "core/files/SaveFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace testsupport {

constexpr int kBelowBuffer = 2 * 1024;
constexpr int kAboveBuffer = 64 * 1024;

// A writer under test: writes a file of about `size` bytes to `path` and
// returns whether it said it succeeded, with its message in `error`.
struct FullDiskWriter {
    const char *name;
    std::function<bool(const QString &path, int size, QString *error)> write;
    rlim_t limit = 0; // bytes the disk takes; 0: half the requested size
};

inline void PrintTo(const FullDiskWriter &writer, std::ostream *out)
{
    *out << writer.name;
}

inline std::string FullDiskCaseName(const FullDiskWriter &writer, int size)
{
    return std::string(writer.name) + "_" + std::to_string(size);
}

inline void ExpectFullDiskKeepsTheOldFile(const FullDiskWriter &writer, int size)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("target.dat"));
    const QByteArray old(100, 'o');
    ASSERT_TRUE(SaveFile::Write(path, old, nullptr));

    const rlim_t limit = writer.limit ? writer.limit : rlim_t(size / 2);
    const LimitedRun run = RunWithFileSizeLimit(limit, [&] {
        QString error;
        const bool said = writer.write(path, size, &error);
        return !said && !error.isEmpty(); // a failure, with its message
    });
    EXPECT_EQ(run, LimitedRun::Succeeded) << writer.name << " reported success on a full disk or gave no message";
    EXPECT_EQ(FileBytes(path), old) << writer.name << " changed the old file";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("target.dat")})
        << writer.name << " left a temporary file";

    // Without the limit the same writer succeeds and the file changes.
    QString error;
    EXPECT_TRUE(writer.write(path, size, &error)) << error.toStdString();
    EXPECT_NE(FileBytes(path), old);
}

} // namespace testsupport
