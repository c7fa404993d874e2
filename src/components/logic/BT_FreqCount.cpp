#include "components/logic/BT_FreqCount.h"
#include "components/logic/DigitalSupport.h"
#include "components/logic/PinCounts.h"
#include "core/paint/CanvasText.h"
#include "core/paint/Fonts.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include <QPainter>

TBTFreqCount::TBTFreqCount()
{
    SetInputCount(1);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("FC"));
    HelpId = 18510;
}

QString TBTFreqCount::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Frequenzzähler"), QStringLiteral("Frequency\rcounter"),
                          QStringLiteral("Compteur\rfréquence"));
}

void TBTFreqCount::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("CLK")});
}

void TBTFreqCount::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("f")});
}

void TBTFreqCount::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, 1, 1, 1, 1);
}

void TBTFreqCount::Calculate()
{
    const int64_t now = digital::CounterNow();
    const bool level = ReadInputBit(0);
    if (level && level != LastLevel) {
        if (now != LastEdge) {
            const Extended dt = digital::CounterSeconds(LastEdge, now);
            // The new reading weighs 0.9999, the old value 0.0001.
            PeriodFrequency = (9999 / dt + PeriodFrequency) / 10000;
        }
        ++EdgeCount;
        LastEdge = now;
    }
    LastLevel = level;

    const int64_t gate = Num::Round(digital::CounterSeconds(GateStart, now) * kGateUnits);
    if (gate < kGateUnits)
        return;
    // A signal that stopped would otherwise keep showing its last period
    // for good: silence longer than a gate and one more period means 0 Hz.
    if (PeriodFrequency > 0 && digital::CounterSeconds(LastEdge, now) > 1 + 1 / PeriodFrequency)
        PeriodFrequency = 0;
    if (PeriodFrequency > kCountingAbove)
        WriteOutputValue(0, Extended(EdgeCount));
    else
        WriteOutputValue(0, PeriodFrequency);
    EdgeCount = 0;
    GateStart = now;
}

void TBTFreqCount::SimStart()
{
    GateStart = digital::CounterNow();
    EdgeCount = 0;
    WriteOutputValue(0, 0);
    PeriodFrequency = 0;
}

void TBTFreqCount::DrawSymbol(QPainter &canvas)
{
    // SymbolText sets a plain font, so the italic letter is drawn here; the
    // painter's state is restored after the symbol.
    canvas.setFont(Fonts::WinFont(QStringLiteral("ARIAL"), 60, false, true));
    const QPoint m = BodyCentre();
    CanvasText::Out(canvas, m.x() - 10, m.y() - 42, QStringLiteral("f"));
}
