/*
 * Tests that the source file collector names, for each component, the data files that component
 * reads during a run, resolved into the Data folder. Empty files are made there first. The sound's
 * Windows path resolves by its file part, and an empty name gives nothing. The sampler's file
 * counts only when UseSampleFile is set, and the file writer names none.
 */
#include "PanelIoTestSupport.h"
#include "components/panel_io/SourceFileCollector.h"
#include "components/panel_io/audio/BT_Sound.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/recorders_data/BT_Sampler.h"
#include <QDir>
#include <QFile>

using namespace paneliotest;

namespace {

class SourceFiles : public PanelIoTest {};

// The builder copies the files the components read during a run.
TEST_F(SourceFiles, CollectorNamesTheFilesReadDuringARun)
{
    QDir().mkpath(DataPath(QString()));
    for (const char *name : {"bell.wav", "in.bin", "take.smp"})
        QFile(DataPath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    const TSourceFileCollector collector;
    auto sound = Make<TBTSound>("TBTSound");
    sound->FileName = QStringLiteral("C:\\x\\bell.wav");
    EXPECT_EQ(collector.NamedFiles(*sound), QStringList{DataPath(QStringLiteral("bell.wav"))});
    sound->FileName.clear();
    EXPECT_TRUE(collector.NamedFiles(*sound).isEmpty());
    auto reader = Make<TBTFileRead>("TBTFileRead");
    reader->FileName = QStringLiteral("in.bin");
    EXPECT_EQ(collector.NamedFiles(*reader), QStringList{DataPath(QStringLiteral("in.bin"))});
    auto sampler = Make<TBTSampler>("TBTSampler");
    sampler->SampleFileName = QStringLiteral("take.smp");
    EXPECT_TRUE(collector.NamedFiles(*sampler).isEmpty()); // no sample file in use
    sampler->UseSampleFile = true;
    EXPECT_EQ(collector.NamedFiles(*sampler), QStringList{DataPath(QStringLiteral("take.smp"))});
    // The writer's file is made by the run, not copied.
    EXPECT_TRUE(collector.NamedFiles(*Make<TBTFileWrite>("TBTFileWrite")).isEmpty());
}

} // namespace
