/*
 * Drives the byte file reader and writer components directly: tests set input bits through the
 * fixture's drivers and call Calculate, and only the last test places a component in a circuit.
 * Clock gives one full period on a chosen input. Byte turns outputs 1 to 8 back into a number,
 * with output 1 as the most significant bit. Run messages are collected so that tests can count
 * reports. The tests cover reading and end of file, reset, a missing file, appending across runs,
 * keeping writes inside the data folder, failure reports, pins, records, dialogs and a project the
 * user refused.
 */
#include "PanelIoTestSupport.h"
#include "support/TestSupport.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/sheet/Platine.h"
#include "support/SimHarness.h"
#include <QTemporaryDir>
#include <QDir>
#include <QFile>

using testsupport::FileBytes;
using testsupport::kUnreadableFile;

using namespace paneliotest;

namespace {

class FileComponents : public PanelIoTest {
protected:
    void SetUp() override
    {
        PanelIoTest::SetUp();
        RunMessages::SetReporter([this](const QString &m) { reports << m; });
    }
    void TearDown() override
    {
        RunMessages::SetReporter({});
        PanelIoTest::TearDown();
    }
    // Creates the parent folders first, so a path inside "Data" can be written before any
    // component made that folder.
    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // One clock period: rising, then falling edge.
    void Clock(TIOBauteil &c, int clockInput)
    {
        drivers.Bit(c, clockInput, true);
        c.Calculate();
        drivers.Bit(c, clockInput, false);
        c.Calculate();
    }
    // Outputs 1 to 8 are D7 to D0. For 0x81, D7 and D0 are high, which gives 128 + 1 = 129.
    static int Byte(const TBTFileRead &r)
    {
        int v = 0;
        for (int o = 1; o <= 8; ++o)
            v = v * 2 + High(r, o);
        return v;
    }

    QStringList reports;
};

TEST_F(FileComponents, ReaderShowsEachByteThenTheEnd)
{
    WriteFile(DataPath(QStringLiteral("three.bin")), QByteArray("\x81\x00\x7f", 3));
    auto r = Make<TBTFileRead>("TBTFileRead");
    // A different folder and different case; only the file part is used to find "three.bin" in the
    // data folder, and the name is rewritten to that path.
    r->FileName = QStringLiteral("C:\\Somewhere\\THREE.BIN"); // found in "Data" by its file part
    r->SimStart();
    for (int expected : {0x81, 0x00, 0x7F}) {
        Clock(*r, 0);
        EXPECT_TRUE(High(*r, TBTFileRead::kNotEof));
        EXPECT_EQ(Byte(*r), expected);
    }
    // After the third byte, a further clock drops "/EOF" and shows byte 0.
    Clock(*r, 0);
    EXPECT_FALSE(High(*r, TBTFileRead::kNotEof));
    EXPECT_EQ(Byte(*r), 0);
    EXPECT_EQ(r->FileName, DataPath(QStringLiteral("three.bin")));
}

TEST_F(FileComponents, ReaderResetHeldLowReadsNothingUntilHigh)
{
    WriteFile(DataPath(QStringLiteral("Bytes.txt")), "AB");
    auto r = Make<TBTFileRead>("TBTFileRead");
    r->SimStart();
    Clock(*r, 0);
    EXPECT_EQ(Byte(*r), 'A');
    // Input 1 is the reset; held low, it puts the reader back to position 0 at each rising edge
    // and reads nothing.
    drivers.Bit(*r, 1, false);
    Clock(*r, 0); // the reset at the rising edge
    EXPECT_EQ(Byte(*r), 0);
    EXPECT_EQ(r->ReadPosition, 0);
    Clock(*r, 0);
    EXPECT_EQ(r->ReadPosition, 0);
    drivers.Bit(*r, 1, true);
    Clock(*r, 0);
    EXPECT_EQ(Byte(*r), 'A');
}

TEST_F(FileComponents, ReaderOfAMissingFileIsAtItsEnd)
{
    auto r = Make<TBTFileRead>("TBTFileRead");
    r->FileName = QStringLiteral("nothing.bin");
    r->SimStart();
    Clock(*r, 0);
    EXPECT_FALSE(High(*r, TBTFileRead::kNotEof));
    EXPECT_EQ(Byte(*r), 0);
    // A missing file just reads as ended, with no report.
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(FileComponents, WriterAppendsTheInputByteAtRisingEdges)
{
    auto w = Make<TBTFileWrite>("TBTFileWrite");
    // Bits 0, 1 and 7 high give 1 + 2 + 128 = 0x83, written once per clock.
    for (int bit : {0, 1, 7})
        drivers.Bit(*w, bit, true);
    for (int bit : {2, 3, 4, 5, 6})
        drivers.Bit(*w, bit, false);
    w->SimStart();
    Clock(*w, TBTFileWrite::kClock);
    Clock(*w, TBTFileWrite::kClock);
    // The "Data" folder was created for the default name.
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("BYTES.TXT")), kUnreadableFile), QByteArray("\x83\x83"));
    // Bytes are appended across runs.
    w->SimStop();
    // A new run appends to the file. With bit 7 low the next byte is 0x03.
    w->SimStart();
    drivers.Bit(*w, 7, false);
    Clock(*w, TBTFileWrite::kClock);
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("BYTES.TXT")), kUnreadableFile), QByteArray("\x83\x83\x03"));
    // "/RST" LOW at a falling edge empties the file; while it stays LOW
    // nothing is written.
    drivers.Bit(*w, TBTFileWrite::kReset, false);
    Clock(*w, TBTFileWrite::kClock);
    Clock(*w, TBTFileWrite::kClock);
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("BYTES.TXT")), kUnreadableFile), QByteArray());
    drivers.Bit(*w, TBTFileWrite::kReset, true);
    Clock(*w, TBTFileWrite::kClock); // enabled at the falling edge
    Clock(*w, TBTFileWrite::kClock);
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("BYTES.TXT")), kUnreadableFile), QByteArray("\x03"));
    EXPECT_TRUE(reports.isEmpty());
}

