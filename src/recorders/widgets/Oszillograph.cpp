/*
 * Shows two scope channels as traces drawn into an off-screen image that TScopeDisplay keeps,
 * painting to the screen only the rectangle Qt asks for. Samples arrive one slot at a time through
 * PutSample, which erases the old segment, redraws the grid beneath it, draws the new segment and
 * widens a dirty rectangle; RefreshPicture later pushes that rectangle to the screen in one
 * update. A full redraw through RedrawImage and PaintTo runs on resize and after every timebase,
 * range or colour change. The tool panel's lists and buttons hold the trigger, timebase and range
 * state, which Settings and ApplySettings store and restore together with the print settings,
 * while DrawPrintPage renders the same traces for preview and printer.
 */
#include "recorders/widgets/Oszillograph.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "recorders/widgets/ScopePrinting.h"
#include "recorders/widgets/DarkCombo.h"
#include "recorders/widgets/ScopeToolPanel.h"
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <cmath>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QMessageBox>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

using ScopeToolPanel::Button;

namespace {

// Converts the program's colour value to a QColor for the painter calls below.
QColor Q(TColor c)
{
    return Colors::ToQColor(c);
}

} // namespace

// --- TScopeDisplay -------------------------------------------------------------

TScopeDisplay::TScopeDisplay(QWidget *parent) : QWidget(parent)
{
    // The image covers the whole widget, so Qt need not clear the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TScopeDisplay::TakeUpdatedColumns()
{
    // Returns the column count gathered since the last call and restarts it at zero, so each drawn
    // column is reported once.
    return std::exchange(m_updatedColumns, 0);
}

void TScopeDisplay::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    // Copies only the exposed rectangle from the image, which matches the widget's size after
    // RedrawImage has run.
    p.drawImage(e->rect(), m_image, e->rect());
}

void TScopeDisplay::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Emitted after the base handling so the owner rebuilds the image at the new size.
    emit Resized();
}

void TScopeDisplay::mouseDoubleClickEvent(QMouseEvent *)
{
    if (OnDoubleClick)
        OnDoubleClick();
}

// --- TOscillograph -------------------------------------------------------------

