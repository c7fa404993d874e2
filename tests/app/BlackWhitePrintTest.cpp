// A black-and-white print is black and white: a sheet holding every
// component class a program registers, wires with a junction and a red text
// label, printed with "s/w-Druck" ticked, shows no colour but the bodies'
// own (their first body colour, and its blends with white and black) in the
// preview, in the printed PDF (no gradient, no coloured stroke or fill) and
// in a picture of the running circuit; a colour print of the same sheet
// keeps its colours, and the sheet is drawn in colour again afterwards.
// Release 3.0 prints in its printing colours always: its page and its PDF
// are black and white too. The control-loop example is measured in its PDF.
#include "release3/widgets/ProgramWindow.h"
#include "core/model/GrundBT.h"
#include "core/model/Segment.h"
#include "core/paint/Gradient_Fill.h"
#include "examples/ExampleProjects.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/PrintTarget.h"
#include "recorders/widgets/SheetPrinting.h"
#include "release3/elements/widgets/printing/PrintDlg.h"
#include "support/PdfColours.h"
#include "support/RegisteredClasses.h"
#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace {

// Colours as points in RGB space: whether `p` lies within `tolerance` of the
// segment from `a` to `b`.
bool NearSegment(const QColor &p, const QColor &a, const QColor &b, double tolerance)
{
    const double d[3] = {double(b.red() - a.red()), double(b.green() - a.green()), double(b.blue() - a.blue())};
    const double v[3] = {double(p.red() - a.red()), double(p.green() - a.green()), double(p.blue() - a.blue())};
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double t = length > 0 ? std::clamp((v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / length, 0.0, 1.0) : 0.0;
    double distance = 0;
    for (int i = 0; i < 3; ++i)
        distance += (v[i] - t * d[i]) * (v[i] - t * d[i]);
    return std::sqrt(distance) <= tolerance;
}

// What of a picture is neither grey nor a body colour blended with white or
// black (anti-aliased edges and text included).
struct Colourful {
    int pixels = 0;
    QPoint first;
    QColor firstColour;
};

Colourful ColourfulPixels(const QImage &image, const std::vector<QColor> &bodies)
{
    const QColor white(255, 255, 255), black(0, 0, 0);
    Colourful found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (NearSegment(p, white, black, 3))
                continue;
            bool blend = false;
            for (const QColor &body : bodies)
                blend = blend || NearSegment(p, body, white, 3) || NearSegment(p, body, black, 3);
            if (blend)
                continue;
            if (found.pixels++ == 0) {
                found.first = QPoint(x, y);
                found.firstColour = p;
            }
        }
    return found;
}

std::string Describe(const Colourful &c)
{
    return QStringLiteral("%1 coloured pixels, the first at (%2, %3): %4")
        .arg(c.pixels)
        .arg(c.first.x())
        .arg(c.first.y())
        .arg(c.firstColour.name())
        .toStdString();
}

std::string Describe(const testsupport::PdfColours &c)
{
    return QStringLiteral("%1 colour gradients, %2 coloured strokes, %3 coloured fills in %4 colours (%5)")
        .arg(c.colourGradients)
        .arg(c.colourStrokes)
        .arg(c.colourFills)
        .arg(c.colours.size())
        .arg(QStringList(c.colours.values()).join(QStringLiteral(", ")))
        .toStdString();
}

// The first body colours of the sheet's components: a black-and-white page
// may show them.
std::vector<QColor> BodyColours(const TPlatine &sheet)
{
    std::vector<QColor> colours;
    for (const auto &o : sheet.Objects())
        if (const auto *c = dynamic_cast<const TGrundBT *>(o.get()))
            colours.push_back(Colors::ToQColor(c->BodyColor1));
    return colours;
}

// Sets or clears the pictures of a run on every object: pin levels (every
// output HIGH), pin markers, wire states.
void ShowRunPictures(TPlatine &sheet, bool shown)
{
    for (const auto &o : sheet.Objects()) {
        o->ShowLiveLevels = shown;
        o->ShowPinMarkers = shown;
        if (auto *wire = dynamic_cast<TSegment *>(o.get()))
            wire->ShownHigh = shown;
        if (auto *c = dynamic_cast<TIOBauteil *>(o.get()))
            for (const auto &pin : c->Outputs)
                pin->Value = shown ? 5 : 0;
    }
}

class BlackWhitePrintTest : public ProgramDialogsTest {
protected:
    void TearDown() override
    {
        PrintTarget::SetFactory({});
        ProgramDialogsTest::TearDown();
    }

    QStringList messages;

