/*
 * Holds the y(t) recorder, the XY recorder and the table as panel elements, each hosting a view
 * through TRecorderElement<>. Every element streams its base fields first and then a record taken
 * from its view, with the element's size written into that record. On loading, the record is
 * seeded from the view's current record, read, applied, and used to size the element. The property
 * dialogs edit local copies of the view's settings. The y(t) and XY dialogs apply them only when
 * ShowModal returns 1, while the table applies all its rows but the background whatever the dialog
 * returns. RegisterRecorderElementClasses makes the six recorder element classes known under their
 * class names.
 */
#include "recorders/widgets/FP_RecorderElements.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "recorders/widgets/FP_Analyser.h"
#include "recorders/widgets/FP_Oszillograph.h"
#include "recorders/widgets/FP_Stiftplotter.h"
#include "core/model/PropertyDialog.h"
#include "core/paint/Colors.h"
#include "core/paint/Fonts.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "recorders/TimeBases.h"
#include "recorders/widgets/Schreiber_Bedienung_Yt.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "recorders/widgets/Schreiber_Raster.h"
#include "recorders/widgets/Schreiber_Scales.h"
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>

namespace {

constexpr int kHotkeys = 10;

// Hotkeys exist only where the release has the Hotkeys feature. Without it the element gets no
// hotkeys and no action names.
void AddHotkeys(TFP_Element &e, const QStringList &actions)
{
    if (!Release::Has(Feature::Hotkeys))
        return;
    for (int i = 0; i < kHotkeys; ++i)
        e.AddHotkey(true);
    e.HotkeyActions = actions;
}

// Numbers pass through Publics' own text conversions, so the dialog's range and window edits are
// written and read in the same format.
QString Number(double v)
{
    return Publics::FloatToText(v);
}

double ToNumber(const QString &text)
{
    return double(Publics::TextToFloat(text));
}

} // namespace

// --- TFPGraf --------------------------------------------------------------------

TFPGraf::TFPGraf(QWidget *owner) : TRecorderElement<TFPGrafView>(owner)
{
    BevelOuter = 1;
    BevelWidth = 1;
    Hint = Sprachen::Pick(QStringLiteral("Y(t)-Schreiber"), QStringLiteral("Y(t)-Plotter"), QStringLiteral("Plotteur-Y(t)"));
    AddHotkeys(*this, TFPGrafView::HotkeyActions());
    // The view's properties request opens this element's property dialog. Unlike the double-click
    // handlers elsewhere, this path has no user edit check.
    m_view->OnProperties = [this] { EditElementProperties(*this); };
    SetHintergrundFarbe(Colors::clWhite);
    resize(320, 192);
}

void TFPGraf::SetHintergrundFarbe(TColor colour)
{
    TFP_Element::SetHintergrundFarbe(colour);
    m_view->SetBackground(colour);
}

// Each handler is moved out of events into the view, so the Events value passed in no longer holds
// it afterwards.
void TFPGraf::SetEvents(Events events)
{
    m_view->OnTimebaseChanged = std::move(events.timebaseChanged);
    m_view->OnRecord = std::move(events.record);
    m_view->OnPlay = std::move(events.play);
    m_view->OnStop = std::move(events.stop);
}

void TFPGraf::StartTimer(int intervalMs, std::function<void()> tick)
{
    QTimer &t = m_view->Timer();
    // The previous tick connection is removed first, so only the newest tick function runs on the
    // view's timer.
    disconnect(m_tick);
    m_tick = connect(&t, &QTimer::timeout, this, std::move(tick));
    // An interval of 0 is "off": the timer is never started with it.
    if (intervalMs > 0) {
        t.setInterval(intervalMs);
        t.start();
    }
}

void TFPGraf::StopTimer()
{
    m_view->Timer().stop();
    disconnect(m_tick);
}

void TFPGraf::SetStatus(const QString &text, TColor colour)
{
    QLabel *l = m_view->Controls()->StatusLabel;
    l->setText(text);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Colors::ToQColor(colour));
    l->setPalette(pal);
}

void TFPGraf::SetPlaybackOffered(bool offered)
{
    // The short tool bar has no playback to offer.
    m_view->Controls()->SB_Play->setVisible(offered && !m_view->Controls()->ShortForm());
    // The menu entry is hidden or shown by the offer alone, while the tool bar button also stays
    // hidden in the short form.
    if (QAction *play = m_view->MenuEntry(13))
        play->setVisible(offered);
}

