// The binding of makers' libraries: found only in the program folder and the
// system's library folders, loaded once with every entry checked, a library
// without one of its entries counts as missing, and nothing is called while
// a library is not loaded.
#include "platform/MakerLibrary.h"
#include "core/text/Sprachen.h"
#include "support/FakeMakerLibrary.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kFolder = QStringLiteral(ZEN_FAKE_MAKER_DIR);

// The binding of the test library, as a driver declares it.
struct FakeMaker {
    MakerLibrary Library{"FakeMaker.dll", {QString(), 3, false}};
    MakerFn<int(int, int)> FakeAdd{Library, "FakeAdd"};
    MakerFn<double(double, float)> FakeScale{Library, "FakeScale"};
    MakerFn<void(short, int *)> FakeRead{Library, "FakeRead"};
};

struct OtherMaker {
    MakerLibrary Library{"Other.dll", {QStringLiteral("libFakeMaker.so"), 1, true}};
    MakerFn<int(int, int)> FakeAdd{Library, "FakeAdd"};
};

class MakerLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { Sprachen::SetLanguageIndex(1); }
    void TearDown() override { Sprachen::SetLanguageIndex(0); }
    FakeMaker &maker = MakerBinding<FakeMaker>();
};

TEST_F(MakerLibraryTest, LoadsFromTheProgramFolderAndCallsEveryKindOfEntry)
{
    ScopedMakerFolder folder(kFolder);
    EXPECT_EQ(maker.Library.SharedObject(), QStringLiteral("libFakeMaker.so"));
    ASSERT_TRUE(maker.Library.Load()) << maker.Library.Problem().toStdString();
    EXPECT_TRUE(maker.Library.Loaded());
    EXPECT_EQ(maker.Library.LoadedPath(), QDir(kFolder).absoluteFilePath(QStringLiteral("libFakeMaker.so")));
    EXPECT_TRUE(maker.Library.Problem().isEmpty());
    EXPECT_EQ(maker.Library.EntryNames(), (QStringList{"FakeAdd", "FakeScale", "FakeRead"}));

    FakeMakerLibrary fake(maker.Library.LoadedPath());
    fake.Set(QStringLiteral("FakeRead 7"), -3);
    EXPECT_EQ(maker.FakeAdd(2, 40), 42);
    EXPECT_DOUBLE_EQ(maker.FakeScale(1.5, 2.0f), 3.0);
    int out = 0;
    maker.FakeRead(7, &out);
    EXPECT_EQ(out, -3);
    EXPECT_EQ(fake.Calls(), (QStringList{"FakeAdd(2, 40)", "FakeScale(1.5, 2)", "FakeRead(7)"}));

    // A second load keeps the library as it is.
    EXPECT_TRUE(maker.Library.Load());
    EXPECT_EQ(fake.Calls().size(), 3);
}

TEST_F(MakerLibraryTest, AMissingLibraryIsNeverCalledAndTellsWhatWasSought)
{
    QTemporaryDir empty;
    ScopedMakerFolder folder(empty.path());
    EXPECT_FALSE(maker.Library.Load());
    EXPECT_FALSE(maker.Library.Loaded());
    EXPECT_TRUE(maker.Library.Problem().contains(QStringLiteral("libFakeMaker.so")));
    EXPECT_TRUE(maker.Library.Problem().contains(QStringLiteral("LIBRARIES.INI")));
    int out = 17;
    maker.FakeRead(1, &out);
    EXPECT_EQ(out, 17);
    EXPECT_EQ(maker.FakeAdd(1, 2), 0);
    EXPECT_EQ(maker.FakeScale(1, 1), 0.0);
    EXPECT_FALSE(maker.FakeAdd.Present());
}

// The missing library is named by the shared object sought; the Windows
// name is only the key of the settings file, which may be made while it
// does not exist. A mapped name is the one named, with its key.
TEST_F(MakerLibraryTest, AMissingLibraryIsNamedByItsSharedObjectAndItsKey)
{
    QTemporaryDir empty;
    ScopedMakerFolder folder(empty.path());
    const QString settings = MakerLibraries::SettingsFileName();
    const char *const mayBeMade[] = {"die Datei darf angelegt werden", "that file may be made", "ce fichier peut être créé"};
    for (uint8_t language : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        Sprachen::SetLanguageIndex(language);
        SCOPED_TRACE(int(language));
        ASSERT_FALSE(maker.Library.Load());
        const QString problem = maker.Library.Problem();
        EXPECT_TRUE(problem.startsWith(QStringLiteral("libFakeMaker.so "))) << problem.toStdString();
        EXPECT_EQ(problem.count(QStringLiteral("FakeMaker.dll")), 1) << problem.toStdString();
        // As the key in quotes.
        EXPECT_TRUE(problem.contains(QStringLiteral("\"FakeMaker.dll\"")) || problem.contains(QStringLiteral("« FakeMaker.dll »")))
            << problem.toStdString();
        EXPECT_TRUE(problem.contains(settings)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(mayBeMade[language]))) << problem.toStdString();
    }
    Sprachen::SetLanguageIndex(1);
    // Once the file exists, it is only named.
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Libraries]\r\n");
    file.close();
    ASSERT_FALSE(maker.Library.Load());
    EXPECT_TRUE(maker.Library.Problem().startsWith(QStringLiteral("libFakeMaker.so "))) << maker.Library.Problem().toStdString();
    EXPECT_FALSE(maker.Library.Problem().contains(QStringLiteral("may be made"))) << maker.Library.Problem().toStdString();
    folder.Map(QStringLiteral("FakeMaker.dll"), QStringLiteral("libOther.so"));
    ASSERT_FALSE(maker.Library.Load());
    EXPECT_TRUE(maker.Library.Problem().startsWith(QStringLiteral("libOther.so (under the key \"FakeMaker.dll\" in ") + settings))
        << maker.Library.Problem().toStdString();
}