// Names from a project cannot reach outside the data folder.
TEST_F(FileComponents, WriterKeepsToTheDataFolder)
{
    const QString outside = folder.filePath(QStringLiteral("outside.txt"));
    WriteFile(outside, "keep");
    auto w = Make<TBTFileWrite>("TBTFileWrite");
    // An absolute path outside and both relative escapes all map to "outside.txt" inside the data
    // folder.
    for (const QString &name : {outside, QStringLiteral("..\\outside.txt"), QStringLiteral("../outside.txt")}) {
        w->FileName = name;
        EXPECT_EQ(w->TargetPath(), DataPath(QStringLiteral("outside.txt"))) << name.toStdString();
    }
    w->SimStart();
    drivers.Bit(*w, TBTFileWrite::kReset, false);
    Clock(*w, TBTFileWrite::kClock);
    drivers.Bit(*w, TBTFileWrite::kReset, true);
    Clock(*w, TBTFileWrite::kClock);
    drivers.Bit(*w, 0, true);
    Clock(*w, TBTFileWrite::kClock);
    // The outside file is untouched, and the one clocked byte went into the data folder.
    EXPECT_EQ(FileBytes(outside, kUnreadableFile), QByteArray("keep"));
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("outside.txt")), kUnreadableFile).size(), 1);

    // A link in the data folder is not replaced by "create new file".
    QFile::remove(DataPath(QStringLiteral("outside.txt")));
    ASSERT_TRUE(QFile::link(outside, DataPath(QStringLiteral("outside.txt"))));
    // "create new file" must leave the link's target with its content.
    w->CreateNewFile();
    EXPECT_EQ(FileBytes(outside, kUnreadableFile).left(4), QByteArray("keep"));
}

// A file that cannot be written is reported once per run; the run goes on.
TEST_F(FileComponents, WriterReportsAFailureOncePerRun)
{
    // A file named "Data" stands where the folder belongs, so the folder cannot be made.
    WriteFile(folder.filePath(QStringLiteral("Data")), "a file where the folder should be");
    auto w = Make<TBTFileWrite>("TBTFileWrite");
    w->SimStart();
    for (int i = 0; i < 3; ++i)
        Clock(*w, TBTFileWrite::kClock);
    EXPECT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.value(0).contains(QStringLiteral("kann nicht geschrieben werden"))) << reports.value(0).toStdString();
    // The reason is the folder that cannot be made, not a file not found.
    EXPECT_TRUE(reports.value(0).contains(QStringLiteral("der Ordner \"Data\" kann nicht angelegt werden")))
        << reports.value(0).toStdString();
    // A new run allows one more report.
    w->SimStart();
    Clock(*w, TBTFileWrite::kClock);
    EXPECT_EQ(reports.size(), 2);
}

