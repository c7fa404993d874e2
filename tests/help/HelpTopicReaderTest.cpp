// Reading a topic source: a good one gives every header entry and its
// body; a broken one is refused with the line it breaks on and why.
#include "help/HelpTopic.h"
#include <gtest/gtest.h>

namespace {

// Reads `bytes` as a topic source under the file name given and expects it to be accepted; on
// failure the reader's line and message go into the test output. The topic is returned even when
// reading fails, so later expectations fail on its fields instead of the test stopping here.
HelpTopic ReadGood(const QByteArray &bytes, const QString &name = QStringLiteral("tbtand.md"))
{
    HelpTopic topic;
    HelpTopicError error;
    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT_* macros can only be used in
    // functions returning void.
    EXPECT_TRUE(HelpTopicReader::Read(bytes, name, topic, error)) << error.line << ": " << error.message.toStdString();
    return topic;
}

} // namespace

TEST(HelpTopicReader, AGoodTopicGivesEveryEntryAndItsBody)
{
    const HelpTopic t = ReadGood("---\r\n"
                                 "title: AND gate\r\n"
                                 "help: 18500, 18501\r\n"
                                 "classes: TBTUnd, TBTUnd3\r\n"
                                 "programs: 40 30\r\n"
                                 "keywords: AND; gate ; logic\r\n"
                                 "\r\n"
                                 "section: components/logic\r\n"
                                 "order: -3\r\n"
                                 "---\r\n"
                                 "# AND gate\r\n"
                                 "Pins `E1` and `$IN`, see [OR](tbtor.md) and [web](https://example.org/x).\r\n"
                                 "\r\n"
                                 "> A message quoted\r\n"
                                 "> on two lines.\r\n"
                                 "```\r\n"
                                 "if A\r\n"
                                 "> B\r\n"
                                 "```\r\n");
    // The id is the file name "tbtand.md" without ".md".
    EXPECT_EQ(t.id, QStringLiteral("tbtand"));
    EXPECT_EQ(t.title, QStringLiteral("AND gate"));
    // Help numbers are split at commas, with the blanks after them dropped.
    EXPECT_EQ(t.helpNumbers, (QList<int>{18500, 18501}));
    EXPECT_EQ(t.helpLine, 3);
    EXPECT_EQ(t.classes, (QStringList{QStringLiteral("TBTUnd"), QStringLiteral("TBTUnd3")}));
    // "programs: 40 30" names both programs, separated by a blank, so both flags are set.
    EXPECT_TRUE(t.in40);
    EXPECT_TRUE(t.in30);
    // Keywords are split at semicolons and trimmed, so " gate " becomes "gate".
    EXPECT_EQ(t.keywords, (QStringList{QStringLiteral("AND"), QStringLiteral("gate"), QStringLiteral("logic")}));
    EXPECT_EQ(t.section, QStringLiteral("components/logic"));
    ASSERT_TRUE(t.order.has_value());
    // The order entry takes negative numbers.
    EXPECT_EQ(*t.order, -3);
    EXPECT_EQ(t.bodyLine, 11);
    // The body's CRLF line ends come back as "\n".
    EXPECT_TRUE(t.body.startsWith(QStringLiteral("# AND gate\n")));
    // Names written between backticks are returned in the order they appear in the body.
    EXPECT_EQ(HelpTopicReader::CodeNames(t.body), (QStringList{QStringLiteral("E1"), QStringLiteral("$IN")}));
    const auto links = HelpTopicReader::TopicLinks(t);
    // Only the link to "tbtor.md" counts; the https link is not a topic link. The target is given
    // without ".md".
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].target, QStringLiteral("tbtor"));
    EXPECT_EQ(links[0].line, 12);
}

