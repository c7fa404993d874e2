// The LED, bar, meter, lamp and display components against fake element
// faces: what they hand over, when, and what they output; where the two
// programs differ, both side by side.
#include "../PanelIoTestSupport.h"
#include "components/panel_io/displays/BT_Displays.h"
#include "components/panel_io/displays/BT_Indicators.h"
#include "core/program/Release.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "support/FakeElementFaces.h"
#include "support/ScopedSettings.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace paneliotest;

namespace {

// Records what the LED component hands over. Sets counts every call, so a test can tell whether a
// step wrote anything.
struct FakeLed : FakeFace<LedFace> {
    bool On = false;
    int Status = 1;
    TColor Rgb = 0;
    int Sets = 0;
    bool Left = false, Right = false, Over = false;
    bool GetEingeschaltet() const override { return On; }
    void SetEingeschaltet(bool on) override { On = on, ++Sets; }
    int GetDuoLEDStatus() const override { return Status; }
    // Setting a duo status also sets On whenever the status is non-zero, so status 0 reads as off.
    void SetDuoLEDStatus(int s) override { Status = s, On = s != 0, ++Sets; }
    void SetRGBFarbe(TColor c) override { Rgb = c, ++Sets; }
    TColor CurrentColor() const override { return Rgb; }
    bool LeftDown() const override { return Left; }
    bool RightDown() const override { return Right; }
    bool MouseOver() const override { return Over; }
};

struct FakeBar : FakeFace<BarFace> {
    std::vector<std::tuple<Extended, int, int, bool>> Values; // value, attack, decay, peak at the time
    int Attack = 7, Decay = 50;
    bool Peak = true;
    // Stores the settings in force at each hand-over, so a test can see the bar empty at start
    // with attack, decay and peak hold switched off.
    void SetWert(Extended v) override { Values.emplace_back(v, Attack, Decay, Peak); }
    int GetLEDAttack() const override { return Attack; }
    void SetLEDAttack(int ms) override { Attack = ms; }
    int GetLEDDecay() const override { return Decay; }
    void SetLEDDecay(int ms) override { Decay = ms; }
    bool GetLEDPeakHold() const override { return Peak; }
    void SetLEDPeakHold(bool p) override { Peak = p; }
};

struct FakeMeter : FakeFace<MeterFace> {
    std::vector<double> Values;
    void SetMWert(double v) override { Values.push_back(v); }
};

struct FakeLamp : FakeFace<LampFace> {
    int Sets = 0;
    void SetIstSpannung(Extended) override { ++Sets; }
    // A fixed colour, so a drawn lamp can be told apart from the background.
    TColor LampColour() const override { return 0x123456; }
};

struct FakeNum : FakeFace<NumDisplayFace> {
    double Value = 1;
    QString Text;
    bool TextFormat = false;
    bool On = true;
    TColor Digits = 0;
    int ValueSets = 0, TextSets = 0;
    double GetNDValue() const override { return Value; }
    void SetNDValue(double v) override { Value = v, ++ValueSets; }
    QString GetNDUserText() const override { return Text; }
    void SetNDUserText(const QString &t) override { Text = t, ++TextSets; }
    bool ShowsText() const override { return TextFormat; }
    void SetNDEingeschaltet(bool on) override { On = on; }
    QString ShownText() const override { return Text; }
    // Set when the component turns the numeric element into a text display.
    void SetTextDisplay() override { TextDisplay = true; }
    bool TextDisplay = false;
    TColor DigitColour() const override { return Digits; }
    void SetDigitColour(TColor c) override { Digits = c; }
};

struct FakeCounter : FakeFace<CounterFace> {
    int32_t Count = 5;
    int32_t Start = 3;
    int32_t GetCZaehlerstand() const override { return Count; }
    void SetCZaehlerstand(int32_t c) override { Count = c; }
    // Counts wrap at the four-digit range: 9999 goes to 0, and 0 goes back to 9999 in Decrement.
    void Increment() override { Count = Count == 9999 ? 0 : Count + 1; }
    void Decrement() override { Count = Count == 0 ? 9999 : Count - 1; }
    // The preset is 3, so "held at the preset" reads 3 and differs from the starting count of 5.
    int32_t Preset() const override { return Start; }
    QString DigitText() const override { return QString::number(Count); }
};

struct FakeSegments : FakeFace<SegmentFace> {
    // -1 until the component sets a pattern, which shows whether it wrote at all.
    int Pattern = -1;
    int Sets = 0;
    void SetSegments(int p) override { Pattern = p, ++Sets; }
    int Segments() const override { return Pattern; }
};

struct FakeHex : FakeFace<HexDisplayFace> {
    uint32_t Stand = 0;
    uint32_t GetStand() const override { return Stand; }
    void SetStand(uint32_t s) override { Stand = s; }
    QChar ShownChar() const override { return QLatin1Char('0'); }
};

struct FakeAscii : FakeFace<AsciiDisplayFace> {
    QString Text;
    int Clears = 0;
    void WriteChar(int code) override { Text += QChar(code); }
    // Counts clears, apart from the text, so a clear of an already empty text still shows.
    void ClearText() override { Text.clear(), ++Clears; }
};

// panel links fake faces to components, and in drives their input pins.
class DisplayComponentsTest : public PanelIoTest {
protected:
    FakeElementFaces panel;
    Drivers in;
};

} // namespace

