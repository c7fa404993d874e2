/*
 * Implements the component base: the body and pin positions, which follow from position, counts
 * and mirroring; the record it writes and reads, with range checks; pin-count changes, which
 * rebuild the pin blocks; and the rarer pin value paths (word clamp, text reads, several outputs
 * on one net). UpdateLayout is the only place pin coordinates are set, so every setter that moves
 * the component or changes its counts or mirroring calls it. Pin naming is virtual and runs after
 * construction and after each load.
 */
#include "core/model/Iobt.h"
#include "core/paint/Fonts.h"
#include "core/program/MainState.h"
#include "core/text/Numbers.h"
#include "core/sheet/Platine.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/model/Segment.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include <QPainter>
#include <algorithm>

namespace {

// More pins than any component can carry; a count beyond it in a file is
// damage, not a design.
constexpr int kMaxPinCount = 1024;

// Throws StreamError with the message Sprachen::Pick returns from its three translations, so a
// negative count or one above kMaxPinCount stops the load before any pin block is allocated.
void CheckPinCount(int n)
{
    if (n < 0 || n > kMaxPinCount) {
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Lesefehler: ungültige Pinanzahl %1").arg(n),
            QStringLiteral("Read error: invalid pin count %1").arg(n),
            QStringLiteral("Erreur de lecture : nombre de broches invalide %1").arg(n)));
    }
}

// Far beyond the 20000-unit sheet: positions past it are damage, and the
// layout arithmetic on them would overflow.
constexpr int kMaxCoordinate = 1000000;

// Returns the value unchanged when it lies within plus or minus kMaxCoordinate and throws
// otherwise, so the loader checks and assigns in one expression.
int CheckCoordinate(int v)
{
    if (v < -kMaxCoordinate || v > kMaxCoordinate) {
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Lesefehler: ungültige Position %1").arg(v),
            QStringLiteral("Read error: invalid position %1").arg(v),
            QStringLiteral("Erreur de lecture : position invalide %1").arg(v)));
    }
    return v;
}

} // namespace

TIOBauteil::TIOBauteil()
{
    // Starts at 300,300; with no pins, UpdateLayout still counts one row and gives a 100 by 80
    // body.
    m_kind = Kind::Component;
    X = 300;
    Y = 300;
    UpdateLayout();
    SetNumber(0);
    SetMirrored(false);
    HelpId = 1000;
}

TIOBauteil::~TIOBauteil() = default;

void TIOBauteil::AfterConstruction()
{
    TBauteil::AfterConstruction();
    // The pins a base class's constructor made were named by that base's
    // naming (the object was not yet of its own class): the class names
    // them now.
    NameInputPins();
    NameOutputPins();
    // The label takes BiboName of the most derived class, which virtual dispatch reaches only now.
    SetLabel(BiboName());
}

void TIOBauteil::SetSelected(bool flag)
{
    Selected = flag;
    // Only pins with a Stub segment pass the selection on, and each stub is redrawn when the
    // component sits on a sheet.
    for (const PinList *list : {&Inputs, &Outputs}) {
        for (const auto &pin : *list) {
            if (!pin->Stub)
                continue;
            TSegment *stub = pin->Stub;
            stub->Selected = flag;
            if (Sheet)
                Sheet->RedrawObject(stub);
        }
    }
}

bool TIOBauteil::HitTest(const QPoint &point, const QTransform &toDevice) const
{
    const TRect b = GetBounds();
    // The bounds are mapped to the device, so point must be in device coordinates; under rotation,
    // mapRect gives the enclosing rectangle.
    const QRectF device = toDevice.mapRect(QRectF(b.Left, b.Top, b.Width(), b.Height()));
    return device.contains(QPointF(point));
}

void TIOBauteil::MoveBy(int dx, int dy)
{
    X += dx;
    Y += dy;
    UpdateLayout();
}

TRect TIOBauteil::GetBounds() const
{
    // The body grows by 8 on every side, plus 60 units on each side that has pins, to cover pin
    // lines and names; for example, an unmirrored component with only inputs gains 60 on the left.
    // A component without pins also gains 60 on the left.
    TRect r = Body.Inflated(8);
    const bool inputsLeft = !Mirrored;
    if (InputCount > 0) {
        if (inputsLeft)
            r.Left -= 60;
        else
            r.Right += 60;
    }
    if (OutputCount > 0) {
        if (inputsLeft)
            r.Right += 60;
        else
            r.Left -= 60;
    }
    if (InputCount == 0 && OutputCount == 0)
        r.Left -= 60;
    return r;
}

