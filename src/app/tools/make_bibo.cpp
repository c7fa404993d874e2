// Writes the library files of the component groups into the folder given as
// the only argument: the registered components and every registered device
// with its library group. The build runs it after each change of a component
// library.
#include "components/AllClasses.h"
#include "core/library/BiboGenerator.h"
#include "hardware/HardwareLibrary.h"
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zen_make_bibo <library folder>\n");
        return 2;
    }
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
