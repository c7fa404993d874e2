// The topics of a folder made into each program's books: the pages of the
// program's topics, the release-3.0 variants in place of their base
// topics, the contents by section, the index; and the faults that stop the
// build named with their file and line.
#include "help/HelpBook.h"
#include "help/HelpGenerator.h"
#include "help/HelpIndex.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace {

const QString kFixture = QStringLiteral(ZEN_HELP_FIXTURE_DIR);

const HelpPage *PageOf(const HelpBook &book, const QString &name)
{
    for (const HelpPage &p : book.pages)
        if (p.name == name)
            return &p;
    return nullptr;
}

QStringList Titles(const QList<HelpContentsEntry> &entries)
{
    QStringList titles;
    for (const HelpContentsEntry &e : entries)
        titles << e.title;
    return titles;
}

// A topics folder of its own: files by path below it.
class TopicsFolder {
public:
    void Write(const QString &path, const QByteArray &bytes)
    {
        const QString full = QDir(m_dir.path()).filePath(path);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The same topic in the three languages.
    void WriteAll(const QString &name, const QByteArray &bytes)
    {
        for (const char *l : {"de", "en", "fr"})
            Write(QStringLiteral("%1/%2").arg(QLatin1String(l), name), bytes);
    }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

QByteArray Topic(const char *title, const char *help, const char *more = "", const char *body = "Text.\n")
{
    return QByteArray("---\ntitle: ") + title + "\nhelp: " + help + "\nsection: components/logic\n" + more + "---\n" +
           body;
}

// Two words of a book's language and whether they are one word.
struct WordPair {
    int language;
    const char *a;
    const char *b;
    bool same;
};

// Two words that are one word or not, both ways, and as the index makes
// them of two pages: one entry with both pages, or two entries.
void ExpectOneEntryOrTwo(const WordPair &pair)
{
    SCOPED_TRACE(std::string(pair.a) + " / " + pair.b + " in language " + std::to_string(pair.language));
    const int language = pair.language;
    const bool same = pair.same;
    const QString a = QString::fromUtf8(pair.a);
    const QString b = QString::fromUtf8(pair.b);
    EXPECT_EQ(HelpIndex::SameWord(a, b, language), same);
    EXPECT_EQ(HelpIndex::SameWord(b, a, language), same);
    QList<HelpPage> pages(2);
    pages[0].name = QStringLiteral("p");
    pages[0].title = QStringLiteral("P");
    pages[0].keywords = QStringList{a};
    pages[1].name = QStringLiteral("q");
    pages[1].title = QStringLiteral("Q");
    pages[1].keywords = QStringList{b};
    const QList<HelpIndexEntry> index = HelpIndex::Make(pages, language);
    EXPECT_EQ(index.size(), same ? 3 : 4);
    const bool joined = std::any_of(index.cbegin(), index.cend(), [](const HelpIndexEntry &e) {
        return e.pages == QStringList{QStringLiteral("p"), QStringLiteral("q")};
    });
    EXPECT_EQ(joined, same);
}

} // namespace

TEST(HelpBook, EachProgramGetsItsTopicsAndTheVariantsOfRelease30)
{
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        const HelpBookReader::Result r = HelpBookReader::Read(kFixture, program, QStringLiteral("topics/"));
        ASSERT_TRUE(r.Ok()) << r.errors.value(0).Text().toStdString();
        EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join(QLatin1Char('\n')).toStdString();
        for (int l = 0; l < 3; ++l) {
            const HelpBook &book = r.books[size_t(l)];
            EXPECT_EQ(book.language, l);
            // The format dialog belongs to release 4.0 alone; the AND gate has
            // a page of each program, the variant's text in release 3.0.
            EXPECT_EQ(PageOf(book, QStringLiteral("dlg-format")) != nullptr, program == 40);
            const HelpPage *gate = PageOf(book, QStringLiteral("tbtand"));
            ASSERT_TRUE(gate);
            EXPECT_EQ(gate->helpNumbers, QList<int>{18235});
            const bool variantText = gate->html.contains(QStringLiteral("Zahlenfeld")) ||
                                     gate->html.contains(QStringLiteral("number field")) ||
                                     gate->html.contains(QStringLiteral("champ numérique"));
            EXPECT_EQ(variantText, program == 30);
            EXPECT_FALSE(PageOf(book, QStringLiteral("tbtand-30")));
        }
        // The start page is the topic of help number 0, titled in its language.
        EXPECT_EQ(r.books[0].contents.title, QStringLiteral("Inhalt"));
        EXPECT_EQ(r.books[1].contents.title, QStringLiteral("Contents"));
        EXPECT_EQ(r.books[2].contents.page, QStringLiteral("contents"));
    }
}

