#pragma once
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The headline and comment lines of a printout.
class TprTextDlg : public QDialog {
    Q_OBJECT
public:
    explicit TprTextDlg(QWidget *parent = nullptr);
    void TranslateCaptions();

    QLineEdit *HeadlineEdit;  // at most 40 characters
    QPlainTextEdit *Memo1;
    QPushButton *OKBtn;

    QStringList Lines() const;
    void SetLines(const QStringList &lines);
};
