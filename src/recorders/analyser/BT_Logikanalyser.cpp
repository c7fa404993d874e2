/*
 * Connects the logic analyser component to its window through AnalyserFace. Calculate packs inputs
 * 0 to 7 into a byte, reads Trg and Ext from inputs 8 and 9, and hands them to the recording's
 * Step. RefreshDisplay feeds the Time clock its ticks, and SimStart clears the recording and
 * switches the window's recording off. SaveToStream writes the window's current settings into the
 * record, and LoadFromStream reads them back and passes them to the window.
 */
#include "recorders/analyser/BT_Logikanalyser.h"
#include "core/text/Sprachen.h"
#include <QPainter>

namespace {

const TFrontDescription kAnalyser = {
    "TBT_Analyser",
    {"8-Kanal-Analyser", "Logic analyser", "Analyseur\rlogique"},
    {"AN", "AN", "AN"},
    10,
    0,
    "D0 D1 D2 D3 D4 D5 D6 D7 |Trg |Ext",
    "",
    "TFP_Analyser",
    18080,
};

} // namespace

TBT_Analyser::TBT_Analyser() : TFrontComponent(kAnalyser)
{
    OnDisplayList = true;
}

void TBT_Analyser::SetNumber(int n)
{
    TFrontComponent::SetNumber(n);
    // Without an element, only the number changes.
    if (AnalyserFace *face = Element<AnalyserFace>())
        face->SetWindowCaption(WindowCaption());
}

QString TBT_Analyser::WindowCaption() const
{
    return Sprachen::Pick(QStringLiteral("8-Kanal-Analyser ["), QStringLiteral("Logic analyser ["),
                          QStringLiteral("Analyseur logique [")) +
           QString::number(Number) + QStringLiteral("]");
}

void TBT_Analyser::Draw(QPainter &canvas)
{
    TFrontComponent::Draw(canvas);
    DrawBodyText(canvas,
                 Sprachen::Pick(QStringLiteral("Logik-Analyser"), QStringLiteral("Logic analyser"),
                                QStringLiteral("Analyseur logique")),
                 Colors::clBlack);
}

void TBT_Analyser::SetUpElement()
{
    if (AnalyserFace *face = Element<AnalyserFace>()) {
        face->SetWindowCaption(WindowCaption());
        // m_slope is passed along with the stored settings; neither load path reads it from the
        // record.
        face->ApplySettings(m_settings, m_slope);
    }
}

void TBT_Analyser::SaveToStream(ValueWriter &writer) const
{
    TFrontComponent::SaveToStream(writer);
    const AnalyserFace *face = Element<AnalyserFace>();
    (face ? face->Settings() : TAnalyserSettings()).Write(writer);
}

void TBT_Analyser::LoadFromStream(ValueReader &reader, int version)
{
    TFrontComponent::LoadFromStream(reader, version);
    m_settings.Read(reader, version);
    if (AnalyserFace *face = Element<AnalyserFace>())
        face->ApplySettings(m_settings, m_slope);
}

void TBT_Analyser::RefreshDisplay()
{
    // Each refresh may count one 50 ms tick; Tick counts it only while the window records.
    if (const AnalyserFace *face = Element<AnalyserFace>())
        m_recording.Tick(*face);
}

void TBT_Analyser::SimStart()
{
    // SimStop calls this too, so stopping a run also ends any recording in progress.
    m_recording.Reset();
    if (AnalyserFace *face = Element<AnalyserFace>())
        face->SetAufnahme(false);
}

void TBT_Analyser::Calculate()
{
    AnalyserFace *face = Element<AnalyserFace>();
    if (!face)
        return;
    TAnalyserRecording::Inputs in;
    // Bit k of bits is input k, so D0 is the lowest bit.
    for (int k = 0; k < 8; ++k)
        in.bits |= uint8_t(ReadInputBit(k) ? 1u << k : 0u);
    in.trg = ReadInputBit(8);
    in.ext = ReadInputBit(9);
    m_recording.Step(*face, in);
}
