#pragma once
#include "frontpanel/widgets/meters/FP_Zeigerinstrument.h"
#include "release3/elements/meters/MeterRules30.h"
#include "release3/widgets/ElementDialog30.h"
#include <array>

class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;
class TColourSwatch30;

// The pointer meter's dialog: the movement (characteristic, title, range,
// unit, damping), the scale, the colours with a preview and three dials,
// and the eight meter types (only in edit mode).
class TMeterDlg : public TElementDlg30<TMeter> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18055;
    explicit TMeterDlg(QWidget *owner);
    static const TextTable30 &Texts();
    static const std::vector<ItemsRow30> &Items();

    void Fill(const TMeter &meter) override;
    void Apply(TMeter &meter) override;

    // The type buttons' click: the type, and exactly its button pressed.
    void ShowMeterType(int type);
    void UsePreset(MeterRules30::Preset preset);
    MeterRules30::Colours ShownColours() const;

    QComboBox *MeterCombo, *SkaleCombo;
    QLineEdit *Titel, *LWert, *RWert, *Einheit;
    QSpinBox *Delay, *STeile, *GrossStrich, *GrossStart;
    TColourSwatch30 *CL_Text, *CL_Zeiger, *CL_Spiegel, *CL_Hintergrund;
    QPushButton *WeissKnopf, *Schwarzknopf, *GelbKnopf;
    std::array<QToolButton *, 8> TypeButtons{};
    QWidget *Shape1, *Shape2, *SpiegelShape;
    QLabel *Label10, *Label11, *Label12;

private:
    void UpdatePreview();
    double m_links = 0;
    double m_rechts = 100;
    int m_type = 0;
};
