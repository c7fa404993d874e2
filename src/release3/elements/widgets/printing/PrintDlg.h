#pragma once
#include "release3/widgets/Dialog30.h"
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QSlider;
class TPlatine;

// The circuit's print preview: the sheet on a picture of the printer's page,
// scaled with the slider and shifted by dragging; printer set-up and
// printing. The printer is the system's default until the user chooses
// another in the set-up; the caption, the page and the printout follow the
// chosen printer, paper and orientation. Zoom, offsets and the chosen
// printer stay for the whole program run. Without a printer it shows the
// sheet on a default page and says so; the set-up offers a PDF file, and a
// print that cannot start says why.
class TPrintDlg : public TDialog30 {
    Q_OBJECT
public:
    // The installed printers' names, the system's default printer and the
    // printer set-up dialog, which changes the printer as the user chooses
    // (tests give their own; what they leave empty is the system's).
    struct Printers {
        std::function<QStringList()> installed;
        std::function<std::unique_ptr<QPrinter>()> system;
        std::function<void(QPrinter &printer, QWidget *parent)> setup;
    };
    explicit TPrintDlg(TPlatine &sheet, QWidget *owner = nullptr, Printers printers = {});
    ~TPrintDlg() override;
    static const TextTable30 &Texts();

    double Zoom() const;
    QPoint Offset() const;
    bool HasPrinter() const;
    // A printer is installed or the set-up chose a file.
    bool PrintsSomewhere() const;
    // The printer's paper in mm as its orientation turns it (the default
    // page without a printer or a file).
    QSizeF PaperMm() const;
    const QPrinter &Printer() const { return *m_printer; }
    // Lays the page picture out for the panel's size (on every resize).
    void LayOutPage();
    // Draws the page and the sheet into the page picture's painter.
    void DrawPage(QPainter &p);
    // Back to the first showing's zoom, offsets and printer (the state is
    // kept for the program run).
    static void ForgetState();
    void PrinterSetup();
    // Prints the sheet; a printer that prints into a file writes it as a
    // save does (refused when it may not be written, owner, group and mode
    // kept), and a failure is shown with its reason.
    void Print();
    // Shows a failure (a message box; tests take the text).
    std::function<void(const QString &caption, const QString &text)> ShowMessage;

    QWidget *Panel;
    QWidget *PB_Seite;
    QPushButton *SpeedButton1, *SpeedButton2, *BitBtn2;
    QLabel *Label3, *NoPrinter;
    QSlider *S_Wert;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowPrinterName();
    void DrawSheet(QPainter &p, const QRect &logical);

    TPlatine &m_sheet;
    Printers m_printers;
    std::unique_ptr<QPrinter> m_printer;
    QPointF m_dragFactor;
    bool m_dragging = false;
    QPoint m_last;
};

// The print command of release 3.0.
int PrintSheet30(TPlatine &sheet, QWidget *parent);
