// The five boxes on a COM port's UART registers against a model of the UART
// whose modem lines drive a model of each box's shift register: the bytes
// and bits clocked out, the values clocked in, the throttles and waits, the
// UART set-up at start, the dialog rows and the records.
#include "../portio/PortIoTestSupport.h"
#include "../portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/cards/uart_boxes/ADS12.h"
#include "hardware/cards/uart_boxes/KanalInterface8.h"
#include "hardware/cards/uart_boxes/Serai.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/ComponentRecord.h"
#include <deque>

namespace {

using namespace portio_test;

// What hangs on the modem lines.
struct Box {
    virtual ~Box() = default;
    virtual void Lines(bool rts, bool dtr) = 0;
    virtual bool Cts() const = 0;
    virtual bool Dsr() const { return false; }
};

// An 8250-type UART: modem control at +4 drives the box, modem status at +6
// shows its CTS and DSR, line control at +3, divisor or interrupt enable at
// +0 and +1.
struct UartModel : SimulatedPortDevice {
    Box *box = nullptr;
    uint8_t mcr = 0, lcr = 0, ier = 0xFF, dll = 0, dlm = 0xFF;
    int dataReads = 0;
    std::vector<uint8_t> mcrWrites, lcrWrites;
    uint8_t Read(uint16_t offset) override
    {
        switch (offset) {
        case 0: ++dataReads; return 0;
        case 1: return ier;
        case 3: return lcr;
        case 4: return mcr;
        case 6: return uint8_t((box && box->Cts() ? 0x10 : 0) | (box && box->Dsr() ? 0x20 : 0));
        default: return 0;
        }
    }
    void Write(uint16_t offset, uint8_t v) override
    {
        switch (offset) {
        case 0:
            if (lcr & 0x80)
                dll = v;
            break;
        case 1:
            (lcr & 0x80 ? dlm : ier) = v;
            break;
        case 3:
            lcr = v;
            lcrWrites.push_back(v);
            break;
        case 4:
            mcr = v;
            mcrWrites.push_back(v);
            if (box)
                box->Lines(v & 2, v & 1);
            break;
        default: break;
        }
    }
};

// SERAI 8-12: DTR rising takes the RTS bit in and puts the next answer bit
// on CTS, most significant first. A control byte is answered by the
// channel's value in two bytes.
struct Serai812Box : Box {
    uint16_t values[8] = {};
    std::vector<uint8_t> controls;
    bool dtr = false, cts = false;
    int bits = 0, phase = 0;
    uint8_t rx = 0, tx = 0;
    void Lines(bool rts, bool d) override
    {
        if (d && !dtr) {
            rx = uint8_t(rx << 1 | (rts ? 1 : 0));
            cts = (tx >> (7 - bits)) & 1;
            if (++bits == 8)
                ByteDone();
        }
        dtr = d;
    }
    void ByteDone()
    {
        bits = 0;
        if (phase == 0) {
            controls.push_back(rx);
            const int s = (rx - 0x8E) / 16;
            const int select[8] = {7, 3, 6, 2, 5, 1, 4, 0};
            int channel = 0;
            while (channel < 8 && select[channel] != s)
                ++channel;
            current = values[channel & 7];
            tx = uint8_t(current >> 4);
        } else {
            tx = phase == 1 ? uint8_t((current & 0x0F) << 4) : 0;
        }
        phase = (phase + 1) % 3;
    }
    bool Cts() const override { return cts; }
    uint16_t current = 0;
};

class UartBoxesTest : public PortIoTest {
protected:
    void SetUp() override
    {
        PortIoTest::SetUp();
        space.Attach(0x3F8, 8, &uart);
    }
    UartModel uart;
};

TEST_F(UartBoxesTest, Serai812ExchangesThreeBytesPerChannel)
{
    Serai812Box box;
    uart.box = &box;
    for (int c = 0; c < 8; ++c)
        box.values[c] = uint16_t(500 * c + 7);
    TSerai812 dev;
    EXPECT_EQ(dev.BaseAddress, 0x3F8);
    EXPECT_EQ(dev.InputCount, 0);
    dev.SimStart();
    EXPECT_EQ(uart.mcrWrites, std::vector<uint8_t>{0});
    EXPECT_EQ(uart.lcr, 0x40);
    uart.mcrWrites.clear();
    const int readsBefore = uart.dataReads;
    Step(dev);
    // $FE: seven 1 bits (RTS set), then a 0; three writes a bit, then 0.
    std::vector<uint8_t> first;
    for (int i = 0; i < 7; ++i)
        first.insert(first.end(), {2, 3, 2});
    first.insert(first.end(), {0, 1, 0, 0});
    ASSERT_GE(uart.mcrWrites.size(), first.size());
    EXPECT_EQ(std::vector<uint8_t>(uart.mcrWrites.begin(), uart.mcrWrites.begin() + long(first.size())), first);
    EXPECT_EQ(uart.dataReads - readsBefore, 3 * 8 * 3 * 2); // a pause after each write
    for (int i = 1; i < 8; ++i)
        Step(dev);
    EXPECT_EQ(box.controls, (std::vector<uint8_t>{0xFE, 0xBE, 0xEE, 0xAE, 0xDE, 0x9E, 0xCE, 0x8E}));
    for (int c = 0; c < 8; ++c)
        EXPECT_NEAR(Out(dev, QStringLiteral("CH%1").arg(c + 1)), (500 * c + 7) * 0.001, 1e-9) << c;
    EXPECT_EQ(requests, (std::vector<std::pair<unsigned, unsigned>>{{0x3F8, 7}}));
    dev.SimStop();
}

// SERAI 6-10: ready while DSR is on; DTR rising takes RTS in and puts the
// next bit of the previously addressed channel's value on CTS.
struct Serai610Box : Box {
    uint16_t values[6] = {};
    bool ready = true, dtr = false, cts = false;
    int bits = 0, previous = 5;
    uint16_t rx = 0;
    std::vector<int> addressed;
    void Lines(bool rts, bool d) override
    {
        if (d && !dtr) {
            rx = uint16_t(rx << 1 | (rts ? 1 : 0));
            cts = (values[previous] >> (9 - bits)) & 1;
            if (++bits == 10) {
                bits = 0;
                previous = (rx >> 6) & 7;
                addressed.push_back(previous);
                rx = 0;
            }
        }
        dtr = d;
    }
    bool Cts() const override { return cts; }
    bool Dsr() const override { return ready; }
};

TEST_F(UartBoxesTest, Serai610ProgramsItsUartAndTransfersAtMostEvery3Ms)
{
    Serai610Box box;
    for (int c = 0; c < 6; ++c)
        box.values[c] = uint16_t(100 * c + 11);
    uart.box = &box;
    TSerai610 dev;
    clock.AdvanceMs(100);
    dev.SimStart();
    EXPECT_EQ(uart.dll, 12);
    EXPECT_EQ(uart.dlm, 0);
    EXPECT_EQ(uart.ier, 0);
    EXPECT_EQ(uart.lcrWrites, (std::vector<uint8_t>{0x80, 0x03, 0x43}));
    EXPECT_EQ(uart.mcr, 0);
    EXPECT_EQ(uart.dataReads, 3);

    Step(dev); // addresses channel 0; brings K7's value
    EXPECT_EQ(box.addressed, std::vector<int>{0});
    EXPECT_NEAR(Out(dev, QStringLiteral("K7")), 511 * 10.0 / 1023 - 5, 1e-9);
    Step(dev); // within 3 ms: nothing
    EXPECT_EQ(box.addressed.size(), 1u);
    clock.AdvanceMs(3);
    box.ready = false;
    Step(dev); // the box has no result: nothing, and the next may wait again
    EXPECT_EQ(box.addressed.size(), 1u);
    clock.AdvanceMs(3);
    box.ready = true;
    Step(dev);
    EXPECT_EQ(box.addressed, (std::vector<int>{0, 1}));
    EXPECT_NEAR(Out(dev, QStringLiteral("K2")), 11 * 10.0 / 1023 - 5, 1e-9);
    for (int i = 0; i < 5; ++i) {
        clock.AdvanceMs(3);
        Step(dev);
    }
    EXPECT_EQ(box.addressed.back(), 0); // after 5 comes 0
    EXPECT_NEAR(Out(dev, QStringLiteral("K4")), 211 * 20.0 / 1023 - 10, 1e-9);
    dev.SimStop();
    // The channel counter survives a stop and start.
    dev.SimStart();
    clock.AdvanceMs(3);
    Step(dev);
    EXPECT_EQ(box.addressed.back(), 1);
    dev.SimStop();
}

// SERAI 1-8: RTS loads the byte; CTS shows its top bit; DTR falling shifts.
struct Serai18Box : Box {
    uint8_t value = 0, shift = 0;
    bool rts = false, dtr = false;
    void Lines(bool r, bool d) override
    {
        if (r && !rts)
            shift = value;
        if (!d && dtr)
            shift = uint8_t(shift << 1);
        rts = r;
        dtr = d;
    }
    bool Cts() const override { return shift & 0x80; }
};

TEST_F(UartBoxesTest, Serai18ReadsOneByteEveryStep)
{
    Serai18Box box;
    uart.box = &box;
    TSerai18 dev;
    dev.SimStart();
    EXPECT_EQ(uart.lcr, 0x40);
    for (uint8_t value : {uint8_t(0xFF), uint8_t(0x5A), uint8_t(0x00)}) {
        box.value = value;
        uart.mcrWrites.clear();
        Step(dev);
        EXPECT_NEAR(Out(dev, QStringLiteral("E1")), value * 5.0 / 255, 1e-12) << int(value);
        EXPECT_EQ(uart.mcrWrites.size(), 2u + 16u);
    }
    EXPECT_EQ(dev.Beschriftung(), QString());
    dev.SimStop();
}

// Conrad: DTR rising takes RTS in and puts the next bit of the previous
// channel's value on CTS, inverted. The command tells the channel.
struct ConradBox : Box {
    uint16_t values[8] = {};
    bool dtr = false, cts = true;
    int bits = 0, previous = 7;
    QString received;
    std::vector<int> addressed;
    void Lines(bool rts, bool d) override
    {
        if (d && !dtr) {
            received.append(rts ? QLatin1Char('1') : QLatin1Char('0'));
            cts = !((values[previous] >> (11 - bits)) & 1);
            if (++bits == 12) {
                std::reverse(received.begin(), received.end());
                for (int c = 0; c < 8; ++c)
                    if (T8KanalInterfaceAInPort::Command(c) == received)
                        previous = c;
                addressed.push_back(previous);
                bits = 0;
                received.clear();
            }
        }
        dtr = d;
    }
    bool Cts() const override { return cts; }
};

TEST_F(UartBoxesTest, ConradSendsTheCommandFromItsEndWritingEveryLineTenTimes)
{
    ConradBox box;
    for (int c = 0; c < 8; ++c)
        box.values[c] = uint16_t(4000 - 300 * c);
    uart.box = &box;
    T8KanalInterface dev;
    clock.AdvanceMs(10);
    dev.SimStart();
    uart.mcrWrites.clear();
    Step(dev);
    // Each line change is ten equal writes; RTS as the string from its end.
    std::vector<int> rts;
    for (size_t i = 0; i < uart.mcrWrites.size(); i += 10) {
        for (size_t k = 1; k < 10; ++k)
            ASSERT_EQ(uart.mcrWrites[i + k], uart.mcrWrites[i]) << i;
    }
    ASSERT_EQ(uart.mcrWrites.size(), (12u * 3u + 2u) * 10u);
    for (int bit = 0; bit < 12; ++bit)
        rts.push_back((uart.mcrWrites[size_t(bit * 30 + 10)] >> 1) & 1);
    EXPECT_EQ(rts, (std::vector<int>{1, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(box.addressed, std::vector<int>{0});
    EXPECT_NEAR(Out(dev, QStringLiteral("K7")), (4000 - 2100) * 5.0 / 4096, 1e-9);
    Step(dev); // throttled
    EXPECT_EQ(box.addressed.size(), 1u);
    for (int i = 0; i < 8; ++i) {
        clock.AdvanceMs(3);
        Step(dev);
    }
    for (int c = 0; c < 8; ++c)
        EXPECT_NEAR(Out(dev, QStringLiteral("K%1").arg(c)), (4000 - 300 * c) * 5.0 / 4096, 1e-9) << c;
    dev.SimStop();
}

// ADS12: RTS rising takes the DTR bit of the command; then RTS rising puts
// the next of 16 answer bits on CTS, inverted: 12 data bits, then four
// that say whether the reading is valid.
struct Ads12Box : Box {
    uint16_t values[8] = {};
    bool invalid = false, rts = false, cts = true;
    int count = 0;
    uint8_t command = 0;
    std::vector<uint8_t> commands;
    void Lines(bool r, bool dtr) override
    {
        if (r && !rts) {
            if (count < 8) {
                command = uint8_t(command << 1 | (dtr ? 1 : 0));
                if (count == 7)
                    commands.push_back(command);
            } else {
                const int n = 15 - (count - 8);
                const int channel = ((command >> 3) & 6) | ((command >> 6) & 1);
                const bool one = n >= 4 ? (values[channel] >> (n - 4)) & 1 : invalid && n == 0;
                cts = !one;
            }
            count = (count + 1) % 24;
        }
        rts = r;
    }
    bool Cts() const override { return cts; }
};

TEST_F(UartBoxesTest, Ads12ConvertsAllEightChannelsInEveryStep)
{
    Ads12Box box;
    for (int c = 0; c < 8; ++c)
        box.values[c] = uint16_t(512 * c + 3);
    uart.box = &box;
    TADS12 dev;
    dev.SimStart();
    int nested = 0;
    dev.Ports[0]->OnWaitStep = [&] { ++nested; };
    const size_t from = space.log.size();
    Step(dev);
    EXPECT_EQ(box.commands, (std::vector<uint8_t>{0x8E, 0xCE, 0x9E, 0xDE, 0xAE, 0xEE, 0xBE, 0xFE}));
    for (int c = 0; c < 8; ++c)
        EXPECT_NEAR(Out(dev, QStringLiteral("IN%1").arg(c)), (512 * c + 3) * 0.001, 1e-9) << c;
    EXPECT_GT(nested, 0); // the conversion wait keeps the circuit stepping
    // The 2 ms wait lies between the command's last line write and the
    // reading's first.
    const std::vector<Access> log = space.Since(from);
    int64_t longest = 0;
    for (size_t i = 1; i < log.size(); ++i)
        longest = std::max(longest, log[i].at - log[i - 1].at);
    EXPECT_GE(longest, Ms(2));
    EXPECT_LT(longest, Ms(2.2));

    box.invalid = true;
    Step(dev);
    EXPECT_NEAR(Out(dev, QStringLiteral("IN3")), 10.0, 1e-9);
    // No box: CTS idles low, every bit reads 1.
    uart.box = nullptr;
    Step(dev);
    EXPECT_NEAR(Out(dev, QStringLiteral("IN0")), 10.0, 1e-9);
    dev.SimStop();
    EXPECT_FALSE(dev.Ports[0]->Pin(0).Scalable);
}

TEST_F(UartBoxesTest, TextsRowsRecordsAndLowAddresses)
{
    struct Case {
        std::function<std::unique_ptr<TUartBox>()> make;
        const char *name[3];
        int pins;
        const char *firstPin;
        const char *firstComment[3];
    } const cases[] = {
        {[] { return std::make_unique<TSerai812>(); }, {"SERAI 8-12", "SERAI 8-12", "SERAI 8-12"}, 8, "CH1", {"Kanal 1", "Channel 1", "Canal 1"}},
        {[] { return std::make_unique<TSerai610>(); }, {"SERAI 6-10", "SERAI 6-10", "SERAI 6-10"}, 6, "K2", {"Klemme 2", "Connector 2", "Connecteur 2"}},
        {[] { return std::make_unique<TSerai18>(); }, {"SERAI 1-8", "SERAI 1-8", "SERAI 1-8"}, 1, "E1", {"Eingang E1", "Input E1", "Entrée E1"}},
        {[] { return std::make_unique<T8KanalInterface>(); }, {"Conrad 8-Kanal-Interface", "Conrad 8-Channel-Interface", "Interface Conrad 8 Canaux"}, 8, "K0", {"Kanal 0", "Channel 0", "Canal 0"}},
        {[] { return std::make_unique<TADS12>(); }, {"ADS 12 AD-Wandler", "ADS 12 AD-Converter", "Convertisseur A/N ADS12"}, 8, "IN0", {"Kanal 0", "Channel 0", "Canal 0"}},
    };
    for (const Case &c : cases) {
        for (uint8_t language = 0; language < 3; ++language) {
            Sprachen::SetLanguageIndex(language);
            auto dev = c.make();
            EXPECT_EQ(dev->Name, QString::fromUtf8(c.name[language]));
            EXPECT_EQ(dev->GetOutputComment(0), QString::fromUtf8(c.firstComment[language]));
        }
        Sprachen::SetLanguageIndex(0);
        auto dev = c.make();
        EXPECT_EQ(dev->OutputCount(), c.pins);
        EXPECT_EQ(dev->GetOutputPinName(0), QString::fromLatin1(c.firstPin));
        EXPECT_EQ(dev->HelpNumber, 35500);
        dev->UpdateInfo();
        EXPECT_EQ(dev->Info, QStringList{dev->Name + QStringLiteral(": 03F8")});
        // The framework's record and nothing more.
        const QByteArray bytes = RecordOf(*dev);
        auto back = c.make();
        ReadPortRecord(*back, bytes);
        EXPECT_EQ(RecordOf(*back), bytes);

        ScopedScriptedPropertyDialog user;
        TBTHardware host(c.make());
        user.OnShow = [](ScriptedPropertyDialog &dlg) {
            EXPECT_EQ(dlg.Row(0).Kind, TPropKind::Caption);
            EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("COM1=03F8 COM2=02F8 COM3=03E8 COM4=02E8"));
            EXPECT_EQ(dlg.Row(1).Name, QStringLiteral("Adresse [COM]"));
            EXPECT_EQ(dlg.Row(1).Value.Text, QStringLiteral("03F8"));
            dlg.Value(1).Text = QStringLiteral("2E8");
            dlg.Choose(PropertyDialog::mrOK);
        };
        host.EditProperties();
        EXPECT_EQ(host.Driver()->Ports[0]->BaseAddress, 0x2E8);
        EXPECT_EQ(host.InputCount, 0);

        // Below 255: no access at all.
        Place(*dev, 0xF8);
        clock.AdvanceMs(10);
        dev->SimStart();
        Step(*dev);
        dev->SimStop();
    }
    EXPECT_TRUE(space.log.empty());
    EXPECT_TRUE(requests.empty());
    std::vector<recbytes::PinSpec> pins = {{QStringLiteral("Eingang E1"), QStringLiteral("E1"), 0, 5, true}};
    EXPECT_EQ(RecordOf(*cases[2].make()), recbytes::Device(QStringLiteral("SERAI 1-8"), 0x3F8,
                                                         {{QStringLiteral("Analog-Eingänge"), 0x3F8, true, pins}}));
}

} // namespace
