// Makes a program's help from the topic sources: every topic of the
// program in each language, checked, made into pages and Qt help files
// (the help generator's .qch and .qhc) with a full-text index, in the
// "Help" folder of the program folder. The build runs it when a topic
// changes. A broken topic stops it with the file and line; the help that
// was there stays as it was.
//
//   zen_make_help <topics folder> <program folder> <40|30> <qhelpgenerator> [<topics folder as shown>]
#include "help/HelpBook.h"
#include "help/HelpFiles.h"
#include "help/HelpGenerator.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHelpEngineCore>
#include <QHelpSearchEngine>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

void Say(const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }

// The full-text index of a collection, beside it, so that the program
// searches without writing anything.
bool MakeSearchIndex(const QString &collection, QString *error)
{
    QHelpEngineCore core(collection);
    if (!core.setupData()) {
        *error = QStringLiteral("%1: %2").arg(collection, core.error());
        return false;
    }
    QHelpSearchEngine search(&core);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&search, &QHelpSearchEngine::indexingFinished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(0, &search, [&search] { search.reindexDocumentation(); });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!finished)
        *error = QStringLiteral("%1: the full-text index was not finished").arg(collection);
    return finished;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5 || argc > 6 || (std::strcmp(argv[3], "40") != 0 && std::strcmp(argv[3], "30") != 0)) {
        std::fprintf(stderr, "usage: zen_make_help <topics folder> <program folder> <40|30> <qhelpgenerator> "
                             "[<topics folder as shown>]\n");
        return 2;
    }
    // Pages are laid out with fonts, which needs a font database.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString topics = QString::fromLocal8Bit(argv[1]);
    const QDir programFolder(QString::fromLocal8Bit(argv[2]));
    const int program = std::atoi(argv[3]);
    const QString generator = QString::fromLocal8Bit(argv[4]);
    QString shown = argc == 6 ? QString::fromLocal8Bit(argv[5]) : topics;
    if (!shown.endsWith(QLatin1Char('/')))
        shown += QLatin1Char('/');

    const HelpBookReader::Result read = HelpBookReader::Read(topics, program, shown);
    for (const QString &warning : read.warnings)
        Say(QStringLiteral("zen_make_help: warning: %1").arg(warning));
    if (!read.Ok()) {
        for (const HelpProblem &problem : read.errors)
            Say(problem.Text());
        Say(QStringLiteral("zen_make_help: the help of zentrova%1 was not made").arg(program));
        return 1;
    }

    // The new help is made aside and replaces the old one only when whole.
    const QString helpFolder = programFolder.filePath(QStringLiteral("Help"));
    if (!QDir().mkpath(programFolder.absolutePath())) {
        Say(QStringLiteral("zen_make_help: cannot create %1").arg(programFolder.absolutePath()));
        return 1;
    }
    QTemporaryDir aside(programFolder.filePath(QStringLiteral("Help.new-XXXXXX")));
    QTemporaryDir work;
    if (!aside.isValid() || !work.isValid()) {
        Say(QStringLiteral("zen_make_help: cannot create a work folder in %1").arg(programFolder.absolutePath()));
        return 1;
    }
    const QString helpName = QStringLiteral("Zentrova%1").arg(program);
    int made = 0;
    for (const HelpBook &book : read.books) {
        if (book.IsEmpty())
            continue;
        const QString base = QDir(aside.path()).filePath(helpName);
        QString error;
        if (!HelpGenerator::Write(book, base, QDir(work.path()).filePath(HelpFiles::LanguageCode(book.language)),
                                  generator, &error) ||
            !MakeSearchIndex(HelpFiles::Collection(base, book.language), &error)) {
            Say(QStringLiteral("zen_make_help: %1").arg(error));
            return 1;
        }
        ++made;
    }
    // The program's files replace those it had; another program's help in
    // the same folder stays.
    QDir help(helpFolder);
    for (const QString &old : help.entryList({helpName + QStringLiteral("-*"), QLatin1Char('.') + helpName + QStringLiteral("-*")},
                                             QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QFileInfo info(help.filePath(old));
        if (info.isDir() ? !QDir(info.filePath()).removeRecursively() : !QFile::remove(info.filePath())) {
            Say(QStringLiteral("zen_make_help: cannot remove %1").arg(info.filePath()));
            return 1;
        }
    }
    if (made == 0) {
        help.rmdir(helpFolder); // only when empty
        return 0; // no topics: no help
    }
    if (!QDir().mkpath(helpFolder)) {
        Say(QStringLiteral("zen_make_help: cannot create %1").arg(helpFolder));
        return 1;
    }
    const QDir fresh(aside.path());
    for (const QString &name : fresh.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!QDir().rename(fresh.filePath(name), help.filePath(name))) {
            Say(QStringLiteral("zen_make_help: cannot move %1 to %2").arg(name, helpFolder));
            return 1;
        }
    }
    return 0;
}
