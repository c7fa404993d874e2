// The main window's share of the hardware subsystem: its classes and
// services at start, the project hardware window and the supported-hardware
// list behind their commands.
#include "app/Main.h"
#include "core/model/ClassRegistry.h"
#include "core/project/HardwareIni.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include "core/text/Sprachen.h"
#include "core/widgets/DlgSprache.h"
#include "core/sheet/Platine.h"
#include "core/simulation/SimulationControl.h"
#include "hardware/BTHardware.h"
#include "hardware/midi/IO_MIDI.h"
#include "hardware/HardwareOverview.h"
#include "hardware/HardwareLibrary.h"
#include "hardware/HardwareServices.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/IOInterface.h"
#include "hardware/LinkDevices.h"
#include "hardware/links/ManufacturerLinks.h"
#include "hardware/dde/DdeServices.h"
#include "hardware/tcp/ClientServer.h"
#include "hardware/SerialInterface.h"
#include "hardware/widgets/ComDlg.h"
#include "hardware/widgets/Form_Hardware.h"
#include "hardware/widgets/Hardware_Dlg.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

// Order matters here: HardwareServices is set in this method, and ReadHardwareSettings passes that
// pointer on, so hardware settings read before this call find no services.
void TForm1::InstallHardware()
{
    // The shared serial port objects start empty and go at close, devices
    // or not.
    ComPorts::Clear();
    // The close handler undoes the setup. It empties the ports, stops the TCP servers and drops
    // the DDE conversations. It also sets the links file back to null, because it points into
    // m_hardwareLinksIni, which the window holds.
    connect(this, &TForm1::Closed, this, [] {
        ComPorts::Clear();
        TcpNetwork::Instance().Deactivate();
        DdeServices::Instance().Conversations().clear();
        ManufacturerLinks::SetFile(nullptr);
    });
    InstallHardwareWidgets();
    HardwareServices = &::HardwareServices::Instance();
    // The root sheet's simulation reaches the same hardware and DDE singletons that the window
    // uses.
    RootSheet->SimServices.hardware = &::HardwareServices::Instance();
    RootSheet->SimServices.dde = &DdeServices::Instance();
    ManufacturerLinks::SetFile(m_hardwareLinksIni.get());
    connect(Act.ManufacturerLinks, &QAction::triggered, this, &TForm1::ShowManufacturerLinks);
    // The main window writes the project's hardware settings into a
    // private copy; the window edits that copy, and OK has it read back.
    Hooks.EditProjectHardware = [this](const QString &copy, bool helpButton) {
        THardware_Dlg dialog(this);
        dialog.SetHelpButtonVisible(helpButton);
        dialog.LoadFromIni(copy);
        // On Cancel, short-circuit evaluation skips SaveToIni, so the copy keeps what the main
        // window wrote and the result is false. True needs both OK and a successful save.
        return dialog.exec() == QDialog::Accepted && dialog.SaveToIni(copy);
    };
    Hooks.ShowSupportedHardware = [this] { ShowSupportedHardware(); };
    Hooks.IsHardwareComponent = [](const TIOBauteil &component) {
        return dynamic_cast<const TBTHardware *>(&component) != nullptr;
    };
    // The hardware window offers the MIDI devices the sequencer reports (no
    // joystick subsystem: that list stays empty).
    THardwareOverview::InstallDeviceLists([] {
        THardwareOverview::DeviceLists lists;
        lists.MidiInputs = MidiInputDeviceNames();
        lists.MidiOutputs = MidiOutputDeviceNames();
        return lists;
    });
    // "Weitere Informationen..." of a hardware component's context menu.
    Hooks.ShowMakerLinks = [](TIOBauteil &component) {
        // Does nothing for a component that is not a TBTHardware or has no driver.
        if (auto *host = dynamic_cast<TBTHardware *>(&component); host && host->Driver())
            ManufacturerLinks::Show(*host->Driver());
    };
    Hooks.CreateHardwareHost = [](const QString &deviceClass) -> std::unique_ptr<TIOBauteil> {
        return HardwareLibrary::CreateHost(deviceClass);
    };
    Hooks.LibraryDevices = [] {
        QList<QPair<QString, QString>> devices;
        const DeviceRegistry &registry = DeviceRegistry::Instance();
        // A class counts only if it has a library group and Create returns an object. That
        // temporary device only supplies its BiboName, giving (caption, class name) pairs in
        // ClassNames order.
        for (const QString &name : registry.ClassNames())
            if (registry.LibraryGroup(name) != DeviceRegistry::kNoLibrary)
                if (const auto device = registry.Create(name))
                    devices.append({device->BiboName(), name});
        return devices;
    };
    Hooks.SameHardwareInterface = [](const TBauteil &entry, const TBauteil &object) {
        const auto *a = dynamic_cast<const TBTHardware *>(&entry);
        const auto *b = dynamic_cast<const TBTHardware *>(&object);
        // Compares driver class names, not objects, so two hosts with separate drivers of the same
        // class match. A missing host or driver on either side gives false.
        return a && b && a->Driver() && b->Driver() && a->Driver()->ClassName() == b->Driver()->ClassName();
    };
    EnableWindowCommands();
}

void TForm1::SetTcpServersActive(bool active)
{
    if (active)
        TcpNetwork::Instance().Activate();
    else
        TcpNetwork::Instance().Deactivate();
}

void TForm1::ShowManufacturerLinks()
{
    auto *host = CurrentSheet ? dynamic_cast<TBTHardware *>(CurrentSheet->SingleSelected()) : nullptr;
    // Needs one selected hardware component with a driver. The box title is the action text
    // without '&', so "Hersteller-&Links..." shows as "Hersteller-Links...".
    if (!host || !host->Driver()) {
        QMessageBox::information(this, Act.ManufacturerLinks->text().remove(QLatin1Char('&')),
                                 Sprachen::Pick(QStringLiteral("Bitte zuerst eine Hardware-Komponente markieren."),
                                                QStringLiteral("Please select a hardware component first."),
                                                QStringLiteral("Veuillez d'abord sélectionner un composant matériel.")));
        return;
    }
    ManufacturerLinks::Show(*host->Driver());
}

void TForm1::ShowSupportedHardware()
{
    // Maintainers pick the language before the table opens.
    if (HardwareMaintainer)
        Sprachen::ChooseLanguage(ProgramFolder);
    TForm_Hardware form(this, HardwareMaintainer);
    QString error;
    // The table comes from DEVICES.DBF in the program folder. If it fails to open, the error is
    // shown and the form is never shown.
    if (!form.OpenTable(QDir(ProgramFolder).filePath(QStringLiteral("DEVICES.DBF")), &error)) {
        QMessageBox::warning(this, form.windowTitle(), error);
        return;
    }
    form.cb_Studio->setChecked(true);
    form.exec();
}
