/*
 * Turns the recorder's inputs into text lines appended to a data file. Calculate watches the Add
 * and reset inputs, and BuildLine formats the channel values with the optional time and date. The
 * line is encoded as Win1252 and handed to m_file. CreateFile picks the run's file through
 * NextFileName and prepares it, but only once OutsideTrust allows the component; until then
 * m_fileHeld keeps it pending and Calculate retries at each step. The settings and channel formats
 * pass through the property dialog and the value stream in one fixed order.
 */
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "components/logic/PinCounts.h"
#include "core/files/SaveFile.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "core/stream/Win1252.h"
#include "core/files/WinPath.h"
#include <QLocale>
#include <algorithm>

namespace {

// Registers the type name, the three language labels and the pin labels: the channel pins first,
// then the add and reset pins.
const TComponentDescription kRecorder{"TBTMesswertRecorder",
                                      {"Messwert-\rRekorder", "Data recorder", "Enregistreur\rde données"},
                                      "REC", "", "E1 |Add /RST", "", true, 18560};

// The records carry channel formats from this format version on.
constexpr int kFormatsVersion = 40;

// The regional long time format without the time zone Qt appends.
QString TimeText(const QDateTime &now)
{
    // Starts from the system locale's long time format, which can hold time zone patterns.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // The spaced pattern is removed first so no space is left where the zone stood; the bare 't'
    // removal then catches a zone written without a space, and trimmed() drops any leftover edge
    // space.
    format.remove(QStringLiteral(" t"));
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(now.time(), format.trimmed());
}

} // namespace

TBTMesswertRecorder::TBTMesswertRecorder() : TDescribedComponent(kRecorder)
{
    // The default prefix is the word for "file" in the current language.
    Prefix = Sprachen::Pick(QStringLiteral("Datei"), QStringLiteral("File"), QStringLiteral("Fichier"));
    // Every channel format starts as fixed point with 4 digits and 2 decimals.
    for (TFormat &f : Formats) {
        f.Flags = formats::fkFixed;
        f.Digits = 4;
        f.Decimals = 2;
    }
    // The two inputs beyond the channels are the add and reset pins.
    SetInputCount(Channels + 2);
}

void TBTMesswertRecorder::NameInputPins()
{
    // The channel count comes from the pin count, because the last two inputs are add and reset;
    // with fewer than two pins those two are not named.
    const int channels = InputCount - 2;
    for (int i = 0; i < channels; ++i)
        Input(i).SetName(QStringLiteral("E") + QString::number(i + 1));
    if (channels >= 0) {
        Input(channels).SetName(QStringLiteral("|Add"));
        Input(channels + 1).SetName(QStringLiteral("/RST"));
    }
}

QString TBTMesswertRecorder::NextFileName() const
{
    // PlainName reduces the prefix to a bare file name; an empty result means no file, and
    // CreateFile then leaves CurrentFileName empty.
    const QString prefix = DataFiles::PlainName(Prefix);
    if (prefix.isEmpty())
        return {};
    const QString folder = DataFiles::RecordingFolder();
    // With overwrite, every run reuses prefix.TXT in the recording folder.
    if (Overwrite)
        return WinPath::Resolve(WinPath::Join(folder, prefix + QStringLiteral(".TXT")));
    // Otherwise numbering starts at 1 and takes the first name not on disk, e.g. with File1.TXT
    // and File2.TXT present the result is File3.TXT; the loop ends only when such a name is found.
    for (int k = 1;; ++k) {
        const QString name = WinPath::Join(folder, prefix + QString::number(k) + QStringLiteral(".TXT"));
        if (!WinPath::Exists(name))
            return name;
    }
}

QString TBTMesswertRecorder::OutsideDescription() const
{
    // Names the file the coming run would use, for the description given when the component's
    // outside actions are judged.
    return DescribedAs(Designator(), NextFileName(), Target::File);
}

