/*
 * Implements three timing elements on the logic-component base: a mono-flop with a set duration, a
 * mono-flop whose duration is read from an input in each step, and a switch-on/switch-off delay.
 * The two mono-flops share the base's step. ReadDuration runs first, a falling trigger edge sets
 * Running and stamps the start counter, and Expired, supplied by each subclass, ends the pulse by
 * comparing against the real time elapsed since that stamp. The delay element instead detects
 * input edges in Calculate and counts display ticks in RefreshDisplay, so its timing depends on
 * both being called. Each element keeps its settings in its stream record through its save, load
 * and dialog code.
 */
#include "components/logic/BT_Monoflop.h"
#include "components/logic/DigitalSupport.h"
#include "components/logic/PinCounts.h"
#include "core/text/Format.h"
#include "core/files/IniFile.h"
#include "core/text/Numbers.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The older record holds the duration as an Integer in twentieths of a
// second.
constexpr Extended kOldDurationUnit = 0.05L;
// Fallback for a loaded duration that is not finite; it equals the field's default.
constexpr Extended kDefaultDuration = 1.0L;

// Builds a dialog row label from German text passed through the translator, followed by an
// untranslated suffix such as the unit " [s]".
QString DialogRowName(const char *german, const char *suffix)
{
    return Translator::Translate(QString::fromUtf8(german)) + QString::fromLatin1(suffix);
}

} // namespace

TBTMonoFlopBase::TBTMonoFlopBase()
{
    SetOutputCount(2);
    FrontClassName.clear();
    HasProperties = true;
}

void TBTMonoFlopBase::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("/Q"), QStringLiteral("Q")});
}

void TBTMonoFlopBase::WriteOutputs()
{
    // /Q (output 0) is always the inverse of Q (output 1); both are written from Running.
    WriteOutputBit(0, !Running);
    WriteOutputBit(1, Running);
}

void TBTMonoFlopBase::Calculate()
{
    ReadDuration();
    const bool e = ReadInputBit(0);
    // /RST is the last input. That is pin 1 for the fixed-duration flop and pin 2 for the
    // adjustable one, whose input 1 is T.
    const bool r = ReadInputBit(InputCount - 1);
    // /RST LOW ends any pulse and rewrites the idle levels in every step. PreviousTrigger is still
    // updated below, so a falling edge that occurs while the reset is held is lost.
    if (!r) {
        SimStart();
    } else {
        // A falling edge means input 0 is LOW now after being HIGH in the previous step. Without
        // Retrigger, an edge during a running pulse is ignored; with it, the start stamp is
        // renewed, so the pulse lasts a full duration from this edge.
        if (!e && PreviousTrigger && (Retrigger || !Running)) {
            Running = true;
            WriteOutputs();
            StartStamp = digital::CounterNow();
        }
        // This check runs in the same step as a start, with zero elapsed time. A duration of 0 or
        // less therefore makes Q go HIGH and LOW again within this one step.
        if (Running && Expired(digital::CounterSeconds(StartStamp, digital::CounterNow()))) {
            Running = false;
            SimStart();
        }
    }
    PreviousTrigger = e;
}

// Also serves as the reset path of Calculate; StartStamp and PreviousTrigger are left as they are.
void TBTMonoFlopBase::SimStart()
{
    Running = false;
    WriteOutputs();
}

void TBTMonoFlopBase::SaveState(IniFile &ini, const QString &levelName)
{
    ini.WriteBool(StateSection(levelName), QStringLiteral("Triggered"), Running);
}

bool TBTMonoFlopBase::LoadState(IniFile &ini, const QString &levelName, bool)
{
    // A missing key reads as idle.
    Running = ini.ReadBool(StateSection(levelName), QStringLiteral("Triggered"), false);
    WriteOutputs();
    // A restored pulse lasts a full duration from the start of the run.
    StartStamp = digital::CounterNow();
    return true;
}

void TBTMonoFlopBase::DrawSymbol(QPainter &canvas)
{
    if (InputCount > 0) {
        const int pinY = Input(0).Y;
        // The trigger wedge sits on the side where input 0 enters. A mirrored body puts it at the
        // right edge pointing left, 16 pixels inward either way.
        const int edge = Mirrored ? Body.Right : Body.Left;
        const int inward = Mirrored ? -16 : 16;
        digital::DrawSymbolLine(canvas, QPoint(edge, pinY), {{0, -12}, {inward, 0}, {0, 12}});
    }
    DrawPulse(canvas);
}

// ---------------------------------------------------------------------------

