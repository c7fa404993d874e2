/*
 * Implements the front-panel input components. Each one fetches its linked panel element with
 * Element<...>(), which may return null, and puts the element's state on its outputs as bits, text
 * or a number. Most of them poll the element in Calculate. The numeric input and the selection
 * list instead register callbacks with the element, and the fixed value only writes its constant
 * at start. ThreeDigitText formats the fixed value's symbol.
 */
#include "components/panel_io/inputs/BT_Inputs.h"
#include "core/program/Release.h"
#include "components/logic/PinCounts.h"
#include "components/panel_io/DescribedComponent.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "frontpanel/faces/InputFaces.h"
#include <QLocale>
#include <QPainter>
#include <cmath>

namespace {

// Fields in order: class name, German, English and French captions, prefixes, input count, output
// count, input names, output names and the face class.
const TFrontDescription kHex = {"TBTHexInput", {"Einsteller\rhexadezimal", "HEX selector", "Sélecteur HEX"},
                                {"HI", "HI", "HI"}, 0, 5, "", "D3 D2 D1 D0 $", "THexInput", 18120};
// The same selector without the "$" text output, leaving only the four bits; RowByTextPins chooses
// between the two descriptions.
const TFrontDescription kHexBits = {"TBTHexInput", {"Einsteller\rhexadezimal", "HEX selector", "Sélecteur HEX"},
                                    {"HI", "HI", "HI"}, 0, 4, "", "D3 D2 D1 D0", "THexInput", 18120};
const TFrontDescription kKeyboard = {"TBTTastatur", {"ASCII\rEingabe", "ASCII\rInput", "Entrée\rASCII"},
                                     {"KB", "KB", "KB"}, 1, 9, "/CLR", "CLK D7 D6 D5 D4 D3 D2 D1 D0", "TTastatur", 18130};
const TFrontDescription kNum = {"TBTNumEingabe", {"Numerisches\rEingabefeld", "Numeric\rinput", "Entrée\rnumérique"},
                                {"NE", "NI", "EN"}, 0, 1, "", "A", "TNumEingabe", 18160};
const TFrontDescription kSet = {"TBTSetliste", {"Setliste", "Set list", "Liste de réglages"}, {"SL", "SL", "SL"},
                                0, 2, "", "$ i", "TSetliste", 18140};
const TFrontDescription kList = {"TBTAuswahlliste", {"Auswahlliste\rhexadezimal", "HEX selection", "Sélection HEX"},
                                 {"LI", "LI", "LI"}, 0, 5, "", "", "TAuswahlliste", 18125};
// There are no pin names and no face class, and the constructor also clears FrontClassName.
const TFrontDescription kFest = {"TBTFest", {"Festwert", "Fixed value", "Valeur fixe"}, {"FW", "FV", "VF"}, 0, 1,
                                 "", "", "", 18440};

using Translator::T;

// Keeps the pixel size at 1 or more because QFont::setPixelSize ignores non-positive sizes; the
// font stays set on the painter afterwards.
void Word(QPainter &canvas, const QRect &box, const QString &text, int height, int flags = Qt::AlignCenter)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, height));
    canvas.setFont(f);
    canvas.drawText(box, flags, text);
}

} // namespace

QString ThreeDigitText(Extended value)
{
    const double v = double(value);
    // NaN and infinities show as "0" rather than going through the formatting below.
    if (!std::isfinite(v))
        return QStringLiteral("0");
    const double a = std::fabs(v);
    QString text;
    // Zero and magnitudes in [0.00001, 1000) use three significant digits, so 12.345 gives "12.3".
    // Anything else, such as 1234, takes the 'E' branch.
    if (a == 0 || (a >= 0.00001 && a < 1000)) {
        text = QString::number(v, 'g', 3);
        // 'g' switches to exponent form below 1e-4. For example, 0.00001234 gives "1.23e-05" and
        // is redone as fixed with 2 - floor(log10) = 2 + 5 = 7 decimals, giving "0.0000123".
        // Likewise 999.7 rounds to "1e+03" and becomes "1000" with 0 decimals.
        if (text.contains(QLatin1Char('e')))
            text = QString::number(v, 'f', std::max(0, 2 - int(std::floor(std::log10(a)))));
    } else {
        text = QString::number(v, 'E', 2);
        // At least three exponent digits: 1.23E+03 -> 1.23E+003.
        const int e = int(text.indexOf(QLatin1Char('E')));
        // mid(e + 2) skips the 'E' and the sign, so "1.23E+03" yields "03", which is padded to
        // "003"; three-digit exponents such as "E+100" stay as they are.
        QString exp = text.mid(e + 2);
        while (exp.size() < 3)
            exp.prepend(QLatin1Char('0'));
        text = text.left(e + 2) + exp;
    }
    // QString::number always writes '.', so it is swapped for the first character of the system
    // locale's decimal point.
    const QChar sep = QLocale::system().decimalPoint().at(0);
    return text.replace(QLatin1Char('.'), sep);
}

