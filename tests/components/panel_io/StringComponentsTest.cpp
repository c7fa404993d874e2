/*
 * Table-driven checks of the panel string components: each case builds a component by class name
 * through Make, drives its inputs in pin order with Feed, runs one Calculate and compares the
 * outputs. Later tests cover pin names and captions per language, edge-driven buffer and hold
 * state, multiplexer sizing, splitting at a separator, property dialogs scripted through
 * user.OnShow, and the byte layout of saved records. The fixture members drivers, user and folder
 * come from PanelIoTest. The language index is global, so any test that changes it sets it back to
 * 0.
 */
#include "PanelIoTestSupport.h"
#include "components/panel_io/strings/BT_StrBuffer.h"
#include "components/panel_io/strings/BT_StrVariable.h"
#include "components/panel_io/strings/BT_Strings.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include <QImage>
#include <QPainter>

using namespace paneliotest;

namespace {

// An input value of a table row: a text, a number, or an open input.
struct In {
    // Open leaves a pin without a value, which components read differently from zero: in the
    // Replace rows two open flags mean all matches with case, while N(0) turns the same flag off.
    enum Kind { Text, Number, Open } kind;
    QString text;
    // Stays 0 for text and open inputs, which never read it.
    Extended number = 0;
};
In T(const char *s)
{
    // Converts from UTF-8 so table rows can hold ä, µ and € as written.
    return {In::Text, QString::fromUtf8(s)};
}
In N(Extended v)
{
    return {In::Number, {}, v};
}
const In kOpen{In::Open, {}};

// Input i is driven from inputs[i], so vector order is pin order; pins past the end of the vector
// are left untouched here.
void Feed(Drivers &drivers, TIOBauteil &c, const std::vector<In> &inputs)
{
    for (size_t i = 0; i < inputs.size(); ++i) {
        switch (inputs[i].kind) {
        case In::Text: drivers.Text(c, int(i), inputs[i].text); break;
        case In::Number: drivers.Set(c, int(i), inputs[i].number); break;
        case In::Open: Drivers::Open(c, int(i)); break;
        }
    }
}

struct TextCase {
    const char *className;
    std::vector<In> inputs;
    const char *expected; // UTF-8 of the text on output 0
};

class StringRules : public PanelIoTest {};

TEST_F(StringRules, TextOutputsFollowTheRules)
{
    // Positions count characters from 1. In Copy a lower start acts as 1, so start 0 or 1 with
    // count 3 both give "Hel"; in Delete start 0 leaves "Hello". Chr keeps the low byte of its
    // value held to a 16-bit word: 321 = 256 + 65 gives "A", 70000 goes to 65535, whose low byte
    // 255 is "ÿ", and 65.4 yields 65. Replace without case also matches ä against Ä, while Upper
    // changes only a..z.
    const TextCase cases[] = {
        // Copy: positions at and beyond the ends.
        {"TBTStrCopy", {T("Hello"), N(0), N(3)}, "Hel"},
        {"TBTStrCopy", {T("Hello"), N(1), N(3)}, "Hel"},
        {"TBTStrCopy", {T("Hello"), N(6), N(3)}, ""},
        {"TBTStrCopy", {T("Hello"), N(5), N(10)}, "o"},
        {"TBTStrCopy", {T("Hello"), N(2), N(0)}, ""},
        {"TBTStrCopy", {T(""), N(0), N(3)}, ""},
        {"TBTStrCopy", {T("äµ€x"), N(2), N(2)}, "µ€"},
        {"TBTStrCopy", {T("Hello"), N(-4), N(70000)}, "Hello"},
        // Replace: all and first, with and without case.
        {"TBTStrReplace", {T("xABCyabc"), T("abc"), T("-"), N(5), N(0)}, "x-y-"},
        {"TBTStrReplace", {T("abcabc"), T("abc"), T("-"), N(0), N(5)}, "-abc"},
        {"TBTStrReplace", {T("aaa"), T("a"), T("aa"), kOpen, kOpen}, "aaaaaa"},
        {"TBTStrReplace", {T("abc"), T(""), T("x"), kOpen, kOpen}, "abc"},
        {"TBTStrReplace", {T("ÄRGER ärger"), T("ärger"), T("Ä"), N(5), N(0)}, "Ä Ä"},
        {"TBTStrReplace", {T("abc"), T("ABC"), T("x"), kOpen, kOpen}, "abc"},
        // Character: low 8 bits of the word.
        {"TBTStrChr", {N(65.4)}, "A"},
        {"TBTStrChr", {N(321)}, "A"},
        {"TBTStrChr", {N(0x80)}, "€"},
        {"TBTStrChr", {N(0xB5)}, "µ"},
        {"TBTStrChr", {N(70000)}, "ÿ"},
        // Insert.
        {"TBTStrInsert", {T("Hello"), T("--"), N(0)}, "--Hello"},
        {"TBTStrInsert", {T("Hello"), T("--"), N(3)}, "He--llo"},
        {"TBTStrInsert", {T("Hello"), T("--"), N(6)}, "Hello--"},
        {"TBTStrInsert", {T("Hello"), T("--"), N(60)}, "Hello--"},
        {"TBTStrInsert", {T(""), T("ä"), N(2)}, "ä"},
        // Trim: codes up to 32 at either end.
        {"TBTStrTrim", {T("\t a b \r\n"), kOpen, kOpen}, "a b"},
        {"TBTStrTrim", {T("  a  "), N(5), N(0)}, "a  "},
        {"TBTStrTrim", {T("  a  "), N(0), N(5)}, "  a"},
        {"TBTStrTrim", {T("   "), kOpen, kOpen}, ""},
        // Upper and lower: a..z only.
        {"TBTStrUpper", {T("abc äöü Xy"), kOpen}, "ABC äöü XY"},
        {"TBTStrUpper", {T("ABC ÄÖÜ xY"), N(0)}, "abc ÄÖÜ xy"},
        // Index.
        {"TBTStrIndex", {T("Hello"), N(0)}, ""},
        {"TBTStrIndex", {T("Hello"), N(1)}, "H"},
        {"TBTStrIndex", {T("Hello"), N(5)}, "o"},
        {"TBTStrIndex", {T("Hello"), N(6)}, ""},
        {"TBTStrIndex", {T("a€"), N(2)}, "€"},
        // Delete.
        {"TBTStrDelete", {T("Hello"), N(0), N(2)}, "Hello"},
        {"TBTStrDelete", {T("Hello"), N(2), N(2)}, "Hlo"},
        {"TBTStrDelete", {T("Hello"), N(4), N(10)}, "Hel"},
        {"TBTStrDelete", {T("Hello"), N(6), N(1)}, "Hello"},
        // Adding joins in pin order; a number joins as its text.
        {"TBTStrPlus", {T("ab"), N(2.5)}, "ab2,5"},
        {"TBTStrPlus", {kOpen, T("x")}, "x"},
    };
    // Each row gets a fresh component, so no state carries between rows; ASSERT_TRUE stops the
    // test if Make returns nothing for the class name.
    for (const TextCase &c : cases) {
        auto bt = Make<TStringComponent>(c.className);
        ASSERT_TRUE(bt);
        // The loop body is shared, so the trace is what tells which row failed.
        SCOPED_TRACE(std::string(c.className) + " -> " + c.expected);
        Feed(drivers, *bt, c.inputs);
        bt->Calculate();
        // Output 0 must be a text pin, not only carry the right text.
        EXPECT_TRUE(bt->Output(0).IsTextPin());
        EXPECT_EQ(bt->Output(0).Text, QString::fromUtf8(c.expected));
    }
    // Code 0 gives a text of one character.
    auto chr = Make<TStringComponent>("TBTStrChr");
    // -3 reaches code 0, whose text is one NUL character, not empty; this cannot be a table row
    // because the expected text there is a C string that ends at the first zero.
    drivers.Set(*chr, 0, -3);
    chr->Calculate();
    EXPECT_EQ(chr->Output(0).Text, QString(QChar(0)));
}

struct NumberCase {
    const char *className;
    std::vector<In> inputs;
    std::vector<Extended> expected;
};

TEST_F(StringRules, NumberOutputsFollowTheRules)
{
    // Compare sets its outputs A>B, A=B and A<B to 5 for true and 0 for false, by character code:
    // "a" (0x61) beats "B" (0x42), so case counts, and a prefix is the smaller. Pos is 1-based and
    // case-sensitive, giving 0 when nothing is found or the pattern is empty. A number's length
    // counts its text "2,5", and Str_Value reads "True" as 5.
    const NumberCase cases[] = {
        {"TBTStrCompare", {T("a"), T("B")}, {5, 0, 0}},
        {"TBTStrCompare", {T("ab"), T("abc")}, {0, 0, 5}},
        {"TBTStrCompare", {T("abc"), T("abc")}, {0, 5, 0}},
        {"TBTStrCompare", {T(""), T("")}, {0, 5, 0}},
        {"TBTStrCompare", {T("€"), T("z")}, {5, 0, 0}}, // 0x80 above 0x7A
        {"TBTStrASCII", {T("ABC")}, {65}},
        {"TBTStrASCII", {T("")}, {0}},
        {"TBTStrASCII", {T("€")}, {128}},
        {"TBTStrASCII", {T("ä")}, {228}},
        {"TBTStrLength", {T("Hello")}, {5}},
        {"TBTStrLength", {T("")}, {0}},
        {"TBTStrLength", {T("ä€µ")}, {3}},
        {"TBTStrLength", {N(2.5)}, {3}}, // "2,5"
        {"TBTStrLength", {kOpen}, {0}},
        {"TBTStrPos", {T("Hello"), T("l")}, {3}},
        {"TBTStrPos", {T("Hello"), T("L")}, {0}},
        {"TBTStrPos", {T("Hello"), T("")}, {0}},
        {"TBTStrPos", {T("aµb"), T("b")}, {3}},
        {"TBT_Str_Value", {T("12,5")}, {12.5}},
        {"TBT_Str_Value", {T("True")}, {5}},
        {"TBT_Str_Value", {T("abc")}, {0}},
    };
    for (const NumberCase &c : cases) {
        auto bt = Make<TStringComponent>(c.className);
        ASSERT_TRUE(bt);
        SCOPED_TRACE(c.className);
        Feed(drivers, *bt, c.inputs);
        bt->Calculate();
        // Only the listed outputs are checked: three for Compare, one for the rest.
        for (size_t o = 0; o < c.expected.size(); ++o)
            EXPECT_EQ(bt->Output(int(o)).Value, c.expected[o]) << "output " << o;
    }
}

TEST_F(StringRules, PinsCaptionsAndPrefixes)
{
    // names holds BiboName for language indices 0, 1 and 2; inputs and outputs are the pin names
    // joined by single spaces.
    struct Expect {
        const char *className;
        const char *praefix;
        const char *inputs;
        const char *outputs;
        const char *names[3];
        bool properties;
    };
    // Every listed class shares help id 35010; only Fest, Mux, Parts and Plus offer a properties
    // dialog.
    const Expect expected[] = {
        {"TBT_Str_Fest", "$CNST", "", "$", {"$Const", "$Const", "$Const"}, true},
        {"TBTStrReplace", "$RPL", "$ $Old $New All CS", "$", {"$Replace", "$Replace", "$Replace"}, false},
        {"TBTStrCompare", "$CMP", "$A $B", "A>B A=B A<B", {"$Compare", "$Compare", "$Compare"}, false},
        {"TBTStrBuffer", "$BUF", "$ |W |R /CLR N", "$Buf $Data", {"$Buffer", "$Buffer", "$Buffer"}, false},
        {"TBTStrMux", "$MUX", "EN S0 S1 S2 $0 $1 $2 $3 $4 $5 $6 $7", "$",
         {"$Multiplexer", "$Multiplexer", "$Multipléxeur"}, true},
        {"TBTStrParts", "$Part", "$", "$4 $3 $2 $1", {"$Part", "$Part", "$Part"}, true},
        {"TBTStrPlus", "$ADD", "$1 $2", "$", {"$Add", "$Add", "$Add"}, true},
        {"TBTStrIndex", "$Idx", "$ [i]", "$Chr", {"$Index", "$Index", "$Index"}, false},
    };
    for (const Expect &e : expected) {
        auto bt = Make<TStringComponent>(e.className);
        SCOPED_TRACE(e.className);
        EXPECT_EQ(bt->Praefix, QString::fromUtf8(e.praefix));
        EXPECT_EQ(bt->HelpId, 35010);
        EXPECT_EQ(bt->HasProperties, e.properties);
        QStringList in, out;
        for (int i = 0; i < bt->InputCount; ++i)
            in << bt->Input(i).Name;
        for (int i = 0; i < bt->OutputCount; ++i)
            out << bt->Output(i).Name;
        EXPECT_EQ(in.join(u' '), QString::fromUtf8(e.inputs));
        EXPECT_EQ(out.join(u' '), QString::fromUtf8(e.outputs));
        // BiboName follows the global language index on the same object, so it is read once per
        // language.
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            EXPECT_EQ(bt->BiboName(), QString::fromUtf8(e.names[language]));
        }
        // Puts language 0 back for the tests that follow.
        Sprachen::SetLanguageIndex(0);
    }
}

