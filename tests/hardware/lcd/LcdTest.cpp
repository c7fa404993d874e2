// The character LCD: each insert kind's text, the screens' rendering, the
// queue of bus commands for a screen change, the commands on a recording
// parallel port, and the device record.
#include "core/program/Clock.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "hardware/lcd/LCD.h"
#include "platform/PortSpace.h"
#include <QTest>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <utility>

namespace {

// Sets only kind, digit count, sign, alignment and leading zeros; every other field keeps the
// default of a fresh TInsert. The cases below depend on those defaults: the Bin high and low texts
// that give "LHLH", the text "ABC", and row, column and channel.
TInsert Make(int kind, int digits, bool isSigned = true, bool right = true, bool zeros = false)
{
    TInsert i;
    i.Kind = kind;
    i.Digits = digits;
    i.Signed = isSigned;
    i.RightAligned = right;
    i.LeadingZeros = zeros;
    return i;
}

TEST(LcdInsert, TextsByKind)
{
    // NaN, like a value too large for the insert's digits, shows the overflow marks rather than a
    // number.
    const Extended nan = std::numeric_limits<double>::quiet_NaN();
    // This is the fill character expected from a Bar insert. For 55 on a 10-cell bar the cases
    // expect 6 filled cells, right-justified to width 10 or left as they are, and 101 overflows.
    const QString block(QChar(0xFF));
    struct Case {
        TInsert insert;
        Extended value;
        QString text;
    };
    // A Bin insert writes the value's bits with its high and low texts. 5 in 4 digits is 0101, so
    // the default texts give "LHLH", "1"/"0" give "0101", and empty texts fall back to "0101" as
    // well.
    TInsert bin = Make(TInsert::Bin, 4);
    TInsert binEmpty = bin;
    binEmpty.HighText.clear();
    binEmpty.LowText.clear();
    TInsert binOnes = bin;
    binOnes.HighText = QStringLiteral("1");
    binOnes.LowText = QStringLiteral("0");
    // With this insert the cases expect 3 to show "HIGH" and 2.5 to show "LOW".
    TInsert boolean = Make(TInsert::Bool, 5);
    // A signed Int reserves one place for the sign, so 3 digits need width 4. 1234 gives " >>>"
    // signed and ">>>" unsigned, -7 unsigned clamps to "  0", and 42 with leading zeros
    // left-aligned gives " 0042". Hex has no sign place: 255 fills "00FF" exactly, while 256, -1
    // and NaN overflow 2 digits. Exp keeps 5 significant digits.
    std::vector<Case> cases = {
        {Make(TInsert::Int, 3), 1234, QStringLiteral(" >>>")},
        {Make(TInsert::Int, 3, false), 1234, QStringLiteral(">>>")},
        {Make(TInsert::Int, 3), -7, QStringLiteral("  -7")},
        {Make(TInsert::Int, 3, false), -7, QStringLiteral("  0")},
        {Make(TInsert::Int, 4, true, false, true), 42, QStringLiteral(" 0042")},
        {Make(TInsert::Int, 3), 2.5L, QStringLiteral("   2")}, // halves to even
        {Make(TInsert::Int, 3), nan, QStringLiteral(" >>>")},
        {Make(TInsert::Int, 3), 1e300L, QStringLiteral(" >>>")},
        {Make(TInsert::Hex, 4), 255, QStringLiteral("00FF")},
        {Make(TInsert::Hex, 2), 256, QStringLiteral(">>")},
        {Make(TInsert::Hex, 2), -1, QStringLiteral(">>")},
        {Make(TInsert::Hex, 2), nan, QStringLiteral(">>")},
        {bin, 5, QStringLiteral("LHLH")},
        {binOnes, 5, QStringLiteral("0101")},
        {binEmpty, 5, QStringLiteral("0101")},
        {bin, 16, QStringLiteral(">>>>")},
        {bin, 1e300L, QStringLiteral(">>>>")},
        {Make(TInsert::Bar, 10), 55, block.repeated(6).rightJustified(10, QLatin1Char(' '))},
        {Make(TInsert::Bar, 10, true, false), 55, block.repeated(6)},
        {Make(TInsert::Bar, 10), 101, QStringLiteral(">>>>>>>>>>")},
        {Make(TInsert::Bar, 10), nan, QStringLiteral(">>>>>>>>>>")},
        {boolean, 3, QStringLiteral("HIGH")},
        {boolean, 2.5L, QStringLiteral("LOW")},
        {Make(TInsert::Exp, 5), -1.2345678E12L, QStringLiteral("-1.2346E+12")},
        {Make(TInsert::Exp, 5, false), -1.2345678E12L, QStringLiteral("1.2346E+12")},
    };
    for (Case &c : cases) {
        // Each case gets a source that carries only a number and empty text; the failure message
        // prints the insert's description and the value.
        TInsert::Source source{c.value, QString()};
        EXPECT_EQ(c.insert.Format(&source), c.text) << c.insert.Describe().toStdString() << " " << double(c.value);
    }
    // Even with no source a Bin insert keeps its width of 4. This call is also what fills the
    // local binEmpty's empty high text checked next. The copy in the case table is a separate
    // object.
    EXPECT_TRUE(binEmpty.Format(nullptr).size() == 4);
    EXPECT_EQ(binEmpty.HighText, QStringLiteral("1")); // stored in the insert

    // A default-constructed insert is a TEXT insert holding "ABC".
    TInsert text;
    EXPECT_EQ(text.Describe(), QStringLiteral("TEXT(\"ABC\")"));
    TInsert str = Make(TInsert::String, 4);
    TInsert::Source s{0, QStringLiteral("abcdef")};
    // Channel text is cut to the insert's digit count: "abcdef" in 4 digits gives "abcd".
    EXPECT_EQ(str.Format(&s), QStringLiteral("abcd"));
    // With no source a String insert shows a 4-character placeholder instead of text.
    EXPECT_EQ(str.Format(nullptr), QStringLiteral("$ABB"));
    EXPECT_EQ(str.Describe(), QStringLiteral("$STRING"));
    TInsert fixed = Make(TInsert::Fixed, 3);
    fixed.Channel = 2;
    EXPECT_EQ(fixed.Describe(), QStringLiteral("FIXED(IN2)"));
    TInsert odd;
    odd.Kind = 40;
    EXPECT_EQ(odd.Describe(), QStringLiteral("???"));
}

// Both programs side by side: release 3.0 has no $STRING insert (kinds 0 to
// 10); an insert of that kind in one of its records is listed as "???" and
// shows nothing, while release 4.0 shows the channel's text.
TEST(LcdInsert, StringKindByProgram)
{
    // Each case pairs a release with the number of insert kinds it reports, the String insert's
    // description and the text it shows.
    struct Case {
        bool release30;
        int kinds;
        const char *entry;
        const char *shown;
    } const cases[] = {{false, 12, "$STRING", "abcd"}, {true, 11, "???", ""}};
    for (const Case &c : cases) {
        // Selects the release that EditionKindCount, Describe, Format and Render below are checked
        // against.
        const Release::Scoped program(c.release30 ? Release::Release30() : Release::Release40());
        EXPECT_EQ(TInsert::EditionKindCount(), c.kinds);
        TInsert str = Make(TInsert::String, 4);
        str.Column = 3;
        const TInsert::Source source{0, QStringLiteral("abcdef")};
        EXPECT_EQ(str.Describe(), QString::fromLatin1(c.entry)) << c.release30;
        EXPECT_EQ(str.Format(&source), QString::fromLatin1(c.shown)) << c.release30;
        TLCDScreen screen;
        screen.Inserts = {str};
        // Render asks the callback for the source of each channel; here every channel gets the
        // same source.
        screen.Render([&](int) { return &source; });
        // Column 3 puts the insert at index 2, so the first 6 characters are two blanks and then
        // the shown text padded to 4. Under release 3.0 all 6 are blanks.
        EXPECT_EQ(screen.Lines[0].left(6), QStringLiteral("  ") + QString::fromLatin1(c.shown).leftJustified(4, u' '))
            << c.release30;
        // DATE is the last kind of both.
        TInsert date = Make(TInsert::Date, 4);
        EXPECT_EQ(date.Describe(), QStringLiteral("DATE"));
        EXPECT_FALSE(date.Format(nullptr).isEmpty());
    }
}

TEST(LcdScreen, RenderClipsAndSkipsOutOfRange)
{
    // Column 48 with 5 characters on a 50-wide row keeps only "123" at indices 47 to 49. Row 9 and
    // channel 8 are out of range and skipped. "abc" and then "XY", both on row 2, show that the
    // later insert in the list overwrites: the row reads "XYc".
    TLCDScreen screen;
    TInsert late;
    late.Column = 48;
    late.TextValue = QStringLiteral("12345");
    TInsert badRow;
    badRow.Row = 9;
    TInsert badChannel = Make(TInsert::Int, 2);
    badChannel.Channel = 8;
    TInsert over;
    over.Row = 2;
    over.TextValue = QStringLiteral("XY");
    TInsert under = over;
    under.TextValue = QStringLiteral("abc");
    screen.Inserts = {late, badRow, badChannel, under, over};
    int asked = 0;
    // asked must stay 0. The Int insert on channel 8 is skipped before its source is requested,
    // and none of the other inserts asks for one.
    screen.Render([&](int) {
        ++asked;
        return nullptr;
    });
    EXPECT_EQ(screen.Lines[0].size(), 50);
    EXPECT_EQ(screen.Lines[0].right(3), QStringLiteral("123"));
    EXPECT_TRUE(screen.Lines[0].left(47).trimmed().isEmpty());
    EXPECT_EQ(screen.Lines[1].left(3), QStringLiteral("XYc"));
    EXPECT_EQ(asked, 0);
    // Each place holds the character of the insert that wrote it last.
    const TLCDScreen::Cells cells = screen.Layout();
    const std::pair<QChar, int> second[] = {{u'X', 4}, {u'Y', 4}, {u'c', 3}, {u' ', -1}};
    for (size_t i = 0; i < std::size(second); ++i) {
        EXPECT_EQ(cells[1][i].Char, second[i].first) << i;
        EXPECT_EQ(cells[1][i].Insert, second[i].second) << i;
    }
    // The last cell was written by "late" at index 0; cell 46 lies just before it and was never
    // written.
    EXPECT_EQ(cells[0][49].Insert, 0);
    EXPECT_EQ(cells[0][46].Insert, -1);

    TLCD lcd;
    // A default screen of a new TLCD renders its own number as a "[#n] " prefix.
    lcd.Screens[5].Render();
    EXPECT_EQ(lcd.Screens[5].Lines[0].left(5), QStringLiteral("[#5] "));
    EXPECT_EQ(lcd.PinCount(), 28);
    EXPECT_EQ(lcd.InputCount, 17);
    EXPECT_EQ(lcd.FlatPin(16).Anschluss, QStringLiteral("BL"));
    EXPECT_EQ(lcd.FlatPin(27).Anschluss, QStringLiteral("E"));
    // The arguments are display type and row. Type 11 (4x16) puts row 3 at 0x10 and type 12 puts
    // row 4 at 0x54. Type 0, a single row, gives 0 for row 2, and the test expects 0 for type 7,
    // row 3 as well.
    EXPECT_EQ(LcdTypes::LineAddress(11, 3), 0x10);
    EXPECT_EQ(LcdTypes::LineAddress(12, 4), 0x54);
    EXPECT_EQ(LcdTypes::LineAddress(7, 3), 0);
    EXPECT_EQ(LcdTypes::LineAddress(0, 2), 0);
}


// The commands of a queue as "kind value/wait": E, RS, RW or D.
QStringList Queue(const TLCDControlPort &port)
{
    // Indexed by the command's Kind in this order; each value is printed in hex, followed by its
    // wait.
    static const char *kinds[] = {"E", "RS", "RW", "D"};
    QStringList out;
    for (const TOutputCommand &c : port.Commands)
        out << QStringLiteral("%1 %2/%3").arg(QLatin1String(kinds[c.Kind])).arg(c.Value, 0, 16).arg(c.Wait);
    return out;
}

// Each byte on the bus is a data command followed by an E pulse, high then low, each with wait 1.
QStringList ByteCommands(uint8_t byte, int wait)
{
    return {QStringLiteral("D %1/%2").arg(byte, 0, 16).arg(wait), QStringLiteral("E 1/1"), QStringLiteral("E 0/1")};
}

TEST(LcdBus, ScreenChangeQueuesChangedRowsOnly)
{
    TLCDControlPort port;
    port.DisplayType = 11; // 4x16
    TLCDScreen screen;
    TInsert row3;
    row3.Row = 3;
    row3.TextValue = QStringLiteral("Hi");
    screen.Inserts = {row3};
    // Rows 1 to 3 of the shadow already match the rendered blank rows, so only row 3 differs and
    // is sent. The whole row goes out: "Hi" and 14 blanks.
    for (QString &l : port.Shadow.Lines)
        l = QString(16, QLatin1Char(' '));
    port.SendScreen(screen, {});
    // Row 3 of a 4x16 display starts at 0x10: command byte 0x90.
    QStringList expected = {QStringLiteral("RS 0/0")};
    expected += ByteCommands(0x90, 1);
    expected << QStringLiteral("RS 1/1");
    expected += ByteCommands('H', 0);
    expected += ByteCommands('i', 0);
    for (int i = 2; i < 16; ++i)
        expected += ByteCommands(' ', 0);
    EXPECT_EQ(Queue(port), expected);
    // The first send updated the shadow, so sending the same screen again finds no difference.
    port.Commands.clear();
    port.SendScreen(screen, {});
    EXPECT_TRUE(port.Commands.empty()); // nothing changed, nothing sent

    // 8+8: characters 9-16 of row 1 go to 0x40.
    TLCDControlPort split;
    // For type 2 the first row is split into two halves of 8 characters. Address 0x40 with 0x80
    // set gives command byte 0xC0.
    split.DisplayType = 2;
    TInsert wide;
    wide.TextValue = QStringLiteral("ABCDEFGHIJKLMNOP");
    TLCDScreen s2;
    s2.Inserts = {wide};
    split.SendScreen(s2, {});
    const QStringList q = Queue(split);
    // After "D c0/1" come its two E commands and "RS 1/1", so 4 entries on sits the 9th character,
    // 'I' (0x49).
    const int second = int(q.indexOf(QStringLiteral("D c0/1")));
    ASSERT_GT(second, 0);
    EXPECT_EQ(q[second + 4], QStringLiteral("D 49/0")); // "I"
}

// Records what reaches the parallel port's registers.
struct RecordingPort : SimulatedPortDevice {
    uint8_t control = 0;
    QList<uint8_t> data;
    // Offset 2 reads back the last value written to the control register; every other offset reads
    // 0.
    uint8_t Read(uint16_t offset) override { return offset == 2 ? control : 0; }
    void Write(uint16_t offset, uint8_t value) override
    {
        // Each write to offset 0 is kept in order, so data holds every byte put on the data lines.
        if (offset == 0)
            data << value;
        else if (offset == 2)
            control = value;
    }
};

TEST(LcdBus, StepsDriveThePortAndThePins)
{
    SimulatedPortSpace space;
    PortSpace::Install(&space);
    RecordingPort device;
    // The port space routes 3 registers from 0x378 to the recording device; the manual clock moves
    // only when a wait step advances it.
    space.Attach(0x378, 3, &device);
    ManualClock clock;
    ScopedClock useClock(clock);
    int waitSteps = 0;
    TLCD lcd;
    lcd.BaseAddress = 0x378;
    lcd.ControlPort().DisplayType = 0; // 1x8
    lcd.Screens[5].Inserts[0].TextValue = QStringLiteral("five");
    for (auto &port : lcd.Ports)
        port->OnWaitStep = [&] {
            ++waitSteps;
            clock.AdvanceMs(1);
        };
    lcd.ControlPort().NoProcessMessages = true;
    lcd.SimStart();
    lcd.ScreenSelectPort().Pin(0).SetValue(5);
    lcd.ScreenSelectPort().Pin(2).SetValue(5); // screen 5
    lcd.ChannelPort().Pin(8).SetValue(5);      // backlight on
    // Runs at most 400 steps. It stops once the queue is empty and screen 5 is current, but never
    // before step 41, even if those two already hold earlier.
    for (int i = 0; i < 400 && !(lcd.ControlPort().QueueEmpty() && lcd.ControlPort().CurrentScreen == 5 && i > 40); ++i)
        lcd.MachEsJetzt();
    EXPECT_EQ(lcd.ControlPort().CurrentScreen, 5);
    // Init, then the address of row 1 and the eight characters.
    QList<uint8_t> expected = {0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x08, 0x01, 0x06, 0x0C, 0x80};
    for (char c : QByteArray("five    "))
        expected << uint8_t(c);
    EXPECT_EQ(device.data, expected);
    EXPECT_EQ(device.control & 0x08, 0); // backlight on clears bit 3
    EXPECT_EQ(device.control & 0x01, 1); // E low sets the inverted strobe bit
    EXPECT_GT(waitSteps, 20);            // the circuit kept stepping during the waits
    // Pin 0 of the control port follows bit 0 of the last data byte, a blank.
    EXPECT_EQ(lcd.ControlPort().Pin(0).IsHigh(), (' ' & 1) != 0);
    lcd.SimStop();
    PortSpace::Install(nullptr);
}

// Clearing at stop sends the init sequence with plain waits: no circuit
// step runs inside the stop.
TEST(LcdBus, ClearOnStopFlushesWithoutSteps)
{
    SimulatedPortSpace space;
    PortSpace::Install(&space);
    RecordingPort device;
    space.Attach(0x278, 3, &device);
    TLCD lcd;
    lcd.BaseAddress = 0x278;
    lcd.ClearOnStop = true;
    int steps = 0;
    for (auto &port : lcd.Ports)
        port->OnWaitStep = [&] { ++steps; };
    lcd.SimStart();
    // Dropping the queue that SimStart filled leaves only what SimStop writes in device.data.
    lcd.ControlPort().Commands.clear();
    lcd.SimStop();
    EXPECT_EQ(steps, 0);
    // Only the initialisation bytes reach the port, without any row address or characters.
    EXPECT_EQ(device.data, (QList<uint8_t>{0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x08, 0x01, 0x06, 0x0C}));
    EXPECT_NE(device.control & 0x08, 0); // backlight off
    PortSpace::Install(nullptr);
}

TEST(LcdRecord, RoundTripAndBrokenCounts)
{
    TLCD lcd;
    lcd.ControlPort().DisplayType = 12;
    lcd.ClearOnStop = true;
    TInsert bar = Make(TInsert::Bar, 20);
    bar.Row = 4;
    bar.Channel = 7;
    // Screen 255 already holds one default insert, so the bar becomes its second insert.
    lcd.Screens[255].Inserts.push_back(bar);
    QByteArray record;
    ValueWriter w(record);
    lcd.writeToStream(w);
    // ... the last screen's second insert, ClearOnStop, the reserved 0.
    EXPECT_TRUE(record.endsWith(QByteArray("\x06\x03LOW\x09\x02\x00", 8))) << record.right(12).toHex().toStdString();
    TLCD back;
    ValueReader r(record);
    back.readFromStream(r);
    EXPECT_EQ(back.ControlPort().DisplayType, 12);
    EXPECT_TRUE(back.ClearOnStop);
    // Both inserts of screen 255 come back, the bar with its kind and channel.
    ASSERT_EQ(back.Screens[255].Inserts.size(), 2u);
    EXPECT_EQ(back.Screens[255].Inserts[1].Kind, TInsert::Bar);
    EXPECT_EQ(back.Screens[255].Inserts[1].Channel, 7);

    // The display type follows the device record: where a record with
    // another type first differs.
    TLCD other;
    other.ControlPort().DisplayType = 11;
    QByteArray otherRecord;
    ValueWriter ow(otherRecord);
    other.writeToStream(ow);
    int at = 0;
    // Stops at the first byte that differs; the two records differ at least in display type.
    while (record[at] == otherRecord[at])
        ++at;
    --at; // the tag before the differing value
    // 0x0C is the display type 12 set above.
    ASSERT_EQ(record.mid(at, 2), QByteArray("\x02\x0C", 2));
    TLCD bad;
    // An insert count larger than the rest of the record is refused.
    QByteArray head = record.left(at) + QByteArray("\x02\x0C\x04\xFF\xFF\xFF\x7F", 7);
    ValueReader hr(head);
    EXPECT_THROW(bad.readFromStream(hr), StreamError);
}

} // namespace
