// The operating elements' property dialogs, answered by a scripted user.
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/OperatingTestSupport.h"
#include "frontpanel/widgets/joystick/Joystick.h"
#include "frontpanel/widgets/knobs/Poti.h"
#include "frontpanel/widgets/sliders/Slider.h"
#include "frontpanel/widgets/switches/Schalter.h"
#include "support/ScriptedPropertyDialog.h"
#include <gtest/gtest.h>

using namespace operating;

namespace {

class OperatingDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
    }
    int Row(ScriptedPropertyDialog &d, const char *name)
    {
        const int row = d.FindRow(QString::fromUtf8(name));
        EXPECT_GE(row, 0) << name;
        return row;
    }
    ScopedScriptedPropertyDialog user;
};

TEST_F(OperatingDialogs, SwitchLookDialogAppliesTheChosenLookOnOkOnly)
{
    TSchalter s;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        d.Value(Row(d, "Darstellung")).Number = TSchalter::LampLook;
        d.Value(Row(d, "Default")).Number = 0; // ON
        d.Value(Row(d, "Form:")).Number = 1;
        d.Value(Row(d, "Winkel:")).Number = 2; // the picture's angle row comes first
    };
    const QByteArray before = Record(s);
    EXPECT_EQ(s.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(Record(s), before);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Schalter / Taster"));
    user.OnShow = [&, inner = user.OnShow](ScriptedPropertyDialog &d) {
        inner(d);
        d.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(s.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(s.Darstellung(), TSchalter::LampLook);
    EXPECT_EQ(s.LedClass, 1);
    EXPECT_TRUE(s.StartState);
    EXPECT_TRUE(s.GetEingeschaltet());

    // A push button has no start state to choose.
    TSchalter b;
    b.SetTaster(true);
    user.OnShow = [](ScriptedPropertyDialog &d) { EXPECT_EQ(d.FindRow(QStringLiteral("Default")), -1); };
    b.EditProperties();
}

TEST_F(OperatingDialogs, SwitchPictureLookTakesTypeColourAndAngle)
{
    TSchalter s;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        d.Value(Row(d, "Typ")).Number = 3;
        d.Value(Row(d, "Farbe")).Number = 4;
        d.Value(d.FindRow(QStringLiteral("Winkel:"))).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    s.EditProperties();
    EXPECT_EQ(s.Typ(), 3);
    EXPECT_EQ(s.Farbe(), 4);
    EXPECT_EQ(s.Winkel(), 1);
    EXPECT_EQ(s.size(), QSize(46, 46));
}

TEST_F(OperatingDialogs, KnobDialogRowsAndResults)
{
    TPoti k;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        d.Value(Row(d, "Bereich")).Text = QStringLiteral("-10");
        d.Value(Row(d, "Bereich")).Text2 = QStringLiteral("10,5");
        d.Value(Row(d, "Vorgabe")).Text = QStringLiteral("2");
        d.Value(Row(d, "Auflösung")).Number = 5000;
        d.Choose(PropertyDialog::mrOK);
    };
    k.EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18150);
    EXPECT_EQ(k.Range().Minimum, -10);
    EXPECT_EQ(k.Range().Maximum, 10.5);
    EXPECT_EQ(k.Range().Steps, 1000);
    EXPECT_EQ(k.StartValue, 2);
    // Equal ends are refused.
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        d.Value(Row(d, "Bereich")).Text = QStringLiteral("3");
        d.Value(Row(d, "Bereich")).Text2 = QStringLiteral("3");
        d.Choose(PropertyDialog::mrOK);
    };
    k.EditProperties();
    EXPECT_EQ(k.Range().Minimum, -10);
    TDPoti digital;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        EXPECT_EQ(d.FindRow(QStringLiteral("Bereich")), -1);
        EXPECT_EQ(d.FindRow(QStringLiteral("Auflösung")), -1);
    };
    digital.EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18110);
}

TEST_F(OperatingDialogs, SliderDialogKeepsOldValuesForTextsThatAreNoWholeNumbers)
{
    TSlider s;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        d.Value(Row(d, "Bereich")).Text = QStringLiteral("ten");
        d.Value(Row(d, "Vorgabe")).Text = QStringLiteral("300");
        d.Value(Row(d, "Senkrecht")).Checked = false;
        d.Choose(PropertyDialog::mrOK);
    };
    s.EditProperties();
    EXPECT_EQ(s.Scale().MinWert, 0);
    EXPECT_EQ(s.Scale().MaxWert, 255);
    EXPECT_EQ(s.StartValue, 255); // clamped into the range
    EXPECT_FALSE(s.Senkrecht());
    EXPECT_EQ(s.size(), QSize(160, 32));
}

TEST_F(OperatingDialogs, JoystickAndThumbwheelDialogs)
{
    TFPJoystick j;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        d.Value(Row(d, "Vorgabe [X]")).Number = 50;
        d.Value(Row(d, "Automatische Rückstellung")).Checked = true;
        d.Choose(PropertyDialog::mrOK);
    };
    j.EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18175);
    EXPECT_EQ(j.StartX, 50);
    EXPECT_TRUE(j.AutoReturn);
    TFPRaendel w;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        d.Value(Row(d, "Waagerecht")).Checked = true;
        d.Choose(PropertyDialog::mrOK);
    };
    w.EditProperties();
    EXPECT_TRUE(w.Horizontal());
    EXPECT_EQ(w.size(), QSize(32, 16));
    // The press of the double click that opened the dialog is ignored.
    mouse::Press(&w, {10, 8});
    mouse::Move(&w, {14, 8});
    mouse::Release(&w, {14, 8});
    EXPECT_EQ(w.QueuedEvents(), 0u);
}

} // namespace
