#pragma once
#include <QDialog>
#include <QFont>

class QLineEdit;
class QPushButton;
class QGroupBox;

// Edits a comment label of a chart: its text, the commented point and the
// label's font; a button deletes the label (result 5).
class TKommentarDlg : public QDialog {
    Q_OBJECT
public:
    enum Result { Ok = 1, Cancel = 2, Delete = 5 };
    TKommentarDlg(const QString &text, double x, double y, const QFont &font, QWidget *parent = nullptr);
    void TranslateCaptions();

    QLineEdit *xEdit, *yEdit, *KommentarEdit;
    QPushButton *FontBtn, *defaultBtn, *BitBtn1, *Button1, *Button2;
    QGroupBox *GroupBox;

    // After OK: the point read back from the edits; false when a text is no
    // number (the comment then stays as it was).
    bool ReadPoint(double &x, double &y) const;
    QString Text() const;
    QFont Font;

private:
    void DefaultText();
};
