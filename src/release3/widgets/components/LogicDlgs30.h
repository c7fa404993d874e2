#pragma once
#include "components/logic/BT_Differenzierer.h"
#include "components/logic/BT_Formel.h"
#include "components/logic/BT_Integrierer.h"
#include "components/logic/BT_Mittelwert.h"
#include "components/logic/BT_Wandler.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/components/Form30.h"
#include <QComboBox>

class QGroupBox;
class QLineEdit;
class QSpinBox;

// The formula: input count and the formula text (stored in upper case with
// points for commas); the group caption names the variables.
class TFormelDlg : public TComponentDlg30<TBTFormel> {
public:
    TFormelDlg();
    void Fill(const TBTFormel &c) override;
    void Apply(TBTFormel &c) override;

    QSpinBox *EingangsAnz;
    QGroupBox *FormelBox;
    QLineEdit *Formel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RefreshCaption();
};

// The A/D and D/A converters: resolution (the digital pins) and the ends of
// the analogue range.
class TWandler_Dlg : public TComponentDlg30<TBTWandler> {
public:
    TWandler_Dlg();
    void Fill(const TBTWandler &c) override;
    void Apply(TBTWandler &c) override;

    QSpinBox *AusgangsAnz;
    QLineEdit *Min;
    QLineEdit *Max;
};

// The time base of the integrator and the differentiator.
template <class Component>
class TTimebaseDlg : public TComponentDlg30<Component> {
public:
    TTimebaseDlg() { CB_Timebase = MakeTimebaseForm(*this); }
    void Fill(const Component &c) override { CB_Timebase->setCurrentIndex(c.Rate.Index); }
    void Apply(Component &c) override { c.Rate.Choose(CB_Timebase->currentIndex()); }

    QComboBox *CB_Timebase;
};
// The form's controls and texts; its list.
QComboBox *MakeTimebaseForm(TDialog30 &form);

// The mean value: sample interval and the number of samples averaged.
class TMittelwertDlg : public TComponentDlg30<TBTMittelwert> {
public:
    TMittelwertDlg();
    void Fill(const TBTMittelwert &c) override;
    void Apply(TBTMittelwert &c) override;

    QComboBox *CB_Timebase;
    QSpinBox *SE_Anzahl;
};
