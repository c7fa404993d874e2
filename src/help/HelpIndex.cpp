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
// so, without a plural ending in brackets and, unless `dots` keeps it, a
// trailing "...".
enum class TrailingDots { Drop, Keep };
QString Folded(const QString &word, TrailingDots dots = TrailingDots::Drop)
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
    for (qsizetype i = w.indexOf(QChar(0xDF)); i >= 0; i = w.indexOf(QChar(0xDF), i + 1)) {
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

// One word of an entry, as folded, and whether it was written with a capital.
struct IndexToken {
    QString folded;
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
            tokens.append({Folded(word), word.at(0).isUpper()});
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

// Whether `plural` is `singular` with a plural ending of the language.
bool IsPluralOf(const IndexToken &singular, const IndexToken &plural, int language, Given given)
{
    const QString &s = singular.folded;
    const QString &p = plural.folded;
    if (s.size() < 3 || p.size() <= s.size() || !p.startsWith(s) || !s.back().isLetter())
        return false;
    const QStringView ending = QStringView(p).mid(s.size());
    if (language == kGerman) {
        // German nouns begin with a capital: "speichern" is a verb.
        if (given == Given::AsWritten && !plural.capital)
            return false;
        if (ending == u"s")
            return true;
        if (ending == u"e" || ending == u"en")
            return !IsIndexVowel(s.back());
        return ending == u"n" && EndsWithAny(s, {u"e", u"el", u"er"});
    }
    if (language == kEnglish) {
        if (ending == u"s")
            return !s.endsWith(QLatin1Char('s'));
        return ending == u"es" && EndsWithAny(s, {u"s", u"x", u"z", u"ch", u"sh"});
    }
    if (ending == u"s")
        return !EndsWithAny(s, {u"s", u"x", u"z"});
    // "taux" (a rate) is no plural of "tau" (a time constant).
    return ending == u"x" && s.size() > 3 && EndsWithAny(s, {u"au", u"eu", u"ou"});
}

bool SameTokens(const QList<IndexToken> &a, const QList<IndexToken> &b, int language, Given given)
{
    if (a.isEmpty() || a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].folded != b[i].folded && !IsPluralOf(a[i], b[i], language, given) &&
            !IsPluralOf(b[i], a[i], language, given))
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

// Where `typed` stands in `entry`: 0 at its start, 1 at the start of a
// later word, -1 nowhere.
int PlaceIn(const QString &entry, const QString &typed, const QString &typedKey, int language)
{
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const bool wordStart = i == 0 || (entry.at(i).isLetterOrNumber() && !entry.at(i - 1).isLetterOrNumber());
        if (!wordStart)
            continue;
        const int place = i == 0 ? 0 : 1;
        // As far as typed: "Optionen.." is on its way to "Optionen...".
        QString from = Folded(entry.mid(i), TrailingDots::Keep);
        from.removeIf(IsWordSeparator);
        if (Key(entry.mid(i)).startsWith(typedKey) || from.startsWith(typedKey))
            return place;
        // The typed word in another spelling of a word of the entry.
        for (qsizetype j = i + 1; j <= entry.size(); ++j)
            if ((j == entry.size() || IsWordSeparator(entry.at(j))) && !IsWordSeparator(entry.at(j - 1)) &&
                SameWord(entry.mid(i, j - i), typed, language, Given::AsTyped))
                return place;
    }
    return -1;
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
    return Key(a) == Key(b) || SameTokens(Tokens(a), Tokens(b), language, given);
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
    // least their first three letters: only those are compared.
    QHash<QString, QList<qsizetype>> alike;
    QList<QList<IndexToken>> tokens;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString key = Key(words[i]);
        if (const auto first = firstOfKey.constFind(key); first != firstOfKey.cend())
            groups.Join(i, first.value());
        else
            firstOfKey.insert(key, i);
        tokens.append(Tokens(words[i]));
        QList<qsizetype> &near = alike[QString::number(tokens[i].size()) + QLatin1Char('|') + key.left(3)];
        for (qsizetype other : near)
            if (groups.Root(other) != groups.Root(i) && SameTokens(tokens[i], tokens[other], language, Given::AsWritten))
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
    const QString typedKey = Key(typed);
    QStringList beginning;
    QStringList within;
    QString same;
    for (const QString &entry : entries) {
        const int place = PlaceIn(entry, typed, typedKey, language);
        if (place < 0)
            continue;
        (place == 0 ? beginning : within) << entry;
        if (same.isEmpty() && SameWord(entry, typed, language, Given::AsTyped))
            same = entry;
    }
    Found found{beginning + within, 0};
    if (!same.isEmpty())
        found.current = int(found.entries.indexOf(same));
    return found;
}

} // namespace HelpIndex