void TIOBauteil::SaveToStream(ValueWriter &writer) const
{
    TBauteil::SaveToStream(writer);
    writer.WriteInteger(X);
    writer.WriteInteger(Y);
    writer.WriteInteger(InputCount);
    writer.WriteInteger(OutputCount);
    writer.WriteBoolean(Mirrored);
    for (const auto &pin : Inputs)
        writer.WriteBoolean(pin->Inverted);
    for (const auto &pin : Outputs)
        writer.WriteBoolean(pin->Inverted);
    // When Release::WriteVersion is below 40, the record ends after the inversion flags;
    // LoadFromStream splits on version 40 the same way.
    if (Release::WriteVersion() < 40)
        return; // the older record ends after the pin flags
    writer.WriteBoolean(RunTimeAdjustable);
    writer.WriteString(RecordLabel());
}

void TIOBauteil::LoadFromStream(ValueReader &reader, int version)
{
    TBauteil::LoadFromStream(reader, version);
    // Fields are read in the order SaveToStream writes them.
    X = CheckCoordinate(reader.ReadInteger());
    Y = CheckCoordinate(reader.ReadInteger());
    const int inputs = reader.ReadInteger();
    // Each count is checked before SetInputCount or SetOutputCount allocates for it.
    CheckPinCount(inputs);
    SetInputCount(inputs);
    const int outputs = reader.ReadInteger();
    CheckPinCount(outputs);
    SetOutputCount(outputs);
    // Counts that did not change kept the pins as they were: they are
    // named by the class as a record's pins are.
    NameInputPins();
    NameOutputPins();
    SetMirrored(reader.ReadBoolean());
    // Records before version 3 carry no inversion flags, so every pin, including a pin kept from
    // before the load, is reset to uninverted.
    if (version >= 3) {
        for (auto &pin : Inputs)
            pin->Inverted = reader.ReadBoolean();
        for (auto &pin : Outputs)
            pin->Inverted = reader.ReadBoolean();
    } else {
        for (const PinList *list : {&Inputs, &Outputs})
            for (const auto &pin : *list)
                pin->Inverted = false;
    }
    // Before version 40 there is no adjustable flag or label, and the label falls back to the
    // library name. While MainState::LibraryLoading is set, the stored label is read but dropped,
    // so the label already set stays.
    if (version < 40) {
        RunTimeAdjustable = false;
        SetLabel(BiboName());
    } else {
        RunTimeAdjustable = reader.ReadBoolean();
        const QString label = reader.ReadString();
        if (!MainState::LibraryLoading)
            SetLabel(label);
    }
    // Lays out once more with every loaded field in place.
    UpdateLayout();
}

QString TIOBauteil::GetHint() const
{
    // Lines are joined with '\r': a designator line when there is a prefix, then the label when it
    // differs from the library name, then the library name. For example, prefix "U", number 3 and
    // a label equal to "AND" give "U 3\rAND".
    QString hint;
    if (!Praefix.isEmpty())
        hint += Praefix + QLatin1Char(' ') + QString::number(Number) + QLatin1Char('\r');
    const QString bibo = BiboName();
    const QString label = GetLabel();
    if (label != bibo)
        hint += label + QLatin1Char('\r');
    return hint + bibo;
}

// Empty defaults for components with no step of their own and no start state.
void TIOBauteil::Calculate() {}
void TIOBauteil::SimStart() {}

void TIOBauteil::SetInputCount(int n)
{
    // The changing hook runs before the count is compared, so it runs even when the count stays
    // the same, while the changed hook runs only after a real change.
    if (OnPinCountChanging)
        OnPinCountChanging(this);
    n = std::max(n, 0);
    if (n == InputCount)
        return;
    InputCount = n;
    // The entries are cleared before reset frees the old block, so no entry refers to a freed pin;
    // every pin of the old block is lost with all its state.
    Inputs.clear();
    m_inputBlock.reset(n > 0 ? new TBauteilPin[size_t(n)] : nullptr);
    Inputs.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        TBauteilPin &pin = m_inputBlock[size_t(i)];
        // Default names E0, E1 and so on, which the class's NameInputPins may then replace.
        pin.SetName(QStringLiteral("E%1").arg(i));
        Inputs.emplace_back(&pin);
    }
    NameInputPins();
    UpdateLayout();
    if (OnPinCountChanged)
        OnPinCountChanged(this);
}

