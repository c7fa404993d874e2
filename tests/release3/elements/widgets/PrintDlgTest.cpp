// The circuit's print preview of release 3.0 on a real sheet: the page
// picture, the zoom slider, dragging within its limits, the state kept for
// the program run, and a default page where no printer is installed.
#include "DialogDriver30.h"
#include "core/sheet/Platine.h"
#include "core/text/Numbers.h"
#include "hardware/BTHardware.h"
#include "hardware/cards/parallel/LPTInterface.h"
#include "support/TestBauteil.h"

#include "recorders/widgets/SheetPrinting.h"
#include "release3/elements/printing/PrintPreview30.h"
#include "release3/elements/widgets/printing/PrintDlg.h"
#include "support/PrintIntoFile.h"
#include "support/TestSupport.h"
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

using testsupport::FileBytes;

using namespace driver30;

namespace {

// A printer that writes a PDF file, on the paper and in the orientation given.
std::unique_ptr<QPrinter> FilePrinter(const QString &path, QPageSize::PageSizeId paper,
                                      QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(paper));
    printer->setPageOrientation(orientation);
    return printer;
}

TPrintDlg::Printers NoPrinters()
{
    return {[] { return QStringList(); }, [] { return std::make_unique<QPrinter>(); }, [](QPrinter &, QWidget *) {}};
}

// A machine without a printer: the default printer prints nowhere, and the
// printer set-up is the program's own.
TPrintDlg::Printers NoPrinterAtAll()
{
    return {[] { return QStringList(); },
            [] {
                auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                printer->setOutputFormat(QPrinter::PdfFormat);
                return printer;
            },
            {}};
}

// One installed printer with a short queue name; the system's default
// printer writes A3 upright into `path`.
TPrintDlg::Printers OneQueue(const QString &path, std::function<void(QPrinter &, QWidget *)> setup = {})
{
    return {[] { return QStringList{QStringLiteral("lp")}; }, [path] { return FilePrinter(path, QPageSize::A3); },
            setup ? std::move(setup) : [](QPrinter &, QWidget *) {}};
}

void Drag(QWidget *w, QPoint from, QPoint to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class PrintDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        TPrintDlg::ForgetState();
    }
    void TearDown() override
    {
        TPrintDlg::ForgetState();
        ElementDialog30Test::TearDown();
    }
    TPlatine sheet;
};

// Without a printer the preview shows a default page and says so; a print
// says why it cannot start and writes nothing, and the set-up offers a PDF
// file, which then takes the page and the print.
TEST_F(PrintDlgTest, WithoutAPrinterADefaultPageAndAPrintSaysWhy)
{
    const testsupport::ScopedNoPrinters noPrinters;
    QTemporaryDir dir;
    sheet.AppendObject(MakeBauteil<testsupport::TTestBauteil>(2, 1))->MoveBy(40, 40);
    TPrintDlg d(sheet, nullptr, NoPrinterAtAll());
    QStringList shown;
    d.ShowMessage = [&shown](const QString &, const QString &text) { shown << text; };
    d.setWindowState(Qt::WindowNoState);
    d.resize(820, 600);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Druckvorschau"));
    EXPECT_FALSE(d.HasPrinter());
    EXPECT_TRUE(d.NoPrinter->isVisible());
    EXPECT_TRUE(d.SpeedButton1->isEnabled());
    EXPECT_TRUE(d.SpeedButton2->isEnabled());
    EXPECT_EQ(d.PaperMm(), QSizeF(210, 297));
    const QRect box = PrintPreview30::PageIn({210, 297}, d.Panel->width(), d.Panel->height(), d.Zoom()).box;
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(d.PB_Seite->geometry(), box);
    // The page is painted: white paper, the grey folded corner.
    const QImage page = d.PB_Seite->grab().toImage();
    ASSERT_EQ(page.size(), box.size());
    EXPECT_EQ(page.pixelColor(box.width() / 2, box.height() / 2), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(box.width() - 2, box.height() - 2), QColor(0xC0, 0xC0, 0xC0));

    d.SpeedButton2->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Kein Drucker installiert"))) << shown[0].toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // The set-up offers the file alone; A5 across.
    const QString pdf = dir.filePath(QStringLiteral("schaltung.pdf"));
    auto *poll = new QTimer(&d);
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto *setup = qobject_cast<TPrinterSetupDlg *>(QApplication::activeModalWidget());
        if (!setup)
            return;
        poll->stop();
        EXPECT_EQ(setup->PrinterBox->count(), 1);
        EXPECT_TRUE(setup->NoPrinter->isVisible());
        setup->FileEdit->setText(pdf);
        setup->PaperBox->setCurrentIndex(setup->PaperBox->findText(QPageSize(QPageSize::A5).name()));
        setup->Landscape->click();
        setup->OKBtn->click();
    });
    poll->start(10);
    d.SpeedButton1->click();
    EXPECT_EQ(d.windowTitle(), pdf);
    EXPECT_TRUE(d.NoPrinter->isHidden());
    EXPECT_EQ(d.PaperMm().toSize(), QSize(210, 148));
    d.SpeedButton2->click();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(FileBytes(pdf).contains("/MediaBox [0 0 595.000000 420.000000]"));
    d.hide();
}

