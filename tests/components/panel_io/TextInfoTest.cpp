/*
 * Checks the info component, which shows one of 71 items: output 0 carries the item's name and
 * output 1 its value text, chosen by ItemIndex and refreshed by Calculate. Items are checked for
 * the text form of their kind, against values read at test time through Qt and POSIX, against
 * kernel-style fixture files given to TSystemInfo through its Sources paths, and against program
 * state from a sheet, MainState flags and an installed ProgramInfo. The last test covers the
 * dialog, the record and an index that is out of range.
 */
#include "PanelIoTestSupport.h"
#include "components/panel_io/textinfo/BT_StrInfo.h"
#include "components/panel_io/textinfo/ProgramInfo.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

using namespace paneliotest;

namespace {

class TextInfo : public PanelIoTest {
protected:
    QString Write(const QString &relative, const QByteArray &content)
    {
        const QString path = folder.filePath(relative);
        // Missing folders are made first, so nested fixtures such as
        // leds/input3::capslock/brightness can be written; the file closes when Write returns.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

// Gives a fixed caption and page 0, which item 69 shows as "1".
class FakeProgram : public ProgramInfo {
public:
    QString PanelCaption() const override { return QStringLiteral("Anlage 1"); }
    int ActivePanelPage() const override { return 0; }
};

QString Item(TBTStrInfo &info, int index)
{
    // Sets the item, runs one step, and returns the value text from output 1.
    info.ItemIndex = index;
    info.Calculate();
    return info.Output(1).Text;
}

TEST_F(TextInfo, NewComponentShowsTheBuildNumberFromTheFirstStep)
{
    auto info = Make<TBTStrInfo>("TBTStrInfo");
    EXPECT_EQ(info->Output(0).Name, QStringLiteral("$N"));
    EXPECT_EQ(info->Output(1).Name, QStringLiteral("$I"));
    // A new component starts at item 0, so its first step already shows the build number as
    // digits.
    info->Calculate();
    EXPECT_EQ(info->Output(0).Text, QStringLiteral("SYS - BuildNumber"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+$")).match(info->Output(1).Text).hasMatch())
        << info->Output(1).Text.toStdString();
    EXPECT_EQ(TBTStrInfo::ItemNames().size(), 71);
    EXPECT_EQ(TBTStrInfo::ItemNames()[66], QStringLiteral("SYS - WinSysPath"));
    EXPECT_EQ(TBTStrInfo::ItemNames()[70], QStringLiteral("ZV - CompiledApplication"));
}

// Every item gives the text form of its kind.
TEST_F(TextInfo, EveryItemHasTheTextFormOfItsKind)
{
    const QRegularExpression integer(QStringLiteral("^-?\\d+$"));
    const QRegularExpression unsignedInt(QStringLiteral("^\\d+$"));
    const QRegularExpression boolean(QStringLiteral("^(True|False)$"));
    // Items are grouped by the form of their text: integers may be negative, byte counts may not,
    // and flags read True or False.
    const std::vector<int> integers = {0, 2, 7, 8, 48, 52, 53, 55, 56, 61};
    const std::vector<int> bytes = {38, 39, 40, 41, 42, 43, 44};
    const std::vector<int> booleans = {1, 6, 45, 47, 54, 57, 58, 63, 64, 70};
    auto info = Make<TBTStrInfo>("TBTStrInfo");
    for (int i : integers)
        EXPECT_TRUE(integer.match(Item(*info, i)).hasMatch()) << i << " " << info->Output(1).Text.toStdString();
    for (int i : bytes)
        EXPECT_TRUE(unsignedInt.match(Item(*info, i)).hasMatch()) << i << " " << info->Output(1).Text.toStdString();
    for (int i : booleans)
        EXPECT_TRUE(boolean.match(Item(*info, i)).hasMatch()) << i << " " << info->Output(1).Text.toStdString();
    // For every one of the 71 items, output 0 repeats its name from ItemNames.
    for (int i = 0; i < 71; ++i) {
        info->ItemIndex = i;
        info->Calculate();
        EXPECT_EQ(info->Output(0).Text, TBTStrInfo::ItemNames()[i]);
    }
}

TEST_F(TextInfo, ItemsComeFromTheirLinuxSources)
{
    auto info = Make<TBTStrInfo>("TBTStrInfo");
    // Each value is compared with what the same library call gives on the running host, so
    // host-dependent values need not be written into the test.
    EXPECT_EQ(Item(*info, 3), QSysInfo::machineHostName());
    EXPECT_EQ(Item(*info, 4), QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    EXPECT_EQ(Item(*info, 48), QString::number(QThread::idealThreadCount()));
    EXPECT_EQ(Item(*info, 15), QLocale::system().decimalPoint());
    EXPECT_EQ(Item(*info, 27), QLocale::system().negativeSign());
    EXPECT_EQ(Item(*info, 62), QSysInfo::kernelVersion());
    EXPECT_TRUE(Item(*info, 59).endsWith(QLatin1Char('/')));
    EXPECT_GT(Item(*info, 41).toULongLong(), 0u);
}

// The kernel's files read from fixtures.
TEST_F(TextInfo, MemoryAndKeyboardLedsFromTheKernelFiles)
{
    TSystemInfo::Sources sources;
    sources.MemInfo = Write(QStringLiteral("meminfo"), "MemTotal:        1000 kB\nMemFree:  10 kB\n"
                                                        "MemAvailable:     250 kB\nCommitLimit:   3000 kB\n"
                                                        "Committed_AS:   1000 kB\n");
    sources.ProcessStatus = Write(QStringLiteral("status"), "Name:\tx\nVmSize:\t  100 kB\n");
    sources.CpuInfo = Write(QStringLiteral("cpuinfo"), "processor\t: 0\nmodel name\t: Test CPU @ 1GHz\n");
    sources.Leds = folder.filePath(QStringLiteral("leds"));
    Write(QStringLiteral("leds/input3::capslock/brightness"), "1\n");
    Write(QStringLiteral("leds/input3::numlock/brightness"), "0\n");
    const TSystemInfo system(sources);
    // Values given in kB come back in bytes (×1024, so 250 kB gives 256000). The 75 fits (1000 −
    // 250) / 1000 as a percentage, and the 2000 kB fits 3000 − 1000.
    EXPECT_EQ(system.Value(37), QStringLiteral("75"));
    EXPECT_EQ(system.Value(38), QString::number(2000 * 1024));
    EXPECT_EQ(system.Value(39), QString::number(3000 * 1024));
    EXPECT_EQ(system.Value(40), QString::number(250 * 1024));
    EXPECT_EQ(system.Value(41), QString::number(1000 * 1024));
    EXPECT_EQ(system.Value(42), QStringLiteral("0"));
    EXPECT_EQ(system.Value(49), QStringLiteral("Test CPU @ 1GHz"));
    EXPECT_EQ(system.Value(1), QStringLiteral("True"));
    EXPECT_EQ(system.Value(45), QStringLiteral("False"));
    EXPECT_EQ(system.Value(57), QStringLiteral("False"));
    // Missing files give neutral values, not errors.
    TSystemInfo::Sources none;
    // All four sources point at one path that does not exist.
    none.MemInfo = none.CpuInfo = none.ProcessStatus = none.Leds = folder.filePath(QStringLiteral("missing"));
    const TSystemInfo empty(none);
    EXPECT_EQ(empty.Value(37), QStringLiteral("0"));
    EXPECT_EQ(empty.Value(41), QStringLiteral("0"));
    EXPECT_EQ(empty.Value(1), QStringLiteral("False"));
}

TEST_F(TextInfo, ProgramItems)
{
    TPlatine sheet;
    auto owned = MakeBauteil<TBTStrInfo>();
    TBTStrInfo *info = owned.get();
    // The component reads MeasuredRate through its Sheet pointer, so this sheet must outlive every
    // Item call here.
    info->Sheet = &sheet;
    EXPECT_EQ(Item(*info, 68), QStringLiteral("0"));
    sheet.MeasuredRate = 1234;
    EXPECT_EQ(Item(*info, 68), QStringLiteral("1234"));
    EXPECT_EQ(Item(*info, 70), QStringLiteral("False"));
    {
        // StandAloneMode is set only inside this block, so item 70 reads False again after it.
        MainState::ScopedFlag standAlone(MainState::StandAloneMode, true);
        EXPECT_EQ(Item(*info, 70), QStringLiteral("True"));
    }
    // Without a front panel window nothing pretends.
    EXPECT_EQ(Item(*info, 67), QString());
    EXPECT_EQ(Item(*info, 69), QString());
    FakeProgram program;
    // program lives on the stack, so Install(nullptr) at the end keeps nothing pointing at it
    // after the test.
    ProgramInfo::Install(&program);
    EXPECT_EQ(Item(*info, 67), QStringLiteral("Anlage 1"));
    EXPECT_EQ(Item(*info, 69), QStringLiteral("1"));
    ProgramInfo::Install(nullptr);
}

TEST_F(TextInfo, DialogRecordAndDamagedIndex)
{
    auto info = Make<TBTStrInfo>("TBTStrInfo");
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Info"));
        // Row 0 is the item list, 200 wide, with one entry per item.
        EXPECT_EQ(dlg.Row(0).Width, 200);
        EXPECT_EQ(dlg.Row(0).Items.size(), 71);
        EXPECT_GE(dlg.FindRow(QStringLiteral("Optionen")), 0);
        dlg.Value(0).Number = 48;
        dlg.Choose(PropertyDialog::mrOK);
    };
    info->EditProperties();
    EXPECT_EQ(user.LastCaption, QStringLiteral("$Info"));
    EXPECT_EQ(info->ItemIndex, 48);
    // The record is 0 inputs and 2 outputs, followed by the member's own bytes, which carry index
    // 48.
    EXPECT_EQ(Record(*info), ComponentRecord(0, 2, QStringLiteral("$Info")) + testsupport::Bytes({2, 48}));
    EXPECT_EQ(RoundTrip(*info)->ItemIndex, 48);
    info->ItemIndex = 300;
    // 300 lies beyond the 71 items, so the record reads back as item 0.
    EXPECT_EQ(RoundTrip(*info)->ItemIndex, 0);
}

} // namespace
