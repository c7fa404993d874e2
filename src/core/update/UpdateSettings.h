#pragma once
#include "core/program/Release.h"
#include <QString>

class IniFile;

// Where the updater looks: the server's address (ftp://, ftps:// or
// http(s)://), the login, and the update program's name. Kept in the options
// file's section "UPDATE"; the defaults point at the maker's public server
// with an anonymous login.
struct UpdateSettings {
    static constexpr const char *kSection = "UPDATE";
    static constexpr const char *kDefaultServer = "ftp://update.zentrova.de/";
    static constexpr const char *kDefaultUser = "anonymous";

    QString server = QString::fromLatin1(kDefaultServer);
    QString user = QString::fromLatin1(kDefaultUser);
    QString password;
    // The edition's update program.
    QString programName = Release::Current().updateProgram;

    static UpdateSettings Read(IniFile &ini);

    // The language's update folder: "UPDATE_DE", "UPDATE_UK" or "UPDATE_FR".
    static QString Folder(int languageIndex);
    // The folder's address (ending in "/") and a file's address in it.
    QString FolderUrl(int languageIndex) const;
    QString FileUrl(int languageIndex, const QString &fileName) const;
};