void TIOBauteil::SetOutputCount(int n)
{
    if (OnPinCountChanging)
        OnPinCountChanging(this);
    n = std::max(n, 0);
    if (n == OutputCount)
        return;
    OutputCount = n;
    Outputs.clear();
    m_outputBlock.reset(n > 0 ? new TBauteilPin[size_t(n)] : nullptr);
    Outputs.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        TBauteilPin &pin = m_outputBlock[size_t(i)];
        // Default names A0, A1 and so on, which the class's NameOutputPins may then replace.
        pin.SetName(QStringLiteral("A%1").arg(i));
        Outputs.emplace_back(&pin);
    }
    NameOutputPins();
    UpdateLayout();
    if (OnPinCountChanged)
        OnPinCountChanged(this);
}

void TIOBauteil::NameInputPins() {}
void TIOBauteil::NameOutputPins() {}

void TIOBauteil::SimStop()
{
    // A virtual call, so stopping puts the component back into the state its own SimStart gives.
    SimStart();
}

void TIOBauteil::PrepareSim() {}

int TIOBauteil::BodyWidth() const
{
    // For example, 4 pins on the busier side give a width of 100, 6 give 140 and 9 give 160.
    const int m = std::max(InputCount, OutputCount);
    if (m < 5)
        return 100;
    if (m <= 8)
        return 140;
    return 160;
}

void TIOBauteil::SetNumber(int n)
{
    Number = n;
}

QString TIOBauteil::BiboName() const
{
    return QString();
}

QString TIOBauteil::GetLabel() const
{
    return Label;
}

void TIOBauteil::SetLabel(const QString &text)
{
    Label = text;
    // Carriage returns become spaces, because GetHint separates its lines with '\r'.
    Label.replace(QLatin1Char('\r'), QLatin1Char(' '));
}

void TIOBauteil::SetFrontElement(TFP_Element *element)
{
    FrontElement = element;
}

void TIOBauteil::SetMirrored(bool flag)
{
    Mirrored = flag;
    UpdateLayout();
}

void TIOBauteil::SetPraefix(const QString &praefix)
{
    Praefix = praefix.left(kMaxPraefixLength);
}

void TIOBauteil::UpdateLayout()
{
    Body.Left = X;
    Body.Top = Y;
    // At least one row; the body is 40 units high per row plus one extra row, so 3 pins give a
    // height of 160.
    const int m = std::max({InputCount, OutputCount, 1});
    Body.Right = X + BodyWidth();
    Body.Bottom = Y + 40 * (m + 1);

    auto place = [&](PinList &pins, int x, bool reversed) {
        const int n = int(pins.size());
        if (n == 0)
            return;
        // Spreads the pins over the body height: the offset from the top is (2m+2)/(n+1), rounded,
        // times PinGrid, and each further pin sits 40 lower. For example, m = 3 and n = 1 give 4
        // times PinGrid.
        const int offset = int(Num::Round(Extended(2 * m + 2) / Extended(n + 1))) * PinGrid;
        for (int i = 0; i < n; ++i) {
            // A reversed list is placed last pin first, so its last pin gets the top position.
            TBauteilPin &pin = *pins[size_t(reversed ? n - 1 - i : i)];
            pin.X = x;
            pin.Y = Y + offset + 40 * i;
            pin.Length = 40;
        }
    };
    // Unmirrored, inputs stand 40 units left of the body and outputs 40 right; mirroring swaps the
    // sides, and the list on the right side is always the one placed reversed.
    if (!Mirrored) {
        place(Inputs, Body.Left - 40, false);
        place(Outputs, Body.Right + 40, true);
    } else {
        place(Inputs, Body.Right + 40, true);
        place(Outputs, Body.Left - 40, false);
    }
}

