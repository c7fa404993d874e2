#pragma once
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/leds/LedBarLevels.h"
#include "frontpanel/widgets/FacedElement.h"
#include "frontpanel/widgets/PanelRefresh.h"

class QTimer;

// A bar of 3-pixel light segments: the value as a filled length or a lit
// spot in four colour bands, following it with rise and fall times. During
// a run the level follows every step; the bar repaints at the panel's
// refresh.
class TLeuchtbalken : public TFacedElement<BarFace>, public TRefreshedPicture {
    Q_OBJECT
public:
    explicit TLeuchtbalken(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TLeuchtbalken"); }

    LedBarLevels::Zones Zones;
    // The caption of the page its release-3.0 dialog was last closed on with
    // OK (kept while the program runs, not stored).
    QString DialogPage;
    int LEDModus = 0;
    int LEDOrientation() const { return m_orientation; }
    void SetLEDOrientation(int o);
    double Von = 0.0;
    double Bis = 100.0;
    Extended Wert() const { return m_wert; }
    void SetWert(Extended value) override;
    int LEDProzent() const { return m_percent; }
    void SetLEDProzent(int p);
    int GetLEDAttack() const override { return m_attack; }
    void SetLEDAttack(int ms) override;
    int GetLEDDecay() const override { return m_decay; }
    void SetLEDDecay(int ms) override;
    int ShownLevel() const { return m_shown; }
    int TargetLevel() const { return m_target; }
    int LevelPixel(int percent) const;
    void AttackTick();
    void DecayTick();

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;
    void resizeEvent(QResizeEvent *event) override;
    // Marks the strip between the drawn and the shown level for repainting.
    void RefreshPicture() override;

private:
    bool Vertical() const { return m_orientation <= 1; }
    int Length() const { return Vertical() ? height() : width(); }
    // The length becomes one the LEDs fill (4 n + 1).
    void SnapLength();
    // The strip between two level pixels, across the lit width.
    QRect Strip(int a, int b) const;
    void DrawLevel(QPainter &p, int y, int percent);
    int m_orientation = 0;
    int m_percent = 0;
    int m_attack = 0;
    int m_decay = 50;
    Extended m_wert = 0;
    int m_shown = 1;
    int m_target = 0;
    // The level and percent the picture shows (-1: none yet).
    int m_painted = -1;
    int m_paintedPercent = 0;
    QTimer *m_attackTimer;
    QTimer *m_decayTimer;
};
