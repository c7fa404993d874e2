#include "components/logic/BT_Bustreiber.h"
#include "core/program/MainState.h"
#include "core/model/PropertyDialog.h"
#include "core/text/HexDigits.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <algorithm>

namespace {

const TLanguageTexts kBusNames{"Bustreiber\rdigital", "Digital bus\rdriver", "Driver\rbus digital"};
const TLanguageTexts kDecoderNames{"Adressdekoder", "Address decoder", "Décodeur\rd´adresses"};

// Channels 2, 4, 8, 16: the data inputs and "EN", and as many outputs.
const TChannelLayout kBusLayout{{{{3, 2}, {5, 4}, {9, 8}, {17, 16}}}, false};
// Address inputs 2, 4, 8, 16 and "CS".
const TChannelLayout kDecoderLayout{{{{2, 1}, {4, 1}, {8, 1}, {16, 1}}}, false};

} // namespace

QString WordToHex(int32_t word)
{
    return QStringLiteral("%1").arg(word & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

TBTBustreiber::TBTBustreiber() : TBTChannelComponent(kBusLayout, "DBus", kHelpId)
{
    SetChannels(kDefaultSetting);
}

QString TBTBustreiber::BiboName() const
{
    return PickText(kBusNames);
}

void TBTBustreiber::NameInputPins()
{
    const int n = InputCount - 1;
    if (n < 1)
        return;
    NamePins(Inputs, BitPinNames(QStringLiteral("D"), 0, n - 1) << QStringLiteral("EN"));
}

void TBTBustreiber::NameOutputPins()
{
    if (OutputCount > 0)
        NamePins(Outputs, BitPinNames(QStringLiteral("D"), OutputCount - 1, 0));
}

void TBTBustreiber::DrawSymbol(QPainter &canvas)
{
    DrawBodyText(canvas, QStringLiteral("DBus"), Colors::RGB(0, 0, 0));
}

int TBTBustreiber::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    int32_t setting = GetChannelSetting();
    dialog->AddCombo(Translator::Translate(QStringLiteral("Kanäle")), setting, 64, ChannelItems());
    const int result = dialog->ShowModal();
    // After cancel the setting is the current one, which changes nothing.
    SetChannels(setting);
    return result;
}

void TBTBustreiber::WriteDisabled()
{
    // Writing the inversion flag as the bit gives 0.0 on every output.
    for (int k = 0; k < OutputCount; ++k)
        WriteOutputBit(k, Output(k).Inverted);
}

void TBTBustreiber::SimStart()
{
    WriteDisabled();
}

void TBTBustreiber::Calculate()
{
    const int n = OutputCount;
    if (!ReadInputBit(n)) {
        WriteDisabled();
        return;
    }
    // Output pin k is D(n - 1 - k).
    for (int k = 0; k < n; ++k)
        WriteOutputBit(k, ReadInputBit(n - 1 - k));
}

TBTAdressdekoder::TBTAdressdekoder() : TBTChannelComponent(kDecoderLayout, "ADEC", kHelpId)
{
    SetChannels(kDefaultSetting);
}

QString TBTAdressdekoder::BiboName() const
{
    return PickText(kDecoderNames);
}

void TBTAdressdekoder::NameInputPins()
{
    if (InputCount > 0)
        NamePins(Inputs, BitPinNames(QStringLiteral("A"), 0, InputCount - 1));
}

void TBTAdressdekoder::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("CS")});
}

void TBTAdressdekoder::DrawSymbol(QPainter &canvas)
{
    DrawBodyText(canvas, QStringLiteral("ADEC"), Colors::RGB(0, 0, 0));
}

void TBTAdressdekoder::SaveToStream(ValueWriter &writer) const
{
    TBTChannelComponent::SaveToStream(writer);
    writer.WriteRawI32(Lower);
    writer.WriteRawI32(Upper);
}

void TBTAdressdekoder::LoadFromStream(ValueReader &reader, int version)
{
    TBTChannelComponent::LoadFromStream(reader, version);
    const int32_t lower = reader.ReadRawI32();
    const int32_t upper = reader.ReadRawI32();
    // The dialog edits four hexadecimal digits.
    Lower = std::clamp(lower, 0, kMaxAddress);
    Upper = std::clamp(upper, 0, kMaxAddress);
}

QString TBTAdressdekoder::GetHint() const
{
    return TBTChannelComponent::GetHint() + QStringLiteral("\rh") + WordToHex(Lower) + QStringLiteral(" - h") +
           WordToHex(Upper);
}

int TBTAdressdekoder::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    // During a run or in a built program the input count stays: the run's
    // nets are bound to the pins.
    const bool countEditable = !MainState::SimulationRunning && !MainState::StandAloneMode;
    int32_t setting = GetChannelSetting();
    if (countEditable)
        dialog->AddCombo(Translator::Translate(QStringLiteral("Eingänge")), setting, 64, ChannelItems());
    // Two texts of any characters, read back as hexadecimal words: an
    // untouched text gives its address back, "h0100" as the hint writes it
    // or "$0100" give 0100.
    QString lower = WordToHex(Lower);
    QString upper = WordToHex(Upper);
    dialog->AddRange(Translator::Translate(QStringLiteral("Adressbereich")) + QStringLiteral(" [hex]"), lower, upper);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    if (countEditable)
        SetChannels(setting);
    Lower = HexDigits::Word(lower);
    Upper = HexDigits::Word(upper);
    return result;
}

void TBTAdressdekoder::Calculate()
{
    const int address = ReadDataWord(0, InputCount);
    if (OutputCount > 0)
        WriteOutputBit(0, address >= Lower && address <= Upper);
}
