#include "ChartTestSupport.h"
#include "core/model/GrundBT.h"
#include "core/sheet/Platine.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/PrintTarget.h"
#include "recorders/widgets/SheetPrinting.h"
#include "support/ReadOnlySaves.h"
#include "support/SimHarness.h"
#include "support/TestSupport.h"
#include <QCheckBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SheetPrintFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        simharness::Place<simharness::TSimGate>(sheet, 3000, 4000);
        simharness::Place<simharness::TSimGate>(sheet, 6000, 5000, simharness::TSimGate::Or);
        PrintTarget::SetFactory([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
            return p;
        });
    }
    void TearDown() override { PrintTarget::SetFactory({}); }

    // The bounding box of the non-white pixels of a picture.
    static QRect Drawn(const QImage &image)
    {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != Qt::white)
                    r = r.united(QRect(x, y, 1, 1));
        return r;
    }

    TPlatine sheet;
    QTemporaryDir dir;
};

TEST_F(SheetPrintFixture, CentredPreviewAndPrintWithTheSameOffsets)
{
    QImage preview;
    QPoint offsetShown;
    const int result = SheetPrinting::PrintDialog(sheet, nullptr, [&](TPreviewDlg &dlg) {
        dlg.resize(700, 600);
        dlg.ZoomScroller->setValue(60); // two and a half times larger
        preview = dlg.pvPaintBox->grab().toImage();

        offsetShown = dlg.DragOffset;
        dlg.OK->click();
    });
    EXPECT_EQ(result, int(TPreviewDlg::PrintIt));
    EXPECT_EQ(charttest::PdfPages(dir.filePath(QStringLiteral("sheet.pdf"))), 1);
    // The objects' bounding rectangle sits in the middle of the paper.
    const QRect drawn = Drawn(preview);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_NEAR(drawn.center().x(), preview.width() / 2, 6);
    EXPECT_NEAR(drawn.center().y(), preview.height() / 2, 6);
    // The print takes the offsets of the last preview paint.
    EXPECT_EQ(sheet.PrintSettings.PrintSizePosition, 60);
    EXPECT_EQ(sheet.PrintSettings.PreviewOffset, offsetShown);
    const QRect bounds = SheetPrinting::ObjectBounds(sheet);
    EXPECT_NEAR(sheet.PrintSettings.PrintOffset.x(), -bounds.center().x() + sheet.SheetWidth / 2, sheet.SheetWidth);
}

TEST_F(SheetPrintFixture, ZoomScalesTheWholeSheetArea)
{
    QImage page(1000, 500, QImage::Format_RGB32);
    page.fill(Qt::white);
    sheet.PrintSettings.PrintScale = 1.0;
    sheet.PrintSettings.PrintOffset = QPoint();
    QPainter p(&page);
    SheetPrinting::DrawForPrint(p, sheet, page.size(), false, nullptr);
    p.end();
    // At position 100 the sheet's height fills the page's height: the
    // objects lie where their sheet units say.
    const double s = 500.0 / sheet.SheetHeight;
    const QRect drawn = Drawn(page);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_NEAR(drawn.left(), 3000 * s, 3);
    EXPECT_NEAR(drawn.top(), 4000 * s, 3);
}

TEST_F(SheetPrintFixture, CancelKeepsTheSettingsAndBlackWhiteStaysOnPaper)
{
    const TPrintSettings before = sheet.PrintSettings;
    SheetPrinting::PrintDialog(sheet, nullptr, [](TPreviewDlg &dlg) {
        dlg.ZoomScroller->setValue(10);
        dlg.CB_SW->setChecked(false);
        dlg.CB_Mitte->setChecked(false);
        dlg.CancelBtn->click();
    });
    EXPECT_EQ(sheet.PrintSettings, before);

    QImage bw(800, 600, QImage::Format_RGB32);
    bw.fill(Qt::white);
    QPainter p(&bw);
    SheetPrinting::DrawForPrint(p, sheet, bw.size(), true, nullptr);
    p.end();
    for (int y = 0; y < bw.height(); y += 3)
        for (int x = 0; x < bw.width(); x += 3) {
            const QColor c = bw.pixelColor(x, y);
            ASSERT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x << "," << y;
        }
    for (const auto &o : sheet.Objects())
        EXPECT_FALSE(o->BlackAndWhite);
}

// The sheet printed into a file replaces an old file as a save does:
// refused with the reason in the current language when it may not be
// written, the old file's mode kept, and root's print keeps another user's
// owner and group.
TEST_F(SheetPrintFixture, APrintIntoAFileReplacesItAsASaveDoes)
{
    const auto print = [this](const QString &path) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QString error;
        const bool printed = SheetPrinting::Print(sheet, printer, &error);
        EXPECT_EQ(printer.outputFileName(), path);
        return testsupport::SaveOutcome(printed, error);
    };
    testsupport::ExpectReadOnlySavesNameTheirReason({
        {"circuit print into a file",
         [&](const QString &folder) {
             const QString path = folder + QStringLiteral("/schaltung.pdf");
             EXPECT_EQ(print(path), QString());
             EXPECT_TRUE(testsupport::FileBytes(path).startsWith("%PDF"));
             return path;
         },
         print},
    });
}

} // namespace
