/*
 * Implements the Y(t) recorder: a timer run by the recorder face samples four channel inputs, and
 * edges on the start, stop and optional play inputs start a recording, stop it or replay it.
 * Calculate only detects falling edges. StartRecording and StartPlayback start the face's timer,
 * and SampleTick then either adds a point for each enabled channel or writes stored points to the
 * outputs. StopRecording ends both modes and, after a recording, saves the plot to the data folder
 * when graph files are enabled. The playback flag adds the play input and six outputs, and is
 * stored from write version 40 on.
 */
#include "recorders/Bt_graf.h"
#include "core/program/Release.h"
#include "core/files/WinPath.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/ElementFace.h"
#include "recorders/DocumentExport.h"
#include "recorders/RecorderFaces.h"
#include "recorders/RecorderSigns.h"
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <algorithm>


// --- TBTGraf ----------------------------------------------------------------------

TBTGraf::TBTGraf()
{
    // Six inputs (start, stop and four channels) and no outputs until playback is allowed.
    SetInputCount(6);
    SetOutputCount(0);
    FrontClassName = QStringLiteral("TFPGraf");
    SetPraefix(QStringLiteral("YT"));
    OnDisplayList = false;
    HelpId = 18065;
    HasProperties = true;
}

QString TBTGraf::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Y(t)-Schreiber"), QStringLiteral("Y(t)-plotter"),
                          QStringLiteral("Plotteur Y(t)"));
}

YtRecorderFace *TBTGraf::Face() const
{
    return ElementFaces::Of<YtRecorderFace>(FrontElement);
}

void TBTGraf::SetAllowPlayback(bool v)
{
    m_allowPlayback = v;
    // Playback adds the |PLY input and six outputs; the names are set again because the counts
    // changed.
    RecorderSigns::SetPinCounts(*this, v ? 7 : 6, v ? 6 : 0);
    NameInputPins();
    NameOutputPins();
}

void TBTGraf::NameInputPins()
{
    // The start pin's name comes from the form; the loop stops after the seven names, whatever the
    // input count.
    const QString names[] = {m_form.startPin,       QStringLiteral("|STP"), QStringLiteral("E1"),  QStringLiteral("E2"),
                             QStringLiteral("E3"), QStringLiteral("E4"),   QStringLiteral("|PLY")};
    for (int i = 0; i < InputCount && i < int(std::size(names)); ++i)
        Input(i).SetName(names[i]);
}

void TBTGraf::NameOutputPins()
{
    // Channel c is written to output 6-(c+1), so channel 1 lands on index 5, which is named O1.
    static const char *names[] = {"REC", "PLY", "O4", "O3", "O2", "O1"};
    for (int i = 0; i < OutputCount && i < 6; ++i)
        Output(i).SetName(QLatin1String(names[i]));
}

void TBTGraf::SetFrontElement(TFP_Element *element)
{
    TBTFront::SetFrontElement(element);
    // The face's timebase, record, play and stop events are routed to this component.
    if (YtRecorderFace *f = Face())
        f->SetEvents({[this] { TimebaseChanged(); }, [this] { StartRecording(); }, [this] { StartPlayback(); },
                      [this] { StopRecording(); }});
}

void TBTGraf::Draw(QPainter &canvas)
{
    TBTFront::Draw(canvas);
    const int cx = (Body.Left + Body.Right) / 2, cy = (Body.Top + Body.Bottom) / 2;
    canvas.save();
    RecorderSigns::DrawSignText(*this, canvas, cx - 46, cy - 100, 50, QStringLiteral("Y( t )"));
    RecorderSigns::DrawAxes(canvas, cx, cy, 69, RecorderSigns::SignPen(*this));
    canvas.setPen(QPen(Ink(QColor(255, 0, 0)), 3));
    canvas.drawPolyline(QPolygon({QPoint(cx - 26, cy + 30), QPoint(cx - 6, cy - 10), QPoint(cx + 29, cy - 10)}));
    canvas.setPen(QPen(Ink(QColor(0, 0, 255)), 3));
    canvas.drawLine(cx - 26, cy + 18, cx + 29, cy + 18);
    canvas.restore();
}

void TBTGraf::SaveToStream(ValueWriter &writer) const
{
    TBTFront::SaveToStream(writer);
    // The playback flag is written only from version 40, and LoadFromStream reads it only for such
    // versions.
    if (Release::WriteVersion() >= 40)
        writer.WriteBoolean(m_allowPlayback);
}

