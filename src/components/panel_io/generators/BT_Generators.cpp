/*
 * Implements the panel's signal sources: a function generator with five waveforms drawn from one
 * phase, a pulse generator with separate high and low times, a ramp generator started by its run
 * input, a random value source with one analogue or several digital outputs, and a constant high
 * output. The timed ones take the counter at SimStart and in each Calculate add the seconds since
 * the previous call, so their outputs follow elapsed time rather than the number of steps. The
 * descriptions below supply designator, pin names and symbol text.
 */
#include "components/panel_io/generators/BT_Generators.h"
#include "components/logic/DigitalSupport.h"
#include "components/logic/PinCounts.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const TComponentDescription kFkt{"TBTFktGenerator",
                                 {"Signalgenerator", "Signal generator", "Générateur\rde signal"},
                                 "SG", "", "f A", "DWN RUP TRI REC SIN", false, 18445};
// Calculate reads input 0 (TH) as the high time and input 1 (TL) as the low time, both in seconds.
const TComponentDescription kPulse{"TBTPulse",
                                   {"Pulsgenerator", "Pulse generator", "Générateur\rde impulsion"},
                                   "PG", "", "TH TL", "CLK", false, 18296};
const TComponentDescription kRamp{"TBTRampenGenerator", {"Rampengenerator", "Ramp generator", "Rampe"},
                                  "RG", "", "Y1 Y2 T Y0 |RUN", "RUN T Y", false, 18446};
const TComponentDescription kRandom{"TBTRandom", {"Random\rZufallswert", "Random", "Aléatoire"},
                                    "RND", "?", "", "A", true, 18545};
const TComponentDescription kVcc{"TBTVcc", {"Vcc (+5V)", "Vcc (+5V)", "Vcc (+5V)"}, "", "+", "", "", false, 18530};

double Seconds(int64_t from, int64_t to)
{
    // The counter difference from digital::CounterSeconds, as a double.
    return double(digital::CounterSeconds(from, to));
}

} // namespace

// --- Signal generator ---------------------------------------------------------

TBTFktGenerator::TBTFktGenerator() : TDescribedComponent(kFkt)
{
    // The designator follows the language the component is made in.
    SetPraefix(Sprachen::Pick(QStringLiteral("SG"), QStringLiteral("SG"), QStringLiteral("GS")));
}

void TBTFktGenerator::SimStart()
{
    WriteOutputValue(DWN, 0);
    // The first Calculate measures from here, so the phase starts at 0 with the run.
    LastCounter = digital::CounterNow();
    PhaseTime = 0;
}

void TBTFktGenerator::Calculate()
{
    const int64_t now = digital::CounterNow();
    // Accumulated elapsed time within the current period.
    PhaseTime += Seconds(LastCounter, now);
    double f = double(ReadInputValue(0));
    if (!(f >= kMinFrequency)) // NaN as well
        f = kMinFrequency;
    const Extended a = ReadInputValue(1);
    const double period = 1 / f;
    // Example: f = 2 gives period 0.5; PhaseTime 0.6 becomes 0.1, so x = 0.2.
    if (PhaseTime > period)
        PhaseTime -= period;
    const Extended x = PhaseTime / period;
    // Worked for a = 5, x = 0.25: q = 1.25, SIN 5, REC 5, TRI 0, RUP -2.5, DWN 2.5; at x = 0.75:
    // SIN -5, REC -5, TRI 4·(5 - 3.75) - 5 = 0, RUP 2.5, DWN -2.5.
    const Extended q = a * x;
    const Extended sine = a * std::sin(2 * std::numbers::pi_v<long double> * x);
    WriteOutputValue(SIN, sine);
    // Square and triangle switch halves on the sign of the sine, at x = 0.5; the triangle rises
    // from -a to a over the first half and falls back over the second, giving a at x = 0.5 from
    // both branches.
    if (sine >= 0) {
        WriteOutputValue(REC, a);
        WriteOutputValue(TRI, 4 * q - a);
    } else {
        WriteOutputValue(REC, -a);
        WriteOutputValue(TRI, 4 * (a - q) - a);
    }
    // RUP rises from -a to a over one period and DWN falls from a to -a.
    WriteOutputValue(RUP, 2 * q - a);
    WriteOutputValue(DWN, a - 2 * q);
    LastCounter = now;
}