TEST_F(StringRules, ConstantIsWrittenAtStartAndShownInTheHint)
{
    auto c = Make<TBT_Str_Fest>("TBT_Str_Fest");
    c->Text = QStringLiteral("Grüße €");
    // The constant reaches output 0 at SimStart, without any Calculate; the hint ends with a
    // carriage return, "= " and the text in quotes.
    c->SimStart();
    EXPECT_EQ(c->Output(0).Text, QStringLiteral("Grüße €"));
    EXPECT_TRUE(c->GetHint().endsWith(QStringLiteral("\r= \"Grüße €\"")));
}

// Two falling write edges, one read of four characters, then a clear.
TEST_F(StringRules, BufferQueuesOnFallingEdges)
{
    // Pins are 0 text, 1 |W, 2 |R, 3 /CLR and 4 N. A falling |W appends the text to the buffer on
    // output 0; taking |R high and back low moves the first N characters to the data output 1;
    // /CLR low empties both.
    auto b = Make<TBTStrBuffer>("TBTStrBuffer");
    b->SimStart();
    drivers.Bit(*b, 1, true); // |W high in the first step: no edge
    drivers.Bit(*b, 2, false);
    // /CLR held high keeps the buffer; it clears only while low.
    drivers.Bit(*b, 3, true);
    drivers.Set(*b, 4, 4);
    drivers.Text(*b, 0, QStringLiteral("abc"));
    b->Calculate();
    // No write yet: the first step sees |W high with no earlier low.
    EXPECT_EQ(b->Output(0).Text, QString());
    drivers.Bit(*b, 1, false);
    b->Calculate();
    // |W going high to low appends "abc".
    EXPECT_EQ(b->Output(0).Text, QStringLiteral("abc"));
    drivers.Text(*b, 0, QStringLiteral("def"));
    drivers.Bit(*b, 1, true);
    b->Calculate();
    drivers.Bit(*b, 1, false);
    b->Calculate();
    EXPECT_EQ(b->Output(0).Text, QStringLiteral("abcdef"));
    drivers.Bit(*b, 2, true);
    b->Calculate();
    drivers.Bit(*b, 2, false);
    b->Calculate();
    // N = 4 moves "abcd" to the data output and leaves "ef" in the buffer.
    EXPECT_EQ(b->Output(1).Text, QStringLiteral("abcd"));
    EXPECT_EQ(b->Output(0).Text, QStringLiteral("ef"));
    // N = 0 reads nothing and removes nothing.
    drivers.Set(*b, 4, 0);
    drivers.Bit(*b, 2, true);
    b->Calculate();
    drivers.Bit(*b, 2, false);
    b->Calculate();
    EXPECT_EQ(b->Output(1).Text, QString());
    EXPECT_EQ(b->Output(0).Text, QStringLiteral("ef"));
    // /CLR low empties the buffer and both outputs in one step.
    drivers.Bit(*b, 3, false);
    b->Calculate();
    EXPECT_EQ(b->Output(0).Text, QString());
    EXPECT_EQ(b->Output(1).Text, QString());
    EXPECT_TRUE(b->Buffer.isEmpty());
}

