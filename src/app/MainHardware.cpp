// The main window's share of the hardware subsystem: its classes and
// services at start, the project hardware window and the supported-hardware
// list behind their commands.
#include "app/Main.h"
#include "core/model/ClassRegistry.h"
#include "core/project/HardwareIni.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/simulation/SimulationControl.h"
#include "hardware/HardwareServices.h"
#include "hardware/SerialInterface.h"
#include "hardware/widgets/ComDlg.h"
#include "hardware/widgets/Form_Hardware.h"
#include "hardware/widgets/Hardware_Dlg.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

void TForm1::InstallHardware()
{
    // The shared serial port objects start empty and go at close, devices
    // or not.
    ComPorts::Clear();
    connect(this, &TForm1::Closed, this, [] { ComPorts::Clear(); });
    RegisterHardwareClasses(ClassRegistry::Instance());
    InstallHardwareWidgets();
    HardwareServices = &::HardwareServices::Instance();
    RootSheet->SimServices.hardware = &::HardwareServices::Instance();
    for (QAction *a : {Act.ConfigHardware, Act.tb_ConfigHW})
        connect(a, &QAction::triggered, this, [this] { m_simulation->ConfigureHardwareBracket(); });
    connect(Act.SupportedHardware, &QAction::triggered, this, &TForm1::ShowSupportedHardware);
}

void TForm1::ShowHardwareDialog()
{
    // The window edits a copy of the project's hardware settings in a
    // private temporary folder; OK reads the copy back into the components.
    QTemporaryDir dir;
    if (!dir.isValid())
        return;
    const QString copy = dir.filePath(QStringLiteral("TEMP.INI"));
    {
        IniFile ini(copy, false);
        int counter = 1;
        WriteHardwareSettings(*RootSheet, ini, counter, HardwareServices);
        ini.UpdateFile();
    }
    THardware_Dlg dialog(this);
    dialog.SetHelpButtonVisible(!MainState::StandAloneMode);
    dialog.LoadFromIni(copy);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!dialog.SaveToIni(copy))
        return;
    IniFile ini(copy, false);
    int counter = 1;
    ::ReadHardwareSettings(*RootSheet, ini, counter, HardwareServices);
}

void TForm1::ShowSupportedHardware()
{
    TForm_Hardware form(this);
    QString error;
    if (!form.OpenTable(QDir(ProgramFolder).filePath(QStringLiteral("DEVICES.DBF")), &error)) {
        QMessageBox::warning(this, form.windowTitle(), error);
        return;
    }
    form.cb_Studio->setChecked(true);
    form.exec();
}
