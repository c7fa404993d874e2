// The card forms' model side: a device's record taken and put back after
// the form changed its ports, the missing-control warnings.
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/bmc/Libad4.h"
#include "hardware/cards/kolter_analogue/PCIAnalogkarte.h"
#include "release3/devices/DeviceRecord30.h"
#include "release3/devices/MissingControl30.h"
#include "support/ComponentRecord.h"
#include <gtest/gtest.h>

namespace {

TEST(CardRecord30Test, PutBackReturnsRebuiltPortsAndRangesByteForByte)
{
    TPCIAnalogkarte card;
    card.BaseAddress = 0x300;
    card.SetInputRange(3);
    card.Ports.front()->Pin(2).Beschreibung = QStringLiteral("Druck");
    card.RebuildPinList();
    const QByteArray before = RecordOf(card);
    TDeviceRecord30 record;
    record.PutBack(card); // nothing taken: nothing changes
    EXPECT_EQ(RecordOf(card), before);

    record.Take(card);
    card.SetCardType(TPCIAnalogkarte::kDacOnly);
    card.BaseAddress = 0x200;
    ASSERT_NE(RecordOf(card), before);
    record.PutBack(card);
    EXPECT_EQ(RecordOf(card), before);
    EXPECT_EQ(card.CardType(), TPCIAnalogkarte::kDefaultType);
    EXPECT_EQ(card.Ports.front()->Pin(2).Beschreibung, QStringLiteral("Druck"));
    EXPECT_EQ(card.Pins.size(), size_t(card.PinCount()));
    // Twice is the same as once (Cancel restores, and so does the host after it).
    record.PutBack(card);
    EXPECT_EQ(RecordOf(card), before);
}

TEST(CardRecord30Test, MissingControlsWarnInTheLanguageUnderTheDevicesCaption)
{
    QStringList captions;
    IoPorts::InstallWarningSink([&](const QString &caption, const QString &) { captions << caption; });
    using MissingControl30::Device;
    for (Device device : {Device::VoltcraftADUSB, Device::BMCPC20})
        MissingControl30::Warn(device);
    IoPorts::InstallWarningSink({});
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Voltcraft AD-USB"), QStringLiteral("BMC PC20TR")}));
    for (uint8_t language : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        Sprachen::SetLanguageIndex(language);
        // BMC's control stands on the maker's Linux library, which it names,
        // and on the key another file can be given under, as a run says.
        EXPECT_TRUE(MissingControl30::Text(Device::BMCPC20).contains(QStringLiteral("\"libad4.so\"")));
        EXPECT_TRUE(MissingControl30::Text(Device::BMCPC20).contains(Libad4().Library.MappingHint()));
        EXPECT_EQ(MissingControl30::Text(Device::BMCPC20), MissingControl30::BmcLibraryText());
        EXPECT_TRUE(MissingControl30::Text(Device::VoltcraftADUSB).contains(QStringLiteral("\"Monitor\"")));
    }
    EXPECT_TRUE(MissingControl30::Text(Device::VoltcraftADUSB).contains(QStringLiteral("redémarrer")));
    Sprachen::SetLanguageIndex(0);
}

} // namespace