TOscillograph::TOscillograph(QWidget *parent) : QWidget(parent)
{
    // Also the size ApplySettings falls back to.
    setMinimumSize(300, 165);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    PB_Display = new TScopeDisplay(this);
    row->addWidget(PB_Display, 1);
    // The shared panel builder creates the panel 112 pixels wide, the same width SetToolsVisible
    // restores when the tools are shown.
    const ScopeToolPanel::Parts parts = ScopeToolPanel::Build(this, row, 112);
    Panel2 = parts.panel;
    QVBoxLayout *tools = parts.tools;
    ToolBtn = parts.toolButton;
    PrintBtn = parts.printButton;
    SB_Start = parts.startButton;
    TriggerGroup = parts.triggerGroup;
    P_Color = parts.recordingLamp;
    // The threshold and slope buttons go into the trigger row the builder prepared.
    SchwelleBtn = Button(TriggerGroup, QStringLiteral("V"), QStringLiteral("Trigger Volt"));
    TriggerBtn = Button(TriggerGroup, QString(), QStringLiteral("Trigger pos./neg."));
    parts.triggerRow->addWidget(SchwelleBtn);
    parts.triggerRow->addWidget(TriggerBtn);
    TriggerCombo = DarkCombo::Make(TriggerGroup, QStringLiteral("Trigger"));
    // Entry positions matter: index 1 is the manual start that shows SB_Start, and any index
    // outside this list falls back to "OFF".
    TriggerCombo->addItems({QStringLiteral("OFF"), QStringLiteral("MAN"), QStringLiteral("A"), QStringLiteral("B"),
                            QStringLiteral("TRG")});
    parts.triggerLayout->addWidget(TriggerCombo);

    TimebaseGroup = new QGroupBox(QStringLiteral("Time/Div"), Panel2);
    auto *bl = new QVBoxLayout(TimebaseGroup);
    bl->setContentsMargins(3, 3, 3, 3);
    CB_TimeBase = DarkCombo::Make(TimebaseGroup, QStringLiteral("Timebase"));
    for (int i = 0; i < ScopeScales::kTimebases; ++i)
        CB_TimeBase->addItem(ScopeScales::TimebaseText(i));
    bl->addWidget(CB_TimeBase);
    tools->addWidget(TimebaseGroup);

    RangeGroup = new QGroupBox(QStringLiteral("V/Div"), Panel2);
    auto *rl = new QVBoxLayout(RangeGroup);
    rl->setContentsMargins(3, 3, 3, 3);
    RangeACombo = DarkCombo::Make(RangeGroup, QStringLiteral("Channel A"));
    RangeBCombo = DarkCombo::Make(RangeGroup, QStringLiteral("Channel B"));
    for (int i = 0; i < ScopeScales::kRanges; ++i) {
        RangeACombo->addItem(ScopeScales::RangeText(i));
        RangeBCombo->addItem(ScopeScales::RangeText(i));
    }
    rl->addWidget(RangeACombo);
    rl->addWidget(RangeBCombo);
    tools->addWidget(RangeGroup);
    tools->addStretch();
    // The element as created is low: the groups hold their rows without
    // spare room, and every list keeps the height its text needs instead of
    // being squeezed by the layout.
    tools->setSpacing(1);
    for (QGroupBox *group : {TriggerGroup, TimebaseGroup, RangeGroup}) {
        group->layout()->setContentsMargins(3, 0, 3, 2);
        group->layout()->setSpacing(1);
    }
    // The height follows the font, so a larger font still fits its text.
    for (QComboBox *list : {TriggerCombo, CB_TimeBase, RangeACombo, RangeBCombo})
        list->setFixedHeight(list->fontMetrics().height() + 4);

    // The tool panel's menu floats the window out of its element and back.
    ScopeToolPanel::InstallDockMenu(this, Panel2, [this] {
        if (OnToggleDock)
            OnToggleDock();
    });
    connect(ToolBtn, &QToolButton::clicked, this, [this] { ToolBtnClick(); });
    connect(TriggerBtn, &QToolButton::clicked, this, [this] { TriggerBtnClick(); });
    connect(SB_Start, &QToolButton::clicked, this, [this] { SB_StartClick(); });
    connect(SchwelleBtn, &QToolButton::clicked, this, [this] { SchwelleBtnClick(); });
    connect(PrintBtn, &QToolButton::clicked, this, [this] { PrintBtnClick(); });
    // activated fires only on a user's choice, so the setCurrentIndex calls below and in
    // ApplySettings do not run these handlers.
    connect(TriggerCombo, &QComboBox::activated, this, [this] { TriggerComboChange(); });
    connect(CB_TimeBase, &QComboBox::activated, this, [this] { CB_TimeBaseChange(); });
    connect(RangeACombo, &QComboBox::activated, this, [this] { RangeAComboChange(); });
    connect(RangeBCombo, &QComboBox::activated, this, [this] { RangeBComboChange(); });
    // Every resize rebuilds the image at the display's new size.
    connect(PB_Display, &TScopeDisplay::Resized, this, [this] { RedrawImage(); });
    // Default error output; tests replace it to catch messages without a dialog.
    ShowError = [this](const QString &message) { QMessageBox::warning(this, QString(), message); };

    // Both ranges start at the same list entry. This does not emit activated, so m_range is not
    // taken from the lists here.
    RangeACombo->setCurrentIndex(21);
    RangeBCombo->setCurrentIndex(21);
    CB_TimeBase->setCurrentIndex(0);
    SetTriggerIndex(0);
    SetTriggerPositiv(true);
    SetToolsVisible(true);
    // Also paints the recording lamp grey.
    SetAufnahme(false);
    // The colour setter repaints, which builds the first image once the display has a size.
    SetFarbStil(ScopeScales::fsBlue);
    resize(470, 310);
    ApplyLanguage();
}

void TOscillograph::ApplyLanguage()
{
    setWindowTitle(Sprachen::Pick(QStringLiteral("Oszillogramm"), QStringLiteral("Oscillograph"),
                                  QStringLiteral("Oscillogramme")));
}

void TOscillograph::SetAufnahme(bool on)
{
    m_aufnahme = on;
    QPalette pal = P_Color->palette();
    // The lamp shows red while recording and grey otherwise.
    pal.setColor(QPalette::Window, on ? QColor(255, 0, 0) : QColor(0xC0, 0xC0, 0xC0));
    P_Color->setPalette(pal);
}

