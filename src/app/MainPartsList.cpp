// The parts list command: the current sheet's components counted by the
// library's group files into the parts list window.
#include "app/Bibo.h"
#include "core/widgets/DLG_Stueckliste.h"
#include "app/Main.h"
#include "components/logic/BT_Wandler.h"
#include "components/logic/LogicGates.h"
#include "core/sheet/Platine.h"
#include "core/partslist/PartsListBuilder.h"
#include "core/partslist/PartsListLibraryFiles.h"
#include <QApplication>
#include <QCheckBox>
#include <QToolButton>

namespace {

// Gates and DA converters, subclasses included, are split by their inputs,
// AD converters by their outputs.
PartsListLibrary::Split SplitOf(const TBauteil &entry)
{
    if (dynamic_cast<const TBTAnd *>(&entry) || dynamic_cast<const TBTNand *>(&entry) ||
        dynamic_cast<const TBTOr *>(&entry) || dynamic_cast<const TBTNor *>(&entry) ||
        dynamic_cast<const TBTExor *>(&entry) || dynamic_cast<const TBTDAC *>(&entry))
        return PartsListLibrary::Split::Inputs;
    if (dynamic_cast<const TBTADC *>(&entry))
        return PartsListLibrary::Split::Outputs;
    return PartsListLibrary::Split::None;
}

} // namespace

void TForm1::SB_SListClick()
{
    // Made at the first use, once the window's language is known.
    if (!SList) {
        SList = new TSList(this);
        SList->SetHintsShown(m_tipsOn);
        SList->SB_Load->setIcon(m_pictures.IL_Toolbar[ImageLists::Open]);
        SList->SB_Save->setIcon(m_pictures.IL_Toolbar[ImageLists::Save]);
        SList->SB_Print->setIcon(m_pictures.IL_Toolbar[ImageLists::Print]);
        connect(SList, &TSList::optionsChanged, this, &TForm1::SB_SListClick);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SList->show();
    SList->raise();
    PartsListLibraryFiles files;
    files.Load(LibraryFolder, SplitOf);
    PartsListBuilder builder(files.Library(), {SList->CB_Gruppen->isChecked(), SList->CB_Makros->isChecked()});
    builder.SetHardwareMatch(Hooks.SameHardwareInterface);
    SList->SetLines(builder.Build(*CurrentSheet));
    QApplication::restoreOverrideCursor();
}
