/*
 * Implements the analogue switching and comparing components: a comparator, a sample-and-hold, two
 * relays and a threshold trigger. Each reads its inputs by pin index in the order of its
 * description table and writes its outputs on every step. The held value of the sample-and-hold is
 * the only state carried between steps, and across a stop through SaveState and LoadState. The
 * trigger alone adds a stored field, its threshold, which follows the base record on the stream.
 */
#include "components/logic/BT_Relais.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <QPainter>
#include <cmath>

namespace {

// The null prefix is replaced in the constructor by one chosen by language.
const TAnalogDescription kAnalogVgl{nullptr, 18430, {"A", "B"}, {"A<B", "A=B", "A>B"}, false,
                                    {"Analog-\rVergleicher", "Analogue\rcomparator", "Comparateur\ranalogique"}};
const TAnalogDescription kSample{"S&H", 18425, {"E", "/Hld"}, {"A"}, false,
                                 {"Sample & Hold", "Sample & Hold", "Echantilloneur\rbloqueur"}};
const TAnalogDescription kRelais{"REL", 18420, {"E0", "E1", "SEL"}, {"A"}, false,
                                 {"Relais\r2 Eingänge", "Relay\r2 Inputs", "Relais\r2 entrées"}};
const TAnalogDescription kRelais2{"REL", 18422, {"E", "SEL"}, {"A1", "A0"}, false,
                                  {"Relais\r2 Ausgänge", "Relay\r2 Outputs", "Relais\r2 sorties"}};
const TAnalogDescription kTrigger{"TRG", 18415, {"E"}, {"A"}, true, {"Trigger", "Trigger", "Trigger"}};

void DrawRelaisSymbol(QPainter &canvas, const QPoint &m)
{
    // save and restore keep the wider pen and the empty brush from leaking into later drawing.
    canvas.save();
    QPen pen = canvas.pen();
    pen.setWidth(3);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    // QRect takes its second corner inclusively, so subtracting one pixel makes the frame exactly
    // 40 wide and 80 high.
    canvas.drawRect(QRect(m + QPoint(-20, -54), m + QPoint(20, 26) - QPoint(1, 1)));
    pen.setWidth(2);
    canvas.setPen(pen);
    canvas.drawLine(m + QPoint(-20, 6), m + QPoint(18, -32));
    canvas.drawLine(m + QPoint(-20, -14), m + QPoint(-30, -14));
    canvas.drawLine(m + QPoint(20, -14), m + QPoint(30, -14));
    canvas.restore();
}

} // namespace

TBTAnalogVgl::TBTAnalogVgl() : TAnalogComponent(kAnalogVgl)
{
    // Chosen once by the language of the moment; not stored.
    SetPraefix(Sprachen::Pick(QStringLiteral("AVG"), QStringLiteral("ACP"), QStringLiteral("CPA")));
}

void TBTAnalogVgl::Calculate()
{
    const Extended a = ReadInputValue(0);
    const Extended b = ReadInputValue(1);
    // The three tests are exact, so a NaN on either input leaves all three outputs LOW.
    WriteOutputBit(0, a < b);
    WriteOutputBit(1, a == b);
    WriteOutputBit(2, a > b);
}

void TBTAnalogVgl::SimStart()
{
    for (int i = 0; i < 3; ++i)
        WriteOutputValue(i, 0.0L);
}

void TBTAnalogVgl::DrawSymbol(QPainter &canvas)
{
    DrawBodyText(canvas, Sprachen::Pick(QStringLiteral("Vergl."), QStringLiteral("Comp."), QStringLiteral("Comp.")),
                 SymbolColor);
}

TBTSample::TBTSample() : TAnalogComponent(kSample) {}

void TBTSample::Calculate()
{
    if (ReadInputBit(1)) {
        // A value that is not finite is not taken: the last one stays held.
        const Extended x = ReadInputValue(0);
        if (std::isfinite(x))
            Held = x;
    }
    // The output is written on every step, also while holding, so it always shows Held.
    WriteOutputValue(0, Held);
}

void TBTSample::SimStart()
{
    WriteOutputValue(0, 0.0L);
    Held = 0;
}

