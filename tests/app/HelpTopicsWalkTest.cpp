// Every help either program can ask for has its topic in each language:
// every registered class of sheet objects and every device (the topic
// naming the class, else that of its help number), every front panel
// element's and every other dialog's help button, and the windows' own
// help, as the walk over the program finds them; F1 in each dialog asks
// what its help button asks. A component's or device's topic names every
// pin the class has in that program (as placed from the library, in
// backticks), so that a topic stays in step with its pins. What is missing
// is also written to the build folder (help-report/missing-40.txt,
// -30.txt) for the writers.
//
// The topics say what the program shows: an order of pins a topic states
// ("from top to bottom: `D0`, `D1`") is the order in which the sheet draws
// them, and a statement of where pins stand is written that way; a topic
// of zentrova30 names no dialog row that its dialogs hide there and no
// hotkey action, as zentrova30 has none.
#include "components/logic/BT_Math.h"
#include "components/panel_io/generators/BT_Generators.h"
#include "core/model/ClassRegistry.h"
#include "core/text/Sprachen.h"
#include "help/HelpBook.h"
#include "help/HelpFiles.h"
#include "support/HelpWalk.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace {

using helpwalk::ClassEntry;


// What an entry asks for help by: its own class and number (F1, the sheet
// menu, the library's help square: a component's or device's class, whose
// topic comes first), and what its dialog's help button asks for.
struct Asked {
    int number;
    QString className; // empty: by number alone
    bool classOnly = false; // a window's dialog asking by class: its number is another topic's
};
QList<Asked> AskedFor(const ClassEntry &e)
{
    QList<Asked> asked;
    if (e.kind == ClassEntry::Component || e.kind == ClassEntry::Device)
        asked.append({e.helpNumber, e.className});
    if (e.kind == ClassEntry::Window)
        asked.append({e.helpNumber, QString()});
    if (e.dialog.opened && e.dialog.helpNumber != 0)
        asked.append({e.dialog.helpNumber, e.dialog.helpClass,
                      e.kind == ClassEntry::Window && !e.dialog.helpClass.isEmpty()});
    return asked;
}

