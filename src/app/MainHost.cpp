// The main window as the simulation's host: status read-out, locking the
// editor during a run, the run buttons, the pin-value hint and the close.
#include "app/HintBox.h"
#include "app/Main.h"
#include "app/OwnMessages.h"
#include "app/PlatineView.h"
#include "app/ScreenCursors.h"
#include "components/panel_io/RunMessages.h"
#include "core/project/HardwareIni.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFiles.h"
#include "core/text/Sprachen.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

void TForm1::ShowStatus(const QString &text)
{
    Status->setText(text);
    Status->repaint();
}

void TForm1::SetBusyCursor(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TForm1::SetUiLocked(bool locked)
{
    // Start, Stop, the display switches, the speed box and the sheet tabs
    // stay usable during a run.
    const bool enabled = !locked;
    ToolBar1->setEnabled(enabled);
    for (QAction *a : menuBar()->actions())
        a->setEnabled(enabled);
    P_Bibo->setEnabled(enabled);
    for (QToolButton *b : {StandardBtn, LineBtn, ZoomBtn})
        b->setEnabled(enabled);
}

void TForm1::SetRunTimeView(bool running)
{
    PlatineScrollbox->viewport()->setCursor(ScreenCursors::Get(running ? ScreenCursors::Lupe : ScreenCursors::Default));
}

void TForm1::RepaintCurrentSheet()
{
    if (CurrentSheet)
        CurrentSheet->Repaint();
}

void TForm1::ShowRunButton(bool start)
{
    (start ? SB_Start : SB_Stop)->setChecked(true);
}

void TForm1::ShowPinHint(const QString &text)
{
    HintBox->SetHintText(text);
    HintBox->show();
    HintBox->raise();
}

void TForm1::HidePinHint()
{
    if (HintBox->isVisible())
        HintBox->hide();
}

void TForm1::CloseMainWindow() { close(); }

// The same box as the components' failures during a run.
void TForm1::ShowRunFailure(const QString &message) { RunMessages::Report(message); }

void TForm1::ShowSimulationError(const QString &message)
{
    m_own->Tell(QMessageBox::Critical, Sprachen::Pick(QStringLiteral("Die Simulation wurde beendet:"),
                                                      QStringLiteral("The simulation has been ended:"),
                                                      QStringLiteral("La simulation a été arrêtée :")) +
                                           QLatin1Char('\n') + message);
}

void TForm1::ReadHardwareSettings(const QString &iniFile)
{
    // Hardware components come with the hardware subsystem, which brings
    // its services; until then the walk finds none.
    HardwareIni::ReadFile(iniFile, *RootSheet, HardwareServices);
}


QString TForm1::ProjectFileName() const { return m_files->ProjectFileName(); }

void TForm1::SaveStartBackup(const QString &fileName) { m_files->SaveStartBackup(fileName); }

void TForm1::SetProjectTitle(const QString &fileName) { m_files->SetProjectTitle(fileName); }

void TForm1::NewProject()
{
    if (CurrentSheet != RootSheet)
        ShowSheet(0);
    m_files->CurrentSheet = RootSheet;
    m_files->NewProject();
    UpdateEditButtons();
}

bool TForm1::AskSaveChanges() { return m_files->AskSaveChanges(); }