// --- TBTHexInput ---------------------------------------------------------------------------------

TBTHexInput::TBTHexInput() : TFrontComponent(RowByTextPins(kHex, kHexBits)) {}

// Bit b of the digit goes to output 3 - b, so D0 is output 3 and D3 is output 0. For example, 0xB
// gives outputs 0..3 as 1, 0, 1, 1 and the text "B".
void TBTHexInput::Calculate()
{
    const HexInputFace *e = Element<HexInputFace>();
    if (!e)
        return;
    const long long a = e->Stand();
    if (a == m_written)
        return;
    // Masking with 0xF keeps the text to a single hexadecimal digit, even if Stand() returns a
    // larger value.
    if (OutputCount > 4)
        WriteOutputText(4, QString::number(a & 0xF, 16).toUpper());
    for (int bit = 0; bit < 4; ++bit)
        WriteOutputBit(3 - bit, (a >> bit) & 1);
    m_written = a;
}

int TBTHexInput::LiveState() const
{
    const HexInputFace *e = Element<HexInputFace>();
    // Returns the Unicode code of the element's shown character, or DrawnState() when no element
    // is linked.
    return e ? int(e->ShownChar().unicode()) : DrawnState();
}

void TBTHexInput::DrawSymbol(QPainter &canvas)
{
    const QPoint c = BodyCentre();
    const QRect box(c.x() - 26, c.y() - 34, 52, 68);
    canvas.drawRect(box);
    const HexInputFace *e = Element<HexInputFace>();
    const bool live = ShowLiveLevels && e;
    // Saving and restoring the painter keeps the green or grey pen and the large bold font from
    // reaching the "HEX" label and the two small boxes drawn afterwards.
    canvas.save();
    canvas.setPen(Ink(live ? QColor(0, 255, 0) : QColor(192, 192, 192)));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(64);
    f.setBold(true);
    canvas.setFont(f);
    canvas.drawText(box, Qt::AlignCenter, live ? QString(e->ShownChar()) : QStringLiteral("F"));
    canvas.restore();
    Word(canvas, QRect(c.x() - 40, c.y() - 70, 80, 34), QStringLiteral("HEX"), 32);
    canvas.drawRect(QRect(c.x() - 22, c.y() + 38, 18, 10));
    canvas.drawRect(QRect(c.x() + 4, c.y() + 38, 18, 10));
}

// --- TBTTastatur ---------------------------------------------------------------------------------

TBTTastatur::TBTTastatur() : TFrontComponent(kKeyboard) {}

void TBTTastatur::SimStart()
{
    m_lastClr = true;
}

void TBTTastatur::Calculate()
{
    KeyboardFace *e = Element<KeyboardFace>();
    // Without an element the code is 0, so all data outputs go low. Bit b goes to output 8 - b, so
    // 'A' (65) sets D6 (output 2) and D0 (output 8), while output 0 "CLK" carries the key-down
    // flag.
    const int code = e ? e->LastChar() : 0;
    for (int bit = 0; bit < 8; ++bit)
        WriteOutputBit(8 - bit, (code >> bit) & 1);
    WriteOutputBit(0, e && e->KeyDown());
    const bool clr = ReadInputBit(0);
    // Because SimStart sets m_lastClr to true, a "/CLR" input that is already low in the first
    // step counts as a falling edge and clears the element's memo.
    if (m_lastClr && !clr && e)
        e->ClearMemo();
    m_lastClr = clr;
}

void TBTTastatur::DrawSymbol(QPainter &canvas)
{
    const QPoint c = BodyCentre();
    canvas.drawRect(QRect(c.x() - 50, c.y() - 20, 100, 40));
    Word(canvas, QRect(c.x() - 50, c.y() - 20, 100, 40), QStringLiteral("ASCII"), 32);
}

// --- TBTNumEingabe -------------------------------------------------------------------------------

TBTNumEingabe::TBTNumEingabe() : TFrontComponent(kNum) {}

void TBTNumEingabe::SimStart()
{
    if (NumInputFace *e = Element<NumInputFace>()) {
        // The callback looks up the element again on every call instead of keeping e, and writes
        // only if an element is still linked. Calculate is not overridden, so "A" changes only
        // here.
        e->SetOnSetWert([this] {
            if (const NumInputFace *f = Element<NumInputFace>())
                WriteOutputValue(0, f->Value());
        });
        e->AcceptInput();
    }
}

