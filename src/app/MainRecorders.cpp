// The recorders in the program: their components and panel elements, and
// circuit printing through the recorders' print preview.
#include "app/Main.h"
#include "core/model/ClassRegistry.h"
#include "core/sheet/Platine.h"
#include "recorders/Bt_graf.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/PanelPrinting.h"
#include "recorders/widgets/SheetPrinting.h"
#include "frontpanel/widgets/Frontpl.h"

void TForm1::InstallRecorders()
{
    static const bool registered = [] {
        RegisterRecorderClasses(ClassRegistry::Instance());
        RegisterRecorderElementClasses();
        return true;
    }();
    (void)registered;
    Hooks.PrintSheet = [this](TPlatine &sheet) {
        SheetPrinting::PrintDialog(sheet, this);
        sheet.Repaint();
    };
    EnableWindowCommands();
}

// The panel's print button goes through the recorders' print preview.
void TForm1::ConnectPanelPrinting()
{
    FrontPanel()->OnPrintPreview = [this] { PanelPrinting::PrintDialog(*FrontPanel(), FrontPanel()); };
}
