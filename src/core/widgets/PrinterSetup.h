#pragma once
#include <QDialog>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QToolButton;

// The print set-up every print route opens: the system's printers and a PDF
// file to choose from, the paper and the orientation. It writes nothing: it
// says when the file chosen exists (the print replaces it), and the print
// writes it (PrintToFile), refusing a file that may not be written and
// saying why.
class TPrinterSetupDlg : public QDialog {
    Q_OBJECT
public:
    // What the set-up opens for: the printer of a print preview, or a print
    // that starts on OK (the caption and the OK button say which).
    enum class Purpose { Setup, Print };

    TPrinterSetupDlg(const QPrinter &printer, Purpose purpose, QWidget *parent = nullptr);

    // The printer takes the choice: a printer of the system or the PDF file,
    // the paper and the orientation.
    void ApplyTo(QPrinter &printer) const;
    bool IntoFile() const;
    // The PDF file as an absolute path (a name without a folder lies in the
    // home folder).
    QString File() const;

    QComboBox *PrinterBox; // the system's printers, then "PDF-Datei"
    QLabel *NoPrinter;     // shown when the system has no printer
    QLabel *FileLabel;
    QLineEdit *FileEdit;
    QToolButton *FileBtn;  // a file dialog for the PDF file
    QLabel *FileNote;      // the file exists, or is a folder
    QComboBox *PaperBox;
    QRadioButton *Portrait;
    QRadioButton *Landscape;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

private:
    void PrinterChanged();
    void FillPapers(const QPageSize &keep);
    void BrowseFile();
    void UpdateOk();

    QString m_docName;
};

namespace PrinterSetup {

// The printers of the system: their names and the default one's.
struct SystemPrinters {
    QStringList names;
    QString defaultName;
};
SystemPrinters Installed();
// Tests list printers of their own; an empty function gives the system's.
void SetInstalled(std::function<SystemPrinters()> list);

// Shows the set-up for `printer`, which takes the choice on OK. True on OK.
bool Choose(QPrinter &printer, QWidget *parent,
            TPrinterSetupDlg::Purpose purpose = TPrinterSetupDlg::Purpose::Setup);

// A print that starts from the set-up (the list windows' print command):
// the set-up for `printer`, then `print` on it through PrintToFile::Print.
// False when the user cancelled (`error` stays empty) or the print failed
// (its message in `error`).
bool ChooseAndPrint(QPrinter &printer, QWidget *parent, const std::function<bool(QPrinter &)> &print, QString *error);

// What the printer prints on, for a caption: the printer's name, the file
// it prints into, or empty when it has neither.
QString TargetName(const QPrinter &printer);

// "Kein Drucker installiert" in the current language.
QString NoPrinterText();
// Why a print on `printer` cannot start, in the current language; empty
// when it can start.
QString WhyItCannotStart(const QPrinter &printer);
// The message for a print that a printer of the system did not take.
QString NotTakenText(const QPrinter &printer);

} // namespace PrinterSetup
