#pragma once
// Every component class a program offers, made as its library places it:
// the class name and the stream its library entry hands over when picked,
// read from the library files the program wrote into its folder
// ("EXP_BIBO/"). Macros and hardware hosts are left out (devices have a
// walk of their own).
#include "core/library/BiboGroups.h"
#include "core/library/BiboLibrary.h"
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace testsupport {

struct ProgramClass {
    QString className;
    QByteArray pickStream;
};

// `programFolder` ends with a slash.
inline std::vector<ProgramClass> ProgramClasses(const QString &programFolder)
{
    std::vector<ProgramClass> classes;
    for (int group = 0; group < BiboGroups::kCount; ++group) {
        const QString file = programFolder + QStringLiteral("EXP_BIBO/") + BiboGroups::FileName(group);
        if (!QFile::exists(file))
            continue;
        TBiboLibrary library;
        QString error;
        EXPECT_TRUE(library.LoadFile(file, &error)) << error.toStdString();
        for (int i = 0; i < library.Count(); ++i)
            if (!library.IsMacro(i) && !library.IsHardware(i))
                classes.push_back({library.Entry(i)->ClassName(), library.PickStream(i)});
    }
    return classes;
}

} // namespace testsupport
