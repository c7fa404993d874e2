/*
 * Runs the y(t) recorder panel: a TGraf chart with four coloured curves over a YtRecording that
 * keeps the samples, a TYT_Control tool bar, a toggle button that shows or hides that bar, and a
 * context menu. Tool bar buttons, menu entries and most hotkeys go to ButtonAction by tag, which
 * either acts on the chart and recording or raises the component's OnRecord, OnPlay, OnStop and
 * OnProperties events. Samples arrive through AddPoint. FollowData then moves the visible range,
 * and RebuildDisplay turns the visible samples into curve points. ToRecord/ApplyRecord and
 * SaveState/LoadState carry the settings, while ToGraphData and LoadFromFile move whole recordings
 * through GraphFile.
 */
#include "recorders/widgets/FP_Yt_Schreiber.h"
#include "core/files/IniFile.h"
#include "core/program/Clock.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "recorders/TimeBases.h"
#include "recorders/widgets/Schreiber_Bedienung_Yt.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "recorders/widgets/Schreiber_Raster.h"
#include "recorders/widgets/Schreiber_Scales.h"
#include "props/FileDialogs.h"
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
#include <algorithm>
#include <span>

namespace {

// One colour per channel: the constructor gives curve c the colour at index c, and ApplyRecord can
// replace them later.
constexpr TColor kCurveColours[YtRecording::kChannels] = {0x0000FF, 0xFF0000, 0x008000, 0xFF00FF};


// The save and open dialogs share this filter, which accepts either case of the GRF extension.
QString GraphFilter()
{
    return QStringLiteral("Graph (*.GRF *.grf)");
}

} // namespace

// The last steps depend on their order: SetBackground and SetBedienteilSichtbar need the chart and
// toggle to exist, and ZoomReset then FollowData(1) give the empty recording its first range and
// paint it.
TFPGrafView::TFPGrafView(QWidget *parent) : QWidget(parent)
{
    // The chart covers the view; only the tool bar shows its background.
    m_controls = new TYT_Control(this);
    m_controls->setAutoFillBackground(true);
    // Tool bar clicks arrive with the same tags that the menu and the hotkeys use.
    connect(m_controls, &TYT_Control::ButtonClicked, this, &TFPGrafView::ButtonAction);
    // Choosing a time base only stores its index (TimebaseSelected); the period follows when
    // ApplyTimebase runs.
    connect(m_controls->TB_Combo, &QComboBox::currentIndexChanged, this, &TFPGrafView::TimebaseSelected);
    m_graf = new TGraf(this);
    m_graf->setFrameStyle(QFrame::NoFrame);
    // Each zoom change on the chart recomputes the curves for the new visible range.
    m_graf->OnZoomChanged = [this] { RebuildDisplay(); };
    m_graf->SetTimeMode(tmZeit);
    // With AutoZoom off, FollowData moves a window along the data instead of fitting everything.
    m_graf->AutoZoom = false;
    // Moving the raster cursor refreshes the x and y readouts in the tool bar.
    m_graf->Raster()->CursorCallback = [this] { ShowCursorValues(); };
    m_graf->SetStartZeit(TimeBases::NowAsDateTime());
    m_graf->PrintSettings = PrintLayout::ChartDefaults();
    for (int c = 0; c < YtRecording::kChannels; ++c)
        m_graf->AddCurve()->Colour = kCurveColours[c];
    // The chart starts with the view's default y span Low..High.
    m_graf->Raster()->Range.yMin = Low;
    m_graf->Raster()->Range.yMax = High;
    m_graf->YUnitLabel()->setText(Unit);
    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(QStringLiteral("ToggleControls"));
    m_toggle->setAutoRaise(true);
    m_toggle->setCheckable(false);
    m_toggle->setArrowType(Qt::DownArrow);
    connect(m_toggle, &QToolButton::clicked, this, &TFPGrafView::ToggleControls);
    // The timer is only configured here, not started: it ticks every 10 ms with precise timing,
    // and the component reaches it through Timer().
    m_timer.setInterval(10);
    m_timer.setTimerType(Qt::PreciseTimer);
    BuildMenu();
    // The default asker gets a save path when given true and an open path when given false; an
    // empty answer cancels in SaveDialog and LoadDialog.
    AskFileName = [this](bool save) {
        return save ? FileDialogs::SaveFileName(this, QString(), QString(), GraphFilter())
                    : FileDialogs::OpenFileName(this, QString(), QString(), GraphFilter());
    };
    // Errors go to a warning box unless tests replace ShowError.
    ShowError = [this](const QString &message) { QMessageBox::warning(this, QString(), message); };
    // The chart's messages (a failed print) are the view's.
    m_graf->ShowError = [this](const QString &message) {
        // ShowError is looked up at call time, so replacing it later still redirects the chart's
        // messages.
        if (ShowError)
            ShowError(message);
    };
    resize(320, 192);
    SetBackground(Colors::clWhite);
    SetBedienteilSichtbar(true);
    ZoomReset();
    FollowData(1);
}