TEST_F(PrintDlgTest, AShortQueueNameIsAPrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.pdf"));
    TPrintDlg d(sheet, nullptr, OneQueue(path));
    // The caption names the printer: here the file it writes.
    EXPECT_EQ(d.windowTitle(), path);
    EXPECT_TRUE(d.HasPrinter());
    EXPECT_TRUE(d.NoPrinter->isHidden());
    EXPECT_TRUE(d.SpeedButton2->isEnabled());
    EXPECT_EQ(d.PaperMm().toSize(), QSize(297, 420));
}

TEST_F(PrintDlgTest, TheChosenPrinterPaperAndOrientationGoToCaptionPageAndPrintout)
{
    QTemporaryDir dir;
    const QString standard = dir.filePath(QStringLiteral("default.pdf"));
    const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
    sheet.AppendObject(MakeBauteil<testsupport::TTestBauteil>(2, 1))->MoveBy(40, 40);
    sheet.AddWire(QPoint(100, 60), QPoint(160, 60));
    // The user picks another printer, A5 paper, landscape.
    const TPrintDlg::Printers printers = OneQueue(standard, [&](QPrinter &printer, QWidget *) {
        printer.setOutputFileName(chosen);
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Landscape);
    });
    {
        TPrintDlg d(sheet, nullptr, printers);
        d.setWindowState(Qt::WindowNoState);
        d.resize(820, 600);
        d.show();
        EXPECT_EQ(d.windowTitle(), standard);
        EXPECT_LT(d.PB_Seite->width(), d.PB_Seite->height());
        d.SpeedButton1->click();
        EXPECT_EQ(d.windowTitle(), chosen);
        EXPECT_EQ(d.PaperMm().toSize(), QSize(210, 148));
        // The page picture lies across.
        const QRect box = PrintPreview30::PageIn(d.PaperMm(), d.Panel->width(), d.Panel->height(), d.Zoom()).box;
        EXPECT_EQ(d.PB_Seite->geometry(), box);
        EXPECT_GT(box.width(), box.height());
        d.S_Wert->setValue(110);
        EXPECT_TRUE(d.grab().save(QDir(ScreenshotFolder()).filePath(QStringLiteral("release30-print-preview-chosen-de.png"))));
        d.SpeedButton2->click();
        d.hide();
    }
    // The printout went to the chosen printer on A5 landscape (595 x 420 points).
    EXPECT_FALSE(QFileInfo::exists(standard));
    EXPECT_TRUE(FileBytes(chosen).contains("/MediaBox [0 0 595.000000 420.000000]"));

    // The choice stays for the next showing, for the program run.
    TPrintDlg again(sheet, nullptr, printers);
    EXPECT_EQ(again.windowTitle(), chosen);
    EXPECT_EQ(again.PaperMm().toSize(), QSize(210, 148));
    TPrintDlg::ForgetState();
    TPrintDlg fresh(sheet, nullptr, printers);
    EXPECT_EQ(fresh.windowTitle(), standard);
    EXPECT_EQ(fresh.PaperMm().toSize(), QSize(297, 420));
}

TEST_F(PrintDlgTest, TheSliderZoomsAndDraggingStopsAtTheLimits)
{
    TPrintDlg d(sheet, nullptr, NoPrinters());
    d.setWindowState(Qt::WindowNoState);
    d.resize(820, 600);
    d.show();
    EXPECT_EQ(d.S_Wert->value(), 30);
    const double before = d.Zoom();
    d.S_Wert->setValue(40);
    EXPECT_NEAR(before / d.Zoom(), std::exp(10.0 / 26.0), 1e-12);
    // A short drag moves the offset by the drag factors, the other way.
    Drag(d.PB_Seite, {100, 100}, {101, 100});
    const double fx = 210.0 / (d.PB_Seite->width() / d.Zoom());
    EXPECT_EQ(d.Offset(), QPoint(-Num::RoundToInt(fx), 0));
    // Far beyond the page it stops at 31000.
    for (int i = 0; i < 200; ++i)
        Drag(d.PB_Seite, {300, 400}, {0, 0});
    EXPECT_EQ(d.Offset(), QPoint(PrintPreview30::kOffsetLimit, PrintPreview30::kOffsetLimit));
}

TEST_F(PrintDlgTest, ZoomAndOffsetStayForTheNextShowing)
{
    {
        TPrintDlg d(sheet, nullptr, NoPrinters());
        d.Panel->resize(800, 500);
        d.LayOutPage();
        d.S_Wert->setValue(70);
        Drag(d.PB_Seite, {100, 100}, {90, 90});
    }
    TPrintDlg again(sheet, nullptr, NoPrinters());
    EXPECT_EQ(again.S_Wert->value(), 70);
    EXPECT_GT(again.Offset().x(), 0);
}

// Pixels of the page picture dark enough to be black print.
int PrintedBlackPixels(TPrintDlg &d)
{
    const QImage page = d.PB_Seite->grab().toImage();
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            n += qGray(page.pixel(x, y)) < 60;
    return n;
}

