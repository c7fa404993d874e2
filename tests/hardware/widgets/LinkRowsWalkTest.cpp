// The links of zentrova40 to other programs and devices against the table
// of the rows their property dialog shows: the DDE server and client, and
// the hardware host with each link device (TCP, MIDI) in the rows its
// device fills and the run-time row the host adds after them. The links
// with a dialog of their own (the character LCD, the OPC clients) are named
// with it. The measurement devices have walks of their own.
#include "core/program/Release.h"
#include "hardware/HardwareServices.h"
#include "hardware/LinkDevices.h"
#include "hardware/dde/DdeServices.h"
#include "hardware/widgets/HardwareDialogs.h"
#include "support/HostRows.h"
#include <gtest/gtest.h>

namespace {

using dialogrows::ComponentOptions;
using dialogrows::ComponentTable;
using dialogrows::Condition;
using dialogrows::Kind;
using dialogrows::kComponentConditions;
using dialogrows::OwnDialog;
using dialogrows::Table;

std::vector<ComponentTable> LinkDdeTables()
{
    return {
        {QStringLiteral("TBT_DDE_Server"), Table().Row("Eingänge", Kind::List)},
        {QStringLiteral("TBT_DDE_Client"), Table()
                                                .Row("Server", Kind::Text)
                                                .Row("Thema", Kind::Text)
                                                .Row("Objekt", Kind::Text)
                                                .Then(ComponentOptions())},
    };
}

// A device's rows and the host's run-time row after them, in the group the
// device's rows end in; rows a device shows only outside a run say so.
struct LinkDeviceTable {
    QString deviceClass;
    Table rows;
};

// The host adds it in the editor while no simulation runs.
Table LinkHostRunTimeRow()
{
    return Table().Row("Zur Laufzeit einstellbar", Kind::Check).When(kComponentConditions);
}

std::vector<LinkDeviceTable> LinkDeviceTables()
{
    return {
        {QStringLiteral("TTCP"), Table()
                                     .Row("Typ", Kind::List)
                                     .When(Condition::Stopped)
                                     .Differs("Port [TCP]", Kind::Spin,
                                              "a TCP port: a spin row, which holds nothing but a port")
                                     .Row("Host", Kind::Text)
                                     .Under("Übertragung")
                                     .Row("Kanal", Kind::Spin)
                                     .Row("Signal", Kind::List)
                                     .When(Condition::Stopped)
                                     .Then(LinkHostRunTimeRow())},
        {QStringLiteral("TMIDIInterface"), Table()
                                               .Row("Name", Kind::Text)
                                               .Under("MIDI")
                                               .Row("Ausgang", Kind::List)
                                               .Row("MSG", Kind::List)
                                               .When(Condition::Stopped)
                                               .Then(LinkHostRunTimeRow())},
        // A new MIDI IN receives notes: both filter rows show.
        {QStringLiteral("TMIDIReceiveInterface"), Table()
                                                      .Row("Name", Kind::Text)
                                                      .Under("MIDI")
                                                      .Row("Eingang", Kind::List)
                                                      .Row("MSG", Kind::List)
                                                      .When(Condition::Stopped)
                                                      .Under("Filter")
                                                      .When(Condition::Stopped)
                                                      .Row("Channel", Kind::Check)
                                                      .When(Condition::Stopped)
                                                      .Row("Note", Kind::Check)
                                                      .When(Condition::Stopped)
                                                      .Then(LinkHostRunTimeRow())},
        {QStringLiteral("TMIDIThruInterface"), Table()
                                                   .Under("MIDI")
                                                   .Row("Eingang", Kind::List)
                                                   .Row("Thru to", Kind::List)
                                                   .Then(LinkHostRunTimeRow())},
    };
}

// The link devices whose host opens the device's own dialog.
std::vector<OwnDialog> LinkOwnDialogs()
{
    return {
        {QStringLiteral("TLCD"), QStringLiteral("TLCDDlg"), QStringLiteral("its screens, inserts and formats")},
        {QStringLiteral("TOPC_DA2_ReadClient"), QStringLiteral("TOPCclientDlg"),
         QStringLiteral("the computer, the server and the items")},
        {QStringLiteral("TOPC_DA2_WriteClient"), QStringLiteral("TOPCclientDlg"),
         QStringLiteral("the computer, the server and the items")},
    };
}

class LinkRowsWalk : public ::testing::Test {
protected:
    const Release::Scoped edition{Release::Release40()};
    ClassRegistry registry;
    void SetUp() override
    {
        RegisterHardwareClasses(registry);
        RegisterDdeClasses(registry);
        RegisterLinkDevices();
        HardwareDialogs::Install();
    }
    void TearDown() override { HardwareDialogs::Uninstall(); }
};

TEST_F(LinkRowsWalk, EachDialogShowsTheRowsOfItsTable)
{
    dialogrows::ExpectComponentRows(registry, LinkDdeTables());
    for (const LinkDeviceTable &t : LinkDeviceTables())
        dialogrows::ExpectRowsUnderConditions(t.deviceClass, dialogrows::HostOpenerUnder(t.deviceClass), t.rows,
                                              kComponentConditions);
}

TEST_F(LinkRowsWalk, TheOthersOpenTheirOwnDialog)
{
    dialogrows::ExpectHostDialogs(LinkOwnDialogs());
}

// The character LCD's dialog shows the host's run-time box only in the
// editor while no simulation runs.
TEST_F(LinkRowsWalk, TheLcdDialogShowsTheRunTimeBoxOnlyInTheEditorWhileStopped)
{
    dialogrows::ExpectControlUnderConditions(QStringLiteral("TLCD"), dialogrows::HostOpenerUnder(QStringLiteral("TLCD")),
                                             {QStringLiteral("cb_RuntimeEdit"), kComponentConditions},
                                             kComponentConditions);
}

// The DDE components are walked and the host, whose dialog is its device's.
TEST_F(LinkRowsWalk, EveryClassIsWalked)
{
    const std::vector<OwnDialog> host{
        {QStringLiteral("TBTHardware"), QString(), QStringLiteral("its dialog is its device's, walked by device")}};
    dialogrows::ExpectEveryComponentWalked(registry, LinkDdeTables(), host);
}

} // namespace
