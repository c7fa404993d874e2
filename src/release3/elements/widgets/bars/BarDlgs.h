#pragma once
#include "frontpanel/widgets/leds/FP_LEDbar.h"
#include "frontpanel/widgets/leds/FP_Leuchtbalken.h"
#include "release3/elements/leds/BarRules30.h"
#include "release3/widgets/ElementDialog30.h"
#include <array>

class QGroupBox;
class QLabel;
class QRadioButton;
class QScrollBar;
class QSpinBox;

// The twin dialogs of the two bar graphs: colour zones with their strip,
// bar or dot display and slowness, direction, and the range. The LED bar's
// adds LED count, size and shape, and peak hold.
class TBarDlgBase30 : public TElementDlgBase30 {
    Q_OBJECT
public:
    TBarDlgBase30(QWidget *owner, bool ledBar);
    static const TextTable30 &Texts();

    void FillZones(const LedBarLevels::Zones &zones, int mode, int attack, int decay, int orientation, double von,
                   double bis);
    void ApplyZones(LedBarLevels::Zones &zones) const;
    int Mode() const;
    int Orientation() const;
    // The new range, or the old one when the maximum does not exceed the
    // minimum by more than 0.0001.
    std::pair<double, double> Range(double von, double bis) const;
    const BarRules30::Limits &Limits() const { return m_limits; }

    std::array<QScrollBar *, 3> ScrollBars{};
    std::array<QLabel *, 3> Proz{};
    std::array<QWidget *, 4> Strip{};
    std::array<QPushButton *, 4> ColourButtons{}; // basic colour, colours 1 to 3
    QRadioButton *BalkenKnopf, *PunktKnopf, *VO, *VU, *HR, *HL;
    QCheckBox *PeakKnopf = nullptr;
    QSpinBox *Attack, *Decay;
    QLineEdit *E_Von, *E_Bis;
    QWidget *LedPage;

protected:
    std::array<TColor, 4> m_colours{};

private:
    void MoveLimit(int which, int position);
    void DoShapes();
    BarRules30::Limits m_limits{};
};

class TLedbarDialog : public TBarDlgBase30 {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18020;
    explicit TLedbarDialog(QWidget *owner);
    void Fill(const TLEDBAR &bar);
    void Apply(TLEDBAR &bar);

    QRadioButton *RundKnopf, *QuerKnopf, *HochKnopf;
    QSpinBox *Anzahl, *Groesse;
};

class TLeuchtbalkenDialog : public TBarDlgBase30 {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18025;
    explicit TLeuchtbalkenDialog(QWidget *owner);
    void Fill(const TLeuchtbalken &bar);
    void Apply(TLeuchtbalken &bar);
};
