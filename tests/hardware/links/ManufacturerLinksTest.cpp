// The makers' links: which links may open, the links file per device class,
// and the window's round trip that stores the edits on close.
#include "hardware/links/ManufacturerLinks.h"
#include "hardware/tcp/TCP.h"
#include "hardware/lcd/LCD.h"
#include "support/ScopedLinksFile.h"
#include <gtest/gtest.h>

namespace {

TEST(ManufacturerLinks, OnlyHttpAndHttpsOpen)
{
    const struct {
        const char *link;
        bool open;
    } cases[] = {
        {"https://example.org/driver", true}, {"HTTP://example.org", true},   {"  http://example.org/a?b=c ", true},
        {"file:///etc/passwd", false},        {"javascript:alert(1)", false}, {"ftp://example.org", false},
        {"http://", false},                   {"example.org", false},         {"", false},
        {"mailto:a@example.org", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ManufacturerLinks::Openable(QString::fromLatin1(c.link)), c.open) << c.link;
}

TEST(ManufacturerLinks, FirstLinkIsTheFirstNotBlank)
{
    const struct {
        ManufacturerLinks::Links links;
        int first;
    } cases[] = {
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 0},
        {{QString(), QStringLiteral("b"), QStringLiteral("c")}, 1},
        {{QString(), QString(), QStringLiteral("c")}, 2},
        {{QStringLiteral("  "), QString(), QStringLiteral("c")}, 2},
        {{QString(), QString(), QString()}, -1},
        // Not blank, though not a web link: the window's note tells so.
        {{QStringLiteral("Treiber"), QStringLiteral("https://example.org"), QString()}, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ManufacturerLinks::FirstLink(c.links), c.first) << c.links[0].toStdString() << "|" << c.links[1].toStdString();
}

TEST(ManufacturerLinks, ShownPerClassAndStoredOnClose)
{
    testsupport::ScopedLinksFile file;
    file.File().WriteString(QStringLiteral("TTCP"), QStringLiteral("Link3"), QStringLiteral("https://example.org/tcp"));
    QString shownCaption;
    ManufacturerLinks::Links shown;
    ManufacturerLinks::SetWindow([&](const QString &caption, ManufacturerLinks::Links &links) {
        shownCaption = caption;
        shown = links;
        links[0] = QStringLiteral("https://example.org/edited");
    });
    TTCP a, b;
    a.Name = QStringLiteral("TCP\rlink");
    ManufacturerLinks::Show(a);
    EXPECT_EQ(shownCaption, QStringLiteral("TCP link"));
    EXPECT_EQ(shown[2], QStringLiteral("https://example.org/tcp"));
    EXPECT_TRUE(shown[0].isEmpty());
    // Stored at once, in the file, and shared by every device of the class.
    EXPECT_EQ(file.Stored(QStringLiteral("TTCP"), 1), QStringLiteral("https://example.org/edited"));
    ManufacturerLinks::Show(b);
    EXPECT_EQ(shown[0], QStringLiteral("https://example.org/edited"));
    TLCD lcd;
    ManufacturerLinks::Show(lcd);
    EXPECT_TRUE(shown[0].isEmpty() && shown[2].isEmpty());

    // Without a links file the window starts empty and nothing is stored.
    ManufacturerLinks::SetFile(nullptr);
    ManufacturerLinks::Show(a);
    EXPECT_TRUE(shown[0].isEmpty());
    ManufacturerLinks::SetWindow({});
}

} // namespace