// Each topic omits entries from the first test, so the values that come back are the defaults.
TEST(HelpTopicReader, DefaultsAndVariants)
{
    // No programs line: both; no help line: an introduction page; a BOM.
    const HelpTopic intro = ReadGood("\xEF\xBB\xBF---\ntitle: Der Editor\nsection: intro\n---\nText.\n",
                                     QStringLiteral("intro-editor.md"));
    EXPECT_TRUE(intro.in40 && intro.in30);
    EXPECT_TRUE(intro.helpNumbers.isEmpty());
    EXPECT_FALSE(intro.order.has_value());
    // The page name is the file name without ".md".
    EXPECT_EQ(intro.PageName(), QStringLiteral("intro-editor"));
    // A release-3.0 topic stands in for its base topic's page.
    const HelpTopic variant =
        ReadGood("---\ntitle: AND\nhelp: 18235\nprograms: 30\nsection: components/logic\n---\nText.\n",
                 QStringLiteral("tbtand-30.md"));
    // The "-30" suffix makes a variant; with "programs: 30" it is in program 30 only. Its page
    // name drops the suffix, so it takes over the page "tbtand".
    EXPECT_TRUE(variant.IsVariant30());
    EXPECT_FALSE(variant.in40);
    EXPECT_EQ(variant.PageName(), QStringLiteral("tbtand"));
}

TEST(HelpTopicReader, ABrokenTopicIsRefusedWithItsLine)
{
    // Each case gives a trace name, the file name, the source bytes, the line the error must name
    // and a text the message must contain.
    struct Case {
        const char *name;
        const char *file;
        QByteArray bytes;
        int line;
        const char *says;
    };
    const QByteArray head = "---\ntitle: T\nsection: intro\n";
    const Case cases[] = {
        {"file name", "And Gate.md", head + "---\nx\n", 0, "file name"},
        {"no header", "t.md", "# Title\n", 1, "header"},
        {"header not ended", "t.md", head + "help: 1\n", 4, "does not end"},
        {"no colon", "t.md", head + "help 1\n---\nx\n", 4, "name: value"},
        {"unknown entry", "t.md", head + "autor: me\n---\nx\n", 4, "unknown header entry \"autor\""},
        {"twice", "t.md", head + "title: U\n---\nx\n", 4, "given twice"},
        {"letters as number", "t.md", head + "help: 18a00\n---\nx\n", 4, "\"18a00\" is no help number"},
        {"negative number", "t.md", head + "help: -5\n---\nx\n", 4, "no help number"},
        {"number too large", "t.md", head + "help: 99999999999\n---\nx\n", 4, "no help number"},
        {"empty between commas", "t.md", head + "help: 1,,2\n---\nx\n", 4, "between commas"},
        {"number twice", "t.md", head + "help: 7, 7\n---\nx\n", 4, "named twice"},
        {"class name", "t.md", head + "classes: TBT And\n---\nx\n", 4, "no class name"},
        {"program", "t.md", head + "programs: 41\n---\nx\n", 4, "\"41\" is no program"},
        {"no program", "t.md", head + "programs:\n---\nx\n", 4, "no program"},
        {"order", "t.md", head + "order: first\n---\nx\n", 4, "no whole number"},
        {"section", "t.md", "---\ntitle: T\nsection: components/magic\n---\nx\n", 3, "\"components/magic\" is no section"},
        {"no title", "t.md", "---\nsection: intro\n---\nx\n", 3, "no title"},
        {"empty title", "t.md", "---\ntitle:\nsection: intro\n---\nx\n", 2, "title is empty"},
        {"no section", "t.md", "---\ntitle: T\n---\nx\n", 3, "no section"},
        {"no body", "t.md", head + "---\n \n", 4, "no text"},
        {"variant in 40", "t-30.md", head + "---\nx\n", 4, "programs: 30"},
        {"not UTF-8", "t.md", head + "---\nline\nGr\xF6\xDF" "e\n", 6, "not UTF-8"},
        {"NUL", "t.md", head + QByteArray("---\nA\0B\n", 8), 5, "NUL"},
        {"picture", "t.md", head + "---\nx\n![pic](pic.png)\n", 6, "pictures"},
        {"link to a file", "t.md", head + "---\nx\nsee [it](../../etc/passwd)\n", 6, "neither to a topic"},
        {"link to a script", "t.md", head + "---\n[run](javascript:alert(1))\n", 5, "neither to a topic"},
        {"quote cutting a paragraph", "t.md", head + "---\nFind it under \"Logic\"\n> \"Counters\".\n", 6, "quotation"},
        {"quote cutting a list item", "t.md", head + "---\n1. Place a \"Slider\" (\"Panel\"\n   > \"Analogue\").\n", 6,
         "quotation"},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE puts the case name in every failure from this iteration.
        SCOPED_TRACE(c.name);
        HelpTopic topic;
        HelpTopicError error;
        EXPECT_FALSE(HelpTopicReader::Read(c.bytes, QString::fromLatin1(c.file), topic, error));
        EXPECT_EQ(error.line, c.line);
        // The message is checked by substring, so the wording around the quoted part may change.
        EXPECT_TRUE(error.message.contains(QString::fromUtf8(c.says))) << error.message.toStdString();
    }
}

