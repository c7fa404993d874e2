#pragma once
// The main window of either program, as its program makes it: under its own
// name in a private program folder, with the library files of its edition.
#include "app/Main.h"
#include "components/AllClasses.h"
#include "core/library/BiboGenerator.h"
#include "core/model/ClassRegistry.h"
#include "core/text/Sprachen.h"
#include "hardware/HardwareLibrary.h"
#include <gtest/gtest.h>
#include <memory>

// `programFolder` ends with a slash. With `devices` the library holds the
// devices too, as the build writes it; a splash shows for the time given.
inline std::unique_ptr<TForm1> MakeProgramWindow(const ReleaseInfo &info, const QString &programFolder, int language = 0,
                                                 bool devices = false, int splashMilliseconds = 0)
{
    Release::Install(info);
    RegisterAllClasses();
    QString error;
    EXPECT_TRUE(BiboGenerator::WriteAll(programFolder + QStringLiteral("EXP_BIBO"), ClassRegistry::Instance(),
                                        devices ? HardwareLibrary::Entries() : BiboGenerator::HostedEntries{}, &error))
        << error.toStdString();
    Sprachen::WriteLanguage(programFolder, uint8_t(language));
    TForm1::StartUp startUp;
    startUp.programFolder = programFolder;
    startUp.executablePath = programFolder + info.executableName;
    startUp.splashMilliseconds = splashMilliseconds;
    return std::make_unique<TForm1>(startUp);
}