TFPGrafView::~TFPGrafView() = default;

QStringList TFPGrafView::HotkeyActions()
{
    // A hotkey's action number is its index here: 1 record, 2 stop, 3 play, 4 copy, 5 print (on
    // release), 6 and 7 y zoom, 8 zoom all, 9 zoom reset, 10 and 11 page, 12 and 13 time base; 0
    // does nothing.
    return {QStringLiteral(" ---"),  QStringLiteral("= REC"), QStringLiteral("= STP"), QStringLiteral("= PLY"),
            QStringLiteral("= CPY"), QStringLiteral("= PRT"), QStringLiteral("= ZM+"), QStringLiteral("= ZM-"),
            QStringLiteral("= ZMA"), QStringLiteral("= ZMR"), QStringLiteral("= SC+"), QStringLiteral("= SC-"),
            QStringLiteral("= TB+"), QStringLiteral("= TB-")};
}

void TFPGrafView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The bar's height is reserved only while it is shown; when it is hidden, the chart takes the
    // full height.
    const int bar = m_controlsVisible ? m_controls->height() : 0;
    // The tool bar sits along the bottom edge whether or not it is visible.
    m_controls->setGeometry(0, height() - m_controls->height(), width(), m_controls->height());
    m_graf->setGeometry(0, 0, width(), height() - bar);
    // The toggle is 15x15 in the chart's bottom-left corner, raised so the chart does not cover
    // it.
    m_toggle->setGeometry(1, m_graf->height() - 16, 15, 15);
    m_toggle->raise();
}

void TFPGrafView::SetBedienteilSichtbar(bool v)
{
    m_controlsVisible = v;
    m_controls->setVisible(v);
    // Down arrow while the bar is shown, up arrow while it is hidden.
    m_toggle->setArrowType(v ? Qt::DownArrow : Qt::UpArrow);
    m_controls->raise();
    // Reruns the layout directly, so the chart grows or shrinks by the bar height at once.
    resizeEvent(nullptr);
}

void TFPGrafView::SetBackground(TColor c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Colors::ToQColor(c));
    setPalette(pal);
    // The chart's panel takes the same colour as the view's window background.
    m_graf->SetPanelColour(c);
}

int TFPGrafView::GridWidth() const
{
    // Raster width in pixels, never below 1, used as the column count when thinning and following
    // samples.
    return qMax(m_graf->Raster()->width(), 1);
}

void TFPGrafView::Repaint()
{
    m_graf->RepaintAll();
}

// --- Samples and the view -----------------------------------------------------

void TFPGrafView::AddPoint(int channel, double time, double value)
{
    // When m_rec.AddPoint returns true, the view raises OnStop.
    if (m_rec.AddPoint(channel, time, value) && OnStop)
        OnStop();
}

