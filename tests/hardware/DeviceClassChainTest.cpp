// The chain of class names a device takes its form and texts from: its own
// class first, then the classes it derives from, nearest first.
#include "hardware/DeviceClassChain.h"
#include "hardware/cards/pmd/PMD1008.h"
#include "hardware/cards/wasco/Wasco.h"
#include "hardware/serial_usb/kolter_vmodul/VModulAD.h"
#include "hardware/serial_usb/sios_compulab/Sios.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class TChainBaseDevice : public TIOInterface {};
// One C++ class known by another class name.
class TChainLocalDevice : public TChainBaseDevice {
public:
    QString ClassName() const override { return QStringLiteral("TChainAlias"); }
};

TEST(DeviceClassChainTest, OwnClassThenItsBasesUpToTheDeviceBase)
{
    const struct {
        std::unique_ptr<TIOInterface> device;
        QStringList chain;
    } cases[] = {
        {std::make_unique<TMini_AD>(), {"TMini_AD", "TVModulADUSB", "TVModulAD", "TPrivateLineDevice"}},
        {std::make_unique<TSios>(), {"TSios", "TPolledBox", "TComByteBox", "TSerialBox", "TSerialInterface"}},
        // Several bases: the one that leads to the device base.
        {std::make_unique<TWasco>(), {"TWasco"}},
        {std::make_unique<TPMD1208FS>(), {"TPMD1208FS", "TPMD1208LS", "TPMDAnalogModule", "TPMDDevice"}},
        // The class name first; classes inside a namespace by their own name.
        {std::make_unique<TChainLocalDevice>(), {"TChainAlias", "TChainLocalDevice", "TChainBaseDevice"}},
        {std::make_unique<TIOInterface>(), {"TIOInterface"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeviceClassChain(*c.device), c.chain) << c.chain.front().toStdString();
}

} // namespace
