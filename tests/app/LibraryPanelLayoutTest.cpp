// The library panel's texts as a user sees them: names of two lines end
// clear of the line under their entry, and the group button never shows two
// groups alike; pictures of the panel in German, English and French.
#include "MainWindowSupport.h"
#include "app/Bibo.h"
#include "components/AllClasses.h"
#include "core/library/BiboGroups.h"
#include "hardware/HardwareLibrary.h"
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace {

class LibraryPanelLayoutTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WriteAllLibraryFiles();
    }
    static QString Shown(const QToolButton &button) { return QString(button.text()).replace(QStringLiteral("&&"), QStringLiteral("&")); }
};

// A name's last line ends above the separator, with room for the line's own
// width (3 units): descenders of "Ausgänge" must not touch it.
TEST_F(LibraryPanelLayoutTest, TwoLineNamesEndClearOfTheSeparator)
{
    const QFontMetrics metrics(TBibo::NameFont());
    const int lineY = 1000;
    for (int lines : {1, 2}) {
        SCOPED_TRACE(lines);
        const int lastTop = TBibo::NameLineTop(lines - 1, lines, lineY);
        EXPECT_LE(lastTop + metrics.ascent() + metrics.descent(), lineY - 2);
        // The first line keeps clear of the symbol above (75 units of room).
        EXPECT_GE(TBibo::NameLineTop(0, lines, lineY), lineY - TBiboLibrary::kNameSpace - 10);
    }
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 44, 1);
}

// At the panel's width every group shows a text of its own: a caption that
// does not fit takes two lines ("AD/DA-" over "Wandler", "Bedienung" over
// "digital"), and only a single long word ends in an ellipsis.
TEST_F(LibraryPanelLayoutTest, GroupButtonsTellEveryGroupApart)
{
    const char *tags[] = {"de", "en", "fr"};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        form.reset();
        QFile::remove(ProgramFolder() + QStringLiteral("SPRACHE.INI"));
        TForm1 &f = Open(language);
        QToolButton &button = *f.BiboPanel->GroupButton();
        QHash<QString, QString> textOf; // caption -> shown text
        for (int group = 0; group < BiboGroups::kCount; ++group) {
            f.BiboPanel->SelectGroup(group);
            const QString caption = BiboGroups::Caption(group).replace(QStringLiteral("&&"), QStringLiteral("&"));
            const QString shown = Shown(button);
            EXPECT_EQ(button.toolTip(), caption);
            for (const QString &line : shown.split(QLatin1Char('\n')))
                EXPECT_LE(button.fontMetrics().horizontalAdvance(line), button.width()) << shown.toStdString();
            // Every word of the caption that fits shows whole.
            if (!shown.contains(QChar(0x2026))) {
                EXPECT_EQ(QString(shown).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                          QString(caption).remove(QLatin1Char(' ')));
            }
            textOf.insert(caption, shown);
        }
        // Different captions, different texts.
        QHash<QString, QString> captionOf;
        for (auto it = textOf.cbegin(); it != textOf.cend(); ++it) {
            EXPECT_FALSE(captionOf.contains(it.value()))
                << it.key().toStdString() << " and " << captionOf.value(it.value()).toStdString();
            captionOf.insert(it.value(), it.key());
        }
        if (language == 0) {
            f.BiboPanel->SelectGroup(14);
            EXPECT_EQ(Shown(button), QStringLiteral("AD/DA-\nWandler"));
            f.BiboPanel->SelectGroup(0);
            const QString digital = Shown(button);
            f.BiboPanel->SelectGroup(1);
            EXPECT_NE(Shown(button), digital);
            EXPECT_TRUE(Shown(button).endsWith(QStringLiteral("analog")));
        }

        // The hints of the group steps and the quick search; its button shows
        // and hides the search.
        const char *const next[] = {"", "Next page", "Page suivante"};
        const char *const previous[] = {"", "Previous page", "Page précédente"};
        const char *const quick[] = {"Schnell finden...", "Quick find...", "Trouvaille rapide..."};
        EXPECT_EQ(f.BiboPanel->PlusButton()->toolTip(), QString::fromUtf8(next[language]));
        EXPECT_EQ(f.BiboPanel->MinusButton()->toolTip(), QString::fromUtf8(previous[language]));
        EXPECT_EQ(f.BiboPanel->SearchButton()->toolTip(), QString::fromUtf8(quick[language]));
        ASSERT_TRUE(f.BiboPanel->SearchEdit()->isVisible());
        QTest::mouseClick(f.BiboPanel->SearchButton(), Qt::LeftButton);
        EXPECT_FALSE(f.BiboPanel->SearchEdit()->isVisible());
        EXPECT_FALSE(f.BiboPanel->SearchResults()->isVisible());
        QTest::mouseClick(f.BiboPanel->SearchButton(), Qt::LeftButton);
        EXPECT_TRUE(f.BiboPanel->SearchResults()->isVisible());

        // Pictures: the analogue controls (two-line names) and the general
        // hardware group with its devices.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(folder);
        for (const auto &[group, name] : {std::pair{1, "library-analog"}, std::pair{int(BiboGroups::kPcGeneral), "library-hardware"}}) {
            f.BiboPanel->SelectGroup(group);
            QApplication::processEvents();
            EXPECT_TRUE(f.BiboPanel->grab().save(folder + QStringLiteral("/%1-%2.png").arg(QLatin1String(name), QLatin1String(tags[language]))));
        }
    }
}

} // namespace
