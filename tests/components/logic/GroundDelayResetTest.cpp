#include "core/program/Release.h"
#include "components/logic/BT_Masse_Delay_Reset.h"
#include "DigitalTestSupport.h"
#include "LogicTestSupport.h"
#include "core/text/Sprachen.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace digitaltest;
using testsupport::Bytes;

namespace {

TEST(GroundDelayReset, Constants)
{
    const ComponentFacts facts[] = {
        {MakeBauteil<TBTMasse>(), "", 18525, {}, {""}, false, false, {"Masse", "Ground", "Masse"}},
        {MakeBauteil<TBTVerzoegerung>(), "DLY", 18535, {"E"}, {"A"}, true, false, {"Verzögerung", "Delay", "Délais"}},
        {MakeBauteil<TBTPowerOnReset>(), "PON", 18540, {}, {""}, false, false,
         {"Power-On-Reset", "Power-On-Reset", "Reset à la mise\rsous tension"}},
    };
    for (const ComponentFacts &f : facts)
        CheckFacts(f);
    // Ground and reset store the component record alone.
    EXPECT_EQ(Record(*MakeBauteil<TBTMasse>()), ComponentRecord(0, 1, QStringLiteral("Masse")));
    EXPECT_EQ(Record(*MakeBauteil<TBTPowerOnReset>()), ComponentRecord(0, 1, QStringLiteral("Power-On-Reset")));
}

TEST(GroundDelayReset, GroundWritesLowFromTheStartAndShowsNoDesignator)
{
    auto gnd = MakeBauteil<TBTMasse>();
    gnd->Output(0).Value = 5;
    gnd->SimStart();
    EXPECT_EQ(gnd->Output(0).Value, 0.0L);
    gnd->Output(0).Value = 5;
    gnd->SimStop();
    EXPECT_EQ(gnd->Output(0).Value, 0.0L);

    // The sign: a vertical bar over a horizontal one, in the drawing colour;
    // no designator under the body.
    gnd->SetNumber(3);
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        gnd->Draw(p);
    }
    const QPoint m = gnd->BodyCentre();
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(image.pixel(m.x(), m.y() - 20), black);
    EXPECT_EQ(image.pixel(m.x() + 20, m.y() + 14), black);
    EXPECT_NE(image.pixel(m.x() + 10, m.y() - 10), black);
    bool inkBelow = false;
    for (int y = gnd->Body.Bottom + 2; y < gnd->Body.Bottom + 30; ++y)
        for (int x = gnd->Body.Left; x < gnd->Body.Right; ++x)
            inkBelow = inkBelow || image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_FALSE(inkBelow);
}

// The output of step t is the input of step t - N, numbers included.
TEST(StepDelay, PassesValuesOnAfterNSteps)
{
    for (int n : {1, 3, 100}) {
        SCOPED_TRACE(n);
        Drivers drivers;
        auto d = MakeBauteil<TBTVerzoegerung>();
        d->Delay = n;
        d->SimStart();
        for (int step = 1; step <= 3 * n + 20; ++step) {
            drivers.Set(*d, 0, step >= 10 ? 1.25L * step : 0.0L);
            d->Calculate();
            const int from = step - n;
            const Extended expected = from >= 10 ? 1.25L * from : 0.0L;
            ASSERT_EQ(d->Output(0).Value, expected) << "step " << step;
        }
    }
}

// Release 3.0's delay carries levels only and holds at most ten steps.
TEST(StepDelay, Release30CarriesLevelsAndHoldsTenSteps)
{
    const Release::Scoped edition(Release::Release30());
    Drivers drivers;
    auto d = MakeBauteil<TBTVerzoegerung>();
    EXPECT_EQ(TBTVerzoegerung::MaxDelay(), 10);
    d->Delay = 2;
    d->SimStart();
    const Extended inputs[] = {3.7L, 1.0L, 2.5L, 0.0L, 12.0L};
    const Extended outputs[] = {0, 0, 5.0L, 0.0L, 5.0L};
    for (size_t step = 0; step < 5; ++step) {
        drivers.Set(*d, 0, inputs[step]);
        d->Calculate();
        EXPECT_EQ(d->Output(0).Value, outputs[step]) << step;
    }
    // A record of a longer delay is brought into the edition's range.
    QByteArray record;
    {
        const Release::Scoped later(Release::Release40());
        auto long40 = MakeBauteil<TBTVerzoegerung>();
        long40->Delay = 40;
        record = Record(*long40);
    }
    auto read = MakeBauteil<TBTVerzoegerung>();
    ValueReader reader(record);
    read->LoadFromStream(reader, 41);
    EXPECT_EQ(read->Delay, 10);
}

// The next run starts over with an empty ring: a longer N outputs 0.0 for
// its first N steps.
TEST(StepDelay, TwoRunsStartWithAnEmptyRing)
{
    Drivers drivers;
    auto d = MakeBauteil<TBTVerzoegerung>();
    d->Delay = 50;
    d->SimStart();
    drivers.Set(*d, 0, 7);
    for (int i = 0; i < 120; ++i)
        d->Calculate();
    EXPECT_EQ(d->Output(0).Value, 7.0L);
    d->SimStop();
    d->Delay = 100;
    d->SimStart();
    for (int i = 1; i <= 100; ++i) {
        d->Calculate();
        ASSERT_EQ(d->Output(0).Value, 0.0L) << i;
    }
    d->Calculate();
    EXPECT_EQ(d->Output(0).Value, 7.0L);
}

