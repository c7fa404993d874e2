// The operating elements' property dialogs, answered by a scripted user.
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/OperatingTestSupport.h"
#include "frontpanel/widgets/joystick/Joystick.h"
#include "frontpanel/widgets/knobs/Poti.h"
#include "frontpanel/widgets/sliders/Slider.h"
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"
#include "frontpanel/widgets/switches/GradBtn.h"
#include "frontpanel/widgets/switches/Schalter.h"
#include "props/PropPickers.h"
#include "props/PropRows.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/WidgetPropertyDialog.h"
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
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

// The look dialog played by a script; the runner is put back afterwards.
class SwitchDialog : public OperatingDialogs {
protected:
    void TearDown() override { TSchalterDlg::Runner = nullptr; }
    void Play(std::function<int(TSchalterDlg &)> script) { TSchalterDlg::Runner = std::move(script); }
};

TEST_F(SwitchDialog, TheChosenLookIsAppliedOnOkOnly)
{
    TSchalter s;
    auto choose = [](TSchalterDlg &d) {
        d.TypCombo->setCurrentIndex(TSchalter::LampLook);
        EXPECT_TRUE(d.Groups[3]->isVisibleTo(&d));
        EXPECT_FALSE(d.Groups[0]->isVisibleTo(&d));
        d.RB_DefOn->setChecked(true);
        d.CB_Form->setCurrentIndex(1);
        d.cbWinkel->setCurrentIndex(3);
        d.PickColor = [](TColor) { return TColor(Colors::clLime); };
        d.PlastikColShape->click();
    };
    Play([&](TSchalterDlg &d) {
        choose(d);
        return 2;
    });
    const QByteArray before = Record(s);
    EXPECT_EQ(s.EditProperties(), 2);
    EXPECT_EQ(Record(s), before);
    Play([&](TSchalterDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Schalter / Taster"));
        choose(d);
        // The preview blinks between its two states.
        const QImage a = Painted(*d.Preview);
        EXPECT_TRUE(d.VorschauTimer.isActive());
        d.Blink();
        EXPECT_NE(Painted(*d.Preview), a);
        return 1;
    });
    EXPECT_EQ(s.EditProperties(), 1);
    EXPECT_EQ(s.Darstellung(), TSchalter::LampLook);
    EXPECT_EQ(s.LedClass, 1);
    EXPECT_EQ(s.Angle, -900);
    EXPECT_EQ(s.LampColor, Colors::clLime);
    EXPECT_TRUE(s.StartState);
    EXPECT_TRUE(s.GetEingeschaltet());

    // A push button has no start state to choose.
    TSchalter b;
    b.SetTaster(true);
    Play([](TSchalterDlg &d) {
        EXPECT_FALSE(d.RB_DefOn->parentWidget()->isEnabled());
        EXPECT_TRUE(d.RB_DefOff->isChecked());
        return 1;
    });
    b.EditProperties();
    EXPECT_FALSE(b.StartState);
}

TEST_F(SwitchDialog, PictureLookTurnsAndFaceLookTakesCaptionColoursAndStyle)
{
    TSchalter s;
    Play([](TSchalterDlg &d) {
        d.Typ->setCurrentIndex(3);
        d.Farbe->setCurrentIndex(4);
        d.BitBtn2->click(); // a quarter forward
        return 1;
    });
    s.EditProperties();
    EXPECT_EQ(s.Typ(), 3);
    EXPECT_EQ(s.Farbe(), 4);
    EXPECT_EQ(s.Winkel(), 1);
    EXPECT_EQ(s.size(), QSize(46, 46));

    s.SetEingeschaltet(true);
    Play([](TSchalterDlg &d) {
        d.TypCombo->setCurrentIndex(TSchalter::FaceLook);
        d.Text->setText(QStringLiteral("&Go"));
        EXPECT_EQ(d.GradBtn1->Look.Caption, QStringLiteral("&Go"));
        d.PickColor = [](TColor) { return TColor(0x0000FF); };
        d.VonColShape->click();
        d.cbVerlauf->setCurrentIndex(1);
        d.BoldBtn->click();
        d.cbFontSize->setCurrentText(QStringLiteral("14"));
        return 1;
    });
    s.EditProperties();
    EXPECT_EQ(s.Darstellung(), TSchalter::FaceLook);
    EXPECT_EQ(s.Face.Caption, QStringLiteral("&Go"));
    EXPECT_EQ(s.Face.GradientStyle, gsVertical);
    EXPECT_TRUE(s.Face.Font.bold());
    EXPECT_EQ(s.Record().FontHeight, -19); // 14 points at 96 dpi
    EXPECT_EQ(s.Record().FontName, QStringLiteral("MS Sans Serif")); // not changed by the user
    EXPECT_EQ(s.Record().FontStyle & 1, 1);
    EXPECT_EQ(s.Record().BeginColor, 0x0000FFu); // the off colours, though it is on
}

