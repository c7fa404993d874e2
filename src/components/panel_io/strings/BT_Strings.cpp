/*
 * Implements the fixed-pin string components. Most Calculate methods read the inputs, pass them to
 * one strrules function on Windows-1252 byte strings and write the result to output 0. The text
 * rules live in StringRules; this file only fixes which pin feeds which argument. The constant and
 * format components own a setting that they edit in a dialog. They append it after the base stream
 * record and read it back in the same order.
 */
#include "components/panel_io/strings/BT_Strings.h"
#include "components/panel_io/strings/StringRules.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"

namespace {

// Captions equal in the three languages.
#define SAME(x) {x, x, x}

const TStringDescription kFest{"TBT_Str_Fest", SAME("$Const"), "$CNST", "CNST", "", "$", true};
const TStringDescription kValue{"TBT_Str_Value", SAME("$Value"), "$VAL", "VAL", "$", "V", false};
const TStringDescription kCopy{"TBTStrCopy", SAME("$Copy"), "$C", "COPY", "$ P N", "$", false};
const TStringDescription kReplace{"TBTStrReplace", SAME("$Replace"), "$RPL", "RPLCE", "$ $Old $New All CS", "$", false};
const TStringDescription kCompare{"TBTStrCompare", SAME("$Compare"), "$CMP", "CMP", "$A $B", "A>B A=B A<B", false};
const TStringDescription kChr{"TBTStrChr", SAME("$Character"), "$CHR", "CHR", "ASC", "$CHR", false};
const TStringDescription kAscii{"TBTStrASCII", SAME("$ASCII"), "$ASC", "ASC", "$CHR", "ASC", false};
const TStringDescription kInsert{"TBTStrInsert", SAME("$Insert"), "$INS", "INS", "$ $Ins Pos", "$", false};
const TStringDescription kLength{"TBTStrLength", SAME("$Length"), "$LEN", "LEN", "$", "L", false};
const TStringDescription kPos{"TBTStrPos", SAME("$Position"), "$POS", "POS", "$M $S", "Pos", false};
const TStringDescription kTrim{"TBTStrTrim", SAME("$Trim"), "$TRM", "TRIM", "$ L R", "$", false};
const TStringDescription kUpper{"TBTStrUpper", SAME("$Upper"), "$UPP", "UPP", "$ U/L", "$", false};
const TStringDescription kIndex{"TBTStrIndex", SAME("$Index"), "$Idx", "INDX", "$ [i]", "$Chr", false};
const TStringDescription kDelete{"TBTStrDelete", SAME("$Delete"), "$DEL", "DEL", "$ P N", "$", false};
const TStringDescription kFormat{"TBTStrFormat", SAME("$Format"), "$FMT", "FMT", "V", "$", true};

#undef SAME

} // namespace

TBT_Str_Fest::TBT_Str_Fest() : TStringComponent(kFest) {}

void TBT_Str_Fest::SimStart()
{
    // The constant is written once when a run starts. The class declares no Calculate, so nothing
    // here rewrites it during the run.
    WriteOutputText(0, Text);
}

int TBT_Str_Fest::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    dialog->AddEdit(Sprachen::Pick(QStringLiteral("String"), QStringLiteral("String"), QStringLiteral("Chaîne")), Text,
                    200, 0);
    AddOptionRows(*dialog);
    return dialog->ShowModal();
}

QString TBT_Str_Fest::GetHint() const
{
    // The hint adds a line with the constant in quotes, e.g. base hint + \r= "abc".
    return TStringComponent::GetHint() + QStringLiteral("\r= \"") + Text + QLatin1Char('"');
}

void TBT_Str_Fest::SaveToStream(ValueWriter &writer) const
{
    TStringComponent::SaveToStream(writer);
    // Text follows the base record, and LoadFromStream must read it at the same place.
    writer.WriteString(Text);
}

void TBT_Str_Fest::LoadFromStream(ValueReader &reader, int version)
{
    TStringComponent::LoadFromStream(reader, version);
    Text = reader.ReadString();
}

TBT_Str_Value::TBT_Str_Value() : TStringComponent(kValue) {}

void TBT_Str_Value::Calculate()
{
    // The conversion rules are those of Publics::TextToFloat.
    WriteOutputValue(0, Publics::TextToFloat(ReadInputText(0)));
}

TBTStrCopy::TBTStrCopy() : TStringComponent(kCopy) {}