int TBTNumEingabe::LiveState() const
{
    const NumInputFace *e = Element<NumInputFace>();
    // Hashes the same first five characters that DrawSymbol shows, so the state follows the drawn
    // text.
    return e ? int(qHash(e->FieldText().left(5))) : DrawnState();
}

void TBTNumEingabe::DrawSymbol(QPainter &canvas)
{
    const QPoint c = BodyCentre();
    const QRect box(c.x() - 36, c.y() - 20, 72, 40);
    canvas.save();
    canvas.setBrush(Qt::black);
    canvas.drawRect(box);
    const NumInputFace *e = Element<NumInputFace>();
    const bool live = ShowLiveLevels && e;
    canvas.setPen(Tone(live ? QColor(0, 255, 0) : QColor(192, 192, 192)));
    Word(canvas, box, live ? e->FieldText().left(5) : QStringLiteral("1.234"), 30);
    canvas.restore();
}

// --- TBTSetliste ---------------------------------------------------------------------------------

TBTSetliste::TBTSetliste() : TFrontComponent(kSet) {}

void TBTSetliste::PrepareSim()
{
    // The base preparation runs first, and then the element's list is filled before the run.
    TFrontComponent::PrepareSim();
    if (SettingsListFace *e = Element<SettingsListFace>())
        e->FillList();
}

void TBTSetliste::Calculate()
{
    const SettingsListFace *e = Element<SettingsListFace>();
    // Output 1 is "i" and output 0 is "$"; without an element they get -1 and an empty text.
    WriteOutputValue(1, e ? e->SelectedIndex() : -1);
    WriteOutputText(0, e ? e->SelectedText() : QString());
}

void TBTSetliste::DrawSymbol(QPainter &canvas)
{
    const QPoint c = BodyCentre();
    Word(canvas, QRect(c.x() - 40, c.y() - 20, 80, 40), QStringLiteral("SET"), 32);
}

// --- TBTAuswahlliste -----------------------------------------------------------------------------

TBTAuswahlliste::TBTAuswahlliste() : TFrontComponent(kList), m_fourBits(!Release::Has(Feature::TextPins))
{
    // Only the text-pin edition offers the layout dialog; the four-bit edition is fixed at four
    // outputs.
    HasProperties = !m_fourBits;
    if (m_fourBits)
        SetOutputCount(kFourBits);
}

void TBTAuswahlliste::NameOutputPins()
{
    // In the four-bit layout, outputs 0..3 are named D3..D0.
    if (m_fourBits) {
        for (int i = 0; i < OutputCount; ++i)
            Output(i).SetName(QStringLiteral("D%1").arg(OutputCount - 1 - i));
        return;
    }
    if (OutputCount < 1)
        return;
    Output(0).SetName(QStringLiteral("$"));
    // Two outputs mean the analogue layout, with "Z" as the index output.
    if (OutputCount == 2) {
        Output(1).SetName(QStringLiteral("Z"));
        return;
    }
    // In the digital layout the bit names count down after "$": with five outputs the names are
    // "$", D3, D2, D1, D0.
    for (int i = 1; i < OutputCount; ++i)
        Output(i).SetName(QStringLiteral("D%1").arg(OutputCount - 1 - i));
}

void TBTAuswahlliste::LoadFromStream(ValueReader &reader, int version)
{
    TBTFront::LoadFromStream(reader, version);
    // Pin counts read from the stream are held to the layout: four outputs in the four-bit
    // edition, and otherwise 2 (analogue) up to kMaxOutputs.
    if (m_fourBits)
        ClampPinCounts(*this, 0, 0, kFourBits, kFourBits);
    else
        ClampPinCounts(*this, 0, 0, 2, kMaxOutputs);
}

void TBTAuswahlliste::SetUpElement()
{
    if (SelectionListFace *e = Element<SelectionListFace>())
        e->SetOnItemsChanged([this] { AdaptOutputs(); });
}

void TBTAuswahlliste::AdaptOutputs()
{
    if (Analog() || m_fourBits)
        return;
    const SelectionListFace *e = Element<SelectionListFace>();
    const int entries = e ? e->EntryCount() : 0;
    // n counts "$" plus n - 1 bits, starting at two bits and capped at 16. With 5 entries, n = 3
    // fails because 4 < 5, so n becomes 4 and bits D2..D0 cover indices 0..4; 4 entries stop at n
    // = 3. With no element the count is 0 and n stays 3.
    int n = 3;
    while (n < kMaxOutputs && (int64_t(1) << (n - 1)) < entries)
        ++n;
    SetOutputCount(n);
}

void TBTAuswahlliste::SimStart()
{
    // Resetting to -1 makes the first Calculate write whatever index is current, unless the
    // element itself reports -1.
    m_lastIndex = -1;
    if (SelectionListFace *e = Element<SelectionListFace>()) {
        e->SetDropDownCount(e->EntryCount());
        if (!m_fourBits)
            WriteOutputText(0, e->ListText());
    }
}

