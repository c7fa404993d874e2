#include "release3/widgets/components/ComponentForms30.h"
#include "core/model/ComponentDialogs.h"
#include "release3/widgets/components/LogicDlgs30.h"
#include "release3/widgets/components/PanelDlgs30.h"
#include "release3/widgets/components/ValueDlgs30.h"

void RegisterComponentForms30()
{
    auto &dialogs = ComponentDialogs();
    // Logic and control.
    dialogs.Register(QStringLiteral("TBTTaktgeber"), EditWith<TBTTaktgeber, TTakt_Dlg>);
    dialogs.Register(QStringLiteral("TBTHiTakt"), EditWithShared<TBTHiTakt, THiTaktDlg>);
    dialogs.Register(QStringLiteral("TBTOnOffDelay"), EditWith<TBTOnOffDelay, TOnOffDelay_Dlg>);
    dialogs.Register(QStringLiteral("TBTVerzoegerung"), EditWith<TBTVerzoegerung, TVerzDlg>);
    dialogs.Register(QStringLiteral("TBTFormel"), EditWith<TBTFormel, TFormelDlg>);
    dialogs.Register(QStringLiteral("TBTADC"), EditWith<TBTWandler, TWandler_Dlg>);
    dialogs.Register(QStringLiteral("TBTDAC"), EditWith<TBTWandler, TWandler_Dlg>);
    dialogs.Register(QStringLiteral("TBTIntegrierer"), EditWith<TBTIntegrierer, TTimebaseDlg<TBTIntegrierer>>);
    dialogs.Register(QStringLiteral("TBTDifferenzierer"), EditWith<TBTDifferenzierer, TTimebaseDlg<TBTDifferenzierer>>);
    dialogs.Register(QStringLiteral("TBTMittelwert"), EditWith<TBTMittelwert, TMittelwertDlg>);
    // Sources, recorders and files.
    dialogs.Register(QStringLiteral("TBTMesswertRecorder"), EditWithShared<TBTMesswertRecorder, TMesswertRecorderDlg>);
    dialogs.Register(QStringLiteral("TBTRandom"), EditWith<TBTRandom, TRandomDlg>);
    dialogs.Register(QStringLiteral("TBTFileWrite"), EditWith<TBTFileWrite, TDateiDlg>);
    dialogs.Register(QStringLiteral("TBTFileRead"), EditWith<TBTFileRead, TOpenfileDlg>);
}

void MakeSharedComponentForms30()
{
    ComponentDialog30::Shared<THiTaktDlg>();
    ComponentDialog30::Shared<TMesswertRecorderDlg>();
}
