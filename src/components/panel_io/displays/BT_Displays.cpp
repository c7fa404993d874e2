/*
 * Implements the display components, which pass simulated input pins to their front-panel elements
 * and draw their schematic symbols. SimStart sets up through m_element.Resolve. Calculate reads
 * the inputs and uses m_element.Get, and mostly sets the element only when the new value differs
 * from what it shows, so steps with unchanged inputs leave it alone. LiveState derives a number
 * from what the element shows. DrawSymbol paints a fixed sample when live levels are off or no
 * element is linked. The counter and the ASCII display keep the previous step's input levels so
 * they can act on edges.
 */
#include "components/panel_io/displays/BT_Displays.h"
#include "components/logic/PinCounts.h"
#include "components/panel_io/DescribedComponent.h"
#include "core/model/PropertyDialog.h"
#include "core/paint/CanvasText.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/leds/LedLook.h"
#include <QPainter>

namespace {

// Where pin names are given there is one word per input or output, matching the counts. For
// example, kLedDisplay has five input words for five inputs, and kCounter has three inputs and the
// single output Z.
const TFrontDescription kNum = {"TBTNumDisplay", {"Numerisches\rDisplay", "Numeric display", "Afficheur\rnumérique"},
                                {"ND", "ND", "ND"}, 1, 0, "", "", "TNumDisplay", 18030};
const TFrontDescription kLedDisplay = {"TBTLEDDisplay", {"LED-Display", "LED display", "Afficheur\rnumérique LED"},
                                       {"LD", "LD", "LD"}, 5, 0, "IN R G B EN", "", "TLEDDisplay", 18044};
const TFrontDescription kCounter = {"TBTCounter", {"Zähler", "Counter", "Compteur"}, {"CO", "CO", "CO"}, 3, 1,
                                    "|UP |DN /RST", "Z", "TCounter", 18050};
const TFrontDescription k7Segment = {"TBT7Segment", {"7-Segment-\rAnzeige", "7-Segment \rDisplay", "Afficheur \r7 segments"},
                                     {"7Seg", "7Seg", "7Seg"}, 7, 0, "a b c d e f g", "", "T7Segment", 18045};
const TFrontDescription kHex = {"TBTHexDisplay", {"HEX-Display", "HEX display", "Afficheur HEX"}, {"HD", "HD", "HD"}, 4,
                                0, "E0 E1 E2 E3", "", "THexDisplay", 18040};
const TFrontDescription kText = {"TBTTextDisplay", {"Text-Display", "Text display", "Afficheur texte"},
                                 {"TD", "TD", "TD"}, 4, 0, "E0 E1 E2 E3", "", "TTDisplay", 18035};
const TFrontDescription kAscii = {"TBTASCII_Display", {"ASCII-Display", "ASCII display", "Afficheur ASCII"},
                                  {"ASCII", "ASCII", "ASCII"}, 10, 0, "D0 D1 D2 D3 D4 D5 D6 D7 CLK /CLR", "",
                                  "TASCII_Display", 18090};

const QColor kSilver(192, 192, 192);
const QColor kGreen(0, 255, 0);

// Packs inputs 0 to 3 into a value from 0 to 15, with input 0 as the lowest bit. For example,
// inputs 0 and 2 high give 1 + 4 = 5.
int Nibble(const TIOBauteil &c)
{
    int n = 0;
    for (int i = 0; i < 4; ++i)
        n |= c.ReadInputBit(i) ? 1 << i : 0;
    return n;
}

// The face of a display: grey, red while selected.
void Box(QPainter &p, const QRect &r, const TBauteil &c)
{
    p.fillRect(r, c.Tone(c.Selected ? QColor(255, 0, 0) : QColor(128, 128, 128)));
}

// Draws nothing when the font is not legible on this painter. Otherwise it offsets the text by
// half its measured width and half the font height, so it is centred on r.
void CentredText(QPainter &p, const QRect &r, const QString &text, int height, bool bold, const QColor &c)
{
    const CanvasFont &font = CanvasFont::Get(QStringLiteral("ARIAL"), height, bold);
    if (!font.Legible(p))
        return;
    p.setPen(c);
    font.Out(p, r.center().x() - font.Width(text) / 2, r.center().y() - font.Height() / 2, text);
}

} // namespace

// --- Numeric display ------------------------------------------------------------------------------

TBTNumDisplay::TBTNumDisplay() : TFrontComponent(kNum) {}
TBTNumDisplay::TBTNumDisplay(const TFrontDescription &d) : TFrontComponent(d) {}

void TBTNumDisplay::SimStart()
{
    if (auto *e = m_element.Resolve(*this))
        e->SetNDValue(0);
}

