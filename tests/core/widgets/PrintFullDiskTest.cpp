// A print into a PDF file on a disk that refuses more bytes, in the table
// of the full-disk writers (support/FullDiskWriters.h): the PDF writer sees
// no failed write, yet the print fails with its reason and the old file
// stays. A full temporary folder of the system does not stop a print into
// a disk with room. In the table of special files too
// (support/SpecialFiles.h).
#include "core/widgets/PrintToFile.h"
#include "support/FullDiskWriters.h"
#include "support/PrivateMounts.h"
#include "support/SpecialFiles.h"
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

using testsupport::FullDiskWriter;

// Pages of lines in no order until about `size` bytes of drawing.
bool PrintPdf(const QString &path, int size, QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return PrintToFile::Paint(
        printer,
        [size, &printer](QPainter &p) {
            QRandomGenerator random(81);
            const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
            for (int i = 0; i < size / 4; ++i) {
                if (i > 0 && i % 2000 == 0)
                    printer.newPage();
                p.drawLine(random.bounded(page.width()), random.bounded(page.height()),
                           random.bounded(page.width()), random.bounded(page.height()));
            }
        },
        error);
}

const FullDiskWriter kPrints[] = {
    {"print", PrintPdf},
};

class PrintFullDiskTest : public ::testing::TestWithParam<std::tuple<FullDiskWriter, int>> {};

TEST_P(PrintFullDiskTest, FailedPrintIsReportedAndKeepsTheOldFile)
{
    testsupport::ExpectFullDiskKeepsTheOldFile(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Writers, PrintFullDiskTest,
                         ::testing::Combine(::testing::ValuesIn(kPrints),
                                            ::testing::Values(testsupport::kBelowBuffer, testsupport::kAboveBuffer)),
                         [](const auto &info) {
                             return testsupport::FullDiskCaseName(std::get<0>(info.param), std::get<1>(info.param));
                         });

// The system's temporary folder full (a small file system of its own,
// filled up), the target's disk with room: the pages are prepared beside
// the target, and the print goes through.
TEST(PrintIntoAFile, AFullTemporaryFolderDoesNotStopIt)
{
    QTemporaryDir target;
    QTemporaryDir temporary;
    ASSERT_TRUE(target.isValid() && temporary.isValid());
    const QString path = target.filePath(QStringLiteral("plan.pdf"));
    ASSERT_TRUE(SaveFile::Write(path, "alt", nullptr));
    const QByteArray folder = QFile::encodeName(temporary.path());
    QString error;
    const testsupport::SmallRun run = testsupport::RunOnSmallFileSystem(folder, 64 * 1024, [&] {
        // Filled up to the last byte.
        const int fill = ::open((folder + "/voll").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray chunk(4096, 'f');
        while (fill >= 0 && ::write(fill, chunk.constData(), size_t(chunk.size())) > 0) {
        }
        for (char byte = 'f'; fill >= 0 && ::write(fill, &byte, 1) == 1;) {
        }
        if (fill >= 0)
            ::close(fill);
        qputenv("TMPDIR", folder);
        return PrintPdf(path, testsupport::kAboveBuffer, &error) && error.isEmpty();
    });
    if (run == testsupport::SmallRun::Unavailable)
        GTEST_SKIP() << "no private mount can be made here: the full temporary folder did not run";
    EXPECT_EQ(run, testsupport::SmallRun::Succeeded);
    QFile printed(path);
    EXPECT_TRUE(printed.open(QIODevice::ReadOnly) && printed.read(5) == "%PDF-");
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plan.pdf")});
}

// A print into a named pipe, a device node or a socket (or a link to one)
// is refused before anything is printed, and leaves it as it was.
class PrintSpecialFileTest : public ::testing::TestWithParam<testsupport::SpecialFileCase> {};

TEST_P(PrintSpecialFileTest, OnlyAPlainFileIsReplaced)
{
    testsupport::ExpectSpecialFileIsRefused(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Writers, PrintSpecialFileTest, testsupport::SpecialFileCases(kPrints),
                         testsupport::SpecialFileCaseName);

} // namespace
