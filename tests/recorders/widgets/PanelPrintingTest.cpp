// The front panel's print button through the shared print preview: the
// window's print settings go into the preview and come back unless the
// preview is cancelled; "Drucken" prints one page.
#include "ChartTestSupport.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/Frontpl.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/PanelPrinting.h"
#include "recorders/widgets/PrintTarget.h"
#include "support/PreviewIntoFile.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QApplication>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PanelPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterFrontPanelElementClasses();
        window = std::make_unique<TFrontplatte>();
        window->resize(400, 300);
        window->MainDesign()->AddElement(QStringLiteral("TFlaeche"));
        window->show();
        QCoreApplication::processEvents();
        PrintTarget::SetFactory([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(dir.filePath(QStringLiteral("panel.pdf")));
            return p;
        });
    }
    void TearDown() override { PrintTarget::SetFactory({}); }

    // The same PDF printers, standing in for the system's default printer,
    // the first installed one.
    void UseADefaultPrinter()
    {
        PrintTarget::SetFactory(
            [this] {
                auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
                p->setOutputFormat(QPrinter::PdfFormat);
                p->setOutputFileName(dir.filePath(QStringLiteral("panel.pdf")));
                return p;
            },
            0);
    }

    QTemporaryDir dir;
    std::unique_ptr<TFrontplatte> window;
};

TEST(PanelPrintingZoom, PositionGivesTheFactor)
{
    const std::pair<int, double> cases[] = {{100, 1.0}, {0, 10.0}, {200, 0.1}, {50, std::sqrt(10.0)}};
    for (const auto &[position, factor] : cases)
        EXPECT_NEAR(PanelPrinting::ZoomFactor(position), factor, 1e-12) << position;
}

TEST_F(PanelPrintingTest, PrintButtonOpensThePreviewAndPrintsOnePage)
{
    int previews = 0;
    window->OnPrintPreview = [&] {
        ++previews;
        PanelPrinting::PrintDialog(*window, window.get(), [](TPreviewDlg &dlg) {
            // The panel has no black-and-white or background choice.
            EXPECT_FALSE(dlg.CB_SW->isVisible());
            EXPECT_FALSE(dlg.cb_Hintergrund->isVisible());
            dlg.ZoomScroller->setValue(150);
            dlg.OK->click();
        });
    };
    window->PrintBtnClick();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(charttest::PdfPages(dir.filePath(QStringLiteral("panel.pdf"))), 1);
    EXPECT_EQ(window->PrintOptions().ZoomPosition, 150);
    EXPECT_NEAR(double(window->PrintOptions().ZoomFactor), PanelPrinting::ZoomFactor(150), 1e-12);
    // The settings travel in the window's record.
    EXPECT_EQ(window->Record().ZoomPosition, 150);
}

TEST_F(PanelPrintingTest, CancelKeepsEveryPrintSetting)
{
    window->PrintOptions().CentreOnPage = false;
    window->PrintOptions().PreviewOffsetX = 17;
    const TFrontPanelWindowRecord before = window->Record();
    PanelPrinting::PrintDialog(*window, window.get(), [](TPreviewDlg &dlg) {
        dlg.ZoomScroller->setValue(10);
        dlg.CB_Mitte->setChecked(true);
        dlg.CancelBtn->click();
    });
    EXPECT_EQ(window->Record(), before);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("panel.pdf"))));
}