void TBTFktGenerator::DrawSymbol(QPainter &canvas)
{
    // Beside each output a small picture of its waveform.
    const int x = Mirrored ? Body.Left + 12 : Body.Right - 42;
    for (int i = 0; i < OutputCount; ++i) {
        const QPoint o(x, Output(i).Y);
        switch (i) {
        case DWN: digital::DrawSymbolLine(canvas, o, {{0, -8}, {15, 8}, {15, -8}, {30, 8}}); break;
        case RUP: digital::DrawSymbolLine(canvas, o, {{0, 8}, {15, -8}, {15, 8}, {30, -8}}); break;
        case TRI: digital::DrawSymbolLine(canvas, o, {{0, 8}, {8, -8}, {15, 8}, {23, -8}, {30, 8}}); break;
        case REC:
            digital::DrawSymbolLine(canvas, o, {{0, 8}, {0, -8}, {15, -8}, {15, 8}, {30, 8}, {30, -8}});
            break;
        default: {
            QPolygon wave;
            // The SIN picture samples one full sine cycle every 2 pixels over 30 pixels, 8 pixels
            // high.
            for (int k = 0; k <= 30; k += 2)
                wave << o + QPoint(k, -int(std::lround(8 * std::sin(k * 2 * std::numbers::pi / 30))));
            QPen pen = canvas.pen();
            pen.setWidth(2);
            canvas.setPen(pen);
            canvas.drawPolyline(wave);
            break;
        }
        }
    }
}

// --- Pulse generator ----------------------------------------------------------

TBTPulse::TBTPulse() : TDescribedComponent(kPulse) {}

void TBTPulse::SimStart()
{
    WriteOutputBit(0, false);
    State = false;
    Accumulated = 0;
    LastCounter = digital::CounterNow();
}

void TBTPulse::Calculate()
{
    const int64_t now = digital::CounterNow();
    Accumulated += Seconds(LastCounter, now);
    // Negative times count as 0.
    const double th = std::max(0.0, double(ReadInputValue(0)));
    const double tl = std::max(0.0, double(ReadInputValue(1)));
    // The remainder carries over, so irregular steps keep the mean period.
    if (State) {
        // Example: th = 0.3 with steps of 0.2: after two steps 0.4 > 0.3, the output goes low and
        // 0.1 carries into the low time. The output changes at most once per call, so a zero time
        // still lasts one call.
        if (Accumulated > th) {
            Accumulated -= th;
            State = false;
            WriteOutputBit(0, false);
        }
    } else if (Accumulated > tl) {
        Accumulated -= tl;
        State = true;
        WriteOutputBit(0, true);
    }
    LastCounter = now;
}

void TBTPulse::DrawSymbol(QPainter &canvas)
{
    const QPoint o(BodyCentre().x(), Body.Top);
    digital::DrawSymbolLine(canvas, o,
                            {{-25, 40}, {-20, 40}, {-20, 20}, {-15, 20}, {-15, 40}, {0, 40}, {0, 20}, {5, 20},
                             {5, 40}, {20, 40}, {20, 20}, {25, 20}});
}

// --- Ramp generator -----------------------------------------------------------

TBTRampenGenerator::TBTRampenGenerator() : TDescribedComponent(kRamp) {}

void TBTRampenGenerator::SimStart()
{
    WriteOutputBit(RunOut, false);
    StartCounter = digital::CounterNow();
    RampTime = 0;
    Running = false;
    LastRun = false;
}

