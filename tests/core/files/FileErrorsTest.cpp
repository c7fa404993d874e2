// The system's reasons inside the program's file messages come in the
// current language: the reasons themselves, and each reaching a message
// from a real failed read or save.
#include "core/files/FileErrors.h"
#include "core/files/SaveFile.h"
#include "core/project/ProjectFile.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinter.h"
#include "support/PrivateMounts.h"
#include "support/ScopedLanguage.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

QString EnglishSystemWords(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

struct CommonReason {
    int code;
    const char *german, *english, *french;
};

const CommonReason kCommonReasons[] = {
    {ENOENT, "Datei oder Ordner nicht gefunden", "No such file or directory", "Fichier ou dossier introuvable"},
    {EACCES, "Keine Berechtigung", "Permission denied", "Permission refusée"},
    {ENOSPC, "Kein Platz mehr auf dem Datenträger", "No space left on device",
     "Plus d'espace disponible sur le périphérique"},
    {EROFS, "Schreibgeschütztes Dateisystem", "Read-only file system", "Système de fichiers en lecture seule"},
    {EISDIR, "Ist ein Ordner", "Is a directory", "Est un dossier"},
    {ENOEXEC, "Kein ausführbares Dateiformat", "Exec format error", "Format de fichier exécutable invalide"},
};

// Runs `message` in a child process (after `prepare` there, which may fail:
// the case is then skipped) and answers whether the message it gave named
// `reason`; the child's answer travels as its exit status.
enum class ChildAnswer { Named, NotNamed, CannotPrepare };

ChildAnswer AskChild(const std::function<bool()> &prepare, const std::function<QString()> &message,
                     const QString &reason)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (!prepare())
            ::_exit(2);
        ::_exit(message().contains(reason) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 1)
        return ChildAnswer::NotNamed;
    return WEXITSTATUS(status) == 0 ? ChildAnswer::Named : ChildAnswer::CannotPrepare;
}

} // namespace

TEST(FileErrors, CommonReasonsInEveryLanguage)
{
    ScopedLanguage scoped;
    for (const CommonReason &r : kCommonReasons) {
        const char *expected[] = {r.german, r.english, r.french};
        for (int language = 0; language < 3; ++language) {
            SCOPED_TRACE(testing::Message() << r.english << " in language " << language);
            Sprachen::SetLanguageIndex(uint8_t(language));
            const QString text = QString::fromUtf8(expected[language]);
            EXPECT_EQ(FileErrors::Text(r.code), text);
            // As Qt's file objects give it: the system's words or Qt's own.
            EXPECT_EQ(FileErrors::Translate(EnglishSystemWords(r.code)), text);
            EXPECT_EQ(FileErrors::Translate(QString::fromUtf8(r.english)), text);
        }
    }
    Sprachen::SetLanguageIndex(0);
    EXPECT_EQ(FileErrors::Translate(QStringLiteral("file to open is a directory")), QStringLiteral("Ist ein Ordner"));
    // Any other reason keeps the system's words.
    EXPECT_EQ(FileErrors::Text(ELOOP), EnglishSystemWords(ELOOP));
    EXPECT_EQ(FileErrors::Translate(QStringLiteral("Writing canceled by application")),
              QStringLiteral("Writing canceled by application"));
}

TEST(FileErrors, FailedReadsAndSavesNameTheReasonInTheCurrentLanguage)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Projekte"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    ASSERT_TRUE(SaveFile::Write(blocker, "x", nullptr));
    const auto read = [](const QString &path) {
        QByteArray bytes;
        QString error;
        EXPECT_FALSE(ProjectFile::LoadBytes(path, &bytes, &error));
        return error;
    };
    const auto save = [](const QString &path) {
        QString error;
        EXPECT_FALSE(SaveFile::Write(path, QByteArray(64 * 1024, 'x'), &error));
        return error;
    };
    const struct {
        const char *name;
        std::function<QString()> message;
        int code;
    } cases[] = {
        {"a missing project", [&] { return read(dir.filePath(QStringLiteral("fehlt.prj"))); }, ENOENT},
        {"a folder read as a project", [&] { return read(folder); }, EISDIR},
        {"a save over a folder", [&] { return save(folder); }, EISDIR},
        {"a save below a file", [&] { return save(blocker + QStringLiteral("/neu.prj")); }, ENOTDIR},
    };
    ScopedLanguage scoped;
    for (const uint8_t language : {uint8_t(0), uint8_t(2)}) {
        Sprachen::SetLanguageIndex(language);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " in language " << int(language));
            const QString message = c.message();
            EXPECT_TRUE(message.contains(FileErrors::Text(c.code))) << message.toStdString();
            EXPECT_FALSE(message.contains(EnglishSystemWords(c.code))) << message.toStdString();
        }

        // A disk that takes no more bytes, in a child process of its own.
        const QString full = dir.filePath(QStringLiteral("voll.prj"));
        EXPECT_EQ(testsupport::RunWithFileSizeLimit(4096, [&] { return save(full).contains(FileErrors::Text(EFBIG)); }),
                  testsupport::LimitedRun::Succeeded);
    }
}

TEST(FileErrors, ASaveOnAReadOnlyFileSystemNamesItInTheCurrentLanguage)
{
    QTemporaryDir dir;
    ScopedLanguage scoped;
    for (const uint8_t language : {uint8_t(0), uint8_t(2)}) {
        Sprachen::SetLanguageIndex(language);
        const ChildAnswer answer = AskChild(
            [&] { return testsupport::MountReadOnly(QFile::encodeName(dir.path())); },
            [&] {
                QString error;
                SaveFile::Write(dir.filePath(QStringLiteral("neu.prj")), "x", &error);
                return error;
            },
            FileErrors::Text(EROFS));
        if (answer == ChildAnswer::CannotPrepare)
            GTEST_SKIP() << "this machine lets no process mount a folder read-only for itself";
        EXPECT_EQ(answer, ChildAnswer::Named) << "language " << int(language);
    }
}
