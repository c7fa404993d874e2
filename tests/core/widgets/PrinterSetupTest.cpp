// The print set-up every print route opens, filled as a user fills it: the
// system's printers and a PDF file to choose from, the paper and the
// orientation going to the printer on OK and nowhere on Cancel, a file that
// exists or is a folder said before the print, and a print that cannot
// start saying why.
#include "core/widgets/PrintToFile.h"
#include "core/widgets/PrinterSetup.h"
#include "support/FileDialogAnswer.h"
#include "support/PrintIntoFile.h"
#include "support/ScopedLanguage.h"
#include "support/TestSupport.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A printer of a machine without printers, as Qt makes it there: it prints
// nowhere until it is given a file.
std::unique_ptr<QPrinter> PrinterOfNoPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString());
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setDocName(QStringLiteral("Zentrova"));
    return printer;
}

QStringList Entries(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

// Runs `fill` on the next set-up once it shows (the set-up is modal).
void WhenTheSetUpShows(QObject *owner, std::function<void(TPrinterSetupDlg &)> fill)
{
    auto *poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, [poll, fill] {
        auto *setup = qobject_cast<TPrinterSetupDlg *>(QApplication::activeModalWidget());
        if (!setup || !setup->isVisible())
            return;
        poll->stop();
        fill(*setup);
        poll->deleteLater();
    });
    poll->start(10);
}

class PrinterSetupTest : public ::testing::Test {
protected:
    void SetUp() override { Sprachen::SetLanguageIndex(0); }
    void TearDown() override { PrinterSetup::SetInstalled({}); }
    ScopedLanguage language;
    QObject owner;
};

// The system's printers come first, the PDF file last; without printers
// the file is all there is, and the set-up says why.
TEST_F(PrinterSetupTest, OffersTheSystemsPrintersAndAPdfFile)
{
    const auto printer = PrinterOfNoPrinter();
    {
        PrinterSetup::SetInstalled([] {
            return PrinterSetup::SystemPrinters{{QStringLiteral("Labor"), QStringLiteral("Büro")}, QStringLiteral("Büro")};
        });
        TPrinterSetupDlg setup(*printer, TPrinterSetupDlg::Purpose::Setup);
        setup.show();
        EXPECT_EQ(Entries(*setup.PrinterBox),
                  QStringList({QStringLiteral("Labor"), QStringLiteral("Büro"), QStringLiteral("PDF-Datei")}));
        EXPECT_FALSE(setup.NoPrinter->isVisible());
        // A printer that prints into a file shows the file entry.
        EXPECT_TRUE(setup.IntoFile());
        setup.PrinterBox->setCurrentIndex(0);
        EXPECT_FALSE(setup.FileEdit->isEnabled());
        EXPECT_FALSE(setup.FileBtn->isEnabled());
        EXPECT_TRUE(setup.OKBtn->isEnabled());
    }
    PrinterSetup::SetInstalled([] { return PrinterSetup::SystemPrinters{}; });
    const struct {
        uint8_t language;
        const char *title, *file, *noPrinter, *print, *cancel;
    } languages[] = {
        {0, "Druckeinrichtung", "PDF-Datei", "Kein Drucker installiert", "&Drucken", "&Abbrechen"},
        {1, "Print Setup", "PDF file", "No printer installed", "&Print", "&Cancel"},
        {2, "Configuration de l'impression", "Fichier PDF", "Aucune imprimante installée", "&Imprimer", "&Annuler"},
    };
    for (const auto &l : languages) {
        SCOPED_TRACE(int(l.language));
        Sprachen::SetLanguageIndex(l.language);
        TPrinterSetupDlg setup(*printer, TPrinterSetupDlg::Purpose::Setup);
        setup.show();
        EXPECT_EQ(setup.windowTitle(), QString::fromUtf8(l.title));
        EXPECT_EQ(Entries(*setup.PrinterBox), QStringList(QString::fromUtf8(l.file)));
        EXPECT_TRUE(setup.NoPrinter->isVisible());
        EXPECT_EQ(setup.NoPrinter->text(), QString::fromUtf8(l.noPrinter));
        EXPECT_TRUE(setup.FileEdit->isEnabled());
        // OK and Cancel with their keys, as in the other dialogs.
        EXPECT_EQ(setup.OKBtn->text(), QStringLiteral("&OK"));
        EXPECT_EQ(setup.CancelBtn->text(), QString::fromUtf8(l.cancel));
        // Opened by a print command, it prints on OK and says so.
        TPrinterSetupDlg print(*printer, TPrinterSetupDlg::Purpose::Print);
        EXPECT_EQ(print.OKBtn->text(), QString::fromUtf8(l.print));
    }
}