    QString PdfPath(const QString &name) const { return ProgramFolder() + name + QStringLiteral(".pdf"); }

    // Prints of the 4.0 print command go into `path`.
    void PrintInto(const QString &path)
    {
        PrintTarget::SetFactory([path] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return printer;
        });
    }

    // A new project holding one component of every class the program
    // registers, each in a cell of its own, two wires meeting in a junction
    // and a red text label.
    static void PlaceEverything(TForm1 &f)
    {
        f.Files().NewProject();
        int cell = 0;
        for (const LibraryPlaced &c : EveryRegisteredComponent()) {
            const QPoint at(600 + (cell % 14) * 560, 600 + (cell / 14) * 640);
            EXPECT_NE(f.PlaceComponent(c.className, at), nullptr) << c.className.toStdString();
            ++cell;
        }
        EXPECT_GT(cell, 50);
        TPlatine &sheet = *f.RootSheet;
        const int bottom = 600 + (cell / 14 + 1) * 640;
        sheet.AddWire(QPoint(600, bottom), QPoint(1600, bottom));
        sheet.AddWire(QPoint(1000, bottom), QPoint(1000, bottom + 200));
        sheet.CleanAll();
        auto label = MakeBauteil<TText>();
        label->SetText(QStringLiteral("Rot"));
        label->FontColor = Colors::clRed;
        label->MoveBy(2000, bottom);
        sheet.AppendObject(std::move(label));
        sheet.DeselectAll();
    }

    // The 4.0 print command with "s/w-Druck" as given, "Seitenmitte"
    // ticked and the preview large: the preview's picture, then "Drucken".
    static QImage PrintWithThePreview(TForm1 &f, bool blackWhite)
    {
        QImage preview;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dlg = qobject_cast<TPreviewDlg *>(QApplication::activeModalWidget());
            if (!preview.isNull() || !dlg || !dlg->isVisible())
                return;
            dlg->resize(1500, 1200);
            dlg->CB_Mitte->setChecked(true);
            dlg->CB_SW->setChecked(blackWhite);
            dlg->ZoomScroller->setValue(90);
            preview = dlg->pvPaintBox->grab().toImage();
            dlg->OK->click();
        });
        poll.start(5);
        f.Act.Print->trigger();
        QApplication::processEvents();
        return preview;
    }
};

// A page of every class of release 4.0 in black and white, in the
// preview, in the PDF and in a picture of a run at a scale where every text
// is written; the colour print beside it shows the colours this check finds.
TEST_F(BlackWhitePrintTest, EveryClassPrintsInBlackAndWhiteAndInColourAsBefore)
{
    TForm1 &f = Open(Program40());
    PlaceEverything(f);
    TPlatine &sheet = *f.RootSheet;
    const std::vector<QColor> bodies = BodyColours(sheet);

    struct Case {
        bool blackWhite;
        const char *name;
    } const cases[] = {{true, "bw"}, {false, "colour"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PrintInto(PdfPath(QString::fromLatin1(c.name)));
        const QImage preview = PrintWithThePreview(f, c.blackWhite);
        ASSERT_FALSE(preview.isNull());
        const Colourful seen = ColourfulPixels(preview, bodies);
        const testsupport::PdfColours pdf = testsupport::ColoursOfPdf(PdfPath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(pdf.read);
        EXPECT_GT(pdf.greyColours, 0); // the parser reads the page
        if (c.blackWhite) {
            EXPECT_EQ(seen.pixels, 0) << Describe(seen);
            EXPECT_EQ(pdf.colourGradients + pdf.colourStrokes + pdf.colourFills, 0) << Describe(pdf);
            EXPECT_EQ(pdf.greyGradients, 0) << "bodies are filled solidly";
        } else {
            EXPECT_GT(seen.pixels, 1000) << Describe(seen);
            EXPECT_GT(pdf.colourGradients, 10) << Describe(pdf);
            EXPECT_GT(pdf.colourStrokes, 10) << Describe(pdf);
        }
        // The sheet is drawn in colour again.
        EXPECT_TRUE(Gradient_Fill::GradientSwitch());
        for (const auto &o : sheet.Objects())
            ASSERT_FALSE(o->BlackAndWhite);
    }

    // Half a pixel a sheet unit, so that every text is written, with and
    // without the pictures of a run.
    const QRect bounds = SheetPrinting::ObjectBounds(sheet);
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "edited");
        const bool wasRunning = MainState::SimulationRunning;
        MainState::SimulationRunning = running;
        ShowRunPictures(sheet, running);
        QImage page(bounds.width() / 2 + 40, bounds.height() / 2 + 40, QImage::Format_RGB32);
        page.fill(Qt::white);
        const QSize pixels = SheetPrinting::SheetPixels(sheet);
        sheet.PrintSettings.PrintScale =
            0.5 / std::min(double(page.width()) / pixels.width(), double(page.height()) / pixels.height());
        sheet.PrintSettings.PrintOffset = QPoint(20 * 2 - bounds.left(), 20 * 2 - bounds.top());
        {
            QPainter p(&page);
            SheetPrinting::DrawForPrint(p, sheet, page.size(), true, nullptr);
        }
        ShowRunPictures(sheet, false);
        MainState::SimulationRunning = wasRunning;
        const Colourful seen = ColourfulPixels(page, bodies);
        EXPECT_EQ(seen.pixels, 0) << Describe(seen);
    }
}

