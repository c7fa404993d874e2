/*
 * Three small logic components. The ground writes LOW once at the start of a run. The step delay
 * passes its input on through a ring of slots indexed by Position. The power-on reset drives its
 * output LOW for a stretch of tick-count time after the first step. The delay and the reset keep
 * their state in public fields: SimStart resets them before each run and Calculate advances them
 * on each step. The delay's upper bound comes from the edition through MaxDelay.
 */
#include "components/logic/BT_Masse_Delay_Reset.h"
#include "core/program/Release.h"
#include "components/logic/PinCounts.h"
#include "core/program/Clock.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <QPainter>
#include <algorithm>

TBTMasse::TBTMasse()
{
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QString());
    HelpId = 18525;
}

QString TBTMasse::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Masse"), QStringLiteral("Ground"), QStringLiteral("Masse"));
}

void TBTMasse::NameOutputPins()
{
    NamePins(Outputs, {QString()});
}

void TBTMasse::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, 0, 0, 1, 1);
}

void TBTMasse::SimStart()
{
    // The ground has no Calculate of its own, so this single write is its value for the whole run.
    WriteOutputBit(0, false);
}

void TBTMasse::DrawSymbol(QPainter &canvas)
{
    const QPoint m = BodyCentre();
    const QColor colour = canvas.pen().color();
    // Corner to corner, the far corner outside as with a Windows rectangle.
    canvas.fillRect(QRect(m.x() - 3, m.y() - 24, 6, 30), colour);
    canvas.fillRect(QRect(m.x() - 25, m.y() + 6, 50, 16), colour);
}

// ---------------------------------------------------------------------------

TBTVerzoegerung::TBTVerzoegerung() : m_bitsOnly(Release::Behaviour().stepDelayBitsOnly)
{
    SetInputCount(1);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("DLY"));
    HasProperties = true;
    HelpId = 18535;
}

QString TBTVerzoegerung::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Verzögerung"), QStringLiteral("Delay"), QStringLiteral("Délais"));
}

void TBTVerzoegerung::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("E")});
}

void TBTVerzoegerung::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("A")});
}

void TBTVerzoegerung::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    // Delay follows the base record, and LoadFromStream reads it back in the same order.
    writer.WriteInteger(Delay);
}

void TBTVerzoegerung::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, 1, 1, 1, 1);
    // The ring holds kMaxDelay slots; a larger N would step past it.
    Delay = std::clamp(reader.ReadInteger(), kMinDelay, MaxDelay());
}

int TBTVerzoegerung::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    dialog->AddSpin(Translator::Translate(QStringLiteral("Systemtakte")), Delay, 64, MaxDelay(), kMinDelay);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // The dialog writes Delay directly; this clamp holds it in range whatever the dialog returned.
    Delay = std::clamp(Delay, kMinDelay, MaxDelay());
    return result;
}

QString TBTVerzoegerung::GetHint() const
{
    return TLogicComponent::GetHint() + QStringLiteral("\r= ") + QString::number(Delay);
}

int TBTVerzoegerung::MaxDelay()
{
    const int edition = Release::Behaviour().stepDelayMaxSteps;
    // Example: an edition limit of 10 gives 10, 500 gives 100, and 0 or less means no limit, so
    // 100.
    return edition > 0 ? std::min(edition, kMaxDelay) : kMaxDelay;
}

void TBTVerzoegerung::Calculate()
{
    // The slot is read before it is overwritten. With Delay 2: step 1 outputs slot 1 (0) and
    // stores x1; step 2 outputs slot 2 (0), stores x2 and wraps to 1; step 3 outputs x1.
    WriteOutputValue(0, Ring[size_t(Position)]);
    // Where the edition's delay carries logic levels only, the input is read
    // as a bit.
    Ring[size_t(Position)] = m_bitsOnly ? (ReadInputBit(0) ? 5.0L : 0.0L) : ReadInputValue(0);
    // A delay lowered during a run below the position wraps here.
    if (++Position > Delay)
        Position = 1;
}

void TBTVerzoegerung::SimStart()
{
    Position = 1;
    // These zeroed slots are what the first Delay steps of a run output.
    Ring.fill(0.0L);
}

void TBTVerzoegerung::DrawSymbol(QPainter &canvas)
{
    SymbolText(canvas, 60, -22, -54, QStringLiteral("..."));
}

// ---------------------------------------------------------------------------

TBTPowerOnReset::TBTPowerOnReset()
{
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("PON"));
    HelpId = 18540;
}

QString TBTPowerOnReset::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Power-On-Reset"), QStringLiteral("Power-On-Reset"),
                          QStringLiteral("Reset à la mise\rsous tension"));
}

void TBTPowerOnReset::NameOutputPins()
{
    NamePins(Outputs, {QString()});
}

void TBTPowerOnReset::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, 0, 0, 1, 1);
}

void TBTPowerOnReset::Calculate()
{
    if (!Active)
        return;
    const uint32_t now = Clock::Current().TickCount();
    // The stamp is taken on the first step, not in SimStart, so the pulse is timed from when
    // stepping begins.
    if (!StampTaken) {
        Stamp = now;
        StampTaken = true;
    }
    // Unsigned difference: right across the wrap of the tick count.
    const uint32_t passed = now - Stamp;
    // Example: at 50 ms passed the output is written LOW; at 101 ms it turns HIGH, and Active
    // stops further work until the next SimStart.
    if (passed > kLowAfterMs)
        WriteOutputBit(0, false);
    if (passed > kHighAfterMs) {
        WriteOutputBit(0, true);
        Active = false;
    }
}

void TBTPowerOnReset::SimStart()
{
    Active = true;
    StampTaken = false;
    WriteOutputBit(0, true);
}

void TBTPowerOnReset::DrawSymbol(QPainter &canvas)
{
    SymbolText(canvas, 40, -14, -32, QStringLiteral("R"));
}
