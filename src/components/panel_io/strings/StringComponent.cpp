#include "components/panel_io/strings/StringComponent.h"
#include "components/logic/PinCounts.h"
#include "core/CanvasText.h"
#include "core/MainState.h"
#include "core/Sprachen.h"
#include "core/Win1252.h"

namespace {

QStringList Names(const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TStringComponent::TStringComponent(const TStringDescription &description) : m_description(description)
{
    SetInputCount(int(Names(description.Inputs).size()));
    SetOutputCount(int(Names(description.Outputs).size()));
    FrontClassName.clear();
    SetPraefix(QString::fromLatin1(description.Praefix));
    HelpId = kHelpId;
    HasProperties = description.HasProperties;
}

QString TStringComponent::ClassName() const
{
    return QString::fromLatin1(m_description.ClassName);
}

QString TStringComponent::BiboName() const
{
    const auto &n = m_description.BiboNames;
    return Sprachen::Pick(QString::fromUtf8(n[0]), QString::fromUtf8(n[1]), QString::fromUtf8(n[2]));
}

void TStringComponent::NameInputPins()
{
    NamePins(Inputs, Names(m_description.Inputs));
}

void TStringComponent::NameOutputPins()
{
    NamePins(Outputs, Names(m_description.Outputs));
}

void TStringComponent::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    CheckPinCounts();
}

void TStringComponent::CheckPinCounts()
{
    const int inputs = int(Names(m_description.Inputs).size());
    const int outputs = int(Names(m_description.Outputs).size());
    ClampPinCounts(*this, inputs, inputs, outputs, outputs);
}

void TStringComponent::DrawSymbol(QPainter &canvas)
{
    const QString word = QString::fromLatin1(m_description.Symbol);
    const int width = CanvasFont::Get(QStringLiteral("ARIAL"), 38).Width(word);
    SymbolText(canvas, 38, -width / 2, -24, word);
}

QByteArray TStringComponent::InputBytes(int i) const
{
    return Win1252::Encode(ReadInputText(i));
}

void TStringComponent::WriteBytes(int output, const QByteArray &bytes)
{
    WriteOutputText(output, Win1252::Decode(bytes));
}

bool StringOptionsShown()
{
    return !MainState::SimulationRunning && !MainState::StandAloneMode;
}
