// The internet updater from the help menu, and the check after start.
#include "app/Main.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include "core/update/UpdateSettings.h"
#include "core/widgets/InternetUpdater.h"
#include "platform/CurlDownloader.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

// The date of the running program's file.
QDateTime ProgramFileDate(const QString &executablePath)
{
    const QFileInfo file(QFileInfo::exists(executablePath) ? executablePath : QCoreApplication::applicationFilePath());
    return file.lastModified();
}

// One updater window with its transfers, prepared as both uses need it.
struct UpdaterSession {
    std::unique_ptr<UpdateDownloader> downloader;
    std::unique_ptr<TIUpdater> window;
};

UpdaterSession PrepareUpdater(TForm1 &form, const QString &executablePath)
{
    UpdaterSession session;
    session.downloader =
        form.UpdateDownloaderFactory ? form.UpdateDownloaderFactory() : std::make_unique<CurlDownloader>();
    session.window = std::make_unique<TIUpdater>(*session.downloader, UpdateSettings::Read(*form.OptionsIni()),
                                                 ProgramFileDate(executablePath), &form);
    session.window->cb_Auto->setVisible(true);
    session.window->cb_Auto->setChecked(form.UpdateInfoOption);
    session.window->StartUpdate = [&form](const QString &file) {
        // The program ends, then the checked update program takes over.
        form.close();
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    if (form.OnUpdaterCreated)
        form.OnUpdaterCreated(*session.window);
    return session;
}

} // namespace

void TForm1::UpdateClick()
{
    if (MainState::StandAloneMode)
        return;
    const UpdaterSession session = PrepareUpdater(*this, m_startUp.executablePath);
    session.window->exec();
    UpdateInfoOption = session.window->cb_Auto->isChecked();
}

void TForm1::CheckForUpdate()
{
    if (MainState::StandAloneMode || !UpdateInfoOption)
        return;
    const UpdaterSession session = PrepareUpdater(*this, m_startUp.executablePath);
    // A silent check: no message when the server cannot be reached.
    session.window->Logic().OnConnectFailed = {};
    if (!session.window->UpdateAvailable())
        return;
    session.window->B_SucheUpdatesClick();
    session.window->exec();
    UpdateInfoOption = session.window->cb_Auto->isChecked();
}
