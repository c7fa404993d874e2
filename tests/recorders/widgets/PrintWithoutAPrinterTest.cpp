// Printing on a machine without a printer, on every route that opens the
// shared print preview (circuit, front panel, y(t) and x-y recorders,
// oscilloscope, logic analyser, plotter) and every hot key that prints at
// once: the preview names no printer and opens over the whole screen;
// "Drucken" says why it cannot print and leaves the preview open for the
// set-up; a hot key says why in the window's message. Nothing is written.
#include "core/sheet/Platine.h"
#include "core/text/Hotkey.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/Frontpl.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/FP_Analyser.h"
#include "recorders/widgets/FP_Oszillograph.h"
#include "recorders/widgets/FP_Stiftplotter.h"
#include "recorders/widgets/FP_XY_Schreiber.h"
#include "recorders/widgets/FP_Yt_Schreiber.h"
#include "recorders/widgets/Logikanalyser.h"
#include "recorders/widgets/Oszillograph.h"
#include "recorders/widgets/PanelPrinting.h"
#include "recorders/widgets/PrintTarget.h"
#include "recorders/widgets/Schreiber_Bedienung_Yt.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "recorders/widgets/SheetPrinting.h"
#include "support/MessageBoxes.h"
#include "support/PreviewIntoFile.h"
#include "support/SimHarness.h"
#include <QApplication>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kNoPrinter = QStringLiteral("Kein Drucker installiert");

class PrintWithoutAPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
        RegisterFrontPanelElementClasses();
        // The printer Qt makes where there is none: it prints nowhere.
        PrintTarget::SetFactory([] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString());
            return printer;
        });
        for (const auto &show : {&yt.ShowError, &xy.Graf()->ShowError, &scope.Window().ShowError,
                                 &analyser.Window().ShowError, &plotter.ShowError})
            *show = [this](const QString &message) { shown << message; };
        panel.ShowMessage = [this](const QString &, const QString &text) { shown << text; };
        panel.OnPrintPreview = [this] { PanelPrinting::PrintDialog(panel, &panel); };
        panel.show();
        simharness::Place<simharness::TSimGate>(sheet, 3000, 4000);
    }
    void TearDown() override { PrintTarget::SetFactory({}); }

    // What the preview opened by `open` shows and says when "Drucken" is
    // pressed; it is left with Cancel.
    struct Looked {
        QString caption;
        bool maximised = false;
        bool stayed = false;
        QStringList said;
    };
    static Looked PressPrintInThePreview(const std::function<void()> &open)
    {
        Looked looked;
        QTimer poll;
        bool pressed = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *preview = qobject_cast<TPreviewDlg *>(QApplication::activeModalWidget());
            if (!preview || !preview->isVisible() || pressed)
                return;
            pressed = true;
            looked.caption = preview->windowTitle();
            looked.maximised = preview->isMaximized();
            preview->OK->click();
            looked.stayed = preview->isVisible();
            preview->CancelBtn->click();
        });
        poll.start(10);
        looked.said = testsupport::MessagesShownDuring(open);
        return looked;
    }

    const testsupport::ScopedNoPrinters noPrinters;
    QStringList shown;
    TPlatine sheet;
    TFrontplatte panel;
    TFPGrafView yt;
    TFPXYView xy;
    TFP_Scope scope;
    TFP_Analyser analyser;
    TStiftplotter plotter;
};

TEST_F(PrintWithoutAPrinter, ThePreviewSaysWhyAndStaysForTheSetUp)
{
    const std::pair<const char *, std::function<void()>> routes[] = {
        {"circuit", [this] { SheetPrinting::PrintDialog(sheet, nullptr); }},
        {"front panel", [this] { panel.PrintBtnClick(); }},
        {"y(t) recorder", [this] { yt.Controls()->SB_Print->click(); }},
        {"x-y recorder", [this] { xy.MenuAction(2); }},
        {"oscilloscope", [this] { scope.Window().PrintBtn->click(); }},
        {"logic analyser", [this] { analyser.Window().PrintBtn->click(); }},
        {"plotter", [this] { plotter.MenuCommand(4); }},
    };
    for (const auto &[route, open] : routes) {
        SCOPED_TRACE(route);
        shown.clear();
        const Looked looked = PressPrintInThePreview(open);
        EXPECT_EQ(looked.caption, kNoPrinter);
        EXPECT_TRUE(looked.maximised);
        EXPECT_TRUE(looked.stayed);
        ASSERT_EQ(looked.said.size(), 1) << looked.said.join(u'|').toStdString();
        EXPECT_TRUE(looked.said[0].startsWith(kNoPrinter)) << looked.said[0].toStdString();
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    }
}

TEST_F(PrintWithoutAPrinter, AHotKeySaysWhy)
{
    const std::pair<const char *, std::function<void()>> keys[] = {
        {"y(t) recorder", [this] { yt.HotkeyRelease(5); }},
        {"x-y recorder", [this] { xy.HotkeyRelease(4); }},
        {"oscilloscope", [this] { testsupport::PressHotkey(scope, 10); }},
        {"logic analyser", [this] { testsupport::PressHotkey(analyser, 9); }},
        {"plotter", [this] { testsupport::PressHotkey(plotter, 3); }},
    };
    for (const auto &[window, press] : keys) {
        SCOPED_TRACE(window);
        shown.clear();
        press();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(kNoPrinter)) << shown[0].toStdString();
    }
}

// The preview opens over the screen, the page as large as it fits; the
// circuit on it is no speck: the page holds the sheet as large as the
// screen first shows it (not its whole 20000 units), whatever zoom the
// editor shows it at, so two gates side by side take more than a twentieth
// of the page's width at the stored zoom.
TEST_F(PrintWithoutAPrinter, TheCircuitPreviewShowsThePageLarge)
{
    simharness::Place<simharness::TSimGate>(sheet, 3400, 4300, simharness::TSimGate::Or);
    sheet.SetZoom(TPlatine::kMaxZoom);
    QRect paper, drawn;
    QSize screen;
    SheetPrinting::PrintDialog(sheet, nullptr, [&](TPreviewDlg &dlg) {
        QCoreApplication::processEvents();
        screen = dlg.screen()->availableGeometry().size();
        paper = dlg.Paper->geometry();
        const QImage page = dlg.pvPaintBox->grab().toImage();
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixelColor(x, y) != Qt::white)
                    drawn = drawn.united(QRect(x, y, 1, 1));
        dlg.CancelBtn->click();
    });
    // Five pixels above and below the page.
    EXPECT_GE(paper.height(), screen.height() - 40);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_GT(drawn.width() * 20, paper.width());
}

} // namespace
