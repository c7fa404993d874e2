/*
 * Implements the sound module. On each falling edge of its single input it plays the file fixed at
 * run start through SoundOutput::Current, and it reports a missing output device once per run. The
 * file name is limited to 255 Windows-1252 bytes by CutName, both when edited and when loaded, and
 * it is stored as a short string. DrawLoudspeaker is also used by the audio input symbol.
 */
#include "components/panel_io/audio/BT_Sound.h"
#include "components/logic/DigitalSupport.h"
#include "components/panel_io/audio/SoundOutput.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "core/stream/Win1252.h"
#include "core/files/WinPath.h"

namespace {

// One input "|E" and no outputs.
const TComponentDescription kSound{"TBTSound", {"Soundmodul", "Sound module", "Module sonore"}, "SND", "", "|E", "",
                                   true, 18550};

// The name as a short string holds it: at most 255 code-page bytes.
QString CutName(const QString &name)
{
    // The name is cut after encoding, so the limit counts code-page bytes rather than characters.
    return Win1252::Decode(Win1252::Encode(name).left(TBTSound::kMaxName));
}

} // namespace

TBTSound::TBTSound() : TDescribedComponent(kSound) {}

void TBTSound::SimStart()
{
    LastLevel = false;
    // The file is fixed for the run, so editing FileName during a run does not change what plays.
    PlayingName = FileName;
    m_report.Reset();
}

void TBTSound::Calculate()
{
    const bool level = ReadInputBit(0);
    // A falling edge means the level was high in the previous step and is low now. LastLevel
    // starts false, so a run that begins low plays nothing.
    if (LastLevel && !level) {
        SoundOutput &output = SoundOutput::Current();
        if (output.HasDevice())
            output.Play(WinPath::Resolve(PlayingName));
        else
            m_report.Once(NoSoundDeviceText());
    }
    LastLevel = level;
}

int TBTSound::EditProperties()
{
    return EditPropertiesIn(*PropertyDialog::Create());
}

int TBTSound::EditPropertiesIn(PropertyDialog &rows)
{
    PropertyDialog *const dialog = &rows;
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    QString name = FileName;
    dialog->AddFile(Sprachen::Pick(QStringLiteral("Datei"), QStringLiteral("File"), QStringLiteral("Ficher")) +
                        QStringLiteral(" [*.wav]"),
                    name, QStringLiteral("WAV"), QStringLiteral("Wave (*.wav)|*.wav"), 300);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // Whatever the dialog left in the row is cut to the byte limit, regardless of the dialog's
    // result.
    FileName = CutName(name);
    return result;
}

QString TBTSound::GetHint() const
{
    const QString part = WinPath::FilePart(FileName);
    // The file part goes on a new line after the base hint, and only when the name has one.
    return TDescribedComponent::GetHint() + (part.isEmpty() ? QString() : QLatin1Char('\r') + part);
}

void TBTSound::SaveToStream(ValueWriter &writer) const
{
    TDescribedComponent::SaveToStream(writer);
    writer.WriteRawShortString(FileName, kMaxName);
}

void TBTSound::LoadFromStream(ValueReader &reader, int version)
{
    TDescribedComponent::LoadFromStream(reader, version);
    // The record holds a 256-byte block: a length byte, then 255 name bytes. Only the first length
    // bytes after it are decoded; a length byte of 8 takes bytes 1 to 8.
    const QByteArray block = reader.ReadRawBytes(kMaxName + 1);
    const QString stored = Win1252::Decode(block.mid(1, uint8_t(block[0])));
    // The stored name is looked up as a data file, and the result is cut to the byte limit again.
    FileName = CutName(Publics::FindDataFile(stored));
}

void TBTSound::DrawSymbol(QPainter &canvas)
{
    DrawLoudspeaker(canvas, BodyCentre());
}

void DrawLoudspeaker(QPainter &canvas, const QPoint &centre)
{
    // First the rectangular magnet body, then the cone opening to the right.
    digital::DrawSymbolLine(canvas, centre, {{-10, -8}, {0, -8}, {0, 8}, {-10, 8}, {-10, -8}});
    digital::DrawSymbolLine(canvas, centre, {{0, -8}, {14, -20}, {14, 20}, {0, 8}});
}
