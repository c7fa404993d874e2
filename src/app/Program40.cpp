/*
 * Builds the ProgramStart for Release::Release40, which pairs the release description with the
 * steps that install the program's dialogs and remove them again after the event loop.
 */
#include "app/ComponentOwnDialogs.h"
#include "app/ProgramStart.h"
#include "core/model/PropertyDialog.h"
#include "help/widgets/HelpViewer.h"
#include "props/DLG_Format.h"
#include "props/Default_Dlg.h"
#include "props/PropPickers.h"

namespace {

void InstallDialogs40()
{
    // The rows dialog edits every class without a dialog of its own.
    InstallWidgetPropertyDialog();
    DLG_Format::InstallPickers();
    InstallComponentOwnDialogs();
    HelpViewer::Install();
}

void RemoveDialogs40()
{
    // Passing empty values clears the factory, the picker and the editor that installing had set.
    PropertyDialog::InstallFactory({});
    PropPickers::SetColorPicker({});
    PropPickers::SetFormatEditor({});
    UninstallComponentOwnDialogs();
    HelpViewer::Uninstall();
}

} // namespace

const ProgramStart &Program40()
{
    // Built once on the first call, so every caller gets the same object.
    static const ProgramStart program{&Release::Release40, &InstallDialogs40, &RemoveDialogs40};
    return program;
}
