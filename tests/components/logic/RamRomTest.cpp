/*
 * Tests the RAM and ROM memory components and the memory-file helper that reads and writes their
 * contents as text. The tests cover pin layout and sizes, the RAM's write on the falling edge of
 * "|R/W", ROM reads by address, and the stored record. They also cover old and damaged records,
 * hex-text scanning, localized file errors, auto-load at simulation start, and the modal memory
 * editor. Components are built by registered class name, and InputDriver and OutputWord drive the
 * pins and read the output word. ScopedMemoryEditor swaps in a scripted editor and a message
 * collector for its lifetime, so each editor test sets the dialog's answer itself.
 */
#include "components/logic/Bt_RAM_ROM.h"
#include "components/logic/MemoryEditor.h"
#include "components/logic/MemoryFile.h"
#include "core/program/MainState.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "support/ReadOnlySaves.h"
#include "support/TestSupport.h"
#include "WordTestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::Bytes;

namespace {

// Builds the RAM by its registered class name; the round-trip test later builds the same class
// again from ClassName().
std::unique_ptr<TBTRAM> MakeRam()
{
    return MakeRegistered<TBTRAM>(QStringLiteral("TBTRAM"));
}

std::unique_ptr<TBTROM> MakeRom()
{
    return MakeRegistered<TBTROM>(QStringLiteral("TBTROM"));
}

// A memory editor played by the test.
class ScriptedMemoryEditor : public MemoryEditor {
public:
    using Script = std::function<int(THexEditorData &)>;
    // ShowModal hands back whatever the script returns, so a test chooses the dialog result and
    // may change the data before returning.
    explicit ScriptedMemoryEditor(Script script) : m_script(std::move(script)) {}
    int ShowModal(THexEditorData &data) override { return m_script(data); }

private:
    Script m_script;
};

// While this object lives, every memory editor the component asks for is a ScriptedMemoryEditor
// and every report lands in Reports; the destructor installs empty functions again so later tests
// see neither.
class ScopedMemoryEditor {
public:
    explicit ScopedMemoryEditor(ScriptedMemoryEditor::Script script)
    {
        // The script is copied into each new editor, so every EditProperties call in a test runs
        // the same script.
        MemoryEditor::InstallFactory([script] { return std::make_unique<ScriptedMemoryEditor>(script); });
        // The reporter captures this, so reports are only valid while the object is alive; the
        // tests keep it on the stack for the whole test.
        MemoryEditor::InstallReporter([this](const QString &message) { Reports << message; });
    }
    ~ScopedMemoryEditor()
    {
        MemoryEditor::InstallFactory({});
        MemoryEditor::InstallReporter({});
    }
    QStringList Reports;
};

void WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // ASSERT_TRUE in a void helper only leaves this helper on failure, not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Default RAM: 8 address inputs A0..A7, 8 data inputs Di0..Di7 and "|R/W" at 16, so 17 inputs and
// 2^8 = 256 bytes; outputs run D7..D0.
TEST(RamRom, PinsAndDefaults)
{
    auto ram = MakeRam();
    EXPECT_EQ(ram->InputCount, 17);
    EXPECT_EQ(ram->MemorySize(), 256);
    EXPECT_EQ(ram->Input(0).Name, QStringLiteral("A0"));
    EXPECT_EQ(ram->Input(7).Name, QStringLiteral("A7"));
    EXPECT_EQ(ram->Input(8).Name, QStringLiteral("Di0"));
    EXPECT_EQ(ram->Input(15).Name, QStringLiteral("Di7"));
    EXPECT_EQ(ram->Input(16).Name, QStringLiteral("|R/W"));
    EXPECT_EQ(ram->Output(0).Name, QStringLiteral("D7"));
    EXPECT_EQ(ram->Output(7).Name, QStringLiteral("D0"));
    EXPECT_EQ(ram->HelpId, 18385);
    EXPECT_EQ(ram->Praefix, QStringLiteral("RAM"));
    EXPECT_TRUE(ram->HasProperties);

    auto rom = MakeRom();
    EXPECT_EQ(rom->InputCount, 10);
    EXPECT_EQ(rom->MemorySize(), 1024);
    EXPECT_EQ(rom->Input(9).Name, QStringLiteral("A9"));
    EXPECT_EQ(rom->HelpId, 18390);
    EXPECT_EQ(rom->BiboName(), QStringLiteral("ROM"));

    // Memory size is 2^address bits: 16 bits give 65536; for the RAM, 12 address bits give 12 + 8
    // + 1 = 21 inputs and push Di0 to 12 and "|R/W" to 20.
    rom->SetAddressBits(16);
    EXPECT_EQ(rom->MemorySize(), 65536);
    ram->SetAddressBits(12);
    EXPECT_EQ(ram->InputCount, 21);
    EXPECT_EQ(ram->Input(12).Name, QStringLiteral("Di0"));
    EXPECT_EQ(ram->Input(20).Name, QStringLiteral("|R/W"));
}

TEST(RamRom, RamWritesOnTheFallingEdgeAndReadsWhileHigh)
{
    auto ram = MakeRam();
    InputDriver in(*ram);
    // Index of "|R/W" with the default 8 address and 8 data inputs.
    const int rw = 16;
    ram->SimStart();
    in.SetWord(0, 8, 3);
    in.SetWord(8, 8, 0x5A);
    in.Set(rw, true);
    // Reading address 3 while HIGH shows the still empty byte, 0.
    ram->Calculate();
    EXPECT_EQ(OutputWord(*ram, 0, 8), 0);
    in.Set(rw, false); // falling: write
    ram->Calculate();
    EXPECT_EQ(ram->Memory()[3], 0x5A);
    EXPECT_EQ(OutputWord(*ram, 0, 8), 0); // the last byte read stays
    in.SetWord(8, 8, 0x11);
    ram->Calculate(); // LOW level: no second write
    EXPECT_EQ(ram->Memory()[3], 0x5A);
    in.Set(rw, true);
    ram->Calculate();
    EXPECT_EQ(OutputWord(*ram, 0, 8), 0x5A);
    // "D6", "D4", "D3" and "D1" HIGH.
    const bool expected[8] = {false, true, false, true, true, false, true, false};
    for (int out = 0; out < 8; ++out)
        EXPECT_EQ(OutputHigh(*ram, out), expected[out]) << ram->Output(out).Name.toStdString();
}

// Open inputs read HIGH, so the address is 255 and "|R/W" never falls; whatever the data inputs
// carry, only reads happen.
TEST(RamRom, RamWithOpenReadWriteOnlyReads)
{
    auto ram = MakeRam();
    InputDriver in(*ram);
    ram->Memory()[255] = 0x81;
    ram->SimStart();
    for (int data : {0, 0xFF, 0x42}) {
        in.SetWord(8, 8, data);
        ram->Calculate();
    }
    EXPECT_EQ(ram->Memory()[255], 0x81); // all address inputs open: 255
    EXPECT_EQ(OutputWord(*ram, 0, 8), 0x81);
}

// The last row returns to address 0 after 65535, so every output must fall again from all ones.
TEST(RamRom, RomBitPatterns)
{
    auto rom = MakeRom();
    rom->SetAddressBits(16);
    struct Row {
        int address;
        uint8_t byte;
    } rows[] = {{0, 0x00}, {1, 0x01}, {2, 0x80}, {1023, 0xA5}, {40000, 0x3C}, {65535, 0xFF}, {0, 0x00}};
    for (const Row &row : rows)
        rom->Memory()[row.address] = row.byte;
    InputDriver in(*rom);
    rom->SimStart();
    for (const Row &row : rows) {
        in.SetWord(0, 16, row.address);
        rom->Calculate();
        EXPECT_EQ(OutputWord(*rom, 0, 8), row.byte) << row.address;
    }
    // Only changes are written: a pin changed from outside stays.
    rom->Output(0).Value = 5;
    rom->Calculate();
    EXPECT_TRUE(OutputHigh(*rom, 0));
}

// The file name is added to the hint only with AutoLoad set and only when the path has a name
// after its last backslash.
TEST(RamRom, Hint)
{
    auto ram = MakeRam();
    EXPECT_TRUE(ram->GetHint().endsWith(QStringLiteral("\r256 Bytes")));
    ram->FileName = QStringLiteral("C:\\Daten\\inhalt.txt");
    EXPECT_TRUE(ram->GetHint().endsWith(QStringLiteral("\r256 Bytes")));
    ram->AutoLoad = true;
    EXPECT_TRUE(ram->GetHint().endsWith(QStringLiteral("\r256 Bytes\rinhalt.txt")));
    ram->FileName = QStringLiteral("C:\\Daten\\");
    EXPECT_TRUE(ram->GetHint().endsWith(QStringLiteral("\r256 Bytes")));
}

// The record after the common part: RAM flag, name, bytes; ROM bytes,
// flag, name.
TEST(RamRom, RecordLayout)
{
    // Memory() is larger than MemorySize(); index 256 lies beyond the 256-byte size and must not
    // be stored.
    auto ram = MakeRam();
    ram->AutoLoad = true;
    ram->FileName = QStringLiteral("M.TXT");
    ram->Memory()[0] = 0xAB;
    ram->Memory()[255] = 0x01;
    ram->Memory()[256] = 0x77; // beyond the size: not stored
    QByteArray all, common;
    ValueWriter w(all);
    ram->SaveToStream(w);
    ValueWriter c(common);
    // The qualified call writes only the common part, so mid(common.size()) leaves the class's own
    // tail.
    ram->TIOBauteil::SaveToStream(c);
    // Tail for the RAM: flag and name first, then exactly 256 bytes, 0xAB at 0, 254 zeros for
    // 1..254, 0x01 at 255.
    QByteArray tail = Bytes({0x09, 0x06, 0x05, 'M', '.', 'T', 'X', 'T', 0xAB});
    tail += QByteArray(254, '\0');
    tail += char(0x01);
    EXPECT_EQ(all.mid(common.size()).toHex(' '), tail.toHex(' '));

    auto rom = MakeRom();
    rom->Memory()[1023] = 0xEE;
    QByteArray romAll, romCommon;
    ValueWriter rw(romAll);
    rom->SaveToStream(rw);
    ValueWriter rc(romCommon);
    rom->TIOBauteil::SaveToStream(rc);
    // ROM tail: its 1024 bytes come first, 1023 zeros and 0xEE, then flag and name.
    QByteArray romTail(1023, '\0');
    romTail += char(0xEE);
    romTail += Bytes({0x08, 0x06, 0x00});
    EXPECT_EQ(romAll.mid(romCommon.size()).toHex(' '), romTail.toHex(' '));

    // Round trips, each followed by another value that must still read.
    for (TBTSpeicher *m : {static_cast<TBTSpeicher *>(ram.get()), static_cast<TBTSpeicher *>(rom.get())}) {
        SCOPED_TRACE(m->ClassName().toStdString());
        QByteArray bytes;
        ValueWriter writer(bytes);
        m->SaveToStream(writer);
        // The trailing -5 proves LoadFromStream reads exactly one record and stops before the next
        // value.
        writer.WriteInteger(-5);
        auto back = MakeRegistered<TBTSpeicher>(m->ClassName());
        ValueReader reader(bytes);
        back->LoadFromStream(reader, 41);
        EXPECT_EQ(reader.ReadInteger(), -5);
        EXPECT_EQ(back->AutoLoad, m->AutoLoad);
        EXPECT_EQ(back->FileName, m->FileName);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(back->Memory()), m->MemorySize()),
                  QByteArray(reinterpret_cast<const char *>(m->Memory()), m->MemorySize()));
        EXPECT_EQ(back->Memory()[256], 0); // nothing beyond the size
    }
}