// Lowering N during a run keeps the position inside the ring.
TEST(StepDelay, LoweredDuringARun)
{
    Drivers drivers;
    auto d = MakeBauteil<TBTVerzoegerung>();
    d->Delay = 100;
    d->SimStart();
    drivers.Set(*d, 0, 2);
    for (int i = 0; i < 70; ++i)
        d->Calculate();
    d->Delay = 5;
    for (int i = 0; i < 20; ++i) {
        d->Calculate();
        ASSERT_GE(d->Position, 1);
        ASSERT_LE(d->Position, 5);
    }
    EXPECT_EQ(d->Output(0).Value, 2.0L);
}

TEST(StepDelay, RecordHintAndDamage)
{
    auto d = MakeBauteil<TBTVerzoegerung>();
    d->Delay = 3;
    d->SetNumber(1);
    const QByteArray head = ComponentRecord(1, 1, QStringLiteral("Verzögerung"));
    EXPECT_EQ(Record(*d).toHex(' '), (head + Bytes({2, 3})).toHex(' '));
    EXPECT_EQ(d->GetHint(), d->TLogicComponent::GetHint() + QStringLiteral("\r= 3"));

    // N outside the ring is brought into it; the next record stays aligned.
    for (const auto &[value, n] : {std::pair{Bytes({2, 0}), 1}, std::pair{Bytes({2, 0x80}), 1},
                                   std::pair{Bytes({2, 101}), 100}, std::pair{Bytes({3, 0x10, 0x27}), 100}}) {
        ValueReader reader(OldComponentRecord(1, 1) + value + OldComponentRecord(1, 1) + Bytes({2, 9}));
        auto first = MakeBauteil<TBTVerzoegerung>();
        first->LoadFromStream(reader, 3);
        auto second = MakeBauteil<TBTVerzoegerung>();
        second->LoadFromStream(reader, 3);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(first->Delay, n);
        EXPECT_EQ(second->Delay, 9);
        first->SimStart();
        for (int i = 0; i < 3; ++i)
            first->Calculate();
    }
}

using StepDelayDialog = LogicDialogTest;

TEST_F(StepDelayDialog, SystemCycles)
{
    auto d = MakeBauteil<TBTVerzoegerung>();
    d->EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18535);
    ASSERT_EQ(user.LastRows.size(), 4u);
    EXPECT_EQ(user.LastRows[0].Kind, TPropKind::Spin);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Systemtakte"));
    EXPECT_EQ(user.LastRows[0].Width, 64);
    EXPECT_EQ(user.LastRows[0].Minimum, 1);
    EXPECT_EQ(user.LastRows[0].Maximum, 100);
    EXPECT_EQ(user.LastRows[0].Value.Number, 1);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 42;
        dlg.Choose(PropertyDialog::mrOK);
    };
    d->EditProperties();
    EXPECT_EQ(d->Delay, 42);
}

using PowerOnReset = TimedTest;

// HIGH at the start, LOW from the first step more than 10 ms after the
// first step, HIGH for good from the first step more than 100 ms after it.
TEST_F(PowerOnReset, OneLowPulseAtEveryStart)
{
    for (int64_t start : {int64_t(5'000'000), (int64_t(1) << 32) * 10'000 - 50 * 10'000}) {
        SCOPED_TRACE(start); // the second run crosses the wrap of the tick count
        clock.Set(start);
        auto r = MakeBauteil<TBTPowerOnReset>();
        r->Output(0).Value = 0;
        r->SimStart();
        EXPECT_TRUE(High(*r, 0));
        struct Step {
            int ms;
            bool high;
        };
        for (const Step &s : {Step{0, true}, Step{10, true}, Step{11, false}, Step{100, false}, Step{101, true},
                              Step{500, true}}) {
            clock.Set(start + s.ms * 10'000);
            r->Calculate();
            EXPECT_EQ(High(*r, 0), s.high) << s.ms;
        }
        EXPECT_FALSE(r->Active);
        // The end of a run starts the next pulse.
        r->SimStop();
        EXPECT_TRUE(r->Active);
        clock.AdvanceMs(1000);
        r->Calculate();
        clock.AdvanceMs(50);
        r->Calculate();
        EXPECT_FALSE(High(*r, 0));
    }
}

// A simulation that steps less often than the pulse shows no LOW at all.
TEST_F(PowerOnReset, SlowSteppingHidesThePulse)
{
    auto r = MakeBauteil<TBTPowerOnReset>();
    r->SimStart();
    r->Calculate();
    clock.AdvanceMs(150);
    r->Calculate();
    EXPECT_TRUE(High(*r, 0));
    EXPECT_FALSE(r->Active);
}

} // namespace
