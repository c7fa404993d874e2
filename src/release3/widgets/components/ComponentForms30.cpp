/*
 * Registers, under each component class name, the function that edits such a component, and makes
 * the forms kept for the program's run. A sheet text is edited through the label form. Most
 * classes get a form through EditWith or EditWithShared. The memories, correction table and
 * library call use their own EditProperties. Sound and e-mail are shown as property rows in a
 * TRowsDlg30. Every form named in an EditWithShared registration here, and the label form, is
 * among those MakeSharedComponentForms30 makes. InstallRelease3Dialogs calls that function after
 * this one.
 */
#include "release3/widgets/components/ComponentForms30.h"
#include "components/panel_io/audio/BT_Sound.h"
#include "components/panel_io/email/BT_Email_Senden.h"
#include "core/model/ComponentDialogs.h"
#include "release3/widgets/RowsDlg30.h"
#include "release3/widgets/components/LabelDlg30.h"
#include "release3/widgets/components/LogicDlgs30.h"
#include "release3/widgets/components/PanelDlgs30.h"
#include "release3/widgets/components/SharedDlgs30.h"
#include "release3/widgets/components/ValueDlgs30.h"

void RegisterComponentForms30()
{
    // Registration is by class name text, so each name must match the class name exactly.
    auto &dialogs = ComponentDialogs();
    // The sheet's own objects. A sheet text is edited in the label form.
    TLabel_Dlg::Install();
    // Follows TLabel_Dlg::Install, which hands the analyser its label editor;
    // UninstallRelease3Dialogs takes that back through TLabel_Dlg::Uninstall.
    dialogs.Register(QStringLiteral("TText"), TLabel_Dlg::EditText);
    dialogs.Register(QStringLiteral("TBTPin"), EditWith<TBTPin, TPin_Dlg>);
    dialogs.Register(QStringLiteral("TMakro"), EditWith<TMakro, TMakro_Dlg>);
    // Logic and control: the shared forms of gates, arithmetic, channels.
    for (const char *name : {"TBTAnd", "TBTNand", "TBTOr", "TBTNor", "TBTExor", "TBTAdd", "TBTSub", "TBTMul", "TBTDiv"})
        dialogs.Register(QString::fromLatin1(name), EditWithShared<TIOBauteil, TE_Anz_dlg>);
    // The multiplexers and the bus driver share one form through their common channel-component
    // base.
    for (const char *name : {"TBTAnalogMux", "TBTAnalogDemux", "TBTBustreiber"})
        dialogs.Register(QString::fromLatin1(name), EditWithShared<TBTChannelComponent, TAnalogMux_dlg>);
    dialogs.Register(QStringLiteral("TBTAdressdekoder"), EditWithShared<TBTAdressdekoder, TAdec_dlg>);
    dialogs.Register(QStringLiteral("TBTMonoFlop"), EditWithShared<TBTMonoFlop, TMono_Dlg>);
    // The trigger and the fixed value further down use the same TFestwertDlg form with TIOBauteil.
    dialogs.Register(QStringLiteral("TBTTrigger"), EditWithShared<TIOBauteil, TFestwertDlg>);
    dialogs.Register(QStringLiteral("TBTTaktgeber"), EditWith<TBTTaktgeber, TTakt_Dlg>);
    dialogs.Register(QStringLiteral("TBTHiTakt"), EditWithShared<TBTHiTakt, THiTaktDlg>);
    dialogs.Register(QStringLiteral("TBTOnOffDelay"), EditWith<TBTOnOffDelay, TOnOffDelay_Dlg>);
    dialogs.Register(QStringLiteral("TBTVerzoegerung"), EditWith<TBTVerzoegerung, TVerzDlg>);
    dialogs.Register(QStringLiteral("TBTFormel"), EditWith<TBTFormel, TFormelDlg>);
    // The converters in both directions share one form class.
    dialogs.Register(QStringLiteral("TBTADC"), EditWith<TBTWandler, TWandler_Dlg>);
    dialogs.Register(QStringLiteral("TBTDAC"), EditWith<TBTWandler, TWandler_Dlg>);
    // The timebase form is a template over the component class, so the integrator and the
    // differentiator each get their own form type.
    dialogs.Register(QStringLiteral("TBTIntegrierer"), EditWith<TBTIntegrierer, TTimebaseDlg<TBTIntegrierer>>);
    dialogs.Register(QStringLiteral("TBTDifferenzierer"), EditWith<TBTDifferenzierer, TTimebaseDlg<TBTDifferenzierer>>);
    dialogs.Register(QStringLiteral("TBTMittelwert"), EditWith<TBTMittelwert, TMittelwertDlg>);
    // Sources, displays, messages, recorders and files.
    dialogs.Register(QStringLiteral("TBTFest"), EditWithShared<TIOBauteil, TFestwertDlg>);
    dialogs.Register(QStringLiteral("TBTFPActivate"), EditWithShared<TBTFPActivate, TNummer_Dlg>);
    dialogs.Register(QStringLiteral("TBTTextDisplay"), EditWith<TBTTextDisplay, TTextDisplayDlg>);
    dialogs.Register(QStringLiteral("TBtSendMessage"), EditWithShared<TBtSendMessage, TSendMessageDlg>);
    // The server side reuses the gates' TE_Anz_dlg form.
    dialogs.Register(QStringLiteral("TBT_DDE_Server"), EditWithShared<TIOBauteil, TE_Anz_dlg>);
    dialogs.Register(QStringLiteral("TBT_DDE_Client"), EditWithShared<TBT_DDE_Client, TDDE_Client_Dlg>);
    dialogs.Register(QStringLiteral("TBTMesswertRecorder"), EditWithShared<TBTMesswertRecorder, TMesswertRecorderDlg>);
    dialogs.Register(QStringLiteral("TBTRandom"), EditWith<TBTRandom, TRandomDlg>);
    dialogs.Register(QStringLiteral("TBTTabelle"), EditWith<TBTTabelle, TKanalAnz_Dlg>);
    // The sampler registers its form's own edit function instead of a generic wrapper.
    dialogs.Register(QStringLiteral("TBTSampler"), TSamplerDlg::Edit);
    dialogs.Register(QStringLiteral("TBTEXE"), EditWith<TBTEXE, TEXEDlg>);
    dialogs.Register(QStringLiteral("TBTFileWrite"), EditWith<TBTFileWrite, TDateiDlg>);
    dialogs.Register(QStringLiteral("TBTFileRead"), EditWith<TBTFileRead, TOpenfileDlg>);
    // The memories, the correction table and the library call open the
    // same dialog of their own as in release 4.0.
    for (const char *own : {"TBTRAM", "TBTROM", "TBTKorrekturtabelle", "TBTDLL"})
        dialogs.Register(QString::fromLatin1(own), [](TBauteil &object) { return object.EditProperties(); });
    // The sound and e-mail components have no form of their own: their
    // dialog shows the rows their classes build, in this program's frame.
    dialogs.Register(QStringLiteral("TBTSound"), EditInRows30<TBTSound, TBauteil>);
    // Both row dialogs pass no help topic, so the help shown is the one the class puts into the
    // rows.
    dialogs.Register(QStringLiteral("TBTEmailSenden"), EditInRows30<TBTEmailSenden, TBauteil>);
}

// Each line makes one form; the lines are independent, so their order does not matter.
void MakeSharedComponentForms30()
{
    // The label form, which TLabel_Dlg::EditText takes each time a sheet text is edited.
    ComponentDialog30::Shared<TLabel_Dlg>();
    ComponentDialog30::Shared<TE_Anz_dlg>();
    ComponentDialog30::Shared<TAnalogMux_dlg>();
    ComponentDialog30::Shared<TAdec_dlg>();
    ComponentDialog30::Shared<TMono_Dlg>();
    ComponentDialog30::Shared<TFestwertDlg>();
    ComponentDialog30::Shared<TNummer_Dlg>();
    ComponentDialog30::Shared<TSendMessageDlg>();
    ComponentDialog30::Shared<TDDE_Client_Dlg>();
    ComponentDialog30::Shared<THiTaktDlg>();
    ComponentDialog30::Shared<TMesswertRecorderDlg>();
    // TSamplerDlg::Edit is the sampler's registered function.
    ComponentDialog30::Shared<TSamplerDlg>();
    // Made at start though every edit of a program starter has its own.
    ComponentDialog30::Shared<TEXEDlg>();
}
