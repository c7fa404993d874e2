// The permission map of direct port access, its activation through the
// port-access layer, and byte and word I/O through a simulated port space.
#include "hardware/NT40.h"
#include "platform/PortAccess.h"
#include "platform/PortSpace.h"
#include <QStringList>
#include <cerrno>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each test gets a TNT40 opened in SetUp; MapByte adds a failure when GetIOPMByte does not return
// 0 and then returns the byte, left at 0 if the read failed.
class NT40Test : public ::testing::Test {
protected:
    void SetUp() override { nt.OpenDevice(); }
    uint8_t MapByte(uint32_t index)
    {
        uint8_t v = 0;
        EXPECT_EQ(nt.GetIOPMByte(index, v), 0);
        return v;
    }
    TNT40 nt;
};

// A map byte covers eight ports: port p sits in byte p >> 3 at bit p & 7, and a cleared bit allows
// the port. For example, 0x378..0x37A is byte 0x6F, bits 0..2, so 0xFF becomes 0xF8, while
// 0x3FC..0x403 spans bytes 0x7F and 0x80, which takes two reads and two writes.
TEST_F(NT40Test, SetPortAccessTouchesEachMapByteOnceAndOnlyTheRangesBits)
{
    struct Case {
        uint16_t first, last;
        std::vector<std::pair<uint32_t, uint8_t>> bytes;
        int transfers;
    } const cases[] = {
        {0x378, 0x37A, {{0x6F, 0xF8}}, 1},
        {0x3F8, 0x3FF, {{0x7F, 0x00}}, 1},
        {0x3FC, 0x403, {{0x7F, 0x0F}, {0x80, 0xF0}}, 2},
        {5, 4, {}, 0},
    };
    for (const Case &c : cases) {
        // A fresh device for each case keeps one case's counters and bytes out of the next.
        TNT40 fresh;
        fresh.OpenDevice();
        EXPECT_EQ(fresh.SetPortAccess(c.first, c.last, true), 0);
        EXPECT_EQ(fresh.MapReads, c.transfers) << std::hex << c.first;
        EXPECT_EQ(fresh.MapWrites, c.transfers) << std::hex << c.first;
        for (const auto &[index, value] : c.bytes) {
            uint8_t v = 0;
            fresh.GetIOPMByte(index, v);
            EXPECT_EQ(v, value) << std::hex << c.first << " byte " << index;
        }
    }
    // Withdrawing sets the bits again and leaves the neighbours alone.
    nt.SetPortAccess(0x378, 0x37F, true);
    // The range 0x378..0x37F clears all of byte 0x6F, and withdrawing 0x379 sets bit 1 alone,
    // giving 0x02.
    nt.SetPortAccess(0x379, 0x379, false);
    EXPECT_EQ(MapByte(0x6F), 0x02);
}

TEST_F(NT40Test, AClosedDeviceAnswers9997AndChangesNothing)
{
    nt.CloseDevice();
    uint32_t reply = 1;
    EXPECT_EQ(nt.IoControl(TNT40::kActivateMap, &reply), 9997);
    EXPECT_EQ(reply, 0u);
    EXPECT_EQ(nt.SetPortAccess(0x378, 0x37A, true), 9997);
    nt.OpenDevice();
    EXPECT_EQ(MapByte(0x6F), 0xFF);
    // CtlCode puts the device type in the upper 16 bits and the function shifted left by two below
    // it: 0x911 << 2 = 0x2444.
    EXPECT_EQ(TNT40::CtlCode(0xF100, 0x911, 0, 0), 0xF1002444u);
    EXPECT_EQ(TNT40::CtlCode(0xF100, 0x920, 0, 0), 0xF1002480u);
}

TEST_F(NT40Test, ActivationAsksTheKernelForEachAllowedRun)
{
    std::vector<std::pair<unsigned, unsigned>> asked;
    // PortAccess is one shared instance, so the test releases earlier grants first and clears its
    // backend at the end.
    PortAccess &access = PortAccess::Instance();
    access.ReleaseAll();
    access.SetBackend([&](unsigned first, unsigned count, bool enable) {
        if (enable)
            asked.emplace_back(first, count);
        return 0;
    });
    nt.SetPortAccess(0x378, 0x37A, true);
    nt.SetPortAccess(0x3F8, 0x3FF, true);
    EXPECT_EQ(nt.ActivateIOPM(), 0);
    // Each contiguous allowed run becomes one request of start and count: 0x378..0x37A gives 3 and
    // 0x3F8..0x3FF gives 8.
    EXPECT_EQ(asked, (std::vector<std::pair<unsigned, unsigned>>{{0x378, 3}, {0x3F8, 8}}));
    EXPECT_TRUE(access.IsGranted(0x379));
    nt.ActivateIOPM(); // granted ranges are not asked for again
    EXPECT_EQ(asked.size(), 2u);
    access.ReleaseAll();
    access.SetBackend({});
}

