/*
 * Turns a failed file operation's error number, or the reason text a Qt file object gives, into a
 * reason in the current language. Text looks a number up in a fixed three-language table and falls
 * back on the system's own words. Translate works the other way round: it matches a text against
 * the system's words for each tabled number and against Qt's fixed words, as they stand or as a
 * loaded translation gives them. On a match it hands back the localized reason. The small reason
 * functions at the end cover cases that no error number names.
 */
#include "core/files/FileErrors.h"
#include "core/text/Sprachen.h"
#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace {

// One row for each error number, holding the three texts that Sprachen::Pick chooses among.
struct FileErrorWords {
    int code;
    const char *german;
    // Translate also matches these words against Qt's "QIODevice" texts, which Qt gives in fixed
    // English.
    const char *english; // the system's own words
    const char *french;
};

// Every error number that opening, writing, syncing, renaming or removing
// a file, or making its folder, can end with.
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
    {ENAMETOOLONG, "Dateiname zu lang", "File name too long", "Nom de fichier trop long"},
    {ELOOP, "Zu viele Ebenen symbolischer Verweise", "Too many levels of symbolic links",
     "Trop de niveaux de liens symboliques"},
    {EIO, "Ein-/Ausgabefehler", "Input/output error", "Erreur d'entrée/sortie"},
    {EMFILE, "Zu viele offene Dateien", "Too many open files", "Trop de fichiers ouverts"},
    {ENFILE, "Zu viele offene Dateien im System", "Too many open files in system",
     "Trop de fichiers ouverts dans le système"},
    {EXDEV, "Verweis über Dateisysteme hinweg nicht möglich", "Invalid cross-device link",
     "Lien entre systèmes de fichiers impossible"},
    {ETXTBSY, "Programmdatei wird ausgeführt", "Text file busy", "Fichier programme en cours d'exécution"},
    {EMLINK, "Zu viele Verweise", "Too many links", "Trop de liens"},
    {ENOMEM, "Nicht genügend Speicher", "Cannot allocate memory", "Mémoire insuffisante"},
    {EINVAL, "Ungültiges Argument", "Invalid argument", "Argument invalide"},
    {EEXIST, "Datei existiert bereits", "File exists", "Le fichier existe déjà"},
    {ENOTEMPTY, "Ordner ist nicht leer", "Directory not empty", "Dossier non vide"},
    {ESTALE, "Veralteter Dateizugriff", "Stale file handle", "Accès au fichier périmé"},
    {EOPNOTSUPP, "Vorgang nicht unterstützt", "Operation not supported", "Opération non supportée"},
    {EOVERFLOW, "Wert zu groß für den Datentyp", "Value too large for defined data type",
     "Valeur trop grande pour le type de données"},
    {EINTR, "Systemaufruf unterbrochen", "Interrupted system call", "Appel système interrompu"},
    {EAGAIN, "Ressource vorübergehend nicht verfügbar", "Resource temporarily unavailable",
     "Ressource temporairement indisponible"},
    {EBADF, "Ungültiger Dateideskriptor", "Bad file descriptor", "Descripteur de fichier invalide"},
    {ETIMEDOUT, "Zeitüberschreitung der Verbindung", "Connection timed out", "Délai de connexion dépassé"},
};

// The C library's text for `code` in its locale, decoded from the local 8-bit encoding. It is
// trimmed so that it compares equal to the trimmed text in Translate.
QString SystemWords(int code)
{
    return QString::fromLocal8Bit(std::strerror(code)).trimmed();
}

// Qt's own fixed reasons of its file objects (QSaveFile, QFile and their
// engines, QIODevice), in their translation context; "%1" stands for a
// file name.
struct QtFixedWords {
    const char *context;
    const char *english;
    // A function rather than a text, so that the reason comes in the language current when it is
    // asked for, not when the table is built.
    QString (*reason)();
};

// Qt's own words for a folder opened as a file get the same reason as the system's EISDIR.
QString FolderMeantAsFile()
{
    return FileErrors::Text(EISDIR);
}