void TOscillograph::SetTriggerPositiv(bool on)
{
    m_triggerPositiv = on;
    TriggerBtn->setText(on ? QStringLiteral("↗") : QStringLiteral("↘"));
}

void TOscillograph::SetToolsVisible(bool on)
{
    m_toolsVisible = on;
    TimebaseGroup->setVisible(on);
    TriggerGroup->setVisible(on);
    RangeGroup->setVisible(on);
    // Collapsed, the panel is 27 pixels wide and keeps only the tool button visible.
    Panel2->setFixedWidth(on ? 112 : 27);
    ToolBtn->setText(on ? QStringLiteral("»") : QStringLiteral("«"));
    PrintBtn->setVisible(on);
    // The start button is only needed for the manual trigger, and only while the tools are shown.
    SB_Start->setVisible(on && TriggerIndex() == 1);
}

int TOscillograph::TriggerIndex() const
{
    return TriggerCombo->currentIndex();
}

void TOscillograph::SetTriggerIndex(int index)
{
    // An index without an entry (a new scope stores 5) runs free like "OFF",
    // and the list says so instead of staying empty.
    TriggerCombo->setCurrentIndex(index >= 0 && index < TriggerCombo->count() ? index : 0);
    // Tested against the raw index, so an index outside the list also hides the button.
    SB_Start->setVisible(index == 1 && m_toolsVisible);
}

void TOscillograph::SetRangeA(double v)
{
    m_range[0] = v;
    RepaintDisplay();
}

void TOscillograph::SetRangeB(double v)
{
    m_range[1] = v;
    RepaintDisplay();
}

void TOscillograph::SetFarbStil(int style)
{
    m_farbStil = style;
    RepaintDisplay();
}

bool TOscillograph::TakeManualStart()
{
    return std::exchange(m_manualStart, false);
}

void TOscillograph::SetShown(int channel, bool shown)
{
    // Only the lowest bit of the channel is used: 0 is A and 1 is B, so channel 2 acts as A.
    m_shown[size_t(channel & 1)] = shown;
}

int TOscillograph::TimebaseFactor() const
{
    return ScopeScales::TimebaseFactor(CB_TimeBase->currentIndex());
}

void TOscillograph::CB_TimeBaseChange()
{
    // A timebase change ends the running recording before the display is repainted.
    SetAufnahme(false);
    RepaintDisplay();
}

void TOscillograph::RangeAComboChange()
{
    SetRangeA(ScopeScales::RangeFromIndex(RangeACombo->currentIndex()));
}

void TOscillograph::RangeBComboChange()
{
    SetRangeB(ScopeScales::RangeFromIndex(RangeBCombo->currentIndex()));
}

void TOscillograph::TriggerComboChange()
{
    SetTriggerIndex(TriggerCombo->currentIndex());
}

namespace {
TOscillograph::ThresholdDialog &InstalledThresholdDialog()
{
    // One slot shared by every oscilloscope; an empty function means the built-in property dialog
    // is used.
    static TOscillograph::ThresholdDialog dialog;
    return dialog;
}
} // namespace

void TOscillograph::InstallEditionThresholdDialog(ThresholdDialog dialog)
{
    InstalledThresholdDialog() = std::move(dialog);
}

void TOscillograph::SchwelleBtnClick()
{
    // An installed dialog replaces the built-in one completely.
    if (const ThresholdDialog &own = InstalledThresholdDialog()) {
        own(*this);
        return;
    }
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(QStringLiteral("Trigger"));
    dialog->SetHelpContext(18075);
    QString text = Publics::FloatToText(m_threshold);
    dialog->AddEdit(Translator::Translate(QStringLiteral("Schwelle")), text, 64);
    dialog->ShowModal();
    // Once the modal dialog returns, the edit's text is converted back into the threshold.
    m_threshold = double(Publics::TextToFloat(text));
}

int TOscillograph::XOf(int slot, int width) const
{
    // The display is split into 100 slots. With width 400, slot 25 gives 25 × 4.0 = 100.
    return Num::RoundToInt(slot * float(float(width) / 100.0f));
}

