// The operating components in the program: each placed on the sheet gets
// its element on the panel; during a run the user operates the element
// with mouse, wheel, keys and hotkeys and the component's output follows in
// the next step; switch states survive a stop and a start through the
// element-state file.
#include "MainWindowSupport.h"
#include "core/simulation/SimulationControl.h"
#include "core/text/Hotkey.h"
#include "frontpanel/faces/OperatingFaces.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/joystick/Joystick.h"
#include "frontpanel/widgets/knobs/Poti.h"
#include "frontpanel/widgets/sliders/Slider.h"
#include "frontpanel/widgets/switches/Schalter.h"
#include "support/PanelTestSupport.h"
#include <QTest>
#include <QWheelEvent>

namespace {

class OperatingElementsTest : public MainWindowTest {
protected:
    TIOBauteil *Place(TForm1 &f, const char *cls, int slot)
    {
        TIOBauteil *c = f.PlaceComponent(QString::fromLatin1(cls), QPoint(1000 + 800 * (slot % 4), 1000 + 800 * (slot / 4)));
        EXPECT_NE(c, nullptr) << cls;
        return c;
    }
    static void Step(TForm1 &f) { f.Simulation().SimTimerTimer(); }
    static void Start(TForm1 &f)
    {
        f.Simulation().FastSpeed = false;
        f.Simulation().StartSimulation();
        ASSERT_TRUE(f.Simulation().SimulationRunning());
    }
    static void Wheel(QWidget *w, int delta)
    {
        QWheelEvent e(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
    static bool High(const TIOBauteil &c, int i) { return c.Output(i).Value > 2.5L; }
};

} // namespace

TEST_F(OperatingElementsTest, EveryComponentGetsItsElementNamedByItsDesignator)
{
    TForm1 &f = Open(1);
    struct Row {
        const char *component, *element;
    };
    const Row rows[] = {{"TBTTaster", "TSchalter"},        {"TBTSchalter", "TSchalter"},
                        {"TBTAnalogTaster", "TSchalter"},  {"TBTAnalogTaster2", "TSchalter"},
                        {"TBTAnalogSchalter", "TSchalter"}, {"TBTAnalogSchalter2", "TSchalter"},
                        {"TBTPoti", "TPoti"},              {"TBTSlider", "TSlider"},
                        {"TBTDPoti", "TDPoti"},            {"TBTDSlider", "TDSlider"},
                        {"TBTJoyst", "TFPJoystick"},       {"TBTRaendel", "TFPRaendel"}};
    int slot = 0;
    for (const Row &r : rows) {
        TIOBauteil *c = Place(f, r.component, slot++);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->FrontElement, nullptr) << r.component;
        EXPECT_EQ(static_cast<TFP_Element *>(c->FrontElement)->ClassName(), QLatin1String(r.element));
        EXPECT_EQ(c->FrontElement->ElementName(), c->Designator());
    }
    // The push-button kinds made their element a push button; a new push
    // button in English is "PB1" on the sheet and on the panel.
    TIOBauteil *taster = Place(f, "TBTTaster", slot++);
    EXPECT_TRUE(static_cast<TSchalter *>(taster->FrontElement)->IsTaster());
    EXPECT_TRUE(taster->Designator().startsWith(QStringLiteral("PB")));
    TIOBauteil *dpoti = Place(f, "TBTDPoti", slot++);
    EXPECT_TRUE(static_cast<TPoti *>(dpoti->FrontElement)->BisteDigital());
}

TEST_F(OperatingElementsTest, OperatingTheElementsReachesTheOutputsInTheNextStep)
{
    TForm1 &f = Open();
    TIOBauteil *sw = Place(f, "TBTSchalter", 0);
    TIOBauteil *pb = Place(f, "TBTTaster", 1);
    TIOBauteil *poti = Place(f, "TBTPoti", 2);
    TIOBauteil *dslider = Place(f, "TBTDSlider", 3);
    TIOBauteil *joy = Place(f, "TBTJoyst", 4);
    TIOBauteil *wheel = Place(f, "TBTRaendel", 5);
    auto *swElement = static_cast<TSchalter *>(sw->FrontElement);
    swElement->HotkeyList()[0]->Key = 'S';
    swElement->HotkeyList()[0]->Action = 1;
    f.FrontPanel()->show();
    Start(f);
    Step(f);
    EXPECT_FALSE(High(*sw, 0));

    // Mouse on the switch: on in the next step.
    mouse::Press(swElement, {10, 10});
    mouse::Release(swElement, {10, 10});
    EXPECT_FALSE(High(*sw, 0));
    Step(f);
    EXPECT_TRUE(High(*sw, 0));
    // Its hotkey through the panel window toggles it back.
    QTest::keyPress(f.FrontPanel(), Qt::Key_S);
    QTest::keyRelease(f.FrontPanel(), Qt::Key_S);
    Step(f);
    EXPECT_FALSE(High(*sw, 0));

    // The push button is on while held.
    mouse::Press(pb->FrontElement, {10, 10});
    Step(f);
    EXPECT_TRUE(High(*pb, 0));
    mouse::Release(pb->FrontElement, {10, 10});
    Step(f);
    EXPECT_FALSE(High(*pb, 0));

    // The wheel turns the knob two positions: 1.0.
    Wheel(poti->FrontElement, 240);
    Step(f);
    EXPECT_EQ(poti->Output(0).Value, 1);

    // End on the digital slider: 255 on D7..D0.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(dslider->FrontElement, &end);
    Step(f);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(High(*dslider, i)) << i;

    // Dragging the joystick's knob to the right edge: X 100 and MOV while held.
    auto *stick = static_cast<TFPJoystick *>(joy->FrontElement);
    const QPoint knob = stick->KnobRect().center();
    mouse::Press(stick, knob);
    mouse::Move(stick, {stick->Geometry().XHi, knob.y()});
    Step(f);
    EXPECT_EQ(joy->Output(2).Value, 100);
    EXPECT_TRUE(High(*joy, 0));
    mouse::Release(stick, {stick->Geometry().XHi, knob.y()});
    Step(f);
    EXPECT_FALSE(High(*joy, 0));

    // A notch up on the thumbwheel: a clock pulse with U/D HIGH.
    Wheel(wheel->FrontElement, 120);
    Step(f);
    EXPECT_TRUE(High(*wheel, 0));
    EXPECT_TRUE(High(*wheel, 1));
    f.Simulation().SB_StopClick();
}

TEST_F(OperatingElementsTest, SwitchAndKnobStatesSurviveAStopAndAStart)
{
    TForm1 &f = Open();
    TIOBauteil *sw = Place(f, "TBTSchalter", 0);
    TIOBauteil *poti = Place(f, "TBTPoti", 1);
    TFrontPanelWindowRecord r = f.FrontPanel()->Record();
    r.AutoSave = true;
    f.FrontPanel()->ApplyRecord(r);
    Start(f);
    Step(f);
    static_cast<TSchalter *>(sw->FrontElement)->SetEingeschaltet(true);
    static_cast<TPoti *>(poti->FrontElement)->SetWert(40);
    Step(f);
    f.Simulation().SB_StopClick();
    // In edit mode the elements show their start states again.
    static_cast<TSchalter *>(sw->FrontElement)->SetStartState();
    static_cast<TPoti *>(poti->FrontElement)->SetStartState();
    Start(f);
    Step(f);
    EXPECT_TRUE(High(*sw, 0));
    EXPECT_EQ(poti->Output(0).Value, 40);
    f.Simulation().SB_StopClick();
}
