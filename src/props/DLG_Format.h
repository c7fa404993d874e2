#pragma once
#include "core/paint/Colors.h"
#include <QDialog>
#include <QString>
#include <cstdint>

class THelpButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TFormat;

// The format dialog: kind, digit counts, plus sign and data frame of one
// number format, with two example lines showing the smallest and largest
// number of the chosen format.
class TFormatDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kHelpContext = 18030;

    explicit TFormatDlg(QWidget *parent = nullptr);

    // Fills the controls from a format (the caller's part before showing).
    void LoadFormat(const TFormat &format);
    // What OK gives the format when every control is taken as it stands.
    TFormat Result(const TFormat &before) const;

    uint8_t Flags() const { return m_flags; }

    // Checks the radio button of the kind and the zero box from the flags.
    void FormShow();
    void FixedBtnClick();
    void FloatBtnClick();
    void HexBtnClick();
    void BinBtnClick();
    void ExpBtnClick();
    void UnformBtnClick();
    void ZeroClick();
    // Recomputes the two example lines.
    void DoBereich();

    QGroupBox *FormatGroup;
    QRadioButton *FixedBtn;
    QRadioButton *FloatBtn;
    QRadioButton *HexBtn;
    QRadioButton *BinBtn;
    QRadioButton *ExpBtn;
    QRadioButton *UnformBtn;
    QLabel *VKLabel;
    QSpinBox *VK;
    QLabel *NKLabel;
    QSpinBox *NK;
    QCheckBox *Zero;
    QLabel *StellenLabel;
    QSpinBox *fStellen;
    QCheckBox *cbPlus;
    QGroupBox *FrameGroup;
    QLabel *PrefixLabel;
    QLineEdit *PrefixEdit;
    QLabel *SuffixLabel;
    QLineEdit *SuffixEdit;
    QGroupBox *ExampleGroup;
    QLabel *von;
    QLabel *bis;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    THelpButton *HelpBtn;

private:
    void SetKind(uint8_t kind);
    void EnableForKind();
    void Translate();

    uint8_t m_flags = 0;
};

namespace DLG_Format {

// Edits a format in a new format dialog titled `caption`. OK writes only the
// fields whose controls the user changed (a digit count the spin box had to
// clamp stays as stored unless edited); cancel leaves the format as it was.
// True on OK.
bool EditFormat(TFormat &format, const QString &caption, QWidget *parent = nullptr);

// The colour dialog preset to `color`, with the sixteen custom colours of
// "Settings\Colors.dat". OK returns the chosen colour and writes the custom
// colours back; cancel returns `color` and leaves the file alone.
TColor PickColor(TColor color, QWidget *parent = nullptr);

// Lets the property rows use this dialog and this colour picker.
void InstallPickers();

} // namespace DLG_Format
