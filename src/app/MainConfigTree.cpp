// The configuration tree command: the current sheet's components with
// settings, shown modally; during a run it opens inside the simulation's
// configure bracket.
#include "core/widgets/Dlg_Tree.h"
#include "app/Main.h"
#include "core/program/MainState.h"

void TForm1::ConfigTreeClick()
{
    // Made at the first use, once the window's language is known.
    if (!Objektliste)
        Objektliste = new TObjektliste(this);
    Objektliste->Fill(*CurrentSheet, MainState::SimulationRunning);
    Objektliste->exec();
    UpdateEditButtons();
}

void TForm1::ShowConfigurationTree() { ConfigTreeClick(); }