// The common part of a version-1 record: record version, position, pin
// counts and the mirror flag; no pin flags, no label.
void WriteVersion1Common(ValueWriter &w, int inputs)
{
    // Record version 0, then position 100/200, the given input count, 8 outputs and mirror false.
    w.WriteInteger(0);
    w.WriteInteger(100);
    w.WriteInteger(200);
    // The input count sets the size: RAM 2^(inputs - 9), ROM 2^inputs; 18 gives a 512-byte RAM, 8
    // a 256-byte ROM.
    w.WriteInteger(inputs);
    w.WriteInteger(8);
    w.WriteBoolean(false);
}

TEST(RamRom, OldRecords)
{
    // Version 1: the RAM record ends after the common part; the ROM still
    // has its bytes.
    QByteArray bytes;
    ValueWriter w(bytes);
    WriteVersion1Common(w, 18);
    // No memory follows for the RAM, so the next value read must be 77 and the byte set at 7
    // before loading stays.
    w.WriteInteger(77);
    auto ram = MakeRam();
    ram->Memory()[7] = 9;
    ValueReader r(bytes);
    ram->LoadFromStream(r, 1);
    EXPECT_EQ(r.ReadInteger(), 77);
    EXPECT_EQ(ram->MemorySize(), 512);
    EXPECT_EQ(ram->Memory()[7], 9); // nothing read over it

    QByteArray romBytes;
    ValueWriter rw(romBytes);
    WriteVersion1Common(rw, 8);
    QByteArray memory(256, '\0');
    memory[7] = 9;
    rw.WriteRawBytes(memory);
    rw.WriteInteger(78);
    auto rom = MakeRom();
    // Set before loading to show that a version-1 ROM record leaves the flag untouched.
    rom->AutoLoad = true;
    ValueReader rr(romBytes);
    rom->LoadFromStream(rr, 1);
    EXPECT_EQ(rr.ReadInteger(), 78);
    EXPECT_EQ(rom->MemorySize(), 256);
    EXPECT_EQ(rom->Memory()[7], 9);
    EXPECT_TRUE(rom->AutoLoad); // the flag is not in the old record

    // A damaged count in an old record is refused as well.
    QByteArray bad;
    ValueWriter bw(bad);
    // 5 inputs give 5 - 9 address bits for a RAM, outside its range, so loading throws.
    WriteVersion1Common(bw, 5);
    ValueReader br(bad);
    EXPECT_THROW(MakeRam()->LoadFromStream(br, 1), StreamError);
}

