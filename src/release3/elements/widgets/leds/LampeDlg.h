#pragma once
#include "frontpanel/widgets/lamps/FP_PLampe.h"
#include "release3/widgets/ElementDialog30.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTimer;
class TIAgaloLED;

// The plastic lamp's dialog: colour, shape, angle and border on a preview
// lamp that blinks once a second, and the lamp's rated voltage. Every
// control acts on the preview only; OK hands its look to the element.
class TLampeDlg : public TElementDlg30<TPLampe> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18015;
    explicit TLampeDlg(QWidget *owner);
    static const TextTable30 &Texts();
    static const std::vector<ItemsRow30> &Items();

    void Fill(const TPLampe &lamp) override;
    void Apply(TPLampe &lamp) override;

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
    QComboBox *CB_Farbe, *CB_Form;
    QRadioButton *RB_0, *RB_90, *RB_180, *RB_270, *RB_Aussen, *RB_Innen;
    QSpinBox *SE_Rand;
    QLineEdit *SpannungEdit;
    TIAgaloLED *Lampe;
    QTimer *Timer1;

private:
    QRadioButton *AngleButton(int degrees) const;
};
