/*
 * Reads each language folder's Markdown topic files, checks them and builds one help book per
 * language for one program. Read gathers topics through ReadLanguage, flags stray entries at the
 * topics root and warns about topics missing in a language. It then keeps each language's topics
 * of the program and hands them to MakeBook. MakeBook rejects duplicate pages, help numbers and
 * class names and checks links. It turns each topic into a page, then builds the contents tree
 * from the sections, adds generated section and start pages and makes the index. Every problem
 * goes into one shared error list instead of stopping the run.
 */
#include "help/HelpBook.h"
#include "help/HelpFiles.h"
#include "help/HelpPages.h"
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <algorithm>

QString HelpProblem::Text() const
{
    // With a line the text reads "de/and.md:12: error: …"; a line of 0 drops the number:
    // "de/and.md: error: …".
    return line > 0 ? QStringLiteral("%1:%2: error: %3").arg(file).arg(line).arg(message)
                    : QStringLiteral("%1: error: %2").arg(file, message);
}

namespace HelpBookReader {
namespace {

// Language indexes run 0, 1, 2, matching the codes "de", "en" and "fr" that
// HelpFiles::LanguageCode returns.
constexpr int kLanguageCount = 3;

// A parsed topic together with the path under which problems report it.
struct SourceTopic {
    HelpTopic topic;
    QString file; // as problems name it
};

struct SectionCaptionRow {
    const char *section;
    const char *german;
    const char *english;
    const char *french;
};

// Looked up by SectionCaption; a section absent from this table shows its raw name in the
// contents.
constexpr SectionCaptionRow kSectionCaptions[] = {
    {"intro", "Einführung", "Introduction", "Introduction"},
    {"components", "Bauteile", "Components", "Composants"},
    {"components/logic", "Logik", "Logic", "Logique"},
    {"components/arithmetic", "Arithmetik", "Arithmetic", "Arithmétique"},
    {"components/control", "Regelung", "Control", "Régulation"},
    {"components/operating", "Bedienung und Anzeige", "Controls and displays", "Commandes et affichages"},
    {"components/sources", "Quellen und Zeitgeber", "Sources and timers", "Sources et temporisateurs"},
    {"components/strings", "Strings", "Strings", "Chaînes"},
    {"components/outside", "Programme, Dateien und Netz", "Programs, files and network",
     "Programmes, fichiers et réseau"},
    {"elements", "Frontplatte", "Front panel", "Face avant"},
    {"recorders", "Schreiber und Analysatoren", "Recorders and analysers", "Enregistreurs et analyseurs"},
    {"hardware", "Hardware", "Hardware", "Matériel"},
    {"hardware/framework", "Grundlagen", "Basics", "Principes"},
    {"hardware/links", "Verbindungen", "Links", "Liaisons"},
    {"hardware/cards", "Karten", "Cards", "Cartes"},
    {"hardware/serial-usb", "Seriell und USB", "Serial and USB", "Série et USB"},
    {"hardware/multimeters", "Multimeter", "Multimeters", "Multimètres"},
    {"dialogs", "Dialoge", "Dialogs", "Boîtes de dialogue"},
};

QString StartCaption(int language)
{
    const char *const captions[] = {"Inhalt", "Contents", "Sommaire"};
    // An index outside 0..2 falls back to the German caption, so language 5 yields "Inhalt".
    return QString::fromUtf8(captions[language >= 0 && language < kLanguageCount ? language : 0]);
}

// Every topic file of one language folder, read; faults go to `errors`.
QList<SourceTopic> ReadLanguage(const QString &folder, const QString &shownFolder, QList<HelpProblem> &errors)
{
    // Entries come sorted by name, so problems appear in file order. A non-".md" file, an
    // unreadable file or a topic the parser rejects adds one problem and is skipped while the rest
    // are still read. A folder that does not exist lists nothing and yields no topics.
    QList<SourceTopic> topics;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        const QString shown = shownFolder + name;
        if (!name.endsWith(QLatin1String(".md"))) {
            errors.append({shown, 0, QStringLiteral("only topics (\".md\") belong in a topics folder")});
            continue;
        }
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            errors.append({shown, 0, QStringLiteral("cannot be read: %1").arg(file.errorString())});
            continue;
        }
        SourceTopic source;
        source.file = shown;
        HelpTopicError error;
        if (!HelpTopicReader::Read(file.readAll(), name, source.topic, error)) {
            errors.append({shown, error.line, error.message});
            continue;
        }
        topics.append(source);
    }
    return topics;
}

// Only program 30 looks at in30; every other value, 40 included, looks at in40.
bool InProgram(const HelpTopic &topic, int program) { return program == 30 ? topic.in30 : topic.in40; }

