// zentrova30 has no generic property dialog: every component class it
// registers opens its release-3.0 dialog of its own or nothing, never the
// rows dialog of zentrova40. The table names the dialog of each class, and
// the links' hardware hosts open their devices' dialogs. The sound and
// e-mail components show the rows their classes build in the program's
// rows dialog, each against its table. Opened with the dialogs the program
// installs at its start (Program30, and the hardware dialogs of the main
// window).
#include "app/ProgramStart.h"
#include "core/model/ClassRegistry.h"
#include "core/program/Release.h"
#include "hardware/widgets/HardwareDialogs.h"
#include "support/AllClassesOnce.h"
#include "components/panel_io/email/MailAccounts.h"
#include "support/HostRows.h"
#include "support/LentRows.h"
#include "support/RowsDlg30Walk.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using dialogrows::OpenNothing;
using dialogrows::OpensOwn;
using dialogrows::OwnDialog;

// Every class zentrova30 registers, with its own dialog or none: OpensOwn gives the dialog class
// expected for a class name, and OpenNothing a list of names that open nothing; the third argument
// of each carries the reason.
std::vector<OwnDialog> ComponentDialogs30()
{
    std::vector<OwnDialog> c;
    // The sheet's own objects.
    OpensOwn(c, "TText", "TLabel_Dlg", "the label form");
    OpensOwn(c, "TMakro", "TMakro_Dlg", "the macro's name");
    OpensOwn(c, "TBTPin", "TPin_Dlg", "the macro pin's name");
    OpenNothing(c, {"TSegment", "TGrundBT"}, "nothing to set");
    // Logic and control.
    for (const char *name : {"TBTAnd", "TBTOr", "TBTNand", "TBTNor", "TBTExor", "TBTAdd", "TBTSub", "TBTMul", "TBTDiv"})
        OpensOwn(c, name, "TE_Anz_dlg", "the shared input count form");
    for (const char *name : {"TBTAnalogMux", "TBTAnalogDemux", "TBTBustreiber"})
        OpensOwn(c, name, "TAnalogMux_dlg", "the shared channel form");
    OpensOwn(c, "TBTTaktgeber", "TTakt_Dlg", "the period");
    OpensOwn(c, "TBTHiTakt", "THiTaktDlg", "the frequency");
    OpensOwn(c, "TBTMonoFlop", "TMono_Dlg", "the time constant");
    OpensOwn(c, "TBTOnOffDelay", "TOnOffDelay_Dlg", "the two delays");
    OpensOwn(c, "TBTVerzoegerung", "TVerzDlg", "the system clocks");
    OpensOwn(c, "TBTAdressdekoder", "TAdec_dlg", "the inputs and the address range");
    // TBTTrigger opens the same TFestwertDlg as TBTFest below.
    OpensOwn(c, "TBTTrigger", "TFestwertDlg", "the threshold in the fixed value form");
    OpensOwn(c, "TBTFormel", "TFormelDlg", "the inputs and the formula");
    OpensOwn(c, "TBTADC", "TWandler_Dlg", "the resolution and the range");
    OpensOwn(c, "TBTDAC", "TWandler_Dlg", "the resolution and the range");
    // Template dialogs are named with their argument, one dialog per class.
    OpensOwn(c, "TBTIntegrierer", "TTimebaseDlg<TBTIntegrierer>", "the time base");
    OpensOwn(c, "TBTDifferenzierer", "TTimebaseDlg<TBTDifferenzierer>", "the time base");
    OpensOwn(c, "TBTMittelwert", "TMittelwertDlg", "the rate and the number of samples");
    // One reason text, shared by the four classes whose dialog matches release 4.0.
    const char *sameAs40 = "the same dialog of its own as in release 4.0";
    OpensOwn(c, "TBTRAM", "THexEditor", sameAs40);
    OpensOwn(c, "TBTROM", "THexEditor", sameAs40);
    OpensOwn(c, "TBTKorrekturtabelle", "TKorrekturtabelleDlg", sameAs40);
    OpenNothing(c, {"TBTInverter", "TBTTaktgeber_ES", "TBTVCO"}, "nothing to set");
    OpenNothing(c, {"TBTMonoFlopDyn"}, "its only setting, the retrigger flag, is not in release-3.0 files");
    OpenNothing(c, {"TBTRSFF", "TBTRSFFZ", "TBTRSFFF", "TBTJKFF", "TBTDFFZ", "TBTDFFF", "TBTMasse", "TBTPowerOnReset",
                    "TBTFreqCount", "TBTRangeCheck", "TBTLimiter", "TBTVerstaerker", "TBTRelais", "TBTRelais_2",
                    "TBTSample", "TBTAnalogVgl"},
                "nothing to set");
    // Each of these fixes its width by its class, as the reason text says, so none opens a dialog.
    OpenNothing(c, {"TBTCNT4", "TBTCNT8", "TBTCNT16", "TBTCNT4D", "TBTCNTL", "TBTCNTL8", "TBTCNTL16", "TBTCNTLD",
                    "TBTSREG", "TBTSREG8", "TBTSREG16", "TBTSREGL", "TBTSREGL8", "TBTSREGL16", "TBTREG2", "TBTREG4",
                    "TBTREG8", "TBTREG16", "TBTREG2_T", "TBTREG4_T", "TBTREG8_T", "TBTREG16_T"},
                "the width is the class");
    OpenNothing(c, {"TBTBCDDekoder", "TBTSeg7Decoder", "TBTMUX2", "TBTMUX4", "TBTMUX8", "TBTMUX16", "TBTDMUX2",
                    "TBTDMUX4", "TBTDMUX8", "TBTDMUX16", "TBTADD2", "TBTADD4", "TBTADD8", "TBTVGL4", "TBTVGL8"},
                "fixed pins, nothing to set");
    // Operating, source, display and outside-world components.
    OpensOwn(c, "TBTFest", "TFestwertDlg", "the value");
    OpensOwn(c, "TBTFPActivate", "TNummer_Dlg", "the panel number");
    OpensOwn(c, "TBTTextDisplay", "TTextDisplayDlg", "the sixteen texts");
    OpensOwn(c, "TBtSendMessage", "TSendMessageDlg", "the function number");
    OpensOwn(c, "TBTRandom", "TRandomDlg", "the range and the output");
    OpensOwn(c, "TBTMesswertRecorder", "TMesswertRecorderDlg", "the channels, the prefix and the flags");
    OpensOwn(c, "TBTSampler", "TSamplerDlg", "the channels, the rate and the file");
    OpensOwn(c, "TBTEXE", "TEXEDlg", "the program, its parameters and the window");
    OpensOwn(c, "TBTFileRead", "TOpenfileDlg", "the file");
    OpensOwn(c, "TBTFileWrite", "TDateiDlg", "the file in the program folder");
    OpensOwn(c, "TBTDLL", "TDLLDlg", sameAs40);
    // TBT_DDE_Server reuses the input count form of the nine classes above.
    OpensOwn(c, "TBT_DDE_Server", "TE_Anz_dlg", "the shared input count form, from one input");
    OpensOwn(c, "TBT_DDE_Client", "TDDE_Client_Dlg", "server, topic and item");
    OpensOwn(c, "TBTTabelle", "TKanalAnz_Dlg", "the channels");
    // These leave their settings to their front panel element's dialog.
    OpenNothing(c, {"TBTTaster", "TBTSchalter", "TBTDPoti", "TBTDSlider", "TBTPoti", "TBTSlider", "TBTAnalogSchalter",
                    "TBTAnalogSchalter2", "TBTAnalogTaster", "TBTAnalogTaster2", "TBTHexInput", "TBTTastatur",
                    "TBTNumEingabe", "TBTStopUhr", "TBTSchaltUhr", "TBTWochenSchaltuhr", "TBTTagesSchaltuhr",
                    "TBTSysTime", "TBTSysDate", "TBTProjektor", "TBTDuoLED", "TBTLedBar", "TBTLeuchtbalken",
                    "TBTZeiger", "TBTLampe", "TBTNumDisplay", "TBTCounter", "TBT7Segment", "TBTHexDisplay",
                    "TBTASCII_Display", "TBTXY", "TBT_Scope", "TBT_Analyser", "TBTStiftplotter"},
                "what it offers is its element's");
    OpenNothing(c, {"TBTLed"}, "release 3.0's LED has no sensor outputs, the one thing its dialog chooses");
    OpenNothing(c, {"TBTAuswahlliste"}, "release 3.0's selection list always has its four bit outputs");
    OpenNothing(c, {"TBTGraf"},
                "release 3.0's y(t) recorder has no playback and keeps no label: it is edited in its element's form");
    OpenNothing(c, {"TBTStop", "TBTVcc", "TBTFktGenerator"}, "nothing to set");
    OpenNothing(c, {"TBTMediaPlayer"}, "its file is its element's");
    // The sound and e-mail classes open the program's rows dialog; their rows are checked against
    // RowsDialogTables30.
    OpensOwn(c, "TBTSound", "TRowsDlg30", "its class's rows: the wave file");
    OpensOwn(c, "TBTEmailSenden", "TRowsDlg30", "its class's rows: the server, the account, the message");
    return c;
}

