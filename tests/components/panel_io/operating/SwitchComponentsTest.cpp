/*
 * Tests the six switch and push-button components, all linked to a TSchalter element through
 * FakeSwitch, which reports an on state and records whether push-button mode was set. Linked
 * creates a component by class name and links it to the fixture's one face, so a test drives it by
 * changing face.On. The logical kinds write a level at start, on a change and at stop; the
 * two-input kinds pick an input on each step; the two-output kinds route their input to one of two
 * outputs. Records, language rows and the symbol's live redraw are checked as well.
 */
#include "components/panel_io/PanelIoTestSupport.h"
#include "components/panel_io/operating/BT_Schalter.h"
#include "frontpanel/faces/OperatingFaces.h"
#include "support/FakeElementFaces.h"
#include <QImage>
#include <QPainter>

using namespace paneliotest;

namespace {

class FakeSwitch : public FakeFace<SwitchFace> {
public:
    bool On = false;
    bool Taster = false;
    bool GetEingeschaltet() const override { return On; }
    void SetTaster(bool t) override { Taster = t; }
};

class SwitchComponents : public PanelIoTest {
protected:
    template <class T>
    std::unique_ptr<T> Linked(const char *name)
    {
        auto c = Make<T>(name);
        c->SetFrontElement(panel.Add(face));
        return c;
    }
    FakeElementFaces panel;
    FakeSwitch face;
};

TEST_F(SwitchComponents, TableRowsInEveryLanguage)
{
    struct Row {
        const char *cls;
        const char *prefix[3];
        const char *bibo[3];
        int inputs, outputs;
        const char *pins; // inputs then outputs, "." for an empty name
        int help;
    };
    const Row rows[] = {
        {"TBTTaster", {"T", "PB", "BP"}, {"Taster\rlogisch ein/aus", "Push button", "Boutton-poussoir"}, 0, 1, ".", 18105},
        {"TBTSchalter", {"S", "SW", "IN"}, {"Schalter\rlogisch ein/aus", "Switch", "Interrupteur"}, 0, 1, ".", 18100},
        {"TBTAnalogTaster", {"TB", "PBB", "BP"}, {"Taster\r2 Eingänge", "Push button\r2 inputs", "Bouton-poussoir\r2 Entrées"}, 2, 1, "E0 E1 .", 18165},
        {"TBTAnalogTaster2", {"TA", "PBA", "PBA"}, {"Taster\r2 Ausgänge", "Push button\r2 outputs", "Bouton-poussoir\r2 Sorties"}, 1, 2, ". A1 A0", 18170},
        {"TBTAnalogSchalter", {"SB", "SWB", "CM"}, {"Schalter\r2 Eingänge", "Switch\r2 inputs", "Commutateur\r2 Entrées"}, 2, 1, "E0 E1 .", 18165},
        {"TBTAnalogSchalter2", {"SA", "SWA", "INA"}, {"Schalter\r2 Ausgänge", "Switch\r2 outputs", "Interrupteur\r2 Sorties"}, 1, 2, ". A1 A0", 18170},
    };
    for (const Row &r : rows) {
        for (int lang = 0; lang < 3; ++lang) {
            Sprachen::SetLanguageIndex(uint8_t(lang));
            auto c = Make<TIOBauteil>(r.cls);
            SCOPED_TRACE(std::string(r.cls) + " " + std::to_string(lang));
            EXPECT_EQ(c->Praefix, QLatin1String(r.prefix[lang]));
            EXPECT_EQ(c->BiboName(), QString::fromUtf8(r.bibo[lang]));
            EXPECT_EQ(c->FrontClassName, QStringLiteral("TSchalter"));
            EXPECT_EQ(c->HelpId, r.help);
            EXPECT_FALSE(c->HasProperties);
            ASSERT_EQ(c->InputCount, r.inputs);
            ASSERT_EQ(c->OutputCount, r.outputs);
            // Index i below the input count names input i, else output i minus that count; for ".
            // A1 A0" with one input, input 0 is unnamed, output 0 is A1 and output 1 is A0.
            const QStringList pins = QString::fromLatin1(r.pins).split(QLatin1Char(' '));
            for (int i = 0; i < r.inputs + r.outputs; ++i) {
                const QString &name = i < r.inputs ? c->Input(i).Name : c->Output(i - r.inputs).Name;
                EXPECT_EQ(name, pins[i] == QLatin1String(".") ? QString() : pins[i]);
            }
        }
    }
}

TEST_F(SwitchComponents, PushButtonsPutTheirElementIntoPushButtonModeWhenLinked)
{
    // A fresh FakeSwitch for each class, so the Taster flag of one class cannot carry over to the
    // next.
    for (const char *cls : {"TBTTaster", "TBTAnalogTaster", "TBTAnalogTaster2"}) {
        FakeSwitch f;
        Make<TIOBauteil>(cls)->SetFrontElement(panel.Add(f));
        EXPECT_TRUE(f.Taster) << cls;
    }
    for (const char *cls : {"TBTSchalter", "TBTAnalogSchalter", "TBTAnalogSchalter2"}) {
        FakeSwitch f;
        Make<TIOBauteil>(cls)->SetFrontElement(panel.Add(f));
        EXPECT_FALSE(f.Taster) << cls;
    }
}

TEST_F(SwitchComponents, LogicalKindsWriteAtStartAndThenOnlyOnAChange)
{
    // Trace: on at start gives high; the foreign 1.25 survives a step without change; off gives
    // low; on gives high; with the output inverted, SimStop writes the on state as low.
    for (const char *cls : {"TBTTaster", "TBTSchalter"}) {
        auto c = Linked<TIOBauteil>(cls);
        face.On = true;
        c->SimStart();
        EXPECT_TRUE(High(*c, 0));
        // Something else driving the net: a step without a change rewrites nothing.
        c->Output(0).Value = 1.25L;
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, 1.25L);
        face.On = false; // released for one step
        c->Calculate();
        EXPECT_FALSE(High(*c, 0));
        face.On = true;
        c->Calculate();
        EXPECT_TRUE(High(*c, 0));
        c->Output(0).Inverted = true;
        c->SimStop(); // writes the state again, inverted
        EXPECT_FALSE(High(*c, 0));
    }
}