TEST(HelpBook, TheContentsHoldTheSectionsInTheirLanguageAndOrder)
{
    const HelpBookReader::Result r = HelpBookReader::Read(kFixture, 40, QString());
    ASSERT_TRUE(r.Ok());
    const HelpContentsEntry &de = r.books[0].contents;
    EXPECT_EQ(Titles(de.children),
              (QStringList{QStringLiteral("Bauteile"), QStringLiteral("Hardware"), QStringLiteral("Dialoge")}));
    EXPECT_EQ(Titles(de.children[0].children), (QStringList{QStringLiteral("Logik"), QStringLiteral("Quellen und Zeitgeber")}));
    ASSERT_FALSE(de.children[0].children.isEmpty());
    const HelpContentsEntry &logic = de.children[0].children[0];
    EXPECT_EQ(logic.title, QStringLiteral("Logik"));
    EXPECT_EQ(Titles(logic.children), (QStringList{QStringLiteral("AND"), QStringLiteral("RS-FlipFlop")}));
    EXPECT_EQ(Titles(r.books[2].contents.children),
              (QStringList{QStringLiteral("Composants"), QStringLiteral("Matériel"), QStringLiteral("Boîtes de dialogue")}));
    // Every entry of the contents opens a page of the book.
    std::function<void(const HelpContentsEntry &)> check = [&](const HelpContentsEntry &e) {
        EXPECT_TRUE(PageOf(r.books[0], e.page)) << e.page.toStdString();
        for (const HelpContentsEntry &child : e.children)
            check(child);
    };
    check(de);
}

TEST(HelpBook, APageIsItsTopicAsHtmlWithLinksToPages)
{
    const HelpBookReader::Result r = HelpBookReader::Read(kFixture, 40, QString());
    ASSERT_TRUE(r.Ok());
    const HelpPage *start = PageOf(r.books[0], QStringLiteral("contents"));
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->html.contains(QStringLiteral("<title>Inhalt</title>")));
    EXPECT_TRUE(start->html.contains(QStringLiteral("href=\"tbtrsff.html\"")));
    const HelpPage *flipFlop = PageOf(r.books[0], QStringLiteral("tbtrsff"));
    ASSERT_TRUE(flipFlop);
    // The table of pins is a table.
    EXPECT_TRUE(flipFlop->html.contains(QStringLiteral("<table")));
    EXPECT_TRUE(flipFlop->html.contains(QStringLiteral("Rücksetzen")));
    // The index: the title with the help number's identifier, the keywords.
    const QByteArray project = HelpGenerator::Project(r.books[0], QStringLiteral("Zentrova40"));
    EXPECT_TRUE(project.contains("<namespace>org.zentrova.zentrova40.de</namespace>"));
    EXPECT_TRUE(project.contains("<keyword name=\"RS-FlipFlop\" id=\"help-18300\" ref=\"tbtrsff.html\"/>"));
    EXPECT_TRUE(project.contains("<keyword name=\"Speicher\" ref=\"tbtrsff.html\"/>"));
    // A class's topic is found by the class.
    EXPECT_TRUE(project.contains("<keyword name=\"RS-FlipFlop\" id=\"class-TBTRSFF\" ref=\"tbtrsff.html\"/>"));
    EXPECT_TRUE(project.contains("<keyword name=\"Port-READ\" id=\"class-TrPort\" ref=\"trport.html\"/>"));
    EXPECT_TRUE(project.contains("<file>section-components-logic.html</file>"));
}

