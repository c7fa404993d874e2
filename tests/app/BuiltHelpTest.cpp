// The help each program ships, as the build makes it into its program
// folder from the topics of the repository: in each language, every
// component the program registers opens the topic naming it (else the one
// of its help number), and typing a component's library caption into the
// search finds that topic, as a user who knows the component from the
// library would look for it (captions on two lines, with signs, with
// accents; that every topic names its caption is checked by the walk).
#include "help/HelpBook.h"
#include "help/HelpFiles.h"
#include "help/HelpIndex.h"
#include "help/widgets/HelpWindow.h"
#include "support/HelpWalk.h"
#include <QHash>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <vector>

namespace {

constexpr int kSearchBound = 30000; // a bound for Qt's search thread, never a pause

struct BuiltProgram {
    int program;
    const char *helpBase; // as the program asks for it
};

const BuiltProgram kBuilt[] = {
    {40, ZEN_PROGRAM_DIR_40 "/Help/Zentrova40"},
    {30, ZEN_PROGRAM_DIR_30 "/Help/Zentrova30"},
};

// What the search list shows after the user typed `text` and pressed Enter.
QStringList SearchFor(THelpWindow &w, const QString &text)
{
    QSignalSpy finished(w.Engine().searchEngine(), &QHelpSearchEngine::searchingFinished);
    w.SearchEdit->setText(text);
    QTest::keyClick(w.SearchEdit, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, kSearchBound)) << text.toStdString();
    QStringList shown;
    for (int i = 0; i < w.SearchResults->count(); ++i)
        shown << w.SearchResults->item(i)->text();
    return shown;
}

// Library captions of several shapes: two lines ("Formel" "universell"),
// a word split by a hyphen ("Messwert-" "Rekorder"), signs ("0,1s...1000s",
// "A/N"), a short name ("RS-FF").
const char *const kSearchedClasses[] = {"TBTFormel", "TBTMesswertRecorder", "TBTTaktgeber", "TBTADC", "TBTRSFF"};

} // namespace

TEST(BuiltHelp, EveryComponentOpensItsTopicAndALibraryCaptionFindsIt)
{
    for (const BuiltProgram &built : kBuilt) {
        SCOPED_TRACE(built.program);
        const HelpBookReader::Result topics = HelpBookReader::Read(QStringLiteral(ZEN_HELP_TOPICS_DIR), built.program,
                                                                   QStringLiteral("help/topics/"));
        ASSERT_TRUE(topics.Ok());
        helpwalk::Options quick;
        quick.dialogs = false;
        quick.windows = false;
        const std::vector<helpwalk::ClassEntry> entries = helpwalk::Walk(built.program, quick);
        for (int language = 0; language < helpwalk::kLanguages; ++language) {
            SCOPED_TRACE(HelpFiles::LanguageCode(language).toStdString());
            QHash<QString, QString> titleOfClass;
            QHash<int, QString> titleOfNumber;
            for (const HelpTopic &t : topics.topics[size_t(language)]) {
                for (const QString &c : t.classes)
                    titleOfClass.insert(c, t.title);
                for (int n : t.helpNumbers)
                    titleOfNumber.insert(n, t.title);
            }
            THelpWindow w(HelpFiles::Collection(QString::fromUtf8(built.helpBase), language), language);
            ASSERT_TRUE(w.Open()) << w.Error().toStdString();
            w.show();
            QStringList unfound;
            int searched = 0;
            for (const helpwalk::ClassEntry &e : entries) {
                if (e.kind != helpwalk::ClassEntry::Component || e.group < 0)
                    continue;
                const QString title = titleOfClass.value(e.className, titleOfNumber.value(e.helpNumber));
                ASSERT_FALSE(title.isEmpty()) << e.className.toStdString();
                ASSERT_TRUE(w.ShowTopic(e.helpNumber, e.className)) << e.className.toStdString();
                EXPECT_EQ(w.PageTitle(), title) << e.className.toStdString();
                if (std::find_if(std::begin(kSearchedClasses), std::end(kSearchedClasses), [&](const char *c) {
                        return e.className == QLatin1String(c);
                    }) == std::end(kSearchedClasses))
                    continue;
                ++searched;
                const QString caption = helpwalk::CaptionAsTyped(e.caption[size_t(language)]);
                if (!SearchFor(w, caption).contains(title))
                    unfound << QStringLiteral("%1 \"%2\" -> \"%3\"").arg(e.className, caption, title);
            }
            EXPECT_EQ(searched, int(std::size(kSearchedClasses)));
            EXPECT_TRUE(unfound.isEmpty()) << unfound.join(QLatin1Char('\n')).toStdString();
        }
    }
}

