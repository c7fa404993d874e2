#pragma once
#include <QList>
#include <QString>
#include <QStringList>

struct HelpPage;

// An entry of a help's index: a word and the pages it leads to.
struct HelpIndexEntry {
    QString keyword;   // the spelling the index shows
    QStringList pages; // the pages it leads to, each once, in the book's order
    bool operator==(const HelpIndexEntry &) const = default;
};

namespace HelpIndex {

// The index of a book's pages: the title and the keywords of each page,
// one entry per word without regard to case, hyphens, blanks and slashes
// ("Filter" and "filter", "mono-flop" and "monoflop", "Plotteur X/Y" and
// "plotteur XY" are one entry each, leading to the pages of both spellings,
// and the help asks which). An entry shows the spelling
// most of its pages use; of spellings used equally often, the first in
// sort order (capitals first). The entries stand in the order the index
// shows them: alphabetical in the book's language, without regard to case.
QList<HelpIndexEntry> Make(const QList<HelpPage> &pages, int language);

// What makes two words one entry: the word without regard to case, and
// without its hyphens, blanks and slashes.
QString Key(const QString &word);

} // namespace HelpIndex