int TOscillograph::RowOf(int channel, float value, int height) const
{
    // One grid division (a tenth of the height) equals the channel's range. With H = 200 and a
    // range of 5 the scale is 20 / 5 = 4, so the value 5 lands at 100 − 20 = 80, one division
    // above the centre line. The result is clamped to the image.
    const double scale = (height / 10.0) / m_range[size_t(channel & 1)];
    return ScopeScales::ClampY(height / 2 - double(value) * scale, height);
}

void TOscillograph::DrawGridSegment(QPainter &p, int a, int b, int width, int height) const
{
    const float h10 = float(height) / 10.0f, w10 = float(width) / 10.0f;
    for (int k = 1; k <= 9; ++k) {
        // On screen the centre line is the lighter grey and the other eight lines darker; cosmetic
        // pens stay one pixel wide.
        p.setPen(QPen(k == 5 ? QColor(0xC0, 0xC0, 0xC0) : QColor(0x80, 0x80, 0x80), 0));
        const int y = Num::RoundToInt(k * h10);
        // Horizontal lines reach one pixel past both ends to cover the erased segment's edges.
        p.drawLine(a - 1, y, b + 1, y);
        const int x = Num::RoundToInt(k * w10);
        // A vertical line is drawn only when it falls inside (a, b], so adjacent segments never
        // draw the same line twice.
        if (a < x && x <= b)
            p.drawLine(x, 0, x, height);
    }
}

void TOscillograph::PutSample(int slot, int channel, bool draw, float value)
{
    // Slots outside the scope's range are dropped without storing anything.
    if (slot < 0 || slot >= ScopeScales::kSlots)
        return;
    auto &trace = m_samples[size_t(channel & 1)];
    // Without drawing, only the value and the write position change; the next full redraw shows
    // them.
    if (!draw) {
        trace[size_t(slot)] = value;
        m_writePos = slot;
        return;
    }
    QImage &img = PB_Display->m_image;
    const int W = img.width(), H = img.height();
    // Before the display has a size there is no image: the value is stored within the sample range
    // and drawing is skipped.
    if (img.isNull()) {
        if (slot < ScopeScales::kSamples)
            trace[size_t(slot)] = value;
        m_writePos = slot;
        return;
    }
    const ScopeScales::Colours colours = ScopeScales::ColoursOf(m_farbStil);
    QPainter p(&img);
    const int x0 = XOf(slot, W), x1 = XOf(slot + 1, W);
    DrawGridSegment(p, x0, x1, W, H);
    if (slot < ScopeScales::kSamples) {
        p.setPen(QPen(Q(colours.screen), 0));
        // Erases the old segment from this slot to the next by redrawing it in the screen colour,
        // before the stored value is overwritten.
        p.drawLine(x0, RowOf(channel, trace[size_t(slot)], H), x1, RowOf(channel, trace[size_t(slot + 1)], H));
        trace[size_t(slot)] = value;
        if (slot > 0) {
            p.setPen(QPen(Q(colours.trace), 0));
            // Joins the previous sample to the new one in the trace colour; slot 0 has no
            // predecessor, so nothing is drawn there.
            p.drawLine(XOf(slot - 1, W), RowOf(channel, trace[size_t(slot - 1)], H), x0, RowOf(channel, value, H));
        }
    }
    m_writePos = slot;
    // The dirty area runs from the previous slot's column minus 2 to the next slot's column plus
    // 2, covering the pixels of both line ends.
    const int left = XOf(std::max(0, slot - 1), W) - 2;
    const QRect dirty(left, 0, x1 + 3 - left, H + 1);
    // Accumulated until TakeUpdatedColumns reads it.
    PB_Display->m_updatedColumns += dirty.width();
    // Rectangles are merged into one bounding rectangle until the next refresh.
    m_drawn |= dirty;
    // The screen is updated later, in RefreshPicture, rather than once per sample.
    PictureChanged();
}

void TOscillograph::RefreshPicture()
{
    PB_Display->update(m_drawn);
    // Cleared so the next sample starts a new rectangle.
    m_drawn = QRect();
}