void TBTRampenGenerator::Calculate()
{
    const bool run = ReadInputBit(RunIn);
    // A change of the run input is handled alone in its call: its fall starts a ramp and latches
    // Y1, Y2 and T, its rise stops a running ramp.
    if (run != LastRun) {
        LastRun = run;
        if (!run) {
            StartCounter = digital::CounterNow();
            Running = true;
            WriteOutputBit(RunOut, true);
            Y1 = ReadInputValue(Y1In);
            Y2 = ReadInputValue(Y2In);
            T = ReadInputValue(TIn);
        } else if (Running) {
            Running = false;
            WriteOutputBit(RunOut, false);
        }
        return;
    }
    if (Running) {
        RampTime = Seconds(StartCounter, digital::CounterNow());
        // Example: Y1 = 0, Y2 = 10, T = 2 gives Y = 2.5 after 0.5 s; T == 0 goes straight to Y2
        // instead of dividing by zero.
        if (T >= RampTime) {
            WriteOutputValue(YOut, T == 0 ? Y2 : Y1 + (RampTime / T) * (Y2 - Y1));
            WriteOutputValue(TOut, RampTime);
        } else {
            // After the ramp ends, YOut keeps its last value for this call, and from the next call
            // on it follows Y0 again.
            WriteOutputBit(RunOut, false);
            Running = false;
            WriteOutputValue(TOut, T);
        }
        return;
    }
    WriteOutputValue(YOut, ReadInputValue(Y0In));
}

void TBTRampenGenerator::DrawSymbol(QPainter &canvas)
{
    const QPoint o(BodyCentre().x(), Body.Top);
    digital::DrawSymbolLine(canvas, o, {{-25, 45}, {-10, 45}, {-10, 40}, {15, 15}, {15, 45}, {25, 45}});
}

// --- Random value -------------------------------------------------------------

TBTRandom::TBTRandom() : TDescribedComponent(kRandom) {}

// The smallest count b from 1 to 31 with 2^b > maximum. Example: maximum 5 gives 3, maximum 8
// gives 4, and any maximum of 1 or less gives 1.
int TBTRandom::BitCount(int maximum)
{
    int bits = 1;
    while (bits < 31 && (int64_t(1) << bits) <= maximum)
        ++bits;
    return bits;
}

void TBTRandom::NameOutputPins()
{
    if (!Digital) {
        NamePins(Outputs, {QStringLiteral("A")});
        return;
    }
    // Output 0 is named for the highest bit, matching the bit order Calculate writes.
    for (int i = 0; i < OutputCount; ++i)
        Output(i).SetName(QStringLiteral("B") + QString::number(OutputCount - 1 - i));
}

void TBTRandom::ApplyMode()
{
    const int count = Digital ? BitCount(Maximum) : 1;
    // When the count stays, the names are still redone: with Maximum 1 both modes use one output,
    // yet the name changes between A and B0.
    if (count != OutputCount)
        SetOutputCount(count);
    else
        NameOutputPins();
}

void TBTRandom::SimStart()
{
    // The seed mixes the counter with std::random_device, so runs draw different sequences.
    m_random.seed(uint64_t(digital::CounterNow()) ^ uint64_t(std::random_device{}()));
    StepCounter = 0;
}

void TBTRandom::Calculate()
{
    // A new value comes only every kStepsPerValue calls; the outputs hold in between.
    if (++StepCounter < kStepsPerValue)
        return;
    StepCounter = 0;
    if (!Digital) {
        const Extended r = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
        // Example: Minimum -5 and Maximum 5 give values from -5 to 5.
        WriteOutputValue(0, r * std::abs(Extended(Maximum) - Minimum) + Minimum);
        return;
    }
    // A maximum of one below the minimum leaves no value to draw: the
    // minimum itself.
    const int64_t span = std::abs(int64_t(Maximum) - Minimum + 1);
    // Example: Minimum 2 and Maximum 5 give span 4, k from 0 to 3, values 2 to 5.
    const int64_t k = span > 0 ? std::uniform_int_distribution<int64_t>(0, span - 1)(m_random) : 0;
    const int32_t v = int32_t(Minimum + k);
    for (int i = 0; i < OutputCount; ++i) {
        const int bit = OutputCount - 1 - i;
        // Example: three outputs and v = 5 (binary 101) set outputs 0 and 2 high; a negative v
        // puts its two's-complement low bits out.
        WriteOutputBit(i, (uint32_t(v) >> bit) & 1u);
    }
}

