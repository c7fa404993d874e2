#pragma once
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;

// The four small editors of the COM protocol dialog. Each shows the byte
// preview of what it edits (" 0D 0A") and is created, shown and freed by
// the protocol dialog.

// Sync characters that end a received value.
class TSync_Dlg : public QDialog {
public:
    explicit TSync_Dlg(QWidget *parent = nullptr);
    void SynchronEditChange();

    QLineEdit *SynchronEdit;
    QPlainTextEdit *MonitorMemo;
};

// Prefix and suffix sent around a value.
class TFrame_Dlg : public QDialog {
public:
    explicit TFrame_Dlg(QWidget *parent = nullptr);
    void PrefixEditChange();

    QLineEdit *PrefixEdit;
    QLineEdit *SuffixEdit;
    QPlainTextEdit *MonitorMemo;
};

// The 256 byte sequences of the send-sequence kind.
class TByte_Dlg : public QDialog {
public:
    static constexpr int kRows = 257;
    explicit TByte_Dlg(QWidget *parent = nullptr);
    void setMonitor();

    QTableWidget *Grid;
    QPlainTextEdit *MonitorMemo;
};

// The number format of the send-value kind (flags: 1 fixed, 2 suppress
// leading zeros, 4 floating, 8 scientific).
class TFormat_Dlg : public QDialog {
public:
    explicit TFormat_Dlg(QWidget *parent = nullptr);
    // Checks the radio of the flags and the zero box, updates the range.
    void SetFlags(uint8_t flags);
    uint8_t Flags() const { return m_flags; }
    void FixedBtnClick();
    void FloatBtnClick();
    void ExpBtnClick();
    void ZeroClick();
    void UpdateRange();

    QRadioButton *FixedBtn;
    QRadioButton *FloatBtn;
    QRadioButton *ExpBtn;
    QCheckBox *Zero;
    QSpinBox *VK;
    QSpinBox *NK;
    QSpinBox *fStellen;
    QLabel *von;
    QLabel *bis;

private:
    void EnableFields(bool fixed, bool floating);
    uint8_t m_flags = 0;
};

// The explanation of the byte-sequence syntax shown in the sub-dialogs.
QString ByteSyntaxHelp(bool sequences);
