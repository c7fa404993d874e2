/*
 * Implements the controller components. The P and on-off controllers work from the inputs of the
 * current step alone. The PI, PID and PD controllers share TBTReglerBase, which holds the output
 * limits and the sample rate, and lets each class add stream fields and dialog rows through three
 * virtual hooks. These three skip steps that are not due and keep their output until the next due
 * one; their integrals, filters and time stamps start in SimStart.
 */
#include "components/logic/BT_Regler.h"
#include "components/logic/DigitalSupport.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <cmath>

namespace {

// The input names are in pin order and must match each class's InputPin enum, since the code reads
// the pins by index; X+ and X- are pins 0 and 1 in every controller.
const TAnalogDescription kP{"P-", 18844, {"X+", "X-", "KP"}, {"Y"}, false,
                            {"P-Regler", "P controller", "Contrôleur-P"}};
const TAnalogDescription kPI{"PI-", 18847, {"X+", "X-", "KP", "KI", "/RST"}, {"Y"}, true,
                             {"PI-Regler", "PI controller", "Contrôleur-PI"}};
const TAnalogDescription kPID{"PID-", 18853, {"X+", "X-", "KP", "KI", "KD", "/RST"}, {"Y"}, true,
                              {"PID-Regler", "PID controller", "Contrôleur-PID"}};
const TAnalogDescription kPD{"PD-", 18850, {"X+", "X-", "KP", "KD"}, {"Y"}, true,
                             {"PD-Regler", "PD controller", "Contrôleur-PD"}};
const TAnalogDescription k2Punkt{"2HYS-", 18856, {"X+", "X-", "HYS"}, {"ON"}, false,
                                 {"2-Punkt-Regler", "Two-position\rcontroller", "Contrôleur\rdeux-positions"}};

// A number edited as text: converted back only when the user changed it,
// and only when the text gives a finite number.
int AddNumberRow(PropertyDialog &dialog, const QString &name, Extended &value)
{
    // The converter holds the value from before editing, so text that gives no finite number
    // leaves the field as it was.
    const Extended previous = value;
    return dialog.AddFloatEdit(name, value, 64, Publics::FloatToText, [previous](const QString &text) {
        return analog::FiniteOr(Publics::TextToFloat(text), previous);
    });
}

} // namespace

TBT_P_Regler::TBT_P_Regler() : TAnalogComponent(kP) {}

void TBT_P_Regler::Calculate()
{
    // Example: X+ = 5, X- = 3 and KP = 2 give Y = 4; no limits apply here, so Y is unbounded.
    const Extended e = ReadInputValue(XPlus) - ReadInputValue(XMinus);
    WriteFiniteValue(0, ReadInputValue(KP) * e);
}

void TBT_P_Regler::DrawSymbol(QPainter &canvas)
{
    DrawCurveInFrame(canvas, {{-39, -34}, {39, -34}});
}

// LoadFromStream reads these fields in the same order, so a new field must go at the same place in
// both.
void TBTReglerBase::SaveToStream(ValueWriter &writer) const
{
    TSampledComponent::SaveToStream(writer);
    WriteRate(writer);
    writer.WriteFloat(Min);
    writer.WriteFloat(Max);
    SaveOwnFields(writer);
}

void TBTReglerBase::LoadFromStream(ValueReader &reader, int version)
{
    TSampledComponent::LoadFromStream(reader, version);
    ReadRateAsStored(reader);
    Min = analog::FiniteOr(reader.ReadFloat(), kDefaultMin);
    Max = analog::FiniteOr(reader.ReadFloat(), kDefaultMax);
    LoadOwnFields(reader);
}

int TBTReglerBase::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    int32_t index = 0;
    Rate.AddRow(*dialog, index);
    dialog->AddCaption(Translator::Translate(QStringLiteral("Ausgang")));
    QString lower = Publics::FloatToText(Min);
    QString upper = Publics::FloatToText(Max);
    const int limits =
        dialog->AddRange(Translator::Translate(QStringLiteral("Grenze")) + QStringLiteral(" [min/max]"), lower, upper);
    AddOwnRows(*dialog);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // Texts hold eight digits: an untouched limit keeps all of its own.
    if (dialog->RowChanged(limits)) {
        Min = analog::FiniteOr(Publics::TextToFloat(lower), Min);
        Max = analog::FiniteOr(Publics::TextToFloat(upper), Max);
    }
    Rate.Choose(index);
    return result;
}

