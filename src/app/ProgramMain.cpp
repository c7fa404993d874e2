#include "app/ProgramMain.h"
#include "app/Main.h"
#include "frontpanel/widgets/media/FP_MediaPlayer.h"
#include "platform/SizeLimitSignal.h"
#include "platform/TerminationSignals.h"
#include <QApplication>
#include <QTimer>

int RunProgram(int argc, char **argv, const ProgramStart &program)
{
    // A save or print past a file size limit fails with its reason instead
    // of ending the program (and the user's unsaved work) at once.
    SizeLimitSignal::Catch();
    // The child process that tries whether the media back end starts.
    if (QtMediaCheck::IsProbeRun(argc, argv))
        return QtMediaCheck::RunProbe(argc, argv);
    const ReleaseInfo edition = program.release();
    Release::Install(edition);
    QApplication app(argc, argv);
    QApplication::setApplicationName(edition.title);
    // A stand-alone program shows no editor window: it ends when told to.
    QApplication::setQuitOnLastWindowClosed(false);

    TForm1::StartUp startUp;
    startUp.programFolder = QApplication::applicationDirPath();
    startUp.executablePath = QApplication::applicationFilePath();
    startUp.arguments = QApplication::arguments().mid(1);
    startUp.splashMilliseconds = edition.splashMilliseconds;
    int code = 0;
    {
        TForm1 form(startUp);
        program.installDialogs();

        QObject::connect(&form, &TForm1::Closed, &app, [] { QCoreApplication::exit(0); });
        TerminationSignals termination;
        QObject::connect(&termination, &TerminationSignals::TerminationRequested, &form, [&form] { form.Terminate(); });

        // Showing runs inside the event loop: a stand-alone run steps from there.
        QTimer::singleShot(0, &form, [&form] {
            if (!form.FormShow())
                QCoreApplication::exit(1);
        });
        code = app.exec();
    }
    program.removeDialogs();
    return code;
}