// Release 3.0's print preview draws in printing colours: its page and its
// PDF show every class of that program in black and white, a selected one
// too.
TEST_F(BlackWhitePrintTest, Release30PrintsEveryClassInBlackAndWhite)
{
    TForm1 &f = Open(Program30());
    PlaceEverything(f);
    TPlatine &sheet = *f.RootSheet;
    sheet.SetObjectSelected(sheet.Object(0), true);
    const QString path = PdfPath(QStringLiteral("release30"));
    TPrintDlg::ForgetState();
    TPrintDlg d(sheet, nullptr,
                {[] { return QStringList{QStringLiteral("lp")}; },
                 [path] {
                     auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                     printer->setOutputFormat(QPrinter::PdfFormat);
                     printer->setOutputFileName(path);
                     return printer;
                 },
                 [](QPrinter &, QWidget *) {}});
    d.setWindowState(Qt::WindowNoState);
    d.resize(1400, 1800);
    d.show();
    d.S_Wert->setValue(40);
    QApplication::processEvents();
    const QImage page = d.PB_Seite->grab().toImage();
    d.SpeedButton2->click();
    d.hide();
    TPrintDlg::ForgetState();

    const Colourful seen = ColourfulPixels(page, BodyColours(sheet));
    EXPECT_EQ(seen.pixels, 0) << Describe(seen);
    const testsupport::PdfColours pdf = testsupport::ColoursOfPdf(path);
    ASSERT_TRUE(pdf.read);
    EXPECT_GT(pdf.greyColours, 0);
    EXPECT_EQ(pdf.colourGradients + pdf.colourStrokes + pdf.colourFills + pdf.greyGradients, 0) << Describe(pdf);
    EXPECT_TRUE(Gradient_Fill::GradientSwitch());
}

// The control loop example as a user prints it: with "s/w-Druck" its PDF
// has neither gradient nor coloured stroke or fill; in colour it has both.
TEST_F(BlackWhitePrintTest, TheControlLoopExamplePrintsWithoutColour)
{
    TForm1 &f = Open(Program40());
    // "Save changes?" after the examples are made: no.
    answers = std::make_unique<QObject>();
    AnswerMessageBoxes(QMessageBox::No, &messages);
    const QString folder = f.Files().ExamplesFolder();
    QDir().mkpath(folder);
    QString error;
    ASSERT_TRUE(ExampleProjects::WriteAll(f, folder, &error)) << error.toStdString();
    const ExampleProject *loop = nullptr;
    for (const ExampleProject &example : ExampleProjects::All())
        if (example.fileName().contains(QStringLiteral("Regelkreis")))
            loop = &example;
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(f.OpenProjectFile(QDir(folder).filePath(loop->fileName())));
    for (const bool blackWhite : {true, false}) {
        SCOPED_TRACE(blackWhite ? "bw" : "colour");
        const QString path = PdfPath(blackWhite ? QStringLiteral("loop-bw") : QStringLiteral("loop-colour"));
        PrintInto(path);
        ASSERT_FALSE(PrintWithThePreview(f, blackWhite).isNull());
        const testsupport::PdfColours pdf = testsupport::ColoursOfPdf(path);
        ASSERT_TRUE(pdf.read);
        RecordProperty(blackWhite ? "blackAndWhitePdf" : "colourPdf",
                       Describe(pdf) + ", " + std::to_string(pdf.greyGradients) + " grey gradients");
        if (blackWhite)
            EXPECT_EQ(pdf.colourGradients + pdf.colourStrokes + pdf.colourFills + pdf.greyGradients, 0)
                << Describe(pdf);
        else
            EXPECT_GT(pdf.colourGradients + pdf.colourStrokes, 0) << Describe(pdf);
    }
}

} // namespace