TEST_F(SwitchDialog, UserPicturesLoadFromFilesAndTurn)
{
    QTemporaryDir dir;
    auto write = [&](const QString &name, QColor c, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(c);
        const QString path = dir.filePath(name);
        image.save(path, "BMP");
        return path;
    };
    const QString on = write(QStringLiteral("on.bmp"), Qt::red, 8, 4);
    const QString off = write(QStringLiteral("off.bmp"), Qt::blue, 8, 4);
    QFile junk(dir.filePath(QStringLiteral("junk.bmp")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    TSchalter s;
    Play([&](TSchalterDlg &d) {
        d.TypCombo->setCurrentIndex(TSchalter::UserLook);
        d.PickBitmapFile = [&] { return on; };
        d.BitBtn4->click();
        d.PickBitmapFile = [&] { return off; };
        d.BitBtn3->click();
        d.PickBitmapFile = [&] { return junk.fileName(); };
        d.BitBtn3->click(); // unreadable: the blue one stays
        return 1;
    });
    s.EditProperties();
    EXPECT_EQ(s.Darstellung(), TSchalter::UserLook);
    EXPECT_EQ(s.BitmapOff().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(s.BitmapOn().size(), QSize(8, 4));
    Play([](TSchalterDlg &d) {
        d.Groups[2]->findChildren<QToolButton *>().last()->click(); // a quarter clockwise
        return 1;
    });
    s.EditProperties();
    EXPECT_EQ(s.BitmapOn().size(), QSize(4, 8));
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

// The slider's ends are a range row of two texts: OK takes only two
// different whole numbers the slider keeps in 16 bits, and refuses anything
// else with a message while the dialog stays open (the script then ends as
// a user who cancels: nothing changes). The start value is a whole-number
// row, clamped into the range.
TEST_F(OperatingDialogs, SliderDialogRefusesEndsThatAreNoWholeNumbers)
{
    const struct {
        const char *lower, *upper;
        bool taken;
    } cases[] = {{"ten", "255", false}, {"5", "5", false},     {"-40000", "0", false},
                 {"0,5", "10", false},  {"-100", "100", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << " .. " << c.upper);
        TSlider s;
        user.Refusals.clear();
        user.OnShow = [&](ScriptedPropertyDialog &d) {
            EXPECT_EQ(d.Row(Row(d, "Vorgabe")).Kind, TPropKind::Spin);
            EXPECT_EQ(d.Row(Row(d, "Vorgabe")).Minimum, -32768);
            EXPECT_EQ(d.Row(Row(d, "Vorgabe")).Maximum, 32767);
            d.Value(Row(d, "Bereich")).Text = QString::fromLatin1(c.lower);
            d.Value(Row(d, "Bereich")).Text2 = QString::fromLatin1(c.upper);
            d.Value(Row(d, "Vorgabe")).Number = 300;
            d.Value(Row(d, "Senkrecht")).Checked = false;
            d.Choose(PropertyDialog::mrOK);
        };
        EXPECT_EQ(s.EditProperties(), c.taken ? PropertyDialog::mrOK : PropertyDialog::mrCancel);
        EXPECT_EQ(user.Refusals.size(), c.taken ? 0 : 1);
        if (!c.taken) {
            EXPECT_TRUE(user.Refusals.value(0).contains(QStringLiteral("-32768"))) << user.Refusals.value(0).toStdString();
            EXPECT_EQ(s.Scale().MinWert, 0);
            EXPECT_EQ(s.Scale().MaxWert, 255);
            EXPECT_EQ(s.StartValue, 0);
            EXPECT_TRUE(s.Senkrecht());
            continue;
        }
        EXPECT_EQ(s.Scale().MinWert, -100);
        EXPECT_EQ(s.Scale().MaxWert, 100);
        EXPECT_EQ(s.StartValue, 100); // clamped into the range
        EXPECT_FALSE(s.Senkrecht());
        EXPECT_EQ(s.size(), QSize(160, 32));
    }
}

// The digital slider offers "Ganze Werte" as the analogue one does, bound
// to its whole values: cleared, the knob gives the value of its pixel (its
// component rounds it to the word it puts out), and the record keeps the
// choice; its range stays 0 .. 255 and has no row.
TEST_F(OperatingDialogs, TheDigitalSlidersWholeValuesRowIsBoundToItsWholeValues)
{
    TDSlider d;
    bool offered = false;
    user.OnShow = [&](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.FindRow(QStringLiteral("Bereich")), -1);
        const int whole = Row(dlg, "Ganze Werte");
        EXPECT_EQ(dlg.Row(whole).Kind, TPropKind::Check);
        offered = dlg.Value(whole).Checked;
        dlg.Value(whole).Checked = false;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(d.EditProperties(), PropertyDialog::mrOK);
    EXPECT_TRUE(offered);
    EXPECT_FALSE(d.Scale().GanzWert);
    EXPECT_EQ(d.Scale().MinWert, 0);
    EXPECT_EQ(d.Scale().MaxWert, 255);
    // One notch up: one pixel of 138 over 0 .. 255.
    Wheel(&d, 120);
    EXPECT_EQ(d.Stellung(), 12);
    EXPECT_NEAR(double(d.GetWert()), 255.0 / 138.0, 1e-9);
    // The record keeps it, and the range, through a reading.
    TDSlider back;
    ASSERT_TRUE(Read(back, Record(d)));
    EXPECT_FALSE(back.Scale().GanzWert);
    EXPECT_EQ(back.Scale().MaxWert, 255);
    // Checked again: whole values.
    user.OnShow = [&](ScriptedPropertyDialog &dlg) {
        dlg.Value(Row(dlg, "Ganze Werte")).Checked = true;
        dlg.Choose(PropertyDialog::mrOK);
    };
    d.EditProperties();
    EXPECT_TRUE(d.Scale().GanzWert);
    EXPECT_EQ(d.GetWert(), 2);
    // Cancel keeps what the slider had.
    user.OnShow = [&](ScriptedPropertyDialog &dlg) { dlg.Value(Row(dlg, "Ganze Werte")).Checked = false; };
    d.EditProperties();
    EXPECT_TRUE(d.Scale().GanzWert);
}

// The knob and the slider offer their background colour first under
// "Optionen", while the background is their own and shows: not when it
// follows the panel (as both start) or the element is transparent.
TEST_F(OperatingDialogs, KnobAndSliderOfferTheirBackgroundUnderOptions)
{
    const struct {
        const char *what;
        bool followsPanel, transparent, offered;
    } cases[] = {{"own background", false, false, true},
                 {"following the panel", true, false, false},
                 {"transparent", false, true, false}};
    for (const bool slider : {false, true})
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << (slider ? "slider, " : "knob, ") << c.what);
            std::unique_ptr<TFP_Element> e(slider ? static_cast<TFP_Element *>(new TSlider) : new TPoti);
            e->BackgroundFollowsPanel = c.followsPanel;
            e->SetBisteTransparent(c.transparent);
            e->SetHintergrundFarbe(Colors::clSilver);
            user.OnShow = [&](ScriptedPropertyDialog &d) {
                const int background = d.FindRow(QStringLiteral("Hintergrund"));
                EXPECT_EQ(background >= 0, c.offered);
                if (background < 0)
                    return;
                EXPECT_EQ(d.Row(background).Kind, TPropKind::Color);
                EXPECT_EQ(d.Row(background - 1).Name, QStringLiteral("Optionen"));
                EXPECT_EQ(d.Row(background + 1).Name, QStringLiteral("Hinweistext"));
                d.Value(background).Color = Colors::clLime;
                d.Choose(PropertyDialog::mrOK);
            };
            e->EditProperties();
            EXPECT_EQ(e->HintergrundFarbe(), c.offered ? Colors::clLime : Colors::clSilver);
        }
}

// In the real dialog a user clicks the background swatch under "Optionen",
// picks a colour and confirms: the knob and the slider paint their inner
// area in it. Cancel keeps the old colour.
TEST(OperatingDialogsInWidgets, KnobAndSliderTakeTheBackgroundPickedInTheDialog)
{
    const ScopedLanguage language;
    Sprachen::SetLanguageIndex(0);
    PropPickers::SetColorPicker([](TColor) { return Colors::clLime; });
    for (const bool ok : {false, true})
        for (const bool slider : {false, true}) {
            SCOPED_TRACE(testing::Message() << (slider ? "slider" : "knob") << (ok ? ", OK" : ", Cancel"));
            std::unique_ptr<TFP_Element> e(slider ? static_cast<TFP_Element *>(new TSlider) : new TPoti);
            e->BackgroundFollowsPanel = false;
            e->SetHintergrundFarbe(Colors::clSilver);
            ScopedWidgetPropertyDialog dialogs([ok](TDefault_Dlg &d) {
                auto *background = RowEditor<TColorPropEditor>(d, Translator::T("Hintergrund"));
                if (!background) {
                    ADD_FAILURE() << "no background row";
                    d.CancelBtn->click();
                    return;
                }
                QTest::mouseClick(background->ColorBtn, Qt::LeftButton);
                EXPECT_EQ(background->ColorBtn->FaceColor, Colors::clLime);
                (ok ? d.OKBtn : d.CancelBtn)->click();
            });
            e->EditProperties();
            EXPECT_EQ(dialogs.ShowCount, 1);
            const QColor expected = Colors::ToQColor(ok ? Colors::clLime : Colors::clSilver);
            EXPECT_EQ(e->HintergrundFarbe(), ok ? Colors::clLime : Colors::clSilver);
            // Inside the frame, beside the knob picture or the track.
            EXPECT_EQ(Painted(*e).pixelColor(e->FrameInset() + 1, e->FrameInset() + 1), expected);
        }
    PropPickers::SetColorPicker({});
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
