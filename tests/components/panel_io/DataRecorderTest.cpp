/*
 * Tests the measurement recorder. SimStart picks its file and empties it: under DataPath, or
 * beside the program in release 30. Each pulse on the add input, given by Add, appends one line of
 * the channel values joined by ';', optionally followed by time and date, and ended by CRLF.
 * Inputs are the channels first, then the add input at InputCount-2 and "/RST" at InputCount-1, so
 * one channel gives three inputs. The fixture makes one recorder per test with Now fixed, so time
 * and date columns can be compared, and collects run messages in reports. The second namespace
 * checks that trust decides whether any file is made.
 */
#include "PanelIoTestSupport.h"
#include "support/TestSupport.h"
#include "TrustSupport.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/sheet/Platine.h"
#include "support/FileSizeLimit.h"
#include "support/SimHarness.h"
#include "core/files/WinPath.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

using testsupport::FileBytes;
using testsupport::kUnreadableFile;

using namespace paneliotest;

namespace {

class DataRecorder : public PanelIoTest {
protected:
    void SetUp() override
    {
        PanelIoTest::SetUp();
        RunMessages::SetReporter([this](const QString &m) { reports << m; });
        rec = Make<TBTMesswertRecorder>("TBTMesswertRecorder");
        // A fixed clock makes the time and date columns predictable for Time() and the date check.
        rec->Now = [] { return QDateTime(QDate(2026, 12, 12), QTime(17, 5, 9)); };
    }
    void TearDown() override
    {
        RunMessages::SetReporter({});
        PanelIoTest::TearDown();
    }
    void Add()
    {
        // The add input is the second to last, just before "/RST".
        const int add = rec->InputCount - 2;
        // Add raises the input, steps, lowers it and steps again, so each call is one full pulse.
        drivers.Bit(*rec, add, true);
        rec->Calculate();
        drivers.Bit(*rec, add, false);
        rec->Calculate();
    }
    // Formats the fixed time the way the system locale and "HH:mm:ss" produce it.
    QString Time() const { return QLocale::system().toString(QTime(17, 5, 9), QStringLiteral("HH:mm:ss")); }

