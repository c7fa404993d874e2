/*
 * Implements the byte-clocked file reader and writer, which act only on a change of their clock
 * input. At each falling edge the reader opens its file, seeks to the saved ReadPosition, sets
 * /EOF, puts one byte on its outputs and closes the file again. At each rising edge the writer
 * packs its eight inputs into a byte and appends it through TRecordingFile. A low reset rewinds
 * the reader (sampled at its rising edge) and empties the writer's file (sampled at its falling
 * edge). Both act only where OutsideTrust allows, and SimStart must clear the edge state and
 * once-a-run reports before the first Calculate.
 */
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "core/files/PlainFile.h"
#include "core/files/SaveFile.h"
#include "core/program/Release.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "core/files/WinPath.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace {

// The pin lists give the reader input 0 as clock and input 1 as reset, and output 0 as /EOF ahead
// of D7 to D0; kClock, kReset, kNotEof and the 8 - bit mapping in Calculate rely on this order.
const TComponentDescription kRead{"TBTFileRead",
                                  {"Datei\rBytes lesen", "File\rRead bytes", "Fichier\rLecture octets"},
                                  "FileRead", "RD", "|CLK /RST", "/EOF D7 D6 D5 D4 D3 D2 D1 D0", true, 18585};
// The writer's inputs 0 to 7 are D0 to D7, read straight into byte bits 0 to 7, and inputs 8 and 9
// are clock and reset, matching kClock and kReset.
const TComponentDescription kWrite{"TBTFileWrite",
                                   {"Datei\rBytes schreiben", "File\rWrite bytes", "Ecriture octets\rdans fichier"},
                                   "FileWrite", "WR", "D0 D1 D2 D3 D4 D5 D6 D7 |CLK /RST", "", true, 18590};

} // namespace

TBTFileComponent::TBTFileComponent(const TComponentDescription &description) : TDescribedComponent(description) {}

QString TBTFileComponent::GetHint() const
{
    const QString part = WinPath::FilePart(FileName);
    // The file part goes on a second hint line only when a file is named.
    return TDescribedComponent::GetHint() + (part.isEmpty() ? QString() : QLatin1Char('\r') + part);
}

void TBTFileComponent::SaveToStream(ValueWriter &writer) const
{
    TDescribedComponent::SaveToStream(writer);
    // Written after the base data; LoadFromStream reads it back in the same place, so the two must
    // change together.
    writer.WriteString(FileName);
}

void TBTFileComponent::LoadFromStream(ValueReader &reader, int version)
{
    TDescribedComponent::LoadFromStream(reader, version);
    FileName = reader.ReadString();
}

void TBTFileComponent::SimStop()
{
    // The reader drops its handle here; the writer's CloseFile does nothing, since each append
    // opens and closes the file itself.
    CloseFile();
}

void TBTFileComponent::DrawSymbol(QPainter &canvas)
{
    SymbolText(canvas, 40, -20, -34, QString::fromLatin1(Description().Symbol));
}

int TBTFileComponent::EditFile(bool save)
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    const QString file = Sprachen::Pick(QStringLiteral("Datei"), QStringLiteral("File"), QStringLiteral("Ficher"));
    const QString filter = file + QStringLiteral(" (*.*)|*.*");
    // The writer gets a save-file row and the reader an open-file row.
    if (save)
        dialog->AddSaveFile(file + QStringLiteral(" [*.*]"), FileName, QString(), filter, 250);
    else
        dialog->AddFile(file + QStringLiteral(" [*.*]"), FileName, QString(), filter, 250);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // Closing after the dialog makes the next access open whatever name was chosen in it.
    CloseFile();
    return result;
}

// --- Reader -------------------------------------------------------------------

TBTFileRead::TBTFileRead() : TBTFileComponent(kRead)
{
    // The default name is set only when the release behaviour does not ask for components without
    // defaults.
    if (!Release::Behaviour().fileComponentsWithoutDefaults)
        FileName = Publics::ProgramFolder() + QStringLiteral("Data\\Bytes.txt");
}

void TBTFileRead::SimStart()
{
    for (int bit = 0; bit < 8; ++bit)
        WriteOutputBit(1 + bit, false);
    LastClock = false;
    // Starting from true makes a reset that is already low at the first rising edge count as a
    // change.
    LastReset = true;
    Enable = true;
    ReadPosition = 0;
    // Clearing the report lets an unreadable file be told again in this run.
    m_report.Reset();
    CloseFile();
}

void TBTFileRead::Calculate()
{
    const bool clock = ReadInputBit(kClock);
    // No edge means no work: a step with an unchanged clock leaves the outputs and the position as
    // they were.
    if (clock == LastClock)
        return;
    if (clock) {
        Enable = ReadInputBit(kReset);
        if (Enable != LastReset) {
            // Reset going low clears the data outputs and rewinds; falling edges that follow still
            // set /EOF but read nothing while Enable stays false.
            if (!Enable) {
                for (int bit = 0; bit < 8; ++bit)
                    WriteOutputBit(1 + bit, false);
                CloseFile();
                ReadPosition = 0;
            }
            LastReset = Enable;
        }
    } else {
        OpenFile();
        // /EOF is set before the read, so it says whether this edge gets a byte. Example, a
        // two-byte file: edges 1 and 2 set it high and read positions 0 and 1; at edge 3 position
        // 2 >= size 2 sets it low, and ReadByte returns 0, so the data outputs go low.
        WriteOutputBit(kNotEof, !AtEnd());
        if (Enable) {
            const uint8_t byte = ReadByte();
            // Output 1 is bit 7, output 8 bit 0.
            for (int bit = 0; bit < 8; ++bit)
                WriteOutputBit(8 - bit, (byte >> bit) & 1);
        }
        CloseFile();
    }
    LastClock = clock;
}

