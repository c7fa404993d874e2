/*
 * The print set-up dialog and the helpers that open it. Installed() lists the system's printers,
 * unless a test has put in a list of its own. Choose runs the dialog and, on OK only, lets ApplyTo
 * write the choice into the printer; ChooseAndPrint then hands that printer to PrintToFile::Print.
 * In the dialog, each system printer is an entry in PrinterBox whose data is its name, and a last
 * entry with empty data stands for the PDF file; IntoFile reads that empty data. A change of
 * printer runs PrinterChanged, which enables the file controls, proposes a file, refills the
 * papers and lets UpdateOk decide on the OK button.
 */
#include "core/widgets/PrinterSetup.h"
#include "core/text/LanguageLocale.h"
#include "core/text/Sprachen.h"
#include "props/FileDialogs.h"
#include "props/LineStart.h"
#include "core/widgets/PrintToFile.h"
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace PrinterSetup {

namespace {
// A function-local static, built on first use, that holds the test's list. It is empty until
// SetInstalled fills it.
std::function<SystemPrinters()> &InstalledList()
{
    static std::function<SystemPrinters()> list;
    return list;
}
} // namespace

SystemPrinters Installed()
{
    // A non-empty function replaces the system's list. Passing an empty function to SetInstalled
    // brings back the QPrinterInfo lookup below.
    if (InstalledList())
        return InstalledList()();
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

void SetInstalled(std::function<SystemPrinters()> list)
{
    InstalledList() = std::move(list);
}

bool Choose(QPrinter &printer, QWidget *parent, TPrinterSetupDlg::Purpose purpose)
{
    TPrinterSetupDlg setup(printer, purpose, parent);
    // On Cancel the printer is left exactly as it came in.
    if (setup.exec() != QDialog::Accepted)
        return false;
    setup.ApplyTo(printer);
    return true;
}

bool ChooseAndPrint(QPrinter &printer, QWidget *parent, const std::function<bool(QPrinter &)> &print, QString *error)
{
    // A cancelled set-up returns false without touching `error`, so callers can tell a cancel from
    // a failure.
    if (!Choose(printer, parent, TPrinterSetupDlg::Purpose::Print))
        return false;
    return PrintToFile::Print(printer, print, error);
}

QString TargetName(const QPrinter &printer)
{
    // A PDF printer is named by its file, which may be empty. Any other printer is named by its
    // printer name, which is empty where no system printer was set.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName();
    return printer.printerName();
}

QString NoPrinterText()
{
    return Sprachen::Pick("Kein Drucker installiert", "No printer installed", "Aucune imprimante installée");
}

QString WhyItCannotStart(const QPrinter &printer)
{
    // Any non-empty target is enough to start; only a printer with neither a name nor a file is
    // stopped here.
    if (!TargetName(printer).isEmpty())
        return QString();
    // Without a printer of the system, a printer prints nowhere until the
    // set-up gives it a file.
    return Sprachen::Pick("Kein Drucker installiert. In der Druckeinrichtung lässt sich eine PDF-Datei wählen.",
                          "No printer installed. A PDF file can be chosen in the print setup.",
                          "Aucune imprimante installée. Un fichier PDF peut être choisi dans la configuration "
                          "de l'impression.");
}

QString NotTakenText(const QPrinter &printer)
{
    return Sprachen::Pick("Der Drucker \"%1\" nimmt den Druck nicht an.", "The printer \"%1\" does not take the print.",
                          "L'imprimante \"%1\" n'accepte pas l'impression.")
        .arg(printer.printerName());
}

} // namespace PrinterSetup

namespace {

// The papers offered for a printer, or for a PDF file (empty name).
QList<QPageSize> PapersFor(const QString &printerName)
{
    // An empty name means the PDF entry. A printer that reports no sizes also falls through to the
    // fixed list of six papers.
    if (!printerName.isEmpty()) {
        const QList<QPageSize> sizes = QPrinterInfo::printerInfo(printerName).supportedPageSizes();
        if (!sizes.isEmpty())
            return sizes;
    }
    QList<QPageSize> sizes;
    for (const QPageSize::PageSizeId id :
         {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5, QPageSize::Letter, QPageSize::Legal})
        sizes << QPageSize(id);
    return sizes;
}

} // namespace

// The document name is kept so that PrinterChanged can propose "<name>.pdf".
TPrinterSetupDlg::TPrinterSetupDlg(const QPrinter &printer, Purpose purpose, QWidget *parent)
    : QDialog(parent), m_docName(printer.docName())
{
    setObjectName(QStringLiteral("PrinterSetupDlg"));
    setWindowTitle(purpose == Purpose::Print
                       ? Sprachen::Pick("Drucken", "Print", "Imprimer")
                       : Sprachen::Pick("Druckeinrichtung", "Print Setup", "Configuration de l'impression"));

    auto *printerGroup = new QGroupBox(Sprachen::Pick("Drucker", "Printer", "Imprimante"), this);
    auto *printerGrid = new QGridLayout(printerGroup);
    auto *nameLabel = new QLabel(Sprachen::Pick("&Name:", "&Name:", "&Nom :"), printerGroup);
    PrinterBox = new QComboBox(printerGroup);
    PrinterBox->setObjectName(QStringLiteral("PrinterBox"));
    nameLabel->setBuddy(PrinterBox);
    // Read once: printers added while the dialog is open do not appear in it.
    const PrinterSetup::SystemPrinters installed = PrinterSetup::Installed();
    for (const QString &name : installed.names)
        PrinterBox->addItem(name, name);
    // The file entry carries no printer name.
    PrinterBox->addItem(Sprachen::Pick("PDF-Datei", "PDF file", "Fichier PDF"), QString());
    NoPrinter = new QLabel(PrinterSetup::NoPrinterText(), printerGroup);
    NoPrinter->setObjectName(QStringLiteral("NoPrinter"));
    // With no system printer, the PDF entry is the only item and the line-up below selects it.
    NoPrinter->setVisible(installed.names.isEmpty());
    FileLabel = new QLabel(Sprachen::Pick("&Datei:", "&File:", "&Fichier :"), printerGroup);
    FileEdit = new QLineEdit(printerGroup);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    FileEdit->setMinimumWidth(280);
    FileLabel->setBuddy(FileEdit);
    FileBtn = new QToolButton(printerGroup);
    FileBtn->setObjectName(QStringLiteral("FileBtn"));
    FileBtn->setText(QStringLiteral("..."));
    printerGrid->addWidget(nameLabel, 0, 0);
    printerGrid->addWidget(PrinterBox, 0, 1, 1, 2);
    printerGrid->addWidget(NoPrinter, 1, 1, 1, 2);
    printerGrid->addWidget(FileLabel, 2, 0);
    printerGrid->addWidget(FileEdit, 2, 1);
    printerGrid->addWidget(FileBtn, 2, 2);
    FileNote = new QLabel(printerGroup);
    FileNote->setObjectName(QStringLiteral("FileNote"));
    FileNote->hide();
    printerGrid->addWidget(FileNote, 3, 1, 1, 2);
    printerGrid->setColumnStretch(1, 1);

    auto *paperGroup = new QGroupBox(Sprachen::Pick("Papier", "Paper", "Papier"), this);
    auto *paperRow = new QHBoxLayout(paperGroup);
    auto *sizeLabel = new QLabel(Sprachen::Pick("&Größe:", "&Size:", "&Taille :"), paperGroup);
    PaperBox = new QComboBox(paperGroup);
    PaperBox->setObjectName(QStringLiteral("PaperBox"));
    sizeLabel->setBuddy(PaperBox);
    paperRow->addWidget(sizeLabel);
    paperRow->addWidget(PaperBox, 1);

    auto *orientationGroup = new QGroupBox(Sprachen::Pick("Orientierung", "Orientation", "Orientation"), this);
    auto *orientationRow = new QVBoxLayout(orientationGroup);
    Portrait = new QRadioButton(Sprachen::Pick("&Hochformat", "Por&trait", "Por&trait"), orientationGroup);
    Portrait->setObjectName(QStringLiteral("Portrait"));
    Landscape = new QRadioButton(Sprachen::Pick("&Querformat", "&Landscape", "Pa&ysage"), orientationGroup);
    Landscape->setObjectName(QStringLiteral("Landscape"));
    orientationRow->addWidget(Portrait);
    orientationRow->addWidget(Landscape);

    OKBtn = new QPushButton(purpose == Purpose::Print ? Sprachen::Pick("&Drucken", "&Print", "&Imprimer")
                                                      : QStringLiteral("&OK"),
                            this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(Sprachen::Pick("&Abbrechen", "&Cancel", "&Annuler"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &TPrinterSetupDlg::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TPrinterSetupDlg::reject);

    auto *lower = new QHBoxLayout;
    lower->addWidget(paperGroup, 1);
    lower->addWidget(orientationGroup);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addLayout(lower);
    layout->addLayout(buttons);

    // The printer as it stands: a printer of the system, else the file.
    const bool intoFile = printer.outputFormat() == QPrinter::PdfFormat;
    // A PDF printer, or a printer whose name is not listed, lands on the last entry, the PDF file.
    // For example, with names {"A","B"} a printer named "C" gives -1, so the index is 2, the file
    // entry.
    const int named = intoFile ? -1 : PrinterBox->findData(printer.printerName());
    PrinterBox->setCurrentIndex(named >= 0 ? named : PrinterBox->count() - 1);
    if (intoFile && !printer.outputFileName().isEmpty())
        FileEdit->setText(QDir::toNativeSeparators(printer.outputFileName()));
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait)->setChecked(true);
    // This must come before PrinterChanged, which refills the papers from PaperBox's current data.
    // Run the other way round, the printer's paper would be lost and A4 would be chosen instead.
    FillPapers(printer.pageLayout().pageSize());
    PrinterChanged();

    // Connected only after the set-up above, so the initial selection runs PrinterChanged just
    // once, by the explicit call.
    connect(PrinterBox, &QComboBox::currentIndexChanged, this, &TPrinterSetupDlg::PrinterChanged);
    connect(FileEdit, &QLineEdit::textChanged, this, &TPrinterSetupDlg::UpdateOk);
    connect(FileBtn, &QToolButton::clicked, this, &TPrinterSetupDlg::BrowseFile);
}

bool TPrinterSetupDlg::IntoFile() const
{
    // An empty data value marks the PDF entry; every system printer's entry carries its name.
    return PrinterBox->currentData().toString().isEmpty();
}

QString TPrinterSetupDlg::File() const
{
    const QString typed = FileEdit->text().trimmed();
    if (typed.isEmpty())
        return QString();
    // A relative name is taken from the home folder, and cleanPath folds "." and "..". For
    // example, "docs/../a.pdf" becomes "<home>/a.pdf". An absolute path is kept as it is.
    return QDir::cleanPath(QDir::home().absoluteFilePath(QDir::fromNativeSeparators(typed)));
}

void TPrinterSetupDlg::ApplyTo(QPrinter &printer) const
{
    if (IntoFile()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // UpdateOk enables OK only for a non-empty path that is not a folder, so an accepted
        // dialog always names a file here.
        printer.setOutputFileName(File());
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(PrinterBox->currentData().toString());
    }
    // An empty paper list yields an invalid size, which leaves the printer's page size unchanged.
    if (const QPageSize paper = PaperBox->currentData().value<QPageSize>(); paper.isValid())
        printer.setPageSize(paper);
    printer.setPageOrientation(Landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void TPrinterSetupDlg::PrinterChanged()
{
    const bool intoFile = IntoFile();
    FileLabel->setEnabled(intoFile);
    FileEdit->setEnabled(intoFile);
    FileBtn->setEnabled(intoFile);
    // A file is proposed where none was named, in the home folder.
    if (intoFile && FileEdit->text().trimmed().isEmpty()) {
        // A name is proposed only when the field is empty, so a typed file survives switching to a
        // printer and back. For example, a document named "Plan" gives "<home>/Plan.pdf".
        const QString name = (m_docName.isEmpty() ? QStringLiteral("Zentrova") : m_docName) + QStringLiteral(".pdf");
        FileEdit->setText(QDir::toNativeSeparators(QDir::home().filePath(name)));
    }
    // Keeps the paper chosen so far across the change of printer; FillPapers adds it to the list
    // if the new printer lacks it.
    FillPapers(PaperBox->currentData().value<QPageSize>());
    LineStart::Show(*FileEdit);
    UpdateOk();
}

void TPrinterSetupDlg::FillPapers(const QPageSize &keep)
{
    // Keeps PaperBox from emitting signals while it is cleared and refilled.
    const QSignalBlocker block(PaperBox);
    PaperBox->clear();
    QList<QPageSize> sizes = PapersFor(PrinterBox->currentData().toString());
    // For example, keeping A4 on a printer that offers {Letter, Legal} gives {A4, Letter, Legal},
    // and A4 is then selected at index 0.
    if (keep.isValid() && std::none_of(sizes.begin(), sizes.end(), [&](const QPageSize &s) { return s.isEquivalentTo(keep); }))
        sizes.prepend(keep);
    for (const QPageSize &size : sizes)
        PaperBox->addItem(size.name(), QVariant::fromValue(size));
    // With a valid `keep`, its equivalent is selected; without one, A4 is selected; failing both,
    // the first paper. If several papers match, the last one wins.
    int chosen = 0;
    for (int i = 0; i < sizes.size(); ++i)
        if (keep.isValid() && sizes[i].isEquivalentTo(keep))
            chosen = i;
        else if (!keep.isValid() && sizes[i].id() == QPageSize::A4)
            chosen = i;
    PaperBox->setCurrentIndex(chosen);
}

void TPrinterSetupDlg::BrowseFile()
{
    QFileDialog dialog(this, Sprachen::Pick("PDF-Datei", "PDF file", "Fichier PDF"));
    FileDialogs::Prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(Sprachen::Pick("PDF-Dateien (*.pdf)", "PDF files (*.pdf)", "Fichiers PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The file dialog opens at the file named so far, in its folder.
    if (const QString now = File(); !now.isEmpty()) {
        dialog.setDirectory(QFileInfo(now).absolutePath());
        dialog.selectFile(QFileInfo(now).fileName());
    }
    // Cancelling the file dialog leaves the field as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // setText fires textChanged, which runs UpdateOk for the new file.
    FileEdit->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    LineStart::Show(*FileEdit);
}

void TPrinterSetupDlg::UpdateOk()
{
    // Said before the print: a file there is replaced, a folder cannot be.
    const QString path = IntoFile() ? File() : QString();
    // For a system printer the path is empty, so neither note applies.
    const QFileInfo info(path);
    const bool folder = !path.isEmpty() && info.isDir();
    if (folder)
        FileNote->setText(Sprachen::Pick("Das ist ein Ordner.", "This is a folder.", "C'est un dossier."));
    else if (!path.isEmpty() && info.exists())
        FileNote->setText(Sprachen::Pick("Die Datei gibt es schon: der Druck ersetzt sie.",
                                         "The file exists: the print replaces it.",
                                         "Le fichier existe : l'impression le remplace."));
    // When neither case applies, the note is only hidden; its text from an earlier check stays in
    // it.
    FileNote->setVisible(folder || (!path.isEmpty() && info.exists()));
    // A system printer can always be confirmed. For a file, an existing one does not block OK (it
    // will be replaced), but an empty path or a folder does.
    OKBtn->setEnabled(!IntoFile() || (!path.isEmpty() && !folder));
}