int TFPGraf::PointCount(int channel) const
{
    // An out-of-range channel counts as having no points. PointTime and PointValue use this count,
    // so a bad channel or index gives 0 there too.
    return channel >= 0 && channel < YtRecording::kChannels ? int(m_view->Recording().Samples(channel).size()) : 0;
}

double TFPGraf::PointTime(int channel, int index) const
{
    return index >= 0 && index < PointCount(channel) ? m_view->Recording().Samples(channel)[size_t(index)].x : 0;
}

double TFPGraf::PointValue(int channel, int index) const
{
    return index >= 0 && index < PointCount(channel) ? m_view->Recording().Samples(channel)[size_t(index)].y : 0;
}

void TFPGraf::MoveCursorTo(double time)
{
    TGraf *g = m_view->Graf();
    // Draws the cursor as a line one pixel wide at the time's x pixel, reaching over the raster's
    // full height.
    g->CursorLine()->setGeometry(g->Raster()->XToPixel(time), 0, 1, g->Raster()->height());
}

void TFPGraf::SetStartZeitNow()
{
    m_view->Graf()->SetStartZeit(TimeBases::NowAsDateTime());
}

void TFPGraf::HotkeyAction(int action, bool down)
{
    if (down)
        m_view->HotkeyAction(action);
    else
        m_view->HotkeyRelease(action);
}

void TFPGraf::SaveToStream(ValueWriter &writer) const
{
    TFP_Element::SaveToStream(writer);
    // The view's record is taken whole, and only its size fields are replaced with the element's
    // size, clamped into the 16-bit fields.
    YtRecorderRecord r = m_view->ToRecord();
    r.width = uint16_t(qBound(0, width(), 65535));
    r.height = uint16_t(qBound(0, height(), 65535));
    r.Write(writer);
}

void TFPGraf::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    // Starting from the view's current record means that fields Read does not fill keep the view's
    // present values.
    YtRecorderRecord r = m_view->ToRecord();
    r.Read(reader, version);
    // From version 40 on, a stored import file name is resolved again through FindDataFile before
    // it is applied.
    if (version >= 40 && !r.importFile.isEmpty())
        r.importFile = Publics::FindDataFile(r.importFile);
    m_view->ApplyRecord(r);
    resize(r.width, r.height);
}