void TBTAuswahlliste::Calculate()
{
    const SelectionListFace *e = Element<SelectionListFace>();
    if (!e)
        return;
    const int a = e->CurrentIndex();
    // Outputs are only rewritten when the index changes.
    if (a == m_lastIndex)
        return;
    m_lastIndex = a;
    if (m_fourBits) {
        // Bit b goes to output 3 - b, so index 6 gives D3..D0 as 0, 1, 1, 0.
        for (int bit = 0; bit < kFourBits; ++bit)
            WriteOutputBit(kFourBits - 1 - bit, (a >> bit) & 1);
        return;
    }
    WriteOutputText(0, e->ListText());
    if (Analog()) {
        WriteOutputValue(1, a);
    } else {
        // Bits go to outputs 1..n-1, with bit b on output n - 1 - b. With four outputs, index 5
        // sets outputs 3 and 1 (D0 and D2); index bits beyond the outputs are dropped.
        for (int bit = 0; bit < OutputCount - 1; ++bit)
            WriteOutputBit(OutputCount - 1 - bit, (a >> bit) & 1);
    }
}

int TBTAuswahlliste::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(BiboName());
    d->SetHelpContext(18125);
    // The combo's index 0 is digital and 1 is analogue, starting from the current output count.
    int32_t layout = Analog() ? 1 : 0;
    d->AddCombo(T("Ausgang"), layout, 120, {T("Digital"), T("Analog")});
    const int result = d->ShowModal();
    if (result == PropertyDialog::mrOK) {
        if (layout == 1) {
            SetOutputCount(2);
        } else {
            // The count must leave 2 before AdaptOutputs is called, because AdaptOutputs returns
            // early while Analog() holds. It then grows the count from 3 to fit the entries.
            SetOutputCount(3);
            AdaptOutputs();
        }
    }
    return result;
}

void TBTAuswahlliste::DrawSymbol(QPainter &canvas)
{
    const QPoint c = BodyCentre();
    canvas.drawRect(QRect(c.x() - 26, c.y() - 30, 52, 30));
    Word(canvas, QRect(c.x() - 40, c.y(), 80, 36), QStringLiteral("HEX"), 32);
}

// --- TBTFest -------------------------------------------------------------------------------------

TBTFest::TBTFest() : TFrontComponent(kFest)
{
    // There is no panel element class, which matches the empty face name in kFest.
    FrontClassName.clear();
    HasProperties = true;
}

void TBTFest::SimStart()
{
    // The constant is written once at start; there is no Calculate override.
    WriteOutputValue(0, Value);
}

int TBTFest::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(GetLabel());
    d->SetHelpContext(18440);
    QString text = Publics::FloatToText(Value);
    d->AddEdit(T("Wert"), text, 64);
    QString label = GetLabel();
    bool runtime = RunTimeAdjustable;
    // The name and run-time rows appear only when EditorRowsShown() is true.
    if (EditorRowsShown()) {
        d->AddCaption(T("Optionen"));
        d->AddEdit(T("Name"), label, 120);
        d->AddCheck(T("Zur Laufzeit einstellbar"), runtime);
    }
    const int result = d->ShowModal();
    // Whatever closed the dialog, the value is what its text form holds.
    Value = Publics::TextToFloat(text);
    // The label and the run-time flag change only when the dialog closes with OK.
    if (result == PropertyDialog::mrOK) {
        SetLabel(label);
        RunTimeAdjustable = runtime;
    }
    return result;
}

void TBTFest::SaveToStream(ValueWriter &w) const
{
    TFrontComponent::SaveToStream(w);
    // The raw value follows the base data, so LoadFromStream must read it in the same order.
    w.WriteRawExtended(Value);
}

void TBTFest::LoadFromStream(ValueReader &r, int version)
{
    TFrontComponent::LoadFromStream(r, version);
    Value = r.ReadRawExtended();
}

QString TBTFest::GetHint() const
{
    // Appends the value after "\r= ", in the text form Publics::FloatToText produces.
    return TFrontComponent::GetHint() + QStringLiteral("\r= ") + Publics::FloatToText(Value);
}

void TBTFest::DrawSymbol(QPainter &canvas)
{
    canvas.setPen(Ink(Colors::ToQColor(SymbolColor)));
    // Draws the value in the whole body rectangle, so 1.0 shows as "1" and 1234 shows as
    // "1.23E+003".
    Word(canvas, QRect(Body.Left, Body.Top, Body.Right - Body.Left, Body.Bottom - Body.Top), ThreeDigitText(Value), 30);
}
