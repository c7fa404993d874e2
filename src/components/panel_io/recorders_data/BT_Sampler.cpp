/*
 * Records the channel inputs into a temporary file and replays them onto the outputs. RUN edges
 * start and stop the action, and P/R chooses between recording and replay. Calculate detects the
 * edges and paces TakeSample by the sampling period in clock ticks; each TakeSample call writes or
 * reads one group of floats through m_stream. The temporary file inside m_tempDir holds the
 * recording. LoadSampleFile copies the sample file into it before a replay, and SaveSampleFile
 * copies it back after a whole recording, both only in a trusted project. Write failures set
 * m_recordingCut, so a broken recording is not stored and is reported once through m_report.
 */
#include "components/panel_io/recorders_data/BT_Sampler.h"
#include "core/files/FileErrors.h"
#include "core/program/Release.h"
#include "components/logic/DigitalSupport.h"
#include "components/logic/PinCounts.h"
#include "core/project/ProjectFile.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/files/SaveFile.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "core/files/WinPath.h"
#include <QDir>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// Leaves the pin labels empty; NameInputPins and NameOutputPins name the pins from the channel
// count.
const TComponentDescription kSampler{"TBTSampler", {"Sampler", "Sampler", "Sampleur"}, "SMP", "SMP", "", "", true,
                                     18575};

} // namespace

TBTSampler::TBTSampler() : TDescribedComponent(kSampler)
{
    // Where the edition keeps recordings in the program folder itself, the
    // default file lies there.
    SampleFileName = Publics::ProgramFolder() + (Release::Behaviour().dataFilesInProgramFolder
                                                     ? QStringLiteral("SAMPLE.SMP")
                                                     : QStringLiteral("DATA\\SAMPLE.SMP"));
    // Gives the default 4 channels their 6 inputs and 6 outputs.
    SetChannelCount(Channels);
}

TBTSampler::~TBTSampler() = default; // the temporary folder goes with its file

void TBTSampler::SetChannelCount(int n)
{
    // E.g. 20 becomes 16 channels with 18 pins on each side, and 0 becomes 1 with 3.
    Channels = std::clamp(n, 1, kMaxChannels);
    SetInputCount(Channels + 2);
    SetOutputCount(Channels + 2);
}

void TBTSampler::NameInputPins()
{
    // RUN and P/R come first, so the channel pins are numbered from input 2, which is E1.
    if (InputCount < 2)
        return;
    Input(0).SetName(QStringLiteral("RUN"));
    Input(1).SetName(QStringLiteral("P/R"));
    for (int i = 2; i < InputCount; ++i)
        Input(i).SetName(QStringLiteral("E") + QString::number(i - 1));
}

void TBTSampler::NameOutputPins()
{
    const int n = OutputCount - 2;
    // Outputs are labelled in reverse: with 4 channels output 0 is A4 and output 3 is A1, matching
    // OutputOf, which maps channel 1 to output Channels-1.
    for (int i = 0; i < n; ++i)
        Output(i).SetName(QStringLiteral("A") + QString::number(n - i));
    if (n >= 0) {
        // The two state outputs follow the channel outputs: PLY at index Channels, REC after it.
        Output(n).SetName(QStringLiteral("PLY"));
        Output(n + 1).SetName(QStringLiteral("REC"));
    }
}

QString TBTSampler::TemporaryFileName()
{
    // The folder is made on first call and kept for the component's lifetime, so each call returns
    // the same path; if it could not be made the path is empty, and opening it fails.
    if (!m_tempDir)
        m_tempDir = std::make_unique<QTemporaryDir>();
    return m_tempDir->isValid() ? m_tempDir->filePath(QStringLiteral("SMP.tmp")) : QString();
}

QString TBTSampler::SampleSavePath() const
{
    return DataFiles::WritablePath(SampleFileName);
}

void TBTSampler::CloseStream()
{
    m_stream.reset();
}

void TBTSampler::WriteStateOutputs(bool playRecord)
{
    // PLY is HIGH during an active replay and REC during an active recording, both judged by the
    // P/R value passed in.
    WriteOutputBit(Channels, Active && !playRecord);
    WriteOutputBit(Channels + 1, Active && playRecord);
}