// Esc and the close box cancel as the Cancel button does; OK and printing
// without a change keep the settings too, also the values the preview only
// derives (centred offsets, the zoom factor, the default printer's index for
// "none chosen"). A change taken with OK is kept.
TEST_F(PanelPrintingTest, OnlyAChangeTakenWithOkOrPrintedIsKept)
{
    struct Way {
        const char *what;
        bool moveTheZoom;
        std::function<void(TPreviewDlg &)> leave;
        bool kept;
    };
    const std::vector<Way> ways = {
        {"Esc", true, [](TPreviewDlg &d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"close box", true, [](TPreviewDlg &d) { d.close(); }, false},
        {"Cancel", true, [](TPreviewDlg &d) { d.CancelBtn->click(); }, false},
        {"OK without a change", false, [](TPreviewDlg &d) { d.BitBtn2->click(); }, false},
        {"printed without a change", false, [](TPreviewDlg &d) { d.OK->click(); }, false},
        {"OK after a change", true, [](TPreviewDlg &d) { d.BitBtn2->click(); }, true},
    };
    UseADefaultPrinter();
    for (const Way &w : ways) {
        SCOPED_TRACE(w.what);
        // Stored as a new project has them: no printer chosen, centred, a
        // zoom factor that does not match its position.
        TFrontPanelWindowRecord &o = window->PrintOptions();
        o.PrinterIndex = -1;
        o.CentreOnPage = true;
        o.PictureOffsetX = o.PictureOffsetY = o.PreviewOffsetX = o.PreviewOffsetY = 0;
        o.ZoomPosition = 100;
        o.ZoomFactor = 3.0L;
        const TFrontPanelWindowRecord before = window->Record();
        bool shown = false;
        PanelPrinting::PrintDialog(*window, window.get(), [&](TPreviewDlg &dlg) {
            shown = dlg.isVisible();
            if (w.moveTheZoom)
                dlg.ZoomScroller->triggerAction(QAbstractSlider::SliderPageStepAdd);
            w.leave(dlg);
        });
        EXPECT_TRUE(shown);
        if (w.kept) {
            EXPECT_NE(window->Record().ZoomPosition, before.ZoomPosition);
            EXPECT_NEAR(double(window->Record().ZoomFactor), PanelPrinting::ZoomFactor(window->Record().ZoomPosition),
                        1e-12);
        } else {
            EXPECT_EQ(window->Record(), before);
        }
    }
}

// The print set-up is a change only when it is taken and the preview is
// taken too: a set-up left with Cancel, or one taken in a preview left with
// Esc, leaves the window's settings and its printer as they were. A file
// taken stays the window's printer for the program run: the next preview
// names it and prints into it.
TEST_F(PanelPrintingTest, ASetUpCountsOnlyWhenTakenWithThePreview)
{
    PrintTarget::SetFactory({});
    const testsupport::ScopedNoPrinters noPrinters;
    const QString pdf = dir.filePath(QStringLiteral("gewählt.pdf"));
    const auto cancelTheSetUp = [](QObject *owner) {
        auto *poll = new QTimer(owner);
        QObject::connect(poll, &QTimer::timeout, [poll] {
            if (auto *setup = qobject_cast<TPrinterSetupDlg *>(QApplication::activeModalWidget())) {
                poll->stop();
                setup->PrinterBox->setCurrentIndex(setup->PrinterBox->count() - 1);
                setup->FileEdit->setText(QStringLiteral("/tmp/nie.pdf"));
                setup->Landscape->click();
                setup->CancelBtn->click();
            }
        });
        poll->start(10);
    };
    const struct {
        const char *what;
        bool takeTheSetUp;
        bool escape;
    } ways[] = {{"set-up cancelled, preview OK", false, false}, {"set-up taken, preview left with Esc", true, true}};
    const TFrontPanelWindowRecord before = window->Record();
    for (const auto &w : ways) {
        SCOPED_TRACE(w.what);
        PanelPrinting::PrintDialog(*window, window.get(), [&](TPreviewDlg &dlg) {
            if (w.takeTheSetUp)
                testsupport::AnswerNextPrintSetup(&dlg, pdf);
            else
                cancelTheSetUp(&dlg);
            dlg.BitBtn1->click();
            if (w.escape)
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                dlg.BitBtn2->click();
        });
        EXPECT_EQ(window->Record(), before);
        EXPECT_TRUE(window->PrintFile.isEmpty());
    }
    PanelPrinting::PrintDialog(*window, window.get(), [&](TPreviewDlg &dlg) {
        testsupport::AnswerNextPrintSetup(&dlg, pdf);
        dlg.BitBtn1->click();
        EXPECT_EQ(dlg.windowTitle(), pdf);
        dlg.BitBtn2->click();
    });
    EXPECT_EQ(window->PrintFile, pdf);
    EXPECT_FALSE(QFile::exists(pdf));
    QString caption;
    PanelPrinting::PrintDialog(*window, window.get(), [&](TPreviewDlg &dlg) {
        caption = dlg.windowTitle();
        dlg.OK->click();
    });
    EXPECT_EQ(caption, pdf);
    EXPECT_EQ(charttest::PdfPages(pdf), 1);
}

// The panel printed into a PDF file replaces an old file as a save does:
// refused with the reason in the current language when it may not be
// written, the old file's mode kept, and root's print keeps another user's
// owner and group. The user presses the print button (F5) of a window
// connected as the program connects it, chooses the file in the preview's
// set-up and prints.
TEST_F(PanelPrintingTest, APrintIntoAFileReplacesItAsASaveDoes)
{
    PrintTarget::SetFactory({});
    const testsupport::ScopedNoPrinters noPrinters;
    window->OnPrintPreview = [this] { PanelPrinting::PrintDialog(*window, window.get()); };
    QString shown;
    window->ShowMessage = [&shown](const QString &, const QString &text) { shown = text; };
    const auto print = [&](const QString &path) {
        shown.clear();
        testsupport::PrintFromThePreviewInto(path, [this] { window->PrintBtnClick(); });
        return shown;
    };
    testsupport::ExpectReadOnlySavesNameTheirReason({
        testsupport::PrintIntoFileKind("front panel PDF", QStringLiteral("panel.pdf"), print),
    });
}

} // namespace