QString TBTFileRead::OutsideDescription() const
{
    // Names the data file as it resolves now, the same lookup OpenFile uses.
    return DescribedAs(Designator(), WinPath::Resolve(Publics::FindDataFile(FileName)), Target::File);
}

void TBTFileRead::OpenFile()
{
    // Closing first keeps a second call from leaving the earlier handle open.
    CloseFile();
    if (!OutsideTrust::Allows(*this))
        return; // reads nothing: the outputs stay low, the end is reached
    // FileName itself is replaced by the path FindDataFile returns.
    FileName = Publics::FindDataFile(FileName);
    // Only a plain file is opened: a named pipe would wait for a writer,
    // and the run with it.
    PlainFile::Reading reading;
    const QByteArray local = QFile::encodeName(WinPath::Resolve(FileName));
    FileHandle file = PlainFile::OpenForReading(local, &reading);
    if (!file.Valid()) {
        // A file not there is an empty one; what lies there but cannot be
        // read (a pipe, a device, a socket, a link that leads nowhere, a
        // folder) is told once a run.
        struct stat there {};
        // Only ENOENT with nothing at the path (lstat fails) stays silent; ENOENT where lstat
        // finds an entry, such as a link that leads nowhere, and every other error is reported.
        if (reading.error != ENOENT || ::lstat(local.constData(), &there) == 0)
            m_report.Once(PlainFile::CannotReadMessage(QFile::decodeName(local), reading.error));
        return;
    }
    // When this open fails, the FileHandle keeps the descriptor; Release comes only after success,
    // since m_file then closes it (AutoCloseHandle).
    if (!m_file.open(file.Fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return;
    file.Release();
    // A failed seek closes the file, so AtEnd reports the end and ReadByte gives 0.
    if (!m_file.seek(ReadPosition))
        CloseFile();
}

void TBTFileRead::CloseFile()
{
    if (m_file.isOpen())
        m_file.close();
}

uint8_t TBTFileRead::ReadByte()
{
    if (!m_file.isOpen())
        return 0;
    char byte = 0;
    const qint64 n = m_file.read(&byte, 1);
    // At the end of the file read gives 0, so the position stays and 0 is returned.
    if (n <= 0)
        return 0;
    ReadPosition += n;
    return uint8_t(byte);
}

bool TBTFileRead::AtEnd()
{
    // A closed file, such as a missing one, counts as at its end, so /EOF stays low.
    return !m_file.isOpen() || ReadPosition >= FileSize();
}

qint64 TBTFileRead::FileSize()
{
    return m_file.isOpen() ? m_file.size() : 0;
}

// --- Writer -------------------------------------------------------------------

TBTFileWrite::TBTFileWrite() : TBTFileComponent(kWrite)
{
    if (!Release::Behaviour().fileComponentsWithoutDefaults)
        FileName = QStringLiteral("DATA\\BYTES.TXT");
}

void TBTFileWrite::SimStart()
{
    LastClock = false;
    LastReset = true;
    Enable = true;
    // The file is not emptied at the start of a run, only by a reset going low; Start only clears
    // the stop and the report.
    m_file.Start();
}

void TBTFileWrite::Calculate()
{
    const bool clock = ReadInputBit(kClock);
    if (clock == LastClock)
        return;
    if (!clock) {
        // Reset is sampled on the falling edge here, the reverse of the reader.
        Enable = ReadInputBit(kReset);
        if (Enable != LastReset) {
            if (!Enable)
                CreateNewFile();
            LastReset = Enable;
        }
    } else if (Enable) {
        uint8_t byte = 0;
        // Example: inputs 0 and 2 high give byte 5.
        for (int bit = 0; bit < 8; ++bit)
            if (ReadInputBit(bit))
                byte |= uint8_t(1u << bit);
        WriteByte(byte);
    }
    LastClock = clock;
}

QString TBTFileWrite::TargetPath() const
{
    // Reduced to a plain name in the Data or project folder; empty when the stored name is no file
    // name.
    return DataFiles::WritablePath(FileName);
}

QString TBTFileWrite::OutsideDescription() const
{
    return DescribedAs(Designator(), TargetPath(), Target::File);
}

void TBTFileWrite::WriteByte(uint8_t byte)
{
    if (!OutsideTrust::Allows(*this))
        return;
    const QString path = TargetPath();
    if (path.isEmpty())
        return; // no file named: the bytes go nowhere, as without a file
    if (!FolderReady(path))
        return;
    // Each byte opens, appends to and closes the file, and after a failure m_file drops the bytes
    // until the next reset or run.
    m_file.Append(path, QByteArray(1, char(byte)));
}

bool TBTFileWrite::FolderReady(const QString &path)
{
    // Only a target directly in the Data folder needs that folder made; one in the project folder
    // passes.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(DataFiles::DataFolder()))
        return true;
    // A "Data" folder that cannot be made is named, not the file then missing.
    QString problem;
    if (DataFiles::EnsureDataFolder(&problem))
        return true;
    // Fail stops m_file as a failed write would, and tells the message once.
    m_file.Fail(SaveFile::CannotWriteMessage(path, problem));
    return false;
}

void TBTFileWrite::CreateNewFile()
{
    if (!OutsideTrust::Allows(*this))
        return;
    const QString path = TargetPath();
    if (path.isEmpty())
        return;
    // An existing file is emptied only where MayReplace allows, directly inside the Data or
    // project folder; a missing file is made empty.
    if (QFileInfo::exists(path) && !DataFiles::MayReplace(path))
        return;
    if (!FolderReady(path))
        return;
    // A file that could not be emptied gets no bytes until the next reset
    // or run: the old bytes stay as they were, as the message says.
    m_file.Reset(path);
}
