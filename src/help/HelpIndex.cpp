#include "help/HelpIndex.h"
#include "help/HelpBook.h"
#include "help/HelpFiles.h"
#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace HelpIndex {
namespace {

constexpr int kGerman = 0;
constexpr int kEnglish = 1;

bool IsWordSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QChar(0x2010) || c == QChar(0x2011);
}

bool IsIndexVowel(QChar c)
{
    return QStringView(u"aeiouyäöüàâéèêëîïôûù").contains(c);
}

// The word case-folded, with "ß" as "ss" where the older spelling wrote it
// so (unless `eszett` keeps it as written), every apostrophe as "'",
// without a plural ending in brackets and, unless `dots` keeps it, a
// trailing "...".
enum class TrailingDots { Drop, Keep };
enum class Eszett { AsOlderSpelling, AsWritten };
QString Folded(const QString &word, TrailingDots dots = TrailingDots::Drop, Eszett eszett = Eszett::AsOlderSpelling)
{
    QString w = word.trimmed();
    while (dots == TrailingDots::Drop) {
        if (w.endsWith(QStringLiteral("...")))
            w.chop(3);
        else if (w.endsWith(QChar(0x2026)))
            w.chop(1);
        else
            break;
        w = w.trimmed();
    }
    if (w.isEmpty()) // a word of nothing but dots stays a word of its own
        w = word.trimmed();
    w = w.toCaseFolded();
    // An apostrophe written as an accent or a typographic quote ("d´adresses",
    // "d’adresses") is the apostrophe.
    for (QChar &c : w)
        if (c == QChar(0x00B4) || c == QChar(0x2019) || c == QChar(0x2018) || c == QChar(0x02BC) ||
            c == QLatin1Char('`'))
            c = QLatin1Char('\'');
    for (qsizetype i = eszett == Eszett::AsWritten ? -1 : w.indexOf(QChar(0xDF)); i >= 0;
         i = w.indexOf(QChar(0xDF), i + 1)) {
        const bool beforeVowel = i + 1 < w.size() && IsIndexVowel(w.at(i + 1));
        if (!beforeVowel)
            w.replace(i, 1, QStringLiteral("ss"));
    }
    if (w.contains(QLatin1Char('('))) {
        static const QRegularExpression bracketed(
            QStringLiteral(R"((?<=\p{L})\((?:s|x|e|n|en|es)\)(?=$|[\s/\-\x{2010}\x{2011}]))"));
        w.remove(bracketed);
    }
    return w;
}

// One word of an entry, as folded, as written (its "ß" kept: "maß",
// "füße") and whether it was written with a capital.
struct IndexToken {
    QString folded;
    QString written;
    bool capital = false;
};

QList<IndexToken> Tokens(const QString &entry)
{
    QList<IndexToken> tokens;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= entry.size(); ++i) {
        const bool separator = i == entry.size() || IsWordSeparator(entry.at(i));
        if (!separator && start < 0)
            start = i;
        if (separator && start >= 0) {
            const QString word = entry.mid(start, i - start);
            tokens.append({Folded(word), Folded(word, TrailingDots::Drop, Eszett::AsWritten), word.at(0).isUpper()});
            start = -1;
        }
    }
    return tokens;
}

bool EndsWithAny(const QString &word, std::initializer_list<const char16_t *> endings)
{
    return std::any_of(endings.begin(), endings.end(),
                       [&word](const char16_t *ending) { return word.endsWith(QStringView(ending)); });
}

// A letter without its umlaut or accent mark, case-folded: where a typed
// word may begin in another spelling ("Äpfel" for "Apfel").
QChar BaseLetter(QChar c)
{
    const QString decomposed = QString(c.toCaseFolded()).normalized(QString::NormalizationForm_D);
    return decomposed.isEmpty() ? c : decomposed.at(0);
}

bool IsUmlaut(QChar c)
{
    return c == QChar(0xE4) || c == QChar(0xF6) || c == QChar(0xFC);
}

// How much of a written word a typed text spells: all of it, or its start.
enum class Extent { Whole, Start };

