#include "PanelIoTestSupport.h"
#include "support/TestSupport.h"
#include "components/panel_io/recorders_data/BT_Sampler.h"
#include "core/files/FileErrors.h"
#include "support/FileSizeLimit.h"
#include "support/PrivateMounts.h"
#include "support/ReadOnlySaves.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <cstring>

using testsupport::FileBytes;
using testsupport::kUnreadableFile;

using namespace paneliotest;

namespace {

class Sampler : public PanelIoTest {
protected:
    void SetUp() override
    {
        PanelIoTest::SetUp();
        RunMessages::SetReporter([this](const QString &m) { reports << m; });
        s = Make<TBTSampler>("TBTSampler");
        s->Period = 10;
    }
    void TearDown() override
    {
        RunMessages::SetReporter({});
        PanelIoTest::TearDown();
    }
    // Channel k's input.
    void In(int k, Extended v) { drivers.Set(*s, 1 + k, v); }
    // Channel k's output.
    Extended Out(int k) const { return s->Output(s->Channels - k).Value; }
    bool Playing() const { return High(*s, s->Channels); }
    bool RecordingOut() const { return High(*s, s->Channels + 1); }
    void Step(int ms = 10)
    {
        clock.AdvanceMs(ms);
        s->Calculate();
    }
    static QByteArray Floats(std::initializer_list<float> values)
    {
        QByteArray b;
        for (float v : values) {
            char bytes[4];
            qToLittleEndian(v, bytes);
            b.append(bytes, 4);
        }
        return b;
    }
    // Records `periods` samples of the four channels: channel k carries
    // 10 * sample + k.
    void Record(int periods)
    {
        drivers.Bit(*s, TBTSampler::kRun, false);
        drivers.Bit(*s, TBTSampler::kPlayRecord, true);
        s->SimStart();
        s->Calculate();
        drivers.Bit(*s, TBTSampler::kRun, true);
        for (int i = 0; i < periods; ++i) {
            for (int k = 1; k <= 4; ++k)
                In(k, 10 * i + k);
            Step();
        }
        drivers.Bit(*s, TBTSampler::kRun, false);
        Step();
    }

    std::unique_ptr<TBTSampler> s;
    QStringList reports;
};

TEST_F(Sampler, FourChannelsOverTenPeriodsMakeA160ByteFile)
{
    s->UseSampleFile = true;
    Record(10);
    const QByteArray file = FileBytes(DataPath(QStringLiteral("SAMPLE.SMP")), kUnreadableFile);
    ASSERT_EQ(file.size(), 160);
    // Channel 1 first, little-endian single precision: 1.0f is 00 00 80 3F.
    EXPECT_EQ(file.left(16), testsupport::Bytes({0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40,
                                                  0x40, 0x00, 0x00, 0x80, 0x40}));
    EXPECT_EQ(file.right(4), Floats({94}));
    EXPECT_TRUE(reports.isEmpty());
}

// A period equal to the step takes a sample at every step, also for the
// periods whose length in seconds is not exact in floating point (1, 2, 4,
// 63, 64, 507 ms among them).
TEST_F(Sampler, PeriodEqualToTheStepSamplesAtEveryStep)
{
    s->UseSampleFile = true;
    for (int period : {1, 2, 4, 10, 63, 64, 507, 1000}) {
        SCOPED_TRACE(period);
        s->Period = period;
        drivers.Bit(*s, TBTSampler::kRun, false);
        drivers.Bit(*s, TBTSampler::kPlayRecord, true);
        s->SimStart();
        s->Calculate();
        drivers.Bit(*s, TBTSampler::kRun, true);
        for (int i = 0; i < 12; ++i)
            Step(period);
        drivers.Bit(*s, TBTSampler::kRun, false);
        Step(period);
        EXPECT_EQ(FileBytes(DataPath(QStringLiteral("SAMPLE.SMP")), kUnreadableFile).size(), 12 * 16);
    }
}

TEST_F(Sampler, ReplayWithFewerChannelsPlaysTheValuesInPairs)
{
    s->UseSampleFile = true;
    Record(2); // 1 2 3 4 / 11 12 13 14
    s->SetChannelCount(2);
    s->Loop = false;
    drivers.Bit(*s, TBTSampler::kPlayRecord, false);
    drivers.Bit(*s, TBTSampler::kRun, true);
    std::vector<std::pair<Extended, Extended>> played;
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_TRUE(Playing());
        EXPECT_FALSE(RecordingOut());
        played.emplace_back(Out(1), Out(2));
    }
    EXPECT_EQ(played, (std::vector<std::pair<Extended, Extended>>{{1, 2}, {3, 4}, {11, 12}, {13, 14}}));
    Step(); // the end of the data without the loop
    EXPECT_FALSE(s->Active);
    EXPECT_FALSE(Playing());
    In(1, 77);
    Step();
    EXPECT_EQ(Out(1), 77); // the outputs follow the inputs again
}

