#pragma once
// Checks that hold for every registered device class: its record reads back
// to itself, and a cancelled dialog leaves it byte for byte as it was,
// whatever the user changed in it and in the dialogs of its pins; the dialog
// (or the message a device shows in its place) is seen to show.
#include "core/model/PinEditModel.h"
#include "core/stream/ValueStream.h"
#include "core/text/LineBreaks.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/IoPorts.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/ComponentRecord.h"
#include "support/QStringPrinter.h"
#include <ostream>
#include <sstream>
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

// What a device shows when its user asks for its dialog: its dialog, or a
// warning box and then its dialog or none.
struct AskedForDialog {
    bool dialog = true;
    // The warning's text, empty for none; a reason may follow it after an
    // empty line (what loading the maker's library said).
    QString warning;
    // The warning's caption where it is not the device's name.
    QString caption;

    AskedForDialog CaptionedWith(const QString &fixed) const { return {dialog, warning, fixed}; }

    static AskedForDialog ShowsDialog() { return {true, {}, {}}; }
    static AskedForDialog ShowsWarningInstead(const QString &text) { return {false, text, {}}; }
    static AskedForDialog ShowsWarningThenDialog(const QString &text) { return {true, text, {}}; }
    // The missing-driver warning, in the current language.
    static AskedForDialog ShowsDriverMissingInstead() { return ShowsWarningInstead(IoPorts::DriverMissingText()); }
    static AskedForDialog ShowsDriverMissingThenDialog() { return ShowsWarningThenDialog(IoPorts::DriverMissingText()); }
};

inline std::ostream &operator<<(std::ostream &out, const AskedForDialog &shows)
{
    if (shows.warning.isEmpty())
        return out << "its dialog";
    out << "the warning \"" << QString(shows.warning).replace(QLatin1Char('\r'), QLatin1Char('|')).toStdString() << "\"";
    if (!shows.caption.isEmpty())
        out << " captioned \"" << shows.caption.toStdString() << "\"";
    return out << ", then " << (shows.dialog ? "its dialog" : "no dialog");
}

// Asks `device` for its dialog as its component does and cancels what the
// user changed in it and in the dialogs of its pins: it shows what `shows`
// says, and its record stays as it was. `warningsShown` is the list the
// test's warning sink adds to, a line "caption: text" for each warning box.
inline void ExpectCancelledDialogRestores(std::unique_ptr<TIOInterface> made, const QStringList &warningsShown,
                                          const AskedForDialog &shows)
{
    ASSERT_NE(made, nullptr);
    TBTHardware host(std::move(made));
    TIOInterface &device = *host.Driver();
    SCOPED_TRACE(device.ClassName().toStdString());
    const QByteArray before = RecordOf(device);
    const int inputs = host.InputCount, outputs = host.OutputCount;
    const qsizetype warningsBefore = warningsShown.size();
    ScopedScriptedPropertyDialog user;
    int ownDialogs = 0, pinDialogs = 0, configured = 0;
    // The device's dialog and warning are captioned with its name on one
    // line.
    const QString title = LineBreaks::OneLine(device.Name);
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        if (d.Caption() != title) {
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

    std::ostringstream expected;
    expected << "expected " << shows;
    SCOPED_TRACE(expected.str());
    EXPECT_EQ(ownDialogs, shows.dialog ? 1 : 0) << "dialogs captioned \"" << title.toStdString() << "\"";
    const QStringList warnings = warningsShown.mid(warningsBefore);
    if (shows.warning.isEmpty()) {
        EXPECT_EQ(warnings, QStringList());
    } else {
        const QString caption = shows.caption.isEmpty() ? title : shows.caption;
        const QString warning = caption + QStringLiteral(": ") + shows.warning;
        EXPECT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
        for (const QString &shown : warnings)
            EXPECT_TRUE(shown == warning || shown.startsWith(warning + QStringLiteral("\r\r")))
                << "shown: " << QString(shown).replace(QLatin1Char('\r'), QLatin1Char('|')).toStdString();
    }
    // Each configurable pin opened its own dialog.
    EXPECT_EQ(pinDialogs, configured);
    EXPECT_EQ(RecordOf(device), before) << pinDialogs << " pin dialogs";
    EXPECT_EQ(host.InputCount, inputs);
    EXPECT_EQ(host.OutputCount, outputs);
}

// The device class `name` as it is made.
inline void ExpectCancelledDialogRestores(const QString &name, const QStringList &warningsShown,
                                          const AskedForDialog &shows)
{
    ExpectCancelledDialogRestores(DeviceRegistry::Instance().Create(name), warningsShown, shows);
}

} // namespace devicechecks
