#pragma once
#include "frontpanel/widgets/knobs/Poti.h"
#include "release3/widgets/ElementDialog30.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TColourSwatch30;

// The rotary knob's dialog: range, steps, characteristic and start value;
// the scale; the knob's picture, pointer colour and centre detent. In
// digital mode the range is fixed.
class TPotiDlg : public TElementDlg30<TPoti> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18150;
    static constexpr int kDigitalHelpContext = 18110;
    explicit TPotiDlg(QWidget *owner);
    static const TextTable30 &Texts();
    static const std::vector<ItemsRow30> &Items();

    void Fill(const TPoti &knob) override;
    void Apply(TPoti &knob) override;

    QGroupBox *GB_Bereich, *GroupBox1, *GroupBox2;
    QLineEdit *LWert, *RWert, *Default;
    QSpinBox *Schritte, *STeile, *GrossStrich, *GrossStart;
    QLabel *Label1, *Label2, *Label3;
    QRadioButton *linear, *rLog, *llog;
    QComboBox *SkaleCombo, *KnopfCombo;
    TColourSwatch30 *SkalenFarbe, *CShape;
    QCheckBox *CB_Raste;

private:
    double m_left = 0;
    double m_right = 100;
    int m_characteristic = 0;
};
