#pragma once
#include "recorders/widgets/FP_Oszillograph.h"
#include "release3/widgets/ElementDialog30.h"

class QComboBox;

// The oscilloscope element's dialog: the colour style of its screen. Its
// help button stands beside the colour, not at the foot.
class TOSC_Dlg : public TElementDlg30<TFP_Scope> {
    Q_OBJECT
public:
    explicit TOSC_Dlg(QWidget *owner);
    static const TextTable30 &Texts();
    static const std::vector<ItemsRow30> &Items();
    void Fill(const TFP_Scope &scope) override;
    void Apply(TFP_Scope &scope) override;

    QComboBox *ColorCombo;
    QPushButton *HelpBtn;
};

// The scope window's threshold button: the fixed-value dialog, captioned for
// the trigger, shows the threshold in the system's number format; OK reads it
// back (a comma taken as the decimal point).
int AskScopeThreshold30(TOscillograph &window);
