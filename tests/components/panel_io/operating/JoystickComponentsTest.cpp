/*
 * Tests the joystick and thumbwheel components, created by class name through the PanelIoTest
 * fixture and linked to fake faces. FakeStick reports a set position and knob-held flag; FakeWheel
 * holds a queue of notch events, true for up, which the component reads front first, then drops or
 * clears. The tests check the table rows in three languages, that the joystick writes its outputs
 * on every step, and how queued notches turn into clock pulses with a direction level.
 */
#include "components/panel_io/PanelIoTestSupport.h"
#include "components/panel_io/operating/BT_Joystick.h"
#include "frontpanel/faces/OperatingFaces.h"
#include "support/FakeElementFaces.h"
#include <deque>

using namespace paneliotest;

namespace {

class FakeStick : public FakeFace<JoystickFace> {
public:
    XY Position;
    bool Held = false;
    XY GetXY() const override { return Position; }
    bool KnobHeld() const override { return Held; }
};

class FakeWheel : public FakeFace<ThumbwheelFace> {
public:
    std::deque<bool> Events;
    // An empty queue gives nullopt, meaning no notch is waiting.
    std::optional<bool> FirstEvent() const override
    {
        return Events.empty() ? std::nullopt : std::optional<bool>(Events.front());
    }
    void DropFirstEvent() override { Events.pop_front(); }
    void ClearEvents() override { Events.clear(); }
};

class JoystickComponents : public PanelIoTest {
protected:
    FakeElementFaces panel;
};

TEST_F(JoystickComponents, TableRows)
{
    // Prefix, joystick name and pin names are the same in every language; only the thumbwheel's
    // help name is translated.
    for (int lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(uint8_t(lang));
        auto j = Make<TIOBauteil>("TBTJoyst");
        EXPECT_EQ(j->Praefix, QStringLiteral("JST"));
        EXPECT_EQ(j->BiboName(), QStringLiteral("Joystick\r(virt.)"));
        EXPECT_EQ(j->FrontClassName, QStringLiteral("TFPJoystick"));
        ASSERT_EQ(j->OutputCount, 3);
        EXPECT_EQ(j->Output(0).Name, QStringLiteral("MOV"));
        EXPECT_EQ(j->Output(2).Name, QStringLiteral("X"));
        auto r = Make<TIOBauteil>("TBTRaendel");
        EXPECT_EQ(r->Praefix, QStringLiteral("RDL"));
        EXPECT_EQ(r->BiboName(), QStringList({QStringLiteral("Einstellrad"), QStringLiteral("Thumbwheel"),
                                              QStringLiteral("Molette")})[lang]);
        ASSERT_EQ(r->OutputCount, 2);
        EXPECT_EQ(r->Output(0).Name, QStringLiteral("|CLK"));
        EXPECT_EQ(r->Output(1).Name, QStringLiteral("U/D"));
        EXPECT_EQ(r->HelpId, 18135);
    }
}

TEST_F(JoystickComponents, JoystickWritesEveryStep)
{
    FakeStick stick;
    auto j = Make<TIOBauteil>("TBTJoyst");
    j->SetFrontElement(panel.Add(stick));
    // X goes to output 2 and Y to output 1; output 0 follows the knob-held flag.
    stick.Position = {40, -25};
    j->Calculate();
    EXPECT_EQ(j->Output(2).Value, 40);
    EXPECT_EQ(j->Output(1).Value, -25);
    EXPECT_FALSE(High(*j, 0));
    stick.Held = true;
    // Clearing output 2 before the step shows that the position is written again even when it did
    // not change.
    j->Output(2).Value = 0;
    j->Calculate();
    EXPECT_EQ(j->Output(2).Value, 40); // written again though unchanged
    EXPECT_TRUE(High(*j, 0));
}

// The clock level and U/D of each step.
std::vector<std::pair<bool, bool>> Steps(TIOBauteil &c, int steps)
{
    // Each entry is the level of output 0 (clock) and output 1 (U/D) after one step.
    std::vector<std::pair<bool, bool>> levels;
    for (int i = 0; i < steps; ++i) {
        c.Calculate();
        levels.emplace_back(High(c, 0), High(c, 1));
    }
    return levels;
}

TEST_F(JoystickComponents, ThumbwheelNotchesBecomePulses12StepsApart)
{
    FakeWheel wheel;
    auto r = Make<TIOBauteil>("TBTRaendel");
    r->SetFrontElement(panel.Add(wheel));
    // A notch queued before SimStart must be cleared by the start.
    wheel.Events = {true};
    r->SimStart();
    EXPECT_TRUE(wheel.Events.empty()); // turns made while stopped are dropped
    wheel.Events = {true, true, true};
    const auto levels = Steps(*r, 40);
    // A step counts as a rising edge when the clock is high and was low one step earlier, or is
    // high at step 0; with three notches, for example, rises at steps 0, 12 and 24, each high for
    // six steps.
    std::vector<int> rising;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].first && (i == 0 || !levels[i - 1].first))
            rising.push_back(int(i));
    ASSERT_EQ(rising.size(), 3u);
    EXPECT_EQ(rising[1] - rising[0], 12);
    EXPECT_EQ(rising[2] - rising[1], 12);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(levels[size_t(rising[0] + i)].first) << i;
    EXPECT_FALSE(levels[size_t(rising[0] + 6)].first);
    EXPECT_TRUE(levels[size_t(rising[0])].second);
    // All three notches are used up within the 40 steps.
    EXPECT_TRUE(wheel.Events.empty());
}

TEST_F(JoystickComponents, UpThenDownGivesTwoPulsesWithTheirDirections)
{
    FakeWheel wheel;
    auto r = Make<TIOBauteil>("TBTRaendel");
    r->SetFrontElement(panel.Add(wheel));
    r->SimStart();
    wheel.Events = {true, false};
    const auto levels = Steps(*r, 30);
    // The up notch gives a pulse at step 0 with U/D high; the down notch gives the next one at
    // step 12 with U/D low.
    EXPECT_TRUE(levels[0].first);
    EXPECT_TRUE(levels[0].second);
    EXPECT_TRUE(levels[12].first);
    EXPECT_FALSE(levels[12].second);
    EXPECT_FALSE(levels[29].second); // U/D keeps the last direction
    // Without an element nothing happens.
    auto lone = Make<TIOBauteil>("TBTRaendel");
    // Without an element the clock stays low.
    lone->SimStart();
    EXPECT_FALSE(Steps(*lone, 3)[2].first);
}

} // namespace
