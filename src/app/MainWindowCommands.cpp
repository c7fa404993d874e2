// The main window's commands that open other windows: printing, the front
// panel, the project hardware dialog, the supported-hardware list, the
// makers' links and the forum page. The windows of other subsystems come
// in through MainWindowHooks.
#include "core/widgets/DLG_Stueckliste.h"
#include "app/Main.h"
#include "core/project/HardwareIni.h"
#include "core/files/IniFile.h"
#include "core/model/Iobt.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include <QAction>
#include "core/widgets/LinkOpener.h"
#include "frontpanel/widgets/Frontpl.h"
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

// Connects each command action and button to its handler. Entries backed by hooks go through a
// slot that looks the hook up when it fires, so hooks installed later by SetHooks take effect
// without connecting again.
void TForm1::ConnectWindowCommands()
{
    connect(Act.Print, &QAction::triggered, this, &TForm1::PrintClick);
    connect(Act.PanelShow, &QAction::triggered, this, &TForm1::ShowFrontPanelWindow);
    connect(SB_Front, &QToolButton::clicked, this, &TForm1::ShowFrontPanelWindow);
    // hookOf turns a pointer to a MainWindowHooks member into a slot that calls that member of
    // Hooks only while it is set. An empty hook makes the trigger do nothing instead of throwing
    // std::bad_function_call.
    const auto hookOf = [this](std::function<void()> MainWindowHooks::*hook) {
        return [this, hook] {
            if (Hooks.*hook)
                (Hooks.*hook)();
        };
    };
    connect(Act.PanelProperties, &QAction::triggered, this, hookOf(&MainWindowHooks::PanelProperties));
    connect(Act.tb_Frontplatte, &QAction::triggered, this, hookOf(&MainWindowHooks::PanelProperties));
    // The title editor belongs to the front panel window, which may not exist yet; without one the
    // trigger is ignored.
    connect(Act.PanelTitle, &QAction::triggered, this, [this] {
        if (FrontPanel())
            FrontPanel()->EditTitle();
    });
    connect(Act.PanelAdd, &QAction::triggered, this, hookOf(&MainWindowHooks::AddPanelPage));
    // The page check is repeated here, not only in PanelMenuPopup, because the action can fire
    // through its shortcut without the menu being opened. With one page left nothing is deleted.
    connect(Act.PanelDelete, &QAction::triggered, this, [this] {
        if (Hooks.DeletePanelPage && Hooks.PanelPageCount && Hooks.PanelPageCount() > 1)
            Hooks.DeletePanelPage();
    });
    connect(Act.PanelPrint, &QAction::triggered, this, hookOf(&MainWindowHooks::PrintPanel));
    connect(Act.PanelCopy, &QAction::triggered, this, hookOf(&MainWindowHooks::CopyPanel));
    connect(Act.ConfigHardware, &QAction::triggered, this, &TForm1::HardwareDialogClick);
    connect(Act.tb_ConfigHW, &QAction::triggered, this, &TForm1::HardwareDialogClick);
    connect(Act.SupportedHardware, &QAction::triggered, this, &TForm1::SupportedHardwareClick);
    connect(Act.PopMoreInfo, &QAction::triggered, this, &TForm1::MoreInfoClick);
    connect(Act.Forum, &QAction::triggered, this, &TForm1::ForumClick);
    connect(Act.PartsList, &QAction::triggered, this, &TForm1::SB_SListClick);
    connect(Act.ConfigApplication, &QAction::triggered, this, &TForm1::ConfigTreeClick);
    connect(Act.Update, &QAction::triggered, this, &TForm1::UpdateClick);
    connect(Act.tb_Config, &QAction::triggered, this, &TForm1::ConfigTreeClick);
    // Passes the main window's m_tipsOn to the parts list window, if that window exists.
    connect(Act.Hints, &QAction::triggered, this, [this] {
        if (SList)
            SList->SetHintsShown(m_tipsOn);
    });
}

// Replaces the whole hook set at once, so a default-constructed value disables every hook-backed
// entry. The enabled states are then refreshed to match.
void TForm1::SetHooks(MainWindowHooks hooks)
{
    Hooks = std::move(hooks);
    EnableWindowCommands();
}

