#pragma once
#include "components/panel_io/DescribedComponent.h"
#include "components/panel_io/RunMessages.h"

class PropertyDialog;

// Plays a wave file at each falling edge of "|E", without waiting for it.
class TBTSound : public TDescribedComponent {
public:
    static constexpr int kMaxName = 255;

    TBTSound();
    void SimStart() override;
    void Calculate() override;
    int EditProperties() override;
    // The rows of EditProperties in the dialog given.
    int EditPropertiesIn(PropertyDialog &dialog);
    QString GetHint() const override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    // The file name stands in the record as a short string of 255 bytes.
    QString FileName;
    QString PlayingName;
    bool LastLevel = false;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    TRunReport m_report;
};

// The loudspeaker of the sound and audio input symbols.
void DrawLoudspeaker(QPainter &canvas, const QPoint &centre);
