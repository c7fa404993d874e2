#include "core/model/Iobt.h"
#include "support/TestBauteil.h"
#include <gtest/gtest.h>

using testsupport::TTestBauteil;

// The text-pin flag is kept beside the name, so every rename must carry it
// along, in both directions.
TEST(BauteilPin, RenamingDecidesTheTextPin)
{
    auto source = MakeBauteil<TTestBauteil>(0, 1);
    auto sink = MakeBauteil<TTestBauteil>(1, 0);
    TBauteilPin &out = source->Output(0);
    out.Text = QStringLiteral("TRUE");
    out.Value = 0;
    sink->Input(0).Driver = &out;

    struct Case {
        const char *name;
        bool textPin;
    };
    const Case cases[] = {
        {"$T", true}, {"T", false}, {"$", true}, {"", false},
        {"$LongerThanTen", true}, {"A$", false}, {"/$x", false}, {"$x", true},
    };
    for (const Case &c : cases) {
        out.SetName(QString::fromUtf8(c.name));
        EXPECT_EQ(out.IsTextPin(), c.textPin) << c.name;
        // A text driver reads through its text ("TRUE" is HIGH), a plain one
        // through its value.
        EXPECT_EQ(sink->ReadInputBit(0), c.textPin) << c.name;
        EXPECT_EQ(sink->ReadInputText(0), c.textPin ? QStringLiteral("TRUE") : QStringLiteral("0")) << c.name;
    }
    EXPECT_FALSE(TBauteilPin().IsTextPin());
}

// The lists refer to the component's own pins; changing one list's count
// leaves the other list's pins where they are, so drivers bound to them
// stay valid.
TEST(BauteilPin, PinListsReferToTheirComponentsPins)
{
    auto b = MakeBauteil<TTestBauteil>(2, 3);
    auto check = [&] {
        ASSERT_EQ(b->Inputs.size(), size_t(b->InputCount));
        ASSERT_EQ(b->Outputs.size(), size_t(b->OutputCount));
        for (int i = 0; i < b->InputCount; ++i) {
            EXPECT_EQ(b->Inputs[size_t(i)].get(), &b->Input(i));
            EXPECT_EQ(b->Input(i).Name, QStringLiteral("E%1").arg(i));
        }
        for (int i = 0; i < b->OutputCount; ++i) {
            EXPECT_EQ(b->Outputs[size_t(i)].get(), &b->Output(i));
            EXPECT_EQ(b->Output(i).Name, QStringLiteral("A%1").arg(i));
        }
    };
    check();
    TBauteilPin *const a2 = &b->Output(2);
    b->Output(2).Inverted = true;
    b->SetInputCount(7);
    check();
    EXPECT_EQ(&b->Output(2), a2);
    EXPECT_TRUE(b->Output(2).Inverted);

    TBauteilPin *const e6 = &b->Input(6);
    b->SetOutputCount(1);
    check();
    EXPECT_EQ(&b->Input(6), e6);

    b->SetInputCount(0);
    check();
    EXPECT_TRUE(b->Inputs.empty());
}
