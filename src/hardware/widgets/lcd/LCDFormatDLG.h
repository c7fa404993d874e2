#pragma once
#include "hardware/lcd/LcdScreen.h"
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

// The number format of one LCD insert: digits, decimals, sign, leading
// zeros, alignment and the HIGH and LOW texts, each enabled by the kind.
class TLCDFormatDLG : public QDialog {
public:
    // `maxDigits`: the display's columns for %BAR and $STRING, else 8.
    TLCDFormatDLG(const TInsert &insert, int maxDigits, QWidget *parent = nullptr);
    // Writes the editors back into the insert.
    void Store(TInsert &insert) const;

    QGroupBox *gbInteger;
    QSpinBox *StellenEdit, *NachkommaEdit;
    QCheckBox *cbVorzeichen, *cbNullen, *cbRechtsbuendig;
    QLineEdit *HTextEdit, *LTextEdit;
};