TEST_F(DisplayComponentsTest, LedHandsOverOnlyChangesAndOutputsTheMouseFlags)
{
    auto led = Make<TBTLed>("TBTLed");
    FakeLed face;
    led->SetFrontElement(panel.Add(face));
    EXPECT_EQ(led->FrontClassName, QStringLiteral("TPLed"));
    led->SimStart();
    led->Calculate(); // unconnected: HIGH
    EXPECT_TRUE(face.On);
    // Five more steps with the same HIGH input hand nothing over, so the count of calls stays put.
    const int sets = face.Sets;
    for (int i = 0; i < 5; ++i)
        led->Calculate();
    EXPECT_EQ(face.Sets, sets);
    // The inputs 0, 1, 0, 1 each differ from the one before (the first from the unconnected HIGH),
    // which gives four hand-overs.
    for (int i = 0; i < 4; ++i) {
        in.Bit(*led, 0, i % 2);
        led->Calculate();
    }
    EXPECT_EQ(face.Sets, sets + 4);

    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        // Checking row 0 of the dialog adds the three sensor outputs.
        d.Value(0).Checked = true;
        d.Choose(PropertyDialog::mrOK);
    };
    led->EditProperties();
    ASSERT_EQ(led->OutputCount, 3);
    EXPECT_EQ(led->Output(0).Name, QStringLiteral("S"));
    EXPECT_EQ(led->Output(2).Name, QStringLiteral("L"));
    // With the mouse over the element and the left button down, outputs 0 and 2 go HIGH and output
    // 1 stays LOW.
    face.Over = true;
    face.Left = true;
    led->Calculate();
    EXPECT_TRUE(High(*led, 0));
    EXPECT_FALSE(High(*led, 1));
    EXPECT_TRUE(High(*led, 2));
    auto copy = RoundTrip(*led);
    EXPECT_EQ(copy->OutputCount, 3);
    // Unchecking the row on a second edit removes all three outputs.
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(0).Checked = false;
        d.Choose(PropertyDialog::mrOK);
    };
    led->EditProperties();
    EXPECT_EQ(led->OutputCount, 0);
}

TEST_F(DisplayComponentsTest, DuoAndRgbLeds)
{
    auto duo = Make<TBTDuoLED>("TBTDuoLED");
    FakeLed face;
    duo->SetFrontElement(panel.Add(face));
    duo->SimStart();
    in.Bit(*duo, 0, true);
    in.Bit(*duo, 1, true);
    // Both inputs HIGH give duo status 3. Both LOW give status 0, which turns the fake off.
    duo->Calculate();
    EXPECT_EQ(face.Status, 3);
    in.Bit(*duo, 0, false);
    in.Bit(*duo, 1, false);
    duo->Calculate();
    EXPECT_FALSE(face.On);

    auto rgb = Make<TBTRGB_LED>("TBTRGB_LED");
    FakeLed colour;
    rgb->SetFrontElement(panel.Add(colour));
    // The inputs -1, 2.5 and 7 give 0, 128 and 255. That fits 0 to 5 scaled to 255 with clamping:
    // 2.5 gives 127.5, rounded to 128.
    in.Set(*rgb, 0, -1);
    in.Set(*rgb, 1, 2.5);
    in.Set(*rgb, 2, 7);
    rgb->Calculate();
    EXPECT_EQ(colour.Rgb, Colors::RGB(0, 128, 255));
}