    std::unique_ptr<TBTMesswertRecorder> rec;
    QStringList reports;
};

TEST_F(DataRecorder, ThreeChannelsAndTheTimeOnALine)
{
    rec->Channels = 3;
    // Three channels plus the add input and "/RST" make five inputs.
    rec->SetInputCount(5);
    drivers.Set(*rec, 0, 1);
    drivers.Set(*rec, 1, 2.5);
    drivers.Set(*rec, 2, 3);
    // Input 4 is "/RST", held HIGH so the pulse can write.
    drivers.Bit(*rec, 4, true);
    rec->SimStart(); // the "Data" folder is made
    // The default prefix "Datei" gives Datei.TXT, and the file is empty right after the start.
    EXPECT_EQ(rec->CurrentFileName, DataPath(QStringLiteral("Datei.TXT")));
    EXPECT_EQ(FileBytes(rec->CurrentFileName, kUnreadableFile), QByteArray());
    Add();
    // Each channel is formatted by its own format. The line is compared as Latin-1 bytes.
    const QString expected = rec->Formats[0].FormatValue(1) + u';' + rec->Formats[1].FormatValue(2.5) + u';' +
                             rec->Formats[2].FormatValue(3) + u';' + Time() + QStringLiteral("\r\n");
    EXPECT_EQ(FileBytes(rec->CurrentFileName, kUnreadableFile), expected.toLatin1());
    EXPECT_EQ(rec->Formats[1].FormatValue(2.5), QStringLiteral(" 0002,50"));
    // The date column follows the time.
    rec->DateColumn = true;
    Add();
    EXPECT_TRUE(QString::fromLatin1(FileBytes(rec->CurrentFileName, kUnreadableFile))
                    .endsWith(Time() + u';' + QLocale::system().toString(QDate(2026, 12, 12), QLocale::ShortFormat) +
                              QStringLiteral("\r\n")));
    // A new run starts with an empty file.
    rec->SimStop();
    rec->SimStart();
    EXPECT_EQ(FileBytes(rec->CurrentFileName, kUnreadableFile), QByteArray());
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(DataRecorder, Release30WritesBesideTheProgramWithPlainNumbers)
{
    // Release 30 is set only for this test.
    const Release::Scoped edition(Release::Release30());
    rec->TimeColumn = false;
    rec->Channels = 2;
    rec->SetInputCount(4);
    drivers.Set(*rec, 0, 1.5);
    drivers.Set(*rec, 1, -0.25);
    drivers.Bit(*rec, 3, true);
    rec->SimStart();
    // The file lies in the program folder itself, not in "Data".
    EXPECT_EQ(QFileInfo(rec->CurrentFileName).absolutePath(),
              QDir(WinPath::ToLocal(Publics::ProgramFolder())).absolutePath());
    Add();
    // Plain numbers use the system decimal point. Under a German locale, 1.5 and -0.25 become
    // "1,5;-0,25".
    const QString point = QLocale::system().decimalPoint();
    EXPECT_EQ(QString::fromLatin1(FileBytes(rec->CurrentFileName, kUnreadableFile)),
              QStringLiteral("1") + point + QStringLiteral("5;-0") + point + QStringLiteral("25\r\n"));
}

TEST_F(DataRecorder, AddHeldLowFromTheStartWritesNothingUntilItFalls)
{
    // Default recorder: one channel, the add input at 1, and "/RST" at 2.
    rec->TimeColumn = false;
    drivers.Set(*rec, 0, 7);
    drivers.Bit(*rec, 1, false);
    rec->SimStart();
    rec->Calculate();
    rec->Calculate();
    // Two steps with the add input LOW write no line.
    EXPECT_EQ(FileBytes(rec->CurrentFileName, kUnreadableFile), QByteArray());
    Add();
    // The channel value 7 in its default format is " 0007,00".
    EXPECT_EQ(FileBytes(rec->CurrentFileName, kUnreadableFile), QByteArray(" 0007,00\r\n"));
}

TEST_F(DataRecorder, NumberingContinuesInTheNextFreeFile)
{
    // Without overwrite, each start takes the next free number: Log1, then Log2, and a falling
    // "/RST" moves on to Log3.
    rec->Overwrite = false;
    rec->TimeColumn = false;
    rec->Prefix = QStringLiteral("Log");
    QDir().mkpath(DataPath(QString()));
    rec->SimStart();
    EXPECT_EQ(rec->CurrentFileName, DataPath(QStringLiteral("Log1.TXT")));
    rec->SimStop();
    rec->SimStart();
    EXPECT_EQ(rec->CurrentFileName, DataPath(QStringLiteral("Log2.TXT")));
    Add();
    drivers.Bit(*rec, 2, false); // "/RST" falls
    rec->Calculate();
    EXPECT_EQ(rec->CurrentFileName, DataPath(QStringLiteral("Log3.TXT")));
    Add(); // nothing while "/RST" stays LOW
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("Log3.TXT")), kUnreadableFile), QByteArray());
    // The pulse before "/RST" fell went to Log2, with the unset channel written as 0.
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("Log2.TXT")), kUnreadableFile), QByteArray(" 0000,00\r\n"));
    // With the overwrite flag the falling "/RST" empties the one file.
    rec->Overwrite = true;
    drivers.Bit(*rec, 2, true);
    rec->SimStart();
    Add();
    drivers.Bit(*rec, 2, false);
    rec->Calculate();
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("Log.TXT")), kUnreadableFile), QByteArray());
}

TEST_F(DataRecorder, TextChannelRecordsTheTextUnquoted)
{
    rec->TimeColumn = false;
    // An unformatted channel writes its text as is, with ';' unquoted. Each character becomes one
    // byte, as the expected bytes show.
    rec->Formats[0].Flags = formats::fkUnformatted;
    drivers.Text(*rec, 0, QStringLiteral("a;b ä€"));
    rec->SimStart();
    Add();
    EXPECT_EQ(FileBytes(rec->CurrentFileName, kUnreadableFile), QByteArray("a;b \xe4\x80\r\n"));
}