TEST_F(StringRules, BufferAndHoldStateComesBackToTheOutputs)
{
    auto b = Make<TBTStrBuffer>("TBTStrBuffer");
    // Buffer, Data and Held are set directly as byte strings. After SaveState into one ini section
    // and LoadState with true into new objects, the outputs show them with no Calculate, and the
    // bytes come back as the texts checked below.
    b->Buffer = "ab\xe4";
    b->Data = "\x80x";
    auto h = Make<TBTStrHold>("TBTStrHold");
    h->Held = "held";
    IniFile ini(folder.filePath(QStringLiteral("state.ini")));
    b->SaveState(ini, QStringLiteral("MAIN"));
    h->SaveState(ini, QStringLiteral("MAIN"));
    auto b2 = Make<TBTStrBuffer>("TBTStrBuffer");
    auto h2 = Make<TBTStrHold>("TBTStrHold");
    b2->LoadState(ini, QStringLiteral("MAIN"), true);
    h2->LoadState(ini, QStringLiteral("MAIN"), true);
    EXPECT_EQ(b2->Output(0).Text, QStringLiteral("abä"));
    EXPECT_EQ(b2->Output(1).Text, QStringLiteral("€x"));
    EXPECT_EQ(h2->Output(0).Text, QStringLiteral("held"));
}

