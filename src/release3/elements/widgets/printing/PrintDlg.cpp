/*
 * Shows a print preview of a circuit sheet and prints it. The dialog builds a grey panel holding a
 * page picture, sized from the printer's paper, the panel and the zoom slider. It paints the sheet
 * into that picture through a logical window shifted by the dragged offset. The slider position,
 * the drag offset and the last printer choice live in one function-local static state, so they
 * carry over between dialogs in the same run until ForgetState resets them. The printer hooks come
 * from the caller or fall back to the system's, and Print draws through DrawSheet with the same
 * window as the preview.
 */
#include "release3/elements/widgets/printing/PrintDlg.h"
#include "core/model/Bauteil.h"
#include "core/paint/Gradient_Fill.h"
#include "core/sheet/Platine.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/widgets/PrintToFile.h"
#include "core/widgets/PrinterSetup.h"
#include "recorders/widgets/PrintTarget.h"
#include "release3/elements/printing/PrintPreview30.h"
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <optional>

namespace {

// What the user chose in the printer set-up: the printer (or a file), the
// paper, the orientation and what else the set-up offers.
struct SheetPrinterChoice {
    // NativeFormat stands for a real printer; any other format stands for output into a file, and
    // this decides which branch ApplyTo takes.
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    QString printerName;
    QString outputFile;
    QPageLayout layout;
    QPrinter::ColorMode colour = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    int copies = 1;

    // Snapshots the printer's current settings; the brace initializer fills the fields in their
    // declared order, so the two must stay in step.
    static SheetPrinterChoice Of(const QPrinter &printer)
    {
        return {printer.outputFormat(), printer.printerName(), printer.outputFileName(), printer.pageLayout(),
                printer.colorMode(),    printer.duplex(),      printer.copyCount()};
    }
    // Restores a snapshot onto another printer, such as the fresh one a new dialog gets from the
    // system hook in its constructor.
    void ApplyTo(QPrinter &printer) const
    {
        // For a native choice only the printer name is set; for a file choice the format is set
        // before the file name.
        if (format == QPrinter::NativeFormat) {
            printer.setPrinterName(printerName);
        } else {
            printer.setOutputFormat(format);
            printer.setOutputFileName(outputFile);
        }
        // Layout, colour mode, duplex and copy count are restored in both cases.
        printer.setPageLayout(layout);
        printer.setColorMode(colour);
        printer.setDuplex(duplex);
        printer.setCopyCount(copies);
    }
};

// The state kept between showings for the program run.
struct PreviewState {
    // A fresh state starts at the preview's slider start, a zero offset and no stored printer
    // choice.
    int position = PrintPreview30::kSliderStart;
    QPoint offset;
    std::optional<SheetPrinterChoice> printer;
};
// Function-local static: one state for the whole run, created on first use and shared by every
// TPrintDlg.
PreviewState &State()
{
    static PreviewState state;
    return state;
}

// The page picture: painted by the dialog.
class PageBox : public QWidget {
public:
    PageBox(TPrintDlg &dialog, QWidget *parent) : QWidget(parent), m_dialog(dialog) {}

protected:
    // All painting is left to the dialog, which knows the zoom, the offset and the sheet.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_dialog.DrawPage(p);
    }

private:
    TPrintDlg &m_dialog;
};

// What a test leaves out is the system's: its printers, its default
// printer and the program's print set-up.
TPrintDlg::Printers SystemPrintersWhereUnset(TPrintDlg::Printers printers)
{
    if (!printers.installed)
        printers.installed = [] { return PrinterSetup::Installed().names; };
    if (!printers.system)
        printers.system = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
    if (!printers.setup)
        printers.setup = [](QPrinter &printer, QWidget *parent) { PrinterSetup::Choose(printer, parent); };
    return printers;
}

} // namespace