int TFPGrafView::FirstVisibleSample() const
{
    // The recording computes which sample is the first inside the chart's current range.
    return m_rec.FirstVisibleSample(m_graf->Range());
}

int TFPGrafView::LastVisibleSample() const
{
    return m_rec.LastVisibleSample(m_graf->Range());
}

void TFPGrafView::RebuildDisplay()
{
    // Channels with at most one sample keep the points their curve already has. For the others,
    // VisiblePoints thins the samples in range to the raster width. The first channel that yields
    // no points ends the loop, so later channels stay unchanged.
    const ChartRange &r = m_graf->Range();
    for (int c = 0; c < YtRecording::kChannels; ++c) {
        if (m_rec.Samples(c).size() <= 1)
            continue;
        TKurve *k = m_graf->Curves()[size_t(c)].get();
        k->Points = m_rec.VisiblePoints(c, r, GridWidth());
        if (k->Points.empty())
            return;
    }
}

void TFPGrafView::FollowData(int n)
{
    // With AutoZoom the view shows every sample instead of a following window.
    if (m_graf->AutoZoom) {
        ZoomAll();
        return;
    }
    // FollowRange derives the next visible range from the current one, the time window and the
    // pixel width.
    const ChartRange next = m_rec.FollowRange(m_graf->Range(), TimeWindow, GridWidth());
    m_graf->SetRange(next);
    if (TimeWindow > 0) {
        const int64_t now = Clock::Current().PerformanceCounter();
        // Seconds per pixel column: a 10 s window on a 500 px panel gives 0.02 s, so the plot
        // repaints at most once per 0.02 s of performance-counter time.
        const double wait = TimeWindow / qMax(m_graf->InnerPanel()->width(), 1);
        if ((now - m_lastRedraw) >= wait * Clock::kPerformanceFrequency) {
            m_graf->RepaintPlot();
            m_lastRedraw = now;
        }
        return;
    }
    // Without a window, fewer than two samples in the fullest channel means there is nothing to
    // scroll, so the plot is repainted instead; otherwise it scrolls by n.
    if (m_rec.LargestCount() < 2)
        m_graf->RepaintPlot();
    else
        m_graf->ScrollBy(n);
}

void TFPGrafView::ZoomAll()
{
    // During a run, zoom-all acts only when AutoZoom is on.
    if (m_running && !m_graf->AutoZoom)
        return;
    const ChartRange all = m_rec.AllDataRange();
    m_graf->SetRange(all);
    Repaint();
}

void TFPGrafView::ZoomReset()
{
    // With a time window the x span becomes TimeWindow..0. Without one, the current x span stays
    // and only y returns to High..Low.
    if (TimeWindow > 0)
        m_graf->SetRange(High, Low, TimeWindow, 0);
    else
        m_graf->SetRange(High, Low, m_graf->Range().xMax, m_graf->Range().xMin);
    Repaint();
}

void TFPGrafView::PageForward()
{
    // YtPaging computes the next page from the current range and Low/High, and the whole chart is
    // repainted, not only the plot.
    m_graf->SetRange(YtPaging::PageForward(m_graf->Range(), Low, High));
    m_graf->RepaintAll();
}

void TFPGrafView::PageBack()
{
    m_graf->SetRange(YtPaging::PageBack(m_graf->Range(), Low, High));
    m_graf->RepaintAll();
}

void TFPGrafView::Clear()
{
    // Empties the recording, the curves' points and the raster's comment labels, then resets the
    // zoom and follows again, so the empty chart starts from the default range.
    m_rec.Clear();
    for (const auto &k : m_graf->Curves())
        k->Points.clear();
    m_graf->Raster()->ClearComments();
    ZoomReset();
    FollowData(1);
    Repaint();
}

// --- Time base ------------------------------------------------------------------

