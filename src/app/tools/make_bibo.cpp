// Writes the library files of the component groups into the folder given as
// the first argument: the registered components and every registered device
// with its library group; the build runs it after each change of a component
// library. A second argument "30" writes those of the release-3.0 program:
// its classes, in its record layouts.
#include "components/AllClasses.h"
#include "core/library/BiboGenerator.h"
#include "core/program/Release.h"
#include "hardware/HardwareLibrary.h"
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "30") != 0)) {
        std::fprintf(stderr, "usage: zen_make_bibo <library folder> [30]\n");
        return 2;
    }
    Release::Install(argc == 3 ? Release::Release30() : Release::Release40());
    // Symbols measure their texts, which needs a font database.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ClassRegistry &registry = ClassRegistry::Instance();
    RegisterAllClasses(registry);
    for (const QString &name : BiboGenerator::Unassigned(registry))
        std::fprintf(stderr, "zen_make_bibo: %s is in no library group\n", qPrintable(name));
    QString error;
    if (!BiboGenerator::WriteAll(QString::fromLocal8Bit(argv[1]), registry, HardwareLibrary::Entries(), &error)) {
        std::fprintf(stderr, "zen_make_bibo: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
