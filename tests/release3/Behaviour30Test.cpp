// Shared classes that behave as their edition says: the pins without text
// pins, the COM list, the TCP link's name, the number text of the shared
// routines.
#include "core/model/ClassRegistry.h"
#include "core/model/Iobt.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "hardware/ComDialog.h"
#include "hardware/SerialInterface.h"
#include "hardware/lcd/LCD.h"
#include "hardware/opc/OPC_DA2_Client.h"
#include "hardware/tcp/TCP.h"
#include "support/AllClassesOnce.h"
#include <gtest/gtest.h>

namespace {

class Behaviour30Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllClassesOnce(); }
    static QStringList OutputNames(const QString &className)
    {
        std::unique_ptr<TBauteil> o = ClassRegistry::Instance().CreateRegistered(className);
        auto *c = dynamic_cast<TIOBauteil *>(o.get());
        QStringList names;
        if (!c)
            return {QStringLiteral("<none>")};
        c->NameOutputPins();
        for (int i = 0; i < c->OutputCount; ++i)
            names << c->Output(i).Name;
        return names;
    }
};

TEST_F(Behaviour30Test, WithoutTextPinsTheMembersLoseTheirTextOutput)
{
    struct Case {
        const char *className;
        QStringList release40, release30;
    } const cases[] = {
        {"TBTSysTime", {"ms", "S", "M", "H", "$"}, {"ms", "S", "M", "H"}},
        {"TBTSysDate", {"DOW", "D", "M", "Y", "$"}, {"DOW", "D", "M", "Y"}},
        {"TBTHexInput", {"D3", "D2", "D1", "D0", "$"}, {"D3", "D2", "D1", "D0"}},
        {"TBTStopUhr", {"T", "$T"}, {""}},
        {"TBTAuswahlliste", {"$", "D3", "D2", "D1", "D0"}, {"D3", "D2", "D1", "D0"}},
    };
    for (const Case &c : cases) {
        {
            const Release::Scoped edition(Release::Release40());
            EXPECT_EQ(OutputNames(QString::fromLatin1(c.className)), c.release40) << c.className;
        }
        const Release::Scoped edition(Release::Release30());
        EXPECT_EQ(OutputNames(QString::fromLatin1(c.className)), c.release30) << c.className;
    }
}

TEST_F(Behaviour30Test, DevicesOfRelease30)
{
    const Release::Scoped edition(Release::Release30());
    // Twenty COM entries: none and COM1 .. COM19, in the COM protocol
    // dialog too, which offers no number the edition cannot take.
    const QStringList com = SerialComChoices();
    ASSERT_EQ(com.size(), 20);
    EXPECT_EQ(com.last(), QStringLiteral("COM 19"));
    EXPECT_EQ(ComDialogPortChoices().size(), 20);
    EXPECT_EQ(ComDialogPortChoices().last(), QStringLiteral("COM19"));
    EXPECT_EQ(ComPorts::Available(), 20);
    TTCP tcp;
    EXPECT_EQ(tcp.Name, QStringLiteral("TCP connection"));
    EXPECT_EQ(tcp.HelpNumber, 18750);
    // Item and channel pins carry numbers, not texts.
    TOPC_DA2_Client_Port items;
    items.Build(2, false);
    EXPECT_EQ(items.Pin(1).Anschluss, QStringLiteral("R1"));
    TLCD lcd;
    bool channel = false;
    for (int i = 0; i < lcd.PinCount(); ++i)
        if (lcd.FlatPin(i).Anschluss.startsWith(QStringLiteral("IN")))
            channel = true;
    EXPECT_TRUE(channel);
    for (int i = 0; i < lcd.PinCount(); ++i)
        EXPECT_FALSE(lcd.FlatPin(i).Anschluss.startsWith(QLatin1Char('$'))) << i;

    const Release::Scoped later(Release::Release40());
    EXPECT_EQ(SerialComChoices().size(), 20);
    EXPECT_EQ(TTCP().Name, QStringLiteral("TCP"));
    TOPC_DA2_Client_Port textItems;
    textItems.Build(2, false);
    EXPECT_EQ(textItems.Pin(1).Anschluss, QStringLiteral("$R1"));
}

TEST_F(Behaviour30Test, TheSharedNumberTextWritesAPointInRelease30)
{
    struct Case {
        long double value;
        const char *release40, *release30;
    } const cases[] = {{1234.5L, "1234,5", "1234.5"}, {-0.25L, "-0,25", "-0.25"}, {3.0L, "3", "3"}};
    for (const Case &c : cases) {
        {
            const Release::Scoped edition(Release::Release40());
            EXPECT_EQ(Publics::FloatToText(c.value), QString::fromLatin1(c.release40));
        }
        const Release::Scoped edition(Release::Release30());
        EXPECT_EQ(Publics::FloatToText(c.value), QString::fromLatin1(c.release30));
    }
    // Release 3.0 reads "TRUE" as a number like any text.
    {
        const Release::Scoped edition(Release::Release30());
        EXPECT_EQ(Publics::TextToFloat(QStringLiteral("TRUE")), 0.0L);
    }
    EXPECT_EQ(Publics::TextToFloat(QStringLiteral("TRUE")), 5.0L);
}

// The shared text-to-number side by side: release 4.0 reads in full ("$"
// hexadecimal, every "," a point, blanks dropped, the number found after
// other text); release 3.0 takes the number the text starts with, its first
// "," as the point.
TEST_F(Behaviour30Test, TheSharedTextToNumberOfEachRelease)
{
    struct Case {
        const char *text;
        long double release40, release30;
    } const cases[] = {
        {"12,5", 12.5L, 12.5L},         {"-7,25e1", -72.5L, -72.5L}, {" 2.5 ", 2.5L, 2.5L},
        {"1,5,25", 1.5L, 1.5L},         {"$FF", 255.0L, 0.0L},       {"$10", 16.0L, 0.0L},
        {" 1 234,5 ", 1234.5L, 1.0L},   {"U = -3,3 V", -3.3L, 0.0L}, {"true", 5.0L, 0.0L},
        {"", 0.0L, 0.0L},               {"abc", 0.0L, 0.0L},         {",5", 0.5L, 0.5L},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        {
            const Release::Scoped edition(Release::Release40());
            EXPECT_EQ(double(Publics::TextToFloat(QString::fromLatin1(c.text))), double(c.release40));
        }
        const Release::Scoped edition(Release::Release30());
        EXPECT_EQ(double(Publics::TextToFloat(QString::fromLatin1(c.text))), double(c.release30));
    }
}

} // namespace
