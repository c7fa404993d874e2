/*
 * Checks how hardware settings go to and from an INI file. FakeHardware implements
 * HardwareSettingsServices: it counts only THardwareStandIn parts as hardware and stores each
 * one's designator and Port under "Name" and "Basisadresse". Section names are
 * "<level>.<designator>", where the level counts the root sheet and each macro's inner sheet
 * depth-first through a counter the caller passes in. Reading walks in the same order and is
 * checked through the list of sections FakeHardware was asked for. The second test covers
 * HardwareIni's own file, which is rewritten on each write.
 */
#include "core/project/HardwareIni.h"
#include "core/files/IniFile.h"
#include "support/SimHarness.h"
#include "support/TestBauteil.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace simharness;

namespace {

class THardwareStandIn : public testsupport::TTestBauteil {
public:
    // With the prefix "HW", the parts are designated HW1, HW2 and so on, which is what the section
    // names expect.
    THardwareStandIn() { SetPraefix(QStringLiteral("HW")); }
    QString ClassName() const override { return QStringLiteral("THardwareStandIn"); }
    QString Port = QStringLiteral("0300");
};

// The hardware subsystem as the settings file sees it: each interface keeps
// "Name" and "Basisadresse" in its section.
class FakeHardware : public HardwareSettingsServices {
public:
    // Only THardwareStandIn counts as hardware; the plain test part on the root sheet gets no
    // section.
    bool IsHardware(const TIOBauteil &c) const override { return dynamic_cast<const THardwareStandIn *>(&c); }
    void WriteSettings(TIOBauteil &c, IniFile &ini, const QString &section) override
    {
        ini.WriteString(section, QStringLiteral("Name"), c.Designator());
        ini.WriteString(section, QStringLiteral("Basisadresse"), static_cast<THardwareStandIn &>(c).Port);
    }
    void ReadSettings(TIOBauteil &c, IniFile &ini, const QString &section) override
    {
        auto &hw = static_cast<THardwareStandIn &>(c);
        // A missing key reads as "0000".
        hw.Port = ini.ReadString(section, QStringLiteral("Basisadresse"), QStringLiteral("0000"));
        // Records sections in the order they are visited, so the test can compare that order with
        // the file's own.
        read.append(section);
    }
    QStringList read;
};

} // namespace

// Traced: the root sheet is level 1 (HW1), the first macro is 2, the macro nested in it is 3, and
// the second macro is 4 with HW1 and HW2. The counter starts at 1 and ends at 4, the last level
// number used, so a caller can go on numbering from there.
TEST(HardwareIni, RootAndMacroLevelsAreNumberedDepthFirst)
{
    // Root: HW1, a macro (with HW1 and a nested macro with HW1), a second
    // macro with HW1 and HW2.
    TPlatine root;
    Place<THardwareStandIn>(root, 100, 100);
    TMakro *first = PlaceMacro(root, 500, 100);
    Place<THardwareStandIn>(*first->InnerSheet(), 100, 100)->Port = QStringLiteral("0378");
    TMakro *nested = PlaceMacro(*first->InnerSheet(), 500, 100);
    Place<THardwareStandIn>(*nested->InnerSheet(), 100, 100)->Port = QStringLiteral("0278");
    TMakro *second = PlaceMacro(root, 900, 100);
    Place<THardwareStandIn>(*second->InnerSheet(), 100, 100);
    Place<THardwareStandIn>(*second->InnerSheet(), 100, 500)->Port = QStringLiteral("03F8");
    Place<testsupport::TTestBauteil>(root, 100, 900);   // not hardware

    QTemporaryDir dir;
    FakeHardware hardware;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    int counter = 1;
    WriteHardwareSettings(root, ini, counter, &hardware);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(ini.ReadSections(), (QStringList{"1.HW1", "2.HW1", "3.HW1", "4.HW1", "4.HW2"}));
    EXPECT_EQ(ini.ReadString("3.HW1", "Basisadresse", {}), QStringLiteral("0278"));
    EXPECT_EQ(ini.ReadString("4.HW2", "Name", {}), QStringLiteral("HW2"));

    // Reading walks the same way.
    ini.WriteString("2.HW1", "Basisadresse", "0200");
    // Object(0) is the first part placed on the first macro's inner sheet, which is the HW1
    // written as "2.HW1".
    auto *inner = static_cast<THardwareStandIn *>(first->InnerSheet()->Object(0));
    int readCounter = 1;
    ReadHardwareSettings(root, ini, readCounter, &hardware);
    EXPECT_EQ(hardware.read, ini.ReadSections());
    EXPECT_EQ(inner->Port, QStringLiteral("0200"));
}

// FileName puts HARDWARE.INI into a "Settings" subfolder of the given folder.
TEST(HardwareIni, FileIsWrittenAnewAndEmptyWithoutHardware)
{
    QTemporaryDir dir;
    const QString path = HardwareIni::FileName(dir.path());
    EXPECT_TRUE(path.endsWith(QStringLiteral("Settings/HARDWARE.INI"))) << path.toStdString();
    {
        IniFile old(path, false);
        old.WriteString("9.OLD1", "Name", "OLD1");
        // The folder has to exist before UpdateFile can write the old file.
        QDir().mkpath(dir.filePath("Settings"));
        ASSERT_TRUE(old.UpdateFile());
    }
    TPlatine root;
    Place<testsupport::TTestBauteil>(root, 100, 100);
    FakeHardware hardware;
    ASSERT_TRUE(HardwareIni::WriteFile(path, root, &hardware));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old section "9.OLD1" is gone, and without any hardware part the file is empty.
    EXPECT_EQ(file.readAll(), QByteArray()) << "old sections go; no hardware gives an empty file";

    THardwareStandIn *hw = Place<THardwareStandIn>(root, 100, 500);
    hw->Port = QStringLiteral("0330");
    // With no services passed, nothing is written even though a hardware part is present.
    ASSERT_TRUE(HardwareIni::WriteFile(path, root, nullptr));
    EXPECT_EQ(IniFile(path, false).ReadSections(), QStringList()) << "no hardware subsystem: nothing to write";
    ASSERT_TRUE(HardwareIni::WriteFile(path, root, &hardware));
    EXPECT_EQ(IniFile(path, false).ReadString("1.HW1", "Basisadresse", {}), QStringLiteral("0330"));

    hw->Port = QStringLiteral("FFFF");
    // ReadFile puts back the Port saved in the file, overwriting "FFFF".
    HardwareIni::ReadFile(path, root, &hardware);
    EXPECT_EQ(hw->Port, QStringLiteral("0330"));
}
