// When the embedded browser's sandbox lets it start: switched off by the
// user's environment or arguments, refused for root, missing without user
// namespaces; and the reasons a window shows in three languages.
#include "core/text/Sprachen.h"
#include "platform/BrowserSandbox.h"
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

TEST(BrowserSandbox, DecidesAndAsksForNamespacesOnlyWhenItMatters)
{
    using BrowserSandbox::Refusal;
    const struct {
        bool switchedOff, root, namespaces;
        Refusal refusal;
        bool asked;
    } cases[] = {
        {true, true, false, Refusal::None, false},
        {false, true, true, Refusal::Root, false},
        {false, false, true, Refusal::None, true},
        {false, false, false, Refusal::NoNamespaces, true},
    };
    int row = 0;
    for (const auto &c : cases) {
        bool asked = false;
        EXPECT_EQ(BrowserSandbox::Decide(c.switchedOff, c.root, [&] { asked = true; return c.namespaces; }), c.refusal)
            << "row " << row;
        EXPECT_EQ(asked, c.asked) << "row " << row++;
    }
}

TEST(BrowserSandbox, ReasonsInThreeLanguages)
{
    const uint8_t before = Sprachen::LanguageIndex();
    const char *rootStart[] = {"Hier wird keine Seite gezeigt", "No page is shown here", "Aucune page n'est affichée ici"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        EXPECT_TRUE(BrowserSandbox::Reason(BrowserSandbox::Refusal::None).isEmpty());
        EXPECT_TRUE(BrowserSandbox::Reason(BrowserSandbox::Refusal::Root).startsWith(QString::fromUtf8(rootStart[lang])));
        EXPECT_TRUE(BrowserSandbox::Reason(BrowserSandbox::Refusal::Root).contains(QStringLiteral("root")));
        EXPECT_NE(BrowserSandbox::Reason(BrowserSandbox::Refusal::NoNamespaces), BrowserSandbox::Reason(BrowserSandbox::Refusal::Root));
    }
    Sprachen::SetLanguageIndex(before);
}

} // namespace
