#pragma once
#include <QDialog>
#include <QPoint>
#include "core/sheet/SheetStream.h"
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QScrollBar;
class QFrame;
class TprTextDlg;

// The paint box of the preview: the host paints the picture into it.
class TPreviewPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewPaintBox(QWidget *parent);
    std::function<void(QPainter &, QSize)> OnPaint;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

signals:
    void Pressed(QPoint at);
    void Moved(QPoint at);
    void Released();
};

// The print preview every printing window shares: a white sheet with the
// page's proportions, on which the host paints its picture; the picture is
// dragged with the mouse and sized with the slider, the host reads the
// settings back after the dialog closed. Results: 2 cancel, 1 OK (keep the
// settings), 6 print.
class TPreviewDlg : public QDialog {
    Q_OBJECT
public:
    enum Result { Cancelled = 2, Accepted = 1, PrintIt = 6 };

    explicit TPreviewDlg(QWidget *parent = nullptr);
    ~TPreviewDlg() override;
    void TranslateCaptions();

    // The printer whose page the sheet shows (not owned): the host prints
    // on it, as the printer set-up ("&Setup...") left it.
    void SetPrinter(QPrinter *printer);
    QPrinter *Printer() const { return m_printer; }

    // The host's callbacks.
    std::function<void(QPainter &, QSize)> OnPaint;
    std::function<void()> OnBeschriftungChange;
    std::function<void()> OnZoomChange;
    void ClearCallbacks();

    // The host's stored settings into the dialog (texts, check boxes, slider,
    // drag offset), and back after OK or print: also the printer's
    // orientation and index.
    void LoadSettings(const TPrintSettings &settings);
    void TakeSettings(TPrintSettings &settings) const;
    // Whether the user changed a setting since LoadSettings: moved the
    // zoom, dragged the picture, clicked a box, took the inscription or
    // ran the printer set-up. What the preview only derives as it shows
    // (centred offsets, the default printer's index) is no change.
    bool UserChanged() const { return m_userChanged; }

    QFrame *pvPanel;
    QFrame *Paper;
    TPreviewPaintBox *pvPaintBox;
    QPushButton *BitBtn1;   // printer setup
    QGroupBox *GroupBox1;
    QScrollBar *ZoomScroller; // 0 (Max) .. 200 (Min)
    QLabel *SizeLabel;        // the zoom factor of the bar, in per cent
    QPushButton *TextBtn;
    QCheckBox *CB_SW;
    QCheckBox *CB_Mitte;
    QCheckBox *cb_Hintergrund;
    QPushButton *CancelBtn;
    QPushButton *BitBtn2;   // OK
    QPushButton *OK;        // print
    TprTextDlg *TextDlg;

    // Drag offset in preview pixels.
    QPoint DragOffset;

    // Lays the sheet out for the printer's page (also on every resize).
    void FormResize();
    void Repaint();

    // Esc and the close box cancel.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void ShowSize();
    void TextBtnClick();
    void SetupClick();
    void PrintClick();
    void ShowPrinterName();
    QPrinter *m_printer = nullptr;
    bool m_dragging = false;
    bool m_userChanged = false;
    QPoint m_last;
};
