// The four register devices: one transfer per falling clock edge, bytes and
// words at the typed address, the clock input after the data inputs in the
// host, records that keep the counts, and the dialog's one row.
#include "../portio/PortIoTestSupport.h"
#include "../portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/cards/PortIoDevices.h"
#include "hardware/cards/registers/PortRegisters.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/ComponentRecord.h"

namespace {

using namespace portio_test;

class PortRegisterTest : public PortIoTest {
protected:
    // A clock level handed over, then the step's exchange.
    static void Clock(TPortRegister &dev, bool high)
    {
        // The clock pin is found by its index and set to 5 or 0 before one step runs.
        dev.SetPinValue(dev.ClockIndex(), high ? 5.0L : 0.0L);
        dev.MachEsJetzt();
    }
};

TEST_F(PortRegisterTest, NamesCountsAndTextsOfTheFamily)
{
    // Per register: name and library text in the three languages, prefix, host input and output
    // counts, the clock's input index and the last pin's French comment.
    struct Case {
        std::function<std::unique_ptr<TPortRegister>()> make;
        const char *name[3];
        const char *bibo[3];
        const char *prefix;
        int inputs, outputs, clock;
        const char *lastComment;
    } const cases[] = {
        {[] { return std::make_unique<TrPort>(); },
         {"8-Bit-Register (read)", "Port read (8 bit)", "Lecture port (8 bits)"},
         {"Port-READ", "Port-READ", "Port-Lecture"}, "RPort8-", 1, 8, 0, "Bit 7"},
        {[] { return std::make_unique<TwPort>(); },
         {"8-Bit-Register (write)", "Port write (8 bit)", "Ecriture port (8 bits)"},
         {"Port-WRITE", "Port-WRITE", "Port-Ecriture"}, "WPort8-", 9, 0, 8, "Bit 7"},
        {[] { return std::make_unique<TrPort16>(); },
         {"16-Bit-Register (read)", "Port read (16 bit)", "Lecture Port (16 bits)"},
         {"Port-READ\r(16)", "Port-READ\r(16)", "Port-Lecture\r(16)"}, "RPort16-", 1, 16, 0, "Bits 15"},
        {[] { return std::make_unique<TwPort16>(); },
         {"16-Bit-Register (write)", "Port write (16 bit)", "Ecriture port (16 bits)"},
         {"Port-WRITE\r(16)", "Port-WRITE\r(16)", "Port-Ecriture\r(16)"}, "WPort16-", 17, 0, 16, "Bit 15"},
    };
    for (const Case &c : cases) {
        for (uint8_t language = 0; language < 3; ++language) {
            Sprachen::SetLanguageIndex(language);
            auto dev = c.make();
            EXPECT_EQ(dev->Name, QString::fromUtf8(c.name[language]));
            EXPECT_EQ(dev->BiboName(), QString::fromUtf8(c.bibo[language]));
            // The caption is the library text with carriage returns turned into spaces:
            // "Port-READ\r(16)" becomes "Port-READ (16)".
            EXPECT_EQ(dev->Beschriftung(), QString::fromUtf8(c.bibo[language]).replace(QLatin1Char('\r'), QLatin1Char(' ')));
            EXPECT_EQ(dev->Ports[0]->Name, Sprachen::Pick(QStringLiteral("Daten"), QStringLiteral("Data"), QStringLiteral("Données")));
        }
        auto dev = c.make();
        EXPECT_EQ(dev->Praefix(), QString::fromLatin1(c.prefix));
        EXPECT_EQ(dev->HelpNumber, 42000);
        TBTHardware host(c.make());
        // A read register has only the clock as input and its data bits as outputs; a write
        // register has 8 or 16 data inputs plus the clock, so 9 or 17 inputs with the clock last.
        EXPECT_EQ(host.InputCount, c.inputs) << c.prefix;
        EXPECT_EQ(host.OutputCount, c.outputs) << c.prefix;
        EXPECT_EQ(host.Input(c.clock).Name, QStringLiteral("|CK"));
        if (c.outputs) {
            // The outputs run from the top bit down, so output 0 of the 8-bit read register is D7.
            EXPECT_EQ(host.Output(0).Name, QStringLiteral("D%1").arg(c.outputs - 1)); // reversed
        } else {
            EXPECT_EQ(host.Input(0).Name, QStringLiteral("D0"));
        }
        // French texts while the last language stands.
        Sprachen::SetLanguageIndex(2);
        EXPECT_EQ(c.make()->Ports[0]->Pins.back()->Beschreibung, QString::fromLatin1(c.lastComment));
        Sprachen::SetLanguageIndex(0);

        // Saved and read back, the counts and the clock stay.
        QByteArray bytes;
        ValueWriter writer(bytes);
        host.SaveToStream(writer);
        // The devices are registered before loading so the saved class can be created again from
        // the stream.
        RegisterPortIoDevices();
        TBTHardware back;
        ValueReader reader(bytes);
        back.LoadFromStream(reader, 41);
        EXPECT_EQ(back.InputCount, c.inputs) << c.prefix;
        EXPECT_EQ(back.OutputCount, c.outputs) << c.prefix;
        EXPECT_EQ(back.Input(c.clock).Name, QStringLiteral("|CK"));
    }
}

TEST_F(PortRegisterTest, OneTransferPerFallingEdgeAndNoneFromAConstantClock)
{
    auto dev = Started<TwPort>(0x300);
    for (int i = 0; i < 8; ++i)
        dev->SetPinValue(i, i % 2 ? 5.0L : 0.0L); // $AA
    for (bool level : {false, true, false, false, true, false})
        Clock(*dev, level);
    EXPECT_EQ(space.log, (std::vector<Access>{W(0x300, 0xAA), W(0x300, 0xAA)}));
    // A start sets the clock LOW again: a first LOW is no edge.
    dev->SimStop();
    Clock(*dev, true);
    dev->SimStart();
    Clock(*dev, false);
    // The LOW after the restart transfers nothing, so the log still holds the two writes.
    EXPECT_EQ(space.log.size(), 2u);
    dev->SimStop();
}

TEST_F(PortRegisterTest, WordsAndBytesAtTheAddress)
{
    auto w16 = Started<TwPort16>(0x310);
    // D0 and D15 high with the falling edge in the same step.
    w16->SetPinValue(0, 5.0L);
    w16->SetPinValue(15, 5.0L);
    Clock(*w16, true);
    Clock(*w16, false);
    // One word write 0x8001 carries D0 and D15 together, with no byte accesses logged.
    EXPECT_EQ(space.log, (std::vector<Access>{WW(0x310, 0x8001)}));
    w16->SimStop();

    // The byte is placed through the recording space, so this write is logged too and the check
    // looks at the last entry.
    space.Out(0x300, 0xA5);
    auto r8 = Started<TrPort>(0x300);
    Clock(*r8, true);
    Clock(*r8, false);
    EXPECT_EQ(space.log.back(), R(0x300, 0xA5));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(r8->GetOutputValue(i), (0xA5 >> i & 1) ? 5.0L : 0.0L) << i;
    // Data inputs of a read register go nowhere.
    r8->SetPinValue(1, 5.0L);
    EXPECT_EQ(r8->GetOutputValue(1), 0.0L);
    r8->SimStop();

    space.Out(0x320, 0x34);
    // Low byte at 0x320 and high byte at 0x321 make the word 0x1234.
    space.Out(0x321, 0x12);
    auto r16 = Started<TrPort16>(0x320);
    Clock(*r16, true);
    Clock(*r16, false);
    EXPECT_EQ(space.log.back(), RW(0x320, 0x1234));
    EXPECT_EQ(r16->Ports[0]->PinsToWord(), 0x1234);
    // Each start asked for its own range: two ports for a 16-bit register, one for the 8-bit one,
    // in start order.
    EXPECT_EQ(requests, (std::vector<std::pair<unsigned, unsigned>>{{0x310, 2}, {0x300, 1}, {0x320, 2}}));
    r16->SimStop();
}

TEST_F(PortRegisterTest, BelowAddress255NoTransferTouchesAPort)
{
    // Bases 0 and 0x80 both lie below the limit, so edges neither write nor request a range.
    for (uint16_t base : {uint16_t(0), uint16_t(0x80)}) {
        auto dev = Started<TwPort16>(base);
        for (bool level : {true, false, true, false})
            Clock(*dev, level);
        dev->SimStop();
    }
    EXPECT_TRUE(space.log.empty());
    EXPECT_TRUE(requests.empty());
}

TEST_F(PortRegisterTest, RecordAndAddressRow)
{
    TwPort dev;
    Place(dev, 0x300);
    // The expected record: the write register's single data port at 0x300, written by the device
    // as eight logic pins.
    const QByteArray bytes = recbytes::Device(
        QStringLiteral("8-Bit-Register (write)"), 0x300,
        {{QStringLiteral("Daten"), 0x300, false, recbytes::Numbered(QStringLiteral("Bit "), QStringLiteral("D"), 0, 8)}});
    EXPECT_EQ(RecordOf(dev), bytes);
    ExpectRoundTrip<TwPort>(bytes);
    TwPort back;
    ReadPortRecord(back, bytes);
    // Reading the record restores eight data inputs plus the clock.
    EXPECT_EQ(back.InputCount, 9);

    ScopedScriptedPropertyDialog user;
    // The dialog shows two rows, the address first as four hex digits; the typed "$0x3F8" is
    // accepted as 0x3F8.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        ASSERT_EQ(dlg.ShownRowCount(), 2);
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Adresse [hex]"));
        EXPECT_EQ(dlg.Row(0).Value.Text, QStringLiteral("0300"));
        dlg.Value(0).Text = QStringLiteral("$0x3F8");
        dlg.Choose(PropertyDialog::mrOK);
    };
    TBTHardware host(std::make_unique<TwPort>());
    host.Driver()->BaseAddress = 0x300;
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(host.Driver()->BaseAddress, 0x03F8);
    // Changing the address keeps the input count and the clock at index 8.
    EXPECT_EQ(host.InputCount, 9);
    EXPECT_EQ(host.Input(8).Name, QStringLiteral("|CK"));
}

} // namespace
