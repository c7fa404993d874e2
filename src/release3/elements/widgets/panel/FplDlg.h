#pragma once
#include "release3/widgets/Dialog30.h"
#include <QIcon>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TColourSwatch30;
class TFrontplatte;

// The front panel window's properties: colour, icon, hints, and what the
// window offers while the simulation runs (tool buttons, this dialog, the
// help document).
class TFplDlg : public TDialog30 {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 5400;
    explicit TFplDlg(QWidget *owner);
    static const TextTable30 &Texts();
    // The help document filter by language ("text|pattern|..." pairs).
    static QString HelpFileFilter();

    // The window's settings into the controls.
    void Fill(const TFrontplatte &panel);
    // The controls back into the window (OK).
    void Apply(TFrontplatte &panel) const;

    // An icon file: loaded into the icon and its preview when it exists and
    // is an icon (its name is then the icon file), else the application's
    // icon and the name stays.
    void LoadIconFile(const QString &fileName);
    QString IconFile() const { return m_iconFile; }

    // The file dialogs (tests answer them): the chosen file, empty on cancel.
    std::function<QString()> ChooseIconFile;
    std::function<QString()> ChooseHelpFile;

    QGroupBox *GroupBox1, *GroupBox2;
    TColourSwatch30 *ColorShape;
    QPushButton *SpeedButton1;
    QLabel *Image1;
    QCheckBox *cb_AutoSave, *cb_ToolTitel, *cb_Hint;
    QCheckBox *cb_Open, *cb_Save, *cb_Setup, *cb_HintBtn, *cb_Print, *cb_Copy, *cb_Help, *cb_HW, *cb_skalierbar,
        *cb_FullScreen;
    QLineEdit *HelpFileEdit;
    QToolButton *HelpFileBrowse;
    QPushButton *Button2, *CancelBtn;

private:
    QIcon m_icon;
    QString m_iconFile;
};

// The window's properties command in release 3.0.
int EditPanelProperties30(TFrontplatte &panel);
