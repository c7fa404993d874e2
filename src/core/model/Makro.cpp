/*
 * Implements the macro component, whose behaviour comes from an inner sheet that it links to and
 * owns until the sheet is released. SetInnerSheet ties that sheet to its holding sheet, owner and
 * root. UpdatePinsFromInnerSheet then sizes and names the pins from the inner sheet, half inputs
 * and half outputs, numbered from 1 with inputs first. Saving writes the component record and the
 * name, then passes the rest to the panel hooks. Drawing paints the pins, a notched body with the
 * name and designator, and optional live levels and markers read from the bound driver pins.
 */
#include "core/model/Makro.h"
#include "core/paint/CanvasText.h"
#include "core/paint/Fonts.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <QPainter>
#include <QPolygon>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kWhite(255, 255, 255);

// A missing driver counts as low; a level of 2.5 or more counts as high, so 2.5 itself is high.
bool High(const TBauteilPin *driver)
{
    return driver && driver->Value >= 2.5L;
}

// Gives every sheet below `sheet` the root of `sheet`.
void PropagateRoot(TPlatine &sheet)
{
    // Recurses into each macro's inner sheet, so macros nested at any depth get the same root;
    // objects that are not macros, and macros without an inner sheet, are skipped.
    for (const auto &o : sheet.Objects()) {
        auto *macro = dynamic_cast<TMakro *>(o.get());
        if (!macro || !macro->InnerSheet())
            continue;
        macro->InnerSheet()->RootSheet = sheet.RootSheet;
        PropagateRoot(*macro->InnerSheet());
    }
}

} // namespace

TMakro::TMakro()
{
    SetInputCount(1);
    SetOutputCount(1);
    HasProperties = true;
    HelpId = 13010;
    SetPraefix(QStringLiteral("MCR"));
}

// After ReleaseInnerSheet, m_ownedInner is empty, so the reset below frees nothing and the host
// frees the sheet.
TMakro::~TMakro()
{
    MacroInputDrivers.clear();
    MacroOutputDrivers.clear();
    // The inner sheet's objects may still name this macro as their owner's
    // macro; they go first.
    m_ownedInner.reset();
}

QString TMakro::BiboName() const
{
    // An empty name falls back to the word for macro in the current language.
    if (!MacroName.isEmpty())
        return MacroName;
    return Sprachen::Pick(QStringLiteral("Makro"), QStringLiteral("Macro"), QStringLiteral("Macro"));
}

QString TMakro::GetHint() const
{
    // With MacroName "ADD" and Number 3 this gives "ADD 3", a carriage return, then "ADD"; with no
    // name it gives the language's word, the number and an empty second line.
    return BiboName() + QLatin1Char(' ') + QString::number(Number) + QLatin1Char('\r') + MacroName;
}

int TMakro::EditProperties()
{
    QString name = MacroName;
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    dialog->AddEdit(Translator::Translate(QStringLiteral("Bezeichnung")), name, 64, kMaxMacroNameLength);
    const int result = dialog->ShowModal();
    // On cancel the dialog writes nothing back, so `name` still equals MacroName and the name is
    // kept; OnRenamed runs either way.
    SetMacroName(name);
    return result;
}

void TMakro::SaveToStream(ValueWriter &writer) const
{
    // The order here must match LoadFromStream: base record, name, then panel part.
    TIOBauteil::SaveToStream(writer);
    writer.WriteString(MacroName);
    if (WritePanel)
        WritePanel(const_cast<TMakro *>(this), writer);
}

void TMakro::LoadFromStream(ValueReader &reader, int version)
{
    TIOBauteil::LoadFromStream(reader, version);
    // Longer names are cut to ten characters on reading, as SetMacroName does.
    MacroName = reader.ReadString().left(kMaxMacroNameLength);
    if (ReadPanel)
        ReadPanel(this, reader, version);
}

void TMakro::SetMacroPinCount(int n)
{
    // Negative counts become 0 and odd counts round up, so 3 gives PinTotal 4 with two inputs and
    // two outputs.
    n = std::max(n, 0);
    if (n % 2 != 0)
        ++n;
    PinTotal = n;
    SetInputCount(n / 2);
    SetOutputCount(n / 2);
}

void TMakro::SetMacroPinName(int k, const QString &name)
{
    if (k < 1)
        return;
    // The first half of PinTotal are inputs; the inner check skips a number beyond the inputs that
    // exist.
    if (k <= PinTotal / 2) {
        if (k - 1 < InputCount)
            Input(k - 1).SetName(name);
        return;
    }
    // Outputs count on from the inputs: with PinTotal 4 and two inputs, k 3 gives output 0 and k 4
    // gives output 1.
    const int j = k - 1 - InputCount;
    if (j >= 0 && j < OutputCount)
        Output(j).SetName(name);
}

TBauteilPin *TMakro::PinOfNumber(int k) const
{
    // With two inputs and two outputs, k 1 and 2 give inputs 0 and 1, k 3 and 4 give outputs 0 and
    // 1, and k 0 or 5 give nullptr.
    if (k >= 1 && k <= InputCount)
        return &Input(k - 1);
    const int j = k - InputCount - 1;
    return k > InputCount && j < OutputCount ? &Output(j) : nullptr;
}

void TMakro::SetMacroName(const QString &name)
{
    MacroName = name.left(kMaxMacroNameLength);
    if (OnRenamed)
        OnRenamed(this);
}

void TMakro::UpdatePinsFromInnerSheet()
{
    if (!m_inner)
        return;
    // The count is set first so that every number from 1 to PinTotal has a pin to name.
    SetMacroPinCount(m_inner->MacroPinCount());
    for (int k = 1; k <= PinTotal; ++k)
        SetMacroPinName(k, m_inner->MacroPinLabel(k));
}