TEST_F(StringRules, HoldFollowsWhileHighAndFreezesWhileLow)
{
    auto h = Make<TBTStrHold>("TBTStrHold");
    h->SimStart();
    drivers.Text(*h, 0, QStringLiteral("one"));
    h->Calculate(); // "/Hld" open reads HIGH
    EXPECT_EQ(h->Output(0).Text, QStringLiteral("one"));
    drivers.Bit(*h, 1, false);
    drivers.Text(*h, 0, QStringLiteral("two"));
    h->Calculate();
    EXPECT_EQ(h->Output(0).Text, QStringLiteral("one"));
    // SimStop clears the frozen text from the output.
    h->SimStop();
    EXPECT_EQ(h->Output(0).Text, QString());
}

TEST_F(StringRules, MultiplexerSelectsAndSizes)
{
    // Inputs are EN at 0, then log2(channels) select pins, then the data channels. With 8 channels
    // that is 3 selects and 12 inputs; address 7 sets all three select bits, lowest bit on pin 1,
    // and picks "ch7" from pin 11.
    auto m = Make<TBTStrMux>("TBTStrMux");
    for (int channels : {2, 4, 8, 16}) {
        SCOPED_TRACE(channels);
        // The same object is resized on each pass, growing from 2 to 16 channels.
        m->SetChannels(channels);
        EXPECT_EQ(m->Channels(), channels);
        const int selects = channels == 2 ? 1 : channels == 4 ? 2 : channels == 8 ? 3 : 4;
        EXPECT_EQ(m->InputCount, 1 + selects + channels);
        for (int c = 0; c < channels; ++c)
            drivers.Text(*m, 1 + selects + c, QStringLiteral("ch%1").arg(c));
        drivers.Bit(*m, 0, true);
        const int address = channels - 1;
        for (int s = 0; s < selects; ++s)
            drivers.Bit(*m, 1 + s, (address >> s) & 1);
        m->Calculate();
        EXPECT_EQ(m->Output(0).Text, QStringLiteral("ch%1").arg(address));
        // EN low empties the output whatever the selects say.
        drivers.Bit(*m, 0, false);
        m->Calculate();
        EXPECT_EQ(m->Output(0).Text, QString());
    }
}