void TBTStrCopy::Calculate()
{
    // Input 1 gives position P and input 2 gives count N; for example, "Hello" with P 2 and N 3
    // yields "ell".
    WriteBytes(0, strrules::Copy(InputBytes(0), ReadInputWord(1), ReadInputWord(2)));
}

TBTStrReplace::TBTStrReplace() : TStringComponent(kReplace) {}

void TBTStrReplace::Calculate()
{
    // Inputs 3 and 4 are the All and case-sensitive bits.
    WriteBytes(0, strrules::Replace(InputBytes(0), InputBytes(1), InputBytes(2), ReadInputBit(3), ReadInputBit(4)));
}

TBTStrCompare::TBTStrCompare() : TStringComponent(kCompare) {}

void TBTStrCompare::Calculate()
{
    // Exactly one of the three outputs is high: A>B on output 0, A=B on output 1, A<B on output 2.
    const int order = strrules::Compare(InputBytes(0), InputBytes(1));
    WriteOutputBit(0, order > 0);
    WriteOutputBit(1, order == 0);
    WriteOutputBit(2, order < 0);
}

TBTStrChr::TBTStrChr() : TStringComponent(kChr) {}

void TBTStrChr::Calculate()
{
    WriteBytes(0, strrules::Chr(ReadInputWord(0)));
}

TBTStrASCII::TBTStrASCII() : TStringComponent(kAscii) {}

void TBTStrASCII::Calculate()
{
    // The code of the first byte is output as a number, or 0 for the empty text.
    WriteOutputValue(0, strrules::Ascii(InputBytes(0)));
}

TBTStrInsert::TBTStrInsert() : TStringComponent(kInsert) {}

void TBTStrInsert::Calculate()
{
    WriteBytes(0, strrules::Insert(InputBytes(0), InputBytes(1), ReadInputWord(2)));
}

TBTStrLength::TBTStrLength() : TStringComponent(kLength) {}

void TBTStrLength::Calculate()
{
    // The length is counted in Windows-1252 bytes, one per character.
    WriteOutputValue(0, Extended(InputBytes(0).size()));
}

TBTStrPos::TBTStrPos() : TStringComponent(kPos) {}

void TBTStrPos::Calculate()
{
    // The position is 1-based, or 0 when the part is absent or empty.
    WriteOutputValue(0, strrules::Pos(InputBytes(0), InputBytes(1)));
}

TBTStrTrim::TBTStrTrim() : TStringComponent(kTrim) {}

void TBTStrTrim::Calculate()
{
    // Input 1 trims the left side and input 2 the right side.
    WriteBytes(0, strrules::Trim(InputBytes(0), ReadInputBit(1), ReadInputBit(2)));
}

TBTStrUpper::TBTStrUpper() : TStringComponent(kUpper) {}

void TBTStrUpper::Calculate()
{
    // Input 1 high maps a..z to upper case; low maps A..Z to lower case. Only ASCII letters
    // change.
    WriteBytes(0, strrules::ChangeCase(InputBytes(0), ReadInputBit(1)));
}

TBTStrIndex::TBTStrIndex() : TStringComponent(kIndex) {}

void TBTStrIndex::Calculate()
{
    WriteBytes(0, strrules::Index(InputBytes(0), ReadInputWord(1)));
}

TBTStrDelete::TBTStrDelete() : TStringComponent(kDelete) {}

void TBTStrDelete::Calculate()
{
    WriteBytes(0, strrules::Delete(InputBytes(0), ReadInputWord(1), ReadInputWord(2)));
}

TBTStrFormat::TBTStrFormat() : TStringComponent(kFormat) {}

void TBTStrFormat::Calculate()
{
    // The input value is converted to double before the owned Format renders it.
    WriteOutputText(0, Format.FormatValue(double(ReadInputValue(0))));
}

int TBTStrFormat::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    dialog->AddFormat(QStringLiteral("Format"), Format);
    AddOptionRows(*dialog);
    return dialog->ShowModal();
}

void TBTStrFormat::SaveToStream(ValueWriter &writer) const
{
    TStringComponent::SaveToStream(writer);
    // Format's own record follows the base record, and the load order mirrors it.
    Format.SaveToStream(writer);
}

void TBTStrFormat::LoadFromStream(ValueReader &reader, int version)
{
    TStringComponent::LoadFromStream(reader, version);
    Format.LoadFromStream(reader);
}
