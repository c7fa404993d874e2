// Writes the example projects of a program into its program folder, in the
// folders its "Examples..." command opens in each language ("Beispiele",
// "Examples", "Exemples"). The program's own window builds them, as a user
// places and wires components, and its own writer saves them; the build
// runs it after each change of the libraries. A second argument "30" writes
// those of the release-3.0 program: its classes, its file format.
#include "app/Main.h"
#include "components/AllClasses.h"
#include "core/model/ClassRegistry.h"
#include "core/program/MainState.h"
#include "core/program/Release.h"
#include "core/project/ProjectFiles.h"
#include "core/text/Sprachen.h"
#include "examples/ExampleProjects.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "30") != 0)) {
        std::fprintf(stderr, "usage: zen_make_examples <program folder> [30]\n");
        return 2;
    }
    const ReleaseInfo edition = argc == 3 ? Release::Release30() : Release::Release40();
    Release::Install(edition);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterAllClasses(ClassRegistry::Instance());
    const QString programFolder = QString::fromLocal8Bit(argv[1]);
    for (uint8_t language = 0; language < 3; ++language) {
        // The editor in a folder of its own, so that its settings and backup
        // stay out of the program folder.
        QTemporaryDir scratch;
        const QString scratchFolder = scratch.path() + QLatin1Char('/');
        QDir(scratchFolder).mkpath(QStringLiteral("Settings"));
        Sprachen::WriteLanguage(scratchFolder, language);
        TForm1::StartUp startUp;
        startUp.programFolder = scratchFolder;
        startUp.executablePath = scratchFolder + edition.executableName;
        startUp.splashMilliseconds = 0;
        TForm1 form(startUp);
        if (!form.FormShow()) {
            std::fprintf(stderr, "zen_make_examples: the editor did not start\n");
            return 1;
        }
        const QString folder = QDir(programFolder).filePath(TProjectFiles::ExampleFolderNames()[language]);
        QString error;
        if (!ExampleProjects::WriteAll(form, folder, &error)) {
            std::fprintf(stderr, "zen_make_examples: %s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
