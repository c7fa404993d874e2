/*
 * Connects the oscilloscope component to its window through the ScopeFace interface. Every call
 * that needs the window first asks Element<ScopeFace>() and skips that part when there is none.
 * Between a load and the window's creation the settings wait in m_settings; SetUpElement hands
 * them and the caption to the window. Each simulation step gathers inputs 0 to 2 and lets
 * TScopeSweep trigger and sample.
 */
#include "recorders/scope/BT_Oszillograph.h"
#include "core/program/Clock.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "recorders/scope/ScopeScales.h"
#include <QPainter>

namespace {

// The language lists follow the order Sprachen::Pick takes (German, English, French), and the
// input names match the indices Calculate reads: 0 A, 1 B, 2 Trg.
const TFrontDescription kScope = {
    "TBT_Scope",
    {"2-Kanal-Scope", "2-Channel-Scope", "Oscilloscope\r2 canaux"},
    {"SCP", "SCP", "SCP"},
    3,
    0,
    "A B Trg",
    "",
    "TFP_Scope",
    18075,
};

} // namespace

TBT_Scope::TBT_Scope() : TFrontComponent(kScope) {}

void TBT_Scope::SetNumber(int n)
{
    // The base numbering runs first, so WindowCaption already reads the new Number.
    TFrontComponent::SetNumber(n);
    if (ScopeFace *face = Element<ScopeFace>())
        face->SetWindowCaption(WindowCaption());
}

QString TBT_Scope::WindowCaption() const
{
    return Sprachen::Pick(QStringLiteral("2-Kanal-Scope ["), QStringLiteral("2-Channel-Scope ["),
                          QStringLiteral("Oscilloscope 2 canaux [")) +
           QString::number(Number) + QStringLiteral("]");
}

void TBT_Scope::SetUpElement()
{
    if (ScopeFace *face = Element<ScopeFace>()) {
        face->SetWindowCaption(WindowCaption());
        // A record loaded before the window existed reaches the window here.
        face->ApplySettings(m_settings);
    }
}

void TBT_Scope::SaveToStream(ValueWriter &writer) const
{
    TFrontComponent::SaveToStream(writer);
    // Without a window (a library entry, a headless run) the stored fields
    // are those of a new scope.
    const ScopeFace *face = Element<ScopeFace>();
    (face ? face->Settings() : TScopeSettings()).Write(writer);
}

void TBT_Scope::LoadFromStream(ValueReader &reader, int version)
{
    TFrontComponent::LoadFromStream(reader, version);
    // The scope's fields follow the base record, in the order SaveToStream writes them.
    m_settings.Read(reader, version);
    if (ScopeFace *face = Element<ScopeFace>())
        face->ApplySettings(m_settings);
}

void TBT_Scope::SimStart()
{
    // Reset runs before the window check, so the sweep count is cleared even without a window.
    m_sweep.Reset(Clock::Current().PerformanceCounter());
    if (ScopeFace *face = Element<ScopeFace>()) {
        face->SetAufnahme(false);
        // Clears every slot, including the extra one past kSamples, on both channels without
        // drawing; SimStop runs the same clearing.
        for (int slot = 0; slot < ScopeScales::kSlots; ++slot)
            for (int channel = 0; channel < 2; ++channel)
                face->PutSample(slot, channel, false, 0);
    }
}

void TBT_Scope::Calculate()
{
    ScopeFace *face = Element<ScopeFace>();
    // Without a window there is no trigger setting or buffer, so the step does nothing and the
    // sweep keeps its state.
    if (!face)
        return;
    TScopeSweep::Inputs in;
    in.a = ReadInputValue(0);
    in.b = ReadInputValue(1);
    in.trg = ReadInputValue(2);
    // Connection decides which channels the next sweep records and shows.
    in.aConnected = Input(0).Connected;
    in.bConnected = Input(1).Connected;
    m_sweep.Step(*face, in, Clock::Current().PerformanceCounter());
}

QRect TBT_Scope::ScreenSquare() const
{
    // The screen square is 76 pixels wide and centred 14 pixels above the body centre.
    const QPoint c = BodyCentre() - QPoint(0, 14);
    return QRect(c.x() - 38, c.y() - 38, 76, 76);
}

void TBT_Scope::DrawSymbol(QPainter &canvas)
{
    if (!Release::Behaviour().scopeSymbolShowsScreen) {
        DrawBodyText(canvas, Sprachen::Pick(QStringLiteral("Scope"), QStringLiteral("Scope"), QStringLiteral("Oscilloscope")),
                     Colors::RGB(0, 0, 0));
        return;
    }
    const QRect square = ScreenSquare();
    canvas.save();
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Tone(QColor(0x80, 0x80, 0x80)));
    canvas.drawRect(square);
    canvas.setPen(QPen(Qt::white, 1));
    const int y = square.center().y();
    // The flat trace runs 2 pixels inside each side: left + 2 to left + 74 of the 76-pixel square.
    canvas.drawLine(square.left() + 2, y, square.left() + 74, y);
    canvas.restore();
}

void TBT_Scope::DrawLiveState(QPainter &canvas)
{
    // The live picture is drawn only when the release shows the screen in the symbol. It is inset
    // by 2 pixels so the frame from DrawSymbol stays visible.
    ScopeFace *face = Release::Behaviour().scopeSymbolShowsScreen ? Element<ScopeFace>() : nullptr;
    if (face)
        face->PaintTo(canvas, ScreenSquare().adjusted(2, 2, -2, -2), false);
    TFrontComponent::DrawLiveState(canvas);
}