void TBTMesswertRecorder::CreateFile()
{
    // Held: no file, so no line is appended either, until the user trusts
    // the project during the run (then the file is made at the next step).
    m_fileHeld = !OutsideTrust::Allows(*this);
    // Clearing CurrentFileName makes Calculate's append condition fail while the file is held.
    if (m_fileHeld) {
        CurrentFileName.clear();
        return;
    }
    // The name stays until the next CreateFile, which a reset or a new run brings.
    CurrentFileName = NextFileName();
    if (CurrentFileName.isEmpty())
        return;
    // A file that could not be emptied gets no lines: the old recording
    // stays as it was, as the message says.
    QString folderProblem;
    // When the folder cannot be made, the failure message carries the folder problem; otherwise
    // the chosen file is reset for the new recording.
    if (!DataFiles::EnsureRecordingFolder(&folderProblem))
        m_file.Fail(SaveFile::CannotWriteMessage(CurrentFileName, folderProblem));
    else
        m_file.Reset(CurrentFileName);
}

void TBTMesswertRecorder::SimStart()
{
    // The file state is started before CreateFile, so the Reset or Fail that CreateFile applies
    // belongs to this run.
    m_file.Start();
    CreateFile();
}

QString TBTMesswertRecorder::PlainValueText(Extended value)
{
    // FloatToText uses a point; with a comma locale "2.5" becomes "2,5", which cannot clash with
    // the semicolon between fields.
    QString text = Publics::FloatToText(value);
    const QString point = QLocale::system().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

QString TBTMesswertRecorder::BuildLine() const
{
    QStringList fields;
    // Bounded by both the configured channels and the channel pins present, so neither Formats nor
    // the inputs are read past their size.
    const int channels = std::min(Channels, InputCount - 2);
    // Editions without number formats write every channel as plain number text and ignore Formats.
    const bool withFormats = Release::Has(Feature::NumberFormats);
    for (int i = 0; i < channels; ++i) {
        const TFormat &f = Formats[size_t(i)];
        if (!withFormats)
            fields << PlainValueText(ReadInputValue(i));
        else
            fields << (formats::DecidingKind(f.Flags) == formats::fkUnformatted
                           ? ReadInputText(i)
                           : f.FormatValue(double(ReadInputValue(i))));
    }
    // Now is read once, so the time and date of a line come from the same moment; the Now member
    // can be replaced to pin the clock.
    const QDateTime now = Now();
    if (TimeColumn)
        fields << TimeText(now);
    if (DateColumn)
        fields << QLocale::system().toString(now.date(), QLocale::ShortFormat);
    // Fields are joined with no trailing separator, e.g. 1,5 and 2 with the time 14:03:07 give
    // 1,5;2;14:03:07; Calculate adds the CRLF.
    return fields.join(QLatin1Char(';'));
}

void TBTMesswertRecorder::Calculate()
{
    // Trust granted during a run makes the held file now, so later lines land in it.
    if (m_fileHeld && OutsideTrust::Allows(*this))
        CreateFile();
    const int channels = InputCount - 2;
    // The indices follow NameInputPins: the add pin right after the channels, then reset.
    const bool add = ReadInputBit(channels);
    const bool reset = ReadInputBit(channels + 1);
    // Reset is active low: while /RST is HIGH, each falling edge of Add (HIGH at the last step,
    // LOW now) appends one line, provided a file name exists.
    if (reset) {
        if (LastAdd && !add && !CurrentFileName.isEmpty())
            m_file.Append(CurrentFileName, Win1252::Encode(BuildLine() + QStringLiteral("\r\n")));
    } else if (reset != LastReset) {
        // With overwrite a reset empties the same file again; otherwise SimStart moves on to the
        // next numbered name not on disk.
        if (Overwrite)
            CreateFile();
        else
            SimStart();
    }
    // Edges are measured against the previous step, so both flags are stored at every step,
    // whichever branch ran.
    LastAdd = add;
    LastReset = reset;
}

int TBTMesswertRecorder::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    // The channel count row is offered only where the editor shows it; otherwise Channels keeps
    // its value.
    if (EditorRowsShown())
        dialog->AddSpin(Sprachen::Pick(QStringLiteral("Kanäle"), QStringLiteral("Channels"), QStringLiteral("Canaux")),
                        Channels, 64, kMaxChannels, 1);
    dialog->AddEdit(Sprachen::Pick(QStringLiteral("Dateipräfix"), QStringLiteral("File prefix"),
                                   QStringLiteral("Fichier préfixe")),
                    Prefix, 120);
    dialog->AddCheck(Sprachen::Pick(QStringLiteral("Datei überschreiben"), QStringLiteral("Overwrite file"),
                                    QStringLiteral("Ré-écriture fichier")),
                     Overwrite);
    dialog->AddCheck(Sprachen::Pick(QStringLiteral("Zeit aufzeichnen"), QStringLiteral("Record time"),
                                    QStringLiteral("Enregistre heure")),
                     TimeColumn);
    dialog->AddCheck(Sprachen::Pick(QStringLiteral("Datum aufzeichnen"), QStringLiteral("Record date"),
                                    QStringLiteral("Enregistre date")),
                     DateColumn);
    dialog->AddCaption(QStringLiteral("Format"));
    const QString channel = Sprachen::Pick(QStringLiteral("Kanal"), QStringLiteral("Channel"), QStringLiteral("Canal"));
    // One format row per channel; the clamp keeps the loop inside Formats even when Channels holds
    // an out-of-range value.
    for (int i = 0; i < std::clamp(Channels, 1, kMaxChannels); ++i)
        dialog->AddFormat(channel + QLatin1Char(' ') + QString::number(i + 1), Formats[size_t(i)]);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // Applied whatever the dialog returns: Channels is brought into 1..16 and the inputs follow at
    // two above the channel count.
    Channels = std::clamp(Channels, 1, kMaxChannels);
    SetInputCount(Channels + 2);
    return result;
}

