#pragma once
#include "frontpanel/widgets/timers/FP_Clocks.h"
#include "frontpanel/widgets/timers/FP_SwitchTimers.h"
#include "release3/widgets/ElementDialog30.h"
#include <array>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TColourSwatch30;
class TDigitColours30;

// The stop watch's dialog: digit and background colour with a preview.
class TUhr_Dlg : public TElementDlg30<TStopUhr> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18200;
    explicit TUhr_Dlg(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TStopUhr &watch) override;
    void Apply(TStopUhr &watch) override;

    TDigitColours30 *Colours;
};

// The alarm clock's dialog: digit, alarm and background colour, the alarm
// time and its day (every day or one weekday).
class TSltUhr_Dlg : public TElementDlg30<TSchaltUhr> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18205;
    explicit TSltUhr_Dlg(QWidget *owner);
    static const TextTable30 &Texts();
    void Fill(const TSchaltUhr &clock) override;
    void Apply(TSchaltUhr &clock) override;

    TDigitColours30 *Colours;
    TColourSwatch30 *S_Alarm;
    QLabel *L_Vorschau2;
    QSpinBox *STD, *MIN, *SEK;
    // RB_taeglich, then RB_So .. RB_Sa: the day's number is the index.
    std::array<QRadioButton *, 8> Days{};

private:
    void ShowAlarmColour();
};

// The daily timer's dialog: digit and background colour with a preview of
// today's date and the time, and the list of switching times the dialog
// edits on copies (the element's list changes only on OK).
class TTagesUhr_Dlg : public TElementDlg30<TTagesSchaltuhr> {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18210;
    explicit TTagesUhr_Dlg(QWidget *owner);
    static const TextTable30 &Texts();
    static QString DeleteAllQuestion();
    void Fill(const TTagesSchaltuhr &timer) override;
    void Apply(TTagesSchaltuhr &timer) override;

    TDigitColours30 *Colours;
    QLabel *L_Vorschau2;
    QGroupBox *GroupBox3;
    QListWidget *ZeitenListbox;
    QSpinBox *STD, *MIN, *SEK;
    QRadioButton *RB_Ein, *RB_Aus;
    QPushButton *NeuBtn, *DeleteBtn, *DeleteAllBtn;
    // The dialog's working list.
    const TSchaltZeitList &Zeiten() const { return m_times; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TSchaltZeit Edited() const;
    void FillList();
    void UpdateButtons();
    void ShowSecondPreview();
    void NeuBtnClick();
    void DeleteBtnClick();
    void DeleteAllBtnClick();
    void ZeitenListboxClick(int row);
    void EditorChange();
    TSchaltZeitList m_times;
    bool m_updating = false;
};
