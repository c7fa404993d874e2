/*
 * Tests the analogue and digital adjustor components, potentiometers and sliders, which write the
 * value of a linked value element to their outputs. The fixture shares one FakeValue face and
 * panel across a test, builds components by class name through Linked, and reads the eight digital
 * outputs back as a number with Word. The tests check the table data in language 1, digital mode
 * on the element, the first-step and change-only writes, and the rounding and masking of digital
 * values.
 */
#include "components/panel_io/PanelIoTestSupport.h"
#include "components/panel_io/operating/BT_Poti.h"
#include "frontpanel/faces/OperatingFaces.h"
#include "support/FakeElementFaces.h"

using namespace paneliotest;

namespace {

class AdjustorComponents : public PanelIoTest {
protected:
    // Every component made here is linked to the same face, so values set on face reach whichever
    // component was linked last.
    std::unique_ptr<TIOBauteil> Linked(const char *cls)
    {
        auto c = Make<TIOBauteil>(cls);
        c->SetFrontElement(panel.Add(face));
        return c;
    }
    int Word(const TIOBauteil &c)
    {
        // Output 0 is bit 7 (D7) and output 7 is bit 0 (D0): 200 = 11001000 has outputs 0, 1 and 4
        // high.
        int n = 0;
        for (int i = 0; i < 8; ++i)
            n |= High(c, i) ? 1 << (7 - i) : 0;
        return n;
    }
    FakeElementFaces panel;
    FakeValue face;
};

TEST_F(AdjustorComponents, TableRows)
{
    struct Row {
        const char *cls, *prefix, *element, *bibo;
        int outputs, help;
    };
    const Row rows[] = {
        {"TBTPoti", "PT", "TPoti", "Adjustor analogue\r(Potentiometer)", 1, 18150},
        {"TBTSlider", "SR", "TSlider", "Adjustor analogue\r(Slider)", 1, 18155},
        {"TBTDPoti", "DPT", "TDPoti", "Adjustor digital\r(Potentiometer)", 8, 18110},
        {"TBTDSlider", "DSR", "TDSlider", "Slider (digital)", 8, 18115},
    };
    // Library names are checked in language index 1 only.
    Sprachen::SetLanguageIndex(1);
    for (const Row &r : rows) {
        auto c = Make<TIOBauteil>(r.cls);
        EXPECT_EQ(c->Praefix, QLatin1String(r.prefix));
        EXPECT_EQ(c->FrontClassName, QLatin1String(r.element));
        EXPECT_EQ(c->BiboName(), QString::fromUtf8(r.bibo));
        EXPECT_EQ(c->InputCount, 0);
        ASSERT_EQ(c->OutputCount, r.outputs);
        EXPECT_EQ(c->HelpId, r.help);
        if (r.outputs == 8) {
            EXPECT_EQ(c->Output(0).Name, QStringLiteral("D7"));
            EXPECT_EQ(c->Output(7).Name, QStringLiteral("D0"));
        }
        // The record's name is the library name with each carriage return turned into a space.
        EXPECT_EQ(Record(*c), ComponentRecord(0, r.outputs, QString(c->BiboName()).replace(QLatin1Char('\r'), QLatin1Char(' '))));
    }
}

TEST_F(AdjustorComponents, DigitalMembersPutTheirElementIntoDigitalMode)
{
    // Linking a digital member is expected to switch its element into digital mode; an analogue
    // member leaves its element as it was.
    Linked("TBTDPoti");
    EXPECT_TRUE(face.Digital);
    FakeValue other;
    Make<TIOBauteil>("TBTPoti")->SetFrontElement(panel.Add(other));
    EXPECT_FALSE(other.Digital);
}

TEST_F(AdjustorComponents, AnalogueMembersWriteOnceAtTheFirstStepAndThenOnChanges)
{
    for (const char *cls : {"TBTPoti", "TBTSlider"}) {
        auto c = Linked(cls);
        face.Value = 42.5L;
        c->SimStart();
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, 42.5L);
        c->Output(0).Value = -1; // an untouched knob is not written again
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, -1);
        face.Value = 7;
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, 7);
        // A knob showing exactly the start marker is not written at the start.
        face.Value = 1e-8L;
        c->SimStart();
        c->Output(0).Value = 3;
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, 3);
        // Resets the shared face so the next class in the loop starts from 0.
        face.Value = 0;
    }
}

TEST_F(AdjustorComponents, DigitalMembersWriteTheBitsOfTheRoundedValue)
{
    auto slider = Linked("TBTDSlider");
    face.Value = 200;
    slider->SimStart();
    slider->Calculate();
    EXPECT_EQ(Word(*slider), 200); // D7, D6 and D3
    EXPECT_TRUE(High(*slider, 0));
    EXPECT_TRUE(High(*slider, 1));
    EXPECT_TRUE(High(*slider, 4));
    face.Value = 201;
    slider->Calculate();
    EXPECT_EQ(Word(*slider), 201);
    // 202.5 rounds to the even 202, not to 203.
    face.Value = 202.5L; // halves to even
    slider->Calculate();
    EXPECT_EQ(Word(*slider), 202);
    // Only the low eight bits are written: 300 & 255 is 44.
    face.Value = 300; // higher bits are dropped
    slider->Calculate();
    EXPECT_EQ(Word(*slider), 300 & 255);

    // The digital knob starts at -1 only when created: a later start writes
    // only after the knob moved.
    FakeValue knob;
    auto poti = Make<TIOBauteil>("TBTDPoti");
    poti->SetFrontElement(panel.Add(knob));
    knob.Value = 5;
    // A newly created digital knob remembers -1, so its first start writes 5.
    poti->SimStart();
    poti->Calculate();
    EXPECT_EQ(Word(*poti), 5);
    for (int i = 0; i < 8; ++i)
        poti->Output(i).Value = 0;
    // A later start still remembers 5; with the knob unmoved, the zeroed outputs stay 0 until it
    // moves to 6.
    poti->SimStart();
    poti->Calculate();
    EXPECT_EQ(Word(*poti), 0);
    knob.Value = 6;
    poti->Calculate();
    EXPECT_EQ(Word(*poti), 6);
}

} // namespace