TEST_F(DisplayComponentsTest, BarsEmptyAtOnceAtStartAndMeterGoesToItsLowestValue)
{
    for (const char *cls : {"TBTLedBar", "TBTLeuchtbalken"}) {
        auto bar = Make<TFrontComponent>(cls);
        FakeBar face;
        bar->SetFrontElement(panel.Add(face));
        bar->SimStart();
        // SimStart hands over exactly one value, -1e8, which empties the bar at once. The settings
        // are then put back to 7, 50 and on.
        ASSERT_EQ(face.Values.size(), 1u);
        const auto [v, attack, decay, peak] = face.Values[0];
        EXPECT_EQ(v, -1e8L);
        EXPECT_EQ(attack, 0);
        EXPECT_EQ(decay, 0);
        EXPECT_FALSE(peak);
        EXPECT_EQ(face.Attack, 7) << "restored";
        EXPECT_EQ(face.Decay, 50);
        EXPECT_TRUE(face.Peak);
        in.Set(*bar, 0, 42);
        bar->Calculate();
        // The second step with the same 42 hands nothing over: two values in all, the start value
        // and 42.
        bar->Calculate();
        EXPECT_EQ(face.Values.size(), 2u) << cls;
    }
    auto meter = Make<TBTZeiger>("TBTZeiger");
    FakeMeter m;
    meter->SetFrontElement(panel.Add(m));
    meter->SimStart();
    meter->Calculate(); // unconnected: 0
    meter->Calculate();
    // The meter also gets -1e8 at start. Only one 0 follows for two steps, since it repeats no
    // unchanged value.
    EXPECT_EQ(m.Values, (std::vector<double>{-1e8, 0.0}));

    auto lamp = Make<TBTLampe>("TBTLampe");
    FakeLamp l;
    lamp->SetFrontElement(panel.Add(l));
    lamp->Calculate();
    lamp->Calculate();
    EXPECT_EQ(l.Sets, 2) << "every step";
}

TEST_F(DisplayComponentsTest, NumericAndLedDisplays)
{
    auto num = Make<TBTNumDisplay>("TBTNumDisplay");
    FakeNum face;
    num->SetFrontElement(panel.Add(face));
    num->SimStart();
    EXPECT_EQ(face.Value, 0);
    in.Set(*num, 0, 2.5);
    num->Calculate();
    num->Calculate();
    // The numeric value is handed over in every step, even when unchanged.
    EXPECT_EQ(face.ValueSets, 2);
    face.TextFormat = true;
    in.Text(*num, 0, QStringLiteral("abc"));
    num->Calculate();
    num->Calculate();
    EXPECT_EQ(face.Text, QStringLiteral("abc"));
    // The same text is handed over only once.
    EXPECT_EQ(face.TextSets, 1);

    auto led = Make<TBTLEDDisplay>("TBTLEDDisplay");
    FakeNum digits;
    led->SetFrontElement(panel.Add(digits));
    led->Calculate();
    EXPECT_EQ(digits.Digits, Colors::clWhite) << "unconnected colour inputs read 5";
    EXPECT_TRUE(digits.On);
    // Input 4 ("EN") LOW switches the digits off.
    in.Bit(*led, 4, false);
    led->Calculate();
    EXPECT_FALSE(digits.On);
    EXPECT_EQ(led->Input(4).Name, QStringLiteral("EN"));
}

TEST_F(DisplayComponentsTest, CounterCountsFallingEdgesAndHoldsThePresetWhileReset)
{
    auto c = Make<TBTCounter>("TBTCounter");
    FakeCounter face;
    c->SetFrontElement(panel.Add(face));
    // The counter keeps a single output whatever count is asked for.
    c->SetOutputCount(5);
    EXPECT_EQ(c->OutputCount, 1);
    c->SimStart();
    // SimStart puts the element's count, 5, on "Z".
    EXPECT_EQ(c->Output(0).Value, 5);
    // Input 2 HIGH lets the counter run. Inputs 0 and 1 are up and down, and a falling edge on up
    // takes 5 to 6.
    in.Bit(*c, 2, true);
    in.Bit(*c, 0, true);
    in.Bit(*c, 1, false);
    c->Calculate();
    in.Bit(*c, 0, false);
    c->Calculate();
    EXPECT_EQ(face.Count, 6);
    EXPECT_EQ(c->Output(0).Value, 6);
    in.Bit(*c, 0, true);
    // Up and down fall in the same step and cancel, so the count stays 6.
    in.Bit(*c, 1, true);
    c->Calculate();
    in.Bit(*c, 0, false);
    in.Bit(*c, 1, false);
    c->Calculate();
    EXPECT_EQ(face.Count, 6) << "both edges cancel";
    // With input 2 LOW, an edge on up still leaves the count at the preset, 3.
    in.Bit(*c, 2, false);
    in.Bit(*c, 0, true);
    c->Calculate();
    in.Bit(*c, 0, false);
    c->Calculate();
    EXPECT_EQ(face.Count, 3) << "held at the preset";
}