void TBTNumDisplay::HandOver()
{
    auto *e = m_element.Get(*this);
    if (!e)
        return;
    // Texts reach the display on a text pin, shown in its "$String" format,
    // in a program that has text pins (as the LCD's "$STRING" insert).
    if (e->ShowsText() && Release::Has(Feature::TextPins)) {
        const QString text = ReadInputText(0);
        if (text != e->GetNDUserText())
            e->SetNDUserText(text);
        return;
    }
    // The element is only set when the value moves, so an unchanged input costs no update.
    const double v = double(ReadInputValue(0));
    if (v != e->GetNDValue())
        e->SetNDValue(v);
}

void TBTNumDisplay::Calculate()
{
    HandOver();
}

int TBTNumDisplay::LiveState() const
{
    // A hash of the shown text, so a change of text gives a different state unless two hashes
    // collide.
    auto *e = Element<NumDisplayFace>();
    return e ? int(qHash(e->ShownText())) : 0;
}

void TBTNumDisplay::DrawSymbol(QPainter &p)
{
    const QPoint c = BodyCentre();
    const QRect box(QPoint(c.x() - 35, c.y() - 32), QPoint(c.x() + 35, c.y() + 6));
    Box(p, box, *this);
    auto *e = Element<NumDisplayFace>();
    // Live, this shows at most the first four characters of the trimmed text. Otherwise it shows a
    // fixed sample in silver.
    if (ShowLiveLevels && e)
        CentredText(p, box, e->ShownText().trimmed().left(4), 25, false, Tone(kGreen));
    else
        CentredText(p, box, QStringLiteral("1,23"), 25, false, Tone(kSilver));
}

TBTLEDDisplay::TBTLEDDisplay() : TBTNumDisplay(kLedDisplay) {}

void TBTLEDDisplay::NameInputPins()
{
    // The base naming runs only once all five inputs exist; with fewer inputs the pins stay
    // unnamed here.
    if (InputCount >= 5)
        TBTNumDisplay::NameInputPins();
}

void TBTLEDDisplay::Calculate()
{
    auto *e = m_element.Get(*this);
    if (!e)
        return;
    // Inputs 1 to 3 become the red, green and blue channels, and the colour is set only when it
    // changes. The enable state from input 4 is written every step. HandOver then passes input 0
    // as the numeric display does.
    const TColor colour = Colors::RGB(LedLook::ChannelOfLevel(double(ReadInputLevel(1))),
                                      LedLook::ChannelOfLevel(double(ReadInputLevel(2))),
                                      LedLook::ChannelOfLevel(double(ReadInputLevel(3))));
    if (colour != e->DigitColour())
        e->SetDigitColour(colour);
    e->SetNDEingeschaltet(ReadInputBit(4));
    HandOver();
}

// --- Counter ----------------------------------------------------------------------------------

TBTCounter::TBTCounter() : TFrontComponent(kCounter) {}

void TBTCounter::SetOutputCount(int)
{
    // Whatever count is asked for, the counter keeps exactly one output.
    TFrontComponent::SetOutputCount(1);
}

void TBTCounter::SimStart()
{
    m_up = m_down = false;
    if (auto *e = m_element.Resolve(*this))
        WriteOutputValue(0, e->GetCZaehlerstand());
    // This makes the first Calculate after a start write the element's count to the output again.
    m_first = true;
}

void TBTCounter::Calculate()
{
    auto *e = m_element.Get(*this);
    const bool up = ReadInputBit(0), down = ReadInputBit(1), run = ReadInputBit(2);
    if (e) {
        if (m_first)
            WriteOutputValue(0, e->GetCZaehlerstand());
        // While run (input 2) is low, the count is forced to the preset on every step and always
        // written out.
        bool changed = !run;
        if (run) {
            // Counting happens on falling edges against the previous step's levels. For example,
            // UP high on one step and low on the next increments once.
            if (m_up && !up) {
                e->Increment();
                changed = true;
            }
            if (m_down && !down) {
                e->Decrement();
                changed = true;
            }
        } else {
            e->SetCZaehlerstand(e->Preset());
        }
        // Otherwise the output is written only after a change, unless the release behaviour asks
        // for a write on every step.
        if (changed || Release::Behaviour().counterWritesEveryStep)
            WriteOutputValue(0, e->GetCZaehlerstand());
    }
    // The edge memories are updated even when no element is linked.
    m_first = false;
    m_up = up;
    m_down = down;
}

int TBTCounter::LiveState() const
{
    auto *e = Element<CounterFace>();
    return e ? int(qHash(e->DigitText())) : 0;
}