Extended TBTReglerBase::ReadError() const
{
    return ReadInputValue(0) - ReadInputValue(1);
}

void TBTIntegralRegler::SaveState(IniFile &ini, const QString &levelName)
{
    ini.WriteFloat(StateSection(levelName), QStringLiteral("Value"), double(I));
}

bool TBTIntegralRegler::LoadState(IniFile &ini, const QString &levelName, bool)
{
    I = analog::FiniteOr(ini.ReadFloat(StateSection(levelName), QStringLiteral("Value"), 0.0), 0);
    return true;
}

void TBTIntegralRegler::SaveOwnFields(ValueWriter &writer) const
{
    writer.WriteFloat(Init);
}

void TBTIntegralRegler::LoadOwnFields(ValueReader &reader)
{
    Init = analog::FiniteOr(reader.ReadFloat(), 0);
}

void TBTIntegralRegler::AddOwnRows(PropertyDialog &dialog)
{
    dialog.AddCaption(QStringLiteral("Integration"));
    AddNumberRow(dialog, QStringLiteral("Init"), Init);
}

void TBTIntegralRegler::Integrate(Extended e, Extended ki, Extended dt)
{
    // Example: I = 1, KI = 2, e = 0.5 and dt = 0.1 give 1.1, cut to 1 when Max is 1, so the
    // integral never winds up past the output range.
    const Extended next = Limited(I + ki * e * dt);
    if (!std::isnan(next))
        I = next;
}

TBT_PI_Regler::TBT_PI_Regler() : TBTIntegralRegler(kPI) {}

void TBT_PI_Regler::Calculate()
{
    const int64_t now = Now();
    // While /RST is LOW the integral returns to Init and both stamps move to now, so a sample in
    // that step integrates over no time, and timing after the release starts at the last reset
    // step.
    if (!ReadInputBit(RST)) {
        I = Init;
        TimeStamp = now;
        m_lastSample = now;
    }
    const Extended e = ReadError();
    const Extended kp = ReadInputValue(KP);
    const Extended ki = ReadInputValue(KI);
    // Skipped steps leave m_lastSample alone, so the next due sample integrates their time too.
    if (!Due(now))
        return;
    const Extended dt = digital::CounterSeconds(m_lastSample, now);
    m_lastSample = now;
    // With a sample rate AdvanceOnePeriod moves the due time on by one period, even when this step
    // came late; without one TimeStamp follows the step.
    if (Rate.Sampling())
        AdvanceOnePeriod();
    else
        TimeStamp = now;
    Integrate(e, ki, dt);
    // Example: KP = 2, e = 1 and I = 0.5 give 2.5, written as 2 when Max is 2.
    WriteFiniteValue(0, Limited(e * kp + I));
}

void TBT_PI_Regler::SimStart()
{
    TimeStamp = Now();
    m_lastSample = TimeStamp;
    I = Init;
}

void TBT_PI_Regler::DrawSymbol(QPainter &canvas)
{
    DrawCurveInFrame(canvas, {{-36, 24}, {-36, -14}, {38, -44}});
}

TBT_PID_Regler::TBT_PID_Regler() : TBTIntegralRegler(kPID) {}

void TBT_PID_Regler::Calculate()
{
    // Unlike the PI controller, the reset leaves TimeStamp alone, so the next step still spans the
    // full time since the last written output.
    if (!ReadInputBit(RST))
        I = Init;
    const int64_t now = Now();
    const Extended e = ReadError();
    const Extended kp = ReadInputValue(KP);
    const Extended ki = ReadInputValue(KI);
    const Extended kd = ReadInputValue(KD);
    // The filter runs on every step, due or not, so ef takes in the errors of skipped steps too.
    const Extended ef = Filter.Filter(e);
    const Extended dt = SecondsSince(now);
    // Without elapsed time the derivative would divide by zero: the output
    // stays, and the change of the error counts in the next step with time.
    if (!Due(now) || !(dt > 0) || !std::isfinite(ef))
        return;
    Integrate(e, ki, dt);
    // Example: ef rising from 0.2 to 0.5 over dt = 0.1 with KD = 0.4 adds 0.3 * 0.4 / 0.1 = 1.2.
    WriteFiniteValue(0, Limited(kp * e + I + (ef - PreviousFiltered) * kd / dt));
    // These change only after a written output, so the next derivative spans back to this one.
    PreviousFiltered = ef;
    TimeStamp = now;
}