// An entry is enabled exactly when the hook it calls is set. The forum link needs no hook. The
// panel menu's own entries are set in PanelMenuPopup instead.
void TForm1::EnableWindowCommands()
{
    Act.Print->setEnabled(bool(Hooks.PrintSheet));
    for (QAction *a : {Act.ConfigHardware, Act.tb_ConfigHW})
        a->setEnabled(bool(Hooks.EditProjectHardware));
    Act.SupportedHardware->setEnabled(bool(Hooks.ShowSupportedHardware));
    Act.tb_Frontplatte->setEnabled(bool(Hooks.PanelProperties));
    SB_Front->setEnabled(bool(Hooks.ShowFrontPanel));
    Act.Forum->setEnabled(true);
}

// Recomputed each time the panel menu opens, since the panel's pages and design change without
// notice here. Properties and add need the main design, and delete needs more than one page. The
// title entry shows only where the panel has a title dialog, and is enabled only while a panel
// window exists.
void TForm1::PanelMenuPopup()
{
    const bool mainDesign = Hooks.PanelShowsMainDesign && Hooks.PanelShowsMainDesign();
    Act.PanelProperties->setEnabled(mainDesign && Hooks.PanelProperties);
    Act.PanelTitle->setVisible(TFrontplatte::HasTitleDialog());
    Act.PanelTitle->setEnabled(FrontPanel() != nullptr);
    Act.PanelAdd->setEnabled(mainDesign && Hooks.AddPanelPage);
    Act.PanelDelete->setEnabled(Hooks.DeletePanelPage && Hooks.PanelPageCount && Hooks.PanelPageCount() > 1);
    Act.PanelShow->setEnabled(bool(Hooks.ShowFrontPanel));
    Act.PanelPrint->setEnabled(bool(Hooks.PrintPanel));
    Act.PanelCopy->setEnabled(bool(Hooks.CopyPanel));
}

void TForm1::PrintClick()
{
    // Nothing happens without a current sheet.
    if (Hooks.PrintSheet && CurrentSheet)
        Hooks.PrintSheet(*CurrentSheet);
}

void TForm1::ShowFrontPanelWindow()
{
    if (Hooks.ShowFrontPanel)
        Hooks.ShowFrontPanel();
}

// Round trip through a temporary settings file: the root sheet's hardware settings are written,
// the dialog edits the file, and on OK the settings are read back into the same root sheet.
void TForm1::HardwareDialogClick()
{
    if (!Hooks.EditProjectHardware)
        return;
    // The dialog works on a settings file of its own, in a folder no other
    // program writes to; the folder goes with everything in it.
    QTemporaryDir folder;
    // If the temporary folder cannot be created, the dialog does not open.
    if (!folder.isValid())
        return;
    const QString file = folder.filePath(QStringLiteral("TEMP.INI"));
    {
        IniFile ini(file, false);
        // The write pass and the read pass both start their counter at 1 over the same root sheet.
        int counter = 1;
        WriteHardwareSettings(*RootSheet, ini, counter, HardwareServices);
        ini.UpdateFile();
    }
    // The help button is offered only outside stand-alone mode. On cancel the file goes with its
    // folder and the sheet keeps its settings.
    if (!Hooks.EditProjectHardware(file, !MainState::StandAloneMode))
        return;
    IniFile ini(file, false);
    int counter = 1;
    ::ReadHardwareSettings(*RootSheet, ini, counter, HardwareServices);
}

// The front panel's "configure hardware" during a run, between the stop and
// start hooks of every component.
void TForm1::ShowHardwareDialog() { HardwareDialogClick(); }

void TForm1::SupportedHardwareClick()
{
    if (Hooks.ShowSupportedHardware)
        Hooks.ShowSupportedHardware();
}

void TForm1::MoreInfoClick()
{
    // Acts only on exactly one selected object that is an I/O component and that the hook calls
    // hardware. With none or several selected, or any hook missing, nothing opens.
    auto *component = CurrentSheet->SelectedCount() == 1 ? dynamic_cast<TIOBauteil *>(CurrentSheet->SingleSelected())
                                                          : nullptr;
    if (component && Hooks.IsHardwareComponent && Hooks.IsHardwareComponent(*component) && Hooks.ShowMakerLinks)
        Hooks.ShowMakerLinks(*component);
}

void TForm1::ForumClick() { LinkOpener::Open(this, QUrl(QString::fromLatin1(kForumAddress))); }