int TBTRandom::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    int32_t mode = Digital ? 1 : 0;
    dialog->AddCombo(Sprachen::Pick(QStringLiteral("Ausgang"), QStringLiteral("Output"), QStringLiteral("Sortie")), mode,
                     90,
                     {Sprachen::Pick(QStringLiteral("Analog"), QStringLiteral("Analogue"), QStringLiteral("Analogique")),
                      Sprachen::Pick(QStringLiteral("Digital"), QStringLiteral("Digital"), QStringLiteral("Digitale"))});
    const QString range = Sprachen::Pick(QStringLiteral("Bereich"), QStringLiteral("Range"), QStringLiteral("Gamme"));
    dialog->AddSpin(range + QStringLiteral(" [min]"), Minimum, 64, kRangeLimit, -kRangeLimit);
    dialog->AddSpin(range + QStringLiteral(" [max]"), Maximum, 64, kRangeLimit, -kRangeLimit);
    const int result = dialog->ShowModal();
    // Combo index 1 means digital; the range is clamped and the outputs resized whatever the
    // dialog returned.
    Digital = mode == 1;
    Minimum = std::clamp(Minimum, -kRangeLimit, kRangeLimit);
    Maximum = std::clamp(Maximum, -kRangeLimit, kRangeLimit);
    ApplyMode();
    return result;
}

QString TBTRandom::GetHint() const
{
    return TDescribedComponent::GetHint() + QLatin1Char('\r') +
           (Digital ? QStringLiteral("digital")
                    : QString::number(Minimum) + QStringLiteral("...") + QString::number(Maximum));
}

void TBTRandom::SaveToStream(ValueWriter &writer) const
{
    TDescribedComponent::SaveToStream(writer);
    writer.WriteBoolean(Digital);
    writer.WriteInteger(Minimum);
    writer.WriteInteger(Maximum);
}

void TBTRandom::LoadFromStream(ValueReader &reader, int version)
{
    TDescribedComponent::LoadFromStream(reader, version);
    Digital = reader.ReadBoolean();
    Minimum = reader.ReadInteger();
    Maximum = reader.ReadInteger();
    // Pins are renamed after loading, since Digital and Maximum decide their names.
    NameOutputPins();
}

void TBTRandom::CheckPinCounts()
{
    // The bounds 1 and 31 match the range of output counts BitCount gives.
    ClampPinCounts(*this, 0, 0, 1, 31);
}

void TBTRandom::DrawSymbol(QPainter &canvas)
{
    CentredWord(canvas, 40, 24);
}

// --- Constant source ----------------------------------------------------------

TBTVcc::TBTVcc() : TDescribedComponent(kVcc)
{
    // One output; CheckPinCounts keeps it at exactly one.
    SetOutputCount(1);
}

void TBTVcc::NameOutputPins()
{
    // A bare output line.
    for (int i = 0; i < OutputCount; ++i)
        Output(i).SetName(QString());
}

void TBTVcc::CheckPinCounts()
{
    ClampPinCounts(*this, 0, 0, 1, 1);
}

void TBTVcc::SimStart()
{
    // Drives the one output high at the start of each run.
    WriteOutputBit(0, true);
}

void TBTVcc::DrawSymbol(QPainter &canvas)
{
    CentredWord(canvas, 80, 46);
}
