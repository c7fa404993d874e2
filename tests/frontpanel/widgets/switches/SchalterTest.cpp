// The switch element driven as a user does: mouse, wheel, keys, hotkeys;
// its looks, record, state keys and what it paints.
#include "core/files/IniFile.h"
#include "core/stream/ValueStream.h"
#include "core/text/Hotkey.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/switches/Schalter.h"
#include "support/PanelTestSupport.h"
#include "support/TestSupport.h"
#include <QBuffer>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Each test starts and ends at language index 0, so a test that switches the language leaves no
// trace in the next one.
class SchalterTest : public ::testing::Test {
protected:
    void SetUp() override { Sprachen::SetLanguageIndex(0); }
    void TearDown() override { Sprachen::SetLanguageIndex(0); }

    // Sends a vertical wheel event at (5, 5); a delta of 120 is one notch.
    static void Wheel(QWidget *w, int delta)
    {
        QWheelEvent e(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
    // autoRepeat marks the event as a key repeat, as a held key sends.
    static void Key(QWidget *w, Qt::Key key, bool press, bool autoRepeat = false)
    {
        QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(w, &e);
    }
    // Renders onto white, so transparent parts come out white and two renders compare pixel by
    // pixel.
    static QImage Painted(QWidget &w)
    {
        QImage image(w.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        w.render(&image);
        return image;
    }
    static QByteArray Record(const TFP_Element &e)
    {
        QByteArray b;
        ValueWriter w(b);
        e.SaveToStream(w);
        return b;
    }
    // Reads at version 41 unless told otherwise and expects the reader to stop exactly at the
    // record's last byte.
    static void Read(TFP_Element &e, const QByteArray &b, int version = 41)
    {
        ValueReader r(b);
        e.LoadFromStream(r, version);
        EXPECT_TRUE(r.AtEnd());
    }
};

// A new switch is type 4 in colour 0, 33 x 46 and off, with ten hotkeys.
TEST_F(SchalterTest, ANewSwitchIsABlackFlipSwitchTwoOffWithItsHint)
{
    TSchalter s;
    EXPECT_EQ(s.Typ(), 4);
    EXPECT_EQ(s.Farbe(), 0);
    EXPECT_EQ(s.size(), QSize(33, 46));
    EXPECT_FALSE(s.GetEingeschaltet());
    EXPECT_EQ(s.Hint, QStringLiteral("Schalter"));
    EXPECT_EQ(s.HotkeyList().size(), 10u);
    EXPECT_EQ(s.HotkeyActions.first(), QStringLiteral(" ---"));
    // Transparent lever pictures: the corner shows the panel behind.
    EXPECT_EQ(qAlpha(s.BitmapOff().pixel(0, 0)), 0);
}

TEST_F(SchalterTest, APushButtonIsOnWhileTheMouseHoldsItEvenReleasedOutside)
{
    // The language is set before construction, as the hint is taken then; TearDown puts it back.
    Sprachen::SetLanguageIndex(1);
    TSchalter s;
    // SetTaster makes it type 1 with just two hotkey actions.
    s.SetTaster(true);
    EXPECT_EQ(s.Hint, QStringLiteral("Push button"));
    EXPECT_EQ(s.Typ(), 1);
    EXPECT_EQ(s.HotkeyActions, QStringList({QStringLiteral(" --- "), QStringLiteral("= PSH")}));
    const QImage off = Painted(s);
    mouse::Press(&s, {10, 10});
    EXPECT_TRUE(s.GetEingeschaltet());
    EXPECT_NE(Painted(s), off);
    // A release far outside still ends the push, and the off picture returns.
    mouse::Release(&s, {200, 200});
    EXPECT_FALSE(s.GetEingeschaltet());
    EXPECT_EQ(Painted(s), off);
    // The wheel does nothing to a push button.
    Wheel(&s, 120);
    EXPECT_FALSE(s.GetEingeschaltet());
}

TEST_F(SchalterTest, MouseToggleWheelAndKeysOnASwitch)
{
    TSchalter s;
    mouse::Press(&s, {10, 10});
    mouse::Release(&s, {10, 10});
    EXPECT_TRUE(s.GetEingeschaltet());
    mouse::Press(&s, {10, 10}, Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(s.GetEingeschaltet()); // only the left button switches
    // Wheel down switches off and up switches on, but only after a full notch of 120; two halves
    // of 60 add up to one.
    Wheel(&s, -60);
    EXPECT_TRUE(s.GetEingeschaltet()); // half a notch: not yet
    Wheel(&s, -60);
    EXPECT_FALSE(s.GetEingeschaltet());
    Wheel(&s, 120);
    EXPECT_TRUE(s.GetEingeschaltet());
    struct Case {
        Qt::Key key;
        bool before, after;
    };
    // Space toggles, PageUp and End switch on, PageDown and Home switch off, and other keys such
    // as A change nothing.
    const Case cases[] = {{Qt::Key_Space, false, true}, {Qt::Key_Space, true, false},
                          {Qt::Key_PageUp, false, true}, {Qt::Key_End, false, true},
                          {Qt::Key_PageDown, true, false}, {Qt::Key_Home, true, false},
                          {Qt::Key_A, true, true}};
    for (const Case &c : cases) {
        // Each case sets its own start state, then sends a press followed by a release.
        s.SetEingeschaltet(c.before);
        Key(&s, c.key, true);
        Key(&s, c.key, false);
        EXPECT_EQ(s.GetEingeschaltet(), c.after) << c.key;
    }
}

// A release marked as a repeat is ignored, so the button stays on until the final release that is
// not one.
TEST_F(SchalterTest, AHeldKeyKeepsAPushButtonOnThroughItsRepeats)
{
    TSchalter s;
    s.SetTaster(true);
    Key(&s, Qt::Key_Space, true);
    Key(&s, Qt::Key_Space, false, true);
    EXPECT_TRUE(s.GetEingeschaltet());
    Key(&s, Qt::Key_Space, true, true);
    Key(&s, Qt::Key_Space, false);
    EXPECT_FALSE(s.GetEingeschaltet());
}

TEST_F(SchalterTest, HotkeysToggleSwitchOnOffResetAndPush)
{
    TSchalter s;
    s.StartState = true;
    // Actions 1 to 4 on keys A to D: toggle, on, off, and back to the start state.
    const int actions[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        s.HotkeyList()[size_t(i)]->Key = uint16_t('A' + i);
        s.HotkeyList()[size_t(i)]->Action = actions[i];
    }
    auto press = [&](char k) {
        s.HotkeyDown(uint16_t(k), 0);
        s.HotkeyUp(uint16_t(k), 0);
    };
    press('A');
    EXPECT_TRUE(s.GetEingeschaltet());
    press('A');
    EXPECT_FALSE(s.GetEingeschaltet());
    press('B');
    EXPECT_TRUE(s.GetEingeschaltet());
    press('C');
    EXPECT_FALSE(s.GetEingeschaltet());
    press('D'); // back to the start state
    EXPECT_TRUE(s.GetEingeschaltet());

    TSchalter b;
    b.SetTaster(true);
    b.HotkeyList()[0]->Key = 'P';
    b.HotkeyList()[0]->Action = 1;
    // A push button is on while its hotkey is down; a second down, as a key repeat sends, keeps it
    // on, and the up ends it.
    b.HotkeyDown('P', 0);
    EXPECT_TRUE(b.GetEingeschaltet());
    b.HotkeyDown('P', 0); // repeat
    EXPECT_TRUE(b.GetEingeschaltet());
    b.HotkeyUp('P', 0);
    EXPECT_FALSE(b.GetEingeschaltet());
}

TEST_F(SchalterTest, QuarterTurnsTurnThePictureAndTheElement)
{
    TSchalter s;
    // Quarter turn 1 turns the lever picture to 40 x 27 and the element from 33 x 46 to 46 x 33;
    // turn 2 is upright again at 33 x 46.
    s.SetWinkel(1);
    s.SetFarbe(0);
    EXPECT_EQ(s.BitmapOn().size(), QSize(40, 27));
    EXPECT_EQ(s.size(), QSize(46, 33));
    s.SetWinkel(2);
    s.SetFarbe(0);
    EXPECT_EQ(s.size(), QSize(33, 46));
    // Large rockers stretch with the element; small pictures keep the size.
    s.SetTyp(6);
    s.resize(60, 80);
    EXPECT_TRUE(s.GetBisteHSkalierbar());
    s.SetTyp(3);
    EXPECT_FALSE(s.GetBisteVSkalierbar());
    // After the change to the small type 3 the element takes the picture's own 46 x 46 and drops
    // the earlier 60 x 80.
    EXPECT_EQ(s.size(), QSize(46, 46));
}

// A switch saves Status in the section MainModul.S1; the check with true leaves it off and the
// load with false switches it on. A push button writes no Status, yet its check still reports
// true.
TEST_F(SchalterTest, StatusIsKeptForSwitchesOnly)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("state.set")));
    TSchalter s;
    s.SetElementName(QStringLiteral("S1"));
    s.SetEingeschaltet(true);
    s.SaveState(ini, QStringLiteral("MainModul"));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("MainModul.S1"), QStringLiteral("Status"), false));
    TSchalter t;
    t.SetElementName(QStringLiteral("S1"));
    EXPECT_TRUE(t.LoadState(ini, QStringLiteral("MainModul"), true));
    EXPECT_FALSE(t.GetEingeschaltet());
    EXPECT_TRUE(t.LoadState(ini, QStringLiteral("MainModul"), false));
    EXPECT_TRUE(t.GetEingeschaltet());

    TSchalter b;
    b.SetTaster(true);
    b.SetElementName(QStringLiteral("T1"));
    b.SetEingeschaltet(true);
    b.SaveState(ini, QStringLiteral("MainModul"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("MainModul.T1"), QStringLiteral("Status")));
    EXPECT_TRUE(b.LoadState(ini, QStringLiteral("MainModul"), true));
}

