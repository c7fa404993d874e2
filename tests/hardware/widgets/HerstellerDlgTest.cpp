// The makers' links window driven as a user would: buttons open http and
// https links only, closing keeps the edits; pictures in three languages.
#include "core/text/Sprachen.h"
#include "hardware/widgets/links/HerstellerDlg.h"
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(HerstellerDlg, ButtonsOpenOnlyWebLinks)
{
    THerstellerDlg dialog;
    QStringList opened;
    // The opener only records each URL and reports success, so no browser is started and the test
    // sees exactly what would have been opened.
    dialog.SetOpener([&](const QUrl &url) {
        opened << url.toString();
        return true;
    });
    // Three slots: a web link, a file link and an empty one.
    dialog.SetLinks({QStringLiteral("https://example.org/product"), QStringLiteral("file:///etc/passwd"), QString()});
    dialog.show();
    QTest::mouseClick(dialog.LinkButton[0], Qt::LeftButton);
    QTest::mouseClick(dialog.LinkButton[1], Qt::LeftButton);
    // Only the https link got through; the file link was refused and left a non-empty note.
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/product")});
    EXPECT_FALSE(dialog.Note->text().isEmpty());
    // Text typed into the third edit is what the third button opens, and a successful open clears
    // the note; Links() returns the edited text.
    dialog.LinkEdit[2]->clear();
    QTest::keyClicks(dialog.LinkEdit[2], QStringLiteral("http://example.org/manual"));
    QTest::mouseClick(dialog.LinkButton[2], Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(dialog.Note->text().isEmpty());
    EXPECT_EQ(dialog.Links()[2], QStringLiteral("http://example.org/manual"));
}

TEST(HerstellerDlg, PicturesInThreeLanguages)
{
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    const char *suffix[] = {"de", "en", "fr"};
    const char *group[] = {"Internet aufrufen...", "Retrieve information from...", "Recherchez l´information de..."};
    // The current language is saved and restored afterwards so later tests run in the same
    // language.
    const uint8_t before = Sprachen::LanguageIndex();
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        THerstellerDlg dialog;
        // A fixed title keeps the three pictures alike apart from their language.
        dialog.setWindowTitle(QStringLiteral("TCP"));
        dialog.SetLinks({QStringLiteral("https://example.org/product"), QStringLiteral("https://example.org/driver"), QString()});
        EXPECT_EQ(dialog.GroupBox1->title(), QString::fromUtf8(group[lang]));
        dialog.show();
        EXPECT_TRUE(dialog.grab().toImage().save(
            QStringLiteral(ZEN_SCREENSHOT_DIR "/manufacturer_links_%1.png").arg(QLatin1String(suffix[lang]))));
    }
    Sprachen::SetLanguageIndex(before);
}

} // namespace
