#pragma once
#include <cstdint>

class QCheckBox;
class QDialog;
class QGroupBox;
class QLineEdit;
class QPushButton;
class THelpButton;
class QVBoxLayout;

// The foot of an element's own dialog, the same in each: the hint text, the
// "editable at run time" box, OK and Cancel, added to the dialog's right
// column in the current language, the help button of the dialog's topic
// left of OK. OK accepts, Cancel rejects.
struct DialogTail {
    QGroupBox *HintGroup = nullptr;
    QLineEdit *HintEdit = nullptr;
    QCheckBox *Editable = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;
    THelpButton *Help = nullptr;
};

DialogTail AddDialogTail(QDialog &dialog, QVBoxLayout &column, int32_t helpNumber);