void TBTCounter::DrawSymbol(QPainter &p)
{
    const QPoint c = BodyCentre();
    const QRect box(QPoint(c.x() - 40, c.y() - 30), QPoint(c.x() + 40, c.y() + 6));
    p.fillRect(box, Tone(Selected ? QColor(255, 0, 0) : QColor(0, 0, 0)));
    auto *e = Element<CounterFace>();
    const bool live = ShowLiveLevels && e;
    // Shows the last four digits padded with zeros: a count of 12345 shows 2345, and 7 shows 0007.
    const QString digits = live ? QString::number(e->GetCZaehlerstand()).right(4).rightJustified(4, QLatin1Char('0'))
                                : QStringLiteral("0001");
    // Each digit is centred in its own 20-pixel column, starting at box.left() + 20k.
    for (int k = 0; k < 4; ++k)
        CentredText(p, QRect(box.left() + 10 + 20 * k - 10, box.top(), 20, box.height()), digits.mid(k, 1), 30, false,
                    Tone(live ? kGreen : QColor(255, 255, 255)));
}

// --- Seven segments ----------------------------------------------------------------------------

TBT7Segment::TBT7Segment() : TFrontComponent(k7Segment) {}

void TBT7Segment::SimStart()
{
    m_pattern = 0;
    if (auto *e = m_element.Resolve(*this))
        e->SetSegments(0);
}

void TBT7Segment::Calculate()
{
    int pattern = 0;
    // Input i drives bit i (segments a to g). The element is set only when the pattern changes.
    // m_pattern also feeds DrawSymbol and HandedPattern.
    for (int i = 0; i < 7; ++i)
        pattern |= ReadInputBit(i) ? 1 << i : 0;
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    if (auto *e = m_element.Get(*this))
        e->SetSegments(pattern);
}

int TBT7Segment::LiveState() const
{
    auto *e = Element<SegmentFace>();
    return e ? e->Segments() : 0;
}

void TBT7Segment::DrawSymbol(QPainter &p)
{
    const QPoint c = BodyCentre();
    const bool live = ShowLiveLevels && Element<SegmentFace>();
    // The bars are in segment order a to g, so bit s of m_pattern lights bars[s] green while live.
    const QRect bars[7] = {{c.x() - 10, c.y() - 34, 20, 4}, {c.x() + 10, c.y() - 32, 4, 16},
                           {c.x() + 10, c.y() - 12, 4, 16}, {c.x() - 10, c.y() + 4, 20, 4},
                           {c.x() - 14, c.y() - 12, 4, 16}, {c.x() - 14, c.y() - 32, 4, 16},
                           {c.x() - 10, c.y() - 15, 20, 4}};
    for (int s = 0; s < 7; ++s)
        p.fillRect(bars[s], Tone(live && ((m_pattern >> s) & 1) ? kGreen : QColor(128, 128, 128)));
}

// --- HEX digit ----------------------------------------------------------------------------------

TBTHexDisplay::TBTHexDisplay() : TFrontComponent(kHex) {}

void TBTHexDisplay::SimStart()
{
    if (auto *e = m_element.Resolve(*this))
        e->SetStand(0);
}

void TBTHexDisplay::Calculate()
{
    const int n = Nibble(*this);
    // The nibble is compared with the element's current value and set only when they differ.
    if (auto *e = m_element.Get(*this); e && uint32_t(n) != e->GetStand())
        e->SetStand(uint32_t(n));
}

int TBTHexDisplay::LiveState() const
{
    auto *e = Element<HexDisplayFace>();
    // The Unicode value of the shown character, or 0 without an element.
    return e ? e->ShownChar().unicode() : 0;
}

void TBTHexDisplay::DrawSymbol(QPainter &p)
{
    const QPoint c = BodyCentre();
    const QRect box(QPoint(c.x() - 26, c.y() - 40), QPoint(c.x() + 26, c.y() + 20));
    Box(p, box, *this);
    auto *e = Element<HexDisplayFace>();
    if (ShowLiveLevels && e)
        CentredText(p, box, QString(e->ShownChar()), 64, true, Tone(kGreen));
    else
        CentredText(p, box, QStringLiteral("F"), 64, true, Tone(kSilver));
    CentredText(p, QRect(box.left(), box.bottom(), box.width(), 32), QStringLiteral("HEX"), 32, false,
                Ink(QColor(128, 128, 128)));
}

// --- Text display ------------------------------------------------------------------------------

TBTTextDisplay::TBTTextDisplay() : TFrontComponent(kText)
{
    // Enables the property dialog that edits the sixteen texts.
    HasProperties = true;
    // The numeric display serves where the edition has no text display
    // class; it is made one when it is set up, and its record is the same.
    if (!Release::Behaviour().textDisplayOwnElement)
        FrontClassName = QStringLiteral("TNumDisplay");
}

QString TBTTextDisplay::StartWord()
{
    // The start word is translated only when the release behaviour asks for it.
    return Release::Behaviour().textDisplayStartWordTranslated ? Translator::Translate(QStringLiteral("Text"))
                                                              : QStringLiteral("Text");
}