// The memory size follows the stored input count: a count outside the
// class's range is refused before a byte is read.
TEST(RamRom, DamagedPinCountIsRefused)
{
    // The table shows the ranges: RAM 17..25 inputs (8..16 address bits), ROM 8..16; every count
    // outside them is refused.
    struct Row {
        bool ram;
        int inputs;
        bool accepted;
    } rows[] = {
        {true, 17, true}, {true, 25, true}, {true, 16, false}, {true, 26, false}, {true, 3, false}, {true, 0, false},
        {false, 8, true}, {false, 16, true}, {false, 7, false}, {false, 17, false}, {false, 1000, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.inputs) + (row.ram ? " RAM" : " ROM"));
        std::unique_ptr<TBTSpeicher> m;
        if (row.ram)
            m = MakeRam();
        else
            m = MakeRom();
        // The damaged count goes in through the plain pin setter, the memory
        // bytes of the size before the damage follow.
        const int size = m->MemorySize();
        m->TIOBauteil::SetInputCount(row.inputs);
        QByteArray bytes;
        ValueWriter w(bytes);
        m->TIOBauteil::SaveToStream(w);
        if (row.ram) {
            w.WriteBoolean(false);
            w.WriteString(QString());
        }
        // An accepted count gets exactly its size in bytes, e.g. RAM 25 gives 1 << 16 = 65536 and
        // ROM 8 gives 256; a refused count gets the old size, which is never reached.
        w.WriteRawBytes(QByteArray(row.accepted ? 1 << (row.inputs - (row.ram ? 9 : 0)) : size, '\0'));
        if (!row.ram) {
            w.WriteBoolean(false);
            w.WriteString(QString());
        }
        std::unique_ptr<TBTSpeicher> back;
        if (row.ram)
            back = MakeRam();
        else
            back = MakeRom();
        ValueReader r(bytes);
        if (row.accepted) {
            EXPECT_NO_THROW(back->LoadFromStream(r, 41));
            // AtEnd proves the bytes, flag and name were all consumed at the size from the count.
            EXPECT_TRUE(r.AtEnd());
        } else {
            EXPECT_THROW(back->LoadFromStream(r, 41), StreamError);
        }
    }
}

