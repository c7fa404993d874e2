#pragma once
// Checks that hold for every registered device class: its record reads back
// to itself, and a cancelled dialog leaves it byte for byte as it was,
// whatever the user changed in it and in the dialogs of its pins; the dialog
// (or the message a device shows in its place) is seen to show.
#include "core/model/PinEditModel.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/IoPorts.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/ComponentRecord.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

namespace devicechecks {

// Plays a user who changes every row to something else.
inline void ChangeEveryRow(ScriptedPropertyDialog &d)
{
    for (int r = 0; r < d.ShownRowCount(); ++r) {
        const TPropRow &row = d.Row(r);
        TPropValue &v = d.Value(r);
        switch (row.Kind) {
        case TPropKind::Combo:
            v.Number = row.Items.isEmpty() ? 0 : int(row.Items.size()) - 1 - (v.Number == int(row.Items.size()) - 1 ? 1 : 0);
            break;
        case TPropKind::Check: v.Checked = !v.Checked; break;
        case TPropKind::Spin: v.Number = v.Number == row.Maximum ? row.Minimum : row.Maximum; break;
        case TPropKind::Edit: v.Text = QStringLiteral("7"); break;
        default: break;
        }
    }
}

inline void ExpectRecordReadsBack(const QString &name)
{
    std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(name);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->ClassName(), name);
    EXPECT_FALSE(device->BiboName().isEmpty());
    EXPECT_FALSE(device->Praefix().isEmpty());
    EXPECT_GT(device->PinCount(), 0);
    const QByteArray record = RecordOf(*device);
    std::unique_ptr<TIOInterface> back = DeviceRegistry::Instance().Create(name);
    ValueReader reader(record);
    back->readFromStream(reader);
    EXPECT_EQ(reader.Remaining(), 0);
    EXPECT_EQ(RecordOf(*back), record);
    EXPECT_EQ(back->InputCount, device->InputCount);
}

// What a device shows when its user asks for its dialog.
enum class AskedForDialog {
    ShowsDialog,
    // The missing-driver message and no dialog.
    ShowsDriverMissing,
    // The missing-driver message, then the dialog.
    ShowsDriverMissingThenDialog,
};

inline const char *Described(AskedForDialog shows)
{
    switch (shows) {
    case AskedForDialog::ShowsDialog: return "its dialog";
    case AskedForDialog::ShowsDriverMissing: return "the missing-driver message instead of its dialog";
    case AskedForDialog::ShowsDriverMissingThenDialog: return "the missing-driver message, then its dialog";
    }
    return "";
}

// `warningsShown` is the list the test's warning sink adds to, a line
// "caption: text" for each warning box; the device shows what `shows` says,
// and a dialog it shows is cancelled.
inline void ExpectCancelledDialogRestores(const QString &name, const QStringList &warningsShown,
                                          AskedForDialog shows = AskedForDialog::ShowsDialog)
{
    TBTHardware host(DeviceRegistry::Instance().Create(name));
    TIOInterface &device = *host.Driver();
    const QByteArray before = RecordOf(device);
    const int inputs = host.InputCount, outputs = host.OutputCount;
    const qsizetype warningsBefore = warningsShown.size();
    ScopedScriptedPropertyDialog user;
    int ownDialogs = 0, pinDialogs = 0, configured = 0;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        if (d.Caption() != device.Name) {
            ++pinDialogs;
            ChangeEveryRow(d);
            d.Choose(PropertyDialog::mrOK);
            return;
        }
        ++ownDialogs;
        if (d.PinConfigure())
            for (IPinEditPort *port : d.PinPorts())
                for (int i = 0; i < port->PinCount(); ++i)
                    if (port->Pin(i)->UserScalable()) {
                        ++configured;
                        d.PinConfigure()(*port, i);
                    }
        ChangeEveryRow(d);
        d.Choose(PropertyDialog::mrCancel);
    };
    EXPECT_NE(host.EditProperties(), PropertyDialog::mrOK);

    SCOPED_TRACE(std::string("expected ") + Described(shows));
    const bool dialog = shows != AskedForDialog::ShowsDriverMissing;
    const QStringList messages = warningsShown.mid(warningsBefore);
    EXPECT_EQ(ownDialogs, dialog ? 1 : 0) << "dialogs captioned \"" << device.Name.toStdString() << "\"";
    if (shows == AskedForDialog::ShowsDialog)
        EXPECT_EQ(messages, QStringList());
    else
        EXPECT_EQ(messages, QStringList{device.Name + QStringLiteral(": ") + IoPorts::DriverMissingText()});
    // Each configurable pin opened its own dialog.
    EXPECT_EQ(pinDialogs, configured);
    EXPECT_EQ(RecordOf(device), before) << pinDialogs << " pin dialogs";
    EXPECT_EQ(host.InputCount, inputs);
    EXPECT_EQ(host.OutputCount, outputs);
}

} // namespace devicechecks