void TOscillograph::DrawTraces(QPainter &canvas, int W, int H, int points) const
{
    for (int c = 0; c < 2; ++c) {
        if (!m_shown[size_t(c)])
            continue;
        // The caller sets the pen. Each hidden channel is skipped.
        QPoint last(0, RowOf(c, m_samples[size_t(c)][0], H));
        for (int j = 1; j < points; ++j) {
            const QPoint next(XOf(j, W), RowOf(c, m_samples[size_t(c)][size_t(j)], H));
            // A gap right after the newest sample.
            if (j != m_writePos + 1)
                canvas.drawLine(last, next);
            last = next;
        }
    }
}

void TOscillograph::PaintTo(QPainter &canvas, const QRect &r, bool withGrid) const
{
    canvas.save();
    // Clipping and translating let PaintTo draw into any rectangle of a larger canvas, drawing
    // relative to its top left.
    canvas.setClipRect(r);
    const ScopeScales::Colours colours = ScopeScales::ColoursOf(m_farbStil);
    canvas.fillRect(r, Q(colours.screen));
    canvas.translate(r.topLeft());
    const int W = r.width(), H = r.height();
    if (withGrid)
        DrawGridSegment(canvas, 0, W, W, H);
    canvas.setPen(QPen(Q(colours.trace), 0));
    // The screen view draws all kSlots slots, while the printed page draws kSamples.
    DrawTraces(canvas, W, H, ScopeScales::kSlots);
    canvas.restore();
}

void TOscillograph::RedrawImage()
{
    const QSize s = PB_Display->size();
    if (s.isEmpty())
        return;
    // The image is reallocated only when the size changed, so an unchanged resize reuses it.
    if (PB_Display->m_image.size() != s)
        PB_Display->m_image = QImage(s, QImage::Format_RGB32);
    QPainter p(&PB_Display->m_image);
    PaintTo(p, QRect(QPoint(0, 0), s), true);
}

void TOscillograph::RepaintDisplay()
{
    RedrawImage();
    // A full repaint counts the whole display width as updated.
    PB_Display->m_updatedColumns += PB_Display->width();
    PB_Display->update();
}

TScopeSettings TOscillograph::Settings() const
{
    TScopeSettings s;
    // Taken from the bounds record, so a docked window can report the bounds it floated at.
    const QRect g = m_bounds.Recorded(*this);
    s.left = g.x();
    s.top = g.y();
    s.width = g.width();
    s.height = g.height();
    s.timebaseIndex = CB_TimeBase->currentIndex();
    s.triggerIndex = TriggerIndex();
    s.rising = m_triggerPositiv;
    s.threshold = m_threshold;
    s.rangeAIndex = RangeACombo->currentIndex();
    s.rangeBIndex = RangeBCombo->currentIndex();
    s.farbStil = m_farbStil;
    s.print = m_print;
    return s;
}

void TOscillograph::ApplySettings(const TScopeSettings &s)
{
    m_bounds.Apply(*this, QRect(s.left, s.top, s.width, s.height), QSize(300, 165));
    // An index outside the list becomes −1, which leaves the list with no selection.
    CB_TimeBase->setCurrentIndex(s.timebaseIndex >= 0 && s.timebaseIndex < ScopeScales::kTimebases ? s.timebaseIndex : -1);
    SetTriggerIndex(s.triggerIndex);
    SetTriggerPositiv(s.rising);
    m_threshold = double(s.threshold);
    RangeACombo->setCurrentIndex(s.rangeAIndex >= 0 && s.rangeAIndex < ScopeScales::kRanges ? s.rangeAIndex : -1);
    RangeBCombo->setCurrentIndex(s.rangeBIndex >= 0 && s.rangeBIndex < ScopeScales::kRanges ? s.rangeBIndex : -1);
    m_farbStil = s.farbStil;
    // The ranges are taken from the lists again, because setCurrentIndex does not run the change
    // handlers.
    m_range = {ScopeScales::RangeFromIndex(RangeACombo->currentIndex()),
               ScopeScales::RangeFromIndex(RangeBCombo->currentIndex())};
    m_print = s.print;
    // The print zoom is restored from the stored print scale.
    m_zoom = s.print.PrintScale;
    RepaintDisplay();
}

