/*
 * Shows an eight-channel logic analyser. Each TKanalDisplay paints one channel's 0/1 samples as a
 * wave, optionally with its high stretches filled white, and TMyAnalyser stacks eight of them with
 * name labels on a black display beside a tool panel for trigger, clock, start and print.
 * PutSample splits one byte of bits across the channels and advances a progress bar.
 * Non-left-button drags on the traces, or on the display when that behaviour is on, show a cursor
 * line, and double clicks on names open an installable label editor. Settings/ApplySettings carry
 * names, colours, clock, trigger, bounds, fill and print setup, and DrawPrintPage renders the
 * picture for preview and printing.
 */
#include "recorders/widgets/Logikanalyser.h"
#include "recorders/widgets/DarkCombo.h"
#include "recorders/widgets/ScopeToolPanel.h"
#include "core/program/Release.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QCloseEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using ScopeToolPanel::Button;
using ScopeToolPanel::SetColour;

namespace {

// Converts a TColor to a QColor; trace and name colours pass through here.
QColor AnalyserColour(TColor c)
{
    return Colors::ToQColor(c);
}

} // namespace

// --- TKanalDisplay -----------------------------------------------------------------

TKanalDisplay::TKanalDisplay(QWidget *parent) : QWidget(parent)
{
    // Placeholder size until LayoutChannels sets the real geometry.
    resize(200, 20);
}

void TKanalDisplay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // With Fill on, the high stretches are filled white first, so the wave is drawn on top of
    // them.
    if (Fill)
        for (const QRect &r : AnalyserTrace::HighStretches(Samples, width(), height()))
            p.fillRect(r, Qt::white);
    // A pen width of 0 gives a cosmetic one-pixel line.
    p.setPen(QPen(AnalyserColour(Colour), 0));
    p.drawPolyline(AnalyserTrace::Wave(Samples, width(), height()));
}

void TKanalDisplay::PrintTrace(QPainter &p, bool blackWhite) const
{
    // Draws into a painter already moved to the trace's position: a frame one pixel outside the
    // trace (grey, or black in black-and-white) and then the unfilled wave.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(blackWhite ? Qt::black : QColor(0xC0, 0xC0, 0xC0), 0));
    p.drawRect(QRect(QPoint(-1, -2), QPoint(width() - 2, height() + 1)));
    p.setPen(QPen(blackWhite ? Qt::black : AnalyserColour(Colour), 0));
    p.drawPolyline(AnalyserTrace::Wave(Samples, width(), height()));
}

void TKanalDisplay::mousePressEvent(QMouseEvent *e)
{
    // Adding the trace's own x turns the position into parent-display coordinates, so positions
    // from traces and from the display agree.
    if (OnPress)
        OnPress(int(e->position().x()) + x(), e->button());
}

void TKanalDisplay::mouseMoveEvent(QMouseEvent *e)
{
    // Moves report no button; CursorMove only checks whether a drag is on.
    if (OnMove)
        OnMove(int(e->position().x()) + x(), Qt::NoButton);
}

void TKanalDisplay::mouseReleaseEvent(QMouseEvent *e)
{
    if (OnRelease)
        OnRelease(int(e->position().x()) + x(), e->button());
}

void TKanalDisplay::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Ignoring the event lets Qt pass it on to P_Display, where the analyser's event filter raises
    // OnDoubleClick.
    e->ignore(); // the display's double click
}

// --- TMyAnalyser --------------------------------------------------------------------