TEST_F(SchalterTest, AFaceSwitchSavedOnReadsBackAsSavedOff)
{
    TSchalter s;
    // The face look shows the state by exchanging begin and end colours.
    s.SetDarstellung(TSchalter::FaceLook);
    s.Face.BeginColor = 0x0000FF;
    s.Face.EndColor = 0x00FF00;
    const QByteArray off = Record(s);
    s.SetEingeschaltet(true);
    EXPECT_EQ(s.Face.BeginColor, 0x00FF00u); // shown exchanged while on
    // The record holds the colours of the off state, so the on and off records are equal.
    EXPECT_EQ(Record(s), off);
    TSchalter back;
    Read(back, off);
    EXPECT_EQ(back.Darstellung(), TSchalter::FaceLook);
    EXPECT_EQ(back.Face.BeginColor, 0x0000FFu);
    EXPECT_EQ(Record(back), off);
    // The face paints its state: on and off differ.
    back.resize(80, 30);
    const QImage a = Painted(back);
    back.SetEingeschaltet(true);
    EXPECT_NE(Painted(back), a);
}

TEST_F(SchalterTest, UserPicturesTravelInTheRecordAndSurviveTheFrameDialog)
{
    // Builds an 8 x 6 BMP file in memory filled with one colour.
    auto bmp = [](QColor c) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(c);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    };
    TSchalter s;
    s.SetDarstellung(TSchalter::UserLook);
    // The first picture is shown on and the second off, as the paints below show.
    ASSERT_TRUE(s.SetUserPictures(bmp(Qt::red), bmp(Qt::blue)));
    s.resize(40, 30);
    const QByteArray record = Record(s);
    TSchalter back;
    Read(back, record);
    EXPECT_EQ(back.Darstellung(), TSchalter::UserLook);
    EXPECT_EQ(back.size(), QSize(40, 30));
    EXPECT_EQ(Record(back), record);
    // (20, 15) is the centre of the 40 x 30 element.
    EXPECT_EQ(Painted(back).pixelColor(20, 15), QColor(Qt::blue));
    back.SetEingeschaltet(true);
    EXPECT_EQ(Painted(back).pixelColor(20, 15), QColor(Qt::red));
}