// Whether `typed` spells `written` (both case-folded), letter by letter,
// as a user types a word without its marks: a letter with an accent or an
// umlaut typed as the plain letter ("entree" for "entrée", "Zahler" for
// "Zähler"), an umlaut also as the letter and "e" ("Zaehler"), "ß" as
// "ss" ("Fuesse" for "Füße"). A mark typed is a mark written: "drücken"
// never spells "drucken".
bool SpelledAsTyped(QStringView written, QStringView typed, Extent extent)
{
    while (!typed.isEmpty()) {
        if (written.isEmpty())
            return false;
        const QChar w = written.front();
        const QChar t = typed.front();
        if (w == t) {
            written = written.mid(1);
            typed = typed.mid(1);
            continue;
        }
        if (w == QChar(0xDF)) {
            if (!typed.startsWith(u"ss"))
                return false;
            written = written.mid(1);
            typed = typed.mid(2);
            continue;
        }
        const QChar base = BaseLetter(w);
        if (base == w || base != t)
            return false;
        if (IsUmlaut(w) && typed.size() >= 2 && typed.at(1) == QLatin1Char('e') &&
            SpelledAsTyped(written.mid(1), typed.mid(2), extent))
            return true;
        written = written.mid(1);
        typed = typed.mid(1);
    }
    return extent == Extent::Start || written.isEmpty();
}

// The word with the umlaut a German plural puts on the last full vowel of
// its stem ("eingang" -> "eingäng", "kanal" -> "kanäl", "baum" ->
// "bäum", "mantel" -> "mäntel"); empty where that vowel takes none ("ei",
// "eu", "e", "i").
QString Umlauted(const QString &word)
{
    qsizetype end = word.size();
    if (EndsWithAny(word, {u"el", u"er", u"en"}))
        end -= 2; // an unstressed ending: the umlaut goes before it
    for (qsizetype i = end - 1; i >= 0; --i) {
        const QChar c = word.at(i);
        if (!IsIndexVowel(c))
            continue;
        QString umlauted = word;
        const QChar before = i > 0 ? word.at(i - 1) : QChar();
        if (c == QLatin1Char('u') && before == QLatin1Char('a'))
            umlauted[i - 1] = QChar(0xE4); // "au" -> "äu"
        else if (c == QLatin1Char('u') && before == QLatin1Char('e'))
            return {};
        else if (c == QLatin1Char('a'))
            umlauted[i] = QChar(0xE4);
        else if (c == QLatin1Char('o'))
            umlauted[i] = QChar(0xF6);
        else if (c == QLatin1Char('u'))
            umlauted[i] = QChar(0xFC);
        else
            return {};
        return umlauted;
    }
    return {};
}

// The plurals the endings of the language make of a word of three letters
// or more (folded). German: "-s"; "-e", "-en" and "-er" after a consonant
// ("Bild", "Bilder"); "-n" after "-e", "-el", "-er"; "-se" after "-s"
// ("Bus", "Busse"); an umlaut with "-e" ("Eingang", "Eingänge"; "Fuß",
// "Füße"), and after "-el" the umlaut alone ("Mantel", "Mäntel"). An
// umlaut alone after "-er" or "-en" makes other words far more often than
// plurals ("Zahler", "Zähler"; "Drucken", "Drücken"; "Wagen", "Wägen"),
// and "-er" after an umlaut too ("Zahl", "Zähler"): neither counts.
// English: "-s", "-es" after a hissing end, "-ies" for "-y" after a
// consonant ("property", "properties"). French: "-s", "-x" after "-au",
// "-eu", "-ou" and "-aux" for "-al" ("canal", "canaux"), each of a word of
// four letters or more.
QStringList PluralsOf(const QString &s, int language)
{
    QStringList plurals;
    if (s.size() < 3 || !s.back().isLetter())
        return plurals;
    if (language == kGerman) {
        plurals << s + QLatin1Char('s');
        if (!IsIndexVowel(s.back()))
            plurals << s + QLatin1Char('e') << s + QStringLiteral("en");
        if (!IsIndexVowel(s.back()) && !s.endsWith(QStringLiteral("er")))
            plurals << s + QStringLiteral("er");
        if (EndsWithAny(s, {u"e", u"el", u"er"}))
            plurals << s + QLatin1Char('n');
        if (s.endsWith(QLatin1Char('s')))
            plurals << s + QStringLiteral("se");
        if (const QString umlauted = Umlauted(s); !umlauted.isEmpty()) {
            plurals << umlauted + QLatin1Char('e');
            if (s.endsWith(QStringLiteral("el")))
                plurals << umlauted;
        }
    } else if (language == kEnglish) {
        if (!s.endsWith(QLatin1Char('s')))
            plurals << s + QLatin1Char('s');
        if (EndsWithAny(s, {u"s", u"x", u"z", u"ch", u"sh"}))
            plurals << s + QStringLiteral("es");
        if (s.endsWith(QLatin1Char('y')) && !IsIndexVowel(s.at(s.size() - 2)))
            plurals << s.chopped(1) + QStringLiteral("ies");
    } else {
        if (!EndsWithAny(s, {u"s", u"x", u"z"}))
            plurals << s + QLatin1Char('s');
        // "taux" (a rate) is no plural of "tau" (a time constant).
        if (s.size() > 3 && EndsWithAny(s, {u"au", u"eu", u"ou"}))
            plurals << s + QLatin1Char('x');
        if (s.size() > 3 && s.endsWith(QStringLiteral("al")))
            plurals << s.chopped(1) + QStringLiteral("ux");
    }
    return plurals;
}

