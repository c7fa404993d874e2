/*
 * Four square-wave generators that share TBTClock. Each one's description table supplies its
 * prefix, help id, input count and library names. TBTTaktgeber and TBTTaktgeber_ES flip State in
 * RefreshDisplay, counted in display ticks, and only copy State to the output in Calculate.
 * TBTHiTakt and TBTVCO flip State inside Calculate: they compare the seconds elapsed since Base,
 * read from a high-resolution counter, with the due time of the next edge. SimStart resets the
 * tick count or the base before each run.
 */
#include "components/logic/BT_Taktgeber.h"
#include "components/logic/DigitalSupport.h"
#include "components/logic/PinCounts.h"
#include "core/text/Numbers.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <algorithm>
#include <cmath>

namespace {

const TClockDescription kTaktgeber{
    "G", 18270, 0, {"Taktgenerator\r0,1s...1000s", "Pulse generator\r0,1s...1000s", "Impulsion\r0,1s...1000s"}};
const TClockDescription kHiTakt{
    "G", 18275, 0, {"Taktgenerator\r1Hz...1kHz", "Pulse generator\r1Hz...1kHz", "Impulsion\r1Hz...1kHz"}};
const TClockDescription kTaktgeberES{"G",
                                     18285,
                                     1,
                                     {"Takt, einstellbar\r0,1s...1000s", "Pulse, adjustable\r0,1s...1000s",
                                      "Impulsion ajustable\r0,1s...1000s"}};
const TClockDescription kVCO{"VCO",
                             18290,
                             1,
                             {"Takt, einstellbar\r0.01Hz...1kHz", "Pulse, adjustable\r0.01Hz...1kHz",
                              "Impulsion ajustable\r0.01Hz...1kHz"}};

} // namespace

// Only a reference to the description is kept, so it must outlive the component; the descriptions
// here are namespace-scope constants.
TBTClock::TBTClock(const TClockDescription &description) : m_description(description)
{
    SetInputCount(description.Inputs);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QString::fromLatin1(description.Praefix));
    HelpId = description.HelpId;
}

void TBTClock::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("f")});
}

void TBTClock::NameOutputPins()
{
    // The fixed clocks show a bare output line.
    NamePins(Outputs, {m_description.Inputs > 0 ? QStringLiteral("CLK") : QString()});
}

QString TBTClock::BiboName() const
{
    const auto &names = m_description.BiboNames;
    return Sprachen::Pick(QString::fromUtf8(names[0]), QString::fromUtf8(names[1]), QString::fromUtf8(names[2]));
}

void TBTClock::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    // Runs after the base load so that the pin counts read from the record go through
    // ClampPinCounts with the description's input count as both bounds and exactly one output.
    ClampPinCounts(*this, m_description.Inputs, m_description.Inputs, 1, 1);
}

void TBTClock::DrawSymbol(QPainter &canvas)
{
    // The points, measured from the top centre of the body, trace a square wave between y 20 and
    // 40 with 10-unit half periods.
    const QPoint origin(BodyCentre().x(), Body.Top);
    digital::DrawSymbolLine(canvas, origin,
                            {{-25, 20}, {-20, 20}, {-20, 40}, {-10, 40}, {-10, 20}, {0, 20}, {0, 40},
                             {10, 40}, {10, 20}, {20, 20}, {20, 40}, {25, 40}});
}

// ---------------------------------------------------------------------------

TBTTaktgeber::TBTTaktgeber() : TBTClock(kTaktgeber)
{
    HasProperties = true;
    OnDisplayList = true;
}

void TBTTaktgeber::SaveToStream(ValueWriter &writer) const
{
    TBTClock::SaveToStream(writer);
    writer.WriteInteger(Interval);
}

void TBTTaktgeber::LoadFromStream(ValueReader &reader, int version)
{
    TBTClock::LoadFromStream(reader, version);
    // Read after the base fields, in the same order SaveToStream wrote them.
    Interval = std::clamp(reader.ReadInteger(), kMinInterval, kMaxInterval);
}

int TBTTaktgeber::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    dialog->AddSpin(Translator::Translate(QStringLiteral("Intervall")) + QStringLiteral(" [x100ms]"), Interval, 64,
                    kMaxInterval, kMinInterval);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // Clamped again after the dialog, whatever ShowModal returned.
    Interval = std::clamp(Interval, kMinInterval, kMaxInterval);
    return result;
}

QString TBTTaktgeber::GetHint() const
{
    // Interval 5 shows "T = 500 ms", the full period.
    return TBTClock::GetHint() + QStringLiteral("\rT = ") + QString::number(Interval * 100) + QStringLiteral(" ms");
}

