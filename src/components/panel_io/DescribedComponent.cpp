/*
 * Implements a logic component that takes its class name, library names, prefix, help id and
 * symbol word from a TComponentDescription row it refers to. The pin counts come from splitting
 * the row's blank-separated pin name lists. The constructor sets them, and CheckPinCounts clamps
 * them to the same counts after every load. A free helper tells whether editor-only rows are
 * shown.
 */
#include "components/panel_io/DescribedComponent.h"
#include "components/logic/PinCounts.h"
#include "core/paint/CanvasText.h"
#include "core/program/MainState.h"
#include "core/text/Sprachen.h"

namespace {

QStringList Names(const char *list)
{
    // SkipEmptyParts makes an empty list count as no pins and ignores doubled blanks; for example
    // "R L" gives two names.
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TDescribedComponent::TDescribedComponent(const TComponentDescription &description) : m_description(description)
{
    SetInputCount(int(Names(description.Inputs).size()));
    SetOutputCount(int(Names(description.Outputs).size()));
    FrontClassName.clear();
    SetPraefix(QString::fromLatin1(description.Praefix));
    HelpId = description.HelpId;
    HasProperties = description.HasProperties;
}

QString TDescribedComponent::ClassName() const
{
    return QString::fromLatin1(m_description.ClassName);
}

QString TDescribedComponent::BiboName() const
{
    const auto &n = m_description.BiboNames;
    // The three entries are passed in Pick's order: German, English, French.
    return Sprachen::Pick(QString::fromUtf8(n[0]), QString::fromUtf8(n[1]), QString::fromUtf8(n[2]));
}

void TDescribedComponent::NameInputPins()
{
    NamePins(Inputs, Names(m_description.Inputs));
}

void TDescribedComponent::NameOutputPins()
{
    NamePins(Outputs, Names(m_description.Outputs));
}

void TDescribedComponent::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    CheckPinCounts();
}

void TDescribedComponent::CheckPinCounts()
{
    const int inputs = int(Names(m_description.Inputs).size());
    const int outputs = int(Names(m_description.Outputs).size());
    // The minimum and maximum are equal, so a loaded record is forced to the row's exact counts.
    ClampPinCounts(*this, inputs, inputs, outputs, outputs);
}

void TDescribedComponent::CentredWord(QPainter &canvas, int height, int above) const
{
    const QString word = QString::fromLatin1(m_description.Symbol);
    const int width = CanvasFont::Get(QStringLiteral("ARIAL"), height).Width(word);
    // Starting at -width/2 centres the word on the body; a word 40 units wide starts at x = -20.
    SymbolText(canvas, height, -width / 2, -above, word);
}

bool EditorRowsShown()
{
    // Both a running simulation and stand-alone mode hide the editor rows.
    return !MainState::SimulationRunning && !MainState::StandAloneMode;
}