TEST(HelpBook, WithoutAContentsTopicTheStartPageListsTheSections)
{
    TopicsFolder folder;
    folder.WriteAll(QStringLiteral("tbtor.md"), Topic("OR", "18240"));
    const HelpBookReader::Result r = HelpBookReader::Read(folder.Path(), 40, QString());
    ASSERT_TRUE(r.Ok());
    const HelpPage *start = PageOf(r.books[1], r.books[1].contents.page);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->title, QStringLiteral("Contents"));
    EXPECT_EQ(start->helpNumbers, QList<int>{0});
    EXPECT_TRUE(start->html.contains(QStringLiteral("Components")));
}

TEST(HelpBook, FaultsAcrossTopicsAreNamedWithFileAndLine)
{
    struct Case {
        const char *name;
        std::function<void(TopicsFolder &)> write;
        int program;
        const char *file;
        int line;
        const char *says;
    };
    const Case cases[] = {
        {"a help number twice",
         [](TopicsFolder &f) {
             f.WriteAll(QStringLiteral("a.md"), Topic("A", "100"));
             f.WriteAll(QStringLiteral("b.md"), Topic("B", "200, 100"));
         },
         40, "t/de/b.md", 3, "help number 100 is answered by t/de/a.md"},
        {"a link to no topic",
         [](TopicsFolder &f) { f.WriteAll(QStringLiteral("a.md"), Topic("A", "100", "", "One.\nSee [B](b.md).\n")); },
         40, "t/de/a.md", 7, "\"b.md\" goes to no topic"},
        {"a link to a topic of the other program",
         [](TopicsFolder &f) {
             f.WriteAll(QStringLiteral("a.md"), Topic("A", "100", "", "See [B](b.md).\n"));
             f.WriteAll(QStringLiteral("b.md"), Topic("B", "200", "programs: 40\n"));
         },
         30, "t/de/a.md", 6, "zentrova30"},
        {"a variant beside a base in both programs",
         [](TopicsFolder &f) {
             f.WriteAll(QStringLiteral("a.md"), Topic("A", "100"));
             f.WriteAll(QStringLiteral("a-30.md"), Topic("A", "100", "programs: 30\n"));
         },
         30, "t/de/a.md", 0, "same page as t/de/a-30.md"},
        {"a class named twice",
         [](TopicsFolder &f) {
             f.WriteAll(QStringLiteral("a.md"), Topic("A", "100", "classes: TBTA, TBTB\n"));
             f.WriteAll(QStringLiteral("b.md"), Topic("B", "200", "classes: TBTB\n"));
         },
         30, "t/de/b.md", 5, "class TBTB is named by t/de/a.md"},
        {"a broken topic",
         [](TopicsFolder &f) { f.WriteAll(QStringLiteral("a.md"), "---\ntitle: A\nhelp: x\n---\nText\n"); }, 40,
         "t/de/a.md", 3, "no help number"},
        {"something else in a language folder",
         [](TopicsFolder &f) { f.Write(QStringLiteral("de/notes.txt"), "x"); }, 40, "t/de/notes.txt", 0,
         "only topics"},
        {"another folder", [](TopicsFolder &f) { f.Write(QStringLiteral("it/a.md"), "x"); }, 40, "t/it", 0,
         "only de/, en/ and fr/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TopicsFolder folder;
        c.write(folder);
        const HelpBookReader::Result r = HelpBookReader::Read(folder.Path(), c.program, QStringLiteral("t/"));
        ASSERT_FALSE(r.Ok());
        const HelpProblem &first = r.errors.first();
        EXPECT_EQ(first.file, QString::fromLatin1(c.file));
        EXPECT_EQ(first.line, c.line);
        EXPECT_TRUE(first.message.contains(QString::fromUtf8(c.says))) << first.message.toStdString();
        EXPECT_TRUE(first.Text().startsWith(QString::fromLatin1(c.file))) << first.Text().toStdString();
    }
}

TEST(HelpBook, ATopicMissingInALanguageIsAWarningOnly)
{
    TopicsFolder folder;
    folder.WriteAll(QStringLiteral("a.md"), Topic("A", "100"));
    folder.Write(QStringLiteral("de/b.md"), Topic("B", "200"));
    const HelpBookReader::Result r = HelpBookReader::Read(folder.Path(), 40, QString());
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.warnings, QStringList{QStringLiteral("b.md is written in de only")});
    EXPECT_TRUE(PageOf(r.books[0], QStringLiteral("b")));
    EXPECT_FALSE(PageOf(r.books[1], QStringLiteral("b")));
}