TEST_F(DisplayComponentsTest, SegmentsHexTextAndAscii)
{
    auto seg = Make<TBT7Segment>("TBT7Segment");
    FakeSegments s;
    seg->SetFrontElement(panel.Add(s));
    seg->SimStart();
    seg->Calculate();
    EXPECT_EQ(s.Pattern, 0x7F) << "unconnected inputs read HIGH";
    seg->Calculate();
    EXPECT_EQ(s.Sets, 2);

    auto hex = Make<TBTHexDisplay>("TBTHexDisplay");
    FakeHex h;
    hex->SetFrontElement(panel.Add(h));
    // Inputs 0 and 2 LOW, 1 and 3 unconnected HIGH: binary 1010 gives 10.
    in.Bit(*hex, 0, false);
    in.Bit(*hex, 2, false);
    hex->Calculate();
    EXPECT_EQ(h.Stand, 10u);

    auto text = Make<TBTTextDisplay>("TBTTextDisplay");
    FakeNum t;
    text->SetFrontElement(panel.Add(t));
    // With every select input unconnected HIGH, the display picks text 15.
    text->Texts[15] = QStringLiteral("fifteen");
    text->SimStart();
    // SimStart shows the start word before any step.
    EXPECT_EQ(t.Text, QStringLiteral("Text"));
    text->Calculate();
    EXPECT_EQ(t.Text, QStringLiteral("fifteen"));
    text->Texts[3] = QStringLiteral("drei");
    QByteArray rec = Record(*text);
    const QByteArray base = Record(*Make<TBTTextDisplay>("TBTTextDisplay"));
    EXPECT_EQ(rec.size() - base.size(), 0) << "same size whatever the texts";
    // The texts take 16 slots of 51 bytes each: a length byte and up to 50 characters. Slot 3
    // starts at byte 153 with length 4.
    EXPECT_EQ(rec.right(16 * 51).size(), 816);
    EXPECT_EQ(rec.right(16 * 51).mid(3 * 51, 5), QByteArray("\x04" "drei", 5));
    auto copy = RoundTrip(*text);
    EXPECT_EQ(copy->Texts[15], QStringLiteral("fifteen"));

    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        // 60 characters typed into row "E = 2" are cut to 50, and the other texts stay.
        d.Value(d.FindRow(QStringLiteral("E = 2"))).Text = QString(60, QLatin1Char('x'));
        d.Choose(PropertyDialog::mrOK);
    };
    text->EditProperties();
    EXPECT_EQ(text->Texts[2].size(), 50) << "cut to 50";
    EXPECT_EQ(text->Texts[15], QStringLiteral("fifteen"));

    auto ascii = Make<TBTASCII_Display>("TBTASCII_Display");
    FakeAscii a;
    ascii->SetFrontElement(panel.Add(a));
    ascii->SimStart();
    for (int i = 0; i < 8; ++i)
        in.Bit(*ascii, i, (65 >> i) & 1);
    in.Bit(*ascii, 8, false);
    ascii->Calculate();
    in.Bit(*ascii, 8, true);
    // The rising edge on input 8 writes nothing. The falling edge that follows writes the
    // character.
    ascii->Calculate();
    EXPECT_EQ(a.Text, QString());
    in.Bit(*ascii, 8, false);
    ascii->Calculate();
    EXPECT_EQ(a.Text, QStringLiteral("A"));
    // Input 9 LOW clears the text.
    in.Bit(*ascii, 9, false);
    ascii->Calculate();
    EXPECT_TRUE(a.Text.isEmpty());
}

