#pragma once
#include "core/model/Bauteil.h"
#include "release3/widgets/Dialog30.h"
#include <QPointer>
#include <memory>

// The release-3.0 component dialogs. A dialog class derives from
// TComponentDlg30<Component> and gives what it shows and reads back:
//
//   class TTakt_Dlg : public TComponentDlg30<TBTTaktgeber> {
//       void Fill(const TBTTaktgeber &c) override { TaktFaktor->setValue(c.PeriodFactor); }
//       void Apply(TBTTaktgeber &c) override { c.PeriodFactor = TaktFaktor->value(); }
//   };
//
// and one line registers it for its class (Release3Dialogs.cpp):
//
//   ComponentDialogs().Register(QStringLiteral("TBTTaktgeber"), EditWith<TBTTaktgeber, TTakt_Dlg>);
//
// The forms the program makes once at start and keeps (the input-count
// dialog of the gates and arithmetic classes, for one) register with
// EditWithShared instead.
template <class Component>
class TComponentDlg30 : public TEditsObject30<TDialog30, Component> {
public:
    using TEditsObject30<TDialog30, Component>::TEditsObject30;
    // Undoes what the dialog set for one edit (a shared form's limits).
    virtual void AfterEdit() {}
};

namespace ComponentDialog30 {

// Hands a shared form to the list that ReleaseSharedDialogs30 frees.
void KeepShared(QDialog *form);

// The steps every component dialog goes through: the fields in (signals
// blocked), shown modally, the fields back only on OK. Returns the modal
// result; an object of another class gets Cancel and no dialog.
template <class Component, class Dialog>
int Run(Dialog &dialog, TBauteil &object)
{
    auto *component = dynamic_cast<Component *>(&object);
    if (!component)
        return TDialog30::mrCancel;
    FillBlocked(dialog, [&] { dialog.Fill(*component); });
    const int result = dialog.exec();
    if (result == TDialog30::mrOK)
        dialog.Apply(*component);
    dialog.AfterEdit();
    return result;
}

// The one instance of a shared form: made at program start (or at its first
// use) and kept until ReleaseSharedDialogs30, which the program calls before
// its application object goes.
template <class Dialog>
Dialog &Shared()
{
    static QPointer<Dialog> form;
    if (!form) {
        form = new Dialog();
        KeepShared(form.data());
    }
    return *form;
}

} // namespace ComponentDialog30

// A form per edit: made, run and freed.
template <class Component, class Dialog>
int EditWith(TBauteil &object)
{
    Dialog dialog;
    return ComponentDialog30::Run<Component>(dialog, object);
}

// The shared form: filled and shown again for every edit.
template <class Component, class Dialog>
int EditWithShared(TBauteil &object)
{
    return ComponentDialog30::Run<Component>(ComponentDialog30::Shared<Dialog>(), object);
}

// Frees the shared forms (the program's end, a test's).
void ReleaseSharedDialogs30();
