#include "core/text/Hotkey.h"
#include "core/text/Translator.h"
#include "support/EventLoop.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests fork children that paint and print (the read-only saves). Every
    // new thread takes glib's locks as it starts its event loop, and a
    // child inherits a lock a parent's thread held at the fork: without
    // glib the threads a child starts cannot hang on one. The tests that
    // run a project and close the window fork none: they run with glib's
    // dispatcher, as the programs do (support/EventLoop.h), so that their
    // timers, sockets and nested loops are tried as users meet them.
    testsupport::ChooseEventLoop();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The hotkey rows' key names are built once, by the first hotkey, and
    // keep the texts of that moment; the program builds its dictionary
    // before any hotkey exists. So here, before a test makes a component
    // or an element without the dictionary; the tests build it themselves.
    Translator::BuildTranslations();
    Hotkeys::KeyNames();
    Translator::FreeTranslations();
    return RUN_ALL_TESTS();
}
