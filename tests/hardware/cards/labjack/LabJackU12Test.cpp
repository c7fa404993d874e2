// The LabJack U12 through the maker's library (a fake that logs its calls):
// exchanges at most every 100 ms in a fixed order, directions and outputs
// packed into masks, the output limit, the samplings of single-ended and
// differential inputs, the path without the library or one of its entries,
// the local ID and the pin dialog.
#include "hardware/cards/labjack/LabJack_U12.h"
#include "hardware/cards/CardTestSupport.h"
#include "core/files/IniFile.h"
#include "hardware/BTHardware.h"
#include "hardware/cards/labjack/DLL_LabJack_U12.h"
#include "hardware/makers/PinSettings.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>
#include <optional>

namespace {

using namespace cardtest;

// The arguments of a logged call, as the fake wrote them.
QStringList U12CallArguments(const QString &call)
{
    const qsizetype open = call.indexOf(QLatin1Char('('));
    return call.mid(open + 1, call.size() - open - 2).split(QStringLiteral(", "));
}

class LabJackU12Test : public ::testing::Test {
protected:
    void SetUp() override { Sprachen::SetLanguageIndex(0); }
    TIOPort &Port(int index) { return *u12->Ports[size_t(index)]; }
    // Starts a run and steps once when the next exchange is due.
    void StartAndExchange()
    {
        u12->SimStart();
        fake.Clear();
        bench.clock.AdvanceMs(101);
        u12->MachEsJetzt();
    }

    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary fake{FakePath(QStringLiteral("libljacklm.so"))};
    std::unique_ptr<TLabJack_U12> u12 = std::make_unique<TLabJack_U12>();
};

TEST_F(LabJackU12Test, ThePinsAreThereAndTheLibraryIsTakenByItsName)
{
    EXPECT_EQ(u12->InputCount, 44);
    EXPECT_EQ(u12->OutputCount(), 8 + 4 + 16 + 1);
    EXPECT_EQ(u12->HelpNumber, 18820);
    EXPECT_EQ(Port(0).Pin(3).Beschreibung, QStringLiteral("Analog IN3"));
    EXPECT_TRUE(Port(0).Pin(2).Scalable);
    EXPECT_FALSE(Port(0).Pin(3).Scalable);

    MakerLibrary &library = LabJackU12Library().Library;
    EXPECT_EQ(library.WindowsName(), QStringLiteral("ljackuw.dll"));
    EXPECT_EQ(library.EntryNames(), (QStringList{"AISample", "AOUpdate"}));
    // Placing the device runs no outside code; a start takes the library
    // from the program folder.
    EXPECT_FALSE(library.Loaded());
    u12->SimStart();
    EXPECT_EQ(library.LoadedPath(), FakePath(QStringLiteral("libljacklm.so")));
    EXPECT_EQ(u12->UsedLibraries(), std::vector<MakerLibrary *>{&library});
    EXPECT_TRUE(fake.Calls().isEmpty());
}

TEST_F(LabJackU12Test, AnExchangeUpdatesThenSamplesWithItsArguments)
{
    Port(TLabJack_U12::AOut).Pin(0).SetValue(7.5);  // limited to 5
    Port(TLabJack_U12::AOut).Pin(1).SetValue(-1.0); // limited to 0
    Port(TLabJack_U12::IoOut).Pin(1).SetValue(5.0);
    Port(TLabJack_U12::DOut).Pin(15).SetValue(5.0);
    Port(TLabJack_U12::IoDir).Pin(0).SetValue(5.0);   // IO0 an input
    Port(TLabJack_U12::DDir).Pin(3).SetValue(5.0);    // D3 an input
    Port(TLabJack_U12::Control).Pin(0).SetValue(5.0); // no reset
    Port(TLabJack_U12::Control).Pin(1).SetValue(5.0); // LED on
    PinSettings::SpareByte(Port(0).Pin(2), 1) = 1;    // AI2/AI3 differential
    PinSettings::SpareInt(Port(0).Pin(2), 2) = 5;     // +/- 2 V
    u12->BaseAddress = 3;
    fake.Set(QStringLiteral("stateD"), 0x8001);
    fake.Set(QStringLiteral("stateIO"), 0x5);
    fake.Set(QStringLiteral("volts 9 5"), 1.25);
    StartAndExchange();
    EXPECT_EQ(fake.Calls(), (QStringList{
                                "AOUpdate(3, 0, 65527, 14, 32768, 2, 1, 0, 0, 5, 0)",
                                "AISample(3, 0, 0, 0, 1, 4, [0 1 2 3], [0 0 0 0], 0, 0, [0 0 0 0])",
                                "AISample(3, 0, 0, 0, 1, 4, [4 5 6 7], [0 0 0 0], 0, 0, [0 0 0 0])",
                                "AISample(3, 0, 0, 0, 1, 4, [8 9 10 11], [0 5 0 0], 0, 0, [0 0 0 0])",
                            }));
    // Single-ended from the first two samplings, the pair from the third.
    const std::pair<int, float> inputs[] = {{0, 0.0f}, {1, 1.0f}, {2, 1.25f}, {3, 1.25f}, {4, 4.0f}, {7, 7.0f}};
    for (const auto &[pin, volts] : inputs)
        EXPECT_FLOAT_EQ(float(Port(0).Pin(pin).Value), volts) << "AI" << pin;
    EXPECT_EQ(double(Port(TLabJack_U12::Counter).Pin(0).Value), 1.0);
    const std::pair<int, bool> ioLines[] = {{0, true}, {1, false}, {2, true}, {3, false}};
    for (const auto &[line, high] : ioLines)
        EXPECT_EQ(Port(TLabJack_U12::IoIn).Pin(line).IsHigh(), high) << "IO" << line;
    EXPECT_TRUE(Port(TLabJack_U12::DIn).Pin(0).IsHigh());
    EXPECT_FALSE(Port(TLabJack_U12::DIn).Pin(1).IsHigh());
    EXPECT_TRUE(Port(TLabJack_U12::DIn).Pin(15).IsHigh());

    // "/RES" LOW resets in every exchange while it stays LOW; the counter
    // goes back and forth through the library. The samplings start from
    // the local ID and pass on the ID the library answers.
    Port(TLabJack_U12::Control).Pin(0).SetValue(0.0);
    fake.Set(QStringLiteral("idnum"), 9);
    for (int i = 0; i < 2; ++i) {
        fake.Clear();
        bench.clock.AdvanceMs(101);
        u12->MachEsJetzt();
        const QStringList calls = fake.Calls();
        ASSERT_EQ(calls.size(), 4);
        EXPECT_TRUE(calls[0].startsWith(QStringLiteral("AOUpdate(3, 0, 65527, 14, 32768, 2, 1, 1, %1,").arg(i + 1)))
            << calls[0].toStdString();
        EXPECT_EQ(U12CallArguments(calls[1]).value(0), QStringLiteral("3"));
        EXPECT_EQ(U12CallArguments(calls[2]).value(0), QStringLiteral("9"));
        EXPECT_EQ(U12CallArguments(calls[3]).value(0), QStringLiteral("9"));
    }
}

TEST_F(LabJackU12Test, ExchangesComeAtMostEveryHundredMillisecondsOfTheClock)
{
    u12->SimStart();
    const double start = bench.NowMs();
    fake.Clear();
    bench.clock.AdvanceMs(50);
    u12->MachEsJetzt();
    EXPECT_TRUE(fake.Calls().isEmpty());
    bench.clock.AdvanceMs(50);
    u12->MachEsJetzt(); // 100 ms: not yet
    EXPECT_TRUE(fake.Calls().isEmpty());
    for (int ms = 100; ms < 1000; ++ms) {
        bench.clock.AdvanceMs(1);
        u12->MachEsJetzt();
    }
    const QStringList calls = fake.Calls();
    QList<double> updates;
    for (int line = 0; line < calls.size(); ++line)
        if (calls[line].startsWith(QStringLiteral("AOUpdate")))
            updates << fake.TimeMs(line) - start;
    EXPECT_EQ(calls.size(), 4 * updates.size());
    EXPECT_EQ(updates, (QList<double>{101, 202, 303, 404, 505, 606, 707, 808, 909}));
}

TEST_F(LabJackU12Test, DirectionPinsHighMakeInputsAndOutputPinsSetTheirBits)
{
    const struct {
        int port;
        double level;
        int argument; // of AOUpdate
        const char *mask;
    } cases[] = {
        {TLabJack_U12::IoDir, 0.0, 3, "15"},   {TLabJack_U12::IoDir, 5.0, 3, "0"},
        {TLabJack_U12::DDir, 0.0, 2, "65535"}, {TLabJack_U12::DDir, 5.0, 2, "0"},
        {TLabJack_U12::IoOut, 5.0, 5, "15"},   {TLabJack_U12::IoOut, 0.0, 5, "0"},
        {TLabJack_U12::DOut, 5.0, 4, "65535"}, {TLabJack_U12::DOut, 0.0, 4, "0"},
    };
    for (const auto &c : cases) {
        for (auto &pin : Port(c.port).Pins)
            pin->SetValue(c.level);
        StartAndExchange();
        EXPECT_EQ(U12CallArguments(fake.Calls().value(0)).value(c.argument), QString::fromLatin1(c.mask))
            << c.port << " " << c.level;
    }
}

TEST_F(LabJackU12Test, WithoutTheLibraryOrAnEntryTheDialogWarnsAndOpensAndARunTellsItOnceAndCallsNothing)
{
    const struct {
        const char *name;
        const char *mappedTo; // else an empty program folder
        const char *reason;
    } cases[] = {
        // The mapping comes first: once the empty folder's scope ends, the
        // library map is no longer the test's own.
        {"no AOUpdate", "libljacklm_NoAOUpdate.so", "AOUpdate"},
        {"no library", nullptr, "libljacklm.so"},
    };
    FakeMakerLibrary partial(FakePath(QStringLiteral("libljacklm_NoAOUpdate.so")));
    for (const auto &c : cases) {
        QTemporaryDir empty;
        std::optional<ScopedMakerFolder> none;
        if (c.mappedTo) {
            folder.Map(QStringLiteral("ljackuw.dll"), QString::fromLatin1(c.mappedTo));
            ScopedMakerFolder::UnloadAll();
        } else {
            none.emplace(empty.path());
        }
        bench.warnings.clear();
        ScopedScriptedPropertyDialog user;
        TBTHardware host(std::make_unique<TLabJack_U12>());
        EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel) << c.name;
        EXPECT_EQ(user.ShowCount, 1) << c.name;
        ASSERT_EQ(bench.warnings.size(), 1) << c.name;
        EXPECT_TRUE(bench.warnings[0].startsWith(QStringLiteral("LabJack U12: ") + IoPorts::DriverMissingText()))
            << c.name;
        EXPECT_TRUE(bench.warnings[0].contains(QString::fromLatin1(c.reason))) << bench.warnings[0].toStdString();

        host.SimStart();
        for (int i = 0; i < 5; ++i) {
            bench.clock.AdvanceMs(150);
            host.Calculate();
        }
        host.SimStop();
        ASSERT_EQ(bench.warnings.size(), 2) << c.name; // the start tells it once
        EXPECT_TRUE(bench.warnings[1].startsWith(QStringLiteral("LabJack U12: ") + IoPorts::DriverMissingText()))
            << c.name;
        EXPECT_TRUE(partial.Calls().isEmpty()) << c.name;
        EXPECT_TRUE(fake.Calls().isEmpty()) << c.name;
    }
}

