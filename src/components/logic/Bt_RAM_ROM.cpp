/*
 * Implements a RAM and a ROM on TBTSpeicher: the address inputs index a byte memory whose size
 * follows the address width, and the byte read appears on eight outputs. The base class checks the
 * address width, names the pins and edits the contents in the hex editor. With auto-load set, it
 * refills the memory from a file at start and stop. RAM adds data inputs and an R/W clock and
 * writes on its falling edge; ROM only reads. Each stores its memory bytes in its record, in a
 * different order.
 */
#include "components/logic/Bt_RAM_ROM.h"
#include "components/logic/MemoryEditor.h"
#include "components/logic/MemoryFile.h"
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "core/files/WinPath.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Per NameInputPins, RAM needs nine inputs beyond the address (eight data and R/W), ROM none.
const TMemoryDescription kRam{"RAM", 18385, "RAM", 9, 8};
const TMemoryDescription kRom{"ROM", 18390, "ROM", 0, 10};

} // namespace

TBTSpeicher::TBTSpeicher(const TMemoryDescription &description) : TBTWordLogic(-1, 8), m_description(description)
{
    SetInputCount(description.DefaultAddressBits + description.ExtraInputs);
    NameInputPins();
    NameOutputPins();
    FrontClassName.clear();
    SetPraefix(QString::fromLatin1(description.Praefix));
    HasProperties = true;
    HelpId = description.HelpId;
}

void TBTSpeicher::SetAddressBits(int k)
{
    SetInputCount(std::clamp(k, kMinAddressBits, kMaxAddressBits) + m_description.ExtraInputs);
}

bool TBTSpeicher::ValidAddressBits() const
{
    const int k = AddressBits();
    return k >= kMinAddressBits && k <= kMaxAddressBits;
}

void TBTSpeicher::CheckAddressBits() const
{
    if (ValidAddressBits())
        return;
    // The message bounds count all inputs, address bounds plus extra inputs, since InputCount in
    // the message is a total as well.
    const int lo = kMinAddressBits + m_description.ExtraInputs;
    const int hi = kMaxAddressBits + m_description.ExtraInputs;
    const QString name = QString::fromLatin1(m_description.Name);
    throw StreamError(Sprachen::Pick(
        QStringLiteral("Lesefehler: %1 mit %2 Eingängen (erlaubt %3 bis %4)").arg(name).arg(InputCount).arg(lo).arg(hi),
        QStringLiteral("Read error: %1 with %2 inputs (allowed %3 to %4)").arg(name).arg(InputCount).arg(lo).arg(hi),
        QStringLiteral("Erreur de lecture : %1 avec %2 entrées (permis %3 à %4)")
            .arg(name)
            .arg(InputCount)
            .arg(lo)
            .arg(hi)));
}

void TBTSpeicher::WriteMemoryBytes(ValueWriter &writer) const
{
    writer.WriteRawBytes(m_memory.data(), MemorySize());
}

void TBTSpeicher::ReadMemoryBytes(ValueReader &reader)
{
    // No length is stored: the byte count comes from the address width already read, so both
    // loaders call CheckAddressBits before this.
    reader.ReadRawBytes(m_memory.data(), MemorySize());
}

int TBTSpeicher::ReadAddress() const
{
    return ReadDataWord(0, AddressBits());
}

void TBTSpeicher::Show(int value)
{
    // m_lastByte is -1 after start and stop, so the first byte afterwards is always written. A RAM
    // that writes before any read calls Show(-1), which leaves the outputs as they are.
    if (value == m_lastByte)
        return;
    WriteWordMsbFirst(0, 8, value);
    m_lastByte = value;
}

QString TBTSpeicher::GetHint() const
{
    QString hint = TBTWordLogic::GetHint() + QLatin1Char('\r') + QString::number(MemorySize()) +
                   QStringLiteral(" Bytes");
    const QString filePart = WinPath::FilePart(FileName);
    if (AutoLoad && !filePart.isEmpty())
        hint += QLatin1Char('\r') + filePart;
    return hint;
}

int TBTSpeicher::EditProperties()
{
    THexEditorData data;
    data.Caption = GetLabel();
    data.HelpId = HelpId;
    data.SizeEntry = AddressBits() - kMinAddressBits;
    data.AutoLoad = AutoLoad;
    data.FileName = FileName;
    data.DisplayMode = DisplayMode;
    data.RunTimeAdjustable = RunTimeAdjustable;
    data.DesignTime = !MainState::SimulationRunning && !MainState::StandAloneMode;
    data.RunTimeShown = OptionRowsShown();
    std::memcpy(data.Buffer.data(), m_memory.data(), size_t(MemorySize()));

    auto editor = MemoryEditor::Create();
    const int result = editor->ShowModal(data);
    // Any result other than OK discards every change.
    if (result != MemoryEditor::mrOK)
        return result;
    if (data.RunTimeShown)
        RunTimeAdjustable = data.RunTimeAdjustable;
    // The size is fixed while a run uses the pins.
    if (data.DesignTime)
        SetAddressBits(std::clamp(data.SizeEntry, 0, THexEditorData::kSizeEntries - 1) + kMinAddressBits);
    AutoLoad = data.AutoLoad;
    FileName = data.FileName;
    // MemorySize already reflects a new address width here, so only the smaller of the new size
    // and the editor buffer is copied back.
    const int size = std::min<qsizetype>(MemorySize(), data.Buffer.size());
    std::memcpy(m_memory.data(), data.Buffer.constData(), size_t(size));
    DisplayMode = std::min<uint8_t>(data.DisplayMode, 2);
    return result;
}

