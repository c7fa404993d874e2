// The makers' library check of devices (the missing-driver warning with the
// reason) and the copy of the libraries a built program needs.
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/IoPorts.h"
#include "hardware/StandardPorts.h"
#include "hardware/makers/MakerDriver.h"
#include "platform/MakerLibrary.h"
#include "support/FakeMakerLibrary.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The folder named at build time that holds the fake maker library.
const QString kFolder = QStringLiteral(ZEN_FAKE_MAKER_DIR);

// The three bindings differ in their second argument. Travels is resolved in the folder and is
// copied into a built program. Stays names libFakeMaker.so and is found, but the collector leaves
// it out. Absent is never found.
struct Travels {
    MakerLibrary Library{"FakeMaker.dll", {QString(), 0, true}};
    // Resolves the FakeAdd symbol by name from the Travels library.
    MakerFn<int(int, int)> FakeAdd{Library, "FakeAdd"};
};
struct Stays {
    MakerLibrary Library{"Stays.dll", {QStringLiteral("libFakeMaker.so"), 0, false}};
};
struct Absent {
    MakerLibrary Library{"Absent.dll", {QString(), 0, true}};
};

// A device with one digital output port that reports all three bindings as its libraries.
class TLibraryDevice : public TIOInterface, public TMakerLibraryUser {
public:
    TLibraryDevice()
    {
        AddPort(std::make_unique<TDOutPort>());
        RebuildPinList();
    }
    std::vector<MakerLibrary *> UsedLibraries() const override
    {
        return {&MakerBinding<Travels>().Library, &MakerBinding<Stays>().Library, &MakerBinding<Absent>().Library};
    }
};

struct Warning {
    QString caption, text;
};

class MakerDriverTest : public ::testing::Test {
protected:
    // Switches to language 1 and captures each warning as caption and text; TearDown clears the
    // sink first and then restores language 0.
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(1);
        IoPorts::InstallWarningSink([this](const QString &c, const QString &t) { warnings.push_back({c, t}); });
    }
    void TearDown() override
    {
        IoPorts::InstallWarningSink({});
        Sprachen::SetLanguageIndex(0);
    }
    std::vector<Warning> warnings;
};

TEST_F(MakerDriverTest, AMissingLibraryWarnsWithTheDeviceNameAndTheReason)
{
    QTemporaryDir empty;
    // With an empty folder the check fails and warns once. The caption is the device name given,
    // and the text names libFakeMaker.so even though the binding names FakeMaker.dll.
    ScopedMakerFolder folder(empty.path());
    EXPECT_FALSE(MakerDriver::CheckLibrary(MakerBinding<Travels>().Library, QStringLiteral("LabJack U3")));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].caption, QStringLiteral("LabJack U3"));
    EXPECT_TRUE(warnings[0].text.startsWith(IoPorts::DriverMissingText()));
    EXPECT_TRUE(warnings[0].text.contains(QStringLiteral("libFakeMaker.so")));

    // While this folder is in scope the library is found: the check passes and adds no warning.
    ScopedMakerFolder found(kFolder);
    EXPECT_TRUE(MakerDriver::CheckLibrary(MakerBinding<Travels>().Library, QStringLiteral("LabJack U3")));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(MakerDriverTest, ABuiltProgramTakesTheTravellingLibrariesOfTheProgramFolder)
{
    ScopedMakerFolder folder(kFolder);
    TBTHardware host(std::make_unique<TLibraryDevice>());
    const TMakerLibraryCollector collector;
    // "Stays" is found as well but does not travel; "Absent" is nowhere.
    EXPECT_EQ(collector.NamedFiles(host), QStringList{QDir(kFolder).absoluteFilePath(QStringLiteral("libFakeMaker.so"))});

    // An interface that is not a TMakerLibraryUser contributes no files.
    TBTHardware plain(std::make_unique<TIOInterface>());
    EXPECT_TRUE(collector.NamedFiles(plain).isEmpty());
}

} // namespace