// The links' hosts open their devices' dialogs.
std::vector<OwnDialog> LinkDialogs30()
{
    // Each link host's class mapped to the device dialog it opens; the two OPC clients share one
    // dialog class.
    std::vector<OwnDialog> c;
    OpensOwn(c, "TTCP", "TTCPDlg", "the connection and the transfer");
    OpensOwn(c, "TLCD", "TLCDDlg", "the screens, inserts and formats");
    OpensOwn(c, "TOPC_DA2_ReadClient", "TOPCclientDlg", "the computer, the server and the items");
    OpensOwn(c, "TOPC_DA2_WriteClient", "TOPCclientDlg", "the computer, the server and the items");
    return c;
}

// The rows of the sound and e-mail components here: their classes' rows
// without release 4.0's options, which release 3.0's files do not keep.
std::vector<dialogrows::ComponentTable> RowsDialogTables30(const QByteArray &mailStorage)
{
    using dialogrows::Kind;
    // One reason, given for the caption and both rows left out below.
    const char *notKept = "release 3.0's files keep no component label or run-time flag";
    // The part every class's rows end with: the Optionen caption, the Name text row and the
    // run-time check row, each left out for the reason above.
    const dialogrows::Table noOptions = dialogrows::Table()
                                            .CaptionLeftOut("Optionen", notKept)
                                            .LeftOut("Name", Kind::Text, notKept)
                                            .LeftOut("Zur Laufzeit einstellbar", Kind::Check, notKept);
    // Sound's rows, and mail's rows built from the account storage text, each followed by the
    // left-out options.
    return {
        {QStringLiteral("TBTSound"), dialogrows::SoundRows().Then(noOptions)},
        {QStringLiteral("TBTEmailSenden"), dialogrows::MailRows(mailStorage).Then(noOptions)},
    };
}