TEST_F(MakerLibraryTest, ALibraryWithoutOneEntryCountsAsMissing)
{
    ScopedMakerFolder folder(kFolder);
    folder.Map(QStringLiteral("FakeMaker.dll"), QStringLiteral("libFakeMakerNoScale.so"));
    FakeMakerLibrary fake(kFolder + QStringLiteral("/libFakeMakerNoScale.so"));
    ASSERT_TRUE(fake.IsOpen());
    EXPECT_FALSE(maker.Library.Load());
    EXPECT_FALSE(maker.Library.Loaded());
    EXPECT_TRUE(maker.Library.Problem().contains(QStringLiteral("FakeScale"))) << maker.Library.Problem().toStdString();
    // Entries that were found are not called either.
    EXPECT_EQ(maker.FakeAdd(1, 2), 0);
    EXPECT_TRUE(fake.Calls().isEmpty());

    // Mapped back to the whole library, the next load succeeds.
    folder.Map(QStringLiteral("FakeMaker.dll"), QString());
    EXPECT_TRUE(maker.Library.Load());
}

TEST_F(MakerLibraryTest, NeitherTheCurrentFolderNorAPathInTheMapIsSearched)
{
    // The program folder holds nothing; the current folder holds the library.
    QTemporaryDir empty;
    ScopedMakerFolder folder(empty.path());
    const QString oldCurrent = QDir::currentPath();
    ASSERT_EQ(chdir(QFile::encodeName(kFolder).constData()), 0);
    EXPECT_FALSE(maker.Library.Load());

    // A map entry with a folder part is refused, whether relative or absolute.
    EXPECT_FALSE(MakerLibraries::SetSharedObject(QStringLiteral("FakeMaker.dll"), QStringLiteral("./libFakeMaker.so")));
    QFile settings(MakerLibraries::SettingsFileName());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Libraries]\r\nFakeMaker.dll=" + QFile::encodeName(kFolder) + "/libFakeMaker.so\r\n");
    settings.close();
    EXPECT_FALSE(maker.Library.Load());
    EXPECT_TRUE(maker.Library.Problem().contains(QStringLiteral("plain file name")));
    EXPECT_TRUE(maker.Library.Locate().isEmpty());
    ASSERT_EQ(chdir(QFile::encodeName(oldCurrent).constData()), 0);
}

TEST_F(MakerLibraryTest, TheSystemFoldersAreAbsoluteOnes)
{
    const QByteArray old = qgetenv("LD_LIBRARY_PATH");
    qputenv("LD_LIBRARY_PATH", QByteArray(".::lib:/opt/maker/lib/"));
    const QStringList folders = MakerLibraries::SystemFolders();
    qputenv("LD_LIBRARY_PATH", old);
    ASSERT_FALSE(folders.isEmpty());
    EXPECT_EQ(folders.first(), QStringLiteral("/opt/maker/lib"));
    for (const QString &f : folders)
        EXPECT_TRUE(QDir::isAbsolutePath(f)) << f.toStdString();
    EXPECT_TRUE(folders.contains(QStringLiteral("/usr/lib")));

    ScopedMakerFolder folder(kFolder);
    EXPECT_EQ(MakerLibraries::SearchFolders().first(), QDir::cleanPath(kFolder));
}

TEST_F(MakerLibraryTest, TheDefaultNameFollowsTheWindowsName)
{
    EXPECT_EQ(maker.Library.DefaultSharedObject(), QStringLiteral("libFakeMaker.so"));
    MakerLibrary cbw("cbw32.dll");
    EXPECT_EQ(cbw.DefaultSharedObject(), QStringLiteral("libcbw32.so"));
    MakerLibrary velleman("K8055D.dll", {QStringLiteral("libk8055.so")});
    EXPECT_EQ(velleman.DefaultSharedObject(), QStringLiteral("libk8055.so"));
    EXPECT_EQ(MakerLibraries::Find(QStringLiteral("k8055d.DLL")), &velleman);
}