TEST_F(Sampler, LoopStartsAgainAndSamplesWaitForThePeriod)
{
    Record(2);
    drivers.Bit(*s, TBTSampler::kPlayRecord, false);
    drivers.Bit(*s, TBTSampler::kRun, true);
    s->Calculate(); // first sample at once
    EXPECT_EQ(Out(1), 1);
    Step(5); // half a period: nothing
    EXPECT_EQ(Out(1), 1);
    Step(5);
    EXPECT_EQ(Out(1), 11);
    Step(); // end of data: back to the start, the values stay
    EXPECT_EQ(Out(1), 11);
    EXPECT_TRUE(Playing());
    Step();
    EXPECT_EQ(Out(1), 1);
}

TEST_F(Sampler, UnconnectedSamplerRecordsAndOutputsFollowInputs)
{
    s->SimStart();
    In(3, 2.5);
    s->Calculate();
    EXPECT_TRUE(s->Recording);
    EXPECT_TRUE(RecordingOut());
    EXPECT_FALSE(Playing());
    EXPECT_EQ(Out(3), 2.5);
    s->SimStop();
    EXPECT_FALSE(RecordingOut());
    EXPECT_EQ(FileBytes(s->TemporaryFileName(), kUnreadableFile).size(), 16);
}

TEST_F(Sampler, StopDuringARecordingLeavesTheSampleFileAlone)
{
    s->UseSampleFile = true;
    Record(1);
    const QByteArray before = FileBytes(DataPath(QStringLiteral("SAMPLE.SMP")), kUnreadableFile);
    drivers.Bit(*s, TBTSampler::kRun, true);
    for (int i = 0; i < 3; ++i)
        Step();
    s->SimStop();
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("SAMPLE.SMP")), kUnreadableFile), before);
    EXPECT_EQ(FileBytes(s->TemporaryFileName(), kUnreadableFile).size(), 48);
    // A replay from the file brings back the saved recording ...
    drivers.Bit(*s, TBTSampler::kPlayRecord, false);
    s->SimStart();
    s->Calculate();
    EXPECT_EQ(FileBytes(s->TemporaryFileName(), kUnreadableFile), before);
    // ... one without the file plays the temporary recording.
    s->UseSampleFile = false;
    s->SimStop();
    s->SimStart();
    drivers.Bit(*s, TBTSampler::kPlayRecord, true);
    Record(3);
    drivers.Bit(*s, TBTSampler::kPlayRecord, false);
    drivers.Bit(*s, TBTSampler::kRun, true);
    Step();
    Step();
    EXPECT_EQ(Out(2), 12);
}

TEST_F(Sampler, SampleFileFoundBesideTheProjectAndSavesKeptInTheDataFolder)
{
    QTemporaryDir project;
    Publics::SetProjectFolder(project.path() + u'/');
    {
        QFile f(project.filePath(QStringLiteral("take.smp")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Floats({5, 6, 7, 8}));
    }
    s->UseSampleFile = true;
    s->SampleFileName = QStringLiteral("D:\\Old\\TAKE.SMP");
    drivers.Bit(*s, TBTSampler::kPlayRecord, false);
    s->SimStart();
    s->Calculate();
    EXPECT_EQ(Out(4), 8);
    EXPECT_EQ(s->SampleFileName, project.filePath(QStringLiteral("take.smp")));
    // A stored name that points elsewhere saves into the data folder.
    s->SampleFileName = QStringLiteral("/tmp/../etc/x.smp");
    EXPECT_EQ(s->SampleSavePath(), DataPath(QStringLiteral("x.smp")));
}

// Saving the sample file (the release-3.0 dialog's OK with "save" chosen)
// before anything was recorded or loaded leaves the stored file alone and
// says nothing: there is nothing to save.
TEST_F(Sampler, SavingBeforeAnyRecordingKeepsTheFileAndSaysNothing)
{
    ASSERT_TRUE(QDir().mkpath(DataPath(QString())));
    QFile f(DataPath(QStringLiteral("SAMPLE.SMP")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Floats({1, 2, 3, 4}));
    f.close();
    s->UseSampleFile = true;
    s->SaveSampleFile();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'|').toStdString();
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("SAMPLE.SMP"))), Floats({1, 2, 3, 4}));
}