void TBTGraf::LoadFromStream(ValueReader &reader, int version)
{
    TBTFront::LoadFromStream(reader, version);
    SetAllowPlayback(version >= 40 ? reader.ReadBoolean() : false);
}

int TBTGraf::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    QString label = GetLabel();
    bool playback = m_allowPlayback;
    dialog->AddCaption(Translator::Translate(QStringLiteral("Optionen")));
    dialog->AddEdit(Translator::Translate(QStringLiteral("Name")), label, 120);
    dialog->AddCheck(Translator::Translate(QStringLiteral("Wiedergabe")), playback);
    const int result = dialog->ShowModal();
    // The label and the playback flag are applied only when the dialog returns 1.
    if (result == 1) {
        SetLabel(label);
        SetAllowPlayback(playback);
    }
    return result;
}

int TBTGraf::TimerInterval() const
{
    // The period is in seconds. Beyond 60 s the timer ticks once a minute and SampleTick counts
    // the minutes; otherwise the period becomes milliseconds, at least 1, so 0.25 s gives 250.
    return m_period > 60 ? 60000 : std::max(1, int(Num::RoundToInt(m_period * 1000)));
}

void TBTGraf::Calculate()
{
    // The outputs show the state from before this step's edges: PLY while playing back, REC while
    // recording.
    if (m_allowPlayback && OutputCount >= 2) {
        WriteOutputBit(1, m_playingBack);
        WriteOutputBit(0, m_running && !m_playingBack);
    }
    const bool rec = ReadInputBit(0);
    const bool stp = ReadInputBit(1);
    if (m_running && !stp && m_lastStp)
        StopRecording();
    if (!m_running && !rec && m_lastRec)
        StartRecording();
    // Without a play input the remembered level stays as it is.
    bool ply = m_lastPly;
    if (m_allowPlayback && InputCount >= 7) {
        ply = ReadInputBit(6);
        if (!m_running && !ply && m_lastPly)
            StartPlayback();
    }
    m_lastRec = rec;
    m_lastStp = stp;
    m_lastPly = ply;
}

void TBTGraf::SimStart()
{
    // Ends a running recording first, which may write its export file.
    StopRecording();
    YtRecorderFace *f = Face();
    // A face that has just loaded an import file keeps its data; any other face takes the period
    // and starts empty.
    if (f && !f->SkipNextStateLoad()) {
        f->SetPeriodQuietly(double(m_period));
        f->Clear();
    }
    m_sampleCounter = 0;
    m_minuteCounter = 0;
    m_sinceUpdate = 0;
    const bool connectedOnly = m_form.connectedChannelsOnly;
    for (int c = 0; c < 4; ++c)
        m_enabled[size_t(c)] = 2 + c < InputCount && (!connectedOnly || Input(2 + c).Connected);
    m_lastRec = m_lastStp = m_lastPly = false;
}

void TBTGraf::PrepareSim()
{
    TBTFront::PrepareSim();
    m_exportReport.Reset();
    YtRecorderFace *f = Face();
    if (!f)
        return;
    f->SetSkipNextStateLoad(false);
    const bool files = m_form.graphFiles;
    // An import file is looked up only when the form enables graph files and the face names one.
    const QString import = !files || f->ImportFile().isEmpty() ? QString() : Publics::FindDataFile(f->ImportFile());
    if (!import.isEmpty() && QFileInfo(import).isFile()) {
        QString error;
        // A successful load sets the flag that SimStart checks, so the loaded plot survives the
        // start.
        if (f->LoadFromFile(import, &error))
            f->SetSkipNextStateLoad(true);
    }
    f->SetPlaybackOffered(m_allowPlayback);
}

void TBTGraf::TimebaseChanged()
{
    if (YtRecorderFace *f = Face())
        m_period = f->SamplePeriod();
    // The view follows the data about every 0.1 s; for example, a period of 0.01 s gives 10
    // samples per update, and 0.5 s gives 1.
    m_samplesPerUpdate = std::max(1, int(Num::RoundToInt(0.1L / m_period)));
    // Starting one short of the count makes the next sample update the view.
    m_sinceUpdate = m_samplesPerUpdate - 1;
}

void TBTGraf::StartRecording()
{
    // A running recording is stopped, and exported, before SimStart clears the face for the new
    // one.
    if (m_running)
        StopRecording();
    SimStart();
    YtRecorderFace *f = Face();
    if (!f)
        return;
    f->SetStatus(QStringLiteral("REC"), 0x0000FF);
    f->ApplyTimebase();
    m_minuteCounter = 0;
    f->StartTimer(TimerInterval(), [this] { SampleTick(); });
    m_running = true;
    m_playingBack = false;
    // A later playback starts from the first sample in view.
    m_playIndex = f->FirstVisibleSample();
    f->SetRunning(true);
    f->SetStartZeitNow();
}

