#include "components/logic/widgets/DLG_Korrekturtabelle.h"
#include "components/logic/widgets/DLG_RAM_ROM.h"
#include "core/widgets/DlgText.h"
#include "components/logic/widgets/I2C_Dlg.h"
#include "app/HelpNotice.h"
#include "app/Main.h"
#include "core/program/Release.h"
#include "props/DLG_Format.h"
#include "props/Default_Dlg.h"
#include "components/panel_io/widgets/OutsideWidgets.h"
#include "frontpanel/widgets/media/FP_MediaPlayer.h"
#include "platform/TerminationSignals.h"
#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    // The child process that tries whether the media back end starts.
    if (QtMediaCheck::IsProbeRun(argc, argv))
        return QtMediaCheck::RunProbe(argc, argv);
    Release::Install(Release::Release40());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zentrova 4.0"));
    // A stand-alone program shows no editor window: it ends when told to.
    QApplication::setQuitOnLastWindowClosed(false);

    TForm1::StartUp startUp;
    startUp.programFolder = QApplication::applicationDirPath();
    startUp.executablePath = QApplication::applicationFilePath();
    startUp.arguments = QApplication::arguments().mid(1);
    TForm1 form(startUp);
    // The dialogs the components open, in the program's order.
    InstallWidgetPropertyDialog();
    DLG_Format::InstallPickers();
    InstallI2CDialog();
    TDlgText::Install();
    TKorrekturtabelleDlg::Install();
    InstallHexEditor();
    InstallOutsideWidgets();
    HelpNotice::Install();

    QObject::connect(&form, &TForm1::Closed, &app, [] { QCoreApplication::exit(0); });
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::TerminationRequested, &form, [&form] { form.Terminate(); });

    // Showing runs inside the event loop: a stand-alone run steps from there.
    QTimer::singleShot(0, &form, [&form] {
        if (!form.FormShow())
            QCoreApplication::exit(1);
    });
    return app.exec();
}