void TOscillograph::DrawPrintPage(QPainter &canvas, QSize page, bool blackWhite, bool background, bool preview)
{
    // The page is drawn in display pixels, and the scale and translation below fit them onto the
    // page.
    const int DW = PB_Display->width(), DH = PB_Display->height();
    const int n = int(m_print.PrintLines.size());
    ScopePrinting::Page pg;
    if (preview) {
        canvas.fillRect(QRect(QPoint(0, 0), page), Qt::white);
        // The preview gets a white sheet, and its geometry also depends on the display's size.
        pg = ScopePrinting::PreviewPage(page, size(), n, m_zoom, PB_Display->size(), m_print);
    } else {
        pg = ScopePrinting::PrinterPage(page, size(), n, m_zoom, m_print);
    }
    const double r = pg.r;
    const QPoint origin = pg.origin;
    canvas.save();
    // Scaling comes before translating, so the origin is given in display units.
    canvas.scale(r, r);
    canvas.translate(origin);
    QFont head(QStringLiteral("Arial"));
    head.setBold(true);
    head.setPixelSize(12);
    canvas.setFont(head);
    canvas.setPen(Qt::black);
    const int tw = QFontMetrics(head).horizontalAdvance(m_print.PrintHeadline);
    // The headline is centred over the display, 1.5 × 12 = 18 pixels above its top edge.
    canvas.drawText((DW - tw) / 2, -Num::RoundToInt(1.5 * 12), m_print.PrintHeadline);
    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(10);
    canvas.setFont(body);
    const QString blanks(4, QLatin1Char(' '));
    const QString line = QStringLiteral("T: ") + CB_TimeBase->currentText() + QStringLiteral("/div") + blanks +
                         QStringLiteral("A: ") + RangeACombo->currentText() + QStringLiteral("/div") + blanks +
                         QStringLiteral("B: ") + RangeBCombo->currentText() + QStringLiteral("/div") + blanks;
    // The scale line sits 10 pixels below the display; the free lines follow from DH + 30, 10
    // pixels apart, leaving one blank line.
    canvas.drawText(0, DH + 10, line);
    for (int k = 0; k < n; ++k)
        canvas.drawText(0, DH + 10 * (k + 3), m_print.PrintLines[k]);
    const ScopeScales::Colours colours = ScopeScales::ColoursOf(m_farbStil);
    if (background)
        canvas.fillRect(QRect(0, 0, DW, DH), blackWhite ? QColor(0xC0, 0xC0, 0xC0) : Q(colours.screen));
    for (int k = 1; k <= 9; ++k) {
        // On paper the centre line is the darker grey and the others lighter, the reverse of the
        // screen; black and white print uses black for all.
        const QColor c = blackWhite ? Qt::black : k == 5 ? QColor(0x80, 0x80, 0x80) : QColor(0xC0, 0xC0, 0xC0);
        canvas.setPen(QPen(c, 0));
        const int y = Num::RoundToInt(k * DH / 10.0), x = Num::RoundToInt(k * DW / 10.0);
        canvas.drawLine(0, y, DW, y);
        canvas.drawLine(x, 1, x, DH - 1);
    }
    // Without a background the trace uses the print colour instead of the screen's trace colour.
    canvas.setPen(QPen(blackWhite ? Qt::black : Q(background ? colours.trace : colours.print), 1));
    DrawTraces(canvas, DW, DH, ScopeScales::kSamples);
    canvas.setPen(QPen(Qt::black, 0));
    canvas.setBrush(Qt::NoBrush);
    // The frame is drawn last, over the grid's ends.
    canvas.drawRect(QRect(0, 0, DW, DH));
    canvas.restore();
}

ScopePrinting::Paint TOscillograph::PagePainter()
{
    // Wraps DrawPrintPage so the preview and direct printing share the same drawing.
    return [this](QPainter &p, QSize page, bool bw, bool bg, bool preview) { DrawPrintPage(p, page, bw, bg, preview); };
}

void TOscillograph::PrintBtnClick()
{
    // Page output goes through the shared printing helpers, which report failures through
    // ShowError.
    ScopePrinting::RunPreview(this, m_print, m_zoom, QStringLiteral("OSC"), PagePainter(), ShowError);
}

void TOscillograph::PrintDirect()
{
    ScopePrinting::PrintDirect(m_print, QStringLiteral("OSC"), PagePainter(), ShowError);
}

void TOscillograph::closeEvent(QCloseEvent *e)
{
    // A floating window goes back into its element instead of closing.
    if (OnCloseRequest) {
        OnCloseRequest();
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
