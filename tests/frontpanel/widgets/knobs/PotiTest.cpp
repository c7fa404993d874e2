// The knob driven as a user does; its record, state key and picture.
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/OperatingTestSupport.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/knobs/Poti.h"
#include "support/ScriptedPropertyDialog.h"
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace operating;

namespace {

// The language index is 2 only while the knob is built, since the hint is taken then; a new knob
// has 200 steps and seven hotkey actions, the digital one 255 steps up to 255.
TEST(PotiTest, ANewKnobAndTheDigitalKnob)
{
    Sprachen::SetLanguageIndex(2);
    TPoti k;
    Sprachen::SetLanguageIndex(0);
    EXPECT_EQ(k.size(), QSize(48, 48));
    EXPECT_EQ(k.Hint, QStringLiteral("Potentiomètre"));
    EXPECT_EQ(k.Range().Steps, 200);
    EXPECT_EQ(k.GetWert(), 0);
    EXPECT_EQ(k.HotkeyActions.size(), 7);
    EXPECT_EQ(k.GetAspectRatio(), 1.0L);
    TDPoti d;
    EXPECT_TRUE(d.BisteDigital());
    EXPECT_EQ(d.Range().Steps, 255);
    EXPECT_EQ(d.Range().Maximum, 255);
}

// Position follows the pointer's offset from the press point, one position per pixel right and one
// per pixel up: (+20, -10) in y-down client coordinates gives 30, and moving 10 back left gives 20
// rather than adding to 30.
TEST(PotiTest, DragTurnsTheKnobAndTheDotFollows)
{
    TPoti k;
    const QImage at0 = Painted(k);
    const QPoint dot0 = k.DotCentre();
    mouse::Press(&k, {24, 24});
    mouse::Move(&k, {44, 14}); // 20 right, 10 up: 30 positions clockwise
    EXPECT_EQ(k.Range().Position, 30);
    mouse::Move(&k, {34, 14});
    EXPECT_EQ(k.Range().Position, 20);
    mouse::Release(&k, {34, 14});
    mouse::Move(&k, {100, 0}); // not dragging any more
    EXPECT_EQ(k.Range().Position, 20);
    // The dot moved with the position, so the picture differs from the one at 0.
    EXPECT_NE(k.DotCentre(), dot0);
    const QImage at20 = Painted(k);
    EXPECT_NE(at20, at0);
    // The dot's colour is where the dot is now.
    EXPECT_EQ(at20.pixelColor(k.DotCentre()), QColor(192, 192, 192));
}

// A user opens the knob's properties with a double click in edit mode,
// confirms them, starts the run and drags the knob: the first drag turns
// it, and the designer's hint from edit mode is gone.
TEST(PotiTest, TheFirstDragAfterThePropertiesDialogTurnsTheKnob)
{
    // Registers the panel classes so AddElement can create a knob from its class name.
    RegisterPanelTestClasses();
    TFrontplatte window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TDesign *page = window.MainDesign();
    auto *knob = static_cast<TPoti *>(page->AddElement(QStringLiteral("TPoti")));
    ASSERT_NE(knob, nullptr);
    knob->move(100, 80);
    // Lets the pending events from show and move run before any coordinates are mapped.
    QApplication::processEvents();
    QWindow *screen = window.windowHandle();
    // Maps a point in knob coordinates into the window, where QTest sends its events.
    const auto at = [&](QPoint inKnob) { return knob->mapTo(&window, inKnob); };
    const QPoint centre(24, 24);

    // Edit mode: the pointer over the knob shows the designer's hint.
    QTest::mouseMove(screen, at(centre));
    EXPECT_TRUE(window.HintBox->isVisible());

    // Scripts the properties dialog: when it shows, it is confirmed with OK at once.
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Choose(PropertyDialog::mrOK); };
    QTest::mouseDClick(screen, Qt::LeftButton, {}, at(centre));
    // The double click opened the dialog exactly once.
    ASSERT_EQ(user.ShowCount, 1);
    page->Deselect(-1);

    window.SetRunMode(true);
    QApplication::processEvents();
    // Run mode hides the designer's hint.
    EXPECT_FALSE(window.HintBox->isVisible());
    ASSERT_EQ(knob->Range().Position, 0);
    QTest::mousePress(screen, Qt::LeftButton, {}, at(centre));
    QTest::mouseMove(screen, at(centre + QPoint(20, -10))); // 20 right, 10 up: 30 positions clockwise
    QTest::mouseRelease(screen, Qt::LeftButton, {}, at(centre + QPoint(20, -10)));
    EXPECT_EQ(knob->Range().Position, 30);
}

// Every knob picture shows the dot where the position puts it, and only there.
TEST(PotiTest, EveryKnobPictureShowsItsPosition)
{
    // Each picture gets a magenta dot and a 60 x 60 size; values 0 and 100 put the dot at
    // positions 0 and 200, the two ends, so the two dot centres differ.
    for (int picture = 0; picture < KnobPictures::kCount; ++picture) {
        TPoti k;
        k.Picture = picture;
        k.DotColor = Colors::RGB(255, 0, 255);
        k.resize(60, 60);
        k.SetWert(0);
        const QPoint low = k.DotCentre();
        const QImage atLow = Painted(k);
        k.SetWert(100);
        const QPoint high = k.DotCentre();
        const QImage atHigh = Painted(k);
        // Each picture must show magenta at the current dot and not at the other end's dot.
        EXPECT_EQ(atLow.pixelColor(low), QColor(255, 0, 255)) << picture;
        EXPECT_NE(atLow.pixelColor(high), QColor(255, 0, 255)) << picture;
        EXPECT_EQ(atHigh.pixelColor(high), QColor(255, 0, 255)) << picture;
        EXPECT_NE(atHigh.pixelColor(low), QColor(255, 0, 255)) << picture;
    }
}

