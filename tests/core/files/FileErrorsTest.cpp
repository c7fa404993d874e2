// The system's reasons inside the program's file messages come in the
// current language: the reasons themselves, Qt's own fixed ones, and each
// reaching a message from a real failed read or save.
#include "core/files/CustomColors.h"
#include "core/files/FileErrors.h"
#include "core/files/IniFile.h"
#include "core/files/SaveFile.h"
#include "core/project/ProjectFile.h"
#include "support/ChildProcess.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinter.h"
#include "support/PrivateMounts.h"
#include "support/ScopedLanguage.h"
#include "support/ReadOnlySaves.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <gtest/gtest.h>

namespace {

// The C library's wording for an errno code, decoded from the local 8-bit encoding. The tests
// treat it as the untranslated text that Translate must map, and that Text must not return in
// German or French.
QString EnglishSystemWords(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// One errno code with its expected words in language indexes 0, 1 and 2, in that order: German,
// English, French.
struct CommonReason {
    int code;
    const char *german, *english, *french;
};

// Every entry is compared exactly. The english column must also be a wording that Translate
// receives and maps to the same text.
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

// prepare and message both run in the child, so message sees whatever prepare set up there. Exit
// status 0 means the reason was found, 2 that preparing failed, and any other status counts as
// NotNamed.
ChildAnswer AskChild(const std::function<bool()> &prepare, const std::function<QString()> &message,
                     const QString &reason)
{
    const int answer = testsupport::RunInChildProcess([&] {
        if (!prepare())
            return 2;
        return message().contains(reason) ? 0 : 1;
    });
    if (answer == 0)
        return ChildAnswer::Named;
    return answer == 2 ? ChildAnswer::CannotPrepare : ChildAnswer::NotNamed;
}

} // namespace

TEST(FileErrors, CommonReasonsInEveryLanguage)
{
    ScopedLanguage scoped;
    for (const CommonReason &r : kCommonReasons) {
        const char *expected[] = {r.german, r.english, r.french};
        for (int language = 0; language < 3; ++language) {
            SCOPED_TRACE(testing::Message() << r.english << " in language " << language);
            // Text and Translate follow the current language index, so it is set before each
            // comparison.
            Sprachen::SetLanguageIndex(uint8_t(language));
            const QString text = QString::fromUtf8(expected[language]);
            // Text maps the code directly, and Translate reaches the same text from the C
            // library's wording and from the table's English. For example, EISDIR in language 0
            // gives "Ist ein Ordner" all three ways.
            EXPECT_EQ(FileErrors::Text(r.code), text);
            // As Qt's file objects give it: the system's words or Qt's own.
            EXPECT_EQ(FileErrors::Translate(EnglishSystemWords(r.code)), text);
            EXPECT_EQ(FileErrors::Translate(QString::fromUtf8(r.english)), text);
        }
    }
    Sprachen::SetLanguageIndex(0);
    // Qt's own wording for opening a folder maps to the same text as EISDIR.
    EXPECT_EQ(FileErrors::Translate(QStringLiteral("file to open is a directory")), QStringLiteral("Ist ein Ordner"));
    // Any other reason keeps the system's words.
    EXPECT_EQ(FileErrors::Text(EDOM), EnglishSystemWords(EDOM));
    EXPECT_EQ(FileErrors::Translate(QStringLiteral("Some other words")), QStringLiteral("Some other words"));
}

TEST(FileErrors, EveryErrorASaveCanMeetHasWordsOfItsOwn)
{
    // What opening, writing, syncing, renaming and removing a file, and
    // making its folder, can end with.
    const int codes[] = {ENOENT, EACCES, EPERM, ENOSPC, EDQUOT, EFBIG, EROFS, EISDIR, ENOTDIR, EBUSY,
                         ENXIO, ENODEV, ENAMETOOLONG, ELOOP, EIO, EMFILE, ENFILE, EXDEV, ETXTBSY, EMLINK,
                         ENOMEM, EINVAL, EEXIST, ENOTEMPTY, ESTALE, EOPNOTSUPP, EOVERFLOW, EINTR, EAGAIN,
                         EBADF, ETIMEDOUT};
    ScopedLanguage scoped;
    // For each code, English (index 1) is the system wording itself. German and French must each
    // differ from it and must be reached again by Translate.
    for (const int code : codes) {
        Sprachen::SetLanguageIndex(1);
        EXPECT_EQ(FileErrors::Text(code), EnglishSystemWords(code));
        QStringList own;
        for (const uint8_t language : {uint8_t(0), uint8_t(2)}) {
            SCOPED_TRACE(testing::Message() << EnglishSystemWords(code).toStdString() << " in language "
                                            << int(language));
            Sprachen::SetLanguageIndex(language);
            const QString text = FileErrors::Text(code);
            EXPECT_NE(text, EnglishSystemWords(code));
            EXPECT_EQ(FileErrors::Translate(EnglishSystemWords(code)), text);
            own << text;
        }
        // own[0] is the German text and own[1] the French one; this catches a code that was given
        // the same words in both.
        EXPECT_NE(own[0], own[1]) << EnglishSystemWords(code).toStdString();
    }
}

namespace {

// Qt's own translation of its texts, loaded for the lifetime of a test as
// the program loads it for its language; not loaded where Qt's
// translations are not installed.
class ScopedQtTranslation {
public:
    // A null language loads nothing and stands for Qt's untranslated texts. m_loaded is set only
    // when both loading and installing succeed, so the destructor removes only a translator that
    // was installed.
    explicit ScopedQtTranslation(const char *language)
    {
        if (!language)
            return;
        m_loaded = m_translator.load(QStringLiteral("qtbase_") + QLatin1String(language),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                   QCoreApplication::installTranslator(&m_translator);
    }
    ~ScopedQtTranslation()
    {
        if (m_loaded)
            QCoreApplication::removeTranslator(&m_translator);
    }
    bool Loaded() const { return m_loaded; }

private:
    // Qt refers to the installed translator, so it is a member living exactly as long as the
    // scope.
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace

TEST(FileErrors, QtsOwnReasonsComeInTheCurrentLanguage)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Ordner"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString existing = dir.filePath(QStringLiteral("alt.prj"));
    ASSERT_TRUE(SaveFile::Write(existing, "alt", nullptr));
    // Each reason as Qt's file objects give it, taken through Translate.
    const auto opened = [](QFileDevice &file, QIODevice::OpenMode mode) {
        file.open(mode);
        return FileErrors::Translate(file.errorString());
    };
    // Runs `reason` while the path is made read-only by file mode. The answer is empty where that
    // cannot be set up, and the case is then passed over in the loop below.
    const auto inChild = [](const QString &path, const std::function<QString()> &reason) {
        return testsupport::SaveUnderReadOnly(path, testsupport::ReadOnlyBy::FileMode, reason);
    };
    // Each case pairs how Qt reports a failure with the program's expected text. The expected text
    // is a function, so it is worked out in the language set by the loop.
    const struct {
        const char *name;
        std::function<std::optional<QString>()> given;
        std::function<QString()> expected;
    } cases[] = {
        {"a save over a folder",
         [&]() -> std::optional<QString> {
             QSaveFile file(folder);
             return opened(file, QIODevice::WriteOnly);
         },
         [] { return FileErrors::Text(EISDIR); }},
        {"a folder opened as a file",
         [&]() -> std::optional<QString> {
             QFile file(folder);
             return opened(file, QIODevice::ReadOnly);
         },
         [] { return FileErrors::Text(EISDIR); }},
        {"a missing file",
         [&]() -> std::optional<QString> {
             QFile file(dir.filePath(QStringLiteral("fehlt.prj")));
             return opened(file, QIODevice::ReadOnly);
         },
         [] { return FileErrors::Text(ENOENT); }},
        {"no file name",
         [&]() -> std::optional<QString> {
             // A QFile with no name: Qt's message for a missing file name must map to NoFileName.
             QFile file;
             return opened(file, QIODevice::WriteOnly);
         },
         [] { return FileErrors::NoFileName(); }},
        {"a cancelled save",
         [&]() -> std::optional<QString> {
             QSaveFile file(dir.filePath(QStringLiteral("neu.prj")));
             file.open(QIODevice::WriteOnly);
             // cancelWriting leaves a Qt error string that must map to WritingCancelled.
             file.cancelWriting();
             return FileErrors::Translate(file.errorString());
         },
         [] { return FileErrors::WritingCancelled(); }},
        {"no error told",
         []() -> std::optional<QString> { return FileErrors::Translate(QFile().errorString()); },
         [] { return FileErrors::UnknownError(); }},
        {"a save over an existing file that may not be written",
         [&] {
             // A save over an existing read-only file expects ReadOnlyFile. A read-only folder in
             // the next case expects the EACCES words instead.
             return inChild(existing, [&] {
                 QSaveFile file(existing);
                 return opened(file, QIODevice::WriteOnly);
             });
         },
         [] { return FileErrors::ReadOnlyFile(); }},
        {"a save into a folder that takes no files",
         [&] {
             return inChild(folder, [&] {
                 QSaveFile file(folder + QStringLiteral("/neu.prj"));
                 return opened(file, QIODevice::WriteOnly);
             });
         },
         [] { return FileErrors::Text(EACCES); }},
    };
    ScopedLanguage scoped;
    // nullptr keeps Qt's messages in English, while "de" and "fr" load Qt's own translation.
    // Translate must reach the same program text in each of the three program languages.
    for (const char *qtLanguage : {static_cast<const char *>(nullptr), "de", "fr"}) {
        const ScopedQtTranslation translation(qtLanguage);
        // A Qt translation that is not installed is reported on stdout and skipped, not failed.
        if (qtLanguage && !translation.Loaded()) {
            std::cout << "Qt's translation \"" << qtLanguage << "\" is not installed\n";
            continue;
        }
        for (const uint8_t language : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
            Sprachen::SetLanguageIndex(language);
            for (const auto &c : cases) {
                SCOPED_TRACE(testing::Message() << c.name << ", Qt in " << (qtLanguage ? qtLanguage : "en")
                                                << ", language " << int(language));
                const std::optional<QString> given = c.given();
                if (given) { // (nothing where no process may give up writing any file)
                    EXPECT_EQ(*given, c.expected());
                }
            }
        }
    }
}

TEST(FileErrors, FailedReadsAndSavesNameTheReasonInTheCurrentLanguage)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Projekte"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    ASSERT_TRUE(SaveFile::Write(blocker, "x", nullptr));
    // Loading must fail; the error message it leaves is what the cases check.
    const auto read = [](const QString &path) {
        QByteArray bytes;
        QString error;
        EXPECT_FALSE(ProjectFile::LoadBytes(path, &bytes, &error));
        return error;
    };
    const auto save = [](const QString &path) {
        QString error;
        // A 64 KiB payload is well over the 4096-byte limit used for the EFBIG case below, so that
        // save cannot fit.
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
    // Only German and French are checked, since in English (index 1) Text equals the system
    // wording and the second check could not hold.
    for (const uint8_t language : {uint8_t(0), uint8_t(2)}) {
        Sprachen::SetLanguageIndex(language);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " in language " << int(language));
            const QString message = c.message();
            EXPECT_TRUE(message.contains(FileErrors::Text(c.code))) << message.toStdString();
            // The message must carry the translated reason and not the system's raw wording.
            EXPECT_FALSE(message.contains(EnglishSystemWords(c.code))) << message.toStdString();
        }

