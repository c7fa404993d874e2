#include "components/logic/BT_I2C_Master.h"
#include "DigitalTestSupport.h"
#include "PinNameList.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/stream/Win1252.h"
#include "support/SimHarness.h"
#include <gtest/gtest.h>
#include <vector>

using namespace digitaltest;
using testsupport::Bytes;

namespace {

using Q = std::vector<uint8_t>;
using P = TI2CProgram;

// The bit actions of one byte, most significant bit first.
Q ByteActions(uint8_t byte)
{
    Q q;
    for (int bit = 7; bit >= 0; --bit)
        q.insert(q.end(), {uint8_t((byte >> bit) & 1 ? 3 : 2), 1, 0});
    return q;
}

Q Concat(std::initializer_list<Q> parts)
{
    Q q;
    for (const Q &p : parts)
        q.insert(q.end(), p.begin(), p.end());
    return q;
}

Q ReceiveActions()
{
    Q q{3};
    for (int bit = 7; bit >= 0; --bit)
        q.insert(q.end(), {1, uint8_t(4 + bit), 0});
    return q;
}

class I2CMaster : public TimedTest {
protected:
    std::unique_ptr<TBT_I2C_Master> Make(std::vector<int32_t> commands, int loops = 1, bool internal = true)
    {
        auto m = MakeBauteil<TBT_I2C_Master>();
        TI2CProgram program;
        program.Commands = std::move(commands);
        program.Loops = loops;
        program.InternalClock = internal;
        m->SetProgram(program);
        return m;
    }
    // A falling edge on "|NOW" in one step: HIGH, then LOW.
    void Trigger(TBT_I2C_Master &m)
    {
        drivers.Bit(m, TBT_I2C_Master::kNow, true);
        m.Calculate();
        drivers.Bit(m, TBT_I2C_Master::kNow, false);
        m.Calculate();
    }
    // The queue after the start and a trigger whose HIGH step ran the two
    // idle actions.
    Q Expand(TBT_I2C_Master &m)
    {
        m.SimStart();
        drivers.Bit(m, TBT_I2C_Master::kNow, true);
        m.Calculate(); // releases SCL
        m.Calculate(); // releases SDA
        EXPECT_TRUE(m.BitQueue().empty());
        // The trigger step executes the first action at once.
        drivers.Bit(m, TBT_I2C_Master::kNow, false);
        m.Calculate();
        return Q(m.BitQueue().begin(), m.BitQueue().end());
    }
};

TEST_F(I2CMaster, ConstantsAndPins)
{
    auto m = MakeBauteil<TBT_I2C_Master>();
    EXPECT_EQ(m->Praefix, QStringLiteral("I2CM"));
    EXPECT_EQ(m->HelpId, 18757);
    EXPECT_TRUE(m->HasProperties);
    EXPECT_FALSE(m->OnDisplayList);
    EXPECT_EQ(m->BiboName(), QStringLiteral("I²C Master"));
    EXPECT_EQ(m->GetLabel(), QStringLiteral("I²C Master"));
    EXPECT_EQ(PinNames(m->Inputs), QStringList({"SDA", "SCL", "ADR", "$WR", "CLK", "|NOW"}));
    EXPECT_EQ(PinNames(m->Outputs), QStringList({"ERR", "BSY", "$RD", "/SCL", "/SDA"}));
    EXPECT_TRUE(m->Program().InternalClock);
    EXPECT_EQ(m->Program().Loops, 1);
    EXPECT_TRUE(m->Program().Commands.empty());
}

// Each command's bit actions. The trigger step has already executed the
// first action, so the table lists what remains queued after it.
TEST_F(I2CMaster, ExpansionTable)
{
    struct Case {
        const char *name;
        std::vector<int32_t> program;
        Extended address;
        const char *wr;
        int loops;
        Q expected; // whole expansion, the first action included
    };
    const Case cases[] = {
        {"start", {P::Start}, 0, "", 1, {2, 0}},
        {"stop", {P::Stop}, 0, "", 1, {1, 3}},
        {"ack", {P::Acknowledge}, 0, "", 1, {2, 1, 0}},
        {"wait", {P::WaitAcknowledge}, 0, "", 1, {3, 1, 12, 0}},
        {"nack", {P::NoAcknowledge}, 0, "", 1, {3, 1, 0}},
        {"receive", {P::ReceiveDataByte}, 0, "", 1, ReceiveActions()},
        {"write address 80", {P::SendWriteAddress}, 80, "", 1, ByteActions(0xA0)},
        {"read address 80", {P::SendReadAddress}, 80, "", 1, ByteActions(0xA1)},
        {"address below 0", {P::SendWriteAddress}, -5, "", 1, ByteActions(0)},
        {"address above 127", {P::SendWriteAddress}, 300, "", 1, ByteActions(0xFE)},
        {"address 80.5 rounds to even", {P::SendWriteAddress}, 80.5L, "", 1, ByteActions(160)},
        {"address 81.5 rounds to even", {P::SendWriteAddress}, 81.5L, "", 1, ByteActions(164)},
        {"data bytes", {P::SendDataByte, P::SendDataByte, P::SendDataByte}, 0, "AB", 1,
         Concat({ByteActions('A'), ByteActions('B'), ByteActions('B')})},
        {"loop of 3", {P::LoopStart, P::SendDataByte, P::LoopEnd}, 0, "AB", 3,
         Concat({ByteActions('A'), ByteActions('B'), ByteActions('B')})},
        {"loop around start", {P::Start, P::LoopStart, P::Acknowledge, P::LoopEnd, P::Stop}, 0, "", 2,
         {2, 0, 2, 1, 0, 2, 1, 0, 1, 3}},
        {"loop end before start", {P::LoopEnd, P::Acknowledge, P::LoopStart}, 0, "", 5, {2, 1, 0}},
        {"character code above 127", {P::SendDataByte}, 0, "ÿ", 1, ByteActions(0xFF)},
        {"full write",
         {P::Start, P::SendWriteAddress, P::WaitAcknowledge, P::SendDataByte, P::WaitAcknowledge, P::Stop},
         80, "x", 1,
         Concat({{2, 0}, ByteActions(0xA0), {3, 1, 12, 0}, ByteActions('x'), {3, 1, 12, 0}, {1, 3}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Make(c.program, c.loops);
        drivers.Set(*m, TBT_I2C_Master::kAdr, c.address);
        TBauteilPin text;
        text.SetName(QStringLiteral("$T"));
        text.SetText(QString::fromUtf8(c.wr));
        m->Input(TBT_I2C_Master::kWr).Driver = &text;
        Q queued = Expand(*m);
        queued.insert(queued.begin(), c.expected.front());
        EXPECT_EQ(queued, c.expected);
        EXPECT_TRUE(m->BusBusy());
    }
}

// What a slave sees on the lines: S for a start, P for a stop, and the bits
// clocked by each rising SCL edge.
std::string DecodeBus(TBT_I2C_Master &m, int steps)
{
    std::string seen;
    bool scl = !(m.Output(TBT_I2C_Master::kSclOut).Value > 2.5L);
    bool sda = !(m.Output(TBT_I2C_Master::kSdaOut).Value > 2.5L);
    for (int i = 0; i < steps; ++i) {
        m.Calculate();
        const bool newScl = !(m.Output(TBT_I2C_Master::kSclOut).Value > 2.5L);
        const bool newSda = !(m.Output(TBT_I2C_Master::kSdaOut).Value > 2.5L);
        if (scl && newScl && sda != newSda)
            seen += newSda ? " P" : "S ";
        else if (!scl && newScl)
            seen += newSda ? '1' : '0';
        scl = newScl;
        sda = newSda;
    }
    return seen;
}

TEST_F(I2CMaster, WriteTransferOnTheLines)
{
    auto m = Make({P::Start, P::SendWriteAddress, P::WaitAcknowledge, P::SendDataByte, P::WaitAcknowledge, P::Stop});
    drivers.Set(*m, TBT_I2C_Master::kAdr, 80);
    drivers.Bit(*m, TBT_I2C_Master::kSda, false); // the slave acknowledges
    TBauteilPin text;
    text.SetName(QStringLiteral("$T"));
    text.SetText(QStringLiteral("A"));
    m->Input(TBT_I2C_Master::kWr).Driver = &text;
    m->SimStart();
    Trigger(*m);
    // 2 + 24 + 4 + 24 + 4 + 2 actions; the idle actions ran before. The
    // acknowledge clocks show the master's released SDA. The wait leaves
    // SDA released, so STOP's SCL release clocks one more 1 and its SDA
    // release changes nothing on the lines.
    const std::string bus = DecodeBus(*m, 100);
    EXPECT_EQ(bus, "S 1010000010100000111");
    EXPECT_FALSE(High(*m, TBT_I2C_Master::kErr));
    EXPECT_FALSE(High(*m, TBT_I2C_Master::kBsy));
    EXPECT_FALSE(m->BusBusy());
}

// With SDA open every acknowledge wait lasts more than 1000 ms of the tick
// count and then sets ERR; an acknowledge in time clears it.
TEST_F(I2CMaster, AcknowledgeWaitUsesTheTickCount)
{
    auto m = Make({P::WaitAcknowledge, P::WaitAcknowledge});
    clock.AdvanceMs(5000);
    m->SimStart();
    Trigger(*m); // the two idle actions
    m->Calculate(); // releases SDA
    m->Calculate(); // releases SCL
    ASSERT_EQ(m->BitQueue().front(), TBT_I2C_Master::WaitAck);
    struct Step {
        int advanceMs;
        bool waiting;
    };
    const Step steps[] = {{0, true}, {500, true}, {500, true}, {1, false}};
    for (const Step &s : steps) {
        clock.AdvanceMs(s.advanceMs);
        m->Calculate();
        EXPECT_EQ(m->BitQueue().front() == TBT_I2C_Master::WaitAck, s.waiting);
        EXPECT_EQ(High(*m, TBT_I2C_Master::kErr), !s.waiting);
        EXPECT_TRUE(High(*m, TBT_I2C_Master::kBsy));
    }
    // The second wait has its own timer; the slave answers after 300 ms.
    m->Calculate(); // pulls SCL
    m->Calculate(); // releases SDA
    m->Calculate(); // releases SCL
    clock.AdvanceMs(300);
    m->Calculate();
    EXPECT_EQ(m->BitQueue().front(), TBT_I2C_Master::WaitAck);
    drivers.Bit(*m, TBT_I2C_Master::kSda, false);
    m->Calculate();
    EXPECT_FALSE(High(*m, TBT_I2C_Master::kErr));
    EXPECT_EQ(m->BitQueue().size(), 1u);
}

TEST_F(I2CMaster, TickCountWrapDoesNotEndTheWaitEarly)
{
    auto m = Make({P::WaitAcknowledge});
    // 10 ms before the 32-bit millisecond count wraps.
    clock.Set((int64_t(0xFFFFFFFFu) - 10) * 10'000);
    m->SimStart();
    Trigger(*m);
    m->Calculate();
    m->Calculate();
    m->Calculate(); // the wait starts
    clock.AdvanceMs(990);
    m->Calculate();
    EXPECT_EQ(m->BitQueue().front(), TBT_I2C_Master::WaitAck);
    clock.AdvanceMs(11);
    m->Calculate();
    EXPECT_NE(m->BitQueue().front(), TBT_I2C_Master::WaitAck);
    EXPECT_TRUE(High(*m, TBT_I2C_Master::kErr));
}

TEST_F(I2CMaster, ReceivedBytesAppearOnRdWhenIdle)
{
    auto m = Make({P::ReceiveDataByte, P::ReceiveDataByte});
    m->SimStart();
    Trigger(*m);
    const uint8_t sent[2] = {0x5A, 0xFF};
    int byte = 0;
    while (!m->BitQueue().empty()) {
        const uint8_t head = m->BitQueue().front();
        if (head >= TBT_I2C_Master::SampleBit0 && head < TBT_I2C_Master::WaitAck) {
            const int bit = head - TBT_I2C_Master::SampleBit0;
            if (byte == 0)
                drivers.Bit(*m, TBT_I2C_Master::kSda, (sent[0] >> bit) & 1);
            else
                Drivers::Open(*m, TBT_I2C_Master::kSda); // open reads HIGH: 255
            if (bit == 0)
                ++byte;
        }
        m->Calculate();
    }
    EXPECT_TRUE(m->Output(TBT_I2C_Master::kRd).Text.isEmpty());
    m->Calculate();
    EXPECT_EQ(Win1252::Encode(m->Output(TBT_I2C_Master::kRd).Text), QByteArray("\x5A\xFF"));
    EXPECT_FALSE(High(*m, TBT_I2C_Master::kBsy));
}

TEST_F(I2CMaster, ExternalClockRunsOneActionPerEdge)
{
    auto m = Make({P::Start, P::Stop}, 1, false);
    m->SimStart();
    drivers.Bit(*m, TBT_I2C_Master::kClk, false);
    drivers.Bit(*m, TBT_I2C_Master::kNow, true);
    m->Calculate();
    drivers.Bit(*m, TBT_I2C_Master::kNow, false);
    m->Calculate();
    // No clock edge yet: idle actions and program all still queued.
    EXPECT_EQ(m->BitQueue().size(), 6u);
    bool clk = false;
    for (size_t left : {5u, 4u, 3u, 2u, 1u, 0u}) {
        clk = !clk;
        drivers.Bit(*m, TBT_I2C_Master::kClk, clk);
        m->Calculate();
        EXPECT_EQ(m->BitQueue().size(), left);
        m->Calculate(); // same level: nothing
        EXPECT_EQ(m->BitQueue().size(), left);
    }
}

// The bus-busy flag belongs to the design: two masters on one sheet share
// it, masters of another design do not, and each preparation clears it.
TEST_F(I2CMaster, BusBusyIsSharedWithinOneDesignOnly)
{
    TPlatine sheet;
    TPlatine other;
    TI2CProgram program;
    program.Commands = {P::Start, P::Stop};
    auto *first = simharness::Place<TBT_I2C_Master>(sheet, 100, 100);
    auto *second = simharness::Place<TBT_I2C_Master>(sheet, 100, 600);
    auto *elsewhere = simharness::Place<TBT_I2C_Master>(other, 100, 100);
    for (TBT_I2C_Master *m : {first, second, elsewhere}) {
        m->SetProgram(program);
        m->SimStart();
        drivers.Bit(*m, TBT_I2C_Master::kNow, true);
        m->Calculate();
        m->Calculate();
    }
    // Both masters of the sheet see the falling edge in the same step.
    for (TBT_I2C_Master *m : {first, second, elsewhere})
        drivers.Bit(*m, TBT_I2C_Master::kNow, false);
    first->Calculate();
    second->Calculate();
    EXPECT_TRUE(first->BusBusy());
    EXPECT_TRUE(second->BusBusy());
    EXPECT_EQ(first->BitQueue().size(), 3u);
    EXPECT_TRUE(second->BitQueue().empty());
    // The idle master keeps off the lines the other one drives.
    EXPECT_FALSE(High(*second, TBT_I2C_Master::kSclOut));
    EXPECT_FALSE(High(*second, TBT_I2C_Master::kSdaOut));
    EXPECT_FALSE(elsewhere->BusBusy());
    elsewhere->Calculate();
    EXPECT_EQ(elsewhere->BitQueue().size(), 3u);

    // The lost edge is not remembered: when the bus is free again the
    // second master stays idle until its next edge.
    for (int i = 0; i < 3; ++i)
        first->Calculate();
    EXPECT_FALSE(second->BusBusy());
    second->Calculate();
    EXPECT_TRUE(second->BitQueue().empty());
    drivers.Bit(*second, TBT_I2C_Master::kNow, true);
    second->Calculate();
    drivers.Bit(*second, TBT_I2C_Master::kNow, false);
    second->Calculate();
    EXPECT_TRUE(second->BusBusy());

    // A new run starts with a free bus.
    first->SimStart();
    EXPECT_FALSE(second->BusBusy());
}

// On a sheet: a master inside a macro shares the flag with one on the root
// sheet, and the next preparation frees the bus again.
TEST_F(I2CMaster, DesignWideFlagAcrossMacrosAndPreparations)
{
    using namespace simharness;
    TPlatine root;
    auto *trigger = Place<TProbe>(root, 100, 100, 0, 1);
    auto *outer = Place<TBT_I2C_Master>(root, 600, 100);
    TMakro *macro = PlaceMacro(root, 600, 1400);
    TPlatine &inside = *macro->InnerSheet();
    auto *innerTrigger = Place<TProbe>(inside, 100, 100, 0, 1);
    auto *inner = Place<TBT_I2C_Master>(inside, 600, 100);
    ConnectVia(root, trigger->Output(0), outer->Input(TBT_I2C_Master::kNow), 400);
    ConnectVia(inside, innerTrigger->Output(0), inner->Input(TBT_I2C_Master::kNow), 400);
    TI2CProgram program;
    program.Commands = {P::Start, P::Stop};
    outer->SetProgram(program);
    inner->SetProgram(program);
    bool now = true;
    for (TProbe *probe : {trigger, innerTrigger})
        probe->OnCalculate = [&now](TProbe &p) { p.WriteOutputBit(0, now); };

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        now = true;
        root.PrepareSimulation();
        ASSERT_EQ(outer->Input(TBT_I2C_Master::kNow).Driver, &trigger->Output(0));
        ASSERT_EQ(inner->Input(TBT_I2C_Master::kNow).Driver, &innerTrigger->Output(0));
        EXPECT_FALSE(outer->BusBusy());
        root.SimStep();
        root.SimStep();
        now = false;
        root.SimStep();
        // The root sheet's master comes first in step order and takes the bus.
        EXPECT_TRUE(outer->BusBusy());
        EXPECT_TRUE(inner->BusBusy());
        EXPECT_EQ(outer->BitQueue().size(), 3u);
        EXPECT_TRUE(inner->BitQueue().empty());
        // Stopped in the middle of the transfer: the next run starts free.
    }
}

// A long loop body at the highest loop count would expand into billions of
// actions; the expansion stops at its limit, also for a body that expands
// into nothing at all.
TEST_F(I2CMaster, ExpansionIsBounded)
{
    std::vector<int32_t> body(2000, P::SendDataByte);
    body.insert(body.begin(), P::LoopStart);
    body.push_back(P::LoopEnd);
    for (const char *wr : {"A", ""}) {
        SCOPED_TRACE(wr);
        auto m = Make(body, TI2CProgram::kMaxLoops);
        TBauteilPin text;
        text.SetName(QStringLiteral("$T"));
        text.SetText(QString::fromLatin1(wr));
        m->Input(TBT_I2C_Master::kWr).Driver = &text;
        m->SimStart();
        Trigger(*m);
        EXPECT_LE(m->BitQueue().size(), TBT_I2C_Master::kMaxExpansion + 24);
        EXPECT_EQ(m->BusBusy(), *wr != 0);
    }
}

TEST_F(I2CMaster, ProgramWithoutActionsLeavesTheBusFree)
{
    for (auto commands : std::vector<std::vector<int32_t>>{{}, {P::LoopStart, P::SendDataByte, P::LoopEnd}}) {
        auto m = Make(commands, 3);
        m->SimStart();
        drivers.Bit(*m, TBT_I2C_Master::kNow, true);
        m->Calculate();
        m->Calculate();
        ASSERT_TRUE(m->BitQueue().empty());
        // The edge finds an empty queue, so only the repair frees the bus.
        drivers.Bit(*m, TBT_I2C_Master::kNow, false);
        m->Calculate();
        EXPECT_FALSE(m->BusBusy());
        EXPECT_TRUE(m->BitQueue().empty());
    }
}

TEST_F(I2CMaster, TwoRunsStartIdle)
{
    auto m = Make({P::Start, P::WaitAcknowledge});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        m->SimStart();
        EXPECT_EQ(Q(m->BitQueue().begin(), m->BitQueue().end()), Q({1, 3}));
        EXPECT_FALSE(High(*m, TBT_I2C_Master::kErr));
        EXPECT_FALSE(High(*m, TBT_I2C_Master::kBsy));
        EXPECT_FALSE(m->BusBusy());
        Trigger(*m);
        for (int i = 0; i < 5; ++i)
            m->Calculate();
        EXPECT_EQ(m->BitQueue().front(), TBT_I2C_Master::WaitAck);
        clock.AdvanceMs(1001);
        m->Calculate();
        EXPECT_TRUE(High(*m, TBT_I2C_Master::kErr));
        m->SimStop();
    }
}

TEST_F(I2CMaster, RecordFixtureAndRoundTrip)
{
    auto m = Make({P::Start, P::SendWriteAddress, P::LoopStart, P::SendDataByte, P::LoopEnd, P::Stop}, 300, false);
    const QByteArray bytes = Record(*m);
    const QByteArray own = Bytes({8, 3, 0x2C, 0x01, 2, 6, 2, 0, 2, 2, 2, 9, 2, 3, 2, 10, 2, 5});
    EXPECT_EQ(bytes, ComponentRecord(6, 5, QStringLiteral("I²C Master")) + own);
    bool atEnd = false;
    auto back = ReadBack<TBT_I2C_Master>(bytes, 41, &atEnd);
    EXPECT_TRUE(atEnd);
    EXPECT_FALSE(back->Program().InternalClock);
    EXPECT_EQ(back->Program().Loops, 300);
    EXPECT_EQ(back->Program().Commands, m->Program().Commands);
    EXPECT_EQ(Record(*back), bytes);
}

// Values outside the dialog's limits are repaired once the record has been
// read to its end, so the next object starts where it should.
TEST_F(I2CMaster, DamagedRecordsAreRepairedOrRefused)
{
    struct Case {
        const char *name;
        QByteArray own;
        int loops;
        std::vector<int32_t> commands;
    };
    const Case cases[] = {
        {"loop count 0", Bytes({9, 2, 0, 2, 1, 2, 0}), 1, {P::Start}},
        {"loop count too large", Bytes({9, 4, 0x40, 0x0D, 0x03, 0x00, 2, 0}), 100000, {}},
        {"unknown codes", Bytes({9, 2, 1, 2, 3, 2, 11, 2, 5, 2, -1}), 1, {P::Stop}},
        {"second loop marks", Bytes({9, 2, 2, 2, 4, 2, 9, 2, 9, 2, 10, 2, 10}), 2, {P::LoopStart, P::LoopEnd}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = ComponentRecord(6, 5, QStringLiteral("I")) + c.own + Bytes({2, 77});
        auto m = MakeBauteil<TBT_I2C_Master>();
        ValueReader reader(bytes);
        m->LoadFromStream(reader, 41);
        EXPECT_EQ(reader.ReadInteger(), 77);
        EXPECT_EQ(m->Program().Loops, c.loops);
        EXPECT_EQ(m->Program().Commands, c.commands);
    }

    // Counts that cannot be right are refused before anything is reserved.
    for (const QByteArray &own : {Bytes({9, 2, 1, 2, -1}), Bytes({9, 2, 1, 4, 0xFF, 0xFF, 0xFF, 0x7F, 2, 0}),
                                  Bytes({9, 2, 1, 2, 3, 2, 0})}) {
        auto m = MakeBauteil<TBT_I2C_Master>();
        ValueReader reader(ComponentRecord(6, 5, QStringLiteral("I")) + own);
        EXPECT_THROW(m->LoadFromStream(reader, 41), StreamError);
    }

    // A damaged pin count is put back to the class's pins.
    QByteArray pins = ComponentRecord(2, 9, QStringLiteral("I")) + Bytes({9, 2, 1, 2, 0, 2, 77});
    auto m = MakeBauteil<TBT_I2C_Master>();
    ValueReader reader(pins);
    m->LoadFromStream(reader, 41);
    EXPECT_EQ(reader.ReadInteger(), 77);
    EXPECT_EQ(m->InputCount, 6);
    EXPECT_EQ(m->OutputCount, 5);
    EXPECT_EQ(m->Input(5).Name, QStringLiteral("|NOW"));
}

// A scripted step-program dialog in place of the window.
class FakeI2CDialog : public I2CProgramDialog {
public:
    explicit FakeI2CDialog(std::function<int(TI2CProgram &)> user) : m_user(std::move(user)) {}
    int ShowModal(TI2CProgram &program) override { return m_user(program); }

private:
    std::function<int(TI2CProgram &)> m_user;
};

class I2CDialogHook : public ::testing::Test {
protected:
    void Install(std::function<int(TI2CProgram &)> user)
    {
        I2CProgramDialog::InstallFactory([user] { return std::make_unique<FakeI2CDialog>(user); });
    }
    void TearDown() override { I2CProgramDialog::InstallFactory({}); }
};

TEST_F(I2CDialogHook, OkWritesCancelKeeps)
{
    auto m = MakeBauteil<TBT_I2C_Master>();
    EXPECT_EQ(m->EditProperties(), I2CProgramDialog::mrCancel);

    TI2CProgram shown;
    Install([&shown](TI2CProgram &p) {
        shown = p;
        p.Commands = {P::Start, P::Stop};
        p.InternalClock = false;
        p.Loops = 7;
        return I2CProgramDialog::mrCancel;
    });
    EXPECT_EQ(m->EditProperties(), I2CProgramDialog::mrCancel);
    EXPECT_TRUE(shown.InternalClock);
    EXPECT_TRUE(m->Program().Commands.empty());
    EXPECT_TRUE(m->Program().InternalClock);

    Install([](TI2CProgram &p) {
        p.Commands = {P::Start, P::Stop};
        p.InternalClock = false;
        p.Loops = 7;
        return I2CProgramDialog::mrOK;
    });
    EXPECT_EQ(m->EditProperties(), I2CProgramDialog::mrOK);
    EXPECT_EQ(m->Program().Commands, std::vector<int32_t>({P::Start, P::Stop}));
    EXPECT_FALSE(m->Program().InternalClock);
    EXPECT_EQ(m->Program().Loops, 7);
}

TEST(I2CProgramList, TextsAndCaptions)
{
    EXPECT_EQ(TI2CProgram::ListText(P::Start), QStringLiteral("START"));
    EXPECT_EQ(TI2CProgram::ListText(P::SendReadAddress), QStringLiteral("  SEND READ ADDRESS"));
    EXPECT_EQ(TI2CProgram::ListText(P::Acknowledge), QStringLiteral("  ACKNOWLEDE"));
    EXPECT_EQ(TI2CProgram::ListText(P::LoopStart), QStringLiteral("----- LOOP START -----"));
    EXPECT_EQ(TI2CProgram::ListText(P::LoopEnd), QStringLiteral("-----  LOOP END  -----"));
    EXPECT_EQ(TI2CProgram::ButtonCaption(P::SendWriteAddress), QStringLiteral("SEND WRITE ADRESS"));
    EXPECT_EQ(TI2CProgram::ButtonCaption(TI2CProgram::kDownTag), QStringLiteral("DOWN"));
    EXPECT_TRUE(TI2CProgram::ListText(11).isEmpty());
}

// Button clicks on a list: the program before, the selection, the tag, and
// the program and selection after.
TEST(I2CProgramList, ButtonTable)
{
    struct Case {
        const char *name;
        std::vector<int32_t> before;
        int selected;
        int tag;
        std::vector<int32_t> after;
        int selectedAfter;
    };
    const Case cases[] = {
        {"append", {P::Start}, -1, P::Stop, {P::Start, P::Stop}, -1},
        {"insert before selected", {P::Start, P::Stop}, 1, P::Acknowledge, {P::Start, P::Acknowledge, P::Stop}, 2},
        {"new loop mark", {P::Start}, 0, P::LoopStart, {P::LoopStart, P::Start}, 1},
        {"loop mark moves", {P::LoopStart, P::Start, P::Stop}, 2, P::LoopStart, {P::Start, P::Stop, P::LoopStart}, 2},
        {"loop mark moves up", {P::Start, P::Stop, P::LoopEnd}, 0, P::LoopEnd, {P::LoopEnd, P::Start, P::Stop}, 0},
        {"loop mark without selection stays", {P::LoopEnd, P::Start}, -1, P::LoopEnd, {P::LoopEnd, P::Start}, -1},
        {"delete", {P::Start, P::Acknowledge, P::Stop}, 1, TI2CProgram::kDeleteTag, {P::Start, P::Stop}, 1},
        {"delete last", {P::Start, P::Stop}, 1, TI2CProgram::kDeleteTag, {P::Start}, -1},
        {"delete nothing", {P::Start}, -1, TI2CProgram::kDeleteTag, {P::Start}, -1},
        {"up", {P::Start, P::Stop}, 1, TI2CProgram::kUpTag, {P::Stop, P::Start}, 0},
        {"up at top", {P::Start, P::Stop}, 0, TI2CProgram::kUpTag, {P::Start, P::Stop}, 0},
        {"down", {P::Start, P::Stop}, 0, TI2CProgram::kDownTag, {P::Stop, P::Start}, 1},
        {"down at bottom", {P::Start, P::Stop}, 1, TI2CProgram::kDownTag, {P::Start, P::Stop}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TI2CProgram program;
        program.Commands = c.before;
        EXPECT_EQ(program.ApplyButton(c.tag, c.selected), c.selectedAfter);
        EXPECT_EQ(program.Commands, c.after);
    }
}

} // namespace
