// Numeric, text, LED, seven-segment, HEX and ASCII displays, the keyboard
// field and the plastic lamp: records, pictures, repaints.
#include "IndicatorTestSupport.h"
#include "core/files/IniFile.h"
#include "core/text/Format.h"
#include "frontpanel/widgets/displays/FP_7Segment.h"
#include "frontpanel/widgets/displays/FP_ASCII.h"
#include "frontpanel/widgets/displays/FP_HEX.h"
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "frontpanel/widgets/lamps/FP_PLampe.h"
#include "frontpanel/widgets/lamps/IAgaloLED.h"
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace indicatortest;

namespace {

// Builds a fixed-size, length-prefixed string field: one length byte, then the text, then zeros up
// to the capacity, so the field is always 1 + capacity bytes. For example, "Arial" with capacity
// 31 gives 32 bytes: 5, the five letters, then 26 zeros.
QByteArray ShortString(const QByteArray &text, int capacity)
{
    QByteArray b(1 + capacity, 0);
    b[0] = char(text.size());
    b.replace(1, text.size(), text);
    return b;
}

} // namespace

TEST(NumDisplayElementTest, RecordOfRelease39KeepsCentringAndTakesTheDigits)
{
    TNumDisplay d;
    const QByteArray own = ShortString("Arial", 31) + Bytes({0xEC, 0xFF, 0x01, 0x00, 0x00, 0xFF, 0x00, // blue text
                                                            0x0F, 0x00, 0x00, 0x80,                   // system colour
                                                            0x01}) +
                           ShortString("A", 255) + Bytes({0x01, 3, 0, 2, 0, 120, 0, 30, 0});
    // ReadOld puts the version-3 base record in front and throws StreamError if any byte is left
    // unread, so this also checks that the release-39 reader uses up the whole own record.
    ReadOld(d, own, 39);
    EXPECT_EQ(d.FontColor, 0x00FF0000u);
    // The background bytes are marked as a system colour, so the display keeps its 192,192,192
    // face instead.
    EXPECT_EQ(d.HintergrundFarbe(), Colors::RGB(192, 192, 192)) << "a system colour is not applied";
    EXPECT_TRUE(d.AutoRange);
    EXPECT_EQ(d.NDEinheit(), QStringLiteral("A"));
    EXPECT_EQ(d.Format.Flags, formats::fkFixed);
    EXPECT_EQ(d.Format.Digits, 3);
    EXPECT_EQ(d.Format.Decimals, 2);
    EXPECT_EQ(d.Alignment, 2);
    EXPECT_EQ(d.size(), QSize(120, 30));
    // The current record ends with the format record and the alignment.
    d.Alignment = 1;
    // RoundTrip writes the whole current record and reads it back at version 41, and it expects
    // the reader to stop exactly at the record's end.
    auto copy = RoundTrip(d);
    EXPECT_EQ(copy->Alignment, 1);
    EXPECT_EQ(copy->Format, d.Format);
    // The current own record still opens with the same 32-byte font name field as release 39.
    EXPECT_EQ(OwnBytes(d).left(32), ShortString("Arial", 31));
}

TEST(NumDisplayElementTest, AutoRangeUnitAndCellRepaints)
{
    TNumDisplay d;
    d.Format.Flags = formats::fkFixed;
    d.Format.Digits = 2;
    d.Format.Decimals = 2;
    d.show();
    d.SetNDValue(12.34);
    // Reset first runs the paint caused by 12.34, so Painted then holds only what the change to
    // 12.35 repaints.
    PaintSpy spy(&d);
    spy.Reset();
    d.SetNDValue(12.35);
    spy.Flush();
    // From 12.34 to 12.35 only the last digit changes, so the repainted area may be at most one
    // cell wide, plus two pixels.
    EXPECT_LE(spy.Painted.boundingRect().width(), d.CellWidth() + 2) << "only the changed cell";
    d.AutoRange = true;
    // With AutoRange the unit takes a prefix: 0.0042 shows as mV and 1500 as kV, while 2e-13 falls
    // back to the bare V.
    d.SetNDValue(0.0042);
    EXPECT_EQ(d.ShownUnit(), QStringLiteral("mV"));
    d.SetNDValue(1500);
    EXPECT_EQ(d.ShownUnit(), QStringLiteral("kV"));
    d.SetNDValue(2e-13);
    EXPECT_EQ(d.ShownUnit(), QStringLiteral("V"));
    // Off: only the background.
    d.SetNDEingeschaltet(false);
    // Pixels with a lightness under 60 count as dark. Four columns at each side are left out of
    // the count.
    const QImage off = Grab(d);
    int dark = 0;
    for (int y = 0; y < off.height(); ++y)
        for (int x = 4; x < off.width() - 4; ++x)
            dark += off.pixelColor(x, y).lightness() < 60;
    EXPECT_EQ(dark, 0);
    d.SetNDEingeschaltet(true);
    const QImage on = Grab(d);
    dark = 0;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 4; x < on.width() - 4; ++x)
            dark += on.pixelColor(x, y).lightness() < 60;
    EXPECT_GT(dark, 10);
}

