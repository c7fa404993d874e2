/*
 * Checks StartedPrograms::Start against five programs that cannot be started and one that can.
 * Each refusal must return false and set the error text to FileErrors::Text of the matching errno,
 * with language index 0 set through a scoped language guard. The successful start runs sh in the
 * temporary folder, waits for its /proc entry to vanish and then checks that the working folder
 * the child printed is that folder.
 */
#include "core/program/StartedPrograms.h"
#include "core/files/FileErrors.h"
#include "support/QStringPrinter.h"
#include "support/ScopedLanguage.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>

// A program that cannot be started says why, in the current language; one
// found on PATH starts with its arguments in its folder and is reaped when
// it ends.
TEST(StartedPrograms, StartOrSayWhyNot)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("kein-programm"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file holds a script line but has no execute permission, so starting it must fail
        // with EACCES rather than ENOEXEC.
        f.write("#!/bin/sh\n");
    }
    // Runnable, but in no format the system runs.
    const QString garbage = dir.filePath(QStringLiteral("kein-format"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These bytes are no executable format, and the execute bit is set below, so the start
        // fails with ENOEXEC, not EACCES.
        f.write("PK\x03\x04 no program");
        f.close();
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    }
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(0);
    const struct {
        QString program;
        QString folder;
        int code;
    } refused[] = {
        {dir.filePath(QStringLiteral("fehlt")), QString(), ENOENT},
        {plain, QString(), EACCES}, // no run bit
        {garbage, QString(), ENOEXEC},
        {QStringLiteral("zentrova-no-such-program"), QString(), ENOENT},
        {QStringLiteral("true"), dir.filePath(QStringLiteral("kein-ordner")), ENOENT},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.program.toStdString());
        QString error;
        EXPECT_FALSE(StartedPrograms::Start(r.program, {}, r.folder, &error));
        EXPECT_EQ(error, FileErrors::Text(r.code));
    }

    qint64 pid = 0;
    QString error;
    ASSERT_TRUE(StartedPrograms::Start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("pwd > out")},
                                       dir.path(), &error, &pid))
        << error.toStdString();
    // A child that has ended but not been reaped keeps its /proc entry, so the entry vanishing
    // within 20 s shows that Start's reaping took place.
    const QString process = QStringLiteral("/proc/%1").arg(pid);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(process); }, 20000));
    QFile out(dir.filePath(QStringLiteral("out")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Both sides are compared as canonical paths, so a symbolic link in the temporary path does
    // not matter.
    EXPECT_EQ(QString::fromLocal8Bit(out.readAll()).trimmed(), QFileInfo(dir.path()).canonicalFilePath());
}