void TBTTextDisplay::SetUpElement()
{
    // Puts the linked numeric element into its text mode and shows the start word.
    if (auto *e = Element<NumDisplayFace>()) {
        e->SetTextDisplay();
        e->SetNDUserText(StartWord());
    }
}

void TBTTextDisplay::SimStart()
{
    if (auto *e = m_element.Resolve(*this))
        e->SetNDUserText(StartWord());
}

void TBTTextDisplay::Calculate()
{
    // Inputs 0 to 3 pick the text. For example, inputs 0 and 1 high choose Texts[3].
    const QString &text = Texts[size_t(Nibble(*this))];
    if (auto *e = m_element.Get(*this); e && text != e->GetNDUserText())
        e->SetNDUserText(text);
}

int TBTTextDisplay::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(GetLabel());
    d->SetHelpContext(18035);
    d->AddCaption(Translator::Translate(QStringLiteral("Text")));
    // The dialog edits copies. After ShowModal they are written back, cut to kMaxText characters,
    // whatever result the dialog returns.
    std::array<QString, kTexts> rows = Texts;
    for (int i = 0; i < kTexts; ++i)
        d->AddEdit(QStringLiteral("E = %1").arg(i), rows[size_t(i)], 180, kMaxText);
    QString label = Label;
    bool adjustable = RunTimeAdjustable;
    // The name and run-time rows appear only when EditorRowsShown is true, and they are written
    // back under the same test.
    if (EditorRowsShown()) {
        d->AddCaption(Translator::Translate(QStringLiteral("Optionen")));
        d->AddEdit(Translator::Translate(QStringLiteral("Name")), label, 120);
        d->AddCheck(Translator::Translate(QStringLiteral("Zur Laufzeit einstellbar")), adjustable);
    }
    const int result = d->ShowModal();
    for (int i = 0; i < kTexts; ++i)
        Texts[size_t(i)] = rows[size_t(i)].left(kMaxText);
    if (EditorRowsShown()) {
        SetLabel(label);
        RunTimeAdjustable = adjustable;
    }
    return result;
}

void TBTTextDisplay::SaveToStream(ValueWriter &w) const
{
    TFrontComponent::SaveToStream(w);
    // The sixteen texts follow the base record, each limited to kMaxText. LoadFromStream reads
    // them back in the same order with the same limit.
    for (const QString &t : Texts)
        w.WriteRawShortString(t, kMaxText);
}

void TBTTextDisplay::LoadFromStream(ValueReader &r, int version)
{
    TFrontComponent::LoadFromStream(r, version);
    std::array<QString, kTexts> texts;
    for (QString &t : texts)
        t = r.ReadRawShortString(kMaxText);
    // Texts is replaced as a whole only after all sixteen have been read.
    Texts = texts;
}

void TBTTextDisplay::DrawSymbol(QPainter &p)
{
    const QPoint c = BodyCentre();
    const QRect box(QPoint(c.x() - 35, c.y() - 32), QPoint(c.x() + 35, c.y() + 6));
    Box(p, box, *this);
    CentredText(p, box, QStringLiteral("TXT"), 32, false, Tone(kSilver));
}

// --- ASCII display -----------------------------------------------------------------------------

TBTASCII_Display::TBTASCII_Display() : TFrontComponent(kAscii) {}

void TBTASCII_Display::SimStart()
{
    if (auto *e = m_element.Resolve(*this))
        e->ClearText();
    m_clock = false;
    m_latched = 0;
}

void TBTASCII_Display::Calculate()
{
    const bool clock = ReadInputBit(8);
    auto *e = m_element.Get(*this);
    // While input 9 (/CLR) is low, the display and the latch are cleared on every step. The clock
    // is still tracked, so releasing /CLR during a clock level does not count as an edge.
    if (!ReadInputBit(9)) {
        if (e)
            e->ClearText();
        m_latched = 0;
        m_clock = clock;
        return;
    }
    if (clock == m_clock)
        return;
    m_clock = clock;
    // A rising clock latches D0 to D7, with input 0 as the low bit. A falling clock writes the
    // latched code, and a latched 0 writes nothing. For example, D0 and D6 high latch 65.
    if (clock) {
        m_latched = 0;
        for (int i = 0; i < 8; ++i)
            m_latched |= ReadInputBit(i) ? 1 << i : 0;
    } else if (m_latched != 0 && e) {
        e->WriteChar(m_latched);
    }
}

void TBTASCII_Display::DrawSymbol(QPainter &p)
{
    const QPoint c = BodyCentre();
    const QRect box(QPoint(c.x() - 35, c.y() - 32), QPoint(c.x() + 35, c.y() + 6));
    Box(p, box, *this);
    CentredText(p, box, QStringLiteral("TXT"), 32, false, Tone(kSilver));
}
