#pragma once
#include "core/paint/Colors.h"
#include <QByteArray>
#include <QDialog>
#include <QTimer>
#include <functional>

class THelpButton;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TGradBtn;
class TSchalter;

// The switch's look dialog: the look, the start state, and the settings of
// each look with a live preview that blinks between off and on once a
// second; the hotkeys open the generic property dialog.
class TSchalterDlg : public QDialog {
public:
    explicit TSchalterDlg(QWidget *parent = nullptr);
    ~TSchalterDlg() override;

    // Runs the dialog modally (1 OK, 2 Cancel); tests replace it.
    static inline std::function<int(TSchalterDlg &)> Runner;
    // The colour picker of the swatches and the picture file chooser; tests
    // replace them.
    std::function<TColor(TColor)> PickColor;
    std::function<QString()> PickBitmapFile;

    void Load(TSchalter &element);
    void Apply(TSchalter &element) const;
    int Run();
    // A preview timer tick: the preview shows its other state.
    void Blink();

    QComboBox *TypCombo;
    QRadioButton *RB_DefOn;
    QRadioButton *RB_DefOff;
    // Look 0.
    QComboBox *Typ;
    QComboBox *Farbe;
    QToolButton *BitBtn1; // a quarter back
    QToolButton *BitBtn2; // a quarter forward
    // Look 1.
    QLineEdit *Text;
    QFontComboBox *cbFontName;
    QComboBox *cbFontSize;
    QComboBox *cbFontFX;
    QComboBox *cbVerlauf;
    QToolButton *VonColShape;
    QToolButton *bisColShape;
    QToolButton *FontColShape;
    QToolButton *BoldBtn;
    QToolButton *ItalicBtn;
    QToolButton *UnderlineBtn;
    QToolButton *StrikeoutBtn;
    TGradBtn *GradBtn1;
    // Look 2.
    QPushButton *BitBtn3; // off picture
    QPushButton *BitBtn4; // on picture
    QCheckBox *cb_Transparent;
    // Look 3.
    QToolButton *PlastikColShape;
    QComboBox *CB_Form;
    QComboBox *cbWinkel;
    QSpinBox *SE_Rand;
    QLineEdit *HintEdit;
    QPushButton *HotBtn;
    THelpButton *HelpBtn;
    // The preview of looks 0, 2 and 3: a switch of its own.
    TSchalter *Preview;
    QTimer VorschauTimer;

    // The groups of the four looks; only the chosen one shows.
    QGroupBox *Groups[4];

    // The help topic its help button opens.
    static constexpr int kHelpContext = 17900;

protected:
    // The lamp's plastic colour as the swatch shows it, and the preview.
    TColor LampColour() const { return m_lampColour; }
    void SetLampColour(TColor colour);

private:
    void LookChanged(int look);
    void UpdatePreview();
    void PickSwatch(QToolButton *swatch, TColor &colour);
    void LoadUserPicture(bool on);
    void TurnUserPictures(bool clockwise);

    TSchalter *m_element = nullptr;
    bool m_previewOn = false;
    int m_winkel = 0;
    TColor m_begin = 0, m_end = 0, m_fontColour = 0, m_lampColour = 0;
    QByteArray m_userOn, m_userOff;
    QString m_shownFamily;
};