TEST_F(Sampler, FailedSaveIsReportedOnce)
{
    QDir().mkpath(DataPath(QStringLiteral("SAMPLE.SMP"))); // a folder where the file should go
    s->UseSampleFile = true;
    Record(2);
    EXPECT_EQ(reports.size(), 1);
    EXPECT_TRUE(QFileInfo(DataPath(QStringLiteral("SAMPLE.SMP"))).isDir());
}

// A recording the disk refused part of never replaces the stored sample
// file: it keeps its bytes, and one message in the current language says
// that the recording was not stored and why. The refusal comes between two
// samples or in the middle of one, early in a recording or late in a long
// one (longer than any write buffer).
class SamplerCutRecording : public Sampler {
protected:
    void SetUp() override
    {
        Sampler::SetUp();
        ASSERT_TRUE(QDir().mkpath(DataPath(QString())));
        QFile f(DataPath(QStringLiteral("SAMPLE.SMP")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
        f.close();
        s->UseSampleFile = true;
        s->SetChannelCount(16); // 64 bytes a sample
        s->TemporaryFileName(); // the temporary folder is made here, not in the child
    }
    // In the child: records `samples` samples and writes the messages where
    // the parent reads them.
    bool RecordAndKeepMessages(int samples)
    {
        Record(samples);
        s->SimStop();
        QFile out(folder.filePath(QStringLiteral("messages.txt")));
        return out.open(QIODevice::WriteOnly) && out.write(reports.join(u'\n').toUtf8()) >= 0 && out.flush();
    }
    QStringList Messages() const
    {
        const QByteArray text = FileBytes(folder.filePath(QStringLiteral("messages.txt")), kUnreadableFile);
        return text.isEmpty() ? QStringList() : QString::fromUtf8(text).split(u'\n');
    }
    void ExpectOldFileAndOneMessage(const QString &notStored, int reason)
    {
        EXPECT_EQ(FileBytes(DataPath(QStringLiteral("SAMPLE.SMP")), kUnreadableFile), old);
        const QStringList messages = Messages();
        ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
        EXPECT_TRUE(messages[0].startsWith(notStored.arg(DataPath(QStringLiteral("SAMPLE.SMP")))))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(FileErrors::Text(reason))) << messages[0].toStdString();
    }

    const QByteArray old = QByteArray("old take ").repeated(11); // 99 bytes
};

TEST_F(SamplerCutRecording, FileSizeLimitKeepsTheOldSampleFile)
{
    struct Case {
        int language;
        rlim_t limit;
        int samples;
        const char *notStored;
    };
    const Case cases[] = {
        {0, 4096, 400, "Die Aufzeichnung wurde nicht in \"%1\" gespeichert"},
        {1, 4000, 100, "The recording was not stored in \"%1\""},
        {2, 40000, 1000, "L'enregistrement n'a pas été sauvegardé dans \"%1\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.samples);
        Sprachen::SetLanguageIndex(uint8_t(c.language));
        const auto run = testsupport::RunWithFileSizeLimit(c.limit, [&] { return RecordAndKeepMessages(c.samples); });
        ASSERT_EQ(run, testsupport::LimitedRun::Succeeded);
        ExpectOldFileAndOneMessage(QString::fromUtf8(c.notStored), EFBIG);
    }
}

// The temporary folder fills up while the data folder has room.
TEST_F(SamplerCutRecording, FullTemporaryFolderKeepsTheOldSampleFile)
{
    Sprachen::SetLanguageIndex(1);
    const QByteArray temporaryFolder = QFile::encodeName(QFileInfo(s->TemporaryFileName()).path());
    const auto run = testsupport::RunOnSmallFileSystem(temporaryFolder, 64 * 1024,
                                                       [&] { return RecordAndKeepMessages(2000); });
    if (run == testsupport::SmallRun::Unavailable)
        GTEST_SKIP() << "no small file system can be mounted here (no user and mount namespaces)";
    ASSERT_EQ(run, testsupport::SmallRun::Succeeded);
    ExpectOldFileAndOneMessage(QStringLiteral("The recording was not stored in \"%1\""), ENOSPC);
}

// Without the sample file the recording lives only in the temporary file:
// its failure is told at once, and only once.
TEST_F(SamplerCutRecording, WithoutTheSampleFileTheFailureIsToldOnce)
{
    s->UseSampleFile = false;
    const auto run = testsupport::RunWithFileSizeLimit(4000, [&] { return RecordAndKeepMessages(400); });
    ASSERT_EQ(run, testsupport::LimitedRun::Succeeded);
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("SAMPLE.SMP")), kUnreadableFile), old);
    const QStringList messages = Messages();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden")
                                           .arg(s->TemporaryFileName())))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(FileErrors::Text(EFBIG))) << messages[0].toStdString();
}