void TFPGrafView::ApplyTimebase()
{
    // An index outside the time-base table is ignored, leaving the combo and the period as they
    // are.
    if (TimebaseIndex >= 0 && TimebaseIndex < TimeBases::kCount) {
        // Blocks currentIndexChanged, so setting the combo here does not reach TimebaseSelected.
        const QSignalBlocker block(m_controls->TB_Combo);
        m_controls->TB_Combo->setCurrentIndex(TimebaseIndex);
        SetSamplePeriod(TimeBases::Period(TimebaseIndex));
    }
}

void TFPGrafView::SetSamplePeriod(double seconds)
{
    // The new period is stored before listeners hear of it and before the recording is cleared.
    m_rec.SamplePeriod = seconds;
    if (OnTimebaseChanged)
        OnTimebaseChanged();
    // Outside playback, a period change empties the recording.
    if (!PlayingBack)
        Clear();
    // A running view is stopped and then restarted in the same mode, play or record, so the run
    // continues with the new period.
    if (m_running) {
        if (OnStop)
            OnStop();
        if (PlayingBack) {
            if (OnPlay)
                OnPlay();
        } else if (OnRecord) {
            OnRecord();
        }
    }
}

void TFPGrafView::TimebaseSelected()
{
    // Only stores the index; ApplyTimebase later applies its period.
    TimebaseIndex = m_controls->TB_Combo->currentIndex();
}

void TFPGrafView::SetRunning(bool on)
{
    // While running, the chart and raster are locked, the x unit is hidden, the readouts are
    // cleared and the time-base combo is disabled.
    m_running = on;
    m_graf->RunningLock = on;
    m_graf->Raster()->Locked = on;
    m_graf->XUnitLabel()->setVisible(!on);
    m_controls->xPosLabel->clear();
    m_controls->yPosLabel->clear();
    m_controls->TB_Combo->setEnabled(!on);
    // Stopping always ends playback mode.
    if (!on)
        PlayingBack = false;
    // The cursor line appears only while a playback runs.
    m_graf->CursorLine()->setVisible(on && PlayingBack);
}

void TFPGrafView::ShowCursorValues()
{
    m_controls->xPosLabel->setText(m_graf->Raster()->XText);
    // The y readout shows the raster's text followed by the view's unit.
    m_controls->yPosLabel->setText(m_graf->Raster()->YText + QLatin1Char(' ') + Unit);
}

// --- Buttons, hotkeys, menu ----------------------------------------------------

void TFPGrafView::ButtonAction(int tag)
{
    // Tags are the tool bar's button numbers, which menu entries and hotkeys reuse. Record (1)
    // clears before raising OnRecord, so each recording starts empty; stop (2) also repaints the
    // raster. Tags with no case, such as 4, do nothing.
    switch (tag) {
    case 1:
        Clear();
        if (OnRecord)
            OnRecord();
        break;
    case 2:
        if (OnStop)
            OnStop();
        m_graf->Raster()->update();
        break;
    case 3:
        Clear();
        break;
    case 5:
        ZoomAll();
        break;
    case 6:
        m_graf->PrintDialog();
        break;
    case 7:
        SaveDialog();
        break;
    case 8:
        LoadDialog();
        break;
    case 10:
        m_graf->CopyToClipboard();
        break;
    case 11:
        m_graf->ZoomInY();
        break;
    case 12:
        m_graf->ZoomOutY();
        break;
    case 13:
        if (OnPlay)
            OnPlay();
        break;
    case 14:
        ZoomReset();
        break;
    case 15:
        PageBack();
        break;
    case 16:
        PageForward();
        break;
    case 9:
        if (OnProperties)
            OnProperties();
        break;
    default:
        break;
    }
}

