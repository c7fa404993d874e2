/*
 * Implements the panel control components. Each is built on a fixed TFrontDescription row that
 * names no element class, and each constructor also clears FrontClassName. The page activator, the
 * hotkey sender and the stop act on the installed PanelWindowControl. They find an edge on their
 * one input by comparing it with the bit kept from the previous step. The hotkey receiver drives
 * its output from key callbacks, and the test point draws its input value in its own symbol.
 */
#include "components/panel_io/panelcontrol/BT_PanelControl.h"
#include "components/panel_io/DescribedComponent.h"
#include "components/panel_io/inputs/BT_Inputs.h"
#include "core/model/PropertyDialog.h"
#include "core/program/MainState.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "frontpanel/PanelControl.h"
#include <QPainter>

namespace {

const TFrontDescription kActivate = {"TBTFPActivate",
                                     {"Frontplatte\raktivieren", "Front Panel\rActivate", "Activation\rPanneau de contr."},
                                     {"FPA", "FPA", "FPA"}, 1, 0, "|CLK", "", "", 18580};
const TFrontDescription kReceive = {"TBTHotkey_Empfangen",
                                    {"Hotkey empfangen", "Receive Hotkey", "Réception\rtouche raccourci"},
                                    {"HKR", "HKR", "HKR"}, 0, 1, "", "", "", 18865};
const TFrontDescription kSend = {"TBTHotkey_Senden", {"Hotkey senden", "Send Hotkey", "Envoi\rtouche raccourci"},
                                 {"HKS", "HKS", "HKS"}, 1, 0, "|SND", "", "", 18868};
const TFrontDescription kStop = {"TBTStop", {"Simulation\rStop", "Simulation\rStop", "Simulation\rStop"},
                                 {"Stp", "Stp", "Stp"}, 1, 0, "|Stp", "", "", 18570};
const TFrontDescription kTest = {"TBTTestpunkt", {"Test", "Test", "Test"}, {"TP", "TP", "TP"}, 1, 0, "", "", "",
                                 18531};

using Translator::T;

// The font is `height` pixels and the baseline sits at centre minus 34 plus height. For a height
// of 35 that is 1 px below the centre, so the word rises to about 34 px above it; `dx` moves the
// start left.
void SymbolWord(QPainter &canvas, QPoint c, int dx, int height, const QString &word)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(height);
    canvas.setFont(f);
    canvas.drawText(QPoint(c.x() - dx, c.y() - 34 + height), word);
}

// The options rows of the panel control dialogs.
void AddOptions(PropertyDialog &d, QString &label, bool &runtime)
{
    // Without editor rows, label and flag stay as they were read, so OK writes back the same
    // values.
    if (!EditorRowsShown())
        return;
    d.AddCaption(T("Optionen"));
    d.AddEdit(T("Name"), label, 120);
    d.AddCheck(T("Zur Laufzeit einstellbar"), runtime);
}

} // namespace

// --- TBTFPActivate -------------------------------------------------------------------------------

TBTFPActivate::TBTFPActivate() : TFrontComponent(kActivate)
{
    FrontClassName.clear();
    // HasProperties is set after the base constructor cleared it, so this class offers the dialog
    // below.
    HasProperties = true;
}

void TBTFPActivate::SimStart()
{
    m_last = false;
}

void TBTFPActivate::Calculate()
{
    const bool now = ReadInputBit(0);
    // Falling edge only: HIGH in the last step, LOW now. Pages count from 1 while ActivatePage
    // gets Seite - 1, so page 1 is index 0. With no installed window nothing happens, but the edge
    // is still used up.
    if (m_last && !now)
        if (PanelWindowControl *w = PanelWindowControl::Installed())
            w->ActivatePage(Seite - 1);
    m_last = now;
}

int TBTFPActivate::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(GetLabel());
    d->SetHelpContext(18580);
    int32_t page = Seite;
    QString label = GetLabel();
    bool runtime = RunTimeAdjustable;
    d->AddSpin(T("Frontplatte") + QStringLiteral(" #"), page, 64, 50, 1);
    AddOptions(*d, label, runtime);
    const int result = d->ShowModal();
    // Page, label and flag change only on OK; Cancel leaves the component as it was.
    if (result == PropertyDialog::mrOK) {
        Seite = page;
        SetLabel(label);
        RunTimeAdjustable = runtime;
    }
    return result;
}

void TBTFPActivate::SaveToStream(ValueWriter &w) const
{
    TFrontComponent::SaveToStream(w);
    // The page follows the base record, and LoadFromStream reads it back from the same place.
    w.WriteInteger(Seite);
}

void TBTFPActivate::LoadFromStream(ValueReader &r, int version)
{
    TFrontComponent::LoadFromStream(r, version);
    Seite = r.ReadInteger();
}

QString TBTFPActivate::GetHint() const
{
    return TFrontComponent::GetHint() + QStringLiteral("\r# ") + QString::number(Seite);
}

void TBTFPActivate::DrawSymbol(QPainter &canvas)
{
    SymbolWord(canvas, BodyCentre(), 30, 35, QStringLiteral("FPA"));
}

// --- Hotkeys -------------------------------------------------------------------------------------

int THotkeyComponent::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(BiboName());
    d->SetHelpContext(HelpId);
    QString label = GetLabel();
    bool runtime = RunTimeAdjustable;
    d->AddHotkey(T("Hotkey"), Key);
    AddOptions(*d, label, runtime);
    const int result = d->ShowModal();
    if (result == PropertyDialog::mrOK) {
        SetLabel(label);
        RunTimeAdjustable = runtime;
    }
    return result;
}