// The local ID is a whole-number row over the base-address word: OK takes
// it together with everything else changed in the same dialog.
TEST_F(LabJackU12Test, TheLocalIdIsAWholeNumberRowTakenWithTheOtherChanges)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TLabJack_U12>());
    auto &device = static_cast<TLabJack_U12 &>(*host.Driver());
    device.BaseAddress = 4;
    device.UpdatePorts();
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        const int row = d.FindRow(QStringLiteral("Local ID (LJControlPanel)"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(d.Row(row).Kind, TPropKind::Spin);
        EXPECT_EQ(d.Row(row).Width, 50);
        EXPECT_EQ(d.Row(row).Minimum, 0);
        EXPECT_EQ(d.Row(row).Maximum, 65535);
        EXPECT_EQ(d.Row(row).Value.Number, 4);
        d.Value(row).Number = 12;
        // A pin setting made in the same dialog stays too.
        PinSettings::SpareInt(device.Ports[0]->Pin(0), 2) = 6;
        d.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(device.BaseAddress, 12);
    for (const auto &port : device.Ports)
        EXPECT_EQ(port->BaseAddress, 12);
    EXPECT_EQ(PinSettings::SpareInt(device.Ports[0]->Pin(0), 2), 6);
    EXPECT_TRUE(bench.warnings.isEmpty());
}

TEST_F(LabJackU12Test, PinDialogSetsModeAndRange)
{
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        EXPECT_EQ(d.Row(1).Items.size(), 8);
        d.Value(0).Number = 1;
        d.Value(1).Number = 4;
        d.Choose(PropertyDialog::mrOK);
    };
    u12->ConfigurePin(Port(0), 4);
    const TPin &pin = Port(0).Pin(4);
    EXPECT_EQ(PinSettings::SpareByte(pin, 1), 1);
    EXPECT_EQ(PinSettings::SpareInt(pin, 2), 4);
    EXPECT_EQ(double(pin.Upper), 2.5);
    EXPECT_EQ(double(pin.Lower), -2.5);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Analog IN4"));
}

TEST_F(LabJackU12Test, RecordAndSettings)
{
    // No fields of its own; reading mirrors the lower bounds and marks the
    // even inputs configurable.
    TLabJack_U12 other;
    other.Ports[0]->Pin(1).Upper = 4;
    other.Ports[0]->Pin(1).Lower = 0;
    other.Ports[0]->Pin(1).Scalable = true;
    const QByteArray record = RecordOf(other);
    EXPECT_EQ(record, BaseRecordOf(other));
    TLabJack_U12 back;
    ReadRecord(back, record);
    EXPECT_EQ(double(back.Ports[0]->Pin(1).Lower), -4.0);
    EXPECT_FALSE(back.Ports[0]->Pin(1).Scalable);

    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    other.BaseAddress = 0x1A;
    other.WriteSettings(ini, QStringLiteral("LJ"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("LJ"), QStringLiteral("Device"), {}), QStringLiteral("001A"));
    back.ReadSettings(ini, QStringLiteral("LJ"));
    EXPECT_EQ(back.BaseAddress, 0x1A);
}

} // namespace
