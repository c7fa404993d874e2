// What the card dialog says about each device: a title and description in
// every language, for classes the device registry knows.
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "hardware/AllDevices.h"
#include "hardware/DeviceRegistry.h"
#include "release3/devices/CardTexts30.h"
#include <gtest/gtest.h>

namespace {

// The tests here change the global language index, so each one ends by setting German (0) back for
// the tests after it.
class CardTexts30Test : public ::testing::Test {
protected:
    void TearDown() override { Sprachen::SetLanguageIndex(0); }
};

TEST_F(CardTexts30Test, EveryClassIsARelease30DeviceDescribedInEveryLanguage)
{
    // Devices are registered and release 3.0 is in force for this scope, so the registry answers
    // as that program does.
    RegisterAllDevices();
    Release::Scoped edition{Release::Release30()};
    QStringList classes = CardTexts30::Classes();
    // removeDuplicates returns how many entries it dropped, so 0 means that each class is listed
    // once.
    EXPECT_EQ(classes.removeDuplicates(), 0);
    for (const QString &name : classes) {
        // Families share the texts of their base class.
        const bool family = name == QStringLiteral("TPhidgets") || name == QStringLiteral("TKolterUSBInterface");
        // TPhidgets and TKolterUSBInterface need not be registered under those names; every other
        // listed class must be.
        EXPECT_TRUE(DeviceRegistry::Instance().Contains(name) || family) << name.toStdString();
        QStringList memos;
        for (uint8_t language = 0; language < 3; ++language) {
            Sprachen::SetLanguageIndex(language);
            const auto texts = CardTexts30::Of(name, QStringLiteral("Karte"));
            ASSERT_TRUE(texts) << name.toStdString();
            // Each language must give a memo with some non-blank text, not just empty lines.
            EXPECT_FALSE(texts->memo.join(QString()).trimmed().isEmpty()) << name.toStdString();
            memos << texts->memo.join(QLatin1Char('\n'));
        }
        // The memos of all three languages are joined, so a %N mark left unfilled in any one of
        // them fails the check.
        EXPECT_FALSE(memos.join(QString()).contains(QLatin1String("%N"))) << name.toStdString();
    }
    // TSios is offered by release 3.0, as the next test requires, yet Of gives it no texts.
    EXPECT_FALSE(CardTexts30::Of(QStringLiteral("TSios")));
}

TEST_F(CardTexts30Test, TheDevicesRelease30DoesNotHaveAreNotOffered)
{
    RegisterAllDevices();
    Release::Scoped edition{Release::Release30()};
    // Only classes that release 3.0 offers are listed. The first group must be absent and the
    // second present.
    const QStringList offered = DeviceRegistry::Instance().ClassNames();
    for (const char *name : {"TLabJack_U3", "TLabJack_UE9_Timer_Counter", "TAN80", "THT_Wetter", "THTronic_USB_Modul",
                             "TBMCUSBPIO", "TBMC_USB_AD12", "TWasco", "TPMD_Temp", "TBMC_LIBADX", "TBMC_AD25A", "TLTC2400",
                             "TMIDIInterface", "TMIDIReceiveInterface", "TMIDIThruInterface"})
        EXPECT_FALSE(offered.contains(QString::fromLatin1(name))) << name;
    for (const char *name : {"TLabJack_UE9", "TLabJack_U12", "TBMCMEMADDA", "TBMCMEMADFO", "TBMCMEMPIO", "TBMC_PC20", "TME4600", "TPMD1008",
                             "TPMD1208FS", "TSios", "TCompuLab", "TADS12_API", "TOPC_DA2_ReadClient"})
        EXPECT_TRUE(offered.contains(QString::fromLatin1(name))) << name;
}

TEST_F(CardTexts30Test, TitlesAndLinesByLanguage)
{
    const struct {
        const char *device;
        uint8_t language;
        const char *title;
        const char *firstLine;
    } cases[] = {
        {"TPIO32", 0, "Basisadresse [HEX]", "ELV-PIO32-Karte"},
        {"TPIO32", 1, "Port address [HEX]", "ELV PIO32 card"},
        {"TOpto3", 2, "Adresse port [HEX]", "Carte Kolter Opto-3"},
        {"TwPort", 1, "Port [HEX]", "Write access to port address."},
        {"TrPort", 2, "Port [HEX]", "Accès lecture au port d´adresse."},
        {"TRelaiskarte", 0, "", "Die Relaiskarte wird wie ein"},
        {"TELVInterface", 2, "", "ELV PC-IO-Interface"},
        {"TK8055", 2, "Device no. [HEX]", "Velleman"},
        {"TME630", 2, "Module no. [HEX]", "16 Relais"},
        {"THT_USB_REL", 2, "No. de carte", "HYGROSENS"},
        {"TBMCMEMADFO", 0, "Gerät-ID [HEX]", "Karte"}, // the device's name heads the lines
        {"TME95", 1, "Device no. [HEX]", "Karte ISA/PCI"},
    };
    // Some devices have an empty title. For TBMCMEMADFO the first line is the name passed as the
    // second argument rather than fixed text.
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        const auto texts = CardTexts30::Of(QString::fromLatin1(c.device), QStringLiteral("Karte"));
        ASSERT_TRUE(texts) << c.device;
        EXPECT_EQ(texts->title, QString::fromUtf8(c.title)) << c.device;
        EXPECT_EQ(texts->memo.value(0), QString::fromUtf8(c.firstLine)) << c.device;
    }
}

// A name kept with its library button's line break heads the lines on one.
TEST_F(CardTexts30Test, TheDevicesNameHeadsTheLinesOnOneLine)
{
    // The carriage return inside the stored name becomes a space in the first memo line.
    const auto texts = CardTexts30::Of(QStringLiteral("TBMCMEMADDA"), QStringLiteral("BMC\rmeM-ADDA"));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->memo.value(0), QStringLiteral("BMC meM-ADDA"));
}

} // namespace