int TFPGraf::EditProperties()
{
    TFPGrafView &v = *m_view;
    TGraf &g = *v.Graf();
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(Hint);
    auto T = [](const char *german) { return Translator::Translate(QString::fromUtf8(german)); };
    QString low = Number(v.Low), high = Number(v.High), unit = v.Unit, window = Number(v.TimeWindow);
    // The dialog's display index is the graph's time mode minus one, clamped to 0 or 1, and it is
    // written back plus one. Time mode 1 shows "Relativ" and 2 shows "Absolut"; a mode of 3 would
    // show as 1 and come back as 2.
    int32_t timebase = v.TimebaseIndex, display = std::clamp(g.TimeMode() - 1, 0, 1);
    QStringList bases;
    for (int i = 0; i < TimeBases::kCount; ++i)
        bases.append(TimeBases::Text(i));
    TColor colours[4], background = HintergrundFarbe(), grid = g.Raster()->GridColour, zero = g.Raster()->ZeroColour,
                       text = g.YScale()->FontColour;
    int32_t pens[4];
    for (int c = 0; c < 4; ++c) {
        colours[c] = g.Curves()[size_t(c)]->Colour;
        pens[c] = g.Curves()[size_t(c)]->PenWidth;
    }
    QString prefix = v.ExportPrefix, import = v.ImportFile;
    bool overwrite = v.Overwrite, soft = g.SoftScrolling, autoZoom = g.AutoZoom;
    dialog->AddCaption(T("Bereich"));
    dialog->AddRange(T("Bereich"), low, high);
    dialog->AddEdit(T("Einheit"), unit, 64, 10);
    dialog->AddCaption(T("Zeitbasis"));
    dialog->AddCombo(T("Abtastrate"), timebase, 120, bases);
    // The time axis' two kinds are no dictionary rows: the list shows them as
    // they are in every language.
    dialog->AddCombo(T("Anzeige"), display, 120, {QStringLiteral("Relativ"), QStringLiteral("Absolut")});
    dialog->AddEdit(T("Zeitfenster") + QStringLiteral(" [s]"), window, 64, 10);
    dialog->AddCaption(T("Farbe"));
    for (int c = 0; c < 4; ++c)
        dialog->AddColor(T("Kanal") + QStringLiteral(" ") + QString::number(c + 1), colours[c]);
    dialog->AddCaption(T("Stiftbreite"));
    for (int c = 0; c < 4; ++c)
        dialog->AddSpin(T("Kanal") + QStringLiteral(" ") + QString::number(c + 1), pens[c], 64, 10, 0);
    dialog->AddCaption(T("Farbe"));
    dialog->AddColor(T("Hintergrund"), background);
    dialog->AddColor(T("Raster"), grid);
    dialog->AddColor(T("Nulllinien"), zero);
    dialog->AddColor(T("Text"), text);
    dialog->AddCaption(T("Export"));
    dialog->AddEdit(T("Dateipräfix"), prefix, 120);
    dialog->AddCheck(T("Datei überschreiben"), overwrite);
    dialog->AddCaption(T("Import"));
    dialog->AddFile(T("Datei"), import, QStringLiteral("GRF"), QStringLiteral("Graph (*.GRF)|*.GRF"), 200);
    AddHotkeyRows(*dialog);
    dialog->AddCaption(T("Optionen"));
    dialog->AddCheck(QStringLiteral("Soft-Scrolling"), soft);
    dialog->AddCheck(QStringLiteral("Auto-Zoom"), autoZoom);
    dialog->AddEdit(T("Hinweistext"), Hint, 200);
    const int result = dialog->ShowModal();
    // On Cancel nothing is applied, not even the time mode.
    if (result != 1)
        return result;
    g.SetTimeMode(display + 1);
    // The time base is reapplied only when its index changed, and the new index is clamped to the
    // valid range first.
    if (timebase != v.TimebaseIndex) {
        v.TimebaseIndex = TimeBases::Clamp(timebase);
        v.ApplyTimebase();
    }
    // The unit is cut to ten characters, the same limit as the edit row.
    v.Unit = unit.left(10);
    v.Low = ToNumber(low);
    v.High = ToNumber(high);
    v.TimeWindow = ToNumber(window);
    for (int c = 0; c < 4; ++c) {
        g.Curves()[size_t(c)]->Colour = colours[c];
        g.Curves()[size_t(c)]->PenWidth = pens[c];
    }
    SetHintergrundFarbe(background);
    g.SetGridColours(grid, zero);
    g.SetTextColour(text);
    v.ExportPrefix = prefix;
    v.ImportFile = import;
    v.Overwrite = overwrite;
    g.SoftScrolling = soft;
    g.AutoZoom = autoZoom;
    g.YUnitLabel()->setText(v.Unit);
    // Axes, colours and limits are all set before the zoom is reset, so the reset starts from the
    // new range.
    v.ZoomReset();
    return result;
}

void TFPGraf::SaveState(IniFile &ini, const QString &prefix)
{
    m_view->SaveState(ini, StateSection(prefix));
}

bool TFPGraf::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    return m_view->LoadState(ini, StateSection(prefix), checkOnly);
}

// --- TFPXY -------------------------------------------------------------------------

TFPXY::TFPXY(QWidget *owner) : TRecorderElement<TFPXYView>(owner)
{
    BevelOuter = 1;
    BevelWidth = 1;
    Hint = Sprachen::Pick(QStringLiteral("XY-Schreiber"), QStringLiteral("XY-Plotter"), QStringLiteral("Plotteur-XY"));
    AddHotkeys(*this, TFPXYView::HotkeyActions());
    m_view->OnProperties = [this] { EditElementProperties(*this); };
    SetHintergrundFarbe(Colors::clWhite);
    setMinimumSize(115, 92);
    resize(320, 192);
}

void TFPXY::SetHintergrundFarbe(TColor colour)
{
    TFP_Element::SetHintergrundFarbe(colour);
    m_view->SetBackground(colour);
}

void TFPXY::HotkeyAction(int action, bool down)
{
    if (down)
        m_view->HotkeyAction(action);
    else
        m_view->HotkeyRelease(action);
}

void TFPXY::SaveToStream(ValueWriter &writer) const
{
    TFP_Element::SaveToStream(writer);
    XyRecorderRecord r = m_view->ToRecord();
    r.width = uint16_t(qBound(0, width(), 65535));
    r.height = uint16_t(qBound(0, height(), 65535));
    r.Write(writer);
}

void TFPXY::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    XyRecorderRecord r = m_view->ToRecord();
    r.Read(reader, version);
    m_view->ApplyRecord(r);
    resize(r.width, r.height);
}