void TFPGrafView::HotkeyAction(int action)
{
    // Hotkey numbers follow HotkeyActions(). Most map to a tool-bar tag; for example, 3 (PLY) maps
    // to 13 and 10 (SC+) to 16, which pages forward.
    QComboBox *tb = m_controls->TB_Combo;
    switch (action) {
    case 1:
        ButtonAction(1);
        break;
    case 2:
        ButtonAction(2);
        break;
    case 3:
        ButtonAction(13);
        break;
    case 4:
        ButtonAction(10);
        break;
    case 6:
        ButtonAction(11);
        break;
    case 7:
        ButtonAction(12);
        break;
    case 8:
        ButtonAction(5);
        break;
    case 9:
        ButtonAction(14);
        break;
    case 10:
        ButtonAction(16);
        break;
    case 11:
        ButtonAction(15);
        break;
    case 12:
        // TB+ and TB- step the combo only while it is enabled, that is outside a run, and stop at
        // the ends of the list; the new index reaches TimebaseIndex through currentIndexChanged.
        if (tb->isEnabled() && tb->currentIndex() < tb->count() - 1)
            tb->setCurrentIndex(tb->currentIndex() + 1);
        break;
    case 13:
        if (tb->isEnabled() && tb->currentIndex() > 0)
            tb->setCurrentIndex(tb->currentIndex() - 1);
        break;
    default:
        break;
    }
}

void TFPGrafView::HotkeyRelease(int action)
{
    // Printing is bound to the key's release; action 5 has no press handler.
    if (action == 5)
        m_graf->Print();
}

namespace {

// One context-menu entry with its German, English and French texts; a null text marks a separator.
struct YtMenuEntry {
    const char *de, *en, *fr;
    int tag; // the tool bar's action
};

// The full menu; each entry triggers ButtonAction with its tag.
constexpr YtMenuEntry kYtMenu[] = {
    {"Aufnahme", "Record", "Record", 1},
    {"Wiedergabe", "Play", "Play", 13},
    {"Stop", "Stop", "Stop", 2},
    {nullptr, nullptr, nullptr, 0},
    {"Einstellungen...", "Settings...", "Setup...", 9},
    {nullptr, nullptr, nullptr, 0},
    {"Zoom alles", "Zoom all", "Zoomer tout", 5},
    {"Zoom reset", "Zoom reset", "Zoom reset", 14},
    {nullptr, nullptr, nullptr, 0},
    {"Laden...", "Load...", "Charger...", 8},
    {"Speichern...", "Save...", "Sauver...", 7},
    {"Drucken...", "Print...", "Imprimer...", 6},
    {"Zwischenablage", "Clipboard", "Presse-papiers", 10},
};

// The short form's menu: only the range entry speaks the user's language.
constexpr YtMenuEntry kYtShortMenu[] = {
    {"Start", "Start", "Start", 1},
    {"Stop", "Stop", "Stop", 2},
    {nullptr, nullptr, nullptr, 0},
    {"Messbereich...", "Range...", "Gamme...", 9},
    {nullptr, nullptr, nullptr, 0},
    {"Zoom alles", "Zoom alles", "Zoom alles", 5},
    {nullptr, nullptr, nullptr, 0},
    {"Laden...", "Laden...", "Laden...", 8},
    {"Speichern...", "Speichern...", "Speichern...", 7},
    {"Drucken...", "Drucken...", "Drucken...", 6},
    {"Zwischenablage", "Zwischenablage", "Zwischenablage", 10},
};

// Entries that load, save, print or zoom to everything wait for the end of a run.
bool IdleOnly(int tag)
{
    // Tags 5, 8, 7 and 6 are zoom all, load, save and print.
    return tag == 5 || tag == 8 || tag == 7 || tag == 6;
}

} // namespace