void WriteReport(int program, const QStringList &lines)
{
    const QDir dir(QStringLiteral(ZEN_HELP_REPORT_DIR));
    QDir().mkpath(dir.path());
    QFile file(dir.filePath(QStringLiteral("missing-%1.txt").arg(program)));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// The topics of a program, read once.
const HelpBookReader::Result &TopicsOfProgram(int program)
{
    static std::map<int, HelpBookReader::Result> read;
    auto it = read.find(program);
    if (it == read.end())
        it = read.emplace(program, HelpBookReader::Read(QStringLiteral(ZEN_HELP_TOPICS_DIR), program,
                                                        QStringLiteral("help/topics/")))
                 .first;
    return it->second;
}

QString TopicPlace(int language, const HelpTopic &topic, int bodyLine)
{
    return QStringLiteral("help/topics/%1/%2.md:%3")
        .arg(HelpFiles::LanguageCode(language), topic.id)
        .arg(topic.bodyLine + bodyLine - 1);
}

// Components whose topics also describe the pins of a setting other than
// the library's, set as their dialog sets it.
struct PinSetting {
    const char *className;
    std::function<void(TBauteil &)> set;
};
const PinSetting kPinSettings[] = {
    {"TBTRandom",
     [](TBauteil &o) {
         auto &random = dynamic_cast<TBTRandom &>(o);
         random.Digital = true;
         random.Maximum = 7;
         random.ApplyMode();
     }},
    {"TBTMath", [](TBauteil &o) { dynamic_cast<TBTMath &>(o).SetFunction(TBTMath::Pol); }},
    {"TBTMath", [](TBauteil &o) { dynamic_cast<TBTMath &>(o).SetFunction(TBTMath::Cart); }},
    {"TBTMath", [](TBauteil &o) { dynamic_cast<TBTMath &>(o).SetFunction(TBTMath::Comp); }},
};

// The pins of the components and devices the walk saw, by class, in a
// language, and those of the settings above.
QHash<QString, QList<helpwalk::Pins>> PinsByClass(int program, const std::vector<ClassEntry> &entries, int language)
{
    QHash<QString, QList<helpwalk::Pins>> pins;
    for (const ClassEntry &e : entries)
        if (e.kind == ClassEntry::Component || e.kind == ClassEntry::Device)
            pins[e.className] << e.pins[size_t(language)];
    const helpwalk::ProgramScope scope(program);
    Sprachen::SetLanguageIndex(uint8_t(language));
    for (const PinSetting &setting : kPinSettings) {
        std::unique_ptr<TBauteil> object = ClassRegistry::Instance().CreateRegistered(QLatin1String(setting.className));
        if (auto *c = dynamic_cast<TIOBauteil *>(object.get())) {
            setting.set(*c);
            pins[QLatin1String(setting.className)] << helpwalk::PinsOf(*c);
        }
    }
    return pins;
}

// Where a pin stands as the sheet draws it: its side (0 left, 1 right) and
// its place from the top; side -1 when the class has no such pin.
struct DrawnAt {
    int side = -1;
    int place = -1;
};
DrawnAt DrawnPlace(const helpwalk::Pins &pins, const QString &name)
{
    if (const int at = int(pins.left.indexOf(name)); at >= 0)
        return {0, at};
    if (const int at = int(pins.right.indexOf(name)); at >= 0)
        return {1, at};
    return {};
}

// What is wrong with an order of pins stated top to bottom, against the
// pins a class draws (empty: it holds). `checked` tells whether the class
// has two of the pins named on one side, so that it says something about
// it (pins named on both sides are those of another setting).
QString PinOrderFault(const QStringList &names, const helpwalk::Pins &pins, bool &checked)
{
    QList<DrawnAt> places;
    QStringList named;
    for (const QString &name : names)
        if (const DrawnAt at = DrawnPlace(pins, name); at.side >= 0) {
            places << at;
            named << name;
        }
    checked = places.size() >= 2 && std::all_of(places.cbegin(), places.cend(),
                                                [&places](const DrawnAt &at) { return at.side == places[0].side; });
    bool holds = true;
    for (qsizetype i = 1; checked && i < places.size(); ++i)
        holds = holds && places[i].place > places[i - 1].place;
    if (holds)
        return {};
    QStringList drawn;
    for (const QStringList &side : {pins.left, pins.right})
        for (const QString &name : side)
            if (named.contains(name))
                drawn << name;
    return QStringLiteral("states %1 from top to bottom; the sheet draws %2")
        .arg(named.join(QStringLiteral(", ")), drawn.join(QStringLiteral(", ")));
}

// A part of a body that one statement stands in: a cell of a table or a
// sentence of a paragraph, with the line (of the body) it begins on.
struct TopicStatement {
    int line = 0;
    QString text;
};
QList<TopicStatement> StatementsOf(const QString &body)
{
    QList<TopicStatement> statements;
    const QStringList lines = body.split(QLatin1Char('\n'));
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?])\\s+"));
    QString paragraph;
    int paragraphLine = 0;
    const auto endParagraph = [&] {
        for (const QString &sentence : paragraph.split(sentenceEnd, Qt::SkipEmptyParts))
            statements.append({paragraphLine, sentence});
        paragraph.clear();
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('|'))) {
            endParagraph();
            for (const QString &cell : line.split(QLatin1Char('|'), Qt::SkipEmptyParts))
                statements.append({i + 1, cell});
        } else if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            endParagraph();
        } else {
            if (paragraph.isEmpty())
                paragraphLine = i + 1;
            paragraph += QLatin1Char(' ') + line;
        }
    }
    endParagraph();
    return statements;
}