TEST(HelpTopicReader, AnOrderOfPinsIsReadInEachLanguageWithItsLine)
{
    // `lines` and `names` are parallel: entry i of each describes the i-th pin order found.
    struct Case {
        const char *name;
        const char *body;
        QList<int> lines;          // one per order found
        QList<QStringList> names;
    };
    // The names are those written in the text: a range written "`D0`, `D1`, …, `D7`" or "`D1` bis
    // `D7`" gives three names and is not expanded to D0 to D7.
    const QStringList d0to7{QStringLiteral("D0"), QStringLiteral("D1"), QStringLiteral("D7")};
    // The list ends at words other than its joining words: "then", or "; puis". A phrase without a
    // colon gives no order. Each order reports the line the phrase starts on.
    const Case cases[] = {
        {"commas, an ellipsis and a range", "| `D0` | the bits; from top to bottom: `D0`, `D1`, …, `D7`. |\n", {1}, {d0to7}},
        {"German, the phrase wrapped", "Text.\nDie Bits stehen von oben\nnach unten: `D0`, `D1` bis `D7`.\n", {2}, {d0to7}},
        {"French with a blank before the colon",
         "x\ny\nDe haut en bas\xC2\xA0: `D0`, `D1` et `D7` ; puis `E1`.\n", {3}, {d0to7}},
        {"the list ends at other words", "From top to bottom: `A`, `B` then `C`.", {1},
         {{QStringLiteral("A"), QStringLiteral("B")}}},
        {"two statements", "from top to bottom: `A` and `B`.\n\nFrom top to bottom: `Q0` to `Q3`.", {1, 3},
         {{QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("Q0"), QStringLiteral("Q3")}}},
        {"no colon: no statement", "The pins run from top to bottom in the order `D9` to `D0`.", {}, {}},
        {"the words alone", "`A` at the top, `B` at the bottom.", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<HelpTopicReader::PinOrder> orders = HelpTopicReader::PinOrders(QString::fromUtf8(c.body));
        // ASSERT_EQ stops this case before c.lines[i] or c.names[i] could be read out of range.
        ASSERT_EQ(orders.size(), c.lines.size());
        for (qsizetype i = 0; i < orders.size(); ++i) {
            EXPECT_EQ(orders[i].line, c.lines[i]);
            EXPECT_EQ(orders[i].names, c.names[i]);
        }
    }
}

// Straight quotes, German low/high quotes and French guillemets are all read. The blanks inside
// the guillemets are dropped, so "= PRT" comes back trimmed. Repeated texts are kept in order of
// appearance, and a quote that runs across a line end gives nothing.
TEST(HelpTopicReader, TheWordsOfTheProgramAreReadInEachLanguagesQuotationMarks)
{
    EXPECT_EQ(HelpTopicReader::QuotedTexts(QString::fromUtf8("| \"Options\": \"Name\", \"Editable at run-time\" |\n"
                                                             "„Optionen“: „Name“, \"OK\"\n"
                                                             "« Options » : « Nom », «\xC2\xA0" "= PRT\xC2\xA0»\n"
                                                             "\"not\nacross lines\"")),
              (QStringList{QStringLiteral("Options"), QStringLiteral("Name"), QStringLiteral("Editable at run-time"),
                           QStringLiteral("Optionen"), QStringLiteral("Name"), QStringLiteral("OK"),
                           QStringLiteral("Options"), QStringLiteral("Nom"), QStringLiteral("= PRT")}));
}