// Pairs of upper-case hex digits make bytes, taken from the start of a run ("1AB" gives 0x1A),
// lower-case letters give none, a pair never spans a line break, and Scan stops at the buffer size
// and returns the count.
TEST(MemoryFiles, Scan)
{
    struct Row {
        const char *text;
        int size;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"3F 00 A1", 256, {0x3F, 0x00, 0xA1}},
        {"3F00A1", 256, {0x3F, 0x00, 0xA1}},
        {"ab", 256, {}},
        {"AB1", 256, {0xAB}},
        {"1AB", 256, {0x1A}},
        {"A\r\nB", 256, {}},
        {"12\r\n34\n56\r\n", 256, {0x12, 0x34, 0x56}},
        {"FF,0x10;G1 7E", 256, {0xFF, 0x10, 0x7E}},
        {"0102030405", 3, {1, 2, 3}},
        {"", 256, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        // Pre-filled with 0xEE, so the check below proves that every byte past the count is
        // cleared to 0.
        std::vector<uint8_t> buffer(size_t(row.size), 0xEE);
        const int n = MemoryFile::Scan(QByteArray(row.text), buffer.data(), row.size);
        ASSERT_EQ(n, int(row.bytes.size()));
        for (int i = 0; i < row.size; ++i)
            EXPECT_EQ(buffer[size_t(i)], i < n ? row.bytes[size_t(i)] : 0) << i; // the rest is cleared
    }
}

