// A print into a PDF file on a disk that refuses more bytes, in the table
// of the full-disk writers (support/FullDiskWriters.h): the PDF writer sees
// no failed write, yet the print fails with its reason and the old file
// stays. In the table of special files too (support/SpecialFiles.h).
#include "core/widgets/PrintToFile.h"
#include "support/FullDiskWriters.h"
#include "support/SpecialFiles.h"
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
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