namespace {

// Words of the index that differ only by hyphens, blanks or slashes, by
// "ß" for "ss" or by a plural ending, with the classes whose topics use one
// spelling or the other: each is one entry leading to all of them (in the
// program given; 0: in both).
struct SpelledApart {
    int language;
    std::vector<const char *> spellings;
    std::vector<const char *> classes;
    int program = 0;
};
const SpelledApart kSpelledApart[] = {
    {1, {"change-over switch", "changeover switch"}, {"TBTAnalogSchalter", "TBTAnalogSchalter2", "TBTRelais"}},
    {1, {"Stop watch", "stopwatch"}, {"TBTStopUhr"}},
    {1, {"mono-flop", "monoflop"}, {"TBTMonoFlop", "TBTMonoFlopDyn"}},
    {0, {"Textdisplay", "Text-Display"}, {"TLCD", "TBTTextDisplay"}},
    {0, {"A/D-Wandler", "AD-Wandler"}, {"TBTADC"}},
    {2, {"Plotteur X/Y", "plotteur XY"}, {"TBTXY"}},
    {0, {"Anschluß", "Anschluss"}, {"TLPTInterface", "TDMMInterface"}, 30},
    {1, {"control line", "control lines"}, {"TComControl", "TCOM_D"}},
    {0, {"Steuerleitung", "Steuerleitungen"}, {"TComControl", "TCOM_D"}},
    {0, {"Eingang", "Eingänge"}, {"TBTAudioTrigger", "T8255Interface", "TBT_DDE_Server"}, 40},
    {0, {"Kanal", "Kanäle"}, {"TTCP", "TBTAnalogMux", "THT_Wetter"}, 40},
};

// Look-alikes the plural rules would join that name different things:
// each is an entry of its own, leading to its own topics (by class, else
// by help number) and to none of the other's, in zentrova40.
struct KeptApart {
    int language;
    const char *word;
    std::vector<const char *> classes;
    int helpNumber; // 0: none
    const char *other;
    std::vector<const char *> otherClasses;
};
const KeptApart kKeptApart[] = {
    {1, "scale", {"TBTZeiger", "TSkale"}, 0, "scales", {"TSartoriusInterface"}},
    {0, "Messwert speichern", {"TBTSample"}, 0, "Messwerte speichern", {"TBTMesswertRecorder"}},
    {1, "Source", {"TME1000"}, 0, "sources", {"TBTFktGenerator", "TBTRampenGenerator", "TBTVCO"}},
    {2, "Source", {"TME1000"}, 0, "sources", {"TBTFktGenerator", "TBTRampenGenerator", "TBTVCO"}},
    {1, "Parameter", {}, 41000, "parameters", {"TBTEXE"}},
};

} // namespace