TEST_F(SwitchComponents, WithoutAnElementTheLogicalKindsAreOff)
{
    // The preset 5 shows that the start overwrites the output with low when no element is linked.
    auto c = Make<TIOBauteil>("TBTSchalter");
    c->Output(0).Value = 5;
    c->SimStart();
    EXPECT_FALSE(High(*c, 0));
}

TEST_F(SwitchComponents, TwoInputKindsChooseTheirInputEveryStep)
{
    // Off picks input 0 and on picks input 1; with nothing connected both give 0. Inverting input
    // 0 turns its 1.5 into -1.5 once off picks it again.
    for (const char *cls : {"TBTAnalogTaster", "TBTAnalogSchalter"}) {
        auto c = Linked<TIOBauteil>(cls);
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, 0); // nothing connected: 0 in both positions
        face.On = true;
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, 0);
        drivers.Set(*c, 0, 1.5L);
        drivers.Set(*c, 1, 7.25L);
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, 7.25L);
        face.On = false;
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, 1.5L);
        c->Input(0).Inverted = true;
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, -1.5L);
    }
}

TEST_F(SwitchComponents, TwoOutputKindsMoveTheInputBetweenA0AndA1)
{
    // Off sends the input to A0 (output 1) and 0 to A1 (output 0); on swaps them.
    for (const char *cls : {"TBTAnalogTaster2", "TBTAnalogSchalter2"}) {
        auto c = Linked<TIOBauteil>(cls);
        drivers.Set(*c, 0, 4.5L);
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, 0);    // A1
        EXPECT_EQ(c->Output(1).Value, 4.5L); // A0
        face.On = true;
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, 4.5L);
        EXPECT_EQ(c->Output(1).Value, 0);
        c->Output(0).Inverted = true;
        c->Output(1).Inverted = true;
        c->Calculate();
        EXPECT_EQ(c->Output(0).Value, -4.5L);
        EXPECT_EQ(c->Output(1).Value, 0); // 0 stays 0
        // The fixture face is shared by both classes, so it is switched off again before the next
        // one starts.
        face.On = false;
    }
}

TEST_F(SwitchComponents, RecordIsTheComponentRecordAlone)
{
    for (const char *cls : {"TBTTaster", "TBTSchalter", "TBTAnalogTaster", "TBTAnalogTaster2", "TBTAnalogSchalter",
                            "TBTAnalogSchalter2"}) {
        auto c = Make<TIOBauteil>(cls);
        // The expected record holds only the input count, output count and the help name with its
        // carriage returns replaced by spaces; RoundTrip must read the same record back.
        EXPECT_EQ(Record(*c), ComponentRecord(c->InputCount, c->OutputCount, QString(c->BiboName()).replace(QLatin1Char('\r'), QLatin1Char(' ')))) << cls;
        auto back = RoundTrip(*c);
        EXPECT_EQ(Record(*back), Record(*c));
    }
}

// Closed, the blade runs straight through the body centre; open, its free
// end is lifted and the centre shows the body.
TEST_F(SwitchComponents, SymbolShowsTheElementStateAndIsRedrawnWhenItChanges)
{
    // The centre pixel is checked three times: not black while open, black after DrawLiveState
    // shows the closed state, and back to the open colour once the element is off again.
    auto c = Linked<TIOBauteil>("TBTSchalter");
    const TRect b = c->Body;
    const QPoint centre((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    QImage image(b.Right + 100, b.Bottom + 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    c->Draw(p);
    const QRgb open = image.pixel(centre);
    EXPECT_NE(open, qRgb(0, 0, 0));
    face.On = true;
    static_cast<TGrundBT &>(*c).DrawLiveState(p);
    EXPECT_EQ(image.pixel(centre), qRgb(0, 0, 0));
    face.On = false;
    static_cast<TGrundBT &>(*c).DrawLiveState(p);
    EXPECT_EQ(image.pixel(centre), open);
}

} // namespace
