/*
 * Implements three analogue transfer elements, PT1, PT2 and DT1, on a shared sampled-component
 * base whose record and dialog add the sample-rate setting. PT1 and PT2 step once per sample
 * period when Rate.Sampling() is true and Due reports the period reached; otherwise they step over
 * the real time since TimeStamp. DT1 steps over the elapsed time whenever Due allows. New state is
 * kept only when it is finite, so a failed step leaves the previous state in place. SimStart
 * zeroes the state, and Save/LoadState keep it in the element-state file, where reloaded values
 * fall back to 0 when they are not finite.
 */
#include "components/logic/BT_PT_Glieder.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include <cmath>

namespace {

// Each description gives the prefix, the help id, the input and output pin names, and the names in
// the three languages; the input order matches each class's InputPin enum.
const TAnalogDescription kPT1{"PT1-", 18838, {"X", "P", "1/T1", "/RST"}, {"Y"}, true, {"PT1", "PT1", "PT1"}};
const TAnalogDescription kPT2{"PT2-", 18841, {"X", "P", "1/T", "D", "/RST"}, {"Y"}, true, {"PT2", "PT2", "PT2"}};
const TAnalogDescription kDT1{"DT1-", 18842, {"X", "KD", "T1"}, {"Y"}, true, {"DT1", "DT1", "DT1"}};

// A missing key reads as 0, and a stored infinity or NaN also becomes 0, so a damaged state file
// cannot poison the integration.
Extended ReadState(const IniFile &ini, const QString &section, const QString &key)
{
    return analog::FiniteOr(ini.ReadFloat(section, key, 0.0), 0);
}

} // namespace

void TBTTransferElement::SaveToStream(ValueWriter &writer) const
{
    TSampledComponent::SaveToStream(writer);
    WriteRate(writer);
}

void TBTTransferElement::LoadFromStream(ValueReader &reader, int version)
{
    TSampledComponent::LoadFromStream(reader, version);
    ReadRate(reader, version);
}

int TBTTransferElement::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    // index is passed to the rate row and then handed to Rate.Choose after the dialog closes,
    // whatever the dialog's result.
    int32_t index = 0;
    Rate.AddRow(*dialog, index);
    AddOwnRows(*dialog);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    Rate.Choose(index);
    return result;
}

TBTPT1::TBTPT1() : TBTTransferElement(kPT1) {}

void TBTPT1::Calculate()
{
    const int64_t now = Now();
    // /RST LOW clears the state and the output and moves TimeStamp to now. The first free-running
    // step after release therefore does not integrate over the reset time.
    if (!ReadInputBit(RST)) {
        S = 0;
        WriteOutputValue(0, 0.0L);
        TimeStamp = now;
        return;
    }
    const Extended x = ReadInputValue(X);
    const Extended p = ReadInputValue(P);
    const Extended a = ReadInputValue(InvT1);
    Extended next;
    // Sampled example: S 0, X 1, 1/T1 2 and a period of 0.1 s give 0 + 0.1 * 1 * 2 = 0.2 for the
    // first step.
    if (Rate.Sampling()) {
        // Between sample instants nothing changes, not even the output.
        if (!Due(now))
            return;
        // Unlimited here: an unstable setting (period * 1/T1 above 2) is
        // shown as it is, until it would overflow.
        next = S + Extended(Rate.Period) * (x - S) * a;
        AdvanceOnePeriod();
    } else {
        // Free-running: the step spans the real seconds since the last step, and s is clamped to
        // +-1e12 so that a long pause cannot blow it up.
        next = analog::Limit(S + SecondsSince(now) * (x - S) * a, -kStateLimit, kStateLimit);
        TimeStamp = now;
    }
    // A non-finite result, for example from an infinite input, leaves S unchanged.
    if (std::isfinite(next))
        S = next;
    WriteFiniteValue(0, p * S);
}

void TBTPT1::SimStart()
{
    TimeStamp = Now();
    S = 0;
    WriteOutputValue(0, 0.0L);
}

void TBTPT1::SaveState(IniFile &ini, const QString &levelName)
{
    ini.WriteFloat(StateSection(levelName), QStringLiteral("Value"), double(S));
}

bool TBTPT1::LoadState(IniFile &ini, const QString &levelName, bool)
{
    S = ReadState(ini, StateSection(levelName), QStringLiteral("Value"));
    // The output stands for P * s, as the next step will write it.
    WriteFiniteValue(0, ReadInputValue(P) * S);
    return true;
}

void TBTPT1::DrawSymbol(QPainter &canvas)
{
    DrawCurveInFrame(canvas, {{-38, 23}, {-36, -6}, {-32, -21}, {-24, -28}, {-8, -32}, {14, -34}, {38, -34}});
}

TBTPT2::TBTPT2() : TBTTransferElement(kPT2) {}

