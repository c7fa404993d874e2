#pragma once
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/leds/LedBarLevels.h"
#include "frontpanel/widgets/FacedElement.h"
#include "frontpanel/widgets/PanelRefresh.h"

class QTimer;

// A column or row of 3 to 50 LEDs showing a value like a level meter, with
// rise and fall times and a peak LED. Only LEDs whose lit flag changed are
// repainted. During a run the levels and the peak follow every step at once;
// the LEDs that changed since are repainted at the panel's refresh.
class TLEDBAR : public TFacedElement<BarFace>, public TRefreshedPicture {
    Q_OBJECT
public:
    explicit TLEDBAR(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TLEDBAR"); }
    bool GetBisteHSkalierbar() const override;
    bool GetBisteVSkalierbar() const override { return GetBisteHSkalierbar(); }

    int LEDAnzahl() const { return m_levels.Count(); }
    void SetLEDAnzahl(int n);
    int LEDAbstand = 2;
    int LEDForm = 0;
    int LEDOrientation = 0; // 0 up, 1 down, 2 right, 3 left
    LedBarLevels::Zones Zones;
    // The caption of the page its release-3.0 dialog was last closed on with
    // OK (kept while the program runs, not stored).
    QString DialogPage;
    double Von = 0.0;
    double Bis = 100.0;
    Extended Wert() const { return m_wert; }
    void SetWert(Extended value) override;
    void SetLEDProzent(int p);
    int LEDProzent() const { return m_levels.Percent(); }
    int LEDModus() const { return m_levels.DotMode ? 1 : 0; }
    void SetLEDModus(int mode);
    int GetLEDAttack() const override { return m_attack; }
    void SetLEDAttack(int ms) override;
    int GetLEDDecay() const override { return m_decay; }
    void SetLEDDecay(int ms) override;
    bool GetLEDPeakHold() const override { return m_levels.PeakHold; }
    void SetLEDPeakHold(bool on) override;
    const LedBarLevels &Levels() const { return m_levels; }
    QRect LedRect(int led) const;
    // The timers' ticks (tests call them in place of the timers).
    void AttackTick();
    void DecayTick();

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;
    void RefreshPicture() override;

private:
    void Repaint(const LedBarLevels::Changed &changed);
    LedBarLevels m_levels;
    // Bit i: LED i changed since the last refresh.
    uint64_t m_changedLeds = 0;
    Extended m_wert = 0;
    int m_attack = 0;
    int m_decay = 50;
    QTimer *m_attackTimer;
    QTimer *m_decayTimer;
};
