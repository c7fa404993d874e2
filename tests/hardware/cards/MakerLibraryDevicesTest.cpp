// What holds for every device on a maker's library or control: it is
// registered and placeable, its record reads back to itself, and a
// cancelled dialog leaves it byte for byte as it was, whatever the user
// changed in it and in the dialogs of its pins.
#include "hardware/cards/MakerLibraryDevices.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/cards/FakeControl.h"
#include "core/model/PinEditModel.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"

namespace {

using namespace cardtest;

// Plays a user who changes every row to something else.
void ChangeEveryRow(ScriptedPropertyDialog &d)
{
    for (int r = 0; r < d.ShownRowCount(); ++r) {
        const TPropRow &row = d.Row(r);
        TPropValue &v = d.Value(r);
        switch (row.Kind) {
        case TPropKind::Combo: v.Number = row.Items.isEmpty() ? 0 : int(row.Items.size()) - 1 - (v.Number == int(row.Items.size()) - 1 ? 1 : 0); break;
        case TPropKind::Check: v.Checked = !v.Checked; break;
        case TPropKind::Spin: v.Number = v.Number == row.Maximum ? row.Minimum : row.Maximum; break;
        case TPropKind::Edit: v.Text = QStringLiteral("7"); break;
        default: break;
        }
    }
}

class MakerLibraryDevicesTest : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        RegisterMakerLibraryDevices();
    }
    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeControlLog controlLog;
    ScopedFakeControls controls{controlLog};
};

TEST_P(MakerLibraryDevicesTest, IsRegisteredAndItsRecordReadsBackToItself)
{
    std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(GetParam());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->ClassName(), GetParam());
    EXPECT_FALSE(device->BiboName().isEmpty());
    EXPECT_FALSE(device->Praefix().isEmpty());
    EXPECT_GT(device->PinCount(), 0);
    const QByteArray record = RecordOf(*device);
    std::unique_ptr<TIOInterface> back = DeviceRegistry::Instance().Create(GetParam());
    ReadRecord(*back, record);
    EXPECT_EQ(RecordOf(*back), record);
    EXPECT_EQ(back->InputCount, device->InputCount);
}

TEST_P(MakerLibraryDevicesTest, ACancelledDialogRestoresEverySetting)
{
    TBTHardware host(DeviceRegistry::Instance().Create(GetParam()));
    TIOInterface &device = *host.Driver();
    const QByteArray before = RecordOf(device);
    const int inputs = host.InputCount, outputs = host.OutputCount;
    ScopedScriptedPropertyDialog user;
    int pinDialogs = 0, configured = 0;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        if (d.Caption() != device.Name) {
            ++pinDialogs;
            ChangeEveryRow(d);
            d.Choose(PropertyDialog::mrOK);
            return;
        }
        if (d.PinConfigure())
            for (IPinEditPort *port : d.PinPorts())
                for (int i = 0; i < port->PinCount(); ++i)
                    if (port->Pin(i)->UserScalable()) {
                        ++configured;
                        d.PinConfigure()(*port, i);
                    }
        ChangeEveryRow(d);
        d.Choose(PropertyDialog::mrCancel);
    };
    host.EditProperties();
    EXPECT_GT(user.ShowCount, 0);
    // Each configurable pin opened its own dialog.
    EXPECT_EQ(pinDialogs, configured);
    EXPECT_EQ(RecordOf(device), before) << pinDialogs << " pin dialogs";
    EXPECT_EQ(host.InputCount, inputs);
    EXPECT_EQ(host.OutputCount, outputs);
}

INSTANTIATE_TEST_SUITE_P(Every, MakerLibraryDevicesTest, ::testing::ValuesIn(MakerLibraryDeviceClasses()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

TEST(MakerLibraryDevicesList, EveryDeviceHasARowInTheSupportedDevices)
{
    RegisterMakerLibraryDevices();
    const std::vector<SupportedDevices::Row> rows = SupportedDevices::Rows();
    const auto has = [&](const QString &maker, const QString &device) {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const SupportedDevices::Row &r) { return r[0] == maker && r[1].contains(device); });
    };
    EXPECT_TRUE(has(QStringLiteral("LabJack"), QStringLiteral("U3")));
    EXPECT_TRUE(has(QStringLiteral("LabJack"), QStringLiteral("UE9")));
    EXPECT_TRUE(has(QStringLiteral("LabJack"), QStringLiteral("U12")));
    EXPECT_TRUE(has(QStringLiteral("WASCO"), QStringLiteral("PCI")));
    for (const char *pmd : {"PMD-1008", "PMD-1208LS", "PMD-1208FS", "PMD-1608FS", "PMD-1024", "RedLab TEMP"})
        EXPECT_TRUE(has(QStringLiteral("Meilhaus"), QString::fromLatin1(pmd))) << pmd;
    for (const char *me : {"ME-1000", "ME-1400", "ME-8100", "8254", "ME-94", "ME-95", "ME-96", "ME-630", "ME-4600"})
        EXPECT_TRUE(has(QStringLiteral("Meilhaus"), QString::fromLatin1(me))) << me;
    for (const char *bmc : {"LIBADX", "iM-AD25a", "meM-ADDA", "USB-AD12", "meM-ADfo", "PC16/PC20", "meM-PIO"})
        EXPECT_TRUE(has(QStringLiteral("BMC Messsysteme"), QString::fromLatin1(bmc))) << bmc;
}

} // namespace