// A stored sample file that may not be written stays as it is, and the
// message names why in the current language.
TEST_F(SamplerCutRecording, AReadOnlySampleFileIsNamedInTheCurrentLanguage)
{
    testsupport::ExpectReadOnlySavesNameTheirReason({
        {"sample file", [this](const QString &) { return DataPath(QStringLiteral("SAMPLE.SMP")); },
         [this](const QString &) {
             Record(2);
             s->SimStop();
             return reports.join(u'\n');
         }},
    });
}

// A program folder that takes no files: the message says that the "Data"
// folder cannot be made there, and why.
TEST_F(Sampler, ADataFolderThatCannotBeMadeIsNamed)
{
    s->UseSampleFile = true;
    s->TemporaryFileName(); // the temporary folder is made here, not in the child
    const QString file = DataPath(QStringLiteral("SAMPLE.SMP"));
    const struct {
        uint8_t language;
        QString message;
    } cases[] = {
        {0, QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden "
                           "(der Ordner \"Data\" kann nicht angelegt werden: Keine Berechtigung).")},
        {2, QStringLiteral("Le fichier \"%1\" ne peut pas être écrit "
                           "(le dossier \"Data\" ne peut pas être créé : Permission refusée).")},
    };
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        const auto message = testsupport::SaveUnderReadOnly(folder.path(), testsupport::ReadOnlyBy::FileMode, [&] {
            Record(2);
            s->SimStop();
            return reports.join(u'\n');
        });
        if (!message)
            GTEST_SKIP() << "this machine lets no process keep a folder from being written";
        EXPECT_EQ(*message, c.message.arg(file));
    }
}

TEST_F(Sampler, PinsRecordAndDialog)
{
    s->SetChannelCount(3);
    QStringList in, out;
    for (int i = 0; i < s->InputCount; ++i)
        in << s->Input(i).Name;
    for (int i = 0; i < s->OutputCount; ++i)
        out << s->Output(i).Name;
    EXPECT_EQ(in.join(u' '), QStringLiteral("RUN P/R E1 E2 E3"));
    EXPECT_EQ(out.join(u' '), QStringLiteral("A3 A2 A1 PLY REC"));
    s->Period = 300;
    s->UseSampleFile = true;
    s->Loop = false;
    s->SampleFileName = QStringLiteral("A.SMP");
    EXPECT_EQ(::paneliotest::Record(*s), ComponentRecord(5, 5, s->Label) +
                                             testsupport::Bytes({2, 3, 3, 0x2C, 0x01, 9, 8, 6, 5, 'A', '.', 'S', 'M', 'P'}));
    auto back = RoundTrip(*s);
    EXPECT_EQ(back->Channels, 3);
    EXPECT_EQ(back->Period, 300);
    EXPECT_TRUE(back->UseSampleFile);
    EXPECT_FALSE(back->Loop);
    EXPECT_EQ(back->OutputCount, 5);
    EXPECT_TRUE(s->GetHint().endsWith(QStringLiteral("\rA.SMP\rT = 300 ms")));

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int file = dlg.FindRow(QStringLiteral("Datei [*.smp]"));
        ASSERT_GE(file, 0);
        EXPECT_EQ(dlg.Row(file).Kind, TPropKind::SaveFile);
        EXPECT_EQ(dlg.Row(file).DefaultExt, QStringLiteral("SMP"));
        dlg.Value(dlg.FindRow(QStringLiteral("Kanäle"))).Number = 16;
        dlg.Value(dlg.FindRow(QStringLiteral("Abtastrate [ms]"))).Number = 1;
        dlg.Choose(PropertyDialog::mrOK);
    };
    s->EditProperties();
    EXPECT_EQ(s->Channels, 16);
    EXPECT_EQ(s->InputCount, 18);
    EXPECT_EQ(s->Period, 1);
}

} // namespace