TMyAnalyser::TMyAnalyser(QWidget *parent)
    : QWidget(parent), m_cursorOnDisplay(Release::Behaviour().analyserCursorOnDisplay)
{
    // The display on the left takes the spare width and the 122 px tool panel sits on the right;
    // the last calls in the constructor set the initial clock, trigger and recording state and
    // need every widget created.
    setMinimumSize(300, 165);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    P_Display = new QWidget(this);
    P_Display->setAutoFillBackground(true);
    SetColour(P_Display, QPalette::Window, Qt::black);
    // The analyser filters the display's events for resizes, double clicks and, when enabled,
    // cursor handling.
    P_Display->installEventFilter(this);
    row->addWidget(P_Display, 1);
    const ScopeToolPanel::Parts parts = ScopeToolPanel::Build(this, row, 122);
    Panel2 = parts.panel;
    QVBoxLayout *tools = parts.tools;
    ToolBtn = parts.toolButton;
    PrintBtn = parts.printButton;
    SB_Start = parts.startButton;
    TriggerGroup = parts.triggerGroup;
    P_Color = parts.recordingLamp;

    // The eight traces start 36 px apart and 60 px from the left, leaving room for the names;
    // LayoutChannels later rescales them.
    for (int k = 0; k < 8; ++k) {
        auto *t = new TKanalDisplay(P_Display);
        t->move(60, 36 * k + 12);
        t->OnPress = [this](int x, Qt::MouseButton b) { CursorPress(x, b); };
        t->OnMove = [this](int x, Qt::MouseButton) { CursorMove(x); };
        t->OnRelease = [this](int, Qt::MouseButton b) { CursorRelease(b); };
        m_traces[size_t(k)] = t;
        auto *l = new QLabel(QStringLiteral("Data %1").arg(k), P_Display);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(9);
        l->setFont(f);
        l->setGeometry(2, t->y(), 50, 20);
        // Labels are filtered too, so a double click on a name can open the label editor.
        l->installEventFilter(this);
        m_labels[size_t(k)] = l;
        SetChannelColour(k, 0x00FF00);
    }
    // The cursor is a white widget 1 px wide that lets mouse events through, so it never takes a
    // drag from the traces or the display beneath it.
    m_cursor = new QWidget(P_Display);
    m_cursor->setAutoFillBackground(true);
    SetColour(m_cursor, QPalette::Window, Qt::white);
    m_cursor->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cursor->hide();

    TriggerBtn = Button(TriggerGroup, QString(), QString());
    P_Fortschritt = new QFrame(TriggerGroup);
    P_Fortschritt->setFixedSize(64, 11);
    P_Fortschritt->setAutoFillBackground(true);
    SetColour(P_Fortschritt, QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    m_bar = new QWidget(P_Fortschritt);
    m_bar->setAutoFillBackground(true);
    SetColour(m_bar, QPalette::Window, Qt::red);
    parts.triggerRow->addWidget(TriggerBtn);
    parts.triggerRow->addWidget(P_Fortschritt);
    TriggerCombo = DarkCombo::Make(TriggerGroup);
    parts.triggerLayout->addWidget(TriggerCombo);

    TimebaseGroup = new QGroupBox(QStringLiteral("Timebase"), Panel2);
    auto *grid = new QVBoxLayout(TimebaseGroup);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(1);
    RB_System = new QRadioButton(QStringLiteral("Sys"), TimebaseGroup);
    RB_Time = new QRadioButton(QStringLiteral("Time"), TimebaseGroup);
    RB_Ext = new QRadioButton(QStringLiteral("Ext"), TimebaseGroup);
    CB_Systemtakt = DarkCombo::Make(TimebaseGroup);
    CB_TimeBase = DarkCombo::Make(TimebaseGroup);
    // Both clock lists come from AnalyserClocks, and their indexes map back through
    // SysClockDivisor and TimeClockTicks.
    for (int i = 0; i < AnalyserClocks::kSysEntries; ++i)
        CB_Systemtakt->addItem(AnalyserClocks::SysClockText(i));
    for (int i = 0; i < AnalyserClocks::kTimeEntries; ++i)
        CB_TimeBase->addItem(AnalyserClocks::TimeClockText(i));
    grid->addWidget(RB_System);
    grid->addWidget(CB_Systemtakt);
    grid->addWidget(RB_Time);
    grid->addWidget(CB_TimeBase);
    grid->addWidget(RB_Ext);
    tools->addWidget(TimebaseGroup);
    cb_Fill = new QCheckBox(QStringLiteral("Flächen &füllen"), Panel2);
    // The fill checkbox stays hidden; fill is set through ApplySettings.
    cb_Fill->hide();
    tools->addWidget(cb_Fill);
    tools->addStretch();

    // The tool panel's menu floats the window out of its element and back.
    ScopeToolPanel::InstallDockMenu(this, Panel2, [this] {
        if (OnToggleDock)
            OnToggleDock();
    });
    connect(ToolBtn, &QToolButton::clicked, this, [this] { ToolBtnClick(); });
    connect(TriggerBtn, &QToolButton::clicked, this, [this] { TriggerBtnClick(); });
    connect(SB_Start, &QToolButton::clicked, this, [this] { SB_StartClick(); });
    connect(PrintBtn, &QToolButton::clicked, this, [this] { PrintBtnClick(); });
    // activated fires only on a user's choice, so index changes made in code do not re-enter
    // SetTriggerIndex.
    connect(TriggerCombo, &QComboBox::activated, this, [this] { TriggerComboChange(); });
    for (QRadioButton *rb : {RB_System, RB_Time, RB_Ext})
        connect(rb, &QRadioButton::clicked, this, [this] { ClockClicked(); });
    connect(cb_Fill, &QCheckBox::clicked, this, [this](bool on) { SetFill(on); });
    ShowError = [this](const QString &message) { QMessageBox::warning(this, QString(), message); };

    resize(470, 310);
    ApplyLanguage();
    // ChooseClock(0) checks Sys and enables its list. FillTriggerList must run before
    // SetTriggerIndex(0) so the combo has entries, and SetToolsVisible reads that index to decide
    // on the start button.
    ChooseClock(0);
    CB_TimeBase->setCurrentIndex(0);
    CB_Systemtakt->setCurrentIndex(0);
    FillTriggerList();
    SetTriggerIndex(0);
    SetTriggerPositiv(true);
    SetToolsVisible(true);
    SetAufnahme(false);
}

// The title comes in the current language.
void TMyAnalyser::ApplyLanguage()
{
    setWindowTitle(Sprachen::Pick(QStringLiteral("Logikanalyser"), QStringLiteral("Logic analyser"),
                                  QStringLiteral("Analyseur logique")));
}

void TMyAnalyser::SetAufnahme(bool on)
{
    m_aufnahme = on;
    // The lamp is red while recording and grey otherwise; ending a recording also resets the
    // progress and hides the bar.
    SetColour(P_Color, QPalette::Window, on ? QColor(255, 0, 0) : QColor(0xC0, 0xC0, 0xC0));
    if (!on) {
        m_progress = 0;
        m_bar->hide();
    }
}

void TMyAnalyser::SetTriggerPositiv(bool on)
{
    m_triggerPositiv = on;
    // The arrow shows the trigger edge, rising or falling.
    TriggerBtn->setText(on ? QStringLiteral("↗") : QStringLiteral("↘"));
}

void TMyAnalyser::SetToolsVisible(bool on)
{
    m_toolsVisible = on;
    TimebaseGroup->setVisible(on);
    TriggerGroup->setVisible(on);
    // The collapsed panel is 27 px wide, and the traces are laid out again at once.
    Panel2->setFixedWidth(on ? 122 : 27);
    ToolBtn->setText(on ? QStringLiteral("»") : QStringLiteral("«"));
    PrintBtn->setVisible(on);
    // Start is offered only when the tools are shown and trigger entry 0 is selected.
    SB_Start->setVisible(on && TriggerIndex() == 0);
    LayoutChannels();
}

int TMyAnalyser::TriggerIndex() const
{
    return TriggerCombo->currentIndex();
}

void TMyAnalyser::SetTriggerIndex(int index)
{
    // An out-of-range index clears the selection (-1). The start button still follows the given
    // index, so any index other than 0 hides it.
    TriggerCombo->setCurrentIndex(index >= 0 && index < TriggerCombo->count() ? index : -1);
    SB_Start->setVisible(index == 0 && m_toolsVisible);
}

void TMyAnalyser::TriggerComboChange()
{
    // Rereads the combo, so the start button follows the user's choice.
    SetTriggerIndex(TriggerCombo->currentIndex());
}

int TMyAnalyser::ClockMode() const
{
    // Returns 0 for Sys, 1 for Time, 2 for Ext, and -1 when no radio button is checked.
    return RB_System->isChecked() ? 0 : RB_Time->isChecked() ? 1 : RB_Ext->isChecked() ? 2 : -1;
}

void TMyAnalyser::ChooseClock(int mode)
{
    // Mode values other than 0, 1 and 2 are ignored.
    QRadioButton *rb = mode == 0 ? RB_System : mode == 1 ? RB_Time : mode == 2 ? RB_Ext : nullptr;
    if (!rb)
        return;
    rb->setChecked(true);
    ClockClicked();
}

void TMyAnalyser::ClockClicked()
{
    // Only the chosen clock's list is enabled, and Ext enables neither; any clock change also ends
    // the recording display.
    CB_Systemtakt->setEnabled(RB_System->isChecked());
    CB_TimeBase->setEnabled(RB_Time->isChecked());
    SetAufnahme(false);
}

int TMyAnalyser::SysClockDivisor() const
{
    return AnalyserClocks::SysClockDivisor(CB_Systemtakt->currentIndex());
}

int TMyAnalyser::TimeClockTicks() const
{
    return AnalyserClocks::TimeClockTicks(CB_TimeBase->currentIndex());
}

void TMyAnalyser::PutSample(int slot, uint8_t bits)
{
    // Slots outside 0..kSamples-1 are dropped.
    if (slot < 0 || slot >= AnalyserClocks::kSamples)
        return;
    for (int k = 0; k < 8; ++k)
        m_traces[size_t(k)]->Samples[size_t(slot)] = (bits >> k) & 1;
    // Progress counts the filled slots, so slot 0 gives 1.
    m_progress = slot + 1;
    PictureChanged();
}

void TMyAnalyser::RefreshPicture()
{
    // A recording ended meanwhile hid the bar.
    if (m_progress == 0)
        return;
    // The bar width is the frame width times m_progress/100, less one pixel: a 64 px frame at
    // progress 50 gives round(32) - 1 = 31, and the result is never negative.
    const int w = Num::RoundToInt(Extended(P_Fortschritt->width()) * m_progress / 100) - 1;
    m_bar->setGeometry(0, 3, std::max(0, w), P_Fortschritt->height() - 4);
    m_bar->show();
}

void TMyAnalyser::RepaintChannels()
{
    for (TKanalDisplay *t : m_traces)
        t->update();
    // The cursor is raised after the repaint, so it stays above the traces.
    m_cursor->raise();
}

void TMyAnalyser::FillTriggerList()
{
    // Rebuilding clears the combo, so the selection is saved and set again. The list holds three
    // fixed triggers followed by the eight channel names, eleven entries in all.
    const int kept = TriggerCombo->currentIndex();
    TriggerCombo->clear();
    for (int i = 0; i < 3; ++i)
        TriggerCombo->addItem(AnalyserClocks::FixedTriggerText(i));
    for (QLabel *l : m_labels)
        TriggerCombo->addItem(l->text());
    TriggerCombo->setCurrentIndex(kept);
}

void TMyAnalyser::SetFill(bool on)
{
    for (TKanalDisplay *t : m_traces) {
        t->Fill = on;
        t->update();
    }
}

void TMyAnalyser::SetChannelColour(int k, TColor c)
{
    // The trace and its name take the same colour; k must lie in 0..7.
    m_traces[size_t(k)]->Colour = c;
    m_traces[size_t(k)]->update();
    SetColour(m_labels[size_t(k)], QPalette::WindowText, AnalyserColour(c));
}

void TMyAnalyser::LayoutChannels()
{
    // Trace height is a twelfth of the display height less 12, and the pitch is 1.5 times that: a
    // 300 px display gives h = 24, a pitch of 36 and traces at 12, 48, ... 264.
    const int h = std::max(1, (P_Display->height() - 12) / 12);
    const int w = std::max(1, P_Display->width() - 60);
    for (int i = 0; i < 8; ++i) {
        m_traces[size_t(i)]->setGeometry(60, i * Num::RoundToInt(h * 15 / 10.0) + 12, w, h);
        // Names sit beside their trace, roughly centred on it.
        m_labels[size_t(i)]->setGeometry(2, m_traces[size_t(i)]->y() + h / 2 - 4, 50, 20);
    }
    // The cursor keeps its column and spans the full display height.
    m_cursor->setGeometry(m_cursor->x(), 0, 1, P_Display->height());
}

void TMyAnalyser::resizeEvent(QResizeEvent *e)
{
    // Keeps the traces fitted after each resize of the analyser.
    QWidget::resizeEvent(e);
    LayoutChannels();
}

namespace {
TMyAnalyser::LabelEditor &InstalledLabelEditor()
{
    // One editor is shared by every analyser. It stays empty until InstallLabelEditor sets it, and
    // while it is empty, double clicks on names fall through to OnDoubleClick.
    static TMyAnalyser::LabelEditor editor;
    return editor;
}
} // namespace

// Replaces the shared editor for all analysers.
void TMyAnalyser::InstallLabelEditor(LabelEditor editor) { InstalledLabelEditor() = std::move(editor); }

bool TMyAnalyser::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on a name runs the editor with the label, the font flag and this analyser,
    // rebuilds the trigger list so it shows the new name, and reports the channel through
    // OnLabelChange.
    if (event->type() == QEvent::MouseButtonDblClick && InstalledLabelEditor()) {
        for (int k = 0; k < int(m_labels.size()); ++k) {
            if (watched != m_labels[size_t(k)])
                continue;
            InstalledLabelEditor()(*m_labels[size_t(k)], LabelFontChangeable, this);
            // The trigger list offers the channels by their names.
            FillTriggerList();
            if (OnLabelChange)
                OnLabelChange(k);
            return true;
        }
    }
    // Any other double click on a watched widget, the display or a name, goes to OnDoubleClick
    // when it is set.
    if (event->type() == QEvent::MouseButtonDblClick && OnDoubleClick) {
        OnDoubleClick();
        return true;
    }
    if (watched == P_Display && event->type() == QEvent::Resize)
        LayoutChannels();
    // Cursor handling on the display itself is a release behaviour, read once at construction.
    if (m_cursorOnDisplay && DisplayMouse(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool TMyAnalyser::DisplayMouse(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only press, move and release are handled here; everything else goes on to the default
    // filter.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    // A channel name takes its own presses: they do not reach the display.
    if (watched != P_Display)
        return std::find(m_labels.begin(), m_labels.end(), watched) != m_labels.end();
    const auto *m = static_cast<QMouseEvent *>(event);
    // Display events are already in display coordinates, which matches the offsets the traces add.
    const int x = int(m->position().x());
    if (type == QEvent::MouseButtonPress)
        CursorPress(x, m->button());
    else if (type == QEvent::MouseMove)
        CursorMove(x);
    else
        CursorRelease(m->button());
    return true;
}

// The cursor is a line laid over the traces: showing and hiding it never
// touches what they painted.
void TMyAnalyser::CursorPress(int x, Qt::MouseButton b)
{
    // The left button never shows the cursor; any other button starts a drag.
    if (b == Qt::LeftButton)
        return;
    // raise() lifts the whole analyser among its siblings before the cursor appears.
    raise();
    m_dragging = true;
    m_cursor->setGeometry(x, 0, 1, P_Display->height());
    m_cursor->show();
    m_cursor->raise();
}

void TMyAnalyser::CursorMove(int x)
{
    // Moves without a drag are ignored, and the cursor's y stays 0.
    if (m_dragging)
        m_cursor->move(x, 0);
}

void TMyAnalyser::CursorRelease(Qt::MouseButton b)
{
    // Only a non-left release during a drag ends it and hides the cursor, so the cursor is visible
    // only while the button is held.
    if (b == Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    m_cursor->hide();
}

bool TMyAnalyser::CursorShown() const
{
    // True during a cursor drag.
    return !m_cursor->isHidden();
}

int TMyAnalyser::CursorColumn() const
{
    // The column is in display coordinates and keeps the last drag position after the cursor is
    // hidden.
    return m_cursor->x();
}

TAnalyserSettings TMyAnalyser::Settings() const
{
    TAnalyserSettings s;
    for (int k = 0; k < 8; ++k) {
        // Names are cut to the settings' fixed length.
        s.names[size_t(k)] = m_labels[size_t(k)]->text().left(TAnalyserSettings::kNameLength);
        s.colours[size_t(k)] = m_traces[size_t(k)]->Colour;
    }
    s.sysClock = RB_System->isChecked();
    s.timeClock = RB_Time->isChecked();
    s.extClock = RB_Ext->isChecked();
    s.sysIndex = CB_Systemtakt->currentIndex();
    s.timeIndex = CB_TimeBase->currentIndex();
    // The stored geometry comes from m_bounds, not directly from the widget.
    const QRect g = m_bounds.Recorded(*this);
    s.left = g.x();
    s.top = g.y();
    s.triggerIndex = TriggerIndex();
    s.width = g.width();
    s.height = g.height();
    s.fill = cb_Fill->isChecked();
    s.print = m_print;
    return s;
}

void TMyAnalyser::ApplySettings(const TAnalyserSettings &s, bool rising)
{
    for (int k = 0; k < 8; ++k) {
        m_labels[size_t(k)]->setText(s.names[size_t(k)]);
        SetChannelColour(k, s.colours[size_t(k)]);
    }
    // Flags are applied in the order Sys, Time, Ext, so if several are set the last one wins; if
    // none is set, the current clock stays.
    if (s.sysClock)
        ChooseClock(0);
    if (s.timeClock)
        ChooseClock(1);
    if (s.extClock)
        ChooseClock(2);
    // An out-of-range index leaves that list with no selection.
    auto index = [](QComboBox *c, int i) { c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1); };
    index(CB_Systemtakt, s.sysIndex);
    index(CB_TimeBase, s.timeIndex);
    // Names are set before the trigger list is rebuilt so its entries carry them, and the list
    // must exist before SetTriggerIndex.
    FillTriggerList();
    SetTriggerIndex(s.triggerIndex);
    // Stored bounds are applied with the same 300x165 minimum as the widget.
    m_bounds.Apply(*this, QRect(s.left, s.top, s.width, s.height), QSize(300, 165));
    cb_Fill->setChecked(s.fill);
    SetFill(s.fill);
    SetTriggerPositiv(rising);
    LayoutChannels();
    m_print = s.print;
    // The print scale also serves as the preview zoom.
    m_zoom = s.print.PrintScale;
}

void TMyAnalyser::DrawPrintPage(QPainter &canvas, QSize page, bool blackWhite, bool background, bool preview)
{
    // Draws in display units: the page's scale r and origin map the display-sized picture onto the
    // page, with the headline above it and the comment lines below.
    const int DW = P_Display->width(), DH = P_Display->height();
    const int n = int(m_print.PrintLines.size());
    ScopePrinting::Page pg;
    if (preview) {
        // Only the preview paints its own white page.
        canvas.fillRect(QRect(QPoint(0, 0), page), Qt::white);
        pg = ScopePrinting::PreviewPage(page, size(), n, m_zoom, P_Display->size(), m_print);
    } else {
        pg = ScopePrinting::PrinterPage(page, size(), n, m_zoom, m_print);
    }
    canvas.save();
    canvas.scale(pg.r, pg.r);
    // The translation comes after the scaling, so the origin is in display units.
    canvas.translate(pg.origin);
    // Texts wider than the display get a smaller font.
    auto fitted = [DW](QFont f, const QString &text) {
        const int w = QFontMetrics(f).horizontalAdvance(text);
        if (w > DW && w > 0)
            f.setPixelSize(std::max(1, f.pixelSize() * DW / w));
        return f;
    };
    QFont head(QStringLiteral("Arial"));
    head.setBold(true);
    head.setPixelSize(12);
    head = fitted(head, m_print.PrintHeadline);
    canvas.setFont(head);
    canvas.setPen(Qt::black);
    const int tw = QFontMetrics(head).horizontalAdvance(m_print.PrintHeadline);
    // The headline is centred on the display width, one and a half font heights above its top.
    canvas.drawText((DW - tw) / 2, -Num::RoundToInt(1.5 * head.pixelSize()), m_print.PrintHeadline);
    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(10);
    // The body font shrinks line by line, so the final size fits the widest line.
    for (const QString &line : m_print.PrintLines)
        body = fitted(body, line);
    canvas.setFont(body);
    for (int k = 0; k < n; ++k)
        canvas.drawText(0, DH + body.pixelSize() * (k + 1), m_print.PrintLines[k]);
    canvas.setPen(QPen(Qt::black, 0));
    // The display is filled white without background, light grey in black-and-white, and otherwise
    // with its own window colour.
    canvas.setBrush(!background ? QColor(Qt::white)
                    : blackWhite ? QColor(0xC0, 0xC0, 0xC0)
                                 : P_Display->palette().color(QPalette::Window));
    canvas.drawRect(QRect(0, 0, DW, DH));
    QFont names(QStringLiteral("Arial"));
    names.setPixelSize(12);
    canvas.setFont(names);
    for (int i = 0; i < 8; ++i) {
        const TKanalDisplay *t = m_traces[size_t(i)];
        canvas.save();
        // Each trace is drawn at its on-screen position inside the display frame.
        canvas.translate(t->pos());
        t->PrintTrace(canvas, blackWhite);
        const QString name = m_labels[size_t(i)]->text();
        canvas.setPen(!blackWhite && background ? AnalyserColour(t->Colour) : QColor(Qt::black));
        // The name ends 10 px left of the trace and is aligned to its top by the font ascent; it
        // is coloured only for colour printing with background.
        canvas.drawText(-QFontMetrics(names).horizontalAdvance(name) - 10, QFontMetrics(names).ascent(), name);
        canvas.restore();
    }
    canvas.restore();
}

void TMyAnalyser::PrintBtnClick()
{
    // Opens the preview with DrawPrintPage as the painter; errors go to ShowError.
    ScopePrinting::RunPreview(this, m_print, m_zoom, QStringLiteral("Plot"),
                              [this](QPainter &p, QSize s, bool bw, bool bg, bool pv) { DrawPrintPage(p, s, bw, bg, pv); },
                              ShowError);
}

void TMyAnalyser::PrintDirect()
{
    // Prints the same page at once, without a preview.
    ScopePrinting::PrintDirect(m_print, QStringLiteral("Plot"),
                               [this](QPainter &p, QSize s, bool bw, bool bg, bool pv) { DrawPrintPage(p, s, bw, bg, pv); },
                               ShowError);
}

void TMyAnalyser::closeEvent(QCloseEvent *e)
{
    // A floating window goes back into its element instead of closing.
    if (OnCloseRequest) {
        OnCloseRequest();
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
