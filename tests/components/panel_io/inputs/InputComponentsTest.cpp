/*
 * Tests the input-type panel components: their per-language table data, how each maps its linked
 * front-panel element onto outputs, and when it writes. Each test builds a component by class name
 * with Make, links a fake element through panel.Add and SetFrontElement, then drives SimStart,
 * PrepareSim, Calculate or the element's own events. The fake faces return public fields the test
 * sets directly and count the calls a component makes on them. The global language index is set
 * per component before construction, so later tests see the last language set.
 */
#include "components/panel_io/PanelIoTestSupport.h"
#include "components/panel_io/inputs/BT_Inputs.h"
#include "frontpanel/faces/InputFaces.h"
#include "support/FakeElementFaces.h"

using namespace paneliotest;

namespace {

class FakeNumInput : public FakeAcceptingFace<NumInputFace> {
public:
    double V = 0;
    QString Text = QStringLiteral(" 0");
    double Value() const override { return V; }
    QString FieldText() const override { return Text; }
};

class FakeList : public FakeFace<SelectionListFace> {
public:
    ElementEvent OnItemsChanged;
    int Current = 0;
    QStringList Entries;
    int DropDown = 0;
    void SetOnItemsChanged(ElementEvent e) override { OnItemsChanged = std::move(e); }
    int CurrentIndex() const override { return Current; }
    // Any index outside Entries, such as -1 or Entries.size(), yields an empty text rather than an
    // out-of-range access.
    QString ListText() const override { return Current >= 0 && Current < Entries.size() ? Entries[Current] : QString(); }
    int EntryCount() const override { return int(Entries.size()); }
    void SetDropDownCount(int c) override { DropDown = c; }
};

class FakeSet : public FakeFace<SettingsListFace> {
public:
    int Fills = 0;
    int Selected = -1;
    QStringList Names;
    void FillList() override { ++Fills; }
    int SelectedIndex() const override { return Selected; }
    // Only -1 is guarded; any other Selected must be a valid index into Names.
    QString SelectedText() const override { return Selected >= 0 ? Names[Selected] : QString(); }
};

class FakeHexInput : public FakeFace<HexInputFace> {
public:
    long long S = 0;
    long long Stand() const override { return S; }
    // Only the first uppercase hex digit is shown, so 11 gives 'B' but 31 (0x1F) gives '1'.
    QChar ShownChar() const override { return QString::number(S, 16).toUpper().at(0); }
};

class FakeKeyboard : public FakeFace<KeyboardFace> {
public:
    int Code = 0;
    bool Down = false;
    int Clears = 0;
    // LastChar and KeyDown report the fields; each ClearMemo call is counted in Clears.
    int LastChar() const override { return Code; }
    bool KeyDown() const override { return Down; }
    void ClearMemo() override { ++Clears; }
};

class InputComponents : public PanelIoTest {
protected:
    FakeElementFaces panel;
};

TEST_F(InputComponents, TableRowsInEveryLanguage)
{
    // The prefix and bibo arrays are indexed by the language index 0 to 2 used in the loop below.
    struct Row {
        const char *cls;
        const char *prefix[3];
        const char *bibo[3];
        int inputs, outputs;
        const char *element;
        int help;
    };
    const Row rows[] = {
        {"TBTHexInput", {"HI", "HI", "HI"}, {"Einsteller\rhexadezimal", "HEX selector", "Sélecteur HEX"}, 0, 5, "THexInput", 18120},
        {"TBTTastatur", {"KB", "KB", "KB"}, {"ASCII\rEingabe", "ASCII\rInput", "Entrée\rASCII"}, 1, 9, "TTastatur", 18130},
        {"TBTNumEingabe", {"NE", "NI", "EN"}, {"Numerisches\rEingabefeld", "Numeric\rinput", "Entrée\rnumérique"}, 0, 1, "TNumEingabe", 18160},
        {"TBTSetliste", {"SL", "SL", "SL"}, {"Setliste", "Set list", "Liste de réglages"}, 0, 2, "TSetliste", 18140},
        {"TBTAuswahlliste", {"LI", "LI", "LI"}, {"Auswahlliste\rhexadezimal", "HEX selection", "Sélection HEX"}, 0, 5, "TAuswahlliste", 18125},
        {"TBTFest", {"FW", "FV", "VF"}, {"Festwert", "Fixed value", "Valeur fixe"}, 0, 1, "", 18440},
    };
    for (const Row &r : rows)
        for (int lang = 0; lang < 3; ++lang) {
            // The language must be set before Make, because the test expects the component to take
            // its prefix and library name in the language active when it is built.
            Sprachen::SetLanguageIndex(uint8_t(lang));
            auto c = Make<TIOBauteil>(r.cls);
            // Labels any failure with the class name and the language index.
            SCOPED_TRACE(std::string(r.cls) + " " + std::to_string(lang));
            EXPECT_EQ(c->Praefix, QLatin1String(r.prefix[lang]));
            EXPECT_EQ(c->BiboName(), QString::fromUtf8(r.bibo[lang]));
            EXPECT_EQ(c->FrontClassName, QLatin1String(r.element));
            EXPECT_EQ(c->HelpId, r.help);
            EXPECT_EQ(c->InputCount, r.inputs);
            EXPECT_EQ(c->OutputCount, r.outputs);
        }
}

TEST_F(InputComponents, HexSelectorWritesItsDigitWhenItChanges)
{
    FakeHexInput face;
    auto c = Make<TBTHexInput>("TBTHexInput");
    c->SetFrontElement(panel.Add(face));
    // Output 4 carries the digit as text; outputs 0 to 3 are D3 to D0.
    EXPECT_EQ(c->Output(4).Name, QStringLiteral("$"));
    c->SimStart();
    c->Calculate(); // standing at 0 in the first run: nothing written
    EXPECT_EQ(c->Output(4).GetText(), QString());
    // 11 is binary 1011, so D3, D1 and D0 go high, D2 stays low and the text becomes "B".
    face.S = 11;
    c->Calculate();
    EXPECT_TRUE(High(*c, 0));  // D3
    EXPECT_FALSE(High(*c, 1)); // D2
    EXPECT_TRUE(High(*c, 2));  // D1
    EXPECT_TRUE(High(*c, 3));  // D0
    EXPECT_EQ(c->Output(4).GetText(), QStringLiteral("B"));
    // Overwriting the text shows whether a later step writes again: with the standing still 11
    // after a new start, it is left alone, so writing happens only when the standing changes.
    c->Output(4).SetText(QStringLiteral("x"));
    c->SimStart(); // the digit kept survives the start
    c->Calculate();
    EXPECT_EQ(c->Output(4).GetText(), QStringLiteral("x"));
}

TEST_F(InputComponents, KeyboardFieldCodeStrobeAndClear)
{
    FakeKeyboard face;
    auto c = Make<TBTTastatur>("TBTTastatur");
    c->SetFrontElement(panel.Add(face));
    // Input 0 is /CLR; output 0 is CLK and outputs 1 to 8 carry D7 to D0.
    EXPECT_EQ(c->Input(0).Name, QStringLiteral("/CLR"));
    EXPECT_EQ(c->Output(8).Name, QStringLiteral("D0"));
    c->SimStart();
    face.Code = 'a'; // 97 = 0110 0001
    face.Down = true;
    // /CLR is driven high here so that no clear happens while the code is checked.
    drivers.Bit(*c, 0, true);
    c->Calculate();
    EXPECT_TRUE(High(*c, 0)); // CLK while held
    const bool bits[8] = {true, false, false, false, false, true, true, false}; // D0 .. D7
    // Bit b of the code lands on output 8 - b, so D0 is output 8 and D7 is output 1.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(High(*c, 8 - b), bits[b]) << b;
    face.Down = false;
    c->Calculate();
    EXPECT_FALSE(High(*c, 0));
    EXPECT_TRUE(High(*c, 8)); // the code stays after the release
    // Two steps with /CLR low still give one ClearMemo, so the clear follows the change to low,
    // not every low step.
    drivers.Bit(*c, 0, false);
    c->Calculate();
    c->Calculate();
    EXPECT_EQ(face.Clears, 1);
}

TEST_F(InputComponents, NumericInputWritesOnEveryAcceptOnly)
{
    FakeNumInput face;
    auto c = Make<TBTNumEingabe>("TBTNumEingabe");
    c->SetFrontElement(panel.Add(face));
    face.V = 1.5;
    c->SimStart();
    // The test expects SimStart to cause one accept on the element and to write its value 1.5 to
    // the output.
    EXPECT_EQ(face.Accepts, 1);
    EXPECT_EQ(c->Output(0).Value, 1.5L);
    face.V = 7;
    c->Calculate(); // the steps compute nothing
    EXPECT_EQ(c->Output(0).Value, 1.5L);
    // Only the element's accept event writes the output; Calculate leaves it at the old value.
    face.OnSetWert(); // the element took over a value
    EXPECT_EQ(c->Output(0).Value, 7.0L);
    EXPECT_EQ(c->Output(0).Name, QStringLiteral("A"));
}

TEST_F(InputComponents, SelectionListLayoutsAndBits)
{
    FakeList face;
    auto c = Make<TBTAuswahlliste>("TBTAuswahlliste");
    c->SetFrontElement(panel.Add(face));
    struct Row {
        int entries, outputs;
    };
    // Outputs are "$" plus enough bits for the highest index, at least two: 5 entries have index 4
    // = 100, three bits, 4 outputs; 17 entries have index 16, five bits, 6 outputs.
    for (const Row &r : {Row{1, 3}, Row{4, 3}, Row{5, 4}, Row{9, 5}, Row{16, 5}, Row{17, 6}}) {
        face.Entries.clear();
        for (int i = 0; i < r.entries; ++i)
            face.Entries << QStringLiteral("E%1").arg(i);
        // The component registered this handler through SetOnItemsChanged when linked; calling it
        // rebuilds the digital layout from the entry count.
        face.OnItemsChanged();
        EXPECT_EQ(c->OutputCount, r.outputs) << r.entries;
    }
    // Nine entries: "$", "D3" .. "D0"; entry 8 sets only "D3".
    face.Entries = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    face.OnItemsChanged();
    ASSERT_EQ(c->OutputCount, 5);
    EXPECT_EQ(c->Output(1).Name, QStringLiteral("D3"));
    EXPECT_EQ(c->Output(4).Name, QStringLiteral("D0"));
    c->SimStart();
    // SimStart sets the drop-down count to the number of entries.
    EXPECT_EQ(face.DropDown, 9);
    // Index 8 is 1000, so only D3 (output 1) goes high, and output 0 gets the entry text "i".
    face.Current = 8;
    c->Calculate();
    EXPECT_EQ(c->Output(0).GetText(), QStringLiteral("i"));
    EXPECT_TRUE(High(*c, 1));
    EXPECT_FALSE(High(*c, 2));
    EXPECT_FALSE(High(*c, 3));
    EXPECT_FALSE(High(*c, 4));

    // The dialog: Analog with Cancel keeps the layout; with OK it switches.
    user.OnShow = [](ScriptedPropertyDialog &d) { d.Value(d.FindRow(QStringLiteral("Ausgang"))).Number = 1; };
    // The dialog is closed without OK, so the changed "Ausgang" row is dropped.
    c->EditProperties();
    EXPECT_EQ(c->OutputCount, 5);
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Ausgang"))).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    c->EditProperties();
    // With OK the analogue layout has two outputs: the text output and "Z", which carries the
    // index as a number.
    ASSERT_EQ(c->OutputCount, 2);
    EXPECT_EQ(c->Output(1).Name, QStringLiteral("Z"));
    face.Current = 3;
    c->Calculate();
    EXPECT_EQ(c->Output(1).Value, 3.0L);
    face.OnItemsChanged(); // the analogue layout stays
    EXPECT_EQ(c->OutputCount, 2);

    // The analogue choice survives writing and reading the record.
    auto back = RoundTrip(*c);
    EXPECT_EQ(back->OutputCount, 2);
}

TEST_F(InputComponents, SettingsListFillsAtPrepareAndWritesEveryStep)
{
    FakeSet face;
    face.Names = {"Tag", "Nacht"};
    auto c = Make<TBTSetliste>("TBTSetliste");
    c->SetFrontElement(panel.Add(face));
    // PrepareSim fills the element's list once; Calculate does not refill it.
    c->PrepareSim();
    EXPECT_EQ(face.Fills, 1);
    c->Calculate();
    // With nothing selected the index output reads -1 and the text output is empty; each step
    // writes both.
    EXPECT_EQ(c->Output(1).Value, -1.0L);
    EXPECT_EQ(c->Output(0).GetText(), QString());
    face.Selected = 1;
    c->Calculate();
    EXPECT_EQ(c->Output(1).Value, 1.0L);
    EXPECT_EQ(c->Output(0).GetText(), QStringLiteral("Nacht"));
}

TEST_F(InputComponents, FixedValueRecordDialogAndHint)
{
    auto c = Make<TBTFest>("TBTFest");
    EXPECT_EQ(c->Value, 1.0L);
    c->Value = 2.5L;
    // The record ends with the value in the 10-byte long double form.
    const QByteArray bytes = Record(*c);
    // The record ends in the 10-byte extended value.
    EXPECT_EQ(bytes.right(10), QByteArray::fromHex("00000000000000a00040"));
    auto back = RoundTrip(*c);
    EXPECT_EQ(back->Value, 2.5L);
    back->SimStart();
    EXPECT_EQ(back->Output(0).Value, 2.5L);

    // Cancel still takes the value from the row's text form.
    c->Value = 1.0L / 3.0L;
    // A dialog shown and closed without changes.
    user.OnShow = [](ScriptedPropertyDialog &) {};
    c->EditProperties();
    // Even on Cancel the value is read back from its text form, so 1/3 keeps only the digits
    // FloatToText writes.
    EXPECT_EQ(c->Value, Publics::TextToFloat(Publics::FloatToText(1.0L / 3.0L)));
    // The hint ends with a carriage return, "= " and the value's text.
    EXPECT_TRUE(c->GetHint().endsWith(QStringLiteral("\r= ") + Publics::FloatToText(c->Value)));
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Wert"))).Text = QStringLiteral("42");
        d.Choose(PropertyDialog::mrOK);
    };
    c->EditProperties();
    EXPECT_EQ(c->Value, 42.0L);
}

TEST_F(InputComponents, ThreeDigitTexts)
{
    // Expected texts are written with '.' and converted to the system decimal separator, since
    // ThreeDigitText follows the locale.
    const QChar sep = QLocale::system().decimalPoint().at(0);
    const auto dot = [&](const char *s) { return QString::fromLatin1(s).replace(QLatin1Char('.'), sep); };
    EXPECT_EQ(ThreeDigitText(0.1L), dot("0.1"));
    // Values from 1000 up switch to three-digit mantissa and three-digit exponent form, so 1234.5
    // gives 1.23E+003; 12.345 stays fixed as 12.3 and 0.1 drops trailing zeros.
    EXPECT_EQ(ThreeDigitText(1234.5L), dot("1.23E+003"));
    EXPECT_EQ(ThreeDigitText(12.345L), dot("12.3"));
    EXPECT_EQ(ThreeDigitText(0.000001L), dot("1.00E-006"));
    // Zero gives "0" with no separator and no exponent.
    EXPECT_EQ(ThreeDigitText(0), QStringLiteral("0"));
}

} // namespace