// A component that notes the colours it was asked to draw in.
class TColourProbe : public testsupport::TTestBauteil {
public:
    TColourProbe() : TTestBauteil(1, 1) {}
    void Draw(QPainter &canvas) override
    {
        drewInPrintColours.push_back(BlackAndWhite);
        TTestBauteil::Draw(canvas);
    }
    std::vector<bool> drewInPrintColours;
};

// The page shows and prints the circuit in printing colours: a hardware
// component's label, white on its grey body on the screen, comes out black.
// The screen's drawing is back to its own colours afterwards. Release 4.0's
// print preview, beside it, keeps the screen colours unless black and white
// is chosen.
TEST_F(PrintDlgTest, ThePagePrintsInPrintingColours)
{
    auto *host = static_cast<TBTHardware *>(
        sheet.AppendObject(MakeBauteil<TBTHardware>(std::make_unique<TLPTInterface>())));
    host->BodyLabel = QStringLiteral("WWWWWWWW");
    host->MoveBy(40, 40);
    auto *probe = static_cast<TColourProbe *>(sheet.AppendObject(MakeBauteil<TColourProbe>()));
    probe->MoveBy(40, 300);
    QTemporaryDir dir;
    TPrintDlg d(sheet, nullptr, OneQueue(dir.filePath(QStringLiteral("out.pdf"))));
    d.setWindowState(Qt::WindowNoState);
    d.resize(820, 600);
    d.show();
    d.S_Wert->setValue(120);
    const int withLabel = PrintedBlackPixels(d);
    host->BodyLabel.clear();
    const int withoutLabel = PrintedBlackPixels(d);
    // The label's eight letters print in black.
    EXPECT_GT(withLabel - withoutLabel, 100);
    EXPECT_FALSE(sheet.BlackAndWhite);
    EXPECT_FALSE(host->BlackAndWhite);

    // The page drew it, and so does the printout.
    EXPECT_FALSE(probe->drewInPrintColours.empty());
    EXPECT_EQ(std::count(probe->drewInPrintColours.begin(), probe->drewInPrintColours.end(), false), 0);
    probe->drewInPrintColours.clear();
    d.SpeedButton2->click();
    EXPECT_EQ(probe->drewInPrintColours, std::vector<bool>{true});
    EXPECT_FALSE(probe->BlackAndWhite);
    d.hide();

    // Release 4.0 draws for print in the colours the preview chooses.
    for (const bool blackWhite : {false, true}) {
        probe->drewInPrintColours.clear();
        QImage image(400, 300, QImage::Format_RGB32);
        QPainter p(&image);
        SheetPrinting::DrawForPrint(p, sheet, image.size(), blackWhite, nullptr);
        EXPECT_EQ(probe->drewInPrintColours, std::vector<bool>{blackWhite});
        EXPECT_FALSE(probe->BlackAndWhite);
    }
}

TEST_F(PrintDlgTest, ThePrintCommandOpensItAndCloseEndsIt)
{
    InstallElementDialogs30();
    WhenShown<TPrintDlg>([](TPrintDlg &d) {
        EXPECT_TRUE(d.PB_Seite->isVisible());
        d.BitBtn2->click();
    });
    EXPECT_EQ(SheetPrinting::PrintDialog(sheet, nullptr), 2);
}

// The circuit printed into a file replaces an old file as a save does:
// refused with the reason in the current language when it may not be
// written, the old file's mode kept, and root's print keeps another user's
// owner and group. The user chooses the file in "Drucker-Setup..." and
// clicks "Ausdruck starten".
TEST_F(PrintDlgTest, APrintIntoAFileReplacesItAsASaveDoes)
{
    sheet.AppendObject(MakeBauteil<testsupport::TTestBauteil>(2, 1))->MoveBy(40, 40);
    const auto print = [&](const QString &path) {
        TPrintDlg d(sheet, nullptr, NoPrinterAtAll());
        QString shown;
        d.ShowMessage = [&shown](const QString &, const QString &text) { shown = text; };
        testsupport::AnswerNextPrintSetup(&d, path);
        d.SpeedButton1->click();
        d.SpeedButton2->click();
        return shown;
    };
    testsupport::ExpectReadOnlySavesNameTheirReason({
        testsupport::PrintIntoFileKind("circuit print into a file", QStringLiteral("schaltung.pdf"), print),
    });
}

TEST_F(PrintDlgTest, Screenshots)
{
    // Two components and a wire on the sheet, at a zoom that shows them.
    sheet.AppendObject(MakeBauteil<testsupport::TTestBauteil>(2, 1))->MoveBy(40, 40);
    sheet.AppendObject(MakeBauteil<testsupport::TTestBauteil>(1, 1))->MoveBy(160, 60);
    sheet.AddWire(QPoint(100, 60), QPoint(160, 60));
    ShootInEachLanguage<TPrintDlg>(QStringLiteral("print-preview"), [&] {
        TPrintDlg d(sheet, nullptr, NoPrinters());
        d.S_Wert->setValue(110);
        d.resize(800, 560);
        d.setWindowState(Qt::WindowNoState);
        d.exec();
    });
}

} // namespace
