/*
 * Reads the updater's server and login from the options file and builds the per-language folder
 * and file addresses from them.
 */
#include "core/update/UpdateSettings.h"
#include "core/files/IniFile.h"
#include <QUrl>

// Each read takes the current default as its fallback, so missing keys keep the defaults.
// programName is never read from the file.
UpdateSettings UpdateSettings::Read(IniFile &ini)
{
    UpdateSettings s;
    const QString section = QString::fromLatin1(kSection);
    s.server = ini.ReadString(section, QStringLiteral("Server"), s.server);
    s.user = ini.ReadString(section, QStringLiteral("User"), s.user);
    s.password = ini.ReadString(section, QStringLiteral("Password"), s.password);
    return s;
}

// Any index other than 1 or 2, out-of-range ones included, picks the German folder.
QString UpdateSettings::Folder(int languageIndex)
{
    switch (languageIndex) {
    case 1: return QStringLiteral("UPDATE_UK");
    case 2: return QStringLiteral("UPDATE_FR");
    default: return QStringLiteral("UPDATE_DE");
    }
}

QString UpdateSettings::FolderUrl(int languageIndex) const
{
    QString base = server;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + Folder(languageIndex) + QLatin1Char('/');
}

QString UpdateSettings::FileUrl(int languageIndex, const QString &fileName) const
{
    // The name's brackets and blanks are escaped; the folder stays as it is.
    return FolderUrl(languageIndex) + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}