TEST_F(MakerLibraryTest, ExitUnloadsOnlyLibrariesWithAnExitOrder)
{
    ScopedMakerFolder folder(kFolder);
    OtherMaker &other = MakerBinding<OtherMaker>();
    ASSERT_TRUE(maker.Library.Load());
    ASSERT_TRUE(other.Library.Load());
    EXPECT_TRUE(other.Library.CopyIntoBuiltProgram());
    MakerLibrary stays("Stays.dll", {QStringLiteral("libFakeMaker.so")});
    ASSERT_TRUE(stays.Load());

    MakerLibraries::UnloadAtExit();
    EXPECT_FALSE(maker.Library.Loaded());
    EXPECT_FALSE(other.Library.Loaded());
    EXPECT_TRUE(stays.Loaded());
    EXPECT_EQ(other.FakeAdd(1, 1), 0);
    // A later load takes the library again.
    EXPECT_TRUE(maker.Library.Load());
    EXPECT_EQ(maker.FakeAdd(1, 1), 2);
}

} // namespace

namespace {

// An entry known under two names (a library renamed it between versions),
// a library kept to the program folder, and the hooks around load and
// unload that a binding with a session of its own uses.
struct RenamedMaker {
    MakerLibrary Library{"Renamed.dll", {QStringLiteral("libFakeMakerNoScale.so"), 0, false, true}};
    MakerFn<int(int, int)> Add{Library, "FakeAdd"};
    MakerFn<double(double, float)> Scale{Library, "FakeScaleNew", "FakeScale"};
};

struct OnlyNewName {
    MakerLibrary Library{"OnlyNew.dll", {QStringLiteral("libFakeMakerNoScale.so")}};
    MakerFn<double(double, float)> Scale{Library, "FakeScale", "FakeScaleNew"};
};

TEST(MakerLibraryExtras, AnEntryIsTakenByItsSecondNameWhenTheFirstIsMissing)
{
    ScopedMakerFolder folder(kFolder);
    // libFakeMaker.so has FakeScale, not FakeScaleNew.
    folder.Map(QStringLiteral("Renamed.dll"), QStringLiteral("libFakeMaker.so"));
    RenamedMaker &maker = MakerBinding<RenamedMaker>();
    ASSERT_TRUE(maker.Library.Load()) << maker.Library.Problem().toStdString();
    EXPECT_DOUBLE_EQ(maker.Scale(2.0, 3.0f), 6.0);
    // Neither name present: missing, and the problem names the first.
    OnlyNewName &other = MakerBinding<OnlyNewName>();
    EXPECT_FALSE(other.Library.Load());
    EXPECT_TRUE(other.Library.Problem().contains(QStringLiteral("FakeScale"))) << other.Library.Problem().toStdString();
}

TEST(MakerLibraryExtras, AProgramFolderLibraryIsNotTakenFromTheSystemFolders)
{
    QTemporaryDir empty;
    ScopedMakerFolder folder(empty.path());
    const QByteArray oldPath = qgetenv("LD_LIBRARY_PATH");
    qputenv("LD_LIBRARY_PATH", QFile::encodeName(kFolder));
    folder.Map(QStringLiteral("Renamed.dll"), QStringLiteral("libFakeMaker.so"));
    RenamedMaker &maker = MakerBinding<RenamedMaker>();
    EXPECT_TRUE(maker.Library.Locate().isEmpty());
    EXPECT_FALSE(maker.Library.Load());
    // A library without the option is found there.
    OtherMaker &other = MakerBinding<OtherMaker>();
    EXPECT_FALSE(other.Library.Locate().isEmpty());
    qputenv("LD_LIBRARY_PATH", oldPath);
}

TEST(MakerLibraryExtras, HooksRunAfterALoadAndBeforeAnUnload)
{
    ScopedMakerFolder folder(kFolder);
    OtherMaker &maker = MakerBinding<OtherMaker>();
    QStringList seen;
    maker.Library.AfterLoad = [&] { seen << QStringLiteral("loaded %1").arg(maker.FakeAdd(1, 1)); };
    maker.Library.BeforeUnload = [&] { seen << QStringLiteral("unloading %1").arg(maker.FakeAdd(2, 2)); };
    ASSERT_TRUE(maker.Library.Load());
    EXPECT_TRUE(maker.Library.Load());
    maker.Library.Unload();
    maker.Library.Unload();
    maker.Library.AfterLoad = nullptr;
    maker.Library.BeforeUnload = nullptr;
    EXPECT_EQ(seen, (QStringList{"loaded 2", "unloading 4"}));
}

} // namespace
