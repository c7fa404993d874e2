/*
 * Holds the process-wide table of component dialogs and decides whether an object's properties can
 * be edited, and with which dialog.
 */
#include "core/model/ComponentDialogs.h"
#include "core/model/Bauteil.h"

EditionDialogRegistry<ComponentDialog> &ComponentDialogs()
{
    static EditionDialogRegistry<ComponentDialog> registry;
    return registry;
}

int EditObjectProperties(TBauteil &object)
{
    return EditByEdition(ComponentDialogs(), object, &TBauteil::EditProperties);
}

bool HasPropertyDialog(const TBauteil &object)
{
    if (ComponentDialogs().Find(object.ClassName()))
        return true;
    // Without a dialog of its own, the object needs HasProperties and an edition that has the
    // generic dialog.
    return object.HasProperties && Release::Has(Feature::GenericPropertyDialog);
}
