#pragma once
#include "frontpanel/widgets/sliders/Slider.h"
#include "release3/widgets/ElementDialog30.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TColourSwatch30;

// The slider's dialog: range, characteristic, orientation, start value and
// centre detent; the scale and its colour. It closes with OK only on a
// range whose maximum, as the slider stores it, lies above its minimum.
class TSliderDlg : public TElementDlg30<TSlider> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18155;
    static constexpr int kDigitalHelpContext = 18115;
    explicit TSliderDlg(QWidget *owner);
    static const TextTable30 &Texts();
    static const std::vector<ItemsRow30> &Items();

    void Fill(const TSlider &slider) override;
    void Apply(TSlider &slider) override;
    void done(int result) override;

    QComboBox *SliderCombo, *SkaleCombo;
    QGroupBox *GB_Bereich, *GroupBox1, *GroupBox2;
    QSpinBox *Max, *Min, *Default, *STeile, *GrossStrich, *GrossStart;
    QLabel *Label1, *Label2;
    QCheckBox *GanzWert, *CB_Raste;
    QRadioButton *RB_Senkrecht, *RB_Waagerecht;
    TColourSwatch30 *CSkale;

private:
    double m_kept = 0;
};
