#pragma once
#include "frontpanel/widgets/displays/FP_7Segment.h"
#include "frontpanel/widgets/displays/FP_ASCII.h"
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "release3/widgets/ElementDialog30.h"
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// The numeric display's dialog: number format with its range labels, and
// the look (presets, font, background, frame width) with a preview.
class TNDDialog : public TElementDlg30<TNumDisplay> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18030;
    static constexpr int kTextHelpContext = 18035;
    // The format fields' values until the element's kind fills its own:
    // fixed point 4 digits and 2 decimals, floating point 4 digits.
    static constexpr int kDigits = 4;
    static constexpr int kDecimals = 2;
    static constexpr int kFloatDigits = 4;
    explicit TNDDialog(QWidget *owner);
    static const TextTable30 &Texts();

    void Fill(const TNumDisplay &display) override;
    void Apply(TNumDisplay &display) override;
    unsigned Flags() const { return m_flags; }

    // The font dialog (tests answer it).
    std::function<std::optional<TPropFont>(const TPropFont &)> ChooseFont;

    QWidget *TS_Ausgabeformat, *TS_Design;
    QRadioButton *FixedBtn, *FloatBtn;
    QSpinBox *VK, *NK, *fStellen, *seRahmen;
    QCheckBox *Zero, *Autorange;
    QLabel *von, *bis, *Panel1;
    QLineEdit *EEinheit;
    QPushButton *B_LCD, *B_LEDRot, *B_LEDGruen, *B_LCDLight, *Schriftart, *Hintergrund;

protected:
    // Only the look page, under a help topic of its own.
    void ShowLookOnly(int helpContext);
    void ShowPreview();
    TPropFont m_font;
    TColor m_fontColour = 0;
    TColor m_background = 0xC0C0C0;

private:
    void SetFixed(bool fixed);
    void DoBereich();
    unsigned m_flags = 4;
    bool m_textDisplay = false;
    bool m_frameShown = false;
};

// The text terminal's and the keyboard field's dialog: the display dialog's
// look page on the element's text area (its font, font colour and colour),
// without the frame width, which is not the text area's to set.
class TNDMemoDlg : public TNDDialog {
    Q_OBJECT
public:
    explicit TNDMemoDlg(QWidget *owner);
    using TNDDialog::Apply;
    using TNDDialog::Fill;
    void Fill(const TMemoElement &memo);
    void Apply(TMemoElement &memo);
};

// The seven-segment digit's dialog: its colour pair from a list, on a
// preview digit showing 2.
class TSeg7Dlg : public TElementDlg30<T7Segment> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18045;
    explicit TSeg7Dlg(QWidget *owner);
    static const TextTable30 &Texts();
    static const std::vector<ItemsRow30> &Items();
    void Fill(const T7Segment &digit) override;
    void Apply(T7Segment &digit) override;

    QComboBox *CB_Farbe;
    TLcdDisplay *Segment;
};
