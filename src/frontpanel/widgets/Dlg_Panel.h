#pragma once
#include "core/paint/Colors.h"
#include <QDialog>
#include <functional>

class THelpButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QPushButton;
class TFP_Element;

// The frame-and-background dialog of every element and page: transparency,
// outer and inner bevel, border and bevel widths, frame and background
// colour (individual or following the panel), with a preview.
class TPanelDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 5200;

    explicit TPanelDlg(QWidget *parent = nullptr);

    // The one dialog of the program.
    static TPanelDlg &Shared();
    // Shows the dialog for the element and applies it on OK.
    void EditElement(TFP_Element &element);
    // Runs the dialog modally; tests replace it with a script.
    std::function<int(TPanelDlg &)> Runner;
    // The colour picker of the swatches; tests replace it.
    std::function<TColor(TColor)> PickColor;

    QCheckBox *cb_Transparent;
    QComboBox *cb_Outer;
    QComboBox *cb_Inner;
    QSpinBox *se_Border;
    QSpinBox *se_Bevel;
    QRadioButton *rb_Individuell;
    QRadioButton *rb_Anpassen;
    QRadioButton *rb_BK_Individuell;
    QRadioButton *rb_BK_Anpassen;
    QPushButton *ColorShape;
    QPushButton *BK_Shape;
    THelpButton *HelpBtn;
    QWidget *VorschauPanel;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    TColor FrameColour = Colors::clBtnFace;
    TColor BackgroundColour = Colors::clBtnFace;

    // The texts of the current language.
    void ApplyLanguage();
    void UpdatePreview();

private:
    void SwatchClicked(bool frame);
    void FollowChoiceChanged(bool frame);
    void TransparentChanged();
    QGroupBox *m_groups[4] = {};
    QLabel *m_labels[4] = {};
};