void TFPGrafView::BuildMenu()
{
    m_menu = new QMenu(this);
    // The form is read when the menu is built, and the short form gets its own entry list.
    const bool shortForm = m_controls->ShortForm();
    const std::span<const YtMenuEntry> entries = shortForm ? std::span<const YtMenuEntry>(kYtShortMenu)
                                                           : std::span<const YtMenuEntry>(kYtMenu);
    for (const YtMenuEntry &e : entries) {
        // Entries with no German text become separators.
        if (!e.de) {
            m_menu->addSeparator();
            continue;
        }
        QAction *a = m_menu->addAction(
            Sprachen::Pick(QString::fromUtf8(e.de), QString::fromUtf8(e.en), QString::fromUtf8(e.fr)));
        // The tag is stored in the action, so MenuPopup and MenuEntry can find entries without
        // keeping pointers.
        a->setData(e.tag);
        connect(a, &QAction::triggered, this, [this, tag = e.tag] { ButtonAction(tag); });
    }
}

void TFPGrafView::MenuPopup()
{
    // Separators carry no data and read as tag 0, which matches no rule, so they are left alone.
    // Idle-only entries, and Start in the short form, are enabled only when not running; the short
    // form's Stop is enabled only while running. The full menu's Record, Play and Stop keep their
    // state.
    const bool shortForm = m_controls->ShortForm();
    for (QAction *a : m_menu->actions()) {
        const int tag = a->data().toInt();
        if (IdleOnly(tag) || (shortForm && tag == 1))
            a->setEnabled(!m_running);
        else if (shortForm && tag == 2)
            a->setEnabled(m_running);
    }
}

QAction *TFPGrafView::MenuEntry(int tag) const
{
    for (QAction *a : m_menu->actions())
        if (!a->isSeparator() && a->data().toInt() == tag)
            return a;
    return nullptr;
}

void TFPGrafView::contextMenuEvent(QContextMenuEvent *e)
{
    // The entry states are refreshed each time the menu opens, so they follow m_running.
    MenuPopup();
    m_menu->popup(e->globalPos());
}

// --- Files ----------------------------------------------------------------------

GraphFile::Data TFPGrafView::ToGraphData() const
{
    GraphFile::Data d;
    // The stored index is clamped into the time-base table.
    d.timebaseIndex = TimeBases::Clamp(TimebaseIndex);
    d.xUnit = m_graf->XUnitLabel()->text();
    d.yUnit = m_graf->YUnitLabel()->text();
    d.range = m_graf->Range();
    d.limits = m_graf->Limits;
    d.headline = m_graf->PrintSettings.PrintHeadline;
    d.timeMode = m_graf->TimeMode();
    d.startZeit = m_graf->StartZeit();
    d.comments = m_graf->PrintSettings.PrintLines;
    // Each of the four channels is written with its curve's unit, name and colour and with all its
    // samples, not only the visible ones.
    for (int c = 0; c < YtRecording::kChannels; ++c) {
        const TKurve &k = *m_graf->Curves()[size_t(c)];
        GraphFile::Channel ch;
        ch.unit = k.Unit;
        ch.name = k.Name;
        ch.colour = int32_t(k.Colour);
        ch.points = m_rec.Samples(c);
        d.channels.push_back(std::move(ch));
    }
    // Raster comments are saved with their label and point positions.
    for (const TKommentar *c : m_graf->Raster()->Comments())
        d.labels.push_back({c->text(), c->LabelX, c->LabelY, c->PointX, c->PointY});
    return d;
}

bool TFPGrafView::SaveToFile(const QString &path, SaveFile::Links links, QString *error)
{
    return GraphFile::Save(path, ToGraphData(), error, links);
}

