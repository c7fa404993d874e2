#pragma once
#include "frontpanel/widgets/FP_Element.h"
#include "release3/widgets/Dialog30.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QString>

class QGroupBox;
class QLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// The parts every release-3.0 element dialog has: OK ("Button1", default,
// result 1), Cancel ("Button2", result 2), the run-time check box
// ("cb_Editierbar", shown only in edit mode) and the hint group ("GB_Hint"
// with "HintEdit"), with their texts in the three languages. A dialog with
// pages puts a "Rubrik" notebook into the body; the page last closed with
// OK opens first again (EditElementWith keeps it in the element).
class TElementDlgBase30 : public TDialog30 {
    Q_OBJECT
public:
    explicit TElementDlgBase30(QWidget *owner);

    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QCheckBox *cb_Editierbar = nullptr;
    QGroupBox *GB_Hint = nullptr;
    QLineEdit *HintEdit = nullptr;
    QTabWidget *Rubrik = nullptr;

    // Where the dialog's own controls go (above the hint group).
    QVBoxLayout *Body() const { return m_body; }
    // The notebook in the body (made on first use) and a new page of it.
    QTabWidget *Pages();
    QWidget *AddPage(const QString &objectName, const QString &caption);
    // Puts the hint group into a layout of the dialog's own (a page).
    void PlaceHint(QLayout *layout);

    // The caption of the active page, and the page whose caption it is
    // (the first page when none is).
    QString ActivePageCaption() const;
    void ShowPage(const QString &caption);
    // The page of an index; works while the dialog's signals are blocked
    // (the notebook's tab bar drives its pages by a signal).
    void ShowPageAt(int index);
    int ActivePageIndex() const;
    // Whether the notebook shows all its pages. A dialog cut down to some
    // of them (a text display's look only) leaves the element's remembered
    // page as it was.
    bool ShowsEveryPage() const;

private:
    QVBoxLayout *m_body = nullptr;
    QVBoxLayout *m_outer = nullptr;
};

// An element's dialog: Fill takes the element's fields, Apply sets them
// through the element's setters (OK only).
template <class Element>
using TElementDlg30 = TEditsObject30<TElementDlgBase30, Element>;

// The page an element's dialog opens on and the page it keeps after OK.
// Elements remember it by the page's caption (DialogPage) or by its index
// (DialogPageIndex), as their files store it.
template <class Element>
void ShowRememberedPage(TElementDlgBase30 &dialog, const Element &element)
{
    if constexpr (requires { element.DialogPage; })
        dialog.ShowPage(element.DialogPage);
    else if constexpr (requires { element.DialogPageIndex; })
        dialog.ShowPageAt(element.DialogPageIndex);
}

template <class Element>
void RememberPage(const TElementDlgBase30 &dialog, Element &element)
{
    if (!dialog.ShowsEveryPage())
        return;
    if constexpr (requires { element.DialogPage; })
        element.DialogPage = dialog.ActivePageCaption();
    else if constexpr (requires { element.DialogPageIndex; })
        element.DialogPageIndex = dialog.ActivePageIndex();
}

// The property operation of an element with a release-3.0 dialog, one line
// per class in Release3Dialogs.cpp:
//
//   ElementDialogs().Register(QStringLiteral("TMeter"), EditElementWith<TMeter, TMeterDlg>);
//
// A new dialog owned by the element; the element's values in (signals
// blocked), the run-time check box and the help button for the mode, shown
// modally; on OK the run-time flag, the page, the hint and the dialog's
// fields go back; freed. Any other result changes nothing of the element.
template <class Element, class Dialog>
int EditElementWith(TFP_Element &e)
{
    auto *element = dynamic_cast<Element *>(&e);
    if (!element)
        return TDialog30::mrCancel;
    Dialog dialog(element);
    FillBlocked(dialog, [&] {
        dialog.HintEdit->setText(element->Hint);
        ShowRememberedPage(dialog, *element);
        dialog.cb_Editierbar->setChecked(element->RunTimeEditable);
        dialog.cb_Editierbar->setVisible(element->userEdit);
        dialog.Fill(*element);
    });
    const int result = dialog.exec();
    if (result != TDialog30::mrOK)
        return result;
    element->RunTimeEditable = dialog.cb_Editierbar->isChecked();
    RememberPage(dialog, *element);
    element->Hint = dialog.HintEdit->text();
    dialog.Apply(*element);
    return result;
}