// Entries the plural rules would join that name different things: each
// pair stays two entries, in every book.
struct LookAlike {
    const char16_t *one;
    const char16_t *other;
};
constexpr LookAlike kLookAlikes[] = {
    {u"scale", u"scales"},                           // a meter's scale; the balances
    {u"Messwert speichern", u"Messwerte speichern"}, // sample and hold; the data recorder
    {u"Source", u"sources"},                         // a card's current source; the signal sources
    {u"Parameter", u"parameters"},                   // the serial line's settings; a started program's
    {u"Maß", u"Masse"},                              // a measure; ground
    {u"Druck", u"Drucker"},                          // pressure; the printer
    {u"Teil", u"Teiler"},                            // a part; a divider
    {u"Vergleich", u"Vergleicher"},                  // a comparison; the comparator
};

// Whether a word `written` in an entry and one `given` (written too, or
// typed: then it may lack the marks, SpelledAsTyped) are the same word but
// for a plural ending of the language, either way round; in German as
// folded and as written ("Maß", "Maße": not "Mass", "Maße"). A German
// plural as written is a noun, with a capital.
bool SameToken(const IndexToken &written, const IndexToken &given, int language, Given how)
{
    const auto spells = [how](const QString &w, const QString &g) {
        return w == g || (how == Given::AsTyped && SpelledAsTyped(w, g, Extent::Whole));
    };
    if (spells(written.folded, given.folded))
        return true;
    const bool nounsOnly = language == kGerman && how == Given::AsWritten;
    const auto pluralOf = [&](const QString &w, const QString &g) {
        if (!nounsOnly || given.capital) {
            const QStringList plurals = PluralsOf(w, language);
            if (std::any_of(plurals.cbegin(), plurals.cend(), [&](const QString &p) { return spells(p, g); }))
                return true;
        }
        if (!nounsOnly || written.capital) {
            const QStringList plurals = PluralsOf(g, language);
            if (std::any_of(plurals.cbegin(), plurals.cend(), [&](const QString &p) { return spells(w, p); }))
                return true;
        }
        return false;
    };
    const bool eszett = written.written != written.folded || given.written != given.folded;
    return pluralOf(written.folded, given.folded) ||
           (language == kGerman && eszett && pluralOf(written.written, given.written));
}

bool SameTokens(const QList<IndexToken> &a, const QList<IndexToken> &b, int language, Given given)
{
    if (a.isEmpty() || a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!SameToken(a[i], b[i], language, given))
            return false;
    return true;
}
// The spellings of one entry, with the pages each leads to.
using SpellingPages = QMap<QString, QStringList>; // spelling -> pages, each once

QString Shown(const SpellingPages &spellings)
{
    QString shown;
    qsizetype most = 0;
    // QMap iterates in sort order, so the first of equally used spellings wins.
    for (auto it = spellings.cbegin(); it != spellings.cend(); ++it)
        if (it.value().size() > most) {
            most = it.value().size();
            shown = it.key();
        }
    return shown;
}

// Groups of words, joined one pair at a time.
class WordGroups {
public:
    explicit WordGroups(qsizetype count) : m_parent(std::size_t(count)) { std::iota(m_parent.begin(), m_parent.end(), 0); }
    qsizetype Root(qsizetype i)
    {
        while (m_parent[std::size_t(i)] != i)
            i = m_parent[std::size_t(i)] = m_parent[std::size_t(m_parent[std::size_t(i)])];
        return i;
    }
    void Join(qsizetype a, qsizetype b) { m_parent[std::size_t(Root(a))] = Root(b); }

private:
    std::vector<qsizetype> m_parent;
};

