#pragma once
#include "core/model/PropertyDialog.h"
#include "release3/widgets/Dialog30.h"
#include <memory>
#include <type_traits>

class QPushButton;
class TPropScrollbox;

// The dialog of the classes whose settings are the rows their class builds
// for the generic property dialog of release 4.0 and that have no form of
// their own here (the picture, the media player's element, the sound and
// e-mail components): the same rows, bound by the same code, on a page in
// this program's own frame. Below the page OK ("OKBtn", result 1) and
// Cancel ("CancelBtn", result 2), the help button at the start of their
// row. The class fills the rows (caption, help number, rows) into Rows()
// and shows them with its ShowModal, which shows this dialog; OK writes
// back the rows the user changed, and the class applies them as it does
// in release 4.0.
class TRowsDlg30 : public TDialog30 {
    Q_OBJECT
public:
    // As high as the generic dialog at most; a page of more rows scrolls.
    static constexpr int kMaxPageHeight = 400;
    static constexpr int kScrollBarAllowance = 18;

    explicit TRowsDlg30(QWidget *owner = nullptr);
    ~TRowsDlg30() override;

    // What the class fills.
    PropertyDialog &Rows();
    // The help topic of the dialog when the class gives none (0: the
    // class's).
    void SetOwnHelp(int context) { m_ownHelp = context; }

    TPropScrollbox *Page;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

    void done(int result) override;

private:
    class Binding;
    int Execute(std::vector<TPropRow> &rows);
    void FollowRowState(int row);
    // The dialog as large as its rows (up to the page's height) and its
    // button row ask.
    void FitToRows();

    std::unique_ptr<Binding> m_binding;
    std::vector<TPropRow> *m_shownRows = nullptr;
    int m_ownHelp = 0;
};

// The property operation of such a class, one line per class:
//
//   ComponentDialogs().Register(QStringLiteral("TBTSound"), EditInRows30<TBTSound, TBauteil>);
//
// `Object` builds its rows with EditPropertiesIn(dialog) and applies them
// after the dialog as in release 4.0; an object of another class gets
// Cancel and no dialog. `help` is the topic of a class that gives none.
template <class Object, class Base, int help = 0>
int EditInRows30(Base &object)
{
    auto *edited = dynamic_cast<Object *>(&object);
    if (!edited)
        return TDialog30::mrCancel;
    QWidget *owner = nullptr;
    if constexpr (std::is_base_of_v<QWidget, Object>)
        owner = edited;
    TRowsDlg30 dialog(owner);
    dialog.SetOwnHelp(help);
    return edited->EditPropertiesIn(dialog.Rows());
}
