/*
 * Declares the scale, label, frame and area dialogs, each a TElementDlg30 for its element type
 * with a static text table and Fill and Apply overrides. Their controls are public pointers, named
 * as in the text tables.
 */
#pragma once
#include "frontpanel/widgets/FP_Decorations.h"
#include "release3/widgets/ElementDialog30.h"
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class TColourSwatch30;

// The dialogs of the four decorations: scale, label, frame and area. None
// has a help button or pages.

class TSkaleDlg : public TElementDlg30<TSkale> {
    Q_OBJECT
public:
    explicit TSkaleDlg(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TSkale &scale) override;
    void Apply(TSkale &scale) override;

    QGroupBox *Skalenteile, *GroupBox1;
    QSpinBox *STeile, *GrossStrich, *GrossStart;
    QRadioButton *RKnopf, *LKnopf, *OKnopf, *UKnopf;

private:
    // The chosen direction: 0 right, 1 left, 2 up, 3 down, following the button order in the
    // constructor.
    int m_orientation = 0;
};

class TLabelDialog : public TElementDlg30<TBeschriftung> {
    Q_OBJECT
public:
    explicit TLabelDialog(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TBeschriftung &label) override;
    void Apply(TBeschriftung &label) override;
    // The font chosen so far, before Apply writes it to the label.
    const TPropFont &WorkingFont() const { return m_font; }

    // The font dialog (tests answer it): the chosen font, nothing on cancel.
    std::function<std::optional<TPropFont>(const TPropFont &)> ChooseFont;

    QGroupBox *GroupBox1, *GroupBox2;
    QLineEdit *Edit1;
    QPushButton *FontBtn;
    QRadioButton *RB_Left, *RB_Center, *RB_Right;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Working copy of the label's font, set by Fill and by the font button.
    TPropFont m_font;
    // The size at Fill time, restored by Apply.
    QSize m_size;
};

class TRahmenDlg : public TElementDlg30<TRahmen> {
    Q_OBJECT
public:
    explicit TRahmenDlg(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TRahmen &frame) override;
    void Apply(TRahmen &frame) override;

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
    // Shape buttons by tag 1 to 6; the style buttons.
    QRadioButton *ShapeButtons[6] = {};
    QRadioButton *RadioButton7, *RadioButton8;
    // Preview frame whose Shape and Style are the dialog's working values.
    TRahmen *Bevel;
};

class TFlaecheDlg : public TElementDlg30<TFlaeche> {
    Q_OBJECT
public:
    explicit TFlaecheDlg(QWidget *owner);
    static const TextTable30 &Texts();
    static const std::vector<ItemsRow30> &Items();
    void Fill(const TFlaeche &area) override;
    void Apply(TFlaeche &area) override;

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
    // Entries map to shape kinds through TFlaeche::EntryOfKind and KindOfEntry.
    QComboBox *StyleBox;
    TColourSwatch30 *S_Stift, *S_BK;
    QSpinBox *SpinEdit1;
};