void TBT_PID_Regler::SimStart()
{
    I = Init;
    TimeStamp = Now();
    Filter.Reset();
}

void TBT_PID_Regler::SaveOwnFields(ValueWriter &writer) const
{
    TBTIntegralRegler::SaveOwnFields(writer);
    Filter.WriteToStream(writer);
}

void TBT_PID_Regler::LoadOwnFields(ValueReader &reader)
{
    TBTIntegralRegler::LoadOwnFields(reader);
    Filter.ReadFromStream(reader);
}

void TBT_PID_Regler::AddOwnRows(PropertyDialog &dialog)
{
    TBTIntegralRegler::AddOwnRows(dialog);
    Filter.AddRows(dialog);
}

void TBT_PID_Regler::DrawSymbol(QPainter &canvas)
{
    DrawCurveInFrame(canvas, {{-36, -52}, {-36, -14}, {38, -44}});
}

TBT_PD_Regler::TBT_PD_Regler() : TBTReglerBase(kPD) {}

void TBT_PD_Regler::Calculate()
{
    const int64_t now = Now();
    const Extended dt = SecondsSince(now);
    const Extended e = ReadError();
    const Extended kp = ReadInputValue(KP);
    const Extended kd = ReadInputValue(KD);
    const Extended ef = Filter.Filter(e);
    // As in the PID controller: no elapsed time, no derivative.
    if (!Due(now) || !(dt > 0) || !std::isfinite(ef))
        return;
    WriteFiniteValue(0, Limited(kp * e + (ef - PreviousFiltered) * kd / dt));
    PreviousFiltered = ef;
    TimeStamp = now;
}

void TBT_PD_Regler::SimStart()
{
    TimeStamp = Now();
    Filter.Reset();
}

void TBT_PD_Regler::SaveOwnFields(ValueWriter &writer) const
{
    Filter.WriteToStream(writer);
}

void TBT_PD_Regler::LoadOwnFields(ValueReader &reader)
{
    Filter.ReadFromStream(reader);
}

void TBT_PD_Regler::AddOwnRows(PropertyDialog &dialog)
{
    Filter.AddRows(dialog);
}

void TBT_PD_Regler::DrawSymbol(QPainter &canvas)
{
    DrawCurveInFrame(canvas, {{-36, -52}, {-36, 6}, {38, 6}});
}

TBT_2_Punkt_Regler::TBT_2_Punkt_Regler() : TAnalogComponent(k2Punkt) {}

void TBT_2_Punkt_Regler::Calculate()
{
    const Extended w = ReadInputValue(XPlus);
    const Extended x = ReadInputValue(XMinus);
    const Extended h = ReadInputValue(HYS);
    // X+ is the set point and X- the measured value; example: X+ = 20 and HYS = 2 switch on below
    // 19 and off above 21, and between them the state holds.
    if (!On && x < w - h / 2) {
        On = true;
        WriteOutputBit(0, true);
    }
    if (On && x > w + h / 2) {
        On = false;
        WriteOutputBit(0, false);
    }
}

void TBT_2_Punkt_Regler::SaveState(IniFile &ini, const QString &levelName)
{
    ini.WriteBool(StateSection(levelName), QStringLiteral("Status"), On);
}

bool TBT_2_Punkt_Regler::LoadState(IniFile &ini, const QString &levelName, bool)
{
    On = ini.ReadBool(StateSection(levelName), QStringLiteral("Status"), false);
    // The output is written at once because Calculate writes it only when the state switches.
    WriteOutputBit(0, On);
    return true;
}

void TBT_2_Punkt_Regler::DrawSymbol(QPainter &canvas)
{
    // The four lines draw the hysteresis loop: the low level on the left and the high level on the
    // right, joined by the switching edges at -10 and 10.
    DrawRedCurve(canvas, {{-39, 6}, {10, 6}});
    DrawRedCurve(canvas, {{-10, -34}, {39, -34}});
    DrawRedCurve(canvas, {{-10, -34}, {-10, 6}});
    DrawRedCurve(canvas, {{10, -34}, {10, 6}});
    DrawFrame(canvas);
}
