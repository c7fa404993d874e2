/*
 * Implements the three string components whose pin counts are chosen in their dialogs: a joiner of
 * 2..16 texts, a multiplexer of 2, 4, 8 or 16 text channels, and a splitter onto 2..16 outputs.
 * Each keeps its size only as its pin count. EditProperties turns the count into a combo index,
 * shows the dialog and writes the clamped count back. CheckPinCounts repairs counts that fit no
 * size. The multiplexer derives its channels and select lines from the input count through
 * kMuxSizes, and every pin change in it goes through SetChannels.
 */
#include "components/panel_io/strings/BT_StrVariable.h"
#include "components/logic/PinCounts.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "core/stream/Win1252.h"
#include <algorithm>
#include <array>

namespace {

#define SAME(x) {x, x, x}
const TStringDescription kPlus{"TBTStrPlus", SAME("$Add"), "$ADD", "ADD", "$1 $2", "$", true};
const TStringDescription kMux{"TBTStrMux", {"$Multiplexer", "$Multiplexer", "$Multipléxeur"}, "$MUX", "MUX", "", "$", true};
const TStringDescription kParts{"TBTStrParts", SAME("$Part"), "$Part", "PART", "$", "$4 $3 $2 $1", true};
#undef SAME

struct MuxSize {
    int channels;
    int inputs;
};
// Each multiplexer size needs one enable input, log2(channels) select inputs and the channels
// themselves, e.g. 8 channels take 1 + 3 + 8 = 12 inputs.
constexpr std::array<MuxSize, 4> kMuxSizes{{{2, 4}, {4, 7}, {8, 12}, {16, 21}}};

// These are the combo items for the counts from..to inclusive. Item k stands for the count from +
// k, which is how the dialogs turn the chosen index back into a count.
QStringList CountItems(int from, int to)
{
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QString::number(n);
    return items;
}

} // namespace

TBTStrPlus::TBTStrPlus() : TStringComponent(kPlus) {}

void TBTStrPlus::NameInputPins()
{
    for (int i = 0; i < InputCount; ++i)
        Input(i).SetName(QStringLiteral("$") + QString::number(i + 1));
}

void TBTStrPlus::Calculate()
{
    QByteArray joined;
    for (int i = 0; i < InputCount; ++i)
        joined += InputBytes(i);
    WriteBytes(0, joined);
}

int TBTStrPlus::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    // The combo index is the offset from the minimum, so 5 inputs show as index 3.
    int32_t index = InputCount - kMinInputs;
    dialog->AddCombo(Sprachen::Pick(QStringLiteral("Eingänge"), QStringLiteral("Inputs"), QStringLiteral("Entrées")),
                     index, 64, CountItems(kMinInputs, kMaxInputs));
    const int result = dialog->ShowModal();
    // The index is written back whatever ShowModal returns. It is clamped, so an out-of-range
    // index gives 2 or 16 inputs.
    SetInputCount(std::clamp(index + kMinInputs, kMinInputs, kMaxInputs));
    return result;
}

void TBTStrPlus::CheckPinCounts()
{
    // Pin counts are held to the limits given here: 2..16 inputs and one output.
    ClampPinCounts(*this, kMinInputs, kMaxInputs, 1, 1);
}

// ---------------------------------------------------------------------------

TBTStrMux::TBTStrMux() : TStringComponent(kMux)
{
    // The multiplexer starts at 8 channels, which is 12 inputs.
    SetChannels(8);
}

int TBTStrMux::Channels() const
{
    // The input count is mapped back to its size. A count not in the table reads as 8 channels.
    for (const MuxSize &s : kMuxSizes)
        if (s.inputs == InputCount)
            return s.channels;
    return 8;
}

int TBTStrMux::SelectCount() const
{
    int n = 0;
    // This finds the smallest n with 2^n >= channels: 2 gives 1, 8 gives 3, 16 gives 4.
    while ((1 << n) < Channels())
        ++n;
    return n;
}

void TBTStrMux::SetChannels(int channels)
{
    const auto size = std::find_if(kMuxSizes.begin(), kMuxSizes.end(),
                                   [channels](const MuxSize &s) { return s.channels == channels; });
    // A channel count not in the table falls back to the 8-channel entry.
    const MuxSize chosen = size != kMuxSizes.end() ? *size : kMuxSizes[2];
    SetOutputCount(1);
    SetInputCount(chosen.inputs);
}

void TBTStrMux::NameInputPins()
{
    if (InputCount == 0)
        return;
    Input(0).SetName(QStringLiteral("EN"));
    const int selects = SelectCount();
    // The pins run EN, then the select lines S0.., then the channels $0... The checks against
    // InputCount keep a short pin list from being named past its end.
    for (int i = 0; i < selects && 1 + i < InputCount; ++i)
        Input(1 + i).SetName(QStringLiteral("S") + QString::number(i));
    for (int c = 0; 1 + selects + c < InputCount; ++c)
        Input(1 + selects + c).SetName(QStringLiteral("$") + QString::number(c));
}

void TBTStrMux::SimStart()
{
    WriteOutputText(0, QString());
}