void TMakro::SetInnerSheet(std::unique_ptr<TPlatine> inner, TPlatine &holding)
{
    // Any inner sheet owned before is freed here; a null `inner` leaves no inner sheet and Sheet
    // unchanged.
    m_ownedInner = std::move(inner);
    m_inner = m_ownedInner.get();
    if (!m_inner)
        return;
    m_inner->ParentSheet = &holding;
    m_inner->OwnerMacro = this;
    // A holding sheet without a root is itself the top, so it becomes the root of everything
    // below.
    m_inner->RootSheet = holding.RootSheet ? holding.RootSheet : &holding;
    PropagateRoot(*m_inner);
    // From here on the inherited Sheet refers to the inner sheet; HoldingSheet finds the holding
    // sheet through ParentSheet.
    Sheet = m_inner;
    holding.SetLevelName(holding.GetLevelName());
}

TPlatine *TMakro::HoldingSheet() const
{
    // Before an inner sheet is attached, Sheet is still the sheet the macro lies on.
    return m_inner ? m_inner->ParentSheet : Sheet;
}

std::unique_ptr<TPlatine> TMakro::ReleaseInnerSheet()
{
    // Only ownership moves; m_inner keeps pointing at the sheet, so InnerSheet and HoldingSheet
    // still work.
    return std::move(m_ownedInner);
}

TBauteilPin *TMakro::InputDriver(int i) const
{
    // An index beyond the bound drivers, as before preparation, gives nullptr.
    return i >= 0 && size_t(i) < MacroInputDrivers.size() ? MacroInputDrivers[size_t(i)] : nullptr;
}

TBauteilPin *TMakro::OutputDriver(int j) const
{
    return j >= 0 && size_t(j) < MacroOutputDrivers.size() ? MacroOutputDrivers[size_t(j)] : nullptr;
}

// --- Drawing -----------------------------------------------------------------

void TMakro::Draw(QPainter &canvas)
{
    // Save and restore keep the font and pen changes below from reaching the caller's painter.
    canvas.save();
    canvas.setFont(Fonts::WinFont(QStringLiteral("ARIAL"), 26, false, true));
    for (const auto &pin : Inputs)
        DrawPin(canvas, *pin, true);
    for (const auto &pin : Outputs)
        DrawPin(canvas, *pin, false);

    // Levels are drawn before the body, so the body covers whatever part of them overlaps it.
    if (ShowLiveLevels)
        DrawMacroPinLevels(canvas);

    DrawBody(canvas);
    DrawBodyText(canvas, MacroName, BlackAndWhite ? Colors::clBlack : Colors::RGB(255, 255, 255));

    if (!Praefix.isEmpty()) {
        // Centred on the body: with a body 100 wide and a designator 40 wide, the text starts 30
        // from the left edge and is placed 30 above the body's bottom.
        const QString designator = Designator().left(kMaxDesignatorLength);
        canvas.setFont(Fonts::WinFont(QStringLiteral("ARIAL"), 26, false, true));
        canvas.setPen(BlackAndWhite ? kBlack : kSilver);
        const int w = CanvasText::Width(canvas, designator);
        CanvasText::Out(canvas, Body.Left + (Body.Width() - w) / 2, Body.Bottom - 30, designator);
    }

    if (ShowPinMarkers)
        DrawLiveState(canvas);
    canvas.restore();
}

void TMakro::DrawBody(QPainter &canvas)
{
    int l = Body.Left;
    int t = Body.Top;
    int r = Body.Right;
    int b = Body.Bottom - 1;
    int notch = 20;
    // Mirrored, the corners swap and the notch changes sign, so it still cuts 20 into the body,
    // now from the opposite edge.
    if (Mirrored) {
        std::swap(l, r);
        std::swap(t, b);
        notch = -20;
    }
    // The notch is 40 wide and centred on the body's middle.
    const int m = (Body.Left + Body.Right) / 2;
    canvas.save();
    canvas.setPen(QPen(kBlack, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    canvas.setBrush(BlackAndWhite ? kWhite : kBlack);
    canvas.drawPolygon(QPolygon({QPoint(l, t), QPoint(m - 20, t), QPoint(m - 20, t + notch),
                                 QPoint(m + 20, t + notch), QPoint(m + 20, t), QPoint(r, t), QPoint(r, b),
                                 QPoint(l, b)}));
    canvas.restore();
}

void TMakro::DrawMacroPinLevels(QPainter &canvas)
{
    for (int i = 0; i < InputCount; ++i) {
        const TBauteilPin *driver = InputDriver(i);
        DrawPinLevel(canvas, Input(i), true, !driver || High(driver));
    }
    for (int j = 0; j < OutputCount; ++j) {
        const TBauteilPin *driver = OutputDriver(j);
        DrawPinLevel(canvas, Output(j), false, !driver || High(driver));
    }
}

void TMakro::DrawLiveState(QPainter &canvas)
{
    // Markers light only while a simulation runs; an undriven input counts as lit, but an undriven
    // output does not, since High treats a missing driver as low.
    const bool running = MainState::SimulationRunning;
    for (int i = 0; i < InputCount; ++i) {
        const TBauteilPin *driver = InputDriver(i);
        DrawPinMarker(canvas, Input(i), true, running && (!driver || High(driver)));
    }
    for (int j = 0; j < OutputCount; ++j)
        DrawPinMarker(canvas, Output(j), false, running && High(OutputDriver(j)));
}