TEST(MemoryFiles, WriteReadsBackAndStopsAtTheSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mem.txt"));
    std::vector<uint8_t> bytes(512);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7 + 3);
    ASSERT_TRUE(MemoryFile::Write(path, bytes.data(), 512));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each byte is written as two hex digits and CRLF, 4 characters, so 512 bytes make a 2048-byte
    // file.
    EXPECT_EQ(file.read(8), QByteArray("03\r\n0A\r\n"));
    EXPECT_EQ(file.size(), 512 * 4);
    file.close();

    std::vector<uint8_t> back(512);
    EXPECT_EQ(MemoryFile::Read(path, back.data(), 512), 512);
    EXPECT_EQ(back, bytes);
    std::vector<uint8_t> small(256);
    // A buffer smaller than the file takes only the first 256 bytes and reports 256.
    EXPECT_EQ(MemoryFile::Read(path, small.data(), 256), 256);
    EXPECT_TRUE(std::equal(small.begin(), small.end(), bytes.begin()));

    QString error;
    // A failed read returns -1 and fills the error text; a failed write returns false.
    EXPECT_EQ(MemoryFile::Read(dir.filePath(QStringLiteral("none.txt")), back.data(), 512, &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(MemoryFile::Read(dir.path(), back.data(), 512, &error), -1); // a folder is no memory file
    EXPECT_FALSE(MemoryFile::Write(dir.filePath(QStringLiteral("no/such/folder/x.txt")), bytes.data(), 4, &error));
}

// The memory file's messages have the same form as every other file
// message, "... (reason).", the reason in the current language.
TEST(MemoryFileMessages, ReadAndWriteFailuresGiveTheReasonInBrackets)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("fehlt.txt"));
    const QString folder = dir.filePath(QStringLiteral("Ordner"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString noFolder = dir.filePath(QStringLiteral("kein/mem.txt"));
    std::vector<uint8_t> memory(16);
    const auto read = [&](const QString &path) {
        QString error;
        EXPECT_EQ(MemoryFile::Read(path, memory.data(), int(memory.size()), &error), -1);
        return error;
    };
    const auto write = [&](const QString &path) {
        QString error;
        EXPECT_FALSE(MemoryFile::Write(path, memory.data(), int(memory.size()), &error));
        return error;
    };
    // Language 0 is German, 1 English, 2 French; read failures name a memory file, write failures
    // just a file.
    const struct {
        uint8_t language;
        QString missing, folder, noFolder;
    } cases[] = {
        {0, QStringLiteral("Die Speicherdatei \"%1\" kann nicht gelesen werden (Datei oder Ordner nicht gefunden)."),
         QStringLiteral("Die Speicherdatei \"%1\" kann nicht gelesen werden (Ist ein Ordner)."),
         QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden (Datei oder Ordner nicht gefunden).")},
        {1, QStringLiteral("The memory file \"%1\" cannot be read (No such file or directory)."),
         QStringLiteral("The memory file \"%1\" cannot be read (Is a directory)."),
         QStringLiteral("The file \"%1\" cannot be written (No such file or directory).")},
        {2, QStringLiteral("Le fichier mémoire \"%1\" ne peut pas être lu (Fichier ou dossier introuvable)."),
         QStringLiteral("Le fichier mémoire \"%1\" ne peut pas être lu (Est un dossier)."),
         QStringLiteral("Le fichier \"%1\" ne peut pas être écrit (Fichier ou dossier introuvable).")},
    };
    ScopedLanguage scoped;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << int(c.language));
        Sprachen::SetLanguageIndex(c.language);
        EXPECT_EQ(read(missing), c.missing.arg(missing));
        EXPECT_EQ(read(folder), c.folder.arg(folder));
        EXPECT_EQ(write(noFolder), c.noFolder.arg(noFolder));
    }
}