TBTMonoFlop::TBTMonoFlop()
{
    // Here, not in the base: the pins are named by this class.
    SetInputCount(2);
    SetPraefix(QStringLiteral("MF"));
    HelpId = 18280;
}

QString TBTMonoFlop::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("MonoFlop"), QStringLiteral("Mono-flop"), QStringLiteral("Monoflop"));
}

void TBTMonoFlop::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("|E"), QStringLiteral("/RST")});
}

void TBTMonoFlop::SaveToStream(ValueWriter &writer) const
{
    TBTMonoFlopBase::SaveToStream(writer);
    // Records older than version 40 carry only the duration, as a whole count of 50 ms, so it is
    // rounded. For example, 1.23 s gives 24.6, which is written as 25 and reads back as 1.25 s.
    // Retrigger is not stored.
    if (Release::WriteVersion() < 40) {
        writer.WriteInteger(Num::RoundToInt(Duration / kOldDurationUnit));
        return;
    }
    // A zero in the old integer slot keeps the layout that LoadFromStream reads for every version:
    // the integer first, then Retrigger and the float duration.
    writer.WriteInteger(0);
    writer.WriteBoolean(Retrigger);
    writer.WriteFloat(Duration);
}

void TBTMonoFlop::LoadFromStream(ValueReader &reader, int version)
{
    TBTMonoFlopBase::LoadFromStream(reader, version);
    ClampPinCounts(*this, 2, 2, 2, 2);
    // This is read for every version. From version 40 on, the float below replaces it; for older
    // records, Retrigger keeps its current value.
    Duration = reader.ReadInteger() * kOldDurationUnit;
    if (version >= 40) {
        Retrigger = reader.ReadBoolean();
        Duration = reader.ReadFloat();
    }
    // No text the dialog converts gives a non-finite number; one in a file
    // is damage and would make the pulse endless or instant.
    if (!std::isfinite(Duration))
        Duration = kDefaultDuration;
}

int TBTMonoFlop::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    // The duration is edited directly in the field; Publics::FloatToText and TextToFloat convert
    // between the field and the text.
    dialog->AddFloatEdit(DialogRowName("Dauer", " [s]"), Duration, 64, Publics::FloatToText, Publics::TextToFloat);
    dialog->AddCheck(QStringLiteral("Retrigger"), Retrigger);
    AddOptionRows(*dialog);
    return dialog->ShowModal();
}

QString TBTMonoFlop::GetHint() const
{
    // The duration appears on its own line after the base hint.
    return TBTMonoFlopBase::GetHint() + QLatin1Char('\r') +
           formats::FormatNumber(formats::fkUnformatted, 0, 0, double(Duration)) + QStringLiteral(" s");
}

void TBTMonoFlop::DrawPulse(QPainter &canvas)
{
    // The pulse is drawn from the top centre of the body, 24 to 40 pixels down.
    digital::DrawSymbolLine(canvas, QPoint(BodyCentre().x(), Body.Top),
                            {{-15, 40}, {-8, 40}, {-8, 24}, {8, 24}, {8, 40}, {15, 40}});
}

// ---------------------------------------------------------------------------

TBTMonoFlopDyn::TBTMonoFlopDyn()
{
    SetInputCount(3);
    SetPraefix(QStringLiteral("MFD"));
    HelpId = 18281;
}

QString TBTMonoFlopDyn::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("MonoFlop, einstellbar"), QStringLiteral("Mono-flop"),
                          QStringLiteral("Monoflop ajustable"));
}

void TBTMonoFlopDyn::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("|E"), QStringLiteral("T"), QStringLiteral("/RST")});
}

void TBTMonoFlopDyn::SaveToStream(ValueWriter &writer) const
{
    TBTMonoFlopBase::SaveToStream(writer);
    // Only Retrigger follows the base record. No duration is stored, because it comes from input T
    // at run time.
    writer.WriteBoolean(Retrigger);
}

void TBTMonoFlopDyn::LoadFromStream(ValueReader &reader, int version)
{
    TBTMonoFlopBase::LoadFromStream(reader, version);
    ClampPinCounts(*this, 3, 3, 2, 2);
    Retrigger = reader.ReadBoolean();
}

int TBTMonoFlopDyn::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    dialog->AddCheck(QStringLiteral("Retrigger"), Retrigger);
    AddOptionRows(*dialog);
    return dialog->ShowModal();
}

