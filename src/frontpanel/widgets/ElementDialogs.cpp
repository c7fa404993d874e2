/*
 * Keeps one process-wide registry of per-class element dialogs and routes the property command
 * through it.
 */
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/FP_Element.h"

EditionDialogRegistry<ElementDialog> &ElementDialogs()
{
    static EditionDialogRegistry<ElementDialog> registry;
    return registry;
}

int EditElementProperties(TFP_Element &element)
{
    return EditByEdition(ElementDialogs(), element, &TFP_Element::EditProperties);
}
