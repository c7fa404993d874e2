#pragma once
#include "core/model/Textlabel.h"
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The property dialog of a text label on the circuit sheet: the text, then
// the font group (name and size, style, colour). Rows are 25 pixels high as
// in the generic property dialog.
class TDlgText : public QDialog {
    Q_OBJECT
public:
    explicit TDlgText(QWidget *parent = nullptr);

    void SetValues(const TTextProperties &values);
    TTextProperties Values() const;

    // Shows the dialog modally on `values`; true (values updated) on OK.
    static bool Edit(TTextProperties &values, QWidget *parent = nullptr);
    // Makes TText::EditProperties open this dialog.
    static void Install();

    QLineEdit *TextEdit;
    QComboBox *FontNameBox;
    QComboBox *FontSizeBox;
    QToolButton *BoldBtn;
    QToolButton *ItalicBtn;
    QToolButton *UnderBtn;
    QToolButton *StrikeBtn;
    QPushButton *ColorBtn;
    QPushButton *OKBtn;
    QPushButton *AbbrechenBtn;

private:
    void ColorBtnClick();
    void ShowColor(TColor colour);

    TColor m_color = 0;
};
