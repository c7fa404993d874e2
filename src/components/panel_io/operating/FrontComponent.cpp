/*
 * Implements the shared part of table-driven front components. The constructor turns a
 * TFrontDescription row into the class name, pin counts, language-picked prefix and help topic,
 * and keeps a reference to the row for later pin naming and loading. Linking an element runs the
 * member's SetUpElement hook. Draw wraps the member's DrawSymbol in a saved painter state, and
 * DrawLiveState redraws the whole symbol only when LiveState differs from the state drawn last.
 */
#include "components/panel_io/operating/FrontComponent.h"
#include "core/program/Release.h"
#include "components/logic/PinCounts.h"
#include "core/text/Sprachen.h"
#include <QPainter>

namespace {

QStringList Names(const char *list)
{
    // Empty parts are dropped, so doubled blanks or an empty list never give an empty name: "A  B"
    // yields two names.
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Pins beyond the names get an empty name.
void NamePins(TIOBauteil::PinList &pins, const QStringList &names)
{
    for (size_t i = 0; i < pins.size(); ++i)
        pins[i]->SetName(qsizetype(i) < names.size() ? names[qsizetype(i)] : QString());
}

} // namespace

const TFrontDescription &RowByTextPins(const TFrontDescription &withText, const TFrontDescription &withoutText)
{
    return Release::Has(Feature::TextPins) ? withText : withoutText;
}

TFrontComponent::TFrontComponent(const TFrontDescription &description) : m_description(description)
{
    FrontClassName = QString::fromLatin1(description.ElementClass);
    SetInputCount(description.InputCount);
    SetOutputCount(description.OutputCount);
    const auto &p = description.Praefix;
    // The three prefixes go to Sprachen::Pick in the row's order: German, English, French.
    SetPraefix(Sprachen::Pick(QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), QString::fromLatin1(p[2])));
    HelpId = description.HelpId;
    HasProperties = false;
}

QString TFrontComponent::ClassName() const
{
    return QString::fromLatin1(m_description.ClassName);
}

QString TFrontComponent::BiboName() const
{
    const auto &n = m_description.BiboNames;
    return Sprachen::Pick(QString::fromUtf8(n[0]), QString::fromUtf8(n[1]), QString::fromUtf8(n[2]));
}

void TFrontComponent::NameInputPins()
{
    NamePins(Inputs, Names(m_description.Inputs));
}

void TFrontComponent::NameOutputPins()
{
    NamePins(Outputs, Names(m_description.Outputs));
}

void TFrontComponent::LoadFromStream(ValueReader &reader, int version)
{
    TBTFront::LoadFromStream(reader, version);
    // A damaged record cannot give a member pins its step does not know.
    const int in = m_description.InputCount;
    const int out = m_description.OutputCount;
    // The row's count is passed as both bounds for the inputs and for the outputs.
    ClampPinCounts(*this, in, in, out, out);
}

void TFrontComponent::SetFrontElement(TFP_Element *element)
{
    ++m_links;
    TBTFront::SetFrontElement(element);
    // A null element unlinks, and SetUpElement runs only for a real element.
    if (element)
        SetUpElement();
}

QPoint TFrontComponent::BodyCentre() const
{
    return QPoint((Body.Left + Body.Right) / 2, (Body.Top + Body.Bottom) / 2);
}

void TFrontComponent::Draw(QPainter &canvas)
{
    TBTFront::Draw(canvas);
    canvas.save();
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setPen(QPen(Ink(Selected ? QColor(255, 0, 0) : Colors::ToQColor(SymbolColor)), 2));
    canvas.setBrush(Qt::NoBrush);
    DrawSymbol(canvas);
    canvas.restore();
}

void TFrontComponent::DrawLiveState(QPainter &canvas)
{
    const int state = LiveState();
    // m_drawnState starts at 0, so a LiveState of 0 on the first call draws nothing extra.
    if (state != m_drawnState) {
        m_drawnState = state;
        Draw(canvas);
    }
    TBTFront::DrawLiveState(canvas);
}