TEST_F(StringRules, PartsSplitAtTheSeparator)
{
    struct Case {
        const char *text;
        std::vector<const char *> parts; // part 1 first
    };
    const Case cases[] = {
        {";x", {"", "x", "", ""}},
        {"x", {"x", "", "", ""}},
        {"a;b;;d;e", {"a", "b", "", "d"}},
        {"", {"", "", "", ""}},
        {"ä;€", {"ä", "€", "", ""}},
    };
    // Output 3 carries part 1 and output 0 part 4, matching the output names "$4 $3 $2 $1". A
    // leading separator gives an empty first part, text after the fourth part ("e") is dropped,
    // and text with no separator is all in part 1.
    auto p = Make<TBTStrParts>("TBTStrParts");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        drivers.Text(*p, 0, QString::fromUtf8(c.text));
        p->Calculate();
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(p->Output(4 - k).Text, QString::fromUtf8(c.parts[size_t(k - 1)])) << "part " << k;
    }
    // Separator holds a single-byte code, as Chr's input does, so € splits "1€2".
    p->Separator = 0x80; // "€"
    drivers.Text(*p, 0, QStringLiteral("1€2"));
    p->Calculate();
    EXPECT_EQ(p->Output(3).Text, QStringLiteral("1"));
    EXPECT_EQ(p->Output(2).Text, QStringLiteral("2"));
}