TEST_F(DisplayComponentsTest, LiveSymbolsShowTheElementsState)
{
    auto led = Make<TBTLed>("TBTLed");
    FakeLed face;
    face.Rgb = Colors::RGB(0, 255, 0);
    led->SetFrontElement(panel.Add(face));
    QImage image(800, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The centre of the LED's body, where its state colour shows.
    const QPoint c((led->Body.Left + led->Body.Right) / 2, (led->Body.Top + led->Body.Bottom) / 2);
    {
        QPainter p(&image);
        led->Draw(p);
    }
    EXPECT_EQ(image.pixelColor(c), QColor(128, 128, 128)) << "grey while the sheet shows no states";
    led->ShowLiveLevels = true;
    face.On = true;
    {
        QPainter p(&image);
        led->DrawLiveState(p);
    }
    // With live levels on and the element on, the drawn state is 1 and the body takes the
    // element's colour.
    EXPECT_EQ(led->DrawnState(), 1);
    EXPECT_EQ(image.pixelColor(c), QColor(0, 255, 0)) << "the element's colour";

    auto seg = Make<TBT7Segment>("TBT7Segment");
    FakeSegments s;
    seg->SetFrontElement(panel.Add(s));
    seg->ShowLiveLevels = true;
    seg->Calculate(); // all open: every segment lit
    image.fill(Qt::white);
    {
        QPainter p(&image);
        seg->DrawLiveState(p);
    }
    // A point above the body's centre, which lies on the middle bar.
    const QPoint m((seg->Body.Left + seg->Body.Right) / 2, (seg->Body.Top + seg->Body.Bottom) / 2 - 13);
    EXPECT_EQ(image.pixelColor(m), QColor(0, 255, 0)) << "the middle bar lit";
}

// Both programs side by side: release 4.0 puts the count on "Z" in every
// step, release 3.0 only at the start, in its first step, after a counted
// edge and while "/RST" is LOW. A marker on "Z" before each step shows
// whether the step wrote it.
TEST_F(DisplayComponentsTest, CounterWritesZAsItsProgramDoes)
{
    // One row per step: the levels on up, down and "/RST", the count expected on the element, and
    // whether each program writes "Z" in that step.
    struct Step {
        bool up, down, run;
        int32_t count;
        bool written40, written30;
    } const steps[] = {
        {true, true, true, 5, true, true},     // the first step
        {true, true, true, 5, true, false},    // nothing happens
        {false, true, true, 6, true, true},    // "|UP" falls: counted
        {false, true, true, 6, true, false},   // held LOW
        {true, true, true, 6, true, false},    // rises: not counted
        {true, false, true, 5, true, true},    // "|DN" falls: counted
        {true, false, false, 3, true, true},   // "/RST" LOW: the preset
        {true, false, false, 3, true, true},   // in every step while LOW
        {true, false, true, 3, true, false},   // released
        {true, true, true, 3, true, false},
        {false, false, true, 3, true, true},   // both fall: counted, no change
    };
    // The fake's counts never go below 0, so -1 left on "Z" shows the step did not write it.
    const Extended marker = -1;
    for (const bool release30 : {false, true}) {
        const Release::Scoped edition(release30 ? Release::Release30() : Release::Release40());
        SCOPED_TRACE(release30 ? "release 3.0" : "release 4.0");
        auto c = Make<TBTCounter>("TBTCounter");
        FakeCounter face;
        c->SetFrontElement(panel.Add(face));
        c->SimStart();
        EXPECT_EQ(c->Output(0).Value, 5) << "the count at the start";
        int n = 0;
        for (const Step &s : steps) {
            in.Bit(*c, 0, s.up);
            in.Bit(*c, 1, s.down);
            in.Bit(*c, 2, s.run);
            // The marker goes back on before every step, so each step is judged on its own.
            c->Output(0).Value = marker;
            c->Calculate();
            EXPECT_EQ(face.Count, s.count) << "step " << n;
            const bool written = c->Output(0).Value != marker;
            EXPECT_EQ(written, release30 ? s.written30 : s.written40) << "step " << n;
            if (written) {
                // A written "Z" always carries the element's current count.
                EXPECT_EQ(c->Output(0).Value, s.count) << "step " << n;
            }
            ++n;
        }
    }
}

// The word the text display shows at the start: release 4.0 takes the
// current language's, release 3.0 shows "Text" in every language.
TEST_F(DisplayComponentsTest, TextDisplayStartWordByProgramAndLanguage)
{
    struct Case {
        bool release30;
        uint8_t language;
        const char *word;
    } const cases[] = {
        {false, 0, "Text"}, {false, 1, "Text"}, {false, 2, "Texte"},
        {true, 0, "Text"},  {true, 1, "Text"},  {true, 2, "Text"},
    };
    // The loop sets language index and program for each case. A fresh component is made after
    // both, so its start word follows them.
    for (const Case &c : cases) {
        const Release::Scoped edition(c.release30 ? Release::Release30() : Release::Release40());
        Sprachen::SetLanguageIndex(c.language);
        auto text = Make<TBTTextDisplay>("TBTTextDisplay");
        FakeNum face;
        text->SetFrontElement(panel.Add(face));
        text->SimStart();
        EXPECT_EQ(face.Text, QString::fromUtf8(c.word)) << c.release30 << " language " << int(c.language);
        // SimStop shows the start word again, the same one as at start.
        text->SimStop();
        EXPECT_EQ(face.Text, QString::fromUtf8(c.word)) << "again at the stop";
    }
}

// The text display's element: release 4.0 has a class of its own for it,
// release 3.0 takes the numeric display. Either is made a text display when
// it is linked and shows the start word at once, before any run.
TEST_F(DisplayComponentsTest, TextDisplayElementByProgram)
{
    struct Case {
        bool release30;
        const char *element;
        uint8_t language;
        const char *word;
    } const cases[] = {
        {false, "TTDisplay", 2, "Texte"},
        {true, "TNumDisplay", 2, "Text"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        const Release::Scoped edition(c.release30 ? Release::Release30() : Release::Release40());
        const testsupport::ScopedLanguageIndex language(c.language);
        auto text = Make<TBTTextDisplay>("TBTTextDisplay");
        EXPECT_EQ(text->FrontClassName, QLatin1String(c.element));
        FakeNum face;
        text->SetFrontElement(panel.Add(face));
        // Linking alone makes the element a text display and shows the start word, with no
        // SimStart.
        EXPECT_TRUE(face.TextDisplay);
        EXPECT_EQ(face.Text, QString::fromUtf8(c.word));
    }
}

// Release 3.0's LED has no sensor outputs and no dialog to choose them: a
// record that holds three (read whole, the stream kept in step) gives it
// none.
TEST_F(DisplayComponentsTest, LedSensorOutputsOnlyInRelease40)
{
    struct Case {
        bool release30;
        bool properties;
        int outputs;
    } const cases[] = {{false, true, 3}, {true, false, 0}};
    for (const Case &c : cases) {
        const Release::Scoped edition(c.release30 ? Release::Release30() : Release::Release40());
        auto led = Make<TBTLed>("TBTLed");
        EXPECT_EQ(led->HasProperties, c.properties) << c.release30;
        EXPECT_EQ(led->OutputCount, 0);
        // A record with three outputs, written as the program writes.
        led->SetOutputCount(3);
        auto copy = RoundTrip(*led, Release::WriteVersion());
        EXPECT_EQ(copy->OutputCount, c.outputs) << c.release30;
        // The single input survives in both programs, so the record was read whole.
        EXPECT_EQ(copy->InputCount, 1);
    }
}

// Texts reach the numeric display on a text pin: a program without text
// pins (release 3.0, or one lacking only those) gives even an element whose
// format reads as "$String" the input's number.
TEST_F(DisplayComponentsTest, NumericDisplayTextModeOnlyWithTextPins)
{
    ReleaseInfo numberFormatsWithoutTextPins = Release::Release40();
    // Release 4.0 with only the text pins feature taken away.
    numberFormatsWithoutTextPins.features = numberFormatsWithoutTextPins.features.Without(Feature::TextPins);
    struct Case {
        const char *program;
        ReleaseInfo release;
        double value;
        const char *text;
    } const cases[] = {{"4.0", Release::Release40(), 1, "2,5"},
                       {"3.0", Release::Release30(), 2.5, ""},
                       {"4.0 without text pins", numberFormatsWithoutTextPins, 2.5, ""}};
    for (const Case &c : cases) {
        const Release::Scoped edition(c.release);
        auto nd = Make<TBTNumDisplay>("TBTNumDisplay");
        FakeNum face;
        face.TextFormat = true;
        nd->SetFrontElement(panel.Add(face));
        nd->SimStart();
        // The value is set back to 1 after SimStart, so a 2.5 afterwards shows the number was
        // handed over.
        face.Value = 1;
        in.Set(*nd, 0, 2.5L);
        nd->Calculate();
        EXPECT_EQ(face.Value, c.value) << c.program;
        EXPECT_EQ(face.Text, QString::fromLatin1(c.text)) << c.program;
    }
}