void TBTStrMux::Calculate()
{
    // With EN low, the output is the empty text.
    if (!ReadInputBit(0)) {
        WriteOutputText(0, QString());
        return;
    }
    const int selects = SelectCount();
    int address = 0;
    // S0 is the lowest address bit. With 8 channels, S0 and S2 high give address 5, so channel $5
    // is read from input 1 + 3 + 5 = 9.
    for (int i = 0; i < selects; ++i)
        if (ReadInputBit(1 + i))
            address |= 1 << i;
    WriteOutputText(0, ReadInputText(1 + selects + address));
}

int TBTStrMux::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(Praefix);
    dialog->SetHelpContext(HelpId);
    // This finds the combo row of the current size. Channels() always yields a table entry, so
    // some row matches.
    int32_t index = 0;
    for (size_t i = 0; i < kMuxSizes.size(); ++i)
        if (kMuxSizes[i].channels == Channels())
            index = int32_t(i);
    dialog->AddCombo(Sprachen::Pick(QStringLiteral("Kanäle"), QStringLiteral("Channels"), QStringLiteral("Canaux")),
                     index, 64, {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("16")});
    const int result = dialog->ShowModal();
    // The chosen row is clamped into the table before its channel count is applied.
    SetChannels(kMuxSizes[size_t(std::clamp(index, 0, int(kMuxSizes.size()) - 1))].channels);
    return result;
}

void TBTStrMux::CheckPinCounts()
{
    // A count of no size from a damaged record becomes the default size.
    const bool known = std::any_of(kMuxSizes.begin(), kMuxSizes.end(),
                                   [this](const MuxSize &s) { return s.inputs == InputCount; });
    // A wrong output count is also repaired, because SetChannels sets the output count back to
    // one.
    if (!known || OutputCount != 1)
        SetChannels(8);
}

// ---------------------------------------------------------------------------

TBTStrParts::TBTStrParts() : TStringComponent(kParts) {}

void TBTStrParts::NameOutputPins()
{
    // Outputs are named in reverse: with 3 outputs, output 0 is $3 and output 2 is $1.
    for (int i = 0; i < OutputCount; ++i)
        Output(i).SetName(QStringLiteral("$") + QString::number(OutputCount - i));
}

void TBTStrParts::Calculate()
{
    // Part k goes to output OutputCount - k, the one named $k. Parts after the text runs out come
    // out empty, and text after the last taken part is dropped. For example, "a;b" on 3 outputs
    // gives $1 "a", $2 "b", $3 "". "a;b;c" on 2 outputs gives "a" and "b".
    QByteArray rest = InputBytes(0);
    // Only the low byte of Separator is used as the separator character.
    const char separator = char(Separator & 0xFF);
    for (int k = 1; k <= OutputCount; ++k) {
        const qsizetype at = rest.indexOf(separator);
        QByteArray part;
        if (at >= 0) {
            part = rest.left(at);
            rest.remove(0, at + 1);
        } else {
            part = rest;
            rest.clear();
        }
        WriteBytes(OutputCount - k, part);
    }
}

int TBTStrParts::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    QStringList separators;
    // There is one item per byte code, and the item index equals the code. Each item shows the
    // code in hex with its Windows-1252 character.
    for (int i = 0; i < 256; ++i) {
        const char c = char(i);
        separators << QStringLiteral("$%1 - ").arg(i, 2, 16, QLatin1Char('0')).toUpper() + Win1252::Decode(&c, 1);
    }
    int32_t separator = std::clamp(Separator, 0, 255);
    dialog->AddCombo(Sprachen::Pick(QStringLiteral("Trennzeichen"), QStringLiteral("Separator"),
                                    QStringLiteral("Séparateur")),
                     separator, 64, separators);
    int32_t outputs = OutputCount - kMinOutputs;
    // The outputs row appears only when EditorRowsShown() is true. Otherwise outputs keeps its
    // start value and the count is written back unchanged.
    if (EditorRowsShown())
        dialog->AddCombo(Sprachen::Pick(QStringLiteral("Ausgänge"), QStringLiteral("Outputs"), QStringLiteral("Sorties")),
                         outputs, 64, CountItems(kMinOutputs, kMaxOutputs));
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    SetOutputCount(std::clamp(outputs + kMinOutputs, kMinOutputs, kMaxOutputs));
    Separator = std::clamp(separator, 0, 255);
    return result;
}

void TBTStrParts::SaveToStream(ValueWriter &writer) const
{
    TStringComponent::SaveToStream(writer);
    // Separator follows the base record, and LoadFromStream reads it back at the same place.
    writer.WriteInteger(Separator);
}

void TBTStrParts::LoadFromStream(ValueReader &reader, int version)
{
    TStringComponent::LoadFromStream(reader, version);
    // The value is masked to a byte, so any stored integer ends up in 0..255.
    Separator = reader.ReadInteger() & 0xFF;
}

void TBTStrParts::CheckPinCounts()
{
    ClampPinCounts(*this, 1, 1, kMinOutputs, kMaxOutputs);
}