TEST_F(StringRules, FormatWritesTheFormattedNumber)
{
    auto f = Make<TBTStrFormat>("TBTStrFormat");
    f->Format.Flags = formats::fkFixed;
    f->Format.Digits = 3;
    f->Format.Decimals = 1;
    f->Format.Suffix = QStringLiteral(" V");
    drivers.Set(*f, 0, 2.25);
    f->Calculate();
    // The output is exactly what Format.FormatValue gives for the input, suffix included, so the
    // text comes from the format itself.
    EXPECT_EQ(f->Output(0).Text, f->Format.FormatValue(2.25));
    EXPECT_TRUE(f->Output(0).Text.endsWith(QStringLiteral(" V")));
}

TEST_F(StringRules, DialogsSetTheSizes)
{
    auto plus = Make<TBTStrPlus>("TBTStrPlus");
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // The row value is an item index, not a count: item 14 gives 16 inputs, the last named
        // "$16".
        dlg.Value(dlg.FindRow(QStringLiteral("Eingänge"))).Number = 14; // "16"
        dlg.Choose(PropertyDialog::mrOK);
    };
    // EditProperties shows the dialog, OnShow fills it in as a user would, and LastCaption keeps
    // the dialog's caption.
    plus->EditProperties();
    EXPECT_EQ(user.LastCaption, QStringLiteral("$Add"));
    EXPECT_EQ(plus->InputCount, 16);
    EXPECT_EQ(plus->Input(15).Name, QStringLiteral("$16"));

    auto mux = Make<TBTStrMux>("TBTStrMux");
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Item 0 means 2 channels: 1 EN + 1 select + 2 data pins gives the 4 inputs checked below.
        dlg.Value(dlg.FindRow(QStringLiteral("Kanäle"))).Number = 0;
        dlg.Choose(PropertyDialog::mrOK);
    };
    mux->EditProperties();
    EXPECT_EQ(user.LastCaption, QStringLiteral("$MUX"));
    EXPECT_EQ(mux->InputCount, 4);

    auto parts = Make<TBTStrParts>("TBTStrParts");
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int row = dlg.FindRow(QStringLiteral("Trennzeichen"));
        // The separator row lists all 256 byte codes, each labelled with its hex value; the
        // current value 59 is the ";" that the split cases above use.
        EXPECT_EQ(dlg.Row(row).Items.size(), 256);
        EXPECT_EQ(dlg.Row(row).Items[59], QStringLiteral("$3B - ;"));
        EXPECT_EQ(dlg.Row(row).Value.Number, 59);
        dlg.Value(row).Number = 44;
        // Item 0 gives 2 outputs; output 0 is then named "$2" because the outputs count down.
        dlg.Value(dlg.FindRow(QStringLiteral("Ausgänge"))).Number = 0;
        dlg.Choose(PropertyDialog::mrOK);
    };
    parts->EditProperties();
    EXPECT_EQ(parts->Separator, 44);
    EXPECT_EQ(parts->OutputCount, 2);
    EXPECT_EQ(parts->Output(0).Name, QStringLiteral("$2"));

    // Cancel keeps the size.
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Value(0).Number = 5; };
    parts->EditProperties();
    EXPECT_EQ(parts->OutputCount, 2);
    EXPECT_EQ(parts->Separator, 44);
    // While running the outputs row is not offered.
    {
        // ScopedFlag sets SimulationRunning only for this block and restores it afterwards.
        MainState::ScopedFlag running(MainState::SimulationRunning, true);
        user.OnShow = [](ScriptedPropertyDialog &dlg) {
            EXPECT_EQ(dlg.FindRow(QStringLiteral("Ausgänge")), -1);
            EXPECT_EQ(dlg.FindRow(QStringLiteral("Optionen")), -1);
        };
        parts->EditProperties();
    }
}