// m_printer's initializer calls the system hook in m_printers, so m_printers must be initialised
// first; the header declares it before m_printer, which is what fixes that order.
TPrintDlg::TPrintDlg(TPlatine &sheet, QWidget *owner, Printers printers)
    : TDialog30(owner), m_sheet(sheet), m_printers(SystemPrintersWhereUnset(std::move(printers))),
      m_printer(m_printers.system())
{
    // The printer chosen at an earlier showing, for the program run.
    if (State().printer)
        State().printer->ApplyTo(*m_printer);
    // Replaceable so that a test can take the failure text instead of getting a modal box.
    ShowMessage = [this](const QString &caption, const QString &text) {
        QMessageBox::warning(this, caption, text);
    };
    setObjectName(QStringLiteral("TPrintDlg"));
    setWindowTitle(QStringLiteral("Druckvorschau"));
    setWindowState(Qt::WindowMaximized);
    auto *v = new QVBoxLayout(this);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setMinimumSize(300, 300);
    Panel->setAutoFillBackground(true);
    QPalette pal = Panel->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    Panel->setPalette(pal);
    // Filtered so that a resize of the panel lays the page picture out again (see eventFilter).
    Panel->installEventFilter(this);
    PB_Seite = new PageBox(*this, Panel);
    PB_Seite->setObjectName(QStringLiteral("PB_Seite"));
    // Press, move and release on the page picture are taken by eventFilter for dragging the sheet.
    PB_Seite->installEventFilter(this);
    PB_Seite->setCursor(Qt::SizeAllCursor);
    v->addWidget(Panel, 1);

    // Visible only while nothing can be printed; its text comes from the text table.
    NoPrinter = new QLabel(this);
    NoPrinter->setObjectName(QStringLiteral("NoPrinter"));
    v->addWidget(NoPrinter);
    auto *foot = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("Drucker-S&etup..."), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral("Aus&druck starten"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    Label3 = new QLabel(QStringLiteral("Skalierung:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    S_Wert = new QSlider(Qt::Horizontal, this);
    S_Wert->setObjectName(QStringLiteral("S_Wert"));
    S_Wert->setRange(PrintPreview30::kSliderMin, PrintPreview30::kSliderMax);
    S_Wert->setTickInterval(10);
    S_Wert->setTickPosition(QSlider::TicksBelow);
    S_Wert->setMinimumWidth(200);
    // Restores the last showing's zoom; it is set before the valueChanged connection below, so it
    // triggers no layout and no write back to the state.
    S_Wert->setValue(State().position);
    BitBtn2 = new QPushButton(QStringLiteral("S&chliessen"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // None of the three becomes a default button that Enter would press.
    for (QPushButton *b : {SpeedButton1, SpeedButton2, BitBtn2})
        b->setAutoDefault(false);
    foot->addWidget(SpeedButton1);
    foot->addWidget(SpeedButton2);
    foot->addSpacing(20);
    foot->addWidget(Label3);
    foot->addWidget(S_Wert);
    foot->addStretch(1);
    foot->addWidget(BitBtn2);
    v->addLayout(foot);
    EndsWith(BitBtn2, mrCancel);
    // Each slider move stores the position in the shared state and lays the page out again, since
    // the page box depends on the zoom.
    connect(S_Wert, &QSlider::valueChanged, this, [this](int position) {
        State().position = position;
        LayOutPage();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, &TPrintDlg::PrinterSetup);
    connect(SpeedButton2, &QPushButton::clicked, this, &TPrintDlg::Print);

    ApplyTexts(Texts());
    // Runs last, so the caption ends as the printer's name where there is one.
    ShowPrinterName();
}

TPrintDlg::~TPrintDlg() = default;

// Rows keyed by object name with German, English and French texts; the dialog's own row is the
// caption that ShowPrinterName falls back to.
const TextTable30 &TPrintDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TPrintDlg"), QStringLiteral("Druckvorschau"), QStringLiteral("Preview"), QStringLiteral("Vue préliminaire")},
        {QStringLiteral("SpeedButton1"), QStringLiteral("Drucker-S&etup..."), QStringLiteral("Printer &setup"),
         QStringLiteral("Réglage im&primante")},
        {QStringLiteral("SpeedButton2"), QStringLiteral("Aus&druck starten"), QStringLiteral("&Print"), QStringLiteral("&Imprimer")},
        {QStringLiteral("Label3"), QStringLiteral("Skalierung:"), QStringLiteral("Size:"), QStringLiteral("Taille:")},
        {QStringLiteral("BitBtn2"), QStringLiteral("S&chliessen"), QStringLiteral("&Close"), QStringLiteral("&Fermer")},
        {QStringLiteral("NoPrinter"),
         QStringLiteral("Kein Drucker installiert: die Vorschau zeigt eine Seite DIN A4. Im Drucker-Setup lässt sich "
                        "eine PDF-Datei wählen."),
         QStringLiteral("No printer installed: the preview shows an A4 page. A PDF file can be chosen in the printer "
                        "setup."),
         QStringLiteral("Aucune imprimante installée : l´aperçu montre une page A4. Un fichier PDF peut être choisi "
                        "dans le réglage de l'imprimante.")},
    };
    return table;
}

// Replaces the shared state with a fresh one. A dialog already open keeps its own QPrinter.
void TPrintDlg::ForgetState()
{
    State() = PreviewState();
}

// The zoom is not stored; it is derived from the slider position each time.
double TPrintDlg::Zoom() const
{
    return PrintPreview30::ZoomOf(S_Wert->value());
}

QPoint TPrintDlg::Offset() const
{
    return State().offset;
}

bool TPrintDlg::HasPrinter() const
{
    // Asks the installed-printers hook on every call, so a test's list decides the answer.
    return PrintPreview30::HasPrinter(m_printers.installed());
}

bool TPrintDlg::PrintsSomewhere() const
{
    // A file target chosen in the set-up counts even with no installed printer.
    return HasPrinter() || !PrintTarget::PrintFile(*m_printer).isEmpty();
}

QSizeF TPrintDlg::PaperMm() const
{
    // The full page rect in mm, with the orientation applied; PaperOrDefault takes its default
    // page when nothing prints.
    return PrintPreview30::PaperOrDefault(PrintsSomewhere(),
                                          m_printer->pageLayout().fullRect(QPageLayout::Millimeter).size());
}

void TPrintDlg::ShowPrinterName()
{
    // The set-up and the print stay at hand without a printer: the set-up
    // chooses a file, and a print that cannot start says why.
    const bool somewhere = PrintsSomewhere();
    // Without a target the name stays empty and the caption falls back to the text table's title
    // for this object name.
    const QString name = somewhere ? PrintTarget::PrinterName(*m_printer) : QString();
    setWindowTitle(!name.isEmpty() ? QDir::toNativeSeparators(name) : Texts().Text(objectName()));
    NoPrinter->setVisible(!somewhere);
    // The paper or orientation may have changed, so the page picture is laid out again.
    LayOutPage();
}

void TPrintDlg::LayOutPage()
{
    // Fits the paper into the panel at the current zoom and returns the box together with the
    // factor that Dragged later applies to mouse moves.
    const PrintPreview30::Page page = PrintPreview30::PageIn(PaperMm(), Panel->width(), Panel->height(), Zoom());
    // An invalid page hides the box and leaves the previous geometry and drag factor in place.
    PB_Seite->setVisible(page.valid());
    if (page.valid()) {
        PB_Seite->setGeometry(page.box);
        m_dragFactor = page.dragFactor;
    }
    PB_Seite->update();
}

void TPrintDlg::DrawPage(QPainter &p)
{
    const int c = PB_Seite->width();
    const int f = PB_Seite->height();
    // The sheet of paper with its folded corner.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    // The outline runs round the sheet but cuts off a 9-pixel corner at the bottom right; the two
    // lines draw the fold and the grey triangle fills the corner. With c = 200 and f = 280 the
    // fold's lines meet at (190, 270).
    const QPoint outline[] = {{c - 1, f - 10}, {c - 1, 0}, {0, 0}, {0, f - 1}, {c - 10, f - 1}};
    p.drawPolygon(outline, 5);
    p.drawLine(c - 10, f - 1, c - 10, f - 10);
    p.drawLine(c - 10, f - 10, c - 1, f - 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    const QPoint corner[] = {{c - 9, f}, {c, f - 9}, {c, f}};
    p.drawPolygon(corner, 3);
    // The sheet: W x H logical units onto the page shrunk by the zoom.
    const QSizeF paper = PaperMm();
    // The window starts at the dragged offset and spans the paper in mm, rounded. At zoom 1 it
    // maps onto the whole page; at zoom 2 the viewport is half the page, so the same window shows
    // at half size.
    const QRect logical(State().offset, QSize(Num::RoundToInt(paper.width()), Num::RoundToInt(paper.height())));
    p.save();
    // Set before the window changes, so it is in the box's pixels and keeps drawing inside the
    // 1-pixel outline.
    p.setClipRect(QRect(1, 1, c - 2, f - 2));
    p.setWindow(logical);
    p.setViewport(0, 0, Num::RoundToInt(c / Zoom()), Num::RoundToInt(f / Zoom()));
    DrawSheet(p, logical);
    p.restore();
}

void TPrintDlg::DrawSheet(QPainter &p, const QRect &logical)
{
    // Only the objects that meet what the page shows: the window's extent
    // fills the page shrunk by the zoom, so the page holds zoom times it.
    const QRect visible(logical.topLeft(), QSizeF(QSizeF(logical.size()) * Zoom()).toSize());
    // Paper takes the printing colours: the sheet's print flag goes to every
    // object while it draws (a hardware component's label black, not the
    // screen's white, symbols in black, bodies filled solidly), and is
    // cleared again afterwards.
    const Gradient_Fill::ScopedGradientSwitch gradient(false);
    m_sheet.BlackAndWhite = true;
    for (const auto &o : m_sheet.Objects()) {
        const TRect b = o->GetBounds();
        // Skips only objects whose bounds lie wholly outside the visible rect; an object touching
        // an edge is still drawn.
        if (b.Right < visible.left() || b.Left > visible.right() || b.Bottom < visible.top() || b.Top > visible.bottom())
            continue;
        // Each object's pen, brush and transform changes are undone before the next object draws.
        p.save();
        o->BlackAndWhite = m_sheet.BlackAndWhite;
        o->Draw(p);
        o->BlackAndWhite = false;
        p.restore();
    }
    m_sheet.BlackAndWhite = false;
}

bool TPrintDlg::eventFilter(QObject *watched, QEvent *event)
{
    // A panel resize lays the page out and is still passed on.
    if (watched == Panel && event->type() == QEvent::Resize)
        LayOutPage();
    if (watched != PB_Seite)
        return TDialog30::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(event);
        // Only a left press starts a drag; every press on the page picture is consumed.
        if (m->button() == Qt::LeftButton && !m_dragging) {
            m_dragging = true;
            m_last = m->position().toPoint();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(event);
        // Each move with the left button held adds the change since the last point, scaled by the
        // drag factor, to the shared offset, so the next showing starts where this drag ended.
        if (m_dragging && (m->buttons() & Qt::LeftButton)) {
            const QPoint now = m->position().toPoint();
            State().offset = PrintPreview30::Dragged(State().offset, m_last, now, m_dragFactor);
            m_last = now;
            PB_Seite->update();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Every release is consumed; only the left button ends the drag.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_dragging = false;
        return true;
    default:
        return TDialog30::eventFilter(watched, event);
    }
}

void TPrintDlg::PrinterSetup()
{
    // Whatever the set-up ends with, the printer as it leaves it is the
    // current one, for this showing and the next.
    m_printers.setup(*m_printer, this);
    // This snapshot is what the next dialog's constructor applies to its fresh system printer.
    State().printer = SheetPrinterChoice::Of(*m_printer);
    // Caption, note and page picture follow the printer as the set-up left it.
    ShowPrinterName();
}

void TPrintDlg::Print()
{
    QPrinter &printer = *m_printer;
    printer.setDocName(QStringLiteral("Zentrova"));
    QString error;
    // The painting lambda uses the preview's window but takes its viewport from the printer's
    // paint rectangle, so offset and zoom act on the printout as on the preview. Paint reports a
    // failure through error.
    PrintToFile::Paint(
        printer,
        [&](QPainter &p) {
            const QSizeF paper = PaperMm();
            const QRect logical(State().offset,
                                QSize(Num::RoundToInt(paper.width()), Num::RoundToInt(paper.height())));
            // The paint rectangle in device pixels at the printer's resolution; its size divided
            // by the zoom gives the viewport.
            const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
            p.setWindow(logical);
            p.setViewport(0, 0, Num::RoundToInt(page.width() / Zoom()), Num::RoundToInt(page.height() / Zoom()));
            DrawSheet(p, logical);
        },
        &error);
    // Nothing is shown on success, nor when ShowMessage has been cleared.
    if (!error.isEmpty() && ShowMessage)
        ShowMessage(Sprachen::Pick(QStringLiteral("Drucken"), QStringLiteral("Print"), QStringLiteral("Imprimer")),
                    error);
}

int PrintSheet30(TPlatine &sheet, QWidget *parent)
{
    // The sheet's selection is cleared before the modal preview; the result is what exec returns.
    sheet.DeselectAll();
    TPrintDlg dialog(sheet, parent);
    return dialog.exec();
}
