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
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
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
    // What the preview paints on its paper as it shows now, and the
    // paper's size.
    static QRect Drawn(TPreviewDlg &dlg, QSize *paper = nullptr)
    {
        QApplication::processEvents();
        const QImage image = dlg.pvPaintBox->grab().toImage();
        if (paper)
            *paper = image.size();
        return Drawn(image);
    }

    // Two gates `apart` sheet units from each other.
    static void PlaceGates(TPlatine &on, int apart)
    {
        simharness::Place<simharness::TSimGate>(on, 3000, 4000);
        simharness::Place<simharness::TSimGate>(on, 3000 + apart, 4000 + apart / 2, simharness::TSimGate::Or);
    }

    // Where a part of the preview's size bar is drawn, in the bar's pixels.
    static QRect PartOf(const QScrollBar &bar, QStyle::SubControl part)
    {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
    }

    // The bar's handle dragged by `dy` pixels (up is negative).
    static void DragHandle(QScrollBar &bar, int dy)
    {
        const QPoint from = PartOf(bar, QStyle::SC_ScrollBarSlider).center();
        const QPoint to = from + QPoint(0, dy);
        QTest::mousePress(&bar, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), bar.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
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

// The preview's "Größe" bar as a user moves it: arrow clicks, arrow keys,
// clicks beside the handle and drags of the handle each change the printed
// size by an amount one sees, and the bar says the size it gives.
TEST_F(SheetPrintFixture, EveryMoveOfTheBarChangesTheSizeVisibly)
{
    // Settings a user kept before, at the size a new sheet had.
    sheet.PrintSettings.PrintBlackWhite = false;
    ASSERT_EQ(sheet.PrintSettings.PrintSizePosition, 120);
    SheetPrinting::PrintDialog(sheet, nullptr, [&](TPreviewDlg &dlg) {
        QScrollBar &bar = *dlg.ZoomScroller;
        ASSERT_EQ(bar.value(), 120);
        EXPECT_EQ(dlg.SizeLabel->text(), QStringLiteral("63 %"));
        // Long enough for a drag to be fine: more than a pixel of travel
        // for each step of a tenth of the range.
        const int travel = PartOf(bar, QStyle::SC_ScrollBarGroove).height() - PartOf(bar, QStyle::SC_ScrollBarSlider).height();
        EXPECT_GE(travel, 100);

        // Each way of moving the bar, from where the one before left it:
        // the bar's new position, what the bar says, and how much larger
        // (below one: smaller) the picture becomes.
        struct Move {
            const char *how;
            std::function<void()> act;
            int position;
            const char *says;
            double larger;
        };
        const auto key = [&bar](Qt::Key k) { return [&bar, k] { QTest::keyClick(&bar, k); }; };
        const std::vector<Move> moves = {
            {"arrow up", [&] { QTest::mouseClick(&bar, Qt::LeftButton, {}, PartOf(bar, QStyle::SC_ScrollBarSubLine).center()); },
             110, "79 %", 1.26},
            {"key up", key(Qt::Key_Up), 100, "100 %", 1.26},
            {"arrow down", [&] { QTest::mouseClick(&bar, Qt::LeftButton, {}, PartOf(bar, QStyle::SC_ScrollBarAddLine).center()); },
             110, "79 %", 1 / 1.26},
            {"page up key", key(Qt::Key_PageUp), 60, "251 %", 3.16},
            {"click above the handle",
             [&] {
                 const QRect handle = PartOf(bar, QStyle::SC_ScrollBarSlider);
                 QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(handle.center().x(), handle.top() - 3));
             },
             10, "794 %", 3.16},
            {"key down", key(Qt::Key_Down), 20, "631 %", 1 / 1.26},
        };
        bar.setFocus();
        QRect before = Drawn(dlg);
        ASSERT_FALSE(before.isEmpty());
        for (const Move &m : moves) {
            SCOPED_TRACE(m.how);
            m.act();
            EXPECT_EQ(bar.value(), m.position);
            EXPECT_EQ(dlg.SizeLabel->text(), QString::fromUtf8(m.says));
            const QRect after = Drawn(dlg);
            const double ratio = double(after.width()) / before.width();
            EXPECT_NEAR(ratio, m.larger, m.larger * 0.12) << before.width() << " -> " << after.width();
            before = after;
        }

        // A short drag moves the size a little, a drag over the whole bar
        // reaches both ends.
        bar.setValue(120);
        DragHandle(bar, -10);
        EXPECT_GT(120 - bar.value(), 5);
        EXPECT_LT(120 - bar.value(), 25);
        DragHandle(bar, -travel - 20);
        EXPECT_EQ(bar.value(), 0);
        DragHandle(bar, travel + 20);
        EXPECT_EQ(bar.value(), 200);

        // From the size a new sheet used to open at to the one two and a
        // half times larger: six clicks on the arrow (a step of one took
        // sixty).
        bar.setValue(120);
        int clicks = 0;
        while (bar.value() > 60 && clicks < 100) {
            QTest::mouseClick(&bar, Qt::LeftButton, {}, PartOf(bar, QStyle::SC_ScrollBarSubLine).center());
            ++clicks;
        }
        EXPECT_EQ(clicks, 6);
        dlg.BitBtn2->click();
    });
    EXPECT_EQ(sheet.PrintSettings.PrintSizePosition, 60);
}

// Until someone keeps print settings for the sheet, its circuit opens as
// large as the page takes it, on a step of the bar: a small one near the
// largest size, a wide one smaller than a new sheet used to open at. Kept
// settings open as kept.
TEST_F(SheetPrintFixture, ANewSheetOpensWithItsCircuitFillingThePage)
{
    struct Case {
        const char *name;
        int apart;          // sheet units between the two gates
        bool kept;          // settings kept at position 150 before
        int position;       // the bar as the preview opens
    };
    const Case cases[] = {
        {"near", 400, false, 10},
        {"middle", 2000, false, 60},
        {"wide", 12000, false, 140},
        {"kept", 400, true, 150},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPlatine fresh;
        PlaceGates(fresh, c.apart);
        if (c.kept) {
            fresh.PrintSettings.PrintSizePosition = 150;
            fresh.PrintSettings.PrinterIndex = 0;
        }
        SheetPrinting::PrintDialog(fresh, nullptr, [&](TPreviewDlg &dlg) {
            EXPECT_EQ(dlg.ZoomScroller->value(), c.position);
            QSize paper;
            const QRect drawn = Drawn(dlg, &paper);
            EXPECT_TRUE(QRect(QPoint(), paper).contains(drawn));
            const double filled = std::max(double(drawn.width()) / paper.width(), double(drawn.height()) / paper.height());
            if (!c.kept) {
                // One step larger would not fit the page.
                EXPECT_GT(filled * 1.26, 0.9);
                EXPECT_LE(filled, 0.92);
            }
            dlg.CancelBtn->click();
        });
        // A look cancelled keeps nothing.
        EXPECT_EQ(fresh.PrintSettings.PrintSizePosition, c.kept ? 150 : 120);
    }
}

} // namespace