// Sorts a section's topics: those with an order first, by order; then the
// others by title.
void SortTopics(QList<const SourceTopic *> &topics, int language)
{
    // Titles collate by the language's locale without regard to case.
    QCollator collator(QLocale(HelpFiles::LanguageCode(language)));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A topic with an order beats one without, and lower orders come first. Equal or missing
    // orders fall back to the title, and the stable sort keeps input order for equal titles.
    // Orders 2, none "Zeit", 1, none "Alarm" sort to 1, 2, "Alarm", "Zeit".
    std::stable_sort(topics.begin(), topics.end(), [&collator](const SourceTopic *a, const SourceTopic *b) {
        if (a->topic.order.has_value() != b->topic.order.has_value())
            return a->topic.order.has_value();
        if (a->topic.order && *a->topic.order != *b->topic.order)
            return *a->topic.order < *b->topic.order;
        return collator.compare(a->topic.title, b->topic.title) < 0;
    });
}

QString SectionPage(const QString &section)
{
    QString name = section;
    // "components/logic" becomes the page "section-components-logic".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QStringLiteral("section-") + name;
}

// The book of one language from its topics of the program.
HelpBook MakeBook(const QList<const SourceTopic *> &topics, int program, int language, QList<HelpProblem> &errors)
{
    HelpBook book;
    book.program = program;
    book.language = language;
    // No topics gives a book without pages or contents, so IsEmpty reports true.
    if (topics.isEmpty())
        return book;

    // One topic per page and per help number.
    QHash<QString, const SourceTopic *> byPage;
    QMap<int, const SourceTopic *> byNumber;
    QHash<QString, const SourceTopic *> byClass;
    const SourceTopic *start = nullptr;
    for (const SourceTopic *t : topics) {
        // A topic whose page name is already taken is reported and skipped whole. Its numbers and
        // classes are not registered, and it gets no page, because pages come only from byPage.
        if (const SourceTopic *other = byPage.value(t->topic.PageName())) {
            errors.append({t->file, 0,
                           QStringLiteral("gives the same page as %1 in zentrova%2's help; the base topic of a "
                                          "\"-30\" topic says \"programs: 40\"")
                               .arg(other->file)
                               .arg(program)});
            continue;
        }
        byPage.insert(t->topic.PageName(), t);
        for (int number : t->topic.helpNumbers) {
            // A repeated number is reported against the later topic and only that number is
            // skipped. The first topic keeps the lookup entry, while the later topic's other
            // numbers still register.
            if (const SourceTopic *other = byNumber.value(number)) {
                errors.append({t->file, t->topic.helpLine,
                               QStringLiteral("help number %1 is answered by %2 as well (zentrova%3)")
                                   .arg(number)
                                   .arg(other->file)
                                   .arg(program)});
                continue;
            }
            byNumber.insert(number, t);
        }
        for (const QString &className : t->topic.classes) {
            if (const SourceTopic *other = byClass.value(className)) {
                errors.append({t->file, t->topic.classesLine,
                               QStringLiteral("class %1 is named by %2 as well (zentrova%3)")
                                   .arg(className, other->file)
                                   .arg(program)});
                continue;
            }
            byClass.insert(className, t);
        }
        // The topic listing help number 0 becomes the root of the contents.
        if (t->topic.helpNumbers.contains(0))
            start = t;
    }
    // Links go to topics of the same help.
    for (const SourceTopic *t : topics)
        for (const HelpTopicReader::TopicLink &link : HelpTopicReader::TopicLinks(t->topic)) {
            QString target = link.target;
            // A link target ending in "-30" is checked against the page name without the suffix,
            // so "and-30" is satisfied by page "and"; the message still shows the target as
            // written.
            if (target.endsWith(QLatin1String("-30")))
                target.chop(3);
            if (!byPage.contains(target))
                errors.append({t->file, link.line,
                               QStringLiteral("the link to \"%1.md\" goes to no topic of zentrova%2's help in this "
                                              "language")
                                   .arg(link.target)
                                   .arg(program)});
        }

    // byPage iterates in no fixed order, so the pages are then sorted by name to give a stable
    // order.
    for (const SourceTopic *t : byPage) {
        HelpPage page;
        page.name = t->topic.PageName();
        page.title = t->topic.title;
        page.html = HelpPages::TopicHtml(t->topic);
        page.keywords = t->topic.keywords;
        page.helpNumbers = t->topic.helpNumbers;
        page.classes = t->topic.classes;
        book.pages.append(page);
    }
    std::sort(book.pages.begin(), book.pages.end(),
              [](const HelpPage &a, const HelpPage &b) { return a.name < b.name; });

    // The contents: the start page, then the sections in their order, each
    // with its topics; a section's entry opens a page listing them.
    if (start) {
        // The start topic's own page is the contents' root.
        book.contents.title = start->topic.title;
        book.contents.page = start->topic.PageName();
    } else {
        // Without a number-0 topic the root is a generated "index" page captioned in the book's
        // language.
        book.contents.title = StartCaption(language);
        book.contents.page = QStringLiteral("index");
    }
    QList<HelpPages::Link> startLinks;
    // Sections follow the reader's section order. The start topic is left out of its section so
    // that it appears only as the root. A section without topics of this program gets no entry.
    for (const QString &section : HelpTopicReader::Sections()) {
        QList<const SourceTopic *> inSection;
        for (const SourceTopic *t : byPage)
            if (t->topic.section == section && t != start)
                inSection << t;
        if (inSection.isEmpty())
            continue;
        SortTopics(inSection, language);
        // The entry of the section's first part ("components"), made once.
        const QString top = section.section(QLatin1Char('/'), 0, 0);
        HelpContentsEntry *parent = &book.contents;
        if (top != section) {
            auto it = std::find_if(book.contents.children.begin(), book.contents.children.end(),
                                   [&top](const HelpContentsEntry &e) { return e.page == SectionPage(top); });
            // The first subsection of a part creates the part's entry with no children; later
            // subsections find it by its page name.
            if (it == book.contents.children.end()) {
                book.contents.children.append({SectionCaption(top, language), SectionPage(top), {}});
                it = book.contents.children.end() - 1;
            }
            // The pointer stays valid until the entry is appended below, because nothing in
            // between changes the root's children.
            parent = &*it;
        }
        HelpContentsEntry entry{SectionCaption(section, language), SectionPage(section), {}};
        QList<HelpPages::Link> links;
        for (const SourceTopic *t : inSection) {
            entry.children.append({t->topic.title, t->topic.PageName(), {}});
            links.append({t->topic.title, t->topic.PageName()});
        }
        // Each non-empty section gets a page listing its sorted topics. The empty members are
        // keywords, help numbers and classes, so section pages answer no help number.
        book.pages.append({entry.page, entry.title, HelpPages::SectionHtml(entry.title, links), {}, {}, {}});
        parent->children.append(entry);
    }
    // The pages of the sections' first parts, and the start page when no
    // topic is one.
    for (const HelpContentsEntry &top : book.contents.children) {
        // Every top-level entry becomes a link on the generated start page.
        startLinks.append({top.title, top.page});
        // A part already given a page in the section loop keeps it. A part reached only through
        // subsections, such as "hardware" from "hardware/cards", gets a page listing its child
        // entries.
        if (!std::any_of(book.pages.cbegin(), book.pages.cend(), [&top](const HelpPage &p) { return p.name == top.page; })) {
            QList<HelpPages::Link> links;
            for (const HelpContentsEntry &child : top.children)
                links.append({child.title, child.page});
            book.pages.append({top.page, top.title, HelpPages::SectionHtml(top.title, links), {}, {}, {}});
        }
    }
    if (!start)
        book.pages.append({book.contents.page, book.contents.title,
                           HelpPages::SectionHtml(book.contents.title, startLinks), {}, {0}, {}});
    // The index is built last so that it covers the generated section and start pages too.
    book.index = HelpIndex::Make(book.pages, language);
    return book;
}

} // namespace