bool TFPGrafView::LoadFromFile(const QString &path, QString *error)
{
    // A failed read returns before anything changes.
    const auto d = GraphFile::Load(path, error);
    if (!d)
        return false;
    Clear();
    TimebaseIndex = d->timebaseIndex;
    PlayingBack = true; // the period changes without clearing again
    ApplyTimebase();
    PlayingBack = false;
    m_graf->XUnitLabel()->setText(d->xUnit);
    m_graf->YUnitLabel()->setText(d->yUnit);
    m_graf->Limits = d->limits;
    m_graf->PrintSettings.PrintHeadline = d->headline;
    if (d->hasTime) {
        m_graf->SetTimeMode(d->timeMode);
        m_graf->SetStartZeit(d->startZeit);
    }
    m_graf->PrintSettings.PrintLines = d->comments;
    // Samples go straight into the recording, not through the view's AddPoint, so loading raises
    // no OnStop.
    for (size_t c = 0; c < d->channels.size(); ++c) {
        TKurve &k = *m_graf->Curves()[c];
        k.Unit = d->channels[c].unit;
        k.Name = d->channels[c].name;
        k.Colour = TColor(d->channels[c].colour);
        for (const GrafPoint &p : d->channels[c].points)
            m_rec.AddPoint(int(c), p.x, p.y);
    }
    for (const GraphFile::CommentLabel &l : d->labels)
        m_graf->Raster()->AddComment(l.text, l.labelX, l.labelY, l.pointX, l.pointY);
    // The saved visible range is restored last, after all points exist, and RasterChanged passes
    // it on to the chart.
    m_graf->SetRange(d->range);
    m_graf->RasterChanged(m_graf->Range());
    return true;
}

void TFPGrafView::SaveDialog()
{
    // An empty path, from a cancelled dialog or a missing asker, does nothing.
    const QString path = AskFileName ? AskFileName(true) : QString();
    if (path.isEmpty())
        return;
    QString error;
    // Save errors go to ShowError; with no handler they are dropped.
    if (!SaveToFile(path, SaveFile::Links::Follow, &error) && ShowError)
        ShowError(error);
}

void TFPGrafView::LoadDialog()
{
    const QString path = AskFileName ? AskFileName(false) : QString();
    if (path.isEmpty())
        return;
    QString error;
    if (!LoadFromFile(path, &error) && ShowError)
        ShowError(error);
}

// --- Record and state ------------------------------------------------------------

YtRecorderRecord TFPGrafView::ToRecord() const
{
    YtRecorderRecord r;
    // Sizes are clamped into the record's 16-bit fields: a width of 70000 px is stored as 65535
    // and a negative width as 0.
    r.width = uint16_t(qBound(0, width(), 65535));
    r.height = uint16_t(qBound(0, height(), 65535));
    // The period its time base gives, which reading the record restores: a
    // new element's period before its time base is first applied, or that
    // of a graph file played back, is no setting.
    r.samplePeriod = TimeBases::AppliedPeriod(TimebaseIndex, m_rec.SamplePeriod);
    r.low = Low;
    r.high = High;
    r.unit = Unit;
    r.softScroll = m_graf->SoftScrolling;
    r.timebaseIndex = TimebaseIndex;
    r.autoZoom = m_graf->AutoZoom;
    // The record holds four curves, one per channel.
    for (int c = 0; c < 4; ++c) {
        r.curveColours[size_t(c)] = int32_t(m_graf->Curves()[size_t(c)]->Colour);
        r.penWidths[size_t(c)] = m_graf->Curves()[size_t(c)]->PenWidth;
    }
    r.gridColour = int32_t(m_graf->Raster()->GridColour);
    r.zeroColour = int32_t(m_graf->Raster()->ZeroColour);
    r.textColour = int32_t(m_graf->YScale()->FontColour);
    r.exportPrefix = ExportPrefix;
    r.importFile = ImportFile;
    r.overwrite = Overwrite;
    r.controlsVisible = m_controlsVisible;
    r.timeMode = m_graf->TimeMode();
    r.print = m_graf->PrintSettings;
    r.timeWindow = TimeWindow;
    return r;
}