// The words that place pins at the top or the bottom, by language: "at
// the top", "from top to bottom"; "`D0` oben", "das höchste Bit oben",
// "folgen unten"; "en haut", "de haut en bas" (words of motion and of
// values, "nach oben", "oben 100", "le bit le plus haut", are no places).
const QRegularExpression &PlaceWords(int language)
{
    static const std::array<QRegularExpression, helpwalk::kLanguages> words = {
        QRegularExpression(QStringLiteral("(?:`|\\b(?:Bit|Nummer|höchste[s]?|niedrigste[s]?|folgen|liegen|stehen))"
                                          "\\s*\\(?\\s*(?:ganz\\s+)?(?:oben|unten)\\b|\\bvon\\s+oben\\b"),
                           QRegularExpression::UseUnicodePropertiesOption),
        QRegularExpression(QStringLiteral("\\b(?:at\\s+the\\s+(?:top|bottom)|top\\s+to\\s+bottom|bottom\\s+to\\s+top)\\b"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\b(?:en\\s+(?:haut|bas)|du\\s+(?:haut|bas))\\b"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption),
    };
    return words[size_t(language)];
}

// Whether a class has two of the names on one side: a statement naming
// them may say how they stand.
bool NamesTwoPinsOfASide(const QStringList &names, const helpwalk::Pins &pins)
{
    int left = 0;
    int right = 0;
    for (const QString &name : names) {
        left += pins.left.contains(name);
        right += pins.right.contains(name);
    }
    return left >= 2 || right >= 2;
}

// Where a topic names the rows of a dialog: the first cells of its
// tables ("| "Options": "Name", "Editable at run-time" | ... |").
QString RowNamesOf(const QString &body)
{
    QStringList cells;
    for (const QString &line : body.split(QLatin1Char('\n'))) {
        const QStringList parts = line.trimmed().split(QLatin1Char('|'));
        if (line.trimmed().startsWith(QLatin1Char('|')) && parts.size() > 2)
            cells << parts[1];
    }
    return cells.join(QLatin1Char('\n'));
}

QString WithoutColon(const QString &text)
{
    QString t = text.trimmed();
    while (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// The page that describes an object's dialog: a component's or device's
// dialog belongs to the topic of its class, an element's to that of its
// help (else of its component), a window's dialog to that of its help.
class DialogPages {
public:
    explicit DialogPages(const QList<HelpTopic> &topics)
    {
        for (const HelpTopic &t : topics) {
            for (int n : t.helpNumbers)
                m_byNumber.insert(n, &t);
            for (const QString &c : t.classes)
                m_byClass.insert(c, &t);
        }
    }
    QString PageOf(const ClassEntry &e) const
    {
        const HelpTopic *topic = nullptr;
        if (e.kind == ClassEntry::Component || e.kind == ClassEntry::Device)
            topic = TopicOf(e.className, e.helpNumber);
        else if (e.dialog.helpNumber != 0)
            topic = TopicOf(e.dialog.helpClass, e.dialog.helpNumber);
        else if (e.kind == ClassEntry::Element)
            topic = TopicOf(e.component, e.helpNumber);
        return topic ? topic->PageName() : QString();
    }

private:
    const HelpTopic *TopicOf(const QString &className, int number) const
    {
        if (const HelpTopic *t = m_byClass.value(className))
            return t;
        return m_byNumber.value(number);
    }
    QHash<int, const HelpTopic *> m_byNumber;
    QHash<QString, const HelpTopic *> m_byClass;
};

// By page, in a language: the rows zentrova40's dialogs show that
// zentrova30's dialogs of the same objects do not show anywhere (row,
// button, list or table, without a closing colon). A page counts where
// the walk opened in zentrova30 the dialog of each of its objects that it
// opened in zentrova40 (a device whose maker's library is missing may
// show no dialog), as a topic does not say which object a row is of.
QHash<QString, QSet<QString>> RowsHiddenIn30(const std::vector<ClassEntry> &entries40, const QList<HelpTopic> &topics40,
                                             const std::vector<ClassEntry> &entries30, const QList<HelpTopic> &topics30,
                                             int language)
{
    const auto key = [](const ClassEntry &e) {
        return QStringLiteral("%1 %2 %3").arg(int(e.kind)).arg(e.className, e.component);
    };
    const DialogPages pages30(topics30);
    QSet<QString> in30;
    QHash<QString, const ClassEntry *> opened30;
    QHash<QString, QSet<QString>> shown30;
    for (const ClassEntry &e : entries30) {
        in30.insert(key(e));
        if (!e.dialog.opened)
            continue;
        opened30.insert(key(e), &e);
        QSet<QString> &shown = shown30[pages30.PageOf(e)];
        for (const QString &text : e.dialog.texts[size_t(language)])
            shown.insert(WithoutColon(text));
    }
    const DialogPages pages40(topics40);
    QHash<QString, QSet<QString>> hidden;
    QSet<QString> unknown;
    for (const ClassEntry &e : entries40) {
        const QString page = pages40.PageOf(e);
        if (!e.dialog.opened || page.isEmpty())
            continue;
        const ClassEntry *there = opened30.value(key(e));
        if (!there || pages30.PageOf(*there) != page) {
            if (in30.contains(key(e)))
                unknown.insert(page);
            continue;
        }
        for (const QString &row : e.dialog.fields[size_t(language)])
            if (!shown30.value(page).contains(WithoutColon(row)))
                hidden[page].insert(WithoutColon(row));
    }
    for (const QString &page : unknown)
        hidden.remove(page);
    return hidden;
}

} // namespace

TEST(HelpTopicsWalk, EveryHelpNumberHasATopicInEachLanguageThatNamesThePins)
{
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        const HelpBookReader::Result topics =
            HelpBookReader::Read(QStringLiteral(ZEN_HELP_TOPICS_DIR), program, QStringLiteral("help/topics/"));
        for (const HelpProblem &problem : topics.errors)
            ADD_FAILURE() << problem.Text().toStdString();
        // The topic of each number and of each class, by language.
        std::array<QMap<int, const HelpTopic *>, helpwalk::kLanguages> byNumber;
        std::array<QHash<QString, const HelpTopic *>, helpwalk::kLanguages> byClass;
        for (int l = 0; l < helpwalk::kLanguages; ++l)
            for (const HelpTopic &t : topics.topics[size_t(l)]) {
                for (int n : t.helpNumbers)
                    byNumber[size_t(l)].insert(n, &t);
                for (const QString &c : t.classes)
                    byClass[size_t(l)].insert(c, &t);
            }
        const auto topicOf = [&](int l, int number, const QString &className, bool classOnly = false) -> const HelpTopic * {
            if (const HelpTopic *t = byClass[size_t(l)].value(className))
                return t;
            return classOnly ? nullptr : byNumber[size_t(l)].value(number);
        };

        const std::vector<ClassEntry> &entries = helpwalk::WalkedOnce(program);
        ASSERT_GT(entries.size(), 100u);

        // Number -> what asks for it without finding a topic, and in which
        // languages.
        QMap<int, QStringList> askers;
        QMap<int, QSet<QString>> lacking;
        lacking[0]; // the contents
        askers[0] << QStringLiteral("the contents");
        for (int l = 0; l < helpwalk::kLanguages; ++l)
            if (!byNumber[size_t(l)].contains(0))
                lacking[0].insert(HelpFiles::LanguageCode(l));
        QStringList pinFaults;
        QStringList captionFaults;
        QStringList deafDialogs; // F1 in them asks another help than their button, or none
        for (const ClassEntry &e : entries) {
            if (e.dialog.opened && e.dialog.helpNumber != 0 && e.dialog.helpByKey != e.dialog.helpNumber)
                deafDialogs << QStringLiteral("F1 in %1 (%2 of %3) asks for %4, its help button for %5")
                                   .arg(e.dialog.className, helpwalk::KindName(e.kind), e.className)
                                   .arg(e.dialog.helpByKey)
                                   .arg(e.dialog.helpNumber);
            for (const Asked &a : AskedFor(e))
                for (int l = 0; l < helpwalk::kLanguages; ++l)
                    if (!topicOf(l, a.number, a.className, a.classOnly)) {
                        lacking[a.number].insert(HelpFiles::LanguageCode(l));
                        askers[a.number] << QStringLiteral("%1 (%2)").arg(e.className, helpwalk::KindName(e.kind));
                    }
            if (e.kind != ClassEntry::Component && e.kind != ClassEntry::Device)
                continue;
            for (int l = 0; l < helpwalk::kLanguages; ++l) {
                const HelpTopic *topic = topicOf(l, e.helpNumber, e.className);
                if (!topic)
                    continue;
                // Its library caption, its lines read as one, is in its
                // title, keywords or text: the help's search finds it.
                const QString caption = helpwalk::CaptionAsTyped(e.caption[size_t(l)]);
                if (e.kind == ClassEntry::Component && e.group >= 0 && !caption.isEmpty() &&
                    !(topic->title + QLatin1Char(' ') + topic->keywords.join(QLatin1Char(' ')) + QLatin1Char(' ') +
                      topic->body)
                         .simplified()
                         .contains(caption, Qt::CaseInsensitive))
                    captionFaults << QStringLiteral("help/topics/%1/%2.md (%3) does not name the library caption \"%4\"")
                                         .arg(HelpFiles::LanguageCode(l), topic->id, e.className, caption);
                const QStringList named = HelpTopicReader::CodeNames(topic->body);
                QStringList unnamed;
                for (const QStringList &pins : {e.pins[size_t(l)].inputs, e.pins[size_t(l)].outputs})
                    for (const QString &pin : pins)
                        if (!pin.isEmpty() && !named.contains(pin) && !unnamed.contains(pin))
                            unnamed << pin;
                if (!unnamed.isEmpty())
                    pinFaults << QStringLiteral("help/topics/%1/%2.md (%3, %4) does not name the pins %5")
                                     .arg(HelpFiles::LanguageCode(l), topic->id, e.className,
                                          helpwalk::KindName(e.kind), unnamed.join(QStringLiteral(", ")));
            }
        }
        QStringList report;
        for (auto it = lacking.cbegin(); it != lacking.cend(); ++it) {
            if (it.value().isEmpty())
                continue;
            QStringList languages(it.value().cbegin(), it.value().cend());
            languages.sort();
            QStringList who = askers.value(it.key());
            who.removeDuplicates();
            report << QStringLiteral("%1 [%2]: %3").arg(it.key()).arg(languages.join(QLatin1Char(' ')), who.join(QStringLiteral(", ")));
        }
        pinFaults.removeDuplicates();
        WriteReport(program, report + pinFaults);
        EXPECT_TRUE(report.isEmpty()) << report.size() << " help numbers of zentrova" << program
                                      << " lack a topic:\n"
                                      << report.mid(0, 40).join(QLatin1Char('\n')).toStdString();
        captionFaults.removeDuplicates();
        EXPECT_TRUE(captionFaults.isEmpty()) << captionFaults.size() << "\n"
                                             << captionFaults.mid(0, 60).join(QLatin1Char('\n')).toStdString();
        deafDialogs.removeDuplicates();
        EXPECT_TRUE(deafDialogs.isEmpty()) << deafDialogs.mid(0, 40).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(pinFaults.isEmpty()) << pinFaults.mid(0, 40).join(QLatin1Char('\n')).toStdString();
    }
}

TEST(HelpTopicsWalk, AnOrderOfPinsATopicStatesIsTheOrderTheSheetDrawsThem)
{
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        const HelpBookReader::Result &topics = TopicsOfProgram(program);
        const std::vector<ClassEntry> &entries = helpwalk::WalkedOnce(program);
        QStringList faults;
        int statedOrders = 0;
        for (int l = 0; l < helpwalk::kLanguages; ++l) {
            const QHash<QString, QList<helpwalk::Pins>> pins = PinsByClass(program, entries, l);
            for (const HelpTopic &topic : topics.topics[size_t(l)]) {
                QList<helpwalk::Pins> drawn;
                for (const QString &c : topic.classes)
                    drawn << pins.value(c);
                // Each stated order holds for every class of the topic
                // that has two of its pins, and some class has.
                for (const HelpTopicReader::PinOrder &order : HelpTopicReader::PinOrders(topic.body)) {
                    ++statedOrders;
                    bool checkedOnce = false;
                    for (qsizetype c = 0; c < drawn.size(); ++c) {
                        bool checked = false;
                        const QString fault = PinOrderFault(order.names, drawn[c], checked);
                        checkedOnce = checkedOnce || checked;
                        if (!fault.isEmpty())
                            faults << QStringLiteral("%1: %2 (%3)").arg(TopicPlace(l, topic, order.line), fault,
                                                                       topic.classes.join(QStringLiteral(", ")));
                    }
                    if (!checkedOnce)
                        faults << QStringLiteral("%1: the order %2 names no two pins of one side of a class of the topic")
                                      .arg(TopicPlace(l, topic, order.line), order.names.join(QStringLiteral(", ")));
                }
                // A statement that places two pins of a side at the top or
                // the bottom says so in the form above, which is checked.
                for (const TopicStatement &s : StatementsOf(topic.body)) {
                    if (!PlaceWords(l).match(s.text).hasMatch() || !HelpTopicReader::PinOrders(s.text).isEmpty())
                        continue;
                    const QStringList names = HelpTopicReader::CodeNames(s.text);
                    if (std::any_of(drawn.cbegin(), drawn.cend(),
                                    [&names](const helpwalk::Pins &p) { return NamesTwoPinsOfASide(names, p); }))
                        faults << QStringLiteral("%1: places pins without stating their order from top to bottom: "
                                                 "\"%2\"")
                                      .arg(TopicPlace(l, topic, s.line), s.text.trimmed());
                }
            }
        }
        faults.removeDuplicates();
        EXPECT_GT(statedOrders, 0);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << "\n" << faults.mid(0, 60).join(QLatin1Char('\n')).toStdString();
    }
}

TEST(HelpTopicsWalk, ATopicOfRelease30NamesOnlyTheRowsItsDialogsShowAndNoHotkey)
{
    const HelpBookReader::Result &topics30 = TopicsOfProgram(30);
    const HelpBookReader::Result &topics40 = TopicsOfProgram(40);
    const std::vector<ClassEntry> &entries40 = helpwalk::WalkedOnce(40);
    const std::vector<ClassEntry> &entries30 = helpwalk::WalkedOnce(30);
    // The hotkey actions zentrova40's elements offer and zentrova30's do
    // not (it has no hotkeys).
    QSet<QString> hotkeyActions;
    for (const ClassEntry &e : entries40)
        for (const QString &action : e.hotkeyActions)
            hotkeyActions.insert(action.trimmed());
    for (const ClassEntry &e : entries30)
        for (const QString &action : e.hotkeyActions)
            hotkeyActions.remove(action.trimmed());
    ASSERT_TRUE(hotkeyActions.contains(QStringLiteral("= PRT")));
    QStringList faults;
    for (int l = 0; l < helpwalk::kLanguages; ++l) {
        const QHash<QString, QSet<QString>> hiddenRows = RowsHiddenIn30(
            entries40, topics40.topics[size_t(l)], entries30, topics30.topics[size_t(l)], l);
        if (l == 1) {
            EXPECT_TRUE(hiddenRows.value(QStringLiteral("tbtemailsenden")).contains(QStringLiteral("Editable at run-time")));
        }
        for (const HelpTopic &topic : topics30.topics[size_t(l)]) {
            const QSet<QString> hidden = hiddenRows.value(topic.PageName());
            QStringList named;
            for (const QString &quoted : HelpTopicReader::QuotedTexts(RowNamesOf(topic.body)))
                if (hidden.contains(WithoutColon(quoted)) && !named.contains(quoted))
                    named << quoted;
            for (const QString &quoted : HelpTopicReader::QuotedTexts(topic.body))
                if (hotkeyActions.contains(quoted.trimmed()) && !named.contains(quoted))
                    named << quoted;
            if (!named.isEmpty())
                faults << QStringLiteral("help/topics/%1/%2.md names what zentrova30 does not show: %3")
                              .arg(HelpFiles::LanguageCode(l), topic.id, named.join(QStringLiteral(", ")));
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << "\n" << faults.mid(0, 60).join(QLatin1Char('\n')).toStdString();
}
