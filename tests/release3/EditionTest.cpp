// The edition as data: the two programs' descriptions, the classes each
// registry answers for, where the settings files lie, and the refusal of a
// file written by a later program.
#include "core/files/WinPath.h"
#include "core/model/ClassRegistry.h"
#include "core/model/EditionDialogs.h"
#include "core/program/EditionNames.h"
#include "core/program/Release.h"
#include "core/stream/ProjectHeader.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/DeviceRegistry.h"
#include "support/TestBauteil.h"
#include "support/ReleaseEdition.h"

using testsupport::TTestBauteil;
#include <gtest/gtest.h>

namespace {

// Checks the fields of the two release descriptions. The format versions matter beyond this test:
// 41 is the version that release 3.0 refuses and release 4.0 still reads in the header tests
// below.
TEST(EditionTest, TheTwoDescriptions)
{
    const ReleaseInfo r40 = Release::Release40();
    const ReleaseInfo r30 = Release::Release30();
    EXPECT_EQ(testsupport::EditionOf(r40), Edition::Release40);
    EXPECT_EQ(testsupport::EditionOf(r30), Edition::Release30);
    EXPECT_EQ(r30.title, QStringLiteral("Zentrova 3.0"));
    EXPECT_EQ(r30.executableName, QStringLiteral("zentrova30"));
    EXPECT_EQ(ReleaseTestAccess::FormatVersionOf(r30), 3);
    EXPECT_EQ(ReleaseTestAccess::FormatVersionOf(r40), 41);
    EXPECT_EQ(r30.helpFile, QStringLiteral("Help/Zentrova30"));
    EXPECT_EQ(r30.splashMilliseconds, 1200);
    EXPECT_EQ(r40.splashMilliseconds, 800);
    EXPECT_EQ(r30.updateProgram, QStringLiteral("Zentrova-Studio30(Update).exe"));
    // Release 4.0 has every feature; release 3.0 none of those it lacks.
    for (int f = 0; f < int(Feature::Count); ++f) {
        // The loop runs up to Feature::Count, so every Feature value placed before Count is
        // checked here without changes to the test.
        EXPECT_TRUE(r40.Has(Feature(f))) << f;
        EXPECT_FALSE(r30.Has(Feature(f))) << f;
    }
    EXPECT_EQ(r30.behaviour.comPortCount, 20);
    EXPECT_EQ(r30.behaviour.ddeServerItemMark, QStringLiteral("_W"));
    EXPECT_EQ(r40.behaviour.ddeServerItemMark, QStringLiteral("_S"));
}

// Each edition decides where a named settings file lies under the given program folder: release
// 4.0 puts it in a Settings subfolder, release 3.0 directly in the folder. The file name is kept
// as given, upper or mixed case alike. ToLocal turns the result into local path form before the
// comparison.
TEST(EditionTest, SettingsFilesLieWhereTheEditionKeepsThem)
{
    struct Case {
        ReleaseInfo edition;
        const char *name;
        const char *expected;
    } const cases[] = {
        {Release::Release40(), "EXPZEN.INI", "/opt/zen/Settings/EXPZEN.INI"},
        {Release::Release40(), "HARDWARE.INI", "/opt/zen/Settings/HARDWARE.INI"},
        {Release::Release40(), "Colors.dat", "/opt/zen/Settings/Colors.dat"},
        {Release::Release30(), "EXPZEN.INI", "/opt/zen/EXPZEN.INI"},
        {Release::Release30(), "SPEED.INI", "/opt/zen/SPEED.INI"},
        {Release::Release30(), "HardwareLinks.ini", "/opt/zen/HardwareLinks.ini"},
        {Release::Release30(), "Colors.dat", "/opt/zen/Colors.dat"},
    };
    for (const Case &c : cases) {
        // The scoped edition holds only for one case and ends with the loop pass, so each case
        // sets its own edition.
        const Release::Scoped edition(c.edition);
        EXPECT_EQ(WinPath::ToLocal(Release::SettingsFile(QStringLiteral("/opt/zen/"), QString::fromLatin1(c.name))),
                  QString::fromLatin1(c.expected));
    }
}

TEST(EditionTest, ARegistrationLineNamesItsEditions)
{
    EditionNames names;
    EXPECT_TRUE(names.Add(QStringLiteral("TBoth"), Editions::Both));
    EXPECT_TRUE(names.Add(QStringLiteral("TNew"), Editions::Release40Only));
    EXPECT_TRUE(names.Add(QStringLiteral("TOld"), Editions::Release30Only));
    EXPECT_FALSE(names.Add(QStringLiteral("TNew"), Editions::Both)); // the first stays
    {
        const Release::Scoped edition(Release::Release40());
        EXPECT_EQ(names.Current(), QStringList({"TBoth", "TNew"}));
        EXPECT_EQ(names.FindCaseless(QStringLiteral("tnew")), QStringLiteral("TNew"));
        EXPECT_TRUE(names.FindCaseless(QStringLiteral("TOld")).isEmpty());
    }
    {
        const Release::Scoped edition(Release::Release30());
        EXPECT_EQ(names.Current(), QStringList({"TBoth", "TOld"}));
        EXPECT_FALSE(names.InCurrent(QStringLiteral("TNew")));
        // A name of the other edition is still known, though not current, so callers can tell
        // "other edition" from "never added".
        EXPECT_TRUE(names.Known(QStringLiteral("TNew")));
    }
    EXPECT_EQ(names.All(), QStringList({"TBoth", "TNew", "TOld"}));
}

// A registration without editions counts for both, as EditionsOf shows at the end. For a class of
// the other edition CreateRegistered gives null, while Create, the path used when reading a file,
// throws StreamError. ClassNames filters by edition; AllClassNames keeps every name in
// registration order.
TEST(EditionTest, TheClassRegistryAnswersOnlyForTheInstalledEdition)
{
    ClassRegistry registry;
    registry.Register<TTestBauteil>(QStringLiteral("TShared"));
    registry.Register<TTestBauteil>(QStringLiteral("TLater"), Editions::Release40Only);
    {
        const Release::Scoped edition(Release::Release30());
        EXPECT_TRUE(registry.Contains(QStringLiteral("TShared")));
        EXPECT_FALSE(registry.Contains(QStringLiteral("TLater")));
        EXPECT_EQ(registry.CreateRegistered(QStringLiteral("TLater")), nullptr);
        // Read from a file, the other edition's class is an unknown class.
        EXPECT_THROW(registry.Create(QStringLiteral("TLater")), StreamError);
        EXPECT_EQ(registry.ClassNames(), QStringList({"TShared"}));
        EXPECT_EQ(registry.AllClassNames(), QStringList({"TShared", "TLater"}));
    }
    const Release::Scoped edition(Release::Release40());
    EXPECT_NE(registry.CreateRegistered(QStringLiteral("TLater")), nullptr);
    EXPECT_EQ(registry.EditionsOf(QStringLiteral("TLater")), Editions::Release40Only);
    EXPECT_EQ(registry.EditionsOf(QStringLiteral("TShared")), Editions::Both);
}

TEST(EditionTest, ADialogLineServesTheEditionsItNames)
{
    using Line = std::function<int()>;
    EditionDialogRegistry<Line> dialogs;
    EXPECT_TRUE(dialogs.Register(QStringLiteral("TOwn"), [] { return 30; }));
    EXPECT_TRUE(dialogs.Register(QStringLiteral("TOwn"), [] { return 40; }, Editions::Both)); // 4.0 still had none
    EXPECT_FALSE(dialogs.Register(QStringLiteral("TOwn"), [] { return 0; }, Editions::Both)); // both have one
    EXPECT_TRUE(dialogs.Register(QStringLiteral("TShared"), [] { return 1; }, Editions::Both));
    const auto answer = [&](const char *name) {
        const Line *line = dialogs.Find(QString::fromLatin1(name));
        return line ? (*line)() : -1;
    };
    {
        const Release::Scoped edition(Release::Release30());
        EXPECT_EQ(answer("TOwn"), 30);
        EXPECT_EQ(answer("TShared"), 1);
        // The names are sorted before comparing, so the test does not depend on the registry's
        // order.
        QStringList names = dialogs.ClassNames();
        names.sort();
        EXPECT_EQ(names, QStringList({"TOwn", "TShared"}));
    }
    {
        const Release::Scoped edition(Release::Release40());
        EXPECT_EQ(answer("TOwn"), 40);
        // Unregistering with one edition named removes only that edition's line. Release 3.0 still
        // answers for TShared further down.
        dialogs.Unregister(QStringLiteral("TShared"), Editions::Release40Only);
        EXPECT_EQ(answer("TShared"), -1);
        EXPECT_EQ(dialogs.ClassNames(), QStringList({"TOwn"}));
    }
    const Release::Scoped edition(Release::Release30());
    EXPECT_EQ(answer("TShared"), 1); // the other edition keeps its line
    dialogs.Unregister(QStringLiteral("TShared"));
    dialogs.Unregister(QStringLiteral("TOwn"));
    EXPECT_TRUE(dialogs.ClassNames().isEmpty());
    // Gone from every edition, the class takes a new line again.
    EXPECT_TRUE(dialogs.Register(QStringLiteral("TOwn"), [] { return 31; }));
    EXPECT_EQ(answer("TOwn"), 31);
}

TEST(EditionTest, ADeviceLineWithoutEditionIsInBothPrograms)
{
    DeviceRegistry registry;
    registry.RegisterFactory(QStringLiteral("TAnyCard"), [] { return std::make_unique<TIOInterface>(); });
    registry.RegisterFactory(QStringLiteral("TNewCard"), [] { return std::make_unique<TIOInterface>(); },
                             BiboGroups::kOtherMakers, Editions::Release40Only);
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        const Release::Scoped edition(info);
        EXPECT_NE(registry.Create(QStringLiteral("TAnyCard")), nullptr);
        // The card must be built exactly when the installed edition is not release 3.0.
        EXPECT_EQ(registry.Create(QStringLiteral("TNewCard")) != nullptr, !testsupport::IsRelease30(info));
    }
}