// Record bytes: the component record, then the member's own fields.
TEST_F(StringRules, RecordsHaveTheirByteLayoutAndRoundTrip)
{
    // Record gives the saved bytes. ComponentRecord's first two numbers follow the input and
    // output counts: 0/1 for the constant, 1/7 for Parts, 3/1 for Copy, and 21/1 for a 16-channel
    // mux (1 EN + 4 selects + 16 data). Each member then appends its own fields; Copy appends
    // none. RoundTrip gives back the component read from such a record.
    auto fest = Make<TBT_Str_Fest>("TBT_Str_Fest");
    fest->Text = QStringLiteral("ä€");
    EXPECT_EQ(Record(*fest), ComponentRecord(0, 1, QStringLiteral("$Const")) + testsupport::Bytes({6, 2, 0xE4, 0x80}));
    EXPECT_EQ(RoundTrip(*fest)->Text, fest->Text);

    auto parts = Make<TBTStrParts>("TBTStrParts");
    parts->Separator = 0xB5;
    // Seven outputs are numbered down from "$7" on output 0, which the read-back checks.
    parts->SetOutputCount(7);
    EXPECT_EQ(Record(*parts), ComponentRecord(1, 7, QStringLiteral("$Part")) + testsupport::Bytes({3, 0xB5, 0}));
    auto parts2 = RoundTrip(*parts);
    EXPECT_EQ(parts2->Separator, 0xB5);
    EXPECT_EQ(parts2->OutputCount, 7);
    EXPECT_EQ(parts2->Output(0).Name, QStringLiteral("$7"));

    auto copy = Make<TBTStrCopy>("TBTStrCopy");
    EXPECT_EQ(Record(*copy), ComponentRecord(3, 1, QStringLiteral("$Copy")));

    auto mux = Make<TBTStrMux>("TBTStrMux");
    mux->SetChannels(16);
    EXPECT_EQ(Record(*mux), ComponentRecord(21, 1, QStringLiteral("$Multiplexer")));
    EXPECT_EQ(RoundTrip(*mux)->Channels(), 16);

    auto format = Make<TBTStrFormat>("TBTStrFormat");
    format->Format.Flags = formats::fkHex;
    format->Format.Prefix = QStringLiteral("0x");
    // The Format record is the component record followed by exactly the bytes Format.SaveToStream
    // writes, so that layout belongs to the format.
    QByteArray formatBytes;
    ValueWriter w(formatBytes);
    format->Format.SaveToStream(w);
    EXPECT_EQ(Record(*format), ComponentRecord(1, 1, QStringLiteral("$Format")) + formatBytes);
    EXPECT_EQ(RoundTrip(*format)->Format, format->Format);
}

// A multiplexer record with an input count of no size comes back at the
// default size instead of reading past its data inputs.
TEST_F(StringRules, DamagedMuxRecordFallsBackToEightChannels)
{
    auto mux = Make<TBTStrMux>("TBTStrMux");
    // Inputs of 1 + selects + channels come to 4, 7, 12 or 21; 9 fits none, so loading gives 8
    // channels and 12 inputs, and Calculate must run without touching pins that are not there.
    mux->SetInputCount(9);
    auto back = RoundTrip(*mux);
    EXPECT_EQ(back->Channels(), 8);
    EXPECT_EQ(back->InputCount, 12);
    back->Calculate();
}

TEST_F(StringRules, SymbolWordIsDrawn)
{
    auto c = Make<TBTStrCopy>("TBTStrCopy");
    QImage image(600, 600, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    c->Draw(painter);
    painter.end();
    // Something dark inside the body around its middle: the word.
    const QRect body(c->Body.Left + 10, c->Body.Top + 10, c->Body.Right - c->Body.Left - 20,
                     c->Body.Bottom - c->Body.Top - 20);
    int dark = 0;
    for (int y = body.top(); y < body.bottom(); ++y)
        for (int x = body.left(); x < body.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    // More than 20 pixels darker than gray 100 are taken as the drawn word.
    EXPECT_GT(dark, 20);
}

} // namespace