// The index each program ships has one entry per word without regard to
// case, hyphens, blanks and slashes, "ß" for "ss" and plural endings
// ("Anschluß" in zentrova30 leads to the topics of "Anschluss" too), and
// an entry leads to the topics of
// every spelling: the French "convertisseur A/N" holds the converter's
// topic and the cards' topics, the English "changeover switch" the relay's
// and the analogue switches' topics.
TEST(BuiltHelp, TheIndexHasOneEntryPerWordWithoutRegardToCaseHyphensBlanksAndSlashes)
{
    for (const BuiltProgram &built : kBuilt) {
        SCOPED_TRACE(built.program);
        for (int language = 0; language < helpwalk::kLanguages; ++language) {
            SCOPED_TRACE(HelpFiles::LanguageCode(language).toStdString());
            THelpWindow w(HelpFiles::Collection(QString::fromUtf8(built.helpBase), language), language);
            ASSERT_TRUE(w.Open()) << w.Error().toStdString();
            QHelpIndexModel *index = w.Engine().indexModel();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !index->isCreatingIndex() && index->rowCount() > 0; },
                                        kSearchBound));
            QHash<QString, QString> seen; // without regard to case and signs -> as the index shows it
            QStringList twice;
            for (const QString &keyword : index->stringList()) {
                const QString key = HelpIndex::Key(keyword);
                if (seen.contains(key) && seen.value(key) != keyword)
                    twice << QStringLiteral("\"%1\" and \"%2\"").arg(seen.value(key), keyword);
                seen.insert(key, keyword);
            }
            // Nor two that are one word in other spellings ("clock",
            // "clocks"); such words share their first three letters.
            // (but for an umlaut: "Kanal", "Kanäle").
            QHash<QString, QStringList> alike;
            for (const QString &keyword : index->stringList()) {
                QString start;
                for (const QChar c : HelpIndex::Key(keyword).left(3))
                    start += QString(c).normalized(QString::NormalizationForm_D).at(0);
                alike[start] << keyword;
            }
            for (const QStringList &near : alike)
                for (qsizetype i = 0; i < near.size(); ++i)
                    for (qsizetype j = i + 1; j < near.size(); ++j)
                        if (HelpIndex::SameWord(near[i], near[j], language))
                            twice << QStringLiteral("\"%1\" and \"%2\"").arg(near[i], near[j]);
            EXPECT_GT(seen.size(), 100);
            EXPECT_TRUE(twice.isEmpty()) << twice.size() << " words stand twice in the index:\n"
                                         << twice.join(QLatin1Char('\n')).toStdString();
            // The pages an entry of the index leads to, and the page of a class.
            const auto pagesOf = [&](const QString &word) {
                QString shown = seen.value(HelpIndex::Key(word));
                for (const QString &keyword : index->stringList())
                    if (shown.isEmpty() && HelpIndex::SameWord(keyword, word, language))
                        shown = keyword;
                QList<QUrl> pages;
                for (const QHelpLink &link : w.Engine().documentsForKeyword(shown))
                    if (!pages.contains(link.url))
                        pages << link.url;
                return pages;
            };
            const auto pageOfClass = [&](const char *className) {
                const QList<QHelpLink> links =
                    w.Engine().documentsForIdentifier(HelpFiles::ClassIdentifier(QLatin1String(className)));
                EXPECT_EQ(links.size(), 1) << className;
                return links.isEmpty() ? QUrl() : links.first().url;
            };
            for (const SpelledApart &apart : kSpelledApart) {
                if (apart.language != language || (apart.program != 0 && apart.program != built.program))
                    continue;
                for (const char *spelling : apart.spellings) {
                    SCOPED_TRACE(spelling);
                    const QList<QUrl> pages = pagesOf(QString::fromUtf8(spelling));
                    for (const char *className : apart.classes)
                        EXPECT_TRUE(pages.contains(pageOfClass(className))) << className;
                }
            }
            for (const KeptApart &apart : kKeptApart) {
                if (apart.language != language || built.program != 40)
                    continue;
                SCOPED_TRACE(apart.word);
                const QString word = QString::fromUtf8(apart.word);
                const QString other = QString::fromUtf8(apart.other);
                EXPECT_EQ(seen.value(HelpIndex::Key(word)), word);
                EXPECT_EQ(seen.value(HelpIndex::Key(other)), other);
                QList<QUrl> pages;
                for (const char *className : apart.classes)
                    pages << pageOfClass(className);
                if (apart.helpNumber != 0)
                    for (const QHelpLink &link : w.Engine().documentsForIdentifier(HelpFiles::Identifier(apart.helpNumber)))
                        pages << link.url;
                QList<QUrl> otherPages;
                for (const char *className : apart.otherClasses)
                    otherPages << pageOfClass(className);
                for (const auto &[shown, own, others] :
                     {std::tuple{word, pages, otherPages}, std::tuple{other, otherPages, pages}}) {
                    const QList<QUrl> found = pagesOf(shown);
                    for (const QUrl &page : own)
                        EXPECT_TRUE(found.contains(page)) << shown.toStdString() << " " << page.toString().toStdString();
                    for (const QUrl &page : others)
                        EXPECT_FALSE(found.contains(page)) << shown.toStdString() << " " << page.toString().toStdString();
                }
            }
            if (language != 2)
                continue;
            ASSERT_FALSE(seen.value(HelpIndex::Key(QStringLiteral("convertisseur A/N"))).isEmpty());
            const QList<QUrl> pages = pagesOf(QStringLiteral("convertisseur A/N"));
            EXPECT_TRUE(pages.contains(pageOfClass("TBTADC")));
            EXPECT_GT(pages.size(), 2);
        }
    }
}
