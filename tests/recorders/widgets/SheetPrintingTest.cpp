#include "ChartTestSupport.h"
#include "core/model/GrundBT.h"
#include "core/sheet/Platine.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/PrintTarget.h"
#include "recorders/widgets/SheetPrinting.h"
#include "support/MessageBoxes.h"
#include "support/PreviewIntoFile.h"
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
        simharness::Place<simharness::TSimGate>(sheet, 3400, 4300, simharness::TSimGate::Or);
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

// At position 100 the sheet as large as it is on the screen at its first
// zoom (its size as a control then: 20000 sheet units are 6299 pixels)
// fills the page's width or height, whichever limits first: the objects lie
// where their sheet units say. The editor's zoom now changes nothing: a
// sheet zoomed in on the screen prints as large.
TEST_F(SheetPrintFixture, ZoomScalesTheSheetAsFirstShownOnTheScreen)
{
    const QRect bounds = SheetPrinting::ObjectBounds(sheet);
    sheet.PrintSettings.PrintScale = 1.0;
    sheet.PrintSettings.PrintOffset = QPoint();
    const auto drawnAt = [this](double zoom) {
        sheet.SetZoom(zoom);
        QImage page(1000, 500, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        SheetPrinting::DrawForPrint(p, sheet, page.size(), false, nullptr);
        p.end();
        return Drawn(page);
    };
    EXPECT_EQ(SheetPrinting::SheetPixels(sheet), QSize(6299, 6299));
    const QRect atFive = drawnAt(5);
    ASSERT_FALSE(atFive.isEmpty());
    const double s = 500.0 / 6299;
    EXPECT_NEAR(atFive.left(), bounds.left() * s, 3);
    EXPECT_NEAR(atFive.top(), bounds.top() * s, 3);
    EXPECT_NEAR(atFive.width(), bounds.width() * s, 5);
    EXPECT_EQ(drawnAt(20), atFive);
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
// owner and group. The user chooses the file in the preview's set-up and
// prints.
TEST_F(SheetPrintFixture, APrintIntoAFileReplacesItAsASaveDoes)
{
    PrintTarget::SetFactory({});
    const testsupport::ScopedNoPrinters noPrinters;
    const auto print = [this](const QString &path) {
        return testsupport::MessagesShownDuring([&] {
                   testsupport::PrintFromThePreviewInto(path, [this] { SheetPrinting::PrintDialog(sheet, nullptr); });
               })
            .join(QLatin1Char('\n'));
    };
    testsupport::ExpectReadOnlySavesNameTheirReason({
        testsupport::PrintIntoFileKind("circuit print into a file", QStringLiteral("schaltung.pdf"), print),
    });
    // The file stays the sheet's printer for the program run.
    EXPECT_TRUE(sheet.PrintSettings.PrintFile.endsWith(QStringLiteral("/schaltung.pdf")));
}

} // namespace