// The first three letters of a key without umlauts and accents, "ß" as
// "ss": words that differ by a plural ending begin alike so ("Bad",
// "Bäder"; "Maß", "Maße").
QString AlikeStart(QString key)
{
    key.replace(QChar(0xDF), QStringLiteral("ss"));
    QString start = key.left(3);
    for (QChar &c : start)
        c = BaseLetter(c);
    return start;
}

// Whether two entries, given by their keys, are look-alikes of kLookAlikes.
bool AreLookAlikes(const QString &keyA, const QString &keyB)
{
    static const QList<std::pair<QString, QString>> pairs = [] {
        QList<std::pair<QString, QString>> keys;
        for (const LookAlike &pair : kLookAlikes)
            keys.append({Key(QString::fromUtf16(pair.one)), Key(QString::fromUtf16(pair.other))});
        return keys;
    }();
    return std::any_of(pairs.cbegin(), pairs.cend(), [&](const std::pair<QString, QString> &pair) {
        return (keyA == pair.first && keyB == pair.second) || (keyA == pair.second && keyB == pair.first);
    });
}

// What the user typed into the filter, as it is compared.
struct TypedText {
    QString text; // as typed, without blanks around it
    QString key;  // Key(text)
    QChar first;  // the letter it begins with, without umlaut or accent
};

// Where a typed text stands in an entry, best first.
enum class Standing { AtStart, AtWordStart, WithinWord, Nowhere };

// Where `typed` stands in `entry`: at its start, at the start of a later
// word ("switch" in "change-over switch"), within a word ("zähler" in
// "Frequenzzähler"), or nowhere; the best place it has. Hyphens, blanks and
// slashes do not count ("changeover" stands in "change-over switch"), the
// typed word counts in each of its spellings ("Kanäle" in "Kanal"), and
// typed without its marks as with them ("Zaehler" in "Frequenzzähler").
Standing StandingIn(const QString &entry, const TypedText &typed, int language)
{
    Standing best = Standing::Nowhere;
    for (qsizetype i = 0; i < entry.size() && best != Standing::AtStart; ++i) {
        if (IsWordSeparator(entry.at(i)))
            continue;
        const bool wordStart = i == 0 || (entry.at(i).isLetterOrNumber() && !entry.at(i - 1).isLetterOrNumber()) ||
                               IsWordSeparator(entry.at(i - 1));
        const Standing here = i == 0 ? Standing::AtStart : wordStart ? Standing::AtWordStart : Standing::WithinWord;
        // Only a place that begins as the typed text does can hold it.
        const QChar c = entry.at(i);
        if (here >= best || (BaseLetter(c) != typed.first && !(c == QChar(0xDF) && typed.first == QLatin1Char('s'))))
            continue;
        // As far as typed: "Optionen.." is on its way to "Optionen...".
        QString from = Folded(entry.mid(i), TrailingDots::Keep);
        from.removeIf(IsWordSeparator);
        if (SpelledAsTyped(Key(entry.mid(i)), typed.key, Extent::Start) ||
            SpelledAsTyped(from, typed.key, Extent::Start)) {
            best = here;
            continue;
        }
        // The typed word in another spelling of a word of the entry.
        for (qsizetype j = i + 1; j <= entry.size(); ++j)
            if ((j == entry.size() || IsWordSeparator(entry.at(j))) && !IsWordSeparator(entry.at(j - 1)) &&
                SameWord(entry.mid(i, j - i), typed.text, language, Given::AsTyped)) {
                best = here;
                break;
            }
    }
    return best;
}

} // namespace

QString Key(const QString &word)
{
    QString key = Folded(word);
    key.removeIf(IsWordSeparator);
    // A word of nothing but such signs stays a word of its own.
    return key.isEmpty() ? word.toCaseFolded() : key;
}

bool SameWord(const QString &a, const QString &b, int language, Given given)
{
    const QString keyA = Key(a);
    const QString keyB = Key(b);
    if (keyA == keyB || (given == Given::AsTyped && SpelledAsTyped(keyA, keyB, Extent::Whole)))
        return true;
    return !AreLookAlikes(keyA, keyB) && SameTokens(Tokens(a), Tokens(b), language, given);
}

