// When the embedded browser's sandbox lets it start: switched off by the
// user's environment or arguments, refused for root, else as the system's
// check answers, and what the end of the start check means; the reasons a
// window shows in three languages. The check against a system that refuses
// the sandbox runs in the links window's tests (test_hardware_links).
#include "core/text/Sprachen.h"
#include "platform/BrowserCheckCodes.h"
#include "platform/BrowserSandbox.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(BrowserSandbox, SwitchedOffByTheUser)
{
    const QString flagsOff = QStringLiteral("--disable-gpu --no-sandbox");
    const QString flagsOn = QStringLiteral("--disable-gpu");
    const QStringList plain{QStringLiteral("zentrova40"), QStringLiteral("--no-sandbox")};
    const QStringList engineArgs{QStringLiteral("zentrova40"), QStringLiteral("--webEngineArgs"), QStringLiteral("--no-sandbox")};
    const struct {
        bool disable;
        const QString *flags;
        QStringList arguments;
        bool off;
    } cases[] = {
        {true, nullptr, {}, true},
        {false, nullptr, {}, false},
        {false, &flagsOff, {}, true},
        {false, &flagsOn, {}, false},
        // The program's own arguments reach the engine only after "--webEngineArgs".
        {false, nullptr, plain, false},
        {false, nullptr, engineArgs, true},
        // The engine's flags stand in for the arguments when they are set.
        {false, &flagsOn, engineArgs, false},
    };
    int row = 0;
    for (const auto &c : cases)
        EXPECT_EQ(BrowserSandbox::SwitchedOff(c.disable, c.flags, c.arguments), c.off) << "row " << row++;
}

TEST(BrowserSandbox, DecidesAndAsksTheSystemOnlyWhenItMatters)
{
    using BrowserSandbox::Refusal;
    const struct {
        bool switchedOff, root;
        Refusal system;
        Refusal refusal;
        bool asked;
    } cases[] = {
        {true, true, Refusal::NoSandbox, Refusal::None, false},
        {false, true, Refusal::None, Refusal::Root, false},
        {false, false, Refusal::None, Refusal::None, true},
        {false, false, Refusal::NoSandbox, Refusal::NoSandbox, true},
        {false, false, Refusal::NoAnswer, Refusal::NoAnswer, true},
    };
    int row = 0;
    for (const auto &c : cases) {
        bool asked = false;
        EXPECT_EQ(BrowserSandbox::Decide(c.switchedOff, c.root, [&] { asked = true; return c.system; }), c.refusal)
            << "row " << row;
        EXPECT_EQ(asked, c.asked) << "row " << row++;
    }
}

// What the end of the start check means: only a check that saw its page
// process answer lets the browser start; an engine that ended itself (by a
// signal, as Chromium's failed checks do) or its page process did not.
TEST(BrowserSandbox, TheStartChecksEndDecides)
{
    using BrowserSandbox::Refusal;
    const struct {
        bool finished;
        QProcess::ExitStatus status;
        int code;
        Refusal refusal;
    } cases[] = {
        {true, QProcess::NormalExit, BrowserCheckCodes::kPageLived, Refusal::None},
        {true, QProcess::NormalExit, BrowserCheckCodes::kPageEnded, Refusal::NoSandbox},
        {true, QProcess::NormalExit, BrowserCheckCodes::kPageNotLoaded, Refusal::NoSandbox},
        {true, QProcess::NormalExit, BrowserCheckCodes::kNoAnswer, Refusal::NoAnswer},
        // The engine's own exit where it refuses to start.
        {true, QProcess::NormalExit, 127, Refusal::NoSandbox},
        // SIGTRAP, and a crash whose signal number is the page's "lived".
        {true, QProcess::CrashExit, 5, Refusal::NoSandbox},
        {true, QProcess::CrashExit, 0, Refusal::NoSandbox},
        {false, QProcess::NormalExit, 0, Refusal::NoAnswer},
    };
    int row = 0;
    for (const auto &c : cases)
        EXPECT_EQ(BrowserSandbox::FromCheck(c.finished, c.status, c.code), c.refusal) << "row " << row++;
}

// The check program lies beside the program unless a test names another;
// one that cannot run leaves the answer to the namespaces' check.
TEST(BrowserSandbox, TheCheckProgramBesideTheProgram)
{
    EXPECT_EQ(BrowserSandbox::CheckProgram(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zentrova-browser-check")));
    BrowserSandbox::SetCheckProgram(QStringLiteral("/nonexistent/zentrova-browser-check"));
    EXPECT_EQ(BrowserSandbox::CheckProgram(), QStringLiteral("/nonexistent/zentrova-browser-check"));
    EXPECT_EQ(BrowserSandbox::RunEngineCheck(BrowserSandbox::CheckProgram()), BrowserSandbox::Refusal::None);
    BrowserSandbox::SetCheckProgram({});
    // A check that ends by a signal, as the engine does where its sandbox
    // cannot start.
    QTemporaryDir dir;
    const QString crashing = dir.filePath(QStringLiteral("check"));
    QFile script(crashing);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nkill -TRAP $$\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(BrowserSandbox::RunEngineCheck(crashing), BrowserSandbox::Refusal::NoSandbox);
}

TEST(BrowserSandbox, ReasonsInThreeLanguages)
{
    using BrowserSandbox::Refusal;
    const uint8_t before = Sprachen::LanguageIndex();
    const char *start[] = {"Hier wird keine Seite gezeigt", "No page is shown here", "Aucune page n'est affichée ici"};
    const char *noSandbox[] = {"Die Sandbox des eingebauten Browsers kann auf diesem System nicht starten",
                               "the sandbox of the built-in browser cannot start on this system",
                               "le bac à sable du navigateur intégré ne peut pas démarrer sur ce système"};
    QStringList seen;
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        EXPECT_TRUE(BrowserSandbox::Reason(Refusal::None).isEmpty());
        for (const Refusal refusal : {Refusal::Root, Refusal::NoSandbox, Refusal::NoAnswer}) {
            const QString reason = BrowserSandbox::Reason(refusal);
            EXPECT_TRUE(reason.startsWith(QString::fromUtf8(start[lang]))) << reason.toStdString();
            EXPECT_FALSE(seen.contains(reason)) << reason.toStdString();
            seen << reason;
        }
        EXPECT_TRUE(BrowserSandbox::Reason(Refusal::Root).contains(QStringLiteral("root")));
        EXPECT_TRUE(BrowserSandbox::Reason(Refusal::NoSandbox).contains(QString::fromUtf8(noSandbox[lang])));
    }
    Sprachen::SetLanguageIndex(before);
}

} // namespace
