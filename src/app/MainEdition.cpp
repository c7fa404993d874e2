// What the window offers by the edition's features: the entries, buttons
// and panels of a feature the installed program lacks are not shown.
#include "app/Bibo.h"
#include "app/Main.h"
#include "core/program/Release.h"
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

void TForm1::ApplyEditionFeatures()
{
    // A hidden entry cannot be chosen, by its shortcut neither.
    const auto show = [](QAction *action, bool shown) { action->setVisible(shown); };
    show(Act.CleanUp, Release::Has(Feature::DanglingWireCleanUp));
    const bool pageCommands = Release::Has(Feature::PanelPageCommands);
    show(Act.PanelDelete, pageCommands);
    show(Act.PanelPrint, pageCommands);
    show(Act.PanelCopy, pageCommands);
    show(Act.SupportedHardware, Release::Has(Feature::SupportedHardware));
    show(Act.Forum, Release::Has(Feature::Forum));
    const bool tree = Release::Has(Feature::ConfigurationTree);
    show(Act.ConfigApplication, tree);
    show(Act.tb_Config, tree);
    if (!Release::Has(Feature::ConfigurationMenu)) {
        // The project hardware dialog is an entry of the options menu.
        ConfigMenu->removeAction(Act.ConfigHardware);
        OptionsMenu->insertAction(Act.PartsList, Act.ConfigHardware);
        ConfigMenu->menuAction()->setVisible(false);
    }
    CloseBibo->setVisible(Release::Has(Feature::LibraryShowHide));
    // Without the quick search the library panel shows none of it: neither
    // its button, its field, its list nor the list's entry.
    const bool search = Release::Has(Feature::LibrarySearch);
    BiboPanel->SearchButton()->setVisible(search);
    BiboPanel->SearchEdit()->setVisible(search);
    BiboPanel->SearchResults()->setVisible(search);
    BiboPanel->AddToProjectAction()->setVisible(search);
}
