#pragma once
#include "core/paint/Colors.h"
#include "frontpanel/timers/SchaltZeit.h"
#include <QDialog>
#include <functional>

class THelpButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The week-timer dialog: the list of switching times with editors, the two
// colours with a preview, the hint and the run-time option. The daily timer
// shows it with the weekday selector hidden.
class TWochenUhr_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TWochenUhr_Dlg(QWidget *parent = nullptr);

    TSchaltZeitList Zeiten;
    void SetWeekdayVisible(bool visible);
    bool WeekdayVisible() const { return m_weekday; }
    void SetColors(TColor text, TColor background);
    TColor TextColor() const { return m_text; }
    TColor BackgroundColor() const { return m_background; }
    // Fills the list (also when shown) and updates the buttons.
    void FillList();
    // The parts, named as the form has them.
    QListWidget *ZeitenListbox = nullptr;
    QPushButton *NeuBtn = nullptr, *DeleteBtn = nullptr, *DeleteAllBtn = nullptr;
    QSpinBox *STD = nullptr, *MIN = nullptr, *SEK = nullptr;
    QComboBox *TagCombo = nullptr;
    QRadioButton *RB_Ein = nullptr, *RB_Aus = nullptr;
    QPushButton *S_Zeichen = nullptr, *S_BK = nullptr;
    QFrame *S_Vorschau = nullptr;
    QLabel *L_Vorschau = nullptr, *L_Vorschau2 = nullptr;
    QLineEdit *HintEdit = nullptr;
    QCheckBox *cb_Editierbar = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;
    QGroupBox *GB_Hint = nullptr, *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    THelpButton *HelpBtn = nullptr;
    // The topic of the timer that opens the dialog (weekly or daily).
    void SetHelpContext(int context);

    // The "delete all" question; tests answer it.
    std::function<bool(const QString &text)> AskYesNo;

    void NeuBtnClick();
    void ListClick(int row);
    void EditorChanged();
    void DeleteBtnClick();
    void DeleteAllBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void UpdateButtons();
    void UpdatePreview();
    int SelectedIndex() const;
    bool m_weekday = true;
    bool m_guard = false;
    TColor m_text = 0;
    TColor m_background = 0xC0C0C0;
};