// Writes a project header of the given version into a byte array, for the reading tests below.
QByteArray Header(int version)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    WriteProjectHeader(writer, version, false);
    return bytes;
}

// Under release 3.0 a header newer than its own format version must throw StreamError. The message
// is in the selected language (0, 1, 2 as the phrases show), and it names the file's version and
// the program's title.
TEST(EditionTest, Release30RefusesALaterFileWithItsMessage)
{
    struct Case {
        int language;
        const char *words;
    } const cases[] = {{0, "neueren Programmversion"}, {1, "later version"}, {2, "plus récente"}};
    const Release::Scoped edition(Release::Release30());
    for (const Case &c : cases) {
        Sprachen::SetLanguageIndex(uint8_t(c.language));
        ValueReader reader(Header(41));
        try {
            ReadProjectHeader(reader, false);
            ADD_FAILURE() << "a version-41 header was read";
        } catch (const StreamError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.words))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("41")));
            EXPECT_TRUE(e.message().contains(QStringLiteral("Zentrova 3.0")));
        }
    }
    // Resets the language so later tests start in the first one.
    Sprachen::SetLanguageIndex(0);
    // Headers up to release 3.0's own format version 3 are still read, and the reader returns the
    // version it found.
    for (int version : {0, 2, 3}) {
        ValueReader reader(Header(version));
        EXPECT_EQ(ReadLibraryHeader(reader), version);
    }
}

// Release 4.0 reads older headers and its own version 41, returning each version unchanged.
TEST(EditionTest, Release40ReadsEveryEarlierVersion)
{
    const Release::Scoped edition(Release::Release40());
    for (int version : {2, 3, 40, 41}) {
        ValueReader reader(Header(version));
        EXPECT_EQ(ReadProjectHeader(reader, false), version);
    }
}

} // namespace