// OK gives the printer the file typed, the paper and the orientation;
// Cancel leaves it as it was. A name without a folder lies in the home
// folder, and an empty field proposes the document's name there.
TEST_F(PrinterSetupTest, OkGivesThePrinterTheChoiceAndCancelNothing)
{
    const testsupport::ScopedNoPrinters noPrinters;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("druck.pdf"));
    const auto printer = PrinterOfNoPrinter();

    WhenTheSetUpShows(&owner, [&](TPrinterSetupDlg &setup) {
        EXPECT_EQ(setup.FileEdit->text(), QDir::toNativeSeparators(QDir::home().filePath(QStringLiteral("Zentrova.pdf"))));
        setup.FileEdit->setText(pdf);
        setup.PaperBox->setCurrentIndex(setup.PaperBox->findText(QPageSize(QPageSize::A3).name()));
        setup.Landscape->click();
        setup.CancelBtn->click();
    });
    EXPECT_FALSE(PrinterSetup::Choose(*printer, nullptr));
    EXPECT_EQ(printer->outputFileName(), QString());
    EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);

    WhenTheSetUpShows(&owner, [&](TPrinterSetupDlg &setup) {
        setup.FileEdit->setText(pdf);
        setup.PaperBox->setCurrentIndex(setup.PaperBox->findText(QPageSize(QPageSize::A3).name()));
        setup.Landscape->click();
        setup.OKBtn->click();
    });
    EXPECT_TRUE(PrinterSetup::Choose(*printer, nullptr));
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer->outputFileName(), pdf);
    EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(PrinterSetup::TargetName(*printer), pdf);
    // Nothing was written by the set-up.
    EXPECT_FALSE(QFile::exists(pdf));

    // Opened again, it shows the choice; a plain name goes to the home folder.
    WhenTheSetUpShows(&owner, [&](TPrinterSetupDlg &setup) {
        EXPECT_EQ(setup.FileEdit->text(), QDir::toNativeSeparators(pdf));
        EXPECT_TRUE(setup.Landscape->isChecked());
        EXPECT_EQ(setup.PaperBox->currentText(), QPageSize(QPageSize::A3).name());
        setup.FileEdit->setText(QStringLiteral("bericht.pdf"));
        EXPECT_EQ(setup.File(), QDir::home().filePath(QStringLiteral("bericht.pdf")));
        setup.CancelBtn->click();
    });
    EXPECT_FALSE(PrinterSetup::Choose(*printer, nullptr));
}

// The file field says before the print what the print will do: a file
// there is replaced, a folder or an empty name cannot be printed into. The
// file dialog chooses the file too.
TEST_F(PrinterSetupTest, TheFileFieldSaysWhatThePrintWillDo)
{
    const testsupport::ScopedNoPrinters noPrinters;
    QTemporaryDir dir;
    const QString there = dir.filePath(QStringLiteral("alt.pdf"));
    QFile old(there);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("%PDF-alt");
    old.close();
    const auto printer = PrinterOfNoPrinter();
    TPrinterSetupDlg setup(*printer, TPrinterSetupDlg::Purpose::Setup);
    setup.show();
    const struct {
        QString typed;
        const char *note; // nullptr: no note
        bool ok;
    } cases[] = {
        {dir.filePath(QStringLiteral("neu.pdf")), nullptr, true},
        {there, "Die Datei gibt es schon: der Druck ersetzt sie.", true},
        {dir.path(), "Das ist ein Ordner.", false},
        {QStringLiteral("   "), nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        setup.FileEdit->selectAll();
        QTest::keyClicks(setup.FileEdit, c.typed);
        EXPECT_EQ(setup.FileNote->isVisible(), c.note != nullptr);
        if (c.note) {
            EXPECT_EQ(setup.FileNote->text(), QString::fromUtf8(c.note));
        }
        EXPECT_EQ(setup.OKBtn->isEnabled(), c.ok);
    }
    const QString chosen = dir.filePath(QStringLiteral("gewählt.pdf"));
    testsupport::AnswerNextFileDialog(&owner, chosen);
    setup.FileBtn->click();
    EXPECT_EQ(setup.File(), chosen);
    EXPECT_TRUE(setup.OKBtn->isEnabled());
    EXPECT_EQ(testsupport::FileBytes(there), QByteArray("%PDF-alt"));
}

// A printer that prints nowhere is not begun, and the print says why in the
// current language; given a file, the same print goes into it.
TEST_F(PrinterSetupTest, APrintThatCannotStartSaysWhy)
{
    const auto printer = PrinterOfNoPrinter();
    const char *why[] = {"Kein Drucker installiert. In der Druckeinrichtung lässt sich eine PDF-Datei wählen.",
                         "No printer installed. A PDF file can be chosen in the print setup.",
                         "Aucune imprimante installée. Un fichier PDF peut être choisi dans la configuration de "
                         "l'impression."};
    int painted = 0;
    const auto paint = [&painted](QPainter &p) {
        ++painted;
        p.drawLine(0, 0, 100, 100);
    };
    for (uint8_t language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(language);
        QString error;
        EXPECT_FALSE(PrintToFile::Paint(*printer, paint, &error));
        EXPECT_EQ(error, QString::fromUtf8(why[language]));
    }
    EXPECT_EQ(painted, 0);
    QTemporaryDir dir;
    printer->setOutputFileName(dir.filePath(QStringLiteral("druck.pdf")));
    QString error;
    EXPECT_TRUE(PrintToFile::Paint(*printer, paint, &error)) << error.toStdString();
    EXPECT_EQ(painted, 1);
    EXPECT_TRUE(testsupport::FileBytes(printer->outputFileName()).startsWith("%PDF"));
}

} // namespace