void THotkeyComponent::SaveToStream(ValueWriter &w) const
{
    TFrontComponent::SaveToStream(w);
    Key.SaveToStream(w);
}

void THotkeyComponent::LoadFromStream(ValueReader &r, int version)
{
    TFrontComponent::LoadFromStream(r, version);
    Key.LoadFromStream(r);
}

void THotkeyComponent::DrawSymbol(QPainter &canvas)
{
    SymbolWord(canvas, BodyCentre(), 30, 40, QStringLiteral("Key"));
}

TBTHotkey_Empfangen::TBTHotkey_Empfangen() : THotkeyComponent(kReceive)
{
    FrontClassName.clear();
    HasProperties = true;
    // The output follows the key, HIGH on press and LOW on release, and is written from the key
    // callbacks rather than in Calculate.
    Key.OnDown = [this](THotkey &) { WriteOutputBit(0, true); };
    Key.OnUp = [this](THotkey &) { WriteOutputBit(0, false); };
    // Registered for the object's lifetime; the destructor removes &Key so the list does not keep
    // a pointer to a destroyed binding.
    PanelKeyListeners::Add(&Key);
}

TBTHotkey_Empfangen::~TBTHotkey_Empfangen()
{
    PanelKeyListeners::Remove(&Key);
}

TBTHotkey_Senden::TBTHotkey_Senden() : THotkeyComponent(kSend)
{
    FrontClassName.clear();
    HasProperties = true;
}

void TBTHotkey_Senden::Calculate()
{
    const bool now = ReadInputBit(0);
    // Acts only on a change of the input. m_last is updated before the window check, so a change
    // made while no window is installed is not replayed later.
    if (now == m_last)
        return;
    m_last = now;
    PanelWindowControl *w = PanelWindowControl::Installed();
    if (!w)
        return;
    if (!now)
        w->KeyDown(Key.Key, Key.Modifiers);
    else
        w->KeyUp(Key.Key, Key.Modifiers);
}

// --- TBTStop -------------------------------------------------------------------------------------

TBTStop::TBTStop() : TFrontComponent(kStop)
{
    FrontClassName.clear();
}

void TBTStop::SimStart()
{
    m_last = false;
}

void TBTStop::Calculate()
{
    const bool now = ReadInputBit(0);
    if (m_last && !now)
        if (PanelWindowControl *w = PanelWindowControl::Installed())
            w->RequestClose();
    m_last = now;
}

void TBTStop::DrawSymbol(QPainter &canvas)
{
    // Replaces Draw's selection-aware pen with one in the symbol colour only, so STOP keeps that
    // colour while selected.
    canvas.setPen(Ink(Colors::ToQColor(SymbolColor)));
    SymbolWord(canvas, BodyCentre(), 40, 35, QStringLiteral("STOP"));
}

// --- TBTTestpunkt --------------------------------------------------------------------------------

TBTTestpunkt::TBTTestpunkt() : TFrontComponent(kTest)
{
    FrontClassName.clear();
}

bool TBTTestpunkt::ShowsValue() const
{
    // The value shows only while live levels are on and a simulation runs; otherwise the symbol
    // reads TEST.
    return ShowLiveLevels && MainState::SimulationRunning;
}

void TBTTestpunkt::SimStart()
{
    // Setting m_drawn one below m_value makes the two differ, so the first DrawLiveState of the
    // run redraws.
    m_drawn = m_value - 1;
    TFrontComponent::SimStart();
}

void TBTTestpunkt::Calculate()
{
    m_value = ReadInputValue(0);
}

TRect TBTTestpunkt::GetBounds() const
{
    TRect r = TFrontComponent::GetBounds();
    // The bounds shrink by the same 20 px at top and bottom as the frame that Draw paints.
    r.Top += 20;
    r.Bottom -= 20;
    return r;
}

void TBTTestpunkt::Draw(QPainter &canvas)
{
    for (int i = 0; i < InputCount; ++i)
        DrawPin(canvas, Input(i), true);
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(Ink(Selected ? QColor(255, 0, 0) : Colors::ToQColor(SymbolColor)), 3));
    canvas.drawRect(QRect(QPoint(Body.Left, Body.Top + 20), QPoint(Body.Right, Body.Bottom - 20)));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(25);
    canvas.setFont(f);
    const bool live = ShowsValue();
    canvas.setPen(Ink(live ? QColor(255, 0, 0) : QColor(128, 128, 128)));
    const int cx = (Body.Left + Body.Right) / 2;
    const int cy = (Body.Top + Body.Bottom) / 2 - 12;
    // The text box is 200 by 26 px, centred 12 px above the body centre. The value shows through
    // ThreeDigitText in red, and the idle word shows in grey.
    canvas.drawText(QRect(cx - 100, cy - 13, 200, 26), Qt::AlignCenter,
                    live ? ThreeDigitText(m_value) : QStringLiteral("TEST"));
    canvas.restore();
}

void TBTTestpunkt::DrawLiveState(QPainter &canvas)
{
    if (!ShowsValue())
        return;
    // Redraws only when the value changed since the last drawing, then calls
    // TGrundBT::DrawLiveState directly. This bypasses TFrontComponent's version, whose LiveState
    // comparison the m_value test replaces.
    if (m_value != m_drawn) {
        m_drawn = m_value;
        Draw(canvas);
    }
    TGrundBT::DrawLiveState(canvas);
}