void TBTSample::SaveState(IniFile &ini, const QString &levelName)
{
    ini.WriteFloat(StateSection(levelName), QStringLiteral("Hold"), double(Held));
}

bool TBTSample::LoadState(IniFile &ini, const QString &levelName, bool)
{
    // A missing or non-finite stored value restarts the hold at 0, and the output shows it at
    // once.
    Held = analog::FiniteOr(ini.ReadFloat(StateSection(levelName), QStringLiteral("Hold"), 0.0), 0);
    WriteOutputValue(0, Held);
    return true;
}

void TBTSample::DrawSymbol(QPainter &canvas)
{
    SymbolText(canvas, 40, -35, -32, QStringLiteral("S&H"));
}

TBTRelais::TBTRelais() : TAnalogComponent(kRelais) {}

void TBTRelais::Calculate()
{
    // Input 2 is SEL and picks pin 1, E1, when HIGH, otherwise pin 0, E0.
    WriteFiniteValue(0, ReadInputValue(ReadInputBit(2) ? 1 : 0));
}

void TBTRelais::DrawSymbol(QPainter &canvas)
{
    DrawRelaisSymbol(canvas, BodyCentre());
}

TBTRelais_2::TBTRelais_2() : TAnalogComponent(kRelais2) {}

void TBTRelais_2::Calculate()
{
    // A1 is output 0 and A0 is output 1, as in the OutputPin enum and in the description's output
    // list.
    if (ReadInputBit(1)) {
        WriteOutputValue(A0, 0.0L);
        WriteFiniteValue(A1, ReadInputValue(0));
    } else {
        WriteFiniteValue(A0, ReadInputValue(0));
        WriteOutputValue(A1, 0.0L);
    }
}

void TBTRelais_2::DrawSymbol(QPainter &canvas)
{
    DrawRelaisSymbol(canvas, BodyCentre());
}

TBTTrigger::TBTTrigger() : TAnalogComponent(kTrigger) {}

void TBTTrigger::SaveToStream(ValueWriter &writer) const
{
    TAnalogComponent::SaveToStream(writer);
    writer.WriteRawExtended(Threshold);
}

void TBTTrigger::LoadFromStream(ValueReader &reader, int version)
{
    TAnalogComponent::LoadFromStream(reader, version);
    // A non-finite threshold in the stream becomes 0.
    Threshold = analog::FiniteOr(reader.ReadRawExtended(), 0);
}

int TBTTrigger::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    // The converter keeps the threshold from before the dialog when the typed text gives no finite
    // number.
    const Extended previous = Threshold;
    dialog->AddFloatEdit(Translator::Translate(QStringLiteral("Schwelle")), Threshold, 64, Publics::FloatToText,
                         [previous](const QString &text) {
                             return analog::FiniteOr(Publics::TextToFloat(text), previous);
                         });
    AddOptionRows(*dialog);
    return dialog->ShowModal();
}

QString TBTTrigger::GetHint() const
{
    return TAnalogComponent::GetHint() + QStringLiteral("\r= ") + Publics::FloatToText(Threshold);
}

void TBTTrigger::Calculate()
{
    // The comparison is strictly greater, so an input equal to the threshold, or a NaN, gives LOW;
    // example: with a threshold of 2.5, an input of 2.5 gives LOW and 2.6 gives HIGH.
    WriteOutputBit(0, ReadInputValue(0) > Threshold);
}

void TBTTrigger::SimStart()
{
    WriteOutputBit(0, false);
}

void TBTTrigger::DrawSymbol(QPainter &canvas)
{
    const QPoint m = BodyCentre();
    canvas.save();
    QPen pen = canvas.pen();
    pen.setWidth(2);
    canvas.setPen(pen);
    canvas.setBrush(pen.color());
    // A filled block with a stub low on the left and high on the right draws a rising step; the
    // one-pixel corner makes it 16 by 31.
    canvas.drawRect(QRect(m + QPoint(-8, -29), m + QPoint(8, 2) - QPoint(1, 1)));
    canvas.drawLine(m + QPoint(-8, 1), m + QPoint(-18, 1));
    canvas.drawLine(m + QPoint(8, -29), m + QPoint(18, -29));
    canvas.restore();
}
