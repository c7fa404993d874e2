#pragma once
#include "release3/Texts30.h"
#include <QDialog>
#include <functional>
#include <vector>

class QAbstractButton;
class THelpButton;

// The frame every release-3.0 dialog shares: modal results as the forms
// number them (OK 1, Cancel 2; closing the window, Escape included, counts
// as Cancel), the help button that opens the program's help at the
// dialog's topic (at the start of the OK button's row, unless the form
// places it itself; F1 presses it), and captions taken from the dialog's own text
// table in the current language. OK closes the dialog only once its
// whole-number fields show what they hold (TSpinEdit): a field that still
// had to become its nearest limit does so in front of the user, and the
// next OK closes.
class TDialog30 : public QDialog {
    Q_OBJECT
public:
    static constexpr int mrOK = 1;
    static constexpr int mrCancel = 2;

    explicit TDialog30(QWidget *parent = nullptr);

    // The help topic. A topic other than 0 shows the help button, except
    // in a stand-alone program, whose dialogs have none.
    void SetHelpContext(int context);
    int HelpContext() const { return m_helpContext; }
    bool HasHelpButton() const;
    THelpButton *HelpButton() const { return m_helpButton; }

    // The captions of the controls named in the table (and the window's own
    // under its object name), and the items of the named combo and list
    // boxes, in the current language. Rows whose three texts are equal are
    // left as the form has them.
    void ApplyTexts(const TextTable30 &texts, const std::vector<ItemsRow30> &items = {});

    // A button that ends the dialog with `result`. OK and Cancel leave the
    // focus where it is when clicked, so that a field is settled in front
    // of the user.
    void EndsWith(QAbstractButton *button, int result);

    void done(int result) override;
    void reject() override;

    // A form laid out by its controls that is to show its title whole:
    // when shown, it is at least as wide as its title bar needs (the title
    // in bold, the window icon and the title bar's buttons beside it), in
    // whatever language the title is.
    void KeepTitleWhole() { m_keepsTitleWhole = true; }
    int TitleBarWidth() const;

protected:
    // Settles the whole-number fields before OK takes them (or a check of
    // the dialog's own reads them): true when one changed, and the dialog
    // is then to stay open showing it.
    bool SettleFields();

    bool event(QEvent *event) override;

private:
    int m_helpContext = 0;
    THelpButton *m_helpButton;
    // The result of the button whose row the help button joins (0: none
    // yet).
    int m_rowResult = 0;
    bool m_keepsTitleWhole = false;
};

// A dialog that edits one object: its fields into the controls and working
// fields (Fill), the controls back into the object after OK (Apply). The
// component and element dialogs derive from it through their mechanisms.
template <class Base, class Object>
class TEditsObject30 : public Base {
public:
    using Base::Base;
    virtual void Fill(const Object &object) = 0;
    virtual void Apply(Object &object) = 0;
};

// Runs `fill` with the signals of `dialog` and of every object in it
// blocked, so that handlers that apply a change at once run only on the
// user's changes, not while the dialog takes the object's values. Every
// line of the dialog then shows its text from the start (LineStart).
void FillBlocked(QObject &dialog, const std::function<void()> &fill);