QString TBTSampler::OutsideDescription() const
{
    // FindDataFile locates the sample file, so the description names the file a replay would read.
    return DescribedAs(Designator(), WinPath::Resolve(Publics::FindDataFile(SampleFileName)), Target::File);
}

void TBTSampler::SaveSampleFile()
{
    // SaveSampleFile writes nothing in a project that is not trusted.
    if (!OutsideTrust::Allows(*this))
        return;
    const QString path = SampleSavePath();
    // Nothing recorded nor loaded yet: there is nothing to save.
    if (path.isEmpty() || !QFile::exists(TemporaryFileName()))
        return;
    QByteArray bytes;
    QString error;
    QString folderProblem;
    // The whole recording is read first; each failing step is reported through m_report.Once and
    // ends the save.
    if (!ProjectFile::LoadBytes(TemporaryFileName(), &bytes, &error))
        m_report.Once(error);
    else if (!DataFiles::EnsureDataFolder(&folderProblem))
        m_report.Once(SaveFile::CannotWriteMessage(path, folderProblem));
    else if (!DataFiles::ReplaceFile(path, bytes, &error))
        m_report.Once(error);
}

void TBTSampler::LoadSampleFile()
{
    // SampleFileName is replaced by the path FindDataFile returns, so the stored name changes to
    // where the file was found.
    SampleFileName = Publics::FindDataFile(SampleFileName);
    QByteArray bytes;
    // Without trust, or with an unreadable file, the bytes are emptied, so the replay finds an
    // empty recording rather than the previous one.
    if (!OutsideTrust::Allows(*this) || !ProjectFile::LoadBytes(WinPath::Resolve(SampleFileName), &bytes, nullptr))
        bytes.clear();
    // The temporary file is truncated and rewritten; if it cannot be opened, the earlier recording
    // stays in it.
    QFile temp(TemporaryFileName());
    if (temp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        temp.write(bytes);
}

void TBTSampler::StartRecording()
{
    // A new recording starts with no cut and nothing told.
    m_recordingCut = false;
    m_cutReason.clear();
    m_cutTold = false;
    m_stream = std::make_unique<QFile>(TemporaryFileName());
    // Unbuffered: a refused write is seen at the sample that makes it, not
    // lost in a buffer that is flushed when the file closes.
    if (!m_stream->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        RecordingFailed(m_stream->errorString());
    // Recording is set even when opening failed, so the run goes on as a recording: the inputs
    // still pass to the outputs, and TakeSample, finding no open stream, writes nothing.
    Recording = true;
}

void TBTSampler::RecordingFailed(const QString &reason)
{
    // Only the first failure of a recording is kept and reported.
    if (m_recordingCut)
        return;
    // A sample cut in the middle would shift every later one: the recording
    // ends at the failure.
    m_recordingCut = true;
    m_cutReason = FileErrors::Translate(reason);
    // After the stream is closed, later TakeSample calls find no open stream, so nothing more is
    // appended.
    CloseStream();
    // Without the sample file the temporary file is all there is: the user
    // hears of it now. With it, when the recording ends and is not stored.
    if (!UseSampleFile) {
        m_cutTold = true;
        m_report.Once(SaveFile::CannotWriteMessage(TemporaryFileName(), m_cutReason));
    }
}

void TBTSampler::EndRecording(bool store)
{
    // The close result is checked as well, since a failure may only show when the file closes.
    if (m_stream && m_stream->isOpen()) {
        m_stream->close();
        if (m_stream->error() != QFileDevice::NoError)
            RecordingFailed(m_stream->errorString());
    }
    CloseStream();
    Recording = false;
    // A whole recording is saved only when asked; a cut one is not saved at all.
    if (!m_recordingCut) {
        if (store)
            SaveSampleFile();
        return;
    }
    // A cut that was already reported is not reported twice.
    if (m_cutTold)
        return;
    m_cutTold = true;
    // With store, the message says the sample file was left unchanged; without it, that the
    // temporary file could not be written.
    m_report.Once(store ? NotStoredMessage(SampleSavePath(), m_cutReason)
                        : SaveFile::CannotWriteMessage(TemporaryFileName(), m_cutReason));
}

QString TBTSampler::NotStoredMessage(const QString &path, const QString &reason)
{
    // %1 takes the path with native separators, %2 the reason.
    return Sprachen::Pick(QStringLiteral("Die Aufzeichnung wurde nicht in \"%1\" gespeichert, da sie nicht "
                                         "vollständig geschrieben werden konnte (%2). Die Datei bleibt unverändert."),
                          QStringLiteral("The recording was not stored in \"%1\", as it could not be written "
                                         "whole (%2). The file stays as it was."),
                          QStringLiteral("L'enregistrement n'a pas été sauvegardé dans \"%1\", car il n'a pas pu "
                                         "être écrit en entier (%2). Le fichier reste inchangé."))
        .arg(QDir::toNativeSeparators(path), reason);
}

void TBTSampler::Calculate()
{
    const bool run = ReadInputBit(kRun);
    const bool playRecord = ReadInputBit(kPlayRecord);
    // Everything inside this branch happens once per RUN edge. P/R is read here to choose the
    // action, and m_sampleDue makes the first sample come at once.
    if (run != LastRun) {
        LastRun = run;
        Active = run;
        m_sampleDue = true;
        // RUN rising with P/R HIGH records; with P/R LOW it replays.
        if (run && playRecord) {
            StartRecording();
        } else if (run) {
            // With the sample file in use it is copied into the temporary file first; an open
            // failure leaves the stream closed, which TakeSample handles.
            if (UseSampleFile)
                LoadSampleFile();
            m_stream = std::make_unique<QFile>(TemporaryFileName());
            m_stream->open(QIODevice::ReadOnly);
        } else if (Recording) {
            // The recording is stored only if a sample file is used, the project is trusted and
            // there is a path to save to.
            EndRecording(UseSampleFile && OutsideTrust::Allows(*this) && !SampleSavePath().isEmpty());
        } else {
            CloseStream();
        }
        WriteStateOutputs(playRecord);
    }
    // Outside an action, and while recording, the outputs mirror the inputs: input 1+k goes to
    // channel k's output.
    if (!Active || Recording)
        for (int k = 1; k <= Channels; ++k)
            WriteOutputValue(OutputOf(k), ReadInputValue(1 + k));
    if (!Active)
        return;
    const int64_t now = digital::CounterNow();
    // Compared in clock ticks: a period equal to the step is due at every
    // step (seconds as a float may land just below the period).
    constexpr int64_t kTicksPerMs = Clock::kPerformanceFrequency / 1000;
    // E.g. with Period 10, a sample is taken once 10 ms worth of ticks have passed since
    // m_lastSample; a due sample skips the check.
    if (!m_sampleDue && now - m_lastSample < int64_t(Period) * kTicksPerMs)
        return;
    m_sampleDue = false;
    m_lastSample = now;
    TakeSample();
    // In a replay TakeSample may have ended it, so the state outputs are refreshed to drop PLY.
    if (!Recording)
        WriteStateOutputs(playRecord);
}

void TBTSampler::TakeSample()
{
    if (!m_stream || !m_stream->isOpen()) {
        // A replay without data: with the loop it keeps starting over.
        if (!Recording && !Loop)
            Active = false;
        return;
    }
    if (Recording) {
        // One group holds Channels floats of 4 bytes each, little-endian, channel 1 first; e.g. 4
        // channels take 16 bytes per sample.
        QByteArray group(Channels * 4, Qt::Uninitialized);
        for (int k = 1; k <= Channels; ++k)
            qToLittleEndian(float(ReadInputValue(1 + k)), group.data() + (k - 1) * 4);
        // A partial or refused write cuts the recording.
        if (!SaveFile::WriteAll(*m_stream, group.constData(), group.size()))
            RecordingFailed(m_stream->errorString());
        return;
    }
    for (int k = 1; k <= Channels; ++k) {
        char bytes[4];
        // A short read marks the end of the data.
        if (m_stream->read(bytes, 4) < 4) {
            // With loop the file rewinds and the next group comes at the next sample time.
            // Channels already read keep their new values: with 2 channels and 20 bytes, the third
            // sample sets channel 1 from bytes 16..19, then fails on channel 2.
            if (Loop)
                m_stream->seek(0);
            else
                Active = false;
            return;
        }
        WriteOutputValue(OutputOf(k), qFromLittleEndian<float>(bytes));
    }
}

void TBTSampler::SimStart()
{
    // With LastRun false, a RUN already HIGH at the first step counts as a rising edge; resetting
    // m_report lets messages be given again in the new run.
    LastRun = false;
    m_report.Reset();
}

void TBTSampler::SimStop()
{
    // A stop never stores the recording; a cut one is still told.
    if (Recording)
        EndRecording(false);
    // SimStart clears LastRun and the reports before the remaining state is cleared.
    SimStart();
    Active = false;
    Recording = false;
    // PLY and REC go LOW.
    WriteOutputBit(Channels, false);
    WriteOutputBit(Channels + 1, false);
    CloseStream();
}

int TBTSampler::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    // Channels is edited through a copy, so SetChannelCount can clamp it and resize the pins after
    // the dialog.
    int32_t channels = Channels;
    if (EditorRowsShown())
        dialog->AddSpin(Sprachen::Pick(QStringLiteral("Kanäle"), QStringLiteral("Channels"), QStringLiteral("Canaux")),
                        channels, 64, kMaxChannels, 1);
    dialog->AddSpin(Sprachen::Pick(QStringLiteral("Abtastrate"), QStringLiteral("Sample rate"),
                                   QStringLiteral("Taux d´echantillonage")) +
                        QStringLiteral(" [ms]"),
                    Period, 64, kMaxPeriod, kMinPeriod);
    dialog->AddCheck(Sprachen::Pick(QStringLiteral("Wiedergabeschleife"), QStringLiteral("Loop playback"),
                                    QStringLiteral("Lecture en boucle")),
                     Loop);
    dialog->AddCheck(Sprachen::Pick(QStringLiteral("Aufzeichnung in Datei"), QStringLiteral("Record to file"),
                                    QStringLiteral("Enregistrement dans fichier")),
                     UseSampleFile);
    dialog->AddSaveFile(Sprachen::Pick(QStringLiteral("Datei"), QStringLiteral("File"), QStringLiteral("Ficher")) +
                            QStringLiteral(" [*.smp]"),
                        SampleFileName, QStringLiteral("SMP"), QStringLiteral("Sample (*.smp)|*.smp"), 200);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // Applied whatever the dialog returns.
    Period = std::clamp(Period, kMinPeriod, kMaxPeriod);
    SetChannelCount(channels);
    return result;
}

QString TBTSampler::GetHint() const
{
    QString hint = TDescribedComponent::GetHint();
    const QString part = WinPath::FilePart(SampleFileName);
    // The file name is shown only when the sample file is used, e.g. SAMPLE.SMP followed by T =
    // 1000 ms.
    if (UseSampleFile && !part.isEmpty())
        hint += QLatin1Char('\r') + part;
    return hint + QStringLiteral("\rT = ") + QString::number(Period) + QStringLiteral(" ms");
}

void TBTSampler::SaveToStream(ValueWriter &writer) const
{
    TDescribedComponent::SaveToStream(writer);
    // The field order must match LoadFromStream.
    writer.WriteInteger(Channels);
    writer.WriteInteger(Period);
    writer.WriteBoolean(UseSampleFile);
    writer.WriteBoolean(Loop);
    writer.WriteString(SampleFileName);
}

void TBTSampler::LoadFromStream(ValueReader &reader, int version)
{
    TDescribedComponent::LoadFromStream(reader, version);
    // Out-of-range counts and periods are clamped rather than rejected.
    SetChannelCount(reader.ReadInteger());
    Period = std::clamp(reader.ReadInteger(), kMinPeriod, kMaxPeriod);
    UseSampleFile = reader.ReadBoolean();
    Loop = reader.ReadBoolean();
    SampleFileName = reader.ReadString();
}

void TBTSampler::CheckPinCounts()
{
    // Allows 3 to 18 inputs and 3 to 18 outputs.
    ClampPinCounts(*this, 3, kMaxChannels + 2, 3, kMaxChannels + 2);
}

void TBTSampler::DrawSymbol(QPainter &canvas)
{
    SymbolText(canvas, 36, -38, -32, QStringLiteral("SMP"));
}