        // A disk that takes no more bytes, in a child process of its own.
        const QString full = dir.filePath(QStringLiteral("voll.prj"));
        // The file size is capped at 4096 bytes, so writing 65536 bytes meets EFBIG. The lambda
        // tells whether the message named EFBIG's words, and the run must end as Succeeded.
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
        // The child first mounts the temporary folder read-only for itself. If that cannot be
        // done, the test is skipped rather than failed.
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

TEST(FileErrors, ASaveOverAReadOnlyFileNamesItInTheCurrentLanguage)
{
    // madeWith returns a function that writes the named file with the given bytes into whatever
    // folder it is handed, and returns its path.
    const auto madeWith = [](const QString &name, const QByteArray &bytes) {
        return [name, bytes](const QString &folder) {
            const QString path = QDir(folder).filePath(name);
            EXPECT_TRUE(SaveFile::Write(path, bytes, nullptr));
            return path;
        };
    };
    testsupport::ExpectReadOnlySavesNameTheirReason({
        {"project", madeWith(QStringLiteral("alt.prj"), "ZEN"),
         [](const QString &path) {
             QString error;
             // Each saver hands its success flag and its error message to SaveOutcome for the
             // shared check.
             return testsupport::SaveOutcome(ProjectFile::SaveBytes(path, QByteArray(64, 'p'), &error), error);
         }},
        {"INI file", madeWith(QStringLiteral("EXPZEN.INI"), "[OPTIONS]\r\nRASTER=1\r\n"),
         [](const QString &path) {
             IniFile ini(path, false);
             ini.WriteBool(QStringLiteral("OPTIONS"), QStringLiteral("RASTER"), false);
             // IniFile keeps its error as state, so the result of UpdateFile and LastError are
             // taken separately.
             const bool saved = ini.UpdateFile();
             return testsupport::SaveOutcome(saved, ini.LastError());
         }},
        {"colour file", madeWith(QStringLiteral("Colors.dat"), "ColorA=FFFFFF\r\n"),
         [](const QString &path) {
             QString error;
             return testsupport::SaveOutcome(CustomColors::Write(path, CustomColors::TCustomColors(), &error), error);
         }},
    });
}

// A settings file whose "Settings" folder cannot be made in the program
// folder (a read-only file system, no permission) says so, with the
// system's reason, instead of a file that is "not found".
TEST(FileErrors, ASettingsFolderThatCannotBeMadeIsNamed)
{
    // Three routes to the same failure: saving an INI file, saving the colour file, and the folder
    // check run at start.
    const struct {
        const char *name;
        // The message, or the folder check's reason, for a program folder.
        std::function<QString(const QString &program)> message;
    } writers[] = {
        {"INI file",
         [](const QString &program) {
             IniFile ini(program + QStringLiteral("/Settings/EXPZEN.INI"), false);
             ini.WriteBool(QStringLiteral("OPTIONS"), QStringLiteral("RASTER"), true);
             EXPECT_FALSE(ini.UpdateFile());
             return ini.LastError();
         }},
        {"colour file",
         [](const QString &program) {
             QString error;
             EXPECT_FALSE(CustomColors::Write(program + QStringLiteral("/Settings/Colors.dat"),
                                              CustomColors::TCustomColors(), &error));
             return error;
         }},
        {"folder check at start",
         [](const QString &program) { return SaveFile::FolderWriteProblem(program + QStringLiteral("/Settings")); }},
    };
    // Blocking by file mode must give the EACCES reason, and a read-only mount the EROFS reason.
    const struct {
        testsupport::ReadOnlyBy by;
        int code;
    } ways[] = {{testsupport::ReadOnlyBy::FileMode, EACCES}, {testsupport::ReadOnlyBy::ReadOnlyMount, EROFS}};
    ScopedLanguage scoped;
    int ran = 0;
    for (const auto &writer : writers) {
        for (const auto &way : ways) {
            for (const uint8_t language : {uint8_t(0), uint8_t(2)}) {
                SCOPED_TRACE(testing::Message() << writer.name << ", " << EnglishSystemWords(way.code).toStdString()
                                                << ", language " << int(language));
                // A fresh temporary folder for each run, so no Settings folder can be left over
                // from an earlier run.
                QTemporaryDir dir;
                const QString program = dir.filePath(QStringLiteral("Programm"));
                ASSERT_TRUE(QDir().mkpath(program));
                Sprachen::SetLanguageIndex(language);
                const std::optional<QString> message =
                    testsupport::SaveUnderReadOnly(program, way.by, [&] { return writer.message(program); });
                // An empty answer means this way of blocking cannot be set up here. `ran` counts
                // only the runs that were checked.
                if (!message)
                    continue;
                ++ran;
                // The expected sentence in German or French with the system's reason filled in.
                // The folder check returns exactly this sentence, while the writers may end their
                // full message with it in brackets and a full stop.
                const QString reason = (language == 0 ? QStringLiteral("der Ordner \"Settings\" kann nicht angelegt werden: %1")
                                                      : QStringLiteral("le dossier \"Settings\" ne peut pas être créé : %1"))
                                           .arg(FileErrors::Text(way.code));
                EXPECT_TRUE(*message == reason || message->endsWith(QStringLiteral("(%1).").arg(reason)))
                    << message->toStdString();
                // The message must not claim that something was not found.
                EXPECT_FALSE(message->contains(FileErrors::Text(ENOENT))) << message->toStdString();
                // A failed attempt leaves no Settings folder behind.
                EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/Settings")));
            }
        }
    }
    // If no combination of writer, way and language could run, the test is skipped rather than
    // passed.
    if (ran == 0)
        GTEST_SKIP() << "this machine lets no process keep a folder from being written";
}
