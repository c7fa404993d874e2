// The print command of the file menu and the tool bar.
#include "app/Main.h"
#include "core/sheet/Platine.h"
#include "recorders/widgets/SheetPrinting.h"

void TForm1::Drucken1Click()
{
    if (!CurrentSheet)
        return;
    SheetPrinting::PrintDialog(*CurrentSheet, this);
    if (CurrentSheet)
        CurrentSheet->Repaint();
}
