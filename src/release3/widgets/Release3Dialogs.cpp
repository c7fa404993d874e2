#include "release3/widgets/Release3Dialogs.h"
#include "core/model/ComponentDialogs.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "hardware/BTHardware.h"
#include "release3/DeviceDialogs30.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/ElementDialog30.h"
#include "release3/widgets/components/ComponentForms30.h"
#include "release3/widgets/components/LabelDlg30.h"
#include "release3/widgets/devices/DeviceForms30.h"

namespace {

void RegisterComponentDialogs()
{
    // The hardware host edits its device in the device's own form.
    ComponentDialogs().Register(QStringLiteral("TBTHardware"), [](TBauteil &object) {
        auto *host = dynamic_cast<TBTHardware *>(&object);
        return host ? EditHardware30(*host) : TDialog30::mrCancel;
    });
    // One line per component dialog, in the order of the component
    // libraries:
    //   ComponentDialogs().Register(QStringLiteral("TBTTaktgeber"), EditWith<TBTTaktgeber, TTakt_Dlg>);
    // (the forms of components/ register there).
    RegisterComponentForms30();
}

void RegisterElementDialogs()
{
    // The element dialogs have a library of their own
    // (release3/elements/widgets, InstallElementDialogs30).
}

void RegisterDeviceDialogs()
{
    // The device forms register in their own folder (devices/):
    //   DeviceDialogs30().Register(QStringLiteral("TSios"), DeviceForm<TSios, TSiosDlg>);
    RegisterDeviceForms30();
}

void MakeSharedForms()
{
    // The forms the program makes once at start and keeps, one line each:
    //   ComponentDialog30::Shared<TE_Anz_dlg>();
    MakeSharedComponentForms30();
}

} // namespace

void InstallRelease3Dialogs()
{
    RegisterComponentDialogs();
    RegisterElementDialogs();
    RegisterDeviceDialogs();
    MakeSharedForms();
}

void UninstallRelease3Dialogs()
{
    TLabel_Dlg::Uninstall();
    ReleaseSharedDialogs30();
}