void TBTPT2::Calculate()
{
    const int64_t now = Now();
    // /RST LOW zeroes both the velocity and the output.
    if (!ReadInputBit(RST)) {
        V = 0;
        Y = 0;
        WriteOutputValue(0, 0.0L);
        TimeStamp = now;
        return;
    }
    const Extended x = ReadInputValue(X);
    const Extended p = ReadInputValue(P);
    const Extended a = ReadInputValue(InvT);
    const Extended d = ReadInputValue(D);
    Extended v;
    Extended y;
    if (Rate.Sampling()) {
        if (!Due(now))
            return;
        const Extended period = Rate.Period;
        // Sampled example with X 1, P 1, 1/T 1, D 0.5, a period of 0.1 and a zero state: v = 0.1 *
        // (1 - 0 - 0) = 0.1, then y = 0.1 * 0.1 = 0.01, with the new v feeding y in the same step.
        v = analog::Limit(V + period * (p * x - Y - 2 * d * V) * a, -kStateLimit, kStateLimit);
        y = analog::Limit(Y + period * v * a, -kStateLimit, kStateLimit);
        AdvanceOnePeriod();
    } else {
        // Free-running steps are not clamped; the finite check below is their only guard.
        const Extended dt = SecondsSince(now);
        v = V + dt * (p * x - Y - 2 * d * V) * a;
        y = Y + dt * v * a;
        TimeStamp = now;
    }
    // Both or neither: a half-taken step would not fit the equation.
    if (std::isfinite(v) && std::isfinite(y)) {
        V = v;
        Y = y;
    }
    // Y is written even when the step was dropped. It only ever holds finite values, so the output
    // stays defined.
    WriteOutputValue(0, Y);
}

void TBTPT2::SimStart()
{
    TimeStamp = Now();
    V = 0;
    Y = 0;
    WriteOutputValue(0, 0.0L);
}

void TBTPT2::SaveState(IniFile &ini, const QString &levelName)
{
    const QString section = StateSection(levelName);
    ini.WriteFloat(section, QStringLiteral("Value1"), double(V));
    ini.WriteFloat(section, QStringLiteral("Value2"), double(Y));
}

bool TBTPT2::LoadState(IniFile &ini, const QString &levelName, bool)
{
    const QString section = StateSection(levelName);
    V = ReadState(ini, section, QStringLiteral("Value1"));
    Y = ReadState(ini, section, QStringLiteral("Value2"));
    WriteOutputValue(0, Y);
    return true;
}

void TBTPT2::DrawSymbol(QPainter &canvas)
{
    DrawCurveInFrame(canvas, {{-38, 24}, {-31, -24}, {-27, -33}, {-25, -35}, {-23, -36}, {-20, -35}, {-15, -25},
                              {-13, -23}, {-10, -22}, {-4, -28}, {-1, -30}, {0, -30}, {3, -28}, {6, -25}, {8, -24},
                              {12, -26}, {38, -26}});
}

TBTDT1::TBTDT1() : TBTTransferElement(kDT1) {}

void TBTDT1::Calculate()
{
    const int64_t now = Now();
    // The elapsed time is measured from TimeStamp, which only moves on a successful step, so
    // skipped steps add up into the next dt.
    const Extended dt = SecondsSince(now);
    const Extended x = ReadInputValue(X);
    const Extended kd = ReadInputValue(KD);
    const Extended t1 = ReadInputValue(T1);
    // The filter sees every input sample, including those of steps that return early below.
    const Extended xf = Filter.Filter(x);
    // Without elapsed time there is no derivative to take (and with T1 = 0
    // the step would divide by zero): the output stays, and the change of
    // the input counts in the next step that has time.
    if (!Due(now) || !(dt > 0))
        return;
    // Implicit Euler step. With Y 0, T1 0.1, KD 1 and a filtered jump of 1 over dt 0.1, y = 1 /
    // 0.2 = 5. The next step without change gives 5 * 0.1 / 0.2 = 2.5, so the output decays by T1
    // / (T1 + dt) per step.
    const Extended y = (Y * t1 + (xf - PreviousFiltered) * kd) / (t1 + dt);
    // PreviousFiltered and TimeStamp stay behind on failure, so the next good step takes up both
    // the input change and the time.
    if (!std::isfinite(y) || !std::isfinite(xf))
        return;
    Y = y;
    WriteOutputValue(0, Y);
    PreviousFiltered = xf;
    TimeStamp = now;
}

void TBTDT1::SimStart()
{
    TimeStamp = Now();
    Y = 0;
    WriteOutputValue(0, 0.0L);
    // Only the filter and Y restart; PreviousFiltered keeps its last value.
    Filter.Reset();
}

void TBTDT1::SaveState(IniFile &ini, const QString &levelName)
{
    ini.WriteFloat(StateSection(levelName), QStringLiteral("Value"), double(Y));
}

bool TBTDT1::LoadState(IniFile &ini, const QString &levelName, bool)
{
    // Only Y is restored; the filter and PreviousFiltered keep what they hold.
    Y = ReadState(ini, StateSection(levelName), QStringLiteral("Value"));
    WriteOutputValue(0, Y);
    return true;
}

void TBTDT1::AddOwnRows(PropertyDialog &dialog)
{
    Filter.AddRows(dialog);
    // The record has no place for them; the user should know.
    dialog.AddCaption(Sprachen::Pick(QStringLiteral("Filtereinstellungen werden nicht gespeichert"),
                                     QStringLiteral("Filter settings are not saved"),
                                     QStringLiteral("Les réglages du filtre ne sont pas enregistrés")));
}

void TBTDT1::DrawSymbol(QPainter &canvas)
{
    DrawCurveInFrame(canvas, {{-38, -26}, {-17, -1}, {-7, 9}, {6, 16}, {19, 20}, {38, 21}});
}