// Value 45 is position 90, two positions per unit on the default 0..100 over 200 steps; a 20-pixel
// drag right would reach 110 but stops at the centre, 100.
TEST(PotiTest, CentreDetentStopsTheDragAndSwallowsFifteenMoves)
{
    TPoti k;
    k.Detent = true;
    k.SetWert(45); // position 90
    ASSERT_EQ(k.Range().Position, 90);
    mouse::Press(&k, {0, 24});
    mouse::Move(&k, {20, 24});
    EXPECT_EQ(k.Range().Position, 100);
    // These fifteen moves past the stop are swallowed.
    for (int i = 1; i <= 15; ++i)
        mouse::Move(&k, {20 + i, 24});
    EXPECT_EQ(k.Range().Position, 100);
    // The next move goes on from the centre: 105 is five past it, as x went from 35 to 40.
    mouse::Move(&k, {40, 24});
    EXPECT_EQ(k.Range().Position, 105);
    mouse::Release(&k, {40, 24});
}

TEST(PotiTest, WheelKeysAndHotkeys)
{
    TPoti k;
    // A delta of 60 is half a notch and moves nothing; the second half completes a notch, and 240
    // adds two more.
    Wheel(&k, 60);
    EXPECT_EQ(k.Range().Position, 0);
    Wheel(&k, 60);
    EXPECT_EQ(k.Range().Position, 1);
    Wheel(&k, 240);
    EXPECT_EQ(k.Range().Position, 3);
    Key(&k, Qt::Key_End);
    EXPECT_EQ(k.Range().Position, 200);
    Key(&k, Qt::Key_PageUp); // at the end: stays
    EXPECT_EQ(k.Range().Position, 200);
    // PageDown steps back one position from the end, 200 to 199.
    Key(&k, Qt::Key_PageDown);
    EXPECT_EQ(k.Range().Position, 199);
    Key(&k, Qt::Key_Home);
    EXPECT_EQ(k.Range().Position, 0);
    k.StartValue = 25;
    // With 201 steps the positions run 0..201, so the middle is 201 div 2 = 100.
    k.SetSteps(201);
    for (int i = 0; i < 6; ++i)
        Hotkey(k, i, uint16_t('A' + i), i + 1);
    Tap(k, 'B');
    EXPECT_EQ(k.Range().Position, 201);
    Tap(k, 'C');
    EXPECT_EQ(k.Range().Position, 100); // 201 div 2
    Tap(k, 'E');
    EXPECT_EQ(k.Range().Position, 101);
    Tap(k, 'F');
    Tap(k, 'F');
    EXPECT_EQ(k.Range().Position, 99);
    Tap(k, 'A');
    EXPECT_EQ(k.Range().Position, 0);
    Tap(k, 'D');
    // On 0..100 over 201 steps, 25 falls between whole positions (25 x 2.01 = 50.25), so only a
    // value within half a unit is asked for.
    EXPECT_NEAR(double(k.GetWert()), 25, 0.5);
}

TEST(PotiTest, RecordRoundTripAndVersionTwo)
{
    // Range, characteristic, start value, picture, detent and size all go into the record, which
    // must read back byte for byte.
    TPoti k;
    k.SetMinimum(-10);
    k.SetMaximum(10);
    k.SetCharacteristic(1);
    k.StartValue = 2;
    k.Picture = 6;
    k.Detent = true;
    k.resize(64, 64);
    const QByteArray record = Record(k);
    TPoti back;
    EXPECT_TRUE(Read(back, record));
    EXPECT_EQ(Record(back), record);
    EXPECT_EQ(back.Picture, 6);
    EXPECT_EQ(back.size(), QSize(64, 64));
    EXPECT_LE(double(back.GetWert()), 2.0); // the start state: largest value not above 2
    EXPECT_GT(double(back.GetWert()), 1.5);

    // Version 2: the base record's first two fields, the six fields; a 40 x
    // 40 knob.
    QByteArray v2;
    {
        ValueWriter w(v2);
        w.WriteInteger(0);
        w.WriteBoolean(false);
        TPotiRecord r;
        r.Maximum = 50;
        r.StartValue = 25;
        QByteArray own;
        ValueWriter ow(own);
        r.SaveToStream(ow);
        // Cuts the current record to its first 31 bytes, 4 + 8 + 8 + 2 + 1 + 8, so only the six
        // fields version 2 held remain.
        v2 += own.left(4 + 8 + 8 + 2 + 1 + 8);
    }
    TPoti old;
    // Read at version 2, the fields the record lacks take defaults, size 40 x 40 and picture 0,
    // and the value is the start value 25.
    ASSERT_TRUE(Read(old, v2, 2));
    EXPECT_EQ(old.size(), QSize(40, 40));
    EXPECT_EQ(old.Picture, 0);
    EXPECT_EQ(old.GetWert(), 25);
}

// The check with true finds the key but keeps value 0, the load with false applies 50, and a
// module section without the key reports false.
TEST(PotiTest, ValueStateKey)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.set")));
    TPoti k;
    k.SetElementName(QStringLiteral("PT1"));
    k.SetWert(50);
    k.SaveState(ini, QStringLiteral("MainModul"));
    TPoti back;
    back.SetElementName(QStringLiteral("PT1"));
    EXPECT_TRUE(back.LoadState(ini, QStringLiteral("MainModul"), true));
    EXPECT_EQ(back.GetWert(), 0);
    back.LoadState(ini, QStringLiteral("MainModul"), false);
    EXPECT_EQ(back.GetWert(), 50);
    EXPECT_FALSE(back.LoadState(ini, QStringLiteral("Other"), true));
}

} // namespace