TEST(MemoryFileMessages, ASaveOverAReadOnlyFileNamesItInTheCurrentLanguage)
{
    // The first lambda creates the file by a normal write of 2 bytes and returns its path; the
    // second writes over it and hands back success and message as a SaveOutcome.
    testsupport::ExpectReadOnlySavesNameTheirReason({
        {"memory file",
         [](const QString &folder) {
             const QString path = QDir(folder).filePath(QStringLiteral("rom.txt"));
             const uint8_t bytes[] = {0x12, 0x34};
             EXPECT_TRUE(MemoryFile::Write(path, bytes, 2));
             return path;
         },
         [](const QString &path) {
             const uint8_t bytes[] = {0x56};
             QString error;
             return testsupport::SaveOutcome(MemoryFile::Write(path, bytes, 1, &error), error);
         }},
    });
}

TEST(RamRom, AutoLoadAtStart)
{
    // Reports are collected by the scoped editor; the script answers Cancel if an editor is shown.
    ScopedMemoryEditor editor([](THexEditorData &) { return MemoryEditor::mrCancel; });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rom.txt"));
    // Holds 3 bytes, 0x10, 0x20, 0x30, spread over two lines.
    WriteText(path, "10 20\r\n30\r\n");
    auto rom = MakeRom();
    std::fill_n(rom->Memory(), rom->MemorySize(), uint8_t(0x55));
    // The name is stored in native separator form, as a user would enter it.
    rom->FileName = QDir::toNativeSeparators(path);

    rom->SimStart(); // no auto-load: contents stay
    EXPECT_EQ(rom->Memory()[0], 0x55);

    rom->AutoLoad = true;
    rom->SimStart();
    EXPECT_EQ(rom->Memory()[0], 0x10);
    EXPECT_EQ(rom->Memory()[2], 0x30);
    EXPECT_EQ(rom->Memory()[3], 0x00); // the rest of the size is cleared
    EXPECT_TRUE(editor.Reports.isEmpty());

    // A missing file and a folder are reported once and keep the contents.
    rom->Memory()[0] = 0x99;
    for (const QString &bad : {dir.filePath(QStringLiteral("missing.txt")), dir.path()}) {
        rom->FileName = bad;
        editor.Reports.clear();
        rom->SimStart();
        EXPECT_EQ(rom->Memory()[0], 0x99);
        EXPECT_EQ(editor.Reports.size(), 1);
        // Each report begins with the component's name, here "ROM0".
        EXPECT_TRUE(editor.Reports.value(0).startsWith(QStringLiteral("ROM0: ")));
        EXPECT_FALSE(rom->LastLoadError().isEmpty());
        // Stopping the run adds no second report for the same failure.
        rom->SimStop();
        EXPECT_EQ(editor.Reports.size(), 1);
    }
}

// Two runs of a RAM without a file: what the first run wrote is read in the
// second.
TEST(RamRom, TwoConsecutiveRuns)
{
    auto ram = MakeRam();
    InputDriver in(*ram);
    const int rw = 16;
    ram->SimStart();
    in.SetWord(0, 8, 10);
    in.SetWord(8, 8, 0xC3);
    in.Set(rw, true);
    ram->Calculate();
    in.Set(rw, false);
    ram->Calculate();
    // With no file, the contents survive SimStop and the next SimStart.
    ram->SimStop();

    ram->SimStart();
    // "|R/W" LOW in the first step writes nothing: the previous level is LOW.
    in.SetWord(8, 8, 0x00);
    ram->Calculate();
    EXPECT_EQ(ram->Memory()[10], 0xC3);
    in.Set(rw, true);
    ram->Calculate();
    EXPECT_EQ(OutputWord(*ram, 0, 8), 0xC3);
}

