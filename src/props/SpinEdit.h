#pragma once
#include <QSpinBox>
#include <functional>
#include <initializer_list>

class QAbstractButton;

// The spin edit of every whole-number field: it lets only digits in (and a
// leading minus where the limits reach below zero), whatever the locale's
// separators, and never changes a typed number in a way the user does not
// see. A number beyond a limit that further digits cannot bring back (5000
// where 1000 is the most) becomes that limit as it is typed; a number that
// may still grow into the limits (5 on the way to 50 where 10 is the least)
// stays as typed until the field is left, then becomes the nearest limit.
// An emptied field shows its last value again when it is left. The field
// is at least as wide as it must be to show each of its limits whole
// (FieldWidth), whatever width its dialog gives it: it fits itself when it
// is shown, and again when it is given limits through its own setters
// (QSpinBox's are not virtual, so a dialog that changes the limits of a
// shown field holds it as a TSpinEdit).
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget *parent = nullptr);
    TSpinEdit(int minimum, int maximum, QWidget *parent = nullptr);

    // The limits; the field widens to show them.
    void setRange(int minimum, int maximum);
    void setMinimum(int minimum);
    void setMaximum(int maximum);

    // Sets what the field holds to the nearest limit (or its last value)
    // when the text is not a number within the limits; true when it did.
    bool Settle();

    // Settles every field inside `window` before the window takes their
    // values. True when a shown field changed: it then has the focus, so
    // that the user sees what it holds before confirming again.
    static bool SettleAll(QWidget *window);

    // The buttons that close a dialog leave the focus where it is when they
    // are clicked, so a field the user typed into is settled in front of
    // the user (`SettleAll`) rather than on its way out.
    static void KeepFocusOnClick(std::initializer_list<QWidget *> buttons);

    // The OK button of a dialog that takes its values when OK is clicked:
    // the click settles the fields inside `fields` first and runs `confirm`
    // only when none changed; otherwise the dialog stays open with the
    // changed field focused, and the next click confirms. The button keeps
    // the focus where it is.
    static void ConfirmWith(QAbstractButton *ok, QWidget *fields, std::function<void()> confirm);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Widens the field to show the widest of its limits whole.
    void FitToLimits();
};
