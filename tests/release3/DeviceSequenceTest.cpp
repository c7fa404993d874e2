// The release-3.0 edit sequence of a hardware host around a device's own
// form, with a form that scripts what the user does.
#include "core/model/ComponentDialogs.h"
#include "core/program/Release.h"
#include "hardware/BTHardware.h"
#include "hardware/StandardPorts.h"
#include "release3/DeviceDialogs30.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class TSequenceDevice : public TIOInterface {
public:
    TSequenceDevice()
    {
        Name = QStringLiteral("Prüfkarte");
        AddPort(std::make_unique<TDOutPort>());
        AddPort(std::make_unique<TDInPort>());
        RebuildPinList();
    }
    QString ClassName() const override { return QStringLiteral("TSequenceDevice"); }
    int Option = 0;
};

// Records the sequence's calls; "the user" changes a pin comment and the
// range of the first pin while the form is open, and picks an option.
struct ScriptedForm : TDeviceKonfigDlg30 {
    std::vector<QString> *calls;
    int result;
    QString caption;
    explicit ScriptedForm(std::vector<QString> *log, int modalResult) : calls(log), result(modalResult) {}

    void GetKonfigData(TIOInterface &device) override
    {
        calls->push_back(QStringLiteral("fill"));
        device.Ports[0]->Pin(0).Beschreibung = QStringLiteral("Pumpe");
        device.Ports[0]->Pin(0).Upper = 10;
    }
    void ApplyKonfig(TIOInterface &device) override
    {
        calls->push_back(QStringLiteral("apply"));
        static_cast<TSequenceDevice &>(device).Option = 7;
        // Two pins of the input port become inputs of the circuit.
        device.Ports[1]->Pin(0).Direction = 1;
        device.Ports[1]->Pin(1).Direction = 1;
        device.RebuildPinList();
        TDeviceKonfigDlg30::ApplyKonfig(device);
    }
    void RestoreKonfig(TIOInterface &device) override
    {
        calls->push_back(QStringLiteral("restore"));
        TDeviceKonfigDlg30::RestoreKonfig(device);
    }

protected:
    void SetCaption(const QString &text) override { caption = text; }
    int ShowModal() override
    {
        calls->push_back(QStringLiteral("show ") + caption);
        return result;
    }
};

class DeviceSequenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = MakeBauteil<TBTHardware>(std::make_unique<TSequenceDevice>());
        DeviceDialogs30().Register(QStringLiteral("TSequenceDevice"), [this] {
            return std::make_unique<ScriptedForm>(&calls, result);
        });
    }
    void TearDown() override { DeviceDialogs30().Unregister(QStringLiteral("TSequenceDevice")); }
    TSequenceDevice &Device() { return static_cast<TSequenceDevice &>(*host->Driver()); }

    Release::Scoped edition{Release::Release30()};
    std::vector<QString> calls;
    int result = 1;
    std::unique_ptr<TBTHardware> host;
};

TEST_F(DeviceSequenceTest, OkReadsTheFormBackAndTakesThePinCounts)
{
    EXPECT_EQ(host->InputCount, 8);
    EXPECT_EQ(host->OutputCount, 8);
    EXPECT_EQ(EditHardware30(*host), 1);
    EXPECT_EQ(calls, (std::vector<QString>{"fill", QStringLiteral("show Prüfkarte"), "apply"}));
    EXPECT_EQ(Device().Option, 7);
    EXPECT_EQ(Device().Ports[0]->Pin(0).Beschreibung, QStringLiteral("Pumpe"));
    EXPECT_EQ(host->InputCount, 10);
    EXPECT_EQ(host->OutputCount, 6);
}

TEST_F(DeviceSequenceTest, CancelPutsThePinsBackFromTheirCopies)
{
    result = 2;
    const QString comment = Device().Ports[0]->Pin(0).Beschreibung;
    const Extended upper = Device().Ports[0]->Pin(0).Upper;
    EXPECT_EQ(EditHardware30(*host), 2);
    // Restored when the form closes without OK, and once more by the host.
    EXPECT_EQ(calls, (std::vector<QString>{"fill", QStringLiteral("show Prüfkarte"), "restore", "restore"}));
    EXPECT_EQ(Device().Ports[0]->Pin(0).Beschreibung, comment);
    EXPECT_EQ(Device().Ports[0]->Pin(0).Upper, upper);
    EXPECT_EQ(Device().Option, 0);
    EXPECT_EQ(host->InputCount, 8);
    EXPECT_EQ(host->OutputCount, 8);
}

TEST_F(DeviceSequenceTest, TheHostsPropertyCommandRunsTheSequenceOnlyWhereItsLineIs)
{
    // Without the release-3.0 line the host has no dialog in release 3.0.
    EXPECT_EQ(EditObjectProperties(*host), 2);
    EXPECT_TRUE(calls.empty());
    ComponentDialogs().Register(QStringLiteral("TBTHardware"),
                                [](TBauteil &o) { return EditHardware30(static_cast<TBTHardware &>(o)); });
    EXPECT_TRUE(HasPropertyDialog(*host));
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_EQ(calls.size(), 3u);
    {
        // Release 4.0 keeps its own generic sequence: the line is not its.
        const Release::Scoped later(Release::Release40());
        EXPECT_EQ(ComponentDialogs().Find(QStringLiteral("TBTHardware")), nullptr);
    }
    ComponentDialogs().Unregister(QStringLiteral("TBTHardware"));
}

// A device class with no line of its own, and one below it with its own.
class TDerivedSequenceDevice : public TSequenceDevice {
public:
    QString ClassName() const override { return QStringLiteral("TDerivedSequenceDevice"); }
};
class TOwnSequenceDevice : public TDerivedSequenceDevice {
public:
    QString ClassName() const override { return QStringLiteral("TOwnSequenceDevice"); }
};

TEST_F(DeviceSequenceTest, ADeviceWithoutALineTakesTheFormOfTheNearestBaseClassWithOne)
{
    auto derived = MakeBauteil<TBTHardware>(std::make_unique<TDerivedSequenceDevice>());
    auto own = MakeBauteil<TBTHardware>(std::make_unique<TOwnSequenceDevice>());
    std::vector<QString> ownCalls;
    DeviceDialogs30().Register(QStringLiteral("TOwnSequenceDevice"),
                               [&ownCalls] { return std::make_unique<ScriptedForm>(&ownCalls, 1); });

    EXPECT_EQ(EditHardware30(*derived), 1);
    EXPECT_EQ(calls, (std::vector<QString>{"fill", QStringLiteral("show Prüfkarte"), "apply"}));
    EXPECT_EQ(static_cast<TSequenceDevice &>(*derived->Driver()).Option, 7);
    EXPECT_EQ(EditHardware30(*own), 1);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(ownCalls.size(), 3u);

    // Without the base class's line, only the class with its own has a form.
    DeviceDialogs30().Unregister(QStringLiteral("TSequenceDevice"));
    EXPECT_EQ(FindDeviceForm30(*derived->Driver()), nullptr);
    EXPECT_NE(FindDeviceForm30(*own->Driver()), nullptr);
    DeviceDialogs30().Unregister(QStringLiteral("TOwnSequenceDevice"));
}

TEST_F(DeviceSequenceTest, ADeviceWithoutAFormIsLeftAlone)
{
    DeviceDialogs30().Unregister(QStringLiteral("TSequenceDevice"));
    EXPECT_EQ(EditHardware30(*host), 2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(host->InputCount, 8);
}

} // namespace