// Words that differ only by case, hyphens, blanks or slashes are one entry
// of the index, leading to the pages of every spelling and shown in the
// spelling most pages use; other signs keep words apart.
TEST(HelpBook, TheIndexHasOneEntryPerWordWithoutRegardToCaseHyphensBlanksAndSlashes)
{
    TopicsFolder folder;
    folder.WriteAll(QStringLiteral("a.md"), Topic("Alpha", "100", "keywords: Foo; Gate\n"));
    folder.WriteAll(QStringLiteral("b.md"), Topic("Beta", "200", "keywords: foo; FOO\n"));
    folder.WriteAll(QStringLiteral("c.md"), Topic("foo", "300", "keywords: GATE\n"));
    folder.WriteAll(QStringLiteral("d.md"),
                    Topic("Delta", "400", "keywords: mono-flop; Plotteur X/Y; change-over switch; A+B; stopwatch\n"));
    folder.WriteAll(QStringLiteral("e.md"),
                    Topic("Epsilon", "500", "keywords: monoflop; plotteur XY; changeover switch; AB; stopwatch\n"));
    folder.WriteAll(QStringLiteral("f.md"), Topic("Phi", "600", "keywords: Mono flop; A/D-Wandler; AD-Wandler\n"));
    folder.WriteAll(QStringLiteral("g.md"), Topic("Stop watch", "700", "keywords: monoflop\n"));
    const HelpBookReader::Result r = HelpBookReader::Read(folder.Path(), 40, QString());
    ASSERT_TRUE(r.Ok());
    const auto pages = [](std::initializer_list<const char *> names) {
        QStringList list;
        for (const char *n : names)
            list << QString::fromLatin1(n);
        return list;
    };
    for (const HelpBook &book : r.books) {
        SCOPED_TRACE(book.language);
        QHash<QString, HelpIndexEntry> byKey;
        for (const HelpIndexEntry &e : book.index) {
            EXPECT_FALSE(byKey.contains(HelpIndex::Key(e.keyword))) << e.keyword.toStdString();
            byKey.insert(HelpIndex::Key(e.keyword), e);
        }
        const auto entry = [&byKey](const char *word) { return byKey.value(HelpIndex::Key(QString::fromUtf8(word))); };
        // "foo": two pages spell it so, one "Foo", one "FOO"; the title of c joins
        // the keywords of a and b.
        EXPECT_EQ(byKey.value(QStringLiteral("foo")),
                  (HelpIndexEntry{QStringLiteral("foo"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}}));
        // Spellings used equally often: the first in sort order.
        EXPECT_EQ(byKey.value(QStringLiteral("gate")),
                  (HelpIndexEntry{QStringLiteral("GATE"), {QStringLiteral("a"), QStringLiteral("c")}}));
        EXPECT_EQ(byKey.value(QStringLiteral("alpha")).pages, QStringList{QStringLiteral("a")});
        // Hyphens, blanks and slashes: one entry, the spelling most pages use.
        EXPECT_EQ(entry("mono-flop"), (HelpIndexEntry{QStringLiteral("monoflop"), pages({"d", "e", "f", "g"})}));
        EXPECT_EQ(entry("plotteur XY"), (HelpIndexEntry{QStringLiteral("Plotteur X/Y"), pages({"d", "e"})}));
        EXPECT_EQ(entry("changeover switch"),
                  (HelpIndexEntry{QStringLiteral("change-over switch"), pages({"d", "e"})}));
        EXPECT_EQ(entry("AD-Wandler"), (HelpIndexEntry{QStringLiteral("A/D-Wandler"), pages({"f"})}));
        EXPECT_EQ(entry("Stop watch"), (HelpIndexEntry{QStringLiteral("stopwatch"), pages({"d", "e", "g"})}));
        // Other signs keep words apart.
        EXPECT_EQ(entry("A+B").pages, pages({"d"}));
        EXPECT_EQ(entry("AB").pages, pages({"e"}));
        for (const char *gone : {"mono-flop", "Mono flop", "plotteur XY", "changeover switch", "AD-Wandler", "Stop watch"})
            EXPECT_FALSE(std::any_of(book.index.cbegin(), book.index.cend(),
                                     [gone](const HelpIndexEntry &e) { return e.keyword == QString::fromUtf8(gone); }))
                << gone;
        // The help project writes every entry under its one spelling; the
        // title keeps the identifier of its help number.
        const QByteArray project = HelpGenerator::Project(book, QStringLiteral("Zentrova40"));
        EXPECT_TRUE(project.contains("<keyword name=\"foo\" ref=\"a.html\"/>"));
        EXPECT_TRUE(project.contains("<keyword name=\"foo\" ref=\"b.html\"/>"));
        EXPECT_TRUE(project.contains("<keyword name=\"foo\" id=\"help-300\" ref=\"c.html\"/>"));
        EXPECT_TRUE(project.contains("<keyword name=\"GATE\" ref=\"a.html\"/>"));
        EXPECT_TRUE(project.contains("<keyword name=\"Alpha\" id=\"help-100\" ref=\"a.html\"/>"));
        EXPECT_TRUE(project.contains("<keyword name=\"stopwatch\" ref=\"d.html\"/>"));
        EXPECT_TRUE(project.contains("<keyword name=\"stopwatch\" id=\"help-700\" ref=\"g.html\"/>"));
        EXPECT_TRUE(project.contains("<keyword name=\"monoflop\" ref=\"f.html\"/>"));
        EXPECT_FALSE(project.contains("name=\"Foo\"")) << project.toStdString();
        EXPECT_FALSE(project.contains("name=\"Gate\"")) << project.toStdString();
        EXPECT_FALSE(project.contains("name=\"Stop watch\"")) << project.toStdString();
        EXPECT_FALSE(project.contains("name=\"mono-flop\"")) << project.toStdString();
        EXPECT_EQ(QString::fromUtf8(project).count(QRegularExpression(QStringLiteral("<keyword [^>]*ref=\"b.html\""))),
                  2); // its title and "foo", once
    }
}

