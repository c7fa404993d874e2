// The LabJack U12 through the maker's control: exchanges at most every
// 100 ms in a fixed order, directions and outputs packed into words, the
// samplings of single-ended and differential inputs, the path without a
// control, the local ID and the pin dialog.
#include "hardware/cards/labjack/LabJack_U12.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/cards/FakeControl.h"
#include "core/files/IniFile.h"
#include "hardware/BTHardware.h"
#include "hardware/makers/PinSettings.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>

namespace {

using namespace cardtest;

class LabJackU12Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        log.onCall = [this](int id, QVariantList &args) -> QVariant {
            if (id == TLabJack_U12::kPack)
                return args[0].toInt() * 1000 + args[1].toInt() * 100 + args[2].toInt() * 10 + args[3].toInt();
            if (id == TLabJack_U12::kUpdate) {
                args[4] = dStatesBack;
                args[5] = ioStatesBack;
                args[8] = args[8].toDouble() + 1.0;
            }
            if (id == TLabJack_U12::kSample)
                for (int v = 0; v < 4; ++v)
                    args[10 + v] = float(args[6].toInt() % 1000 + v) / 10.0f;
            return 0;
        };
    }
    TIOPort &Port(int index) { return *u12->Ports[size_t(index)]; }

    ScopedLanguage language;
    CardBench bench;
    FakeControlLog log;
    ScopedFakeControls controls{log};
    std::unique_ptr<TLabJack_U12> u12 = std::make_unique<TLabJack_U12>();
    int dStatesBack = 0x8001;
    int ioStatesBack = 0x5;
};

TEST_F(LabJackU12Test, TheControlIsAskedForByItsClassAndThePinsAreThere)
{
    EXPECT_EQ(log.classes, QStringList{"{E46BCC05-8469-11D5-B00B-00008654A834}"});
    EXPECT_EQ(u12->InputCount, 44);
    EXPECT_EQ(u12->OutputCount(), 8 + 4 + 16 + 1);
    EXPECT_EQ(u12->HelpNumber, 18820);
    EXPECT_EQ(Port(0).Pin(3).Beschreibung, QStringLiteral("Analog IN3"));
    EXPECT_TRUE(Port(0).Pin(2).Scalable);
    EXPECT_FALSE(Port(0).Pin(3).Scalable);
    u12.reset();
    EXPECT_EQ(log.alive, 0);
}

TEST_F(LabJackU12Test, AnExchangeRunsInItsOrderAtMostEveryHundredMilliseconds)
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
    u12->SimStart();
    EXPECT_EQ(log.calls, (QStringList{"Call 2(0, 1, 2, 3)", "Call 2(4, 5, 6, 7)", "Call 2(8, 9, 10, 11)",
                                      "Call 2(0, 5, 0, 0)"}));
    log.calls.clear();
    bench.clock.AdvanceMs(50);
    u12->MachEsJetzt();
    EXPECT_TRUE(log.calls.isEmpty());
    bench.clock.AdvanceMs(51);
    u12->MachEsJetzt();
    EXPECT_EQ(log.calls, (QStringList{
                             "Call 6(3, 0, 65527, 14, 32768, 2, 1, 0, 0, 5, 0)",
                             "Call 1(3, 0, 0, 0, 1, 4, 123, 0, 0, 0, 0, 0, 0, 0)",
                             "Call 1(3, 0, 0, 0, 1, 4, 4567, 0, 0, 0, 0, 0, 0, 0)",
                             "Call 1(3, 0, 0, 0, 1, 4, 9011, 500, 0, 0, 0, 0, 0, 0)",
                         }));
    // Single-ended from the first two samplings, the pair from the third.
    EXPECT_FLOAT_EQ(float(Port(0).Pin(0).Value), 12.3f);
    EXPECT_FLOAT_EQ(float(Port(0).Pin(1).Value), 12.4f);
    EXPECT_FLOAT_EQ(float(Port(0).Pin(2).Value), 1.2f);
    EXPECT_FLOAT_EQ(float(Port(0).Pin(3).Value), 1.2f);
    EXPECT_FLOAT_EQ(float(Port(0).Pin(4).Value), 56.7f);
    EXPECT_EQ(double(Port(TLabJack_U12::Counter).Pin(0).Value), 1.0);
    EXPECT_TRUE(Port(TLabJack_U12::IoIn).Pin(0).IsHigh());
    EXPECT_FALSE(Port(TLabJack_U12::IoIn).Pin(1).IsHigh());
    EXPECT_TRUE(Port(TLabJack_U12::IoIn).Pin(2).IsHigh());
    EXPECT_TRUE(Port(TLabJack_U12::DIn).Pin(15).IsHigh());
    EXPECT_TRUE(Port(TLabJack_U12::DIn).Pin(0).IsHigh());

    // "/RES" LOW resets in every exchange while it stays LOW; the counter
    // goes back and forth through the control.
    Port(TLabJack_U12::Control).Pin(0).SetValue(0.0);
    for (int i = 0; i < 2; ++i) {
        log.calls.clear();
        bench.clock.AdvanceMs(101);
        u12->MachEsJetzt();
        EXPECT_TRUE(log.calls.value(0).startsWith(QStringLiteral("Call 6(3, 0, 65527, 14, 32768, 2, 1, 1, %1,").arg(i + 1)))
            << log.calls.value(0).toStdString();
    }
}

TEST_F(LabJackU12Test, DirectionPinsHighMakeInputs)
{
    const std::pair<double, QString> cases[] = {{0.0, "15"}, {5.0, "0"}};
    for (const auto &[level, word] : cases) {
        for (auto &pin : Port(TLabJack_U12::IoDir).Pins)
            pin->SetValue(level);
        u12->SimStart();
        log.calls.clear();
        bench.clock.AdvanceMs(101);
        u12->MachEsJetzt();
        EXPECT_EQ(log.calls.value(0).section(QStringLiteral(", "), 3, 3), word);
    }
}

TEST_F(LabJackU12Test, WithoutTheControlTheDialogStillOpensAndStepsDoNothing)
{
    DispatchControls::Install({});
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TLabJack_U12>());
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.ShowCount, 1);
    EXPECT_EQ(bench.warnings, QStringList{QStringLiteral("LabJack U12: ") + IoPorts::DriverMissingText()});
    host.SimStart();
    bench.clock.AdvanceMs(500);
    host.Calculate();
    host.SimStop();
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(LabJackU12Test, ALocalIdThatIsNoNumberKeepsEverySetting)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TLabJack_U12>());
    auto &device = static_cast<TLabJack_U12 &>(*host.Driver());
    device.BaseAddress = 4;
    device.UpdatePorts();
    const QByteArray before = RecordOf(device);
    QString text;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        const int row = d.FindRow(QStringLiteral("Local ID (LJControlPanel)"));
        EXPECT_EQ(d.Row(row).MaxLength, 4);
        EXPECT_EQ(d.Row(row).Value.Text, QStringLiteral("4"));
        d.Value(row).Text = text;
        // A pin setting made in the same dialog goes back too.
        PinSettings::SpareInt(device.Ports[0]->Pin(0), 2) = 6;
        d.Choose(PropertyDialog::mrOK);
    };
    text = QStringLiteral("1x");
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(RecordOf(device), before);
    ASSERT_EQ(bench.warnings.size(), 1);
    EXPECT_TRUE(bench.warnings[0].contains(QStringLiteral("1x")));

    text = QStringLiteral("12");
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(device.BaseAddress, 12);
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