void TBTSpeicher::SimStart()
{
    Restart(true);
}

void TBTSpeicher::SimStop()
{
    // Stop reloads too: with auto-load, a RAM's written contents are replaced by the file's when a
    // run ends; errors here are recorded but not reported.
    Restart(false);
}

void TBTSpeicher::Restart(bool report)
{
    m_lastByte = -1;
    if (!AutoLoad || !ValidAddressBits())
        return;
    // Only a regular file is read; a missing or unreadable one leaves the
    // stored contents as they are.
    const int size = MemorySize();
    // The file goes into a temporary buffer that is copied into m_memory only when Read reports no
    // error.
    std::vector<uint8_t> buffer(static_cast<size_t>(size));
    QString error;
    if (MemoryFile::Read(Publics::FindDataFile(FileName), buffer.data(), size, &error) < 0) {
        m_lastLoadError = error;
        if (report)
            MemoryEditor::Report(Designator() + QStringLiteral(": ") + error);
        return;
    }
    m_lastLoadError.clear();
    std::memcpy(m_memory.data(), buffer.data(), size_t(size));
}

void TBTSpeicher::NameInputPins()
{
    // Any count a record may bring names without harm; the record is
    // refused afterwards when the count is out of range.
    const int k = AddressBits();
    QStringList names;
    // Example: a RAM with 8 address bits has 17 inputs: A0..A7, Di0..Di7, then "|R/W".
    for (int i = 0; i < InputCount; ++i) {
        if (i < k)
            names << QStringLiteral("A") + QString::number(i);
        else if (i < k + 8)
            names << QStringLiteral("Di") + QString::number(i - k);
        else
            names << QStringLiteral("|R/W");
    }
    NamePins(Inputs, names);
}

void TBTSpeicher::NameOutputPins()
{
    if (OutputCount > 0)
        NamePins(Outputs, BitPinNames(QStringLiteral("D"), OutputCount - 1, 0));
}

QString TBTSpeicher::BiboName() const
{
    return QString::fromLatin1(m_description.Name);
}

void TBTSpeicher::DrawSymbol(QPainter &canvas)
{
    const char *name = m_description.Name;
    DrawBodyTextOf(canvas, {name, name, name});
}

// --- RAM -----------------------------------------------------------------------------

TBTRAM::TBTRAM() : TBTSpeicher(kRam) {}

void TBTRAM::SaveToStream(ValueWriter &writer) const
{
    TBTSpeicher::SaveToStream(writer);
    // RAM order: base record, auto-load flag, file name, memory; ROM puts the memory before flag
    // and name, and each LoadFromStream reads its own order.
    writer.WriteBoolean(AutoLoad);
    writer.WriteString(FileName);
    WriteMemoryBytes(writer);
}

void TBTRAM::LoadFromStream(ValueReader &reader, int version)
{
    TBTSpeicher::LoadFromStream(reader, version);
    CheckAddressBits();
    // Records of version 1 or lower carry no memory for RAM, so it keeps what it held; the ROM
    // record already carries its bytes there.
    if (version <= 1)
        return; // the earliest records end here
    AutoLoad = reader.ReadBoolean();
    FileName = reader.ReadString();
    ReadMemoryBytes(reader);
}

void TBTRAM::Calculate()
{
    if (!ValidAddressBits())
        return;
    const int k = AddressBits();
    // R/W HIGH reads. The write happens once, in the step where R/W has just gone from HIGH to
    // LOW, taking the byte from the eight data inputs. Example: R/W 1, 1, 0, 0 writes in the third
    // step only.
    const bool read = ReadInputBit(k + 8);
    int value = m_lastByte; // shown while writing: the last byte read
    if (read)
        value = Memory()[ReadAddress()];
    else if (m_lastReadWrite)
        Memory()[ReadAddress()] = uint8_t(ReadDataWord(k, 8));
    Show(value);
    m_lastReadWrite = read;
}

void TBTRAM::SimStart()
{
    TBTSpeicher::SimStart();
    // Cleared so that an R/W already LOW at start does not count as a falling edge.
    m_lastReadWrite = false;
}

void TBTRAM::SimStop()
{
    TBTSpeicher::SimStop();
    m_lastReadWrite = false;
}

// --- ROM -----------------------------------------------------------------------------

TBTROM::TBTROM() : TBTSpeicher(kRom) {}

void TBTROM::SaveToStream(ValueWriter &writer) const
{
    TBTSpeicher::SaveToStream(writer);
    WriteMemoryBytes(writer);
    writer.WriteBoolean(AutoLoad);
    writer.WriteString(FileName);
}

void TBTROM::LoadFromStream(ValueReader &reader, int version)
{
    TBTSpeicher::LoadFromStream(reader, version);
    CheckAddressBits();
    ReadMemoryBytes(reader);
    if (version <= 1)
        return;
    AutoLoad = reader.ReadBoolean();
    FileName = reader.ReadString();
}

void TBTROM::Calculate()
{
    if (!ValidAddressBits())
        return;
    // Read in every step; Show skips unchanged bytes.
    Show(Memory()[ReadAddress()]);
}
