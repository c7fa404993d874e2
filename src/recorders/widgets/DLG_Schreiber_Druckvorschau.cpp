/*
 * A print preview dialog and the paint box it hosts. The box forwards painting to a callback and
 * turns mouse presses, moves and releases into signals, which the dialog turns into DragOffset.
 * The dialog fits a white Paper frame to the page of the printer from SetPrinter, and the host
 * paints its picture there through OnPaint. LoadSettings fills the controls from the host's
 * settings and clears the change flag, and each user action sets it again. TakeSettings copies the
 * controls back, and the buttons close with Cancelled, Accepted or PrintIt.
 */
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/widgets/PrinterSetup.h"
#include "recorders/ChartGeometry.h"
#include "recorders/PrintLayout.h"
#include "recorders/widgets/DLG_Ausdruck_Beschriften.h"
#include "recorders/widgets/PrintTarget.h"
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

TPreviewPaintBox::TPreviewPaintBox(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::SizeAllCursor);
}

void TPreviewPaintBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Without a callback the box is painted plain white.
    if (OnPaint)
        OnPaint(p, size());
    else
        p.fillRect(rect(), Qt::white);
}

void TPreviewPaintBox::mousePressEvent(QMouseEvent *e)
{
    // Only the left button starts a drag. Moves are always reported, and the dialog ignores them
    // unless a drag is running.
    if (e->button() == Qt::LeftButton)
        emit Pressed(e->position().toPoint());
}

void TPreviewPaintBox::mouseMoveEvent(QMouseEvent *e)
{
    emit Moved(e->position().toPoint());
}

void TPreviewPaintBox::mouseReleaseEvent(QMouseEvent *)
{
    emit Released();
}

TPreviewDlg::TPreviewDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewDlg"));
    resize(481, 379);
    setMinimumSize(300, 300);
    // The page as large as the screen lets it be.
    setWindowState(Qt::WindowMaximized);
    pvPanel = new QFrame(this);
    pvPanel->setObjectName(QStringLiteral("pvPanel"));
    pvPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pvPanel->setAutoFillBackground(true);
    Paper = new QFrame(pvPanel);
    Paper->setObjectName(QStringLiteral("Paper"));
    Paper->setAutoFillBackground(true);
    QPalette pal = Paper->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Paper->setPalette(pal);
    pvPaintBox = new TPreviewPaintBox(Paper);
    pvPaintBox->setObjectName(QStringLiteral("pvPaintBox"));
    // The dialog's OnPaint is looked up on each paint, so the host may set or clear it at any time
    // after construction.
    pvPaintBox->OnPaint = [this](QPainter &p, QSize s) {
        if (OnPaint)
            OnPaint(p, s);
        else
            p.fillRect(QRect(QPoint(), s), Qt::white);
    };

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("RightPanel"));
    right->setFixedWidth(112);
    // This position is temporary; FormResize moves the panel to the right edge.
    right->move(0, 0);
    BitBtn1 = new QPushButton(right);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(6, 6, 100, 25);
    GroupBox1 = new QGroupBox(right);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // A bar long enough that a drag of its handle moves the size in small
    // steps, with the size it gives beside it.
    GroupBox1->setGeometry(6, 36, 100, 220);
    auto *maxLabel = new QLabel(QStringLiteral("Max"), GroupBox1);
    maxLabel->setGeometry(36, 20, 40, 16);
    auto *minLabel = new QLabel(QStringLiteral("Min"), GroupBox1);
    minLabel->setGeometry(36, 194, 40, 16);
    SizeLabel = new QLabel(GroupBox1);
    SizeLabel->setObjectName(QStringLiteral("SizeLabel"));
    SizeLabel->setGeometry(36, 107, 60, 16);
    ZoomScroller = new QScrollBar(Qt::Vertical, GroupBox1);
    ZoomScroller->setObjectName(QStringLiteral("ZoomScroller"));
    // The range runs from largest to smallest, so the top of the bar is Max, as the labels say.
    ZoomScroller->setRange(PrintLayout::kSizeLargest, PrintLayout::kSizeSmallest);
    ZoomScroller->setSingleStep(PrintLayout::kSizeStep);
    ZoomScroller->setPageStep(PrintLayout::kSizePage);
    ZoomScroller->setGeometry(10, 20, 17, 190);
    // The arrow keys move it once it has the focus.
    ZoomScroller->setFocusPolicy(Qt::StrongFocus);
    TextBtn = new QPushButton(right);
    TextBtn->setObjectName(QStringLiteral("TextBtn"));
    TextBtn->setGeometry(6, 262, 100, 25);
    CB_SW = new QCheckBox(right);
    CB_SW->setObjectName(QStringLiteral("CB_SW"));
    CB_SW->setGeometry(6, 292, 104, 20);
    CB_Mitte = new QCheckBox(right);
    CB_Mitte->setObjectName(QStringLiteral("CB_Mitte"));
    CB_Mitte->setGeometry(6, 314, 104, 20);
    CB_Mitte->setChecked(true);
    cb_Hintergrund = new QCheckBox(right);
    cb_Hintergrund->setObjectName(QStringLiteral("cb_Hintergrund"));
    cb_Hintergrund->setGeometry(6, 336, 104, 20);
    cb_Hintergrund->setChecked(true);
    CancelBtn = new QPushButton(right);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(6, 366, 100, 25);
    BitBtn2 = new QPushButton(right);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(6, 396, 100, 25);
    OK = new QPushButton(right);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(6, 426, 100, 25);
    // Enter prints.
    OK->setDefault(true);
    QPalette maroon = OK->palette();
    maroon.setColor(QPalette::ButtonText, QColor(128, 0, 0));
    OK->setPalette(maroon);

    TextDlg = new TprTextDlg(this);

    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(Cancelled); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(Accepted); });
    connect(OK, &QPushButton::clicked, this, &TPreviewDlg::PrintClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TPreviewDlg::SetupClick);
    connect(TextBtn, &QPushButton::clicked, this, &TPreviewDlg::TextBtnClick);
    // Any value change counts as the user's. LoadSettings blocks the signals, so its own setValue
    // is not counted.
    connect(ZoomScroller, &QScrollBar::valueChanged, this, [this] {
        m_userChanged = true;
        ShowSize();
        if (OnZoomChange)
            OnZoomChange();
        Repaint();
    });
    // The check boxes change only how the host paints, so they just mark the change and repaint.
    for (QCheckBox *cb : {CB_SW, CB_Mitte, cb_Hintergrund})
        connect(cb, &QCheckBox::clicked, this, [this] {
            m_userChanged = true;
            Repaint();
        });
    connect(pvPaintBox, &TPreviewPaintBox::Pressed, this, [this](QPoint at) {
        // Dragging the picture ends the page centring.
        CB_Mitte->setChecked(false);
        m_userChanged = true;
        m_dragging = true;
        m_last = at;
    });
    connect(pvPaintBox, &TPreviewPaintBox::Moved, this, [this](QPoint at) {
        if (!m_dragging)
            return;
        m_userChanged = true;
        // The offset grows by the step since the last event. A press at (10,10) and a move to
        // (15,12) add (5,2).
        DragOffset += at - m_last;
        m_last = at;
        Repaint();
    });
    connect(pvPaintBox, &TPreviewPaintBox::Released, this, [this] { m_dragging = false; });
    TranslateCaptions();
    ShowSize();
}

