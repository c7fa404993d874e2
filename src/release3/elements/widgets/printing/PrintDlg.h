#pragma once
#include "release3/widgets/Dialog30.h"
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <functional>

class QLabel;
class QPainter;
class QPushButton;
class QSlider;
class TPlatine;

// The circuit's print preview: the sheet on a picture of the printer's page,
// scaled with the slider and shifted by dragging; printer set-up and
// printing. Zoom and offsets stay for the whole program run. Without a
// printer it shows the sheet on a default page, says so, and does not print.
class TPrintDlg : public TDialog30 {
    Q_OBJECT
public:
    // The installed printers' names and the current one (tests give their own).
    struct Printers {
        std::function<QStringList()> installed;
        std::function<QString()> current;
        std::function<QSizeF()> paperMm;
    };
    explicit TPrintDlg(TPlatine &sheet, QWidget *owner = nullptr, Printers printers = {});
    static const TextTable30 &Texts();

    double Zoom() const;
    QPoint Offset() const;
    bool HasPrinter() const;
    QSizeF PaperMm() const;
    // Lays the page picture out for the panel's size (on every resize).
    void LayOutPage();
    // Draws the page and the sheet into the page picture's painter.
    void DrawPage(QPainter &p);
    // Back to the first showing's zoom and offsets (the state is kept for
    // the program run).
    static void ForgetState();

    QWidget *Panel;
    QWidget *PB_Seite;
    QPushButton *SpeedButton1, *SpeedButton2, *BitBtn2;
    QLabel *Label3, *NoPrinter;
    QSlider *S_Wert;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowPrinterName();
    void PrinterSetup();
    void Print();
    void DrawSheet(QPainter &p, const QRect &logical);

    TPlatine &m_sheet;
    Printers m_printers;
    QPointF m_dragFactor;
    bool m_dragging = false;
    QPoint m_last;
};

// The print command of release 3.0.
int PrintSheet30(TPlatine &sheet, QWidget *parent);
