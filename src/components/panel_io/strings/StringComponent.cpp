/*
 * Gives every string component its shared help id and its symbol, and converts between pin text
 * and Windows-1252 bytes.
 */
#include "components/panel_io/strings/StringComponent.h"
#include "core/stream/Win1252.h"

TStringComponent::TStringComponent(const TStringDescription &description) : TDescribedComponent(description)
{
    HelpId = kHelpId;
}

void TStringComponent::DrawSymbol(QPainter &canvas)
{
    CentredWord(canvas, 38, 24);
}

QByteArray TStringComponent::InputBytes(int i) const
{
    // Each character becomes one Windows-1252 byte; unmappable characters are handled by
    // Win1252::Encode.
    return Win1252::Encode(ReadInputText(i));
}

void TStringComponent::WriteBytes(int output, const QByteArray &bytes)
{
    WriteOutputText(output, Win1252::Decode(bytes));
}