TEST_F(DataRecorder, PrefixStaysInsideTheDataFolder)
{
    // Only the last path part of the prefix is kept, so the file stays in the data folder as
    // evil.TXT. A prefix of ".." leaves no name, and no file is used.
    rec->Prefix = QStringLiteral("..\\..\\etc/evil");
    rec->SimStart();
    EXPECT_EQ(rec->CurrentFileName, DataPath(QStringLiteral("evil.TXT")));
    rec->Prefix = QStringLiteral("..");
    rec->SimStart();
    EXPECT_TRUE(rec->CurrentFileName.isEmpty());
    Add(); // no file: nothing written, nothing reported
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(DataRecorder, UnwritableFileIsReportedOncePerRun)
{
    // A plain file named "Data" stands where the data folder would be made, so the recorder's file
    // cannot be written.
    QFile blocker(folder.filePath(QStringLiteral("Data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    rec->SimStart();
    Add();
    Add();
    // Two failed lines give one report within a run. The next SimStart reports again.
    EXPECT_EQ(reports.size(), 1);
    rec->SimStart();
    EXPECT_EQ(reports.size(), 2);
}

// A line the disk takes only part of is not left cut in the file, where
// the next line would run on from it: the file keeps whole lines only, and
// the failure is told once.
TEST_F(DataRecorder, RefusedLineLeavesNoPartOfItInTheFile)
{
    drivers.Set(*rec, 0, 1);
    rec->SimStart();
    Add();
    const QByteArray line = FileBytes(rec->CurrentFileName, kUnreadableFile);
    ASSERT_TRUE(line.endsWith("\r\n"));
    // Starting again empties the file, so the limited run begins from zero bytes.
    rec->SimStart();
    // Room for five and a half lines: five whole lines fit and the sixth only in part. Eight Adds
    // then leave five lines and one report.
    const rlim_t limit = rlim_t(5 * line.size() + line.size() / 2);
    const auto run = testsupport::RunWithFileSizeLimit(limit, [&] {
        for (int i = 0; i < 8; ++i)
            Add();
        // The lambda's result is true only when exactly one report was made during the eight Adds.
        return reports.size() == 1;
    });
    EXPECT_EQ(run, testsupport::LimitedRun::Succeeded);
    EXPECT_EQ(FileBytes(rec->CurrentFileName, kUnreadableFile), line.repeated(5));
}

TEST_F(DataRecorder, RecordLayoutVersionsAndDialog)
{
    rec->Channels = 2;
    rec->SetInputCount(4);
    rec->Prefix = QStringLiteral("Mä");
    rec->Formats[1].Flags = formats::fkHex;
    QByteArray formats;
    ValueWriter fw(formats);
    rec->Formats[0].SaveToStream(fw);
    rec->Formats[1].SaveToStream(fw);
    // The expected bytes are the common record, the recorder's own fields and each channel format
    // as SaveToStream writes it, so the formats are built with the same writer.
    EXPECT_EQ(Record(*rec), ComponentRecord(4, 0, rec->Label) + testsupport::Bytes({2, 2, 6, 2, 'M', 0xE4, 8, 9, 9}) +
                                formats);
    auto back = RoundTrip(*rec);
    EXPECT_EQ(back->Channels, 2);
    EXPECT_EQ(back->InputCount, 4);
    // With two channels, input 2 is the add input.
    EXPECT_EQ(back->Input(2).Name, QStringLiteral("|Add"));
    EXPECT_EQ(back->Formats[1].Flags, formats::fkHex);
    // Before version 40 the record ends after the overwrite flag.
    // (nor does the component record carry the run-time flag and label).
    const QByteArray old = ComponentRecord(4, 0, rec->Label).left(13 + 4) +
                           testsupport::Bytes({2, 2, 6, 2, 'M', 0xE4, 8, 9, 9});
    auto older = Make<TBTMesswertRecorder>("TBTMesswertRecorder");
    ValueReader reader(old);
    older->LoadFromStream(reader, 39);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(older->Formats[1].Flags, formats::fkFixed);
    // A channel count out of range is a read error, not a crash.
    auto broken = Make<TBTMesswertRecorder>("TBTMesswertRecorder");
    QByteArray bad = Record(*broken);
    // own is the length of the common record, so bad[own] is the recorder's first own byte, which
    // is 2 in the default record. The byte after it is set to 40, and the load must throw
    // StreamError.
    const qsizetype own = ComponentRecord(3, 0, broken->Label).size();
    ASSERT_EQ(bad[own], 2);
    bad[own + 1] = 40;
    ValueReader badReader(bad);
    EXPECT_THROW(broken->LoadFromStream(badReader, 41), StreamError);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_GE(dlg.FindRow(QStringLiteral("Kanal 2")), 0);
        EXPECT_EQ(dlg.FindRow(QStringLiteral("Kanal 3")), -1);
        // Setting "Kanäle" to 5 gives five channels plus the add input and "/RST", so seven
        // inputs, with E5 at 4 and "/RST" at 6.
        dlg.Value(dlg.FindRow(QStringLiteral("Kanäle"))).Number = 5;
        dlg.Choose(PropertyDialog::mrOK);
    };
    rec->EditProperties();
    EXPECT_EQ(rec->InputCount, 7);
    EXPECT_EQ(rec->Input(4).Name, QStringLiteral("E5"));
    EXPECT_EQ(rec->Input(6).Name, QStringLiteral("/RST"));
    // The hint ends with a CR and the prefix in quotes.
    EXPECT_TRUE(rec->GetHint().endsWith(QStringLiteral("\r\"Mä\"")));
}

} // namespace

namespace {

// A project the user did not trust records nothing.
TEST_F(DataRecorder, RefusedProjectRecordsNothing)
{
    TPlatine root;
    QTemporaryDir projectDir;
    // The recorder placed on root is the one actor that ActorDescriptions lists.
    auto *placed = simharness::Place<TBTMesswertRecorder>(root, 100, 100);
    EXPECT_EQ(OutsideTrust::ActorDescriptions(root).size(), 1);
    EXPECT_FALSE(OutsideTrust::ReviewProject(root, projectDir.path())); // no question: refused
    EXPECT_FALSE(OutsideTrust::Allows(*placed));
    // The fixture's recorder came with the same project.
    EXPECT_FALSE(OutsideTrust::ReviewAdded(root, {rec.get()}, projectDir.path(), OutsideTrust::Subject::PastedPart));
    rec->Channels = 1;
    rec->SetInputCount(3);
    // One channel: the add input at 1 and "/RST" at 2, held HIGH so only the refusal can stop
    // writing.
    drivers.Bit(*rec, 2, true);
    rec->SimStart();
    Add();
    OutsideTrust::Reset();
    // The refused recorder chose no file name and made no Datei.TXT.
    EXPECT_TRUE(rec->CurrentFileName.isEmpty());
    EXPECT_FALSE(QFile::exists(DataPath(QStringLiteral("Datei.TXT"))));
    (void)placed;
}

// The run was started while the trust question was open: after "Yes" the
// recorder makes its file at the next step and records from then on.
TEST_F(DataRecorder, AYesDuringTheRunMakesTheFileAtTheNextStep)
{
    TrustReset trust;
    TPlatine root;
    QTemporaryDir projectDir;
    auto *placed = simharness::Place<TBTMesswertRecorder>(root, 100, 100);
    drivers.Bit(*placed, 2, true);
    // While the question is still open, the run starts and takes one step. No file is made yet,
    // then the question answers yes.
    OutsideTrust::InstallQuestion([&](OutsideTrust::Subject, const QString &, const QStringList &) {
        placed->SimStart();
        placed->Calculate();
        EXPECT_TRUE(placed->CurrentFileName.isEmpty());
        return true;
    });
    ASSERT_TRUE(OutsideTrust::ReviewProject(root, projectDir.path()));
    EXPECT_FALSE(QFile::exists(DataPath(QStringLiteral("Datei.TXT"))));
    placed->Calculate();
    EXPECT_EQ(placed->CurrentFileName, DataPath(QStringLiteral("Datei.TXT")));
    EXPECT_EQ(FileBytes(placed->CurrentFileName, kUnreadableFile), QByteArray());
    // A pulse by hand on the add input at 1 writes one line.
    drivers.Bit(*placed, 1, true);
    placed->Calculate();
    drivers.Bit(*placed, 1, false);
    placed->Calculate();
    EXPECT_TRUE(FileBytes(placed->CurrentFileName, kUnreadableFile).endsWith("\r\n"));
    // The file is made once: the next step leaves the line in it.
    placed->Calculate();
    EXPECT_FALSE(FileBytes(placed->CurrentFileName, kUnreadableFile).isEmpty());
    EXPECT_TRUE(reports.isEmpty());
}

} // namespace