TEST(RamRom, EditorOkWritesCancelKeeps)
{
    // seen keeps a copy of the data as the editor received it, before the script changes it.
    THexEditorData seen;
    int answer = MemoryEditor::mrCancel;
    ScopedMemoryEditor editor([&](THexEditorData &data) {
        seen = data;
        // SizeEntry 0 stands for the default 256 bytes, as the first check below shows.
        data.SizeEntry = 2; // 1k
        data.AutoLoad = true;
        data.FileName = QStringLiteral("a.txt");
        data.DisplayMode = 1;
        data.RunTimeAdjustable = true;
        data.Buffer[0] = char(0x12);
        data.Buffer[1023] = char(0x34);
        return answer;
    });
    auto ram = MakeRam();
    ram->SetLabel(QStringLiteral("Speicher"));
    ram->Memory()[5] = 0x66;
    ram->Memory()[300] = 0x77; // beyond the size: the editor does not see it

    // Cancel leaves size, flag and contents untouched although the script changed its copy.
    EXPECT_EQ(ram->EditProperties(), MemoryEditor::mrCancel);
    EXPECT_EQ(seen.Caption, QStringLiteral("Speicher"));
    EXPECT_EQ(seen.HelpId, 18385);
    EXPECT_EQ(seen.SizeEntry, 0);
    EXPECT_TRUE(seen.DesignTime);
    EXPECT_EQ(uint8_t(seen.Buffer[5]), 0x66);
    EXPECT_EQ(uint8_t(seen.Buffer[300]), 0);
    EXPECT_EQ(ram->InputCount, 17);
    EXPECT_FALSE(ram->AutoLoad);
    EXPECT_EQ(ram->Memory()[0], 0);

    answer = MemoryEditor::mrOK;
    EXPECT_EQ(ram->EditProperties(), MemoryEditor::mrOK);
    // 1024 bytes need 10 address bits, plus 8 data inputs and "|R/W".
    EXPECT_EQ(ram->InputCount, 10 + 9);
    EXPECT_EQ(ram->MemorySize(), 1024);
    EXPECT_TRUE(ram->AutoLoad);
    EXPECT_EQ(ram->FileName, QStringLiteral("a.txt"));
    EXPECT_EQ(ram->DisplayMode, 1);
    EXPECT_TRUE(ram->RunTimeAdjustable);
    EXPECT_EQ(ram->Memory()[0], 0x12);
    EXPECT_EQ(ram->Memory()[1023], 0x34);
    // The editor's buffer held 0 at 300 because it was filled only up to the old 256-byte size,
    // and the new contents come from that buffer.
    EXPECT_EQ(ram->Memory()[300], 0); // the enlarged part comes from the editor
    EXPECT_TRUE(seen.RunTimeShown);

    // Release 3.0's files keep no run-time flag: the editor does not offer
    // it, and what it hands back does not change the flag.
    {
        const Release::Scoped release30(Release::Release30());
        auto old = MakeRam();
        EXPECT_EQ(old->EditProperties(), MemoryEditor::mrOK);
        EXPECT_FALSE(seen.RunTimeShown);
        EXPECT_TRUE(seen.DesignTime);
        EXPECT_FALSE(old->RunTimeAdjustable);
    }

    // During a run the size stays.
    auto rom = MakeRom();
    // Marks the simulation as running until the end of the test, so the editor is offered outside
    // design time.
    MainState::ScopedFlag running(MainState::SimulationRunning, true);
    EXPECT_EQ(rom->EditProperties(), MemoryEditor::mrOK);
    EXPECT_FALSE(seen.DesignTime);
    EXPECT_FALSE(seen.RunTimeShown);
    // The ROM's 1024 bytes show as entry 2; the script's size choice is not applied while running,
    // but its bytes are.
    EXPECT_EQ(seen.SizeEntry, 2);
    EXPECT_EQ(rom->InputCount, 10);
    EXPECT_EQ(rom->Memory()[0], 0x12);
}

} // namespace