// Spellings of one word are one entry: "ß" written for "ss", a trailing
// "...", a plural ending of the book's language (also in brackets); words
// that only look alike stay apart.
TEST(HelpIndex, SpellingsOfOneWordAreTheSameWordAndLookAlikesAreNot)
{
    const WordPair cases[] = {
        // German
        {0, "Anschluß", "Anschluss", true},
        {0, "Anschlußbelegung", "Anschlussbelegung", true},
        {0, "Karte", "Karten", true},
        {0, "Steuerleitung", "Steuerleitungen", true},
        {0, "Bauteil", "Bauteile", true},
        {0, "Impuls", "Impulse", true},
        {0, "Regel", "Regeln", true},
        {0, "Makro", "Makros", true},
        {0, "Eingang", "Eingänge", true},           // an umlaut with "-e"
        {0, "Kanal", "Kanäle", true},
        {0, "Anschluß", "Anschlüsse", true},
        {0, "Ton", "Töne", true},                   // the umlaut within the first three letters
        {0, "Mantel", "Mäntel", true},              // an umlaut alone after "-el"
        {0, "Zahl", "Zähler", false},               // "-er" after an umlaut: another word
        // An umlaut alone after "-en" or "-er": other words, not plurals.
        {0, "Drucken", "Drücken", false},
        {0, "Zahlen", "Zählen", false},
        {0, "Wagen", "Wägen", false},
        {0, "Zahler", "Zähler", false},
        // "ß" as written: its plural keeps it.
        {0, "Maß", "Maße", true},
        {0, "Fuß", "Füße", true},
        {0, "Bus", "Busse", true},                  // "-se" after "-s"
        {0, "Ergebnis", "Ergebnisse", true},
        {0, "Eingang", "eingänge", false},          // no capital, no noun
        {0, "Baum", "Bäume", true},                 // the umlaut of "au" is "äu"
        // Look-alikes: different things.
        {0, "Messwert speichern", "Messwerte speichern", false}, // sample and hold; the data recorder
        {0, "Maß", "Masse", false},                              // a measure; ground
        {0, "Optionen...", "Optionen", true},
        {0, "Drucken\u2026", "drucken", true},
        {0, "Wert(e)", "Werte", true},
        {0, "Maße", "Masse", false},             // "ß" after a long vowel stays
        {0, "Speicher", "speichern", false},     // a verb, no plural
        {0, "Zoom", "zoomen", false},
        {0, "Programmstart", "Programm starten", false},
        {0, "Pi", "Pin", false},                 // too short to carry an ending
        {0, "Karte", "Kartei", false},
        {0, "Taktgenerator0,1s...1000s", "Taktgenerator0,1s", false}, // dots within a word
        // English
        {1, "control line", "control lines", true},
        {1, "clock", "clocks", true},
        {1, "Switch", "switches", true},
        {1, "bus", "buses", true},
        {1, "Print...", "print", true},
        {1, "input(s)", "inputs", true},
        {1, "sin", "sine", false},
        {1, "bit", "bites", false},
        {1, "Karte", "Karten", false}, // a German ending in the English book
        {1, "gas", "gass", false},
        {1, "scale", "scales", false},          // a meter's scale; the balances
        {1, "Source", "sources", false},        // a card's current source; the signal sources
        {1, "Parameter", "parameters", false},  // the serial line's settings; a started program's
        {1, "Parameters", "parameters", true},  // the same key: one word
        // French
        {2, "afficheur de chiffre(s)", "afficheur de chiffres", true},
        {2, "afficheur de chiffre", "afficheurs de chiffres", true},
        {2, "niveau", "niveaux", true},
        {2, "canal", "canaux", true},               // "-aux" for "-al"
        {2, "signal", "signaux", true},
        {2, "Canal", "Canaux", true},
        {2, "bal", "baux", false},                  // too short
        {2, "Horloge", "horloges", true},
        {2, "Enregistrer...", "enregistrer", true},
        {2, "port", "porte", false},
        {2, "tau", "taux", false},
        {2, "bit", "bix", false},
        {2, "afficheur de chiffres", "afficheur de nombres", false},
        {2, "Source", "sources", false},
    };
    for (const WordPair &c : cases)
        ExpectOneEntryOrTwo(c);
}

