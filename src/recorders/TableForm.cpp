/*
 * Builds the table form for the running edition: the defaults, or the smaller time-column-only
 * form when Release::Behaviour() asks for it.
 */
#include "recorders/TableForm.h"
#include "core/program/Release.h"

TableForm TableForm::OfEdition()
{
    TableForm form;
    if (!Release::Behaviour().tableTimeColumnOnly)
        return form;
    form.dateColumn = false;
    form.menuAndExports = false;
    form.created = QSize(208, 134);
    form.fontHeight = 14;
    form.channelWidth = 60;
    form.timeWidth = 70;
    return form;
}