void TFPGrafView::ApplyRecord(const YtRecorderRecord &r)
{
    // The stored period is set first. ApplyTimebase then replaces it with the time base's period
    // when TimebaseIndex is valid and, unless playing back, clears the recording.
    m_rec.SamplePeriod = r.samplePeriod;
    Low = r.low;
    High = r.high;
    Unit = r.unit;
    m_graf->SoftScrolling = r.softScroll;
    TimebaseIndex = r.timebaseIndex;
    m_graf->YUnitLabel()->setText(Unit);
    ApplyTimebase();
    resize(r.width, r.height);
    m_graf->AutoZoom = r.autoZoom;
    for (int c = 0; c < 4; ++c) {
        m_graf->Curves()[size_t(c)]->Colour = TColor(r.curveColours[size_t(c)]);
        m_graf->Curves()[size_t(c)]->PenWidth = r.penWidths[size_t(c)];
    }
    m_graf->SetGridColours(TColor(r.gridColour), TColor(r.zeroColour));
    m_graf->SetTextColour(TColor(r.textColour));
    ExportPrefix = r.exportPrefix;
    ImportFile = r.importFile;
    Overwrite = r.overwrite;
    SetBedienteilSichtbar(r.controlsVisible);
    m_graf->SetTimeMode(r.timeMode);
    m_graf->PrintSettings = r.print;
    // TimeWindow is set before ZoomReset, which uses it with the restored Low and High for the
    // first range.
    TimeWindow = r.timeWindow;
    ZoomReset();
}

void TFPGrafView::SaveState(IniFile &ini, const QString &section) const
{
    // Only these seven keys are written; colours, print settings and the time window travel only
    // in the record.
    ini.WriteFloat(section, QStringLiteral("yRangeLow"), Low);
    ini.WriteFloat(section, QStringLiteral("yRangeHigh"), High);
    ini.WriteString(section, QStringLiteral("yRangeUnit"), Unit);
    ini.WriteInteger(section, QStringLiteral("TimebaseIndex"), TimebaseIndex);
    ini.WriteBool(section, QStringLiteral("Softscroll"), m_graf->SoftScrolling);
    ini.WriteBool(section, QStringLiteral("Autozoom"), m_graf->AutoZoom);
    ini.WriteBool(section, QStringLiteral("Controls"), m_controlsVisible);
}

bool TFPGrafView::LoadState(IniFile &ini, const QString &section, bool checkOnly)
{
    static const char *keys[] = {"yRangeLow", "yRangeHigh", "yRangeUnit", "TimebaseIndex",
                                 "Softscroll", "Autozoom",  "Controls"};
    // With checkOnly set, the method only reports whether all seven keys exist and changes
    // nothing.
    if (checkOnly)
        return std::all_of(std::begin(keys), std::end(keys),
                           [&](const char *k) { return ini.ValueExists(section, QLatin1String(k)); });
    // A one-shot skip: the next load is ignored and the flag is cleared.
    if (SkipNextStateLoad) {
        SkipNextStateLoad = false;
        return true;
    }
    // Each read defaults to the current value, so a missing key keeps it.
    Low = ini.ReadFloat(section, QStringLiteral("yRangeLow"), Low);
    High = ini.ReadFloat(section, QStringLiteral("yRangeHigh"), High);
    // Units longer than 10 characters are cut to 10.
    Unit = ini.ReadString(section, QStringLiteral("yRangeUnit"), Unit).left(10);
    TimebaseIndex = TimeBases::Clamp(ini.ReadInteger(section, QStringLiteral("TimebaseIndex"), TimebaseIndex));
    m_graf->SoftScrolling = ini.ReadBool(section, QStringLiteral("Softscroll"), m_graf->SoftScrolling);
    m_graf->AutoZoom = ini.ReadBool(section, QStringLiteral("Autozoom"), m_graf->AutoZoom);
    SetBedienteilSichtbar(ini.ReadBool(section, QStringLiteral("Controls"), m_controlsVisible));
    ApplyTimebase();
    m_graf->YUnitLabel()->setText(Unit);
    // The x span stays; y is reset to the loaded High..Low.
    m_graf->SetRange(High, Low, m_graf->Range().xMax, m_graf->Range().xMin);
    Repaint();
    return true;
}