// German plurals in "-er" ("Bild", "Bilder") and English ones in "-ies"
// for "-y" after a consonant ("property", "properties") join their
// singulars; a caption with its apostrophe written as "´" or "’" is the one
// written with "'". Look-alikes stay apart: a noun and the agent noun made
// of it ("Druck", pressure, and "Drucker", the printer; "Teil" and
// "Teiler"), "-er" after an umlaut ("Zahl", "Zähler"), "-ies" after a
// vowel ("key"), and an apostrophe left out.
TEST(HelpIndex, PluralsInErAndIesAndCaptionsWithAnyApostropheAreOneEntry)
{
    const WordPair cases[] = {
        {0, "Bild", "Bilder", true},
        {0, "Feld", "Felder", true},
        {0, "Licht", "Lichter", true},
        {0, "Ersatzbild", "Ersatzbilder", true},
        {0, "Bild", "bilder", false},           // no capital, no noun
        {0, "Druck", "Drucker", false},         // pressure; the printer
        {0, "Teil", "Teiler", false},           // a part; a divider
        {0, "Vergleich", "Vergleicher", false}, // a comparison; the comparator
        {0, "Zahl", "Zähler", false},           // "-er" after an umlaut
        {0, "Speicher", "Speicherer", false},   // no "-er" after "-er"
        {0, "Kamera", "Kameraer", false},       // nor after a vowel
        {1, "property", "properties", true},
        {1, "frequency", "frequencies", true},
        {1, "Frequency counter", "frequencies counter", true},
        {1, "copy", "copies", true},
        {1, "key", "keys", true},
        {1, "key", "keies", false},             // "-ies" only after a consonant
        {1, "delay", "delaies", false},
        {2, "décodeur d'adresses", "Décodeur d´adresses", true},
        {2, "barre d'outils", "barre d’outils", true},
        {2, "Carte d´extension", "carte d'extension", true},
        {1, "manufacturer's library", "manufacturer´s library", true},
        {2, "décodeur d'adresses", "décodeur dadresses", false},
    };
    for (const WordPair &c : cases)
        ExpectOneEntryOrTwo(c);
    // Typed into the filter with any apostrophe, or as the plural, the
    // entry is found and selected.
    const QStringList french{QString::fromUtf8("Décodeur d´adresses"), QString::fromUtf8("Décodeur 2 à 4")};
    for (const char *typed : {"décodeur d'adresses", "décodeur d’adresses", "d'adresses"}) {
        SCOPED_TRACE(typed);
        const HelpIndex::Found found = HelpIndex::Filter(french, QString::fromUtf8(typed), 2);
        EXPECT_EQ(found.entries, QStringList{french[0]});
    }
    const HelpIndex::Found bilder =
        HelpIndex::Filter({QStringLiteral("Bild"), QStringLiteral("Bildschirm"), QStringLiteral("Drucker")},
                          QStringLiteral("Bilder"), 0);
    EXPECT_EQ(bilder.entries, QStringList{QStringLiteral("Bild")});
    EXPECT_TRUE(HelpIndex::Filter({QStringLiteral("Druck")}, QStringLiteral("Drucker"), 0).entries.isEmpty());
}