TEST_F(SchalterTest, AnUnknownColourOrTypeGivesNoPicturesAndTheRestReadsCleanly)
{
    TSchalter s;
    const QByteArray record = Record(s);
    // Field 1 (Farbe) follows the base record.
    QByteArray base;
    {
        // The base record alone, whose length gives the offset of the first byte after it.
        ValueWriter w(base);
        static_cast<const TFP_Element &>(s).TFP_Element::SaveToStream(w);
    }
    for (int field : {0, 1}) {
        QByteArray damaged = record;
        // The first pass writes 9 at the first byte after the base record, the second writes 40 at
        // the byte after that; neither value has pictures.
        damaged[base.size() + field] = char(field == 0 ? 9 : 40);
        // Appends bytes that must read back as integer 7, so a read that stops early or runs over
        // shows up.
        damaged += testsupport::Bytes({0x02, 0x07}); // the next record
        TSchalter back;
        ValueReader r(damaged);
        back.LoadFromStream(r, 41);
        // The switch's read ended exactly where its record ended.
        EXPECT_EQ(r.ReadInteger(), 7);
        EXPECT_TRUE(back.BitmapOn().isNull());
        EXPECT_TRUE(back.BitmapOff().isNull());
        // Painting without pictures only has to run; the picture is not checked.
        Painted(back); // paints without pictures
    }
}

} // namespace