QList<HelpIndexEntry> Make(const QList<HelpPage> &pages, int language)
{
    QStringList words;                 // every spelling, in the order first met
    QHash<QString, qsizetype> wordAt;  // spelling -> its place in words
    QList<QStringList> pagesOfWord;    // the pages of each spelling, each once
    for (const HelpPage &page : pages)
        for (const QString &word : QStringList{page.title} + page.keywords) {
            if (word.isEmpty())
                continue;
            auto at = wordAt.constFind(word);
            if (at == wordAt.cend()) {
                at = wordAt.insert(word, words.size());
                words << word;
                pagesOfWord.append(QStringList());
            }
            QStringList &ofWord = pagesOfWord[at.value()];
            if (!ofWord.contains(page.name))
                ofWord << page.name;
        }

    WordGroups groups(words.size());
    // The same key: one entry.
    QHash<QString, qsizetype> firstOfKey;
    // Words that differ by a plural ending share their word count and at
    // least their first three letters (but for an umlaut): only those are
    // compared.
    QHash<QString, QList<qsizetype>> alike;
    QList<QList<IndexToken>> tokens;
    QStringList keys;
    for (qsizetype i = 0; i < words.size(); ++i) {
        keys << Key(words[i]);
        const QString &key = keys[i];
        if (const auto first = firstOfKey.constFind(key); first != firstOfKey.cend())
            groups.Join(i, first.value());
        else
            firstOfKey.insert(key, i);
        tokens.append(Tokens(words[i]));
        QList<qsizetype> &near = alike[QString::number(tokens[i].size()) + QLatin1Char('|') + AlikeStart(key)];
        for (qsizetype other : near)
            if (groups.Root(other) != groups.Root(i) && !AreLookAlikes(key, keys[other]) &&
                SameTokens(tokens[i], tokens[other], language, Given::AsWritten))
                groups.Join(i, other);
        near << i;
    }

    QHash<qsizetype, SpellingPages> byGroup;
    QList<qsizetype> roots; // in the order first met
    for (qsizetype i = 0; i < words.size(); ++i) {
        const qsizetype root = groups.Root(i);
        if (!byGroup.contains(root))
            roots << root;
        byGroup[root].insert(words[i], pagesOfWord[i]);
    }
    QList<HelpIndexEntry> index;
    for (qsizetype root : roots) {
        const SpellingPages &spellings = byGroup.value(root);
        QSet<QString> named;
        for (const QStringList &ofSpelling : spellings)
            for (const QString &name : ofSpelling)
                named.insert(name);
        HelpIndexEntry entry{Shown(spellings), {}};
        for (const HelpPage &page : pages)
            if (named.contains(page.name) && !entry.pages.contains(page.name))
                entry.pages << page.name;
        index.append(entry);
    }
    QCollator collator(QLocale(HelpFiles::LanguageCode(language)));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(index.begin(), index.end(), [&collator](const HelpIndexEntry &a, const HelpIndexEntry &b) {
        const int order = collator.compare(a.keyword, b.keyword);
        return order != 0 ? order < 0 : a.keyword < b.keyword;
    });
    return index;
}

Found Filter(const QStringList &entries, const QString &typed, int language)
{
    if (Key(typed).trimmed().isEmpty())
        return {entries, 0};
    TypedText t{typed.trimmed(), Key(typed), QChar()};
    t.first = BaseLetter(t.key.at(0));
    std::array<QStringList, 3> byStanding; // at the start, at a word's start, within a word
    for (const QString &entry : entries)
        if (const Standing standing = StandingIn(entry, t, language); standing != Standing::Nowhere)
            byStanding[std::size_t(standing)] << entry;
    Found found{byStanding[0] + byStanding[1] + byStanding[2], 0};
    // The entry to select: the typed text as written, else the same but for
    // case and signs, else the same typed without its marks ("Zaehler" for
    // "Zähler"), else the same word in another spelling.
    int best = 4;
    for (qsizetype i = 0; i < found.entries.size() && best > 0; ++i) {
        const QString &entry = found.entries[i];
        const QString key = Key(entry);
        const int match = entry == t.text                                        ? 0
                          : key == t.key                                         ? 1
                          : SpelledAsTyped(key, t.key, Extent::Whole)            ? 2
                          : SameWord(entry, t.text, language, Given::AsTyped) ? 3
                                                                                 : 4;
        if (match < best) {
            best = match;
            found.current = int(i);
        }
    }
    return found;
}

} // namespace HelpIndex
