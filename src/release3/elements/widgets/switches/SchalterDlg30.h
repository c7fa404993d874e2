#pragma once
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"

class QButtonGroup;
class TFP_Element;

// The switch's look dialog as release 3.0 has it: no hotkeys button, and in
// the plastic lamp look a list of eight named plastic colours and four
// angle buttons in place of the colour swatch and the angle list.
class TSchalterDlg30 : public TSchalterDlg {
public:
    explicit TSchalterDlg30(QWidget *parent = nullptr);

    // The look dialog on a switch (1 OK, 2 Cancel).
    static int Edit(TFP_Element &element);

    void Load(TSchalter &element);

    QComboBox *CB_Farbe;
    QRadioButton *RB_0, *RB_90, *RB_180, *RB_270;

private:
    QButtonGroup *m_angles;
};