void TBTTaktgeber::RefreshDisplay()
{
    // "At least": an interval lowered during a run below the ticks already
    // counted ends the half period at once instead of after a wrap.
    if (++Ticks >= Interval) {
        // With Interval 3 the third call after a toggle flips State and restarts the count.
        State = !State;
        Ticks = 0;
    }
}

void TBTTaktgeber::Calculate()
{
    // The output only follows State here, so a toggle made in RefreshDisplay reaches the net at
    // the next Calculate.
    WriteOutputBit(0, State);
}

void TBTTaktgeber::SimStart()
{
    // Only the count restarts; State keeps its level from the last run.
    Ticks = 0;
}

// ---------------------------------------------------------------------------

TBTTaktgeber_ES::TBTTaktgeber_ES() : TBTClock(kTaktgeberES)
{
    OnDisplayList = true;
}

void TBTTaktgeber_ES::RefreshDisplay()
{
    // N ticks of 50 ms per half period, so an input of 1.0 gives 1.0 s.
    if (++Ticks >= Interval) {
        State = !State;
        Ticks = 0;
    }
}

void TBTTaktgeber_ES::Calculate()
{
    WriteOutputBit(0, State);
    // The interval read here only takes effect at the next RefreshDisplay.
    const Extended seconds = ReadInputValue(0);
    // NaN rounds to 0 and so to the shortest interval.
    Interval = std::clamp(Num::RoundToInt(seconds * 10), kMinInterval, kMaxInterval);
}

void TBTTaktgeber_ES::SimStart()
{
    Ticks = 0;
}

// ---------------------------------------------------------------------------

TBTHiTakt::TBTHiTakt() : TBTClock(kHiTakt)
{
    HasProperties = true;
}

void TBTHiTakt::SaveToStream(ValueWriter &writer) const
{
    TBTClock::SaveToStream(writer);
    writer.WriteInteger(Frequency);
}

void TBTHiTakt::LoadFromStream(ValueReader &reader, int version)
{
    TBTClock::LoadFromStream(reader, version);
    // A frequency of 0 would make every half period infinite.
    Frequency = std::clamp(reader.ReadInteger(), kMinFrequency, kMaxFrequency);
}

int TBTHiTakt::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    dialog->AddSpin(Translator::Translate(QStringLiteral("Frequenz")) + QStringLiteral(" [Hz]"), Frequency, 64,
                    kMaxFrequency, kMinFrequency);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    Frequency = std::clamp(Frequency, kMinFrequency, kMaxFrequency);
    return result;
}

QString TBTHiTakt::GetHint() const
{
    return TBTClock::GetHint() + QStringLiteral("\rf = ") + QString::number(Frequency) + QStringLiteral(" Hz");
}

void TBTHiTakt::Calculate()
{
    const Extended elapsed = digital::CounterSeconds(Base, digital::CounterNow());
    const Extended f = Frequency;
    // Edge k falls due k/(2f) seconds after Base; at 1000 Hz edge 3 is due at 1.5 ms. At most one
    // edge is taken per call, so a late clock catches up one call at a time.
    if (Extended(Edge) / (2 * f) > elapsed)
        return;
    State = !State;
    WriteOutputBit(0, State);
    if (++Edge >= kEdgesPerBase) {
        // The base moves on by exactly kEdgesPerBase half periods, 0.5 s at 1000 Hz, instead of to
        // the present reading.
        Base += digital::SecondsToCounts(Extended(kEdgesPerBase) / (2 * f));
        Edge = 0;
    }
}

void TBTHiTakt::SimStart()
{
    // The output starts LOW at the base reading; Edge 1 makes the first toggle due one half period
    // later.
    Base = digital::CounterNow();
    State = false;
    WriteOutputBit(0, State);
    Edge = 1;
}

// ---------------------------------------------------------------------------

TBTVCO::TBTVCO() : TBTClock(kVCO) {}

void TBTVCO::Calculate()
{
    const int64_t now = digital::CounterNow();
    double f = double(ReadInputValue(0));
    // A NaN input or one below 0.01 Hz runs the clock at 0.01 Hz; anything above 1 kHz runs it at
    // 1 kHz.
    if (std::isnan(f) || f < kMinFrequency)
        f = kMinFrequency;
    else if (f > kMaxFrequency)
        f = kMaxFrequency;
    Frequency = f;
    // For example f=2 gives 0.25 s.
    const Extended halfPeriod = 1 / (2 * Extended(f));
    if (halfPeriod > digital::CounterSeconds(Base, now))
        return;
    State = !State;
    WriteOutputBit(0, State);
    // Base moves by one half period to the due time, not to now, so lateness is not added to the
    // next edge.
    Base += digital::SecondsToCounts(halfPeriod);
}

void TBTVCO::SimStart()
{
    Base = digital::CounterNow();
    State = false;
    WriteOutputBit(0, State);
}