TEST(NumDisplayElementTest, TextAndLedDisplays)
{
    TTDisplay t;
    // A text display starts in text mode, so the user text is what it shows.
    EXPECT_TRUE(t.TextMode);
    t.SetNDUserText(QStringLiteral("Hallo"));
    EXPECT_EQ(t.ShownText(), QStringLiteral("Hallo"));
    TLEDDisplay led;
    led.Format.Flags = formats::fkFixed;
    led.Format.Digits = 1;
    led.Format.Decimals = 2;
    led.SetNDValue(1.25);
    // Format 1.2 turns 1.25 into "1.25". A leading space holds the place of the sign, and the unit
    // V follows.
    EXPECT_EQ(led.Caption(), QStringLiteral(" 1.25 V")) << "the sign place stays";
    led.SetNDEingeschaltet(false);
    EXPECT_EQ(led.Caption().trimmed(), QString());
    auto copy = RoundTrip(led);
    // The round trip keeps the default segment height and the grey inactive colour.
    EXPECT_EQ(copy->SegmentHeight, 5);
    EXPECT_EQ(copy->InactiveColor, Colors::RGB(128, 128, 128));
    EXPECT_EQ(OwnBytes(led).right(11), Bytes({0x02, 2, 0x02, 5, 0x02, 8, 0x04, 0x80, 0x80, 0x80, 0x00}));
}

TEST(SevenSegmentElementTest, RecordSegmentsAndPicture)
{
    T7Segment seg;
    EXPECT_EQ(OwnBytes(seg), Bytes({0x02, 32, 0x02, 64, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00}));
    EXPECT_EQ(seg.Display().DigitWidth, 28);
    EXPECT_EQ(seg.Display().DigitHeight, 60);
    EXPECT_EQ(seg.Display().DigitLineWidth, 8);
    seg.SetSegments(0x40); // only the middle bar
    const QImage img = Grab(seg);
    const int i = seg.FrameInset();
    // The 28×60 digit is centred inside the display child, so half of the spare width and height
    // is added to the child's top-left. A 32×64 child, for example, gives an offset of (2, 2).
    // (14, 30) is then the digit's centre and (14, 3) lies near its top.
    const QPoint origin = seg.Display().geometry().topLeft() + QPoint((seg.Display().width() - 28) / 2, (seg.Display().height() - 60) / 2);
    EXPECT_EQ(At(img, origin.x() + 14, origin.y() + 30), QColor(0, 255, 0)) << "g lit";
    EXPECT_EQ(At(img, origin.x() + 14, origin.y() + 3), QColor(0, 128, 0)) << "a dark";
    (void)i;
    EXPECT_EQ(seg.Segments(), 0x40);
}