void TBTMonoFlopDyn::ReadDuration()
{
    // Seconds on T become whole milliseconds; for example, 0.4567 s gives 456.7 and then 457.
    // Expired compares this against elapsed * 1000, so with 457 a pulse ends once 0.457 s have
    // passed. A negative T ends the pulse in the step it starts.
    DurationMs = Num::RoundToInt(ReadInputValue(1) * 1000);
}

void TBTMonoFlopDyn::DrawPulse(QPainter &canvas)
{
    // Drawn relative to the body centre, 40 to 56 pixels above it.
    digital::DrawSymbolLine(canvas, BodyCentre(), {{-15, -40}, {-8, -40}, {-8, -56}, {8, -56}, {8, -40}, {15, -40}});
}

// ---------------------------------------------------------------------------

TBTOnOffDelay::TBTOnOffDelay()
{
    SetInputCount(1);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("DLY"));
    HasProperties = true;
    OnDisplayList = true;
    HelpId = 18295;
}

QString TBTOnOffDelay::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Schaltverzögerung"), QStringLiteral("Switch delay"),
                          QStringLiteral("Interrupteur\rtemporisé"));
}

void TBTOnOffDelay::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("In")});
}

void TBTOnOffDelay::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("Out")});
}

void TBTOnOffDelay::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    // Both delays are stored as tick counts, not seconds.
    writer.WriteInteger(OnDelay);
    writer.WriteInteger(OffDelay);
}

void TBTOnOffDelay::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, 1, 1, 1, 1);
    // Loaded values are held within 0..9999 ticks, the range the dialog offers.
    OnDelay = std::clamp(reader.ReadInteger(), 0, kMaxDelay);
    OffDelay = std::clamp(reader.ReadInteger(), 0, kMaxDelay);
}

int TBTOnOffDelay::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    dialog->AddSpin(DialogRowName("Einschaltverzögerung", " [x 50ms]"), OnDelay, 64, kMaxDelay, 0);
    dialog->AddSpin(DialogRowName("Ausschaltverzögerung", " [x 50ms]"), OffDelay, 64, kMaxDelay, 0);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // Applied whether or not the dialog was accepted, so the fields stay within 0..9999 whatever
    // the spins left in them.
    OnDelay = std::clamp(OnDelay, 0, kMaxDelay);
    OffDelay = std::clamp(OffDelay, 0, kMaxDelay);
    return result;
}

void TBTOnOffDelay::Calculate()
{
    const bool in = ReadInputBit(0);
    // An edge in either direction restarts the count for the new phase. A pulse shorter than its
    // delay is swallowed, because the opposite edge resets Phase and Ticks before the count is
    // reached.
    if (in != PreviousInput) {
        Phase = in;
        Ticks = 0;
        // A zero delay passes the edge through at once instead of waiting for a display tick.
        if ((in ? OnDelay : OffDelay) == 0)
            WriteOutputBit(0, in);
    }
    PreviousInput = in;
}

void TBTOnOffDelay::RefreshDisplay()
{
    // Counts display ticks. With OnDelay 3, the rising edge sets Ticks to 0, and the third call
    // after it writes HIGH and restarts the count. The output level is rewritten every delay ticks
    // even when the input does not change.
    ++Ticks;
    const int32_t delay = Phase ? OnDelay : OffDelay;
    // "At least": a delay lowered during a run below the ticks already
    // counted ends at once instead of never.
    if (delay == 0 || Ticks >= delay) {
        Ticks = 0;
        WriteOutputBit(0, Phase);
    }
}

void TBTOnOffDelay::SimStart()
{
    // The output starts at the input level without any delay. Phase and PreviousInput are kept, so
    // if the input differs from PreviousInput, the first step treats the difference as an edge.
    Ticks = 0;
    WriteOutputBit(0, ReadInputBit(0));
}

void TBTOnOffDelay::DrawSymbol(QPainter &canvas)
{
    const QPoint origin(BodyCentre().x(), Body.Top);
    // The outer pulse outline.
    digital::DrawSymbolLine(canvas, origin, {{-25, 40}, {-20, 40}, {-20, 20}, {20, 20}, {20, 40}, {25, 40}});
    // An inner step rising 10 pixels to the right of the pulse's rising edge at -20, marking the
    // switch-on delay.
    digital::DrawSymbolLine(canvas, origin, {{-20, 40}, {-10, 40}, {-10, 20}});
    // An inner step falling 10 pixels to the left of the pulse's falling edge at 20, marking the
    // switch-off delay.
    digital::DrawSymbolLine(canvas, origin, {{10, 20}, {10, 40}, {20, 40}});
}