TEST_F(FileComponents, PinsRecordsAndDialogs)
{
    auto r = Make<TBTFileRead>("TBTFileRead");
    auto w = Make<TBTFileWrite>("TBTFileWrite");
    EXPECT_EQ(r->Output(0).Name, QStringLiteral("/EOF"));
    EXPECT_EQ(r->Output(1).Name, QStringLiteral("D7"));
    EXPECT_EQ(r->Output(8).Name, QStringLiteral("D0"));
    EXPECT_EQ(w->Input(0).Name, QStringLiteral("D0"));
    EXPECT_EQ(w->Input(8).Name, QStringLiteral("|CLK"));
    EXPECT_EQ(w->Input(9).Name, QStringLiteral("/RST"));
    EXPECT_EQ(r->FileName, Publics::ProgramFolder() + QStringLiteral("Data\\Bytes.txt"));
    EXPECT_EQ(w->FileName, QStringLiteral("DATA\\BYTES.TXT"));
    EXPECT_EQ(r->Praefix, QStringLiteral("FileRead"));
    EXPECT_EQ(w->Praefix, QStringLiteral("FileWrite"));
    EXPECT_TRUE(w->GetHint().endsWith(QStringLiteral("\rBYTES.TXT")));

    w->FileName = QStringLiteral("ä.bin");
    // The record is the component part followed by the file name. Both round trips must keep the
    // name.
    EXPECT_EQ(Record(*w), ComponentRecord(10, 0, w->Label) + testsupport::Bytes({6, 5, 0xE4, '.', 'b', 'i', 'n'}));
    EXPECT_EQ(RoundTrip(*w)->FileName, w->FileName);
    EXPECT_EQ(RoundTrip(*r)->FileName, r->FileName);

    // The writer's file row is a save-file row; the reader's is a plain file row.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(0).Kind, TPropKind::SaveFile);
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Datei [*.*]"));
        EXPECT_EQ(dlg.Row(0).Filter, QStringLiteral("Datei (*.*)|*.*"));
        EXPECT_EQ(dlg.Row(0).Width, 250);
        dlg.Value(0).Text = QStringLiteral("neu.bin");
        dlg.Choose(PropertyDialog::mrOK);
    };
    w->EditProperties();
    EXPECT_EQ(w->FileName, QStringLiteral("neu.bin"));
    user.OnShow = [](ScriptedPropertyDialog &dlg) { EXPECT_EQ(dlg.Row(0).Kind, TPropKind::File); };
    r->EditProperties();
}

} // namespace

namespace {

// A project the user did not trust writes nothing.
TEST_F(FileComponents, WriterOfARefusedProjectWritesNothing)
{
    TPlatine root;
    QTemporaryDir projectDir;
    auto *w = simharness::Place<TBTFileWrite>(root, 100, 100);
    // The question lists the writer's target once and refuses, so the review fails.
    OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &actors) {
        EXPECT_EQ(actors.size(), 1);
        EXPECT_TRUE(actors[0].endsWith(QStringLiteral("BYTES.TXT"))) << actors[0].toStdString();
        return false;
    });
    EXPECT_FALSE(OutsideTrust::ReviewProject(root, projectDir.path()));
    OutsideTrust::InstallQuestion({});
    // Even with a reset and enabled clock edges, a refused project writes nothing.
    w->SimStart();
    drivers.Bit(*w, TBTFileWrite::kReset, false);
    Clock(*w, TBTFileWrite::kClock);
    drivers.Bit(*w, TBTFileWrite::kReset, true);
    Clock(*w, TBTFileWrite::kClock);
    Clock(*w, TBTFileWrite::kClock);
    // Clears the refusal so that later tests are not affected.
    OutsideTrust::Reset();
    EXPECT_FALSE(QFile::exists(DataPath(QStringLiteral("BYTES.TXT"))));
}

} // namespace