void TBTGraf::StartPlayback()
{
    YtRecorderFace *f = Face();
    // Does nothing without playback, while already playing back, or without a face.
    if (!m_allowPlayback || m_playingBack || !f)
        return;
    if (m_running)
        StopRecording();
    // Unlike StartRecording it does not call SimStart, so the recorded data stay in the face.
    m_playingBack = true;
    f->SetPlayingBack(true);
    f->SetStatus(QStringLiteral("PLAY"), 0x008000);
    f->ApplyTimebase();
    m_minuteCounter = 0;
    f->StartTimer(TimerInterval(), [this] { SampleTick(); });
    m_running = true;
    m_playIndex = f->FirstVisibleSample();
    f->SetRunning(true);
}

QString TBTGraf::ExportFolder() const
{
    return WinPath::Join(Publics::ProgramFolder(), QStringLiteral("Data"));
}

void TBTGraf::StopRecording()
{
    if (!m_running)
        return;
    YtRecorderFace *f = Face();
    if (f) {
        // The play position goes back to the first visible sample, ready for the next playback.
        m_playIndex = f->FirstVisibleSample();
        f->SetStatus(QStringLiteral("STOP"), 0);
        f->SetRunning(false);
        f->StopTimer();
        const QString name = ExportNames::GraphExportName(f->ExportPrefix(), f->OverwriteExport(),
                                                          QDateTime::currentDateTime(), QLocale());
        // A file is written only after a recording, not after a playback, and only with graph
        // files enabled and a non-empty name.
        if (!name.isEmpty() && !m_playingBack && m_form.graphFiles) {
            // The prefix comes from the project: the file stays inside the
            // data folder, and a link there is not written through.
            const QString path = ExportNames::InsideFolder(ExportFolder(), name);
            QString error;
            // The save refuses links, and a failure is handed to m_exportReport.
            if (!path.isEmpty() && !f->SaveToFile(path, SaveFile::Links::Refuse, &error))
                m_exportReport.Once(error);
        }
    }
    m_running = false;
    m_playingBack = false;
}

void TBTGraf::SampleTick()
{
    if (!m_running)
        return;
    YtRecorderFace *f = Face();
    if (!f)
        return;
    // With a period over 60 s, each minute tick only counts. For a period of 150 s, the third tick
    // samples because 3*60 is no longer below 150, so points lie 180 s apart.
    if (m_period > 60 && (m_minuteCounter + 1) * 60 < m_period) {
        ++m_minuteCounter;
        return;
    }
    if (!m_playingBack) {
        bool any = false;
        for (int c = 0; c < 4; ++c) {
            if (!m_enabled[size_t(c)])
                continue;
            const Extended v = ReadInputValue(2 + c);
            if (m_allowPlayback && OutputCount >= 6)
                WriteOutputValue(6 - (c + 1), v);
            // The sample's time is the period times the sample count; the fourth sample at a 0.5 s
            // period lies at 1.5 s.
            f->AddPoint(c, double(m_period * m_sampleCounter), double(v));
            m_minuteCounter = 0;
            any = true;
            if (!m_running) // a full channel stopped the recording
                return;
        }
        ++m_sampleCounter;
        // The face follows the data once every m_samplesPerUpdate samples, and only if a channel
        // was sampled.
        if (++m_sinceUpdate >= m_samplesPerUpdate) {
            if (any)
                f->FollowData(m_samplesPerUpdate);
            m_sinceUpdate = 0;
        }
        return;
    }
    // Playback walks the stored points by index, and channel 0 also moves the cursor to its
    // point's time.
    if (m_playIndex < 0)
        m_playIndex = 0;
    bool any = false;
    for (int c = 0; c < 4; ++c) {
        if (m_playIndex >= f->PointCount(c))
            continue;
        any = true;
        if (OutputCount >= 6)
            WriteOutputValue(6 - (c + 1), f->PointValue(c, m_playIndex));
        if (c == 0)
            f->MoveCursorTo(f->PointTime(c, m_playIndex));
        m_minuteCounter = 0;
    }
    // Playback ends through StopRecording once every channel has run out of points or the index
    // passes the last visible sample.
    if (!any || f->LastVisibleSample() < m_playIndex) {
        StopRecording();
        return;
    }
    ++m_playIndex;
    ++m_sampleCounter;
}
