/*
 * Runs the owners' low pass: Filter advances the four stages by the real time since TimeStamp,
 * Reset restarts that clock and clears the stages, and the stream and dialog methods carry
 * Enabled, Omega and the other fields.
 */
#include "components/logic/Filter.h"
#include "core/program/Clock.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <algorithm>
#include <cmath>

Extended TFilter::Filter(Extended x)
{
    if (!Enabled)
        return x;
    if (!std::isfinite(x))
        return Output();
    const int64_t now = Clock::Current().PerformanceCounter();
    // k is elapsed seconds times omega: 0.01 s at the default 62.83 rad/s gives k of about 0.63,
    // so a stage at 0 with input 1 moves to 0.63.
    const Extended k = Extended(now - TimeStamp) / Clock::kPerformanceFrequency * Omega;
    TimeStamp = now;
    Extended input = x;
    for (int i = 0; i < kStages; ++i) {
        Extended &y = Stages[size_t(i)];
        // Each stage feeds the next, and only the fourth is the output; StageCount does not change
        // how many stages are stepped here.
        y = std::clamp(y + k * (input - y), -kLimit, kLimit);
        input = y;
    }
    return Output();
}

void TFilter::Reset()
{
    TimeStamp = Clock::Current().PerformanceCounter();
    std::fill_n(Stages.begin(), std::clamp(StageCount, 0, kStageSlots), 0.0L);
}

void TFilter::WriteToStream(ValueWriter &writer) const
{
    writer.WriteInteger(Kind);
    writer.WriteBoolean(Enabled);
    writer.WriteFloat(Omega);
    writer.WriteInteger(Option);
    writer.WriteInteger(StageCount);
}

void TFilter::ReadFromStream(ValueReader &reader)
{
    Kind = reader.ReadInteger();
    Enabled = reader.ReadBoolean();
    const Extended omega = reader.ReadFloat();
    Omega = std::isfinite(omega) ? omega : kDefaultOmega;
    Option = uint8_t(reader.ReadInteger());
    StageCount = std::clamp(reader.ReadInteger(), 0, kStageSlots);
}

void TFilter::AddRows(PropertyDialog &dialog)
{
    dialog.AddCaption(Translator::Translate(QStringLiteral("Filter")));
    dialog.AddCheck(Translator::Translate(QStringLiteral("Aktivieren")), Enabled);
    const Extended previous = Omega;
    dialog.AddFloatEdit(
        Translator::Translate(QStringLiteral("Filter")) + QStringLiteral(" fo [Hz]"), Omega, 64,
        [](Extended omega) { return Publics::FloatToText(omega / kTwoPi); },
        [previous](const QString &text) {
            const Extended omega = Publics::TextToFloat(text) * 2 * 3.1415926535897932385L;
            return std::isfinite(omega) ? omega : previous;
        });
}
