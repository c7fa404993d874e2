/*
 * Keeps one program-wide list of shared forms: KeepShared adds a form, and ReleaseSharedDialogs30
 * empties the list and deletes each form. A form already deleted elsewhere is null in its
 * QPointer, so deleting it does nothing.
 */
#include "release3/widgets/ComponentDialog30.h"
#include <vector>

namespace {
std::vector<QPointer<QDialog>> &SharedForms()
{
    static std::vector<QPointer<QDialog>> forms;
    return forms;
}
} // namespace

void ComponentDialog30::KeepShared(QDialog *form)
{
    SharedForms().emplace_back(form);
}

void ReleaseSharedDialogs30()
{
    std::vector<QPointer<QDialog>> forms;
    forms.swap(SharedForms());
    for (const QPointer<QDialog> &form : forms)
        delete form.data();
}