// Checked only after every row of kFileErrorWords; two rows share FolderMeantAsFile, and only the
// first row has a file name in it.
const QtFixedWords kQtFixedWords[] = {
    {"QSaveFile", "Existing file %1 is not writable", FileErrors::ReadOnlyFile},
    {"QSaveFile", "Filename refers to a directory", FolderMeantAsFile},
    {"QSaveFile", "Writing canceled by application", FileErrors::WritingCancelled},
    {"QIODevice", "file to open is a directory", FolderMeantAsFile},
    {"QIODevice", "Unknown error", FileErrors::UnknownError},
    {"QFile", "No file name specified", FileErrors::NoFileName},
};

// Whether `text` is `pattern` with any file name in place of "%1".
bool FitsQtWords(const QString &text, const QString &pattern)
{
    // Example: "Existing file %1 is not writable" splits into head "Existing file " and tail " is
    // not writable". The text "Existing file a.ini is not writable" starts with the head, ends
    // with the tail and is long enough, so it fits. The length check keeps a short text from
    // matching with head and tail overlapping.
    const qsizetype at = pattern.indexOf(QLatin1String("%1"));
    if (at < 0)
        return text == pattern;
    const QString head = pattern.left(at);
    const QString tail = pattern.mid(at + 2);
    return text.size() >= head.size() + tail.size() && text.startsWith(head) && text.endsWith(tail);
}

// Qt's words as they stand and as a loaded Qt translation gives them.
bool IsQtWords(const QString &text, const char *context, const char *english)
{
    // QCoreApplication::translate gives back the English words where no translation is loaded, so
    // both checks then test the same pattern.
    return FitsQtWords(text, QLatin1String(english)) ||
           FitsQtWords(text, QCoreApplication::translate(context, english));
}

} // namespace

// The negative codes are checked first: neither the table nor strerror knows them.
QString FileErrors::Text(int code)
{
    if (code == kNotPlainFile)
        return NotPlainFile();
    if (code == kDeletedFile)
        return DeletedFile();
    for (const FileErrorWords &w : kFileErrorWords)
        if (w.code == code)
            return Sprachen::Pick(w.german, w.english, w.french);
    return SystemWords(code);
}

QString FileErrors::Translate(const QString &systemText)
{
    // Qt gives some reasons in the system library's words for its locale,
    // the commonest ones and its own in fixed English words, or in those
    // of its translation when one is loaded.
    const QString text = systemText.trimmed();
    // The first matching row wins. SystemWords runs once per row on each call.
    for (const FileErrorWords &w : kFileErrorWords)
        if (text == SystemWords(w.code) || IsQtWords(text, "QIODevice", w.english))
            return Text(w.code);
    for (const QtFixedWords &w : kQtFixedWords)
        if (IsQtWords(text, w.context, w.english))
            return w.reason();
    // Untrimmed, as it was given, where nothing matched.
    return systemText;
}

QString FileErrors::ReadOnlyFile()
{
    return Sprachen::Pick("die vorhandene Datei ist schreibgeschützt", "the existing file is read-only",
                          "le fichier existant est en lecture seule");
}

QString FileErrors::NotPlainFile()
{
    return Sprachen::Pick("keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Socket",
                          "not an ordinary file, but a pipe, a device or a socket",
                          "pas un fichier ordinaire, mais un tube, un périphérique ou un socket");
}

QString FileErrors::DeletedFile()
{
    return Sprachen::Pick("die Datei wurde gelöscht", "the file was deleted", "le fichier a été supprimé");
}

// This one, WritingCancelled and UnknownError are reached only through the Qt rows of
// kQtFixedWords in Translate.
QString FileErrors::NoFileName()
{
    return Sprachen::Pick("kein Dateiname", "no file name", "pas de nom de fichier");
}

QString FileErrors::WritingCancelled()
{
    return Sprachen::Pick("das Schreiben wurde abgebrochen", "the writing was cancelled", "l'écriture a été annulée");
}

QString FileErrors::UnknownError()
{
    return Sprachen::Pick("unbekannter Fehler", "unknown error", "erreur inconnue");
}