int TFPXY::EditProperties()
{
    TFPXYView &v = *m_view;
    TGraf &g = *v.Graf();
    auto T = [](const char *german) { return Translator::Translate(QString::fromUtf8(german)); };
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(Hint);
    QString xLow = Number(v.XLow()), xHigh = Number(v.XHigh()), xUnit = v.XUnit;
    QString low = Number(v.Low), high = Number(v.High), unit = v.Unit;
    TColor background = HintergrundFarbe(), grid = g.Raster()->GridColour, zero = g.Raster()->ZeroColour,
           text = g.YScale()->FontColour;
    dialog->AddCaption(T("Bereich") + QStringLiteral(" X"));
    dialog->AddRange(T("Bereich"), xLow, xHigh);
    dialog->AddEdit(T("Einheit"), xUnit, 64, 10);
    dialog->AddCaption(T("Bereich") + QStringLiteral(" Y"));
    dialog->AddRange(T("Bereich"), low, high);
    dialog->AddEdit(T("Einheit"), unit, 64, 10);
    dialog->AddCaption(T("Farbe"));
    dialog->AddColor(T("Hintergrund"), background);
    dialog->AddColor(T("Raster"), grid);
    dialog->AddColor(T("Nulllinien"), zero);
    dialog->AddColor(T("Text"), text);
    AddHotkeyRows(*dialog);
    dialog->AddCaption(T("Optionen"));
    dialog->AddEdit(T("Hinweistext"), Hint, 140);
    const int result = dialog->ShowModal();
    if (result != 1)
        return result;
    // The XY settings travel as a record taken from the view, with the dialog's fields written
    // over it, so every other field keeps its current value when ApplyRecord runs.
    XyRecorderRecord r = v.ToRecord();
    r.xLow = ToNumber(xLow);
    r.xHigh = ToNumber(xHigh);
    r.xUnit = xUnit.left(10);
    r.low = ToNumber(low);
    r.high = ToNumber(high);
    r.unit = unit.left(10);
    r.gridColour = int32_t(grid);
    r.zeroColour = int32_t(zero);
    r.textColour = int32_t(text);
    v.ApplyRecord(r);
    SetHintergrundFarbe(background);
    // The plot is reset after the new ranges and background are in place.
    v.ResetPlot();
    return result;
}

void TFPXY::SaveState(IniFile &ini, const QString &prefix)
{
    m_view->SaveState(ini, StateSection(prefix));
}

bool TFPXY::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    return m_view->LoadState(ini, StateSection(prefix), checkOnly);
}

// --- TTabelle -----------------------------------------------------------------------

TTabelle::TTabelle(QWidget *owner) : TRecorderElement<TTabelleView>(owner)
{
    BevelOuter = 1;
    BevelWidth = 2;
    Hint = Sprachen::Pick(QStringLiteral("Tabelle"), QStringLiteral("Table"), QStringLiteral("Table"));
    AddHotkeys(*this, TTabelleView::HotkeyActions());
    SetHintergrundFarbe(Colors::clWhite);
    // Only in user edit mode does a double click open the dialog, whatever RunTimeEditable holds.
    connect(m_view, &TTabelleView::DoubleClicked, this, [this] {
        if (!userEdit)
            return;
        EditElementProperties(*this);
    });
    // The table starts at the size its form was created with.
    resize(m_view->Form().created);
}

void TTabelle::SetHintergrundFarbe(TColor colour)
{
    m_view->SetBackground(colour);
    TFP_Element::SetHintergrundFarbe(colour);
}

void TTabelle::HotkeyAction(int action, bool down)
{
    if (down)
        m_view->HotkeyAction(action);
    else
        m_view->HotkeyRelease(action);
}

void TTabelle::SaveToStream(ValueWriter &writer) const
{
    TFP_Element::SaveToStream(writer);
    TableRecord r = m_view->ToRecord();
    // Only the height is stored from the element. The width is left as the view's record has it.
    r.height = uint16_t(qBound(0, height(), 65535));
    r.Write(writer);
}

void TTabelle::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    TableRecord r = m_view->ToRecord();
    r.Read(reader, version);
    m_view->ApplyRecord(r);
    // Where the channel count lays out the widths, reading it does so too.
    if (m_view->Form().timeWidth > 0)
        m_view->SetKanal(m_view->Kanal());
    // The width stays as it is now and only the height comes from the record.
    resize(width(), r.height);
}

// The import file is the one data file this element names.
QStringList TFPGraf::NamedFiles() const
{
    return Publics::FindDataFiles({m_view->ImportFile});
}