TPreviewDlg::~TPreviewDlg() = default;

void TPreviewDlg::ShowSize()
{
    // The bar position goes through ChartGeometry::SliderScale; a scale of 0.75 shows as "75 %".
    SizeLabel->setText(QString::number(Num::RoundToInt(ChartGeometry::SliderScale(ZoomScroller->value()) * 100))
                       + QStringLiteral(" %"));
}

void TPreviewDlg::TranslateCaptions()
{
    setWindowTitle(Sprachen::Pick(QStringLiteral("Schreiber-Druckvorschau"), QStringLiteral("Preview"),
                                  QStringLiteral("Vue préliminaire")));
    BitBtn1->setText(QStringLiteral("&Setup..."));
    GroupBox1->setTitle(Sprachen::Pick(QStringLiteral("Größe"), QStringLiteral("Size"), QStringLiteral("Dimensions")));
    TextBtn->setText(Sprachen::Pick(QStringLiteral("&Beschriftung..."), QStringLiteral("&Inscription..."),
                                    QStringLiteral("&Inscription...")));
    CB_SW->setText(Sprachen::Pick(QStringLiteral("s/w-&Druck"), QStringLiteral("&Black&&White"),
                                  QStringLiteral("&Noir&&Blanc")));
    CB_Mitte->setText(Sprachen::Pick(QStringLiteral("Seitenmitte"), QStringLiteral("&Center"), QStringLiteral("&Centrer")));
    // The background caption comes from Translator, with "&" added in front for the keyboard
    // shortcut.
    cb_Hintergrund->setText(QStringLiteral("&") + Translator::Translate(QStringLiteral("Hintergrund")));
    CancelBtn->setText(Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")));
    BitBtn2->setText(QStringLiteral("&OK"));
    OK->setText(Sprachen::Pick(QStringLiteral("Drucken"), QStringLiteral("&Print"), QStringLiteral("&Imprimer")));
}

void TPreviewDlg::SetPrinter(QPrinter *printer)
{
    m_printer = printer;
    ShowPrinterName();
    FormResize();
}

void TPreviewDlg::ShowPrinterName()
{
    if (!m_printer)
        return;
    // The caption names what the print goes to, or that there is nothing.
    const QString name = PrintTarget::PrinterName(*m_printer);
    // A printer name that is a file path shows with the platform's separators.
    setWindowTitle(name.isEmpty() ? PrinterSetup::NoPrinterText() : QDir::toNativeSeparators(name));
}

void TPreviewDlg::ClearCallbacks()
{
    // After this, paints fall back to plain white and the zoom and inscription changes reach no
    // host.
    OnPaint = nullptr;
    OnBeschriftungChange = nullptr;
    OnZoomChange = nullptr;
}

void TPreviewDlg::LoadSettings(const TPrintSettings &settings)
{
    TextDlg->HeadlineEdit->setText(settings.PrintHeadline);
    TextDlg->SetLines(settings.PrintLines);
    CB_Mitte->setChecked(settings.PrintCentred);
    CB_SW->setChecked(settings.PrintBlackWhite);
    cb_Hintergrund->setChecked(settings.PrintBackground);
    {
        const QSignalBlocker block(ZoomScroller);
        // A stored position outside the bar's range is clamped. Blocking the signals keeps the
        // load from setting m_userChanged or calling OnZoomChange.
        ZoomScroller->setValue(
            qBound(PrintLayout::kSizeLargest, settings.PrintSizePosition, PrintLayout::kSizeSmallest));
    }
    ShowSize();
    DragOffset = settings.PreviewOffset;
    // Cleared last, so nothing done while loading counts as a user change.
    m_userChanged = false;
}

void TPreviewDlg::reject()
{
    // Routes Esc and the close box to Cancelled instead of QDialog's own result.
    done(Cancelled);
}

void TPreviewDlg::TakeSettings(TPrintSettings &settings) const
{
    // The printer fields are set only with a printer; otherwise the settings keep their earlier
    // values.
    if (m_printer) {
        settings.PrintOrientation = PrintTarget::Orientation(*m_printer);
        settings.PrinterIndex = PrintTarget::PrinterIndex(*m_printer);
        settings.PrintFile = PrintTarget::PrintFile(*m_printer);
    }
    settings.PrintCentred = CB_Mitte->isChecked();
    settings.PrintBlackWhite = CB_SW->isChecked();
    settings.PrintBackground = cb_Hintergrund->isChecked();
    settings.PrintSizePosition = ZoomScroller->value();
    settings.PrintHeadline = TextDlg->HeadlineEdit->text();
    settings.PrintLines = TextDlg->Lines();
    settings.PreviewOffset = DragOffset;
}

void TPreviewDlg::FormResize()
{
    const int rightWidth = 112; // room for the captions in every language
    // The panel keeps at least 10 pixels of width, however narrow the dialog gets.
    pvPanel->setGeometry(0, 0, qMax(width() - rightWidth, 10), height());
    if (QWidget *right = findChild<QWidget *>(QStringLiteral("RightPanel")))
        right->setGeometry(width() - rightWidth, 0, rightWidth, height());
    const QRect inner = pvPanel->contentsRect();
    // Without a printer the sheet takes a 2100 × 2970 page.
    QSize page(2100, 2970);
    if (m_printer)
        page = PrintTarget::PagePixels(*m_printer);
    // PaperRect fits the page into the panel's inner area, and the offset moves it into panel
    // coordinates.
    Paper->setGeometry(PrintLayout::PaperRect(page.width(), page.height(), inner.width(), inner.height())
                           .translated(inner.topLeft()));
    // The paint box covers the whole sheet.
    pvPaintBox->setGeometry(QRect(QPoint(), Paper->size()));
}

void TPreviewDlg::Repaint()
{
    pvPaintBox->update();
}

void TPreviewDlg::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    FormResize();
}

void TPreviewDlg::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Each showing reads the printer's name and page again, since the set-up can change them
    // between showings.
    ShowPrinterName();
    FormResize();
    Repaint();
}

void TPreviewDlg::TextBtnClick()
{
    // 1 is the result of the inscription dialog's own button.
    if (TextDlg->exec() == 1) {
        m_userChanged = true;
        if (OnBeschriftungChange)
            OnBeschriftungChange();
        Repaint();
    }
}

void TPreviewDlg::PrintClick()
{
    // A print that cannot start says why, and the preview stays for the
    // set-up.
    if (m_printer) {
        // A non-empty reason stops the print and keeps the dialog open.
        if (const QString why = PrinterSetup::WhyItCannotStart(*m_printer); !why.isEmpty()) {
            QMessageBox::warning(this, Sprachen::Pick("Drucken", "Print", "Imprimer"), why);
            return;
        }
    }
    done(PrintIt);
}

void TPreviewDlg::SetupClick()
{
    if (!m_printer)
        return;
    // Only a confirmed set-up counts as a change. The caption and sheet are refreshed either way.
    if (PrinterSetup::Choose(*m_printer, this))
        m_userChanged = true;
    ShowPrinterName();
    FormResize();
    Repaint();
}