// A word typed without its marks is the written word with them, also in
// its other spellings; a mark typed is one written.
TEST(HelpIndex, AWordTypedWithoutItsUmlautOrAccentIsTheWordWithIt)
{
    const struct {
        int language;
        const char *written;
        const char *typed;
        bool same;
    } cases[] = {
        {0, "Zähler", "Zaehler", true},
        {0, "Zähler", "Zahler", true},
        {0, "Zähler", "zaehler", true},
        {0, "Füße", "Fuesse", true},
        {0, "Fuß", "Fuss", true},
        {0, "Kanal", "Kanaele", true},       // the plural typed without its umlaut
        {0, "Eingang", "Eingaenge", true},
        {0, "Kanäle", "Kanal", true},
        {0, "Drucken", "Drücken", false},    // the umlaut typed: another word
        {0, "Zahlen", "Zählen", false},
        {0, "Zahl", "Zaehler", false},
        {0, "Maß", "Masse", false},          // look-alikes stay apart when typed too
        {2, "entrée", "entree", true},
        {2, "Entrées analogiques", "entree analogique", true},
        {2, "Démultiplexeur", "demultiplexeur", true},
        {2, "canal", "canaux", true},
        {2, "entree", "entrée", false},      // an accent typed is written
        {1, "Zähler", "Zaehler", true},      // the marks of any language
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.written) + " / " + c.typed + " in language " + std::to_string(c.language));
        EXPECT_EQ(HelpIndex::SameWord(QString::fromUtf8(c.written), QString::fromUtf8(c.typed), c.language,
                                      HelpIndex::Given::AsTyped),
                  c.same);
    }
}

