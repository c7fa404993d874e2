#include "help/HelpIndex.h"
#include "help/HelpBook.h"
#include "help/HelpFiles.h"
#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <algorithm>

namespace HelpIndex {
namespace {

// The spellings of one entry, with the pages each leads to.
struct Spellings {
    QMap<QString, QStringList> pagesOf; // spelling -> pages, each once
    QStringList pages;                  // all of them, each once, in the book's order
};

QString Shown(const Spellings &spellings)
{
    QString shown;
    qsizetype most = 0;
    // QMap iterates in sort order, so the first of equally used spellings wins.
    for (auto it = spellings.pagesOf.cbegin(); it != spellings.pagesOf.cend(); ++it)
        if (it.value().size() > most) {
            most = it.value().size();
            shown = it.key();
        }
    return shown;
}

} // namespace

QString Key(const QString &word)
{
    QString key = word.toCaseFolded();
    key.removeIf([](QChar c) {
        return c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QChar(0x2010) ||
               c == QChar(0x2011);
    });
    // A word of nothing but such signs stays a word of its own.
    return key.isEmpty() ? word.toCaseFolded() : key;
}

QList<HelpIndexEntry> Make(const QList<HelpPage> &pages, int language)
{
    QHash<QString, Spellings> byKey;
    QStringList keys; // in the order first met
    for (const HelpPage &page : pages)
        for (const QString &word : QStringList{page.title} + page.keywords) {
            if (word.isEmpty())
                continue;
            const QString key = Key(word);
            if (!byKey.contains(key))
                keys << key;
            Spellings &s = byKey[key];
            QStringList &ofSpelling = s.pagesOf[word];
            if (!ofSpelling.contains(page.name))
                ofSpelling << page.name;
            if (!s.pages.contains(page.name))
                s.pages << page.name;
        }
    QList<HelpIndexEntry> index;
    for (const QString &key : keys)
        index.append({Shown(byKey.value(key)), byKey.value(key).pages});
    QCollator collator(QLocale(HelpFiles::LanguageCode(language)));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(index.begin(), index.end(), [&collator](const HelpIndexEntry &a, const HelpIndexEntry &b) {
        const int order = collator.compare(a.keyword, b.keyword);
        return order != 0 ? order < 0 : a.keyword < b.keyword;
    });
    return index;
}

} // namespace HelpIndex
