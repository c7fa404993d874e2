// Pictures of the y(t) recorder, the x-y recorder, the table and the print
// preview in the three languages, saved beside the test programs for a look
// by eye.
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/PrintTarget.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "recorders/widgets/Schreiber_Raster.h"
#include <QCoreApplication>
#include <QDir>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Fills the four channels with 3000 points each, one every 0.01 time units: a sine of amplitude 7,
// a sawtooth rising 0.02 per point from -8 and restarting every 700 points, a cosine around -2,
// and a step between 4 and 6. ZoomAll runs only after every point is in.
void Record(TFPGraf &e)
{
    TFPGrafView &v = e.Panel();
    v.TimebaseIndex = 3;
    v.ApplyTimebase();
    for (int k = 0; k < 3000; ++k) {
        v.AddPoint(0, k * 0.01, 7 * std::sin(k * 0.006));
        v.AddPoint(1, k * 0.01, -8 + (k % 700) * 0.02);
        v.AddPoint(2, k * 0.01, 3 * std::cos(k * 0.02) - 2);
        // Integer division makes the level switch every 400 points: k = 450 gives 1, so 6; k = 850
        // gives 2, so 4.
        v.AddPoint(3, k * 0.01, (k / 400) % 2 ? 6 : 4);
    }
    v.ZoomAll();
    v.Graf()->Raster()->AddComment(v.Graf()->Raster()->width() / 3, 30);
}

} // namespace

TEST(RecorderScreenshots, RecordersTableAndPreviewInThreeLanguages)
{
    Translator::BuildTranslations();
    // The pictures go to a screenshots folder beside the test program's folder. mkpath also makes
    // missing parent folders and leaves an existing folder as it is.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    QTemporaryDir dir;
    // Every print becomes a landscape, high-resolution PDF in the temporary folder, so no real
    // printer is used.
    PrintTarget::SetFactory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
        p->setPageOrientation(QPageLayout::Landscape);
        return p;
    });
    const char *languages[] = {"de", "en", "fr"};
    // The index selects both the program's language and the tag from `languages`, so English gives
    // file names such as recorders-yt-en.png.
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        const QString tag = QLatin1String(languages[lang]);
        auto save = [&](const QImage &image, const char *what) {
            EXPECT_FALSE(image.isNull());
            EXPECT_TRUE(image.save(folder + QStringLiteral("/recorders-%1-%2.png").arg(QLatin1String(what), tag)));
        };

        TFPGraf yt;
        yt.resize(560, 300);
        yt.show();
        // Events are handled after show and after each change, so the grab gets a laid-out,
        // painted widget.
        QCoreApplication::processEvents();
        Record(yt);
        yt.Panel().Graf()->PrintSettings.PrintHeadline =
            Sprachen::Pick(QStringLiteral("Kesseltemperatur"), QStringLiteral("Boiler temperature"),
                           QStringLiteral("Température chaudière"));
        QCoreApplication::processEvents();
        save(yt.grab().toImage(), "yt");

        TFPXY xy;
        xy.resize(360, 260);
        xy.show();
        QCoreApplication::processEvents();
        // A diode's current over its voltage, swept once.
        for (int i = 0; i <= 400; ++i) {
            // u runs from -9 to 9 in 401 steps of 0.045. At u = 9 the current is 0.02 × (e^6 − 1),
            // about 8.05.
            const double u = -9 + i * 0.045;
            xy.SetPoint(std::min(9.0, 0.02 * (std::exp(u / 1.5) - 1)), u);
        }
        // At u = 6 the current is 0.02 × (e^4 − 1), about 1.07.
        xy.MoveMarker(std::min(9.0, 0.02 * (std::exp(6.0 / 1.5) - 1)), 6.0);
        QCoreApplication::processEvents();
        save(xy.grab().toImage(), "xy");

        TTabelle table;
        table.SetKanal(3);
        table.Panel().SetHeading(0, QStringLiteral("U [V]"));
        table.Panel().SetHeading(1, QStringLiteral("I [mA]"));
        table.Panel().SetHeading(2, QStringLiteral("T [°C]"));
        table.resize(420, 200);
        table.show();
        for (int r = 0; r < 8; ++r)
            table.AddRow({QString::number(1.25 * r, 'f', 2), QString::number(20 + 3.5 * r, 'f', 2),
                          QString::number(21.5 + r * 0.25, 'f', 2)},
                         QStringLiteral("18:05:%1").arg(r * 5, 2, 10, QLatin1Char('0')), QStringLiteral("12.12.2026"));
        QCoreApplication::processEvents();
        save(table.grab().toImage(), "table");

        TGraf *chart = yt.Panel().Graf();
        // The preview is grabbed at 720 × 520 and then closed with Cancel.
        chart->OnPreviewShown = [&](TPreviewDlg &dlg) {
            dlg.resize(720, 520);
            QCoreApplication::processEvents();
            save(dlg.grab().toImage(), "preview");
            dlg.CancelBtn->click();
        };
        chart->PrintDialog();
    }
    // The factory's lambda holds `dir` by reference, and `dir` is gone once the test ends.
    // Clearing the factory and the language leaves neither for later tests.
    PrintTarget::SetFactory({});
    Sprachen::SetLanguageIndex(0);
}