class ComponentRows30Walk : public ::testing::Test {
protected:
    // Registers every class once for the whole suite, before any fixture is built.
    static void SetUpTestSuite() { RegisterAllClassesOnce(); }
    // A member, so release 3.0 is current before SetUp installs the program's dialogs and stays
    // current until after TearDown removes them.
    const Release::Scoped edition{Release::Release30()};
    // The mail account folder for the test; QTemporaryDir removes it when the fixture is
    // destroyed.
    QTemporaryDir mailFolder;
    void SetUp() override
    {
        // ASSERT stops SetUp here, before any dialog is installed, if the folder could not be
        // made.
        ASSERT_TRUE(mailFolder.isValid());
        MailAccounts::SetFolder(mailFolder.path());
        // Program30's dialogs, then the hardware dialogs, as the program installs them at its
        // start; TearDown removes them in reverse order.
        Program30().installDialogs();
        HardwareDialogs::Install();
    }
    void TearDown() override
    {
        HardwareDialogs::Uninstall();
        Program30().removeDialogs();
        // Unset, so later tests do not keep using the removed temporary folder.
        MailAccounts::SetFolder(QString());
    }
};

TEST_F(ComponentRows30Walk, EveryComponentOpensItsOwnDialogOrNone)
{
    dialogrows::ExpectOwnDialogs(ClassRegistry::Instance(), ComponentDialogs30());
}

TEST_F(ComponentRows30Walk, TheRowsDialogsShowTheirClassesRows)
{
    // The storage text is read after SetUp pointed MailAccounts at the temporary folder, so the
    // mail table matches that folder.
    for (const dialogrows::ComponentTable &t : RowsDialogTables30(MailAccounts::StorageText().toUtf8()))
        dialogrows::ExpectRows30(t.className, dialogrows::ComponentOpener(ClassRegistry::Instance(), t.className),
                                 t.rows);
}

TEST_F(ComponentRows30Walk, TheLinksOpenTheirDevicesDialogs)
{
    dialogrows::ExpectHostDialogs(LinkDialogs30());
}

// The memory editor and the correction table, which show their run-time
// box in release 4.0's editor, never show it here: a release-3.0
// component keeps no run-time flag in its record.
TEST_F(ComponentRows30Walk, TheOwnDialogsNeverShowTheRunTimeBox)
{
    // Each of these three dialogs is opened under every one of the component conditions, and
    // cb_RuntimeEdit is looked for in it.
    for (const char *name : {"TBTRAM", "TBTROM", "TBTKorrekturtabelle"})
        dialogrows::ExpectControlUnderConditions(
            QString::fromLatin1(name), dialogrows::ComponentOpenerUnder(ClassRegistry::Instance(), QString::fromLatin1(name)),
            {QStringLiteral("cb_RuntimeEdit"), std::nullopt}, dialogrows::kComponentConditions);
}

// Every class of the program is in the table but the hardware host (its
// dialog is its device's).
TEST_F(ComponentRows30Walk, EveryClassIsWalked)
{
    // TBTHardware is taken out of the registered names; the hosts' dialogs are walked in
    // TheLinksOpenTheirDevicesDialogs instead.
    QStringList registered = ClassRegistry::Instance().ClassNames();
    registered.removeAll(QStringLiteral("TBTHardware"));
    dialogrows::ExpectEveryComponentWalked(registered, {}, ComponentDialogs30());
}

} // namespace
