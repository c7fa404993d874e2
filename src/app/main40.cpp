#include "app/I2C_Dlg.h"
#include "app/InfoDlg.h"
#include "core/props/Default_Dlg.h"
#include "core/Sprachen.h"
#include "core/Translator.h"
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

// The title picture stays up this long while the program starts.
constexpr int kSplashMilliseconds = 800;

QString ProgramFolderOf(const QApplication &app)
{
    QString folder = app.applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void ShowSplash(const QString &programFolder)
{
    TInfoDlg splash;
    splash.ShowAsSplash();
    splash.LoadTitlePicture(programFolder);
    splash.show();
    splash.repaint();
    // Keep painting while waiting, but take no input meant for the program.
    QEventLoop wait;
    QTimer::singleShot(kSplashMilliseconds, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString programFolder = ProgramFolderOf(app);

    Translator::BuildTranslations();
    InstallWidgetPropertyDialog();
    InstallI2CDialog();
    // Only the low 8 bits count; an index other than 0..2 shows German windows.
    Sprachen::SetLanguageIndex(static_cast<uint8_t>(Sprachen::ReadLanguage(programFolder)));

    ShowSplash(programFolder);

    TInfoDlg about;
    about.LoadTitlePicture(programFolder);
    if (qEnvironmentVariable("ZEN_SMOKE") == QLatin1String("1"))
        QTimer::singleShot(0, &about, &QDialog::accept);
    about.exec();

    Translator::FreeTranslations();
    return 0;
}
