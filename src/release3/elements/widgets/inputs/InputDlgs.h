#pragma once
#include "frontpanel/widgets/counters/FP_Counter.h"
#include "frontpanel/widgets/displays/FP_HEX.h"
#include "frontpanel/widgets/inputs/FP_Inputs.h"
#include "frontpanel/widgets/lists/FP_Lists.h"
#include "props/SpinEdit.h"
#include "release3/widgets/ElementDialog30.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class TColourSwatch30;

// The dialogs of the elements that show or take one value: counter, HEX
// selector and display, numeric input, selection list.

class TCountDlg : public TElementDlg30<TCounter> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18050;
    explicit TCountDlg(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TCounter &counter) override;
    void Apply(TCounter &counter) override;

    QSpinBox *Stellen;
    // The start value as an integer text; one that is not an integer
    // leaves the start value as it was.
    QLineEdit *Stand;
};

// Digit and background colour with a preview of "8", shared by the HEX
// dialog and the selection list's.
class TDigitColours30 : public QWidget {
    Q_OBJECT
public:
    explicit TDigitColours30(QWidget *parent);
    void SetColours(TColor digit, TColor background);
    TColourSwatch30 *S_Zeichen, *S_BK;
    QGroupBox *GroupBox1, *GroupBox2;
    QLabel *L_Vorschau;

private:
    void ShowPreview();
};

class THexInputDlg : public TElementDlg30<TFP_Element> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18120;
    static constexpr int kDisplayHelpContext = 18040;
    explicit THexInputDlg(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TFP_Element &element) override;
    void Apply(TFP_Element &element) override;

    TDigitColours30 *Colours;
    QGroupBox *GroupBox3, *GroupBox4, *GroupBox5;
    TSpinEdit *Default; // its highest value follows the range chosen
    QRadioButton *RB09, *RB15;
    QPushButton *B_LCD, *B_LCDLight, *B_LEDRot, *B_LEDGruen;
};

class TNumEingabe_Dlg : public TElementDlg30<TNumEingabe> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18160;
    explicit TNumEingabe_Dlg(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TNumEingabe &input) override;
    void Apply(TNumEingabe &input) override;

    QLineEdit *E_Default, *E_Vorschau;
    TColourSwatch30 *P_BK, *P_Font;

private:
    void ShowPreview();
};

class TAuswahlListDlg : public TElementDlg30<TAuswahlliste> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18125;
    static constexpr int kRows = 16;
    explicit TAuswahlListDlg(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TAuswahlliste &list) override;
    void Apply(TAuswahlliste &list) override;

    TDigitColours30 *Colours;
    QSpinBox *Default;
    QTableWidget *Grid;
};
