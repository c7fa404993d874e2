#include "core/files/FileErrors.h"
#include "core/text/Sprachen.h"
#include <cerrno>
#include <cstring>

namespace {

struct FileErrorWords {
    int code;
    const char *german;
    const char *english; // the system's own words
    const char *french;
};

constexpr FileErrorWords kFileErrorWords[] = {
    {ENOENT, "Datei oder Ordner nicht gefunden", "No such file or directory", "Fichier ou dossier introuvable"},
    {EACCES, "Keine Berechtigung", "Permission denied", "Permission refusée"},
    {EPERM, "Vorgang nicht erlaubt", "Operation not permitted", "Opération non autorisée"},
    {ENOSPC, "Kein Platz mehr auf dem Datenträger", "No space left on device",
     "Plus d'espace disponible sur le périphérique"},
    {EDQUOT, "Speicherkontingent überschritten", "Disk quota exceeded", "Quota d'espace disque dépassé"},
    {EFBIG, "Datei zu groß", "File too large", "Fichier trop volumineux"},
    {EROFS, "Schreibgeschütztes Dateisystem", "Read-only file system", "Système de fichiers en lecture seule"},
    {EISDIR, "Ist ein Ordner", "Is a directory", "Est un dossier"},
    {ENOTDIR, "Ist kein Ordner", "Not a directory", "N'est pas un dossier"},
    {EBUSY, "Gerät oder Datei belegt", "Device or resource busy", "Périphérique ou ressource occupé"},
    {ENXIO, "Gerät nicht vorhanden", "No such device or address", "Périphérique ou adresse introuvable"},
    {ENODEV, "Gerät nicht vorhanden", "No such device", "Périphérique introuvable"},
    {ENOEXEC, "Kein ausführbares Dateiformat", "Exec format error", "Format de fichier exécutable invalide"},
};

// Qt's own words for a folder where a file was meant (as long as no
// translation of Qt's texts is loaded).
constexpr const char *kFolderWords[] = {"file to open is a directory", "Filename refers to a directory"};

QString SystemWords(int code)
{
    return QString::fromLocal8Bit(std::strerror(code)).trimmed();
}

} // namespace

QString FileErrors::Text(int code)
{
    for (const FileErrorWords &w : kFileErrorWords)
        if (w.code == code)
            return Sprachen::Pick(w.german, w.english, w.french);
    return SystemWords(code);
}

QString FileErrors::Translate(const QString &systemText)
{
    // Qt gives some reasons in fixed English words, others in the system
    // library's words for its locale.
    const QString text = systemText.trimmed();
    for (const FileErrorWords &w : kFileErrorWords)
        if (text == QLatin1String(w.english) || text == SystemWords(w.code))
            return Text(w.code);
    for (const char *words : kFolderWords)
        if (text == QLatin1String(words))
            return Text(EISDIR);
    return systemText;
}