void TIOBauteil::DrawBodyText(QPainter &canvas, const QString &text, TColor colour) const
{
    // save and restore enclose the font, pen and background-mode changes below.
    canvas.save();
    QFont font = Fonts::WinFont(QStringLiteral("ARIAL"), 32);
    canvas.setFont(font);
    // The text runs vertically, so it must fit the body height less 75 units; h is measured once,
    // at size 32.
    const int limit = Body.Height() - 75;
    int height = 32;
    const int h = canvas.fontMetrics().height();
    int w = canvas.fontMetrics().horizontalAdvance(text);
    // Shrinks from 32 one step at a time until the width fits or the height reaches 5; one further
    // step down follows the loop.
    while (w > limit && height > 5) {
        --height;
        Fonts::SetWinHeight(font, height);
        canvas.setFont(font);
        w = canvas.fontMetrics().horizontalAdvance(text);
    }
    --height;
    Fonts::SetWinHeight(font, height);
    canvas.setFont(font);
    w = canvas.fontMetrics().horizontalAdvance(text);
    canvas.setPen(Ink(Selected ? QColor(255, 0, 0) : Colors::ToQColor(colour)));
    canvas.setBackgroundMode(Qt::TransparentMode);
    // A text still too wide at the smallest size is not drawn.
    if (w <= limit) {
        const int cx = (Body.Left + Body.Right) / 2;
        const int cy = (Body.Top + Body.Bottom) / 2;
        // Turned 90 degrees about a point near the body centre and shifted by half the width, so
        // the text is centred along the body height.
        TextOutRotated(canvas, cx - h / 2, cy - 10 + w / 2, 90, text);
    }
    canvas.restore();
}

Extended TIOBauteil::TextNumber(const TBauteilPin &driver)
{
    return Publics::TextToFloat(driver.Text);
}

int TIOBauteil::ReadInputWord(int i) const
{
    // Clamped to 0..65535 before rounding; for example, 70000 gives 65535, -3 gives 0 and 12.6
    // gives 13.
    Extended v = ReadInputValue(i);
    if (v > 65535)
        v = 65535;
    if (v < 0)
        v = 0;
    return int(Num::Round(v)); // NaN rounds to 0
}

QString TIOBauteil::ReadInputText(int i) const
{
    const TBauteilPin &pin = Input(i);
    // An undriven input gives empty text; a text driver gives its text, and any other driver gives
    // its value through FloatToText.
    if (!pin.Driver)
        return QString();
    if (pin.Driver->IsTextPin())
        return pin.Driver->Text;
    return Publics::FloatToText(pin.Driver->Value);
}

void TIOBauteil::WriteWiredOr(TBauteilPin &pin, Extended level)
{
    // Stores this output's own level, then gives every output on the net 5 if any own level is
    // above 2.5, else 0. WriteOutputBit comes here only with two or more outputs on the net.
    pin.OwnValue = level;
    const bool any = std::any_of(pin.NetOutputs.begin(), pin.NetOutputs.end(),
                                 [](const TBauteilPin *p) { return p->OwnValue > 2.5L; });
    for (TBauteilPin *p : pin.NetOutputs)
        p->Value = any ? 5.0L : 0.0L;
}

void TIOBauteil::WriteSum(TBauteilPin &pin, Extended v)
{
    // Every output on the net gets the sum of all their own values; for example, own values 1.5
    // and 2 put 3.5 on both.
    pin.OwnValue = v;
    Extended sum = 0;
    for (const TBauteilPin *p : pin.NetOutputs)
        sum += p->OwnValue;
    for (TBauteilPin *p : pin.NetOutputs)
        p->Value = sum;
}

void TIOBauteil::WriteOutputText(int i, const QString &s)
{
    Output(i).SetText(s);
}

void TextOutRotated(QPainter &canvas, int x, int y, int angle, const QString &text)
{
    canvas.save();
    // Takes the canvas font's pixel size, or 12 when the font has none, and passes it to WinFont
    // negated.
    QFont font = Fonts::WinFont(QStringLiteral("Arial"), canvas.font().pixelSize() > 0 ? -canvas.font().pixelSize() : -12);
    font.setWeight(QFont::Normal);
    canvas.setFont(font);
    // Drawing at the ascent after the turn puts the top of the text, rather than its baseline, at
    // (x, y).
    const int ascent = canvas.fontMetrics().ascent();
    canvas.translate(x, y);
    // With the y axis pointing down, a positive rotate turns clockwise, so -angle gives the
    // counter-clockwise turn.
    canvas.rotate(-angle);
    canvas.drawText(0, ascent, text);
    canvas.restore();
}