TEST_F(NT40Test, ARefusedRangeLeavesTheMapAndIsAskedForOnce)
{
    std::vector<std::pair<unsigned, unsigned>> asked;
    QStringList told;
    PortAccess &access = PortAccess::Instance();
    access.ReleaseAll();
    access.SetBackend([&](unsigned first, unsigned count, bool enable) {
        if (enable)
            asked.emplace_back(first, count);
        return first == 0x378 ? EPERM : 0;
    });
    access.SetReporter([&](const QString &message) { told.append(message); });
    nt.SetPortAccess(0x378, 0x37A, true);
    nt.ActivateIOPM();
    nt.SetPortAccess(0x3F8, 0x3FF, true); // another device starts
    nt.ActivateIOPM();
    // The refused run is not asked for again, the reporter hears of it once, and its bits in byte
    // 0x6F are set back to 0xFF.
    EXPECT_EQ(asked, (std::vector<std::pair<unsigned, unsigned>>{{0x378, 3}, {0x3F8, 8}}));
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(MapByte(0x6F), 0xFF);
    access.ReleaseAll();
    access.SetReporter({});
    access.SetBackend({});
}

struct Latch : SimulatedPortDevice {
    // Each offset echoes the last byte written, except offset 1, which gives its complement: 0x5A
    // ^ 0xFF = 0xA5.
    uint8_t Read(uint16_t offset) override { return uint8_t(offset == 1 ? last ^ 0xFF : last); }
    void Write(uint16_t offset, uint8_t value) override
    {
        writes.emplace_back(offset, value);
        last = value;
    }
    uint8_t last = 0;
    std::vector<std::pair<uint16_t, uint8_t>> writes;
};

TEST(PortIo, BytesAndWordsGoThroughTheInstalledSpaceAndItsDevices)
{
    SimulatedPortSpace space;
    PortSpace::Install(&space);
    Latch latch;
    space.Attach(0x378, 3, &latch);
    DRV_Port::PortOut(0x378, 0x5A);
    EXPECT_EQ(DRV_Port::PortIn(0x378), 0x5A);
    EXPECT_EQ(DRV_Port::PortIn(0x379), 0xA5);
    EXPECT_EQ(DRV_Port::PortIn(0x37B), 0xFF); // no device: an open bus
    DRV_Port::PortOutW(0x300, 0x1234);
    // Words go low byte first, and a port without a device reads back what was last written to it.
    EXPECT_EQ(DRV_Port::PortIn(0x300), 0x34);
    EXPECT_EQ(DRV_Port::PortIn(0x301), 0x12);
    EXPECT_EQ(DRV_Port::PortInW(0x300), 0x1234);
    DRV_Port::PortOutW(0x37A, 0xBEEF); // the word straddles the device's end
    // The latch covers 0x378..0x37A, so the low byte 0xEF goes to its offset 2 and the high byte
    // 0xBE to port 0x37B.
    EXPECT_EQ(latch.writes.back(), (std::pair<uint16_t, uint8_t>{2, 0xEF}));
    EXPECT_EQ(DRV_Port::PortIn(0x37B), 0xBE);
    space.Detach(&latch);
    EXPECT_EQ(DRV_Port::PortIn(0x378), 0xFF);
    PortSpace::Install(nullptr);
}

TEST(PortIo, TheMachineSpaceFallsBackToMemoryForPortsNotGranted)
{
    // With no grants, port 0x2E8 is not allowed, so the machine space keeps the byte in memory and
    // reads it back.
    PortAccess::Instance().ReleaseAll();
    PortSpace &machine = PortSpace::Current();
    machine.Out(0x2E8, 0x42);
    EXPECT_EQ(machine.In(0x2E8), 0x42);
}

} // namespace
