#pragma once
#include "release3/widgets/Dialog30.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class TFrontplatte;

// One line of text for the front panel: the window's title line, or the
// name of the current panel page.
class TFPTitelDlg : public TDialog30 {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 5200;
    explicit TFPTitelDlg(QWidget *owner);
    static const TextTable30 &Texts();

    QGroupBox *GroupBox1;
    QLineEdit *Titel;
    QPushButton *Button2; // OK
    QPushButton *Button1; // Cancel
};

// The main window's "title line" command: on OK the window's title (and its
// caption while it shows the main design).
int EditPanelTitle30(TFrontplatte &panel);
// The tab menu's "rename page" command: on OK only the current tab's name.
int RenamePanelPage30(TFrontplatte &panel);