// Both office templates are the data files this element names.
QStringList TTabelle::NamedFiles() const
{
    const TableRecord r = m_view->ToRecord();
    return Publics::FindDataFiles({r.wordTemplate, r.excelTemplate});
}

int TTabelle::EditProperties()
{
    TTabelleView &v = *m_view;
    auto T = [](const char *german) { return Translator::Translate(QString::fromUtf8(german)); };
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(Hint);
    dialog->SetHelpContext(18060);
    TableRecord r = v.ToRecord();
    TColor text = TColor(r.textColour), background = HintergrundFarbe(), heading = TColor(r.headingColour);
    // Widths are copied into an int32 vector so that the spin rows can edit them.
    std::vector<int32_t> widths(r.widths.begin(), r.widths.end());
    QStringList headings = r.headings;
    // The grid font as the font row shows it: its name and whole points.
    TPropFont font;
    font.Name = r.fontName;
    font.Size = Fonts::WinPointSize(r.fontHeight);
    // The shown size is kept so that afterwards only a size the user changed is converted back
    // into a height.
    const int shownSize = font.Size;
    dialog->AddCaption(T("Farbe"));
    dialog->AddColor(T("Text"), text);
    dialog->AddColor(T("Hintergrund"), background);
    dialog->AddColor(T("Titel"), heading);
    dialog->AddCaption(T("Überschrift"));
    // One heading, width and format row is made per channel, numbered from 1.
    for (int c = 0; c < r.channels; ++c)
        dialog->AddEdit(T("Spalte") + QStringLiteral(" ") + QString::number(c + 1), headings[c], 140);
    dialog->AddCaption(T("Breite"));
    for (int c = 0; c < r.channels; ++c)
        dialog->AddSpin(T("Spalte") + QStringLiteral(" ") + QString::number(c + 1), widths[size_t(c)], 64,
                        TTabelleView::kMaxColumnWidth, TTabelleView::kMinColumnWidth);
    dialog->AddCaption(T("Format"));
    for (int c = 0; c < r.channels; ++c)
        dialog->AddFormat(T("Spalte") + QStringLiteral(" ") + QString::number(c + 1), v.Format(c));
    dialog->AddCaption(T("Schriftart"));
    dialog->AddFontName(T("Schriftart"), font);
    dialog->AddCaption(T("Vorlagen"));
    dialog->AddFile(QStringLiteral("MS-Word"), r.wordTemplate, QStringLiteral("DOT"), QStringLiteral("*.DOT"), 180);
    dialog->AddFile(QStringLiteral("MS-Excel"), r.excelTemplate, QStringLiteral("XLT"), QStringLiteral("*.XLT"), 180);
    AddHotkeyRows(*dialog);
    dialog->AddCaption(T("Optionen"));
    dialog->AddEdit(T("Hinweistext"), Hint, 140);
    if (userEdit)
        dialog->AddCheck(T("Zur Laufzeit einstellbar"), RunTimeEditable);
    const int result = dialog->ShowModal();
    // Whatever the result: the rows hold the old values after Cancel.
    TableRecord next = v.ToRecord();
    next.textColour = int32_t(text);
    next.headingColour = int32_t(heading);
    for (int c = 0; c < r.channels; ++c) {
        next.headings[c] = headings[c];
        next.widths[size_t(c)] = widths[size_t(c)];
    }
    next.wordTemplate = r.wordTemplate;
    next.excelTemplate = r.excelTemplate;
    // The grid draws in the font (rows as high as an "A" and 4) and the
    // exports hand it on; a size left as it was keeps the stored height.
    next.fontName = font.Name;
    if (font.Size != shownSize)
        next.fontHeight = Fonts::WinHeightOfPoints(font.Size);
    v.ApplyRecord(next);
    // The background is the only setting that waits for OK. Everything else was applied above
    // whatever the result.
    if (result == 1)
        SetHintergrundFarbe(background);
    return result;
}

// The names registered here match the ClassName strings, as for TFP_Scope and TFP_Analyser.
void RegisterRecorderElementClasses(ElementClassRegistry &registry)
{
    registry.Register<TFPGraf>(QStringLiteral("TFPGraf"));
    registry.Register<TFPXY>(QStringLiteral("TFPXY"));
    registry.Register<TTabelle>(QStringLiteral("TTabelle"));
    registry.Register<TFP_Scope>(QStringLiteral("TFP_Scope"));
    registry.Register<TFP_Analyser>(QStringLiteral("TFP_Analyser"));
    registry.Register<TStiftplotter>(QStringLiteral("TStiftplotter"));
}