TEST(HexElementTest, RecordsWrapAndStateClamp)
{
    THexDisplay d;
    EXPECT_EQ(OwnBytes(d), Bytes({0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    d.SetStand(12);
    EXPECT_EQ(d.ShownChar(), QLatin1Char('C'));
    // 16 is past the last hex digit, so the display keeps showing the character from the previous
    // value.
    d.SetStand(16);
    EXPECT_EQ(d.ShownChar(), QLatin1Char('C')) << "keeps its previous character";

    THexInput in;
    // A fresh input stands at 0. Stepping down wraps it to 15, and stepping up from 15 wraps it
    // back to 0.
    in.StepDown();
    EXPECT_EQ(in.Stand(), 15);
    in.StepUp();
    EXPECT_EQ(in.Stand(), 0);
    in.DecimalMode = true;
    in.SetStand(12);
    EXPECT_EQ(in.ShownChar(), QLatin1Char('C'));
    THexInput old;
    // The version-2 record has only the short base, the same eight bytes as the display's own
    // record, and the start value. It carries no decimal-mode flag.
    ReadOld(old, Bytes({0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 12}), 2);
    EXPECT_EQ(old.Stand(), 12);
    EXPECT_FALSE(old.DecimalMode);
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.set")));
    old.SetElementName(QStringLiteral("HI1"));
    // LoadState looks up the value in the section made of the prefix, a dot and the element name,
    // here "P.HI1".
    ini.WriteInteger(QStringLiteral("P.HI1"), QStringLiteral("Value"), 4711);
    EXPECT_TRUE(old.LoadState(ini, QStringLiteral("P"), false));
    EXPECT_EQ(old.Stand(), 15) << "clamped to the digit range";
    in.SetStand(9);
    in.show();
    // The plus button steps the value up by one.
    in.PlusButton().click();
    EXPECT_EQ(in.Stand(), 0) << "9 + 1 wraps in decimal mode";
}

TEST(AsciiElementTest, TeletypeAndKeyboardField)
{
    TASCII_Display d;
    for (int c : {72, 105, 13, 33})
        d.WriteChar(c);
    // 72, 105, 13 and 33 are 'H', 'i', a carriage return that starts a new line, and '!'.
    EXPECT_EQ(d.Memo().toPlainText(), QStringLiteral("Hi\n!"));
    d.WriteChar(8);
    d.WriteChar(8);
    // The first backspace removes '!'. The second one, at the start of the line, leaves the line
    // break in place.
    EXPECT_EQ(d.Memo().toPlainText(), QStringLiteral("Hi\n"));
    for (int i = 0; i < 520; ++i) {
        d.WriteChar('x');
        d.WriteChar(13);
    }
    // 520 more lines would push the text well past 500 lines. Both the memo and Text() are held at
    // 500.
    EXPECT_EQ(d.Memo().document()->blockCount(), 500);
    EXPECT_EQ(d.Text().Lines().size(), 500);
    // Code 18 empties the memo.
    d.WriteChar(18);
    EXPECT_TRUE(d.Memo().toPlainText().isEmpty());
    auto copy = RoundTrip(d);
    EXPECT_EQ(copy->FontColor, Colors::clTeal);

    TTastatur k;
    k.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    // The key events go to the field's memo, not to the field itself. The press sets LastChar and
    // KeyDown, and the release clears KeyDown.
    QApplication::sendEvent(&k.Memo(), &press);
    EXPECT_EQ(k.LastChar(), 65);
    EXPECT_TRUE(k.KeyDown());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    QApplication::sendEvent(&k.Memo(), &release);
    EXPECT_FALSE(k.KeyDown());
}

TEST(LampElementTest, RecordColourAndPictures)
{
    TPLampe lamp;
    const QByteArray own = OwnBytes(lamp);
    EXPECT_EQ(own.left(16), Bytes({0x02, 32, 0x02, 32, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x02, 0x01,
                                   0x05, 0x00}).left(16));
    TPLampe old;
    // This version-2 record ends before the rated voltage, so NennSpannung keeps its default of 5
    // V.
    ReadOld(old, Bytes({0x02, 40, 0x02, 30, 0xC8, 0, 0, 0, 0x01, 0x02, 0x00, 0x02, 0x02, 0x01}), 2);
    EXPECT_EQ(double(old.NennSpannung()), 5.0);
    EXPECT_EQ(old.Lamp().Look().ledClass, 1);
    old.SetIstSpannung(2.5);
    // The colour scales with the actual voltage over the rated one. 2.5 V of 5 V gives half of the
    // 200 red that -5 V shows, so the size of the voltage counts, not its sign.
    EXPECT_EQ(old.LampColour(), Colors::RGB(100, 0, 0));
    old.SetIstSpannung(-5);
    EXPECT_EQ(old.LampColour(), Colors::RGB(200, 0, 0));

    TIAgaloLED led;
    led.SetOuterBorder(AgaloGeometry::iablsDown, 2);
    led.resize(40, 30);
    led.show();
    QApplication::processEvents();
    // A lowered outer border of 2 takes two pixels from each side: 40×30 leaves a 36×26 LED.
    EXPECT_EQ(led.Look().ledWidth, 36);
    EXPECT_EQ(led.Look().ledHeight, 26);
    led.SetLedOn(true);
    // LitPicture and DarkPicture are both kept, whether the LED is on or off, so each centre pixel
    // can be read.
    const QColor litCentre = led.LitPicture().pixelColor(20, 15);
    const QColor darkCentre = led.DarkPicture().pixelColor(20, 15);
    EXPECT_GT(litCentre.red(), 230);
    EXPECT_LT(darkCentre.red(), 140);
}
