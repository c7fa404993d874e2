// The memory file of RAM and ROM on a disk that refuses more bytes: the save
// is reported, the old file keeps its bytes and nothing else is left behind.
#include "components/logic/MemoryFile.h"
#include "support/FileSizeLimit.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

class MemoryFileFullDisk : public ::testing::TestWithParam<int> {};

TEST_P(MemoryFileFullDisk, FailedSaveIsReportedAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memory.hex"));
    const std::vector<uint8_t> old(8, 0xAB);
    ASSERT_TRUE(MemoryFile::Write(path, old.data(), int(old.size())));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = before.readAll();
    before.close();

    const std::vector<uint8_t> memory(GetParam(), 0x5A); // four bytes of text per memory byte
    const auto run = testsupport::RunWithFileSizeLimit(rlim_t(memory.size()), [&] {
        QString error;
        return !MemoryFile::Write(path, memory.data(), int(memory.size()), &error) && !error.isEmpty();
    });
    EXPECT_EQ(run, testsupport::LimitedRun::Succeeded);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), oldBytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("memory.hex")});
}

// 1 KiB of memory is 4 KiB of text, 32 KiB is 128 KiB.
INSTANTIATE_TEST_SUITE_P(Sizes, MemoryFileFullDisk, ::testing::Values(1024, 32 * 1024));

} // namespace