// The index filter on a hand-made list: a word typed without its marks
// finds and selects what it finds with them; different words that differ
// by an umlaut stay apart.
TEST(HelpIndex, TheFilterFindsAWordTypedWithoutItsMarksAndKeepsWordsOfAnotherUmlautApart)
{
    const QStringList entries{QStringLiteral("Drucken"), QString::fromUtf8("Drücken"), QStringLiteral("Druckvorschau"),
                              QString::fromUtf8("Frequenzzähler"), QStringLiteral("Zahl"), QStringLiteral("Zahlen"),
                              QString::fromUtf8("Zähler"), QString::fromUtf8("Zählen")};
    const QStringList withoutDruecken = [&entries] {
        QStringList e = entries;
        e.removeAll(QString::fromUtf8("Drücken"));
        e << QString::fromUtf8("Drücken der Taste");
        return e;
    }();
    const struct {
        const QStringList &entries;
        const char *typed;
        std::vector<const char *> found;
        const char *selected;
    } cases[] = {
        {entries, "Drücken", {"Drücken"}, "Drücken"},
        {entries, "Drück", {"Drücken"}, "Drücken"},
        {entries, "Druecken", {"Drücken"}, "Drücken"},
        {entries, "Drucken", {"Drucken", "Drücken"}, "Drucken"},
        {withoutDruecken, "Drücken", {"Drücken der Taste"}, "Drücken der Taste"},
        {entries, "Zaehler", {"Zähler", "Frequenzzähler"}, "Zähler"},
        {entries, "Zähler", {"Zähler", "Frequenzzähler"}, "Zähler"},
        {entries, "Zählen", {"Zählen"}, "Zählen"},
        {entries, "Zahlen", {"Zahl", "Zahlen", "Zählen"}, "Zahlen"}, // its singular, and the word typed without marks
        {entries, "Zaehlen", {"Zählen"}, "Zählen"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const HelpIndex::Found found = HelpIndex::Filter(c.entries, QString::fromUtf8(c.typed), 0);
        QStringList expected;
        for (const char *e : c.found)
            expected << QString::fromUtf8(e);
        EXPECT_EQ(found.entries, expected);
        EXPECT_EQ(found.entries.value(found.current), QString::fromUtf8(c.selected));
    }
}

// The index of a book holds each word once with the topics of all its
// spellings, shown as most topics spell it; the help project writes the
// title's identifiers under the entry whose spelling differs from it.
TEST(HelpBook, TheIndexJoinsSpellingsByEszettDotsAndPluralEndings)
{
    TopicsFolder folder;
    folder.Write(QStringLiteral("de/a.md"), Topic("Anschluß", "100", "keywords: Karten; Speicher\n"));
    folder.Write(QStringLiteral("de/b.md"), Topic("Beta", "200", "keywords: Anschluß; Karte; speichern\n"));
    folder.Write(QStringLiteral("de/c.md"), Topic("Gamma", "300", "keywords: Anschluss; Karten; Optionen...\n"));
    folder.Write(QStringLiteral("en/a.md"), Topic("Control lines", "100", "keywords: clock\n"));
    folder.Write(QStringLiteral("en/b.md"), Topic("Beta", "200", "keywords: control line; clocks\n"));
    folder.Write(QStringLiteral("en/c.md"), Topic("Gamma", "300", "keywords: control line; Options...\n"));
    folder.Write(QStringLiteral("fr/a.md"), Topic("Alpha", "100", "keywords: afficheur de chiffre(s)\n"));
    folder.Write(QStringLiteral("fr/b.md"), Topic("Beta", "200", "keywords: afficheur de chiffres\n"));
    folder.Write(QStringLiteral("fr/c.md"), Topic("Gamma", "300", "keywords: afficheur de chiffres; Options\n"));
    const HelpBookReader::Result r = HelpBookReader::Read(folder.Path(), 40, QString());
    ASSERT_TRUE(r.Ok()) << r.errors.value(0).Text().toStdString();
    // The entries of the topics' pages (not those of the contents' pages).
    const auto entries = [](const HelpBook &book) {
        const QStringList topics{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QStringList shown;
        for (const HelpIndexEntry &e : book.index)
            if (std::all_of(e.pages.cbegin(), e.pages.cend(), [&topics](const QString &p) { return topics.contains(p); }))
                shown << e.keyword + QLatin1Char(':') + e.pages.join(QLatin1Char(','));
        return shown;
    };
    EXPECT_EQ(entries(r.books[0]), (QStringList{QStringLiteral("Anschluß:a,b,c"), QStringLiteral("Beta:b"),
                                                QStringLiteral("Gamma:c"), QStringLiteral("Karten:a,b,c"),
                                                QStringLiteral("Optionen...:c"), QStringLiteral("Speicher:a"),
                                                QStringLiteral("speichern:b")}));
    EXPECT_EQ(entries(r.books[1]),
              (QStringList{QStringLiteral("Beta:b"), QStringLiteral("clock:a,b"), QStringLiteral("control line:a,b,c"),
                           QStringLiteral("Gamma:c"), QStringLiteral("Options...:c")}));
    EXPECT_EQ(entries(r.books[2]),
              (QStringList{QStringLiteral("afficheur de chiffres:a,b,c"), QStringLiteral("Alpha:a"),
                           QStringLiteral("Beta:b"), QStringLiteral("Gamma:c"), QStringLiteral("Options:c")}));
    // The title "Control lines" is the entry "control line": its help number
    // goes with it.
    const QByteArray project = HelpGenerator::Project(r.books[1], QStringLiteral("Zentrova40"));
    EXPECT_TRUE(project.contains("<keyword name=\"control line\" id=\"help-100\" ref=\"a.html\"/>"))
        << project.toStdString();
    EXPECT_TRUE(project.contains("<keyword name=\"control line\" ref=\"c.html\"/>"));
    EXPECT_FALSE(project.contains("name=\"Control lines\""));
}