QString SectionCaption(const QString &section, int language)
{
    for (const SectionCaptionRow &row : kSectionCaptions)
        if (section == QLatin1String(row.section))
            return QString::fromUtf8(language == 1 ? row.english : language == 2 ? row.french : row.german);
    return section;
}

Result Read(const QString &topicsFolder, int program, const QString &shownFolder)
{
    Result result;
    // MakeBook receives pointers into these lists; they are not changed while the books are built.
    std::array<QList<SourceTopic>, kLanguageCount> topics;
    for (int l = 0; l < kLanguageCount; ++l) {
        const QString code = HelpFiles::LanguageCode(l);
        // With shownFolder "help/topics/", problems name files such as "help/topics/de/and.md".
        topics[size_t(l)] = ReadLanguage(QDir(topicsFolder).filePath(code), shownFolder + code + QLatin1Char('/'),
                                         result.errors);
    }
    const QDir root(topicsFolder);
    // Any file or folder at the root besides de, en and fr is an error.
    for (const QString &name : root.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name != QLatin1String("de") && name != QLatin1String("en") && name != QLatin1String("fr"))
            result.errors.append({shownFolder + name, 0, QStringLiteral("the topics folder holds only de/, en/ and fr/")});
    }
    // A topic is written in every language.
    QMap<QString, QStringList> languagesOf;
    // Keyed by topic id across all programs. A topic found in de and en only gives the warning
    // "x.md is written in de, en only", and warnings leave Ok() true.
    for (int l = 0; l < kLanguageCount; ++l)
        for (const SourceTopic &t : topics[size_t(l)])
            languagesOf[t.topic.id] << HelpFiles::LanguageCode(l);
    for (auto it = languagesOf.cbegin(); it != languagesOf.cend(); ++it)
        if (it.value().size() < kLanguageCount)
            result.warnings << QStringLiteral("%1.md is written in %2 only").arg(it.key(), it.value().join(QStringLiteral(", ")));

    for (int l = 0; l < kLanguageCount; ++l) {
        QList<const SourceTopic *> inProgram;
        for (const SourceTopic &t : topics[size_t(l)])
            if (InProgram(t.topic, program))
                inProgram << &t;
        // The book and result.topics get the same program topics, including any MakeBook rejected
        // as duplicate pages.
        result.books[size_t(l)] = MakeBook(inProgram, program, l, result.errors);
        for (const SourceTopic *t : inProgram)
            result.topics[size_t(l)] << t->topic;
    }
    return result;
}

} // namespace HelpBookReader