QString TBTMesswertRecorder::GetHint() const
{
    const QString hint = TDescribedComponent::GetHint();
    // A prefix adds a second hint line with it in quotes, e.g. prefix File gives the hint, a CR,
    // then "File".
    return Prefix.isEmpty() ? hint : hint + QStringLiteral("\r\"") + Prefix + QLatin1Char('"');
}

void TBTMesswertRecorder::SaveToStream(ValueWriter &writer) const
{
    // The field order must match LoadFromStream; note date before time.
    TDescribedComponent::SaveToStream(writer);
    writer.WriteInteger(Channels);
    writer.WriteString(Prefix);
    writer.WriteBoolean(DateColumn);
    writer.WriteBoolean(TimeColumn);
    writer.WriteBoolean(Overwrite);
    // Formats are written only for target versions that carry them, and only for the configured
    // channels.
    if (Release::WriteVersion() >= kFormatsVersion)
        for (int i = 0; i < Channels; ++i)
            Formats[size_t(i)].SaveToStream(writer);
}

void TBTMesswertRecorder::LoadFromStream(ValueReader &reader, int version)
{
    TDescribedComponent::LoadFromStream(reader, version);
    const int32_t channels = reader.ReadInteger();
    // An out-of-range count aborts the load before Channels is set, so the Formats indexing below
    // stays inside the array.
    if (channels < 1 || channels > kMaxChannels)
        throw StreamError(Sprachen::Pick(QStringLiteral("Messwert-Rekorder: ungültige Kanalanzahl %1"),
                                         QStringLiteral("Data recorder: invalid channel count %1"),
                                         QStringLiteral("Enregistreur de données : nombre de canaux %1 invalide"))
                              .arg(channels));
    Channels = channels;
    Prefix = reader.ReadString();
    DateColumn = reader.ReadBoolean();
    TimeColumn = reader.ReadBoolean();
    Overwrite = reader.ReadBoolean();
    // Older streams carry no formats; the channels keep the formats they already had.
    if (version >= kFormatsVersion)
        for (int i = 0; i < Channels; ++i)
            Formats[size_t(i)].LoadFromStream(reader);
    // The inputs are resized only when the count differs.
    if (InputCount != Channels + 2)
        SetInputCount(Channels + 2);
}

void TBTMesswertRecorder::CheckPinCounts()
{
    // Allows 3 to 18 inputs (one to 16 channels plus add and reset) and no outputs.
    ClampPinCounts(*this, 3, kMaxChannels + 2, 0, 0);
}

void TBTMesswertRecorder::DrawSymbol(QPainter &canvas)
{
    // The symbol reads MWR in German and REC otherwise.
    SymbolText(canvas, 36, -38, -32, Sprachen::Pick(QStringLiteral("MWR"), QStringLiteral("REC"), QStringLiteral("REC")));
}
