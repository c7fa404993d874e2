#pragma once
// The start of a fuzzed reader on the widget side: an offscreen
// QApplication before the shared start, the element classes the target
// registers, and the seeds it writes itself when the build asks for them
// (ZEN_FUZZ_WRITE_SEEDS=<folder>; the program then ends).
#include "FuzzApp.h"
#include <QApplication>
#include <QString>
#include <cstdlib>
#include <functional>

namespace fuzzapp {

inline void StartWithWidgets(const std::function<void()> &registerClasses,
                             const std::function<void(const QString &)> &writeSeeds)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zentrova_fuzz_widgets";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    Start();
    registerClasses();
    if (const QByteArray folder = qgetenv("ZEN_FUZZ_WRITE_SEEDS"); !folder.isEmpty()) {
        writeSeeds(QString::fromLocal8Bit(folder));
        std::exit(0);
    }
}

} // namespace fuzzapp
