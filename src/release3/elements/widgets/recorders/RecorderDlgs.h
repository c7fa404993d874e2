#pragma once
#include "recorders/widgets/FP_RecorderElements.h"
#include "release3/widgets/ElementDialog30.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QTableWidget;
class TColourSwatch30;

// The y(t) recorder's settings: measuring range and unit, time base with
// the recording time it gives, soft scrolling. No run-time box, no hint.
class TYRangeDlg : public TElementDlg30<TFPGraf> {
    Q_OBJECT
public:
    explicit TYRangeDlg(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TFPGraf &recorder) override;
    void Apply(TFPGraf &recorder) override;

    QGroupBox *GroupBox1, *GB_Timebase;
    QLineEdit *von, *bis, *Einheit;
    QComboBox *CB_Timebase;
    QLabel *TimeLabel;
    QCheckBox *CB_SoftScroll;

private:
    void ShowRecordingTime();
};

// The x-y recorder's two ranges and units. No run-time box, no hint.
class TXYDlg : public TElementDlg30<TFPXY> {
    Q_OBJECT
public:
    explicit TXYDlg(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TFPXY &recorder) override;
    void Apply(TFPXY &recorder) override;

    QLineEdit *yvon, *ybis, *yEinheit, *xVon, *XBis, *xEinheit;
};

// The table's text and background colour with a preview, and the heading
// of each channel's column.
class TTabDlg : public TElementDlg30<TTabelle> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18060;
    explicit TTabDlg(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TTabelle &table) override;
    void Apply(TTabelle &table) override;

    TColourSwatch30 *S_Zeichen, *S_BK;
    QTableWidget *Tab, *SG_Einheiten;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowPreview();
    QStringList m_headings;
};
