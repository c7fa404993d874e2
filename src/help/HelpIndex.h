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
// one entry per word in all its spellings (SameWord): "Filter" and
// "filter", "mono-flop" and "monoflop", "Anschluß" and "Anschluss",
// "clock" and "clocks", "d'adresses" and "d´adresses" are one entry each, leading to the pages of every
// spelling (the help asks which). An entry shows the spelling most of its
// pages use; of spellings used equally often, the first in sort order
// (capitals first). The entries stand in the order the index shows them:
// alphabetical in the book's language, without regard to case.
QList<HelpIndexEntry> Make(const QList<HelpPage> &pages, int language);

// What makes two words one entry before their plural endings count: the
// word without regard to case, without its hyphens, blanks and slashes,
// with "ß" as "ss" where the older spelling wrote it for "ss" (at the end
// of a word or before a consonant: "Anschluß", not "Maße"), every
// apostrophe ("´", "’") as "'", without a trailing "..." and without a
// plural ending in brackets ("chiffre(s)").
QString Key(const QString &word);

// How a word is given: as a topic writes it (a German noun, and so a
// plural, begins with a capital: "Speicher" and "speichern" are two
// words), or as a user types it, where the capital says nothing.
enum class Given { AsWritten, AsTyped };

// Whether two words are one index entry: the same Key, or word by word the
// same but for a plural ending of the book's language (German "-e", "-en",
// "-er" after a consonant, "-n" after "-e", "-el" or "-er", "-s", "-se"
// after "-s", an umlaut with "-e" and, after "-el", an umlaut alone;
// English "-s", "-es" after a hissing end, "-ies" for "-y" after a
// consonant; French "-s", "-x" after "-au", "-eu" or "-ou" and "-aux" for
// "-al", of a word of four letters or more), added to a word of three
// letters or more: "Steuerleitung" and "Steuerleitungen", "Eingang" and
// "Eingänge", "Bild" and "Bilder", "Maß" and "Maße", "Bus" and "Busse",
// "switch" and "switches", "property" and "properties", "canal" and
// "canaux", "afficheur de chiffre" and "afficheurs de chiffres"; not
// "port" and "porte", "sin" and "sine", "tau" and "taux", "Zahl" and
// "Zähler", nor words that differ by an umlaut alone after "-er" or "-en"
// ("Drucken" and "Drücken", "Zahlen" and "Zählen"), which are other words
// far more often than plurals. Look-alikes that name different things
// stay apart ("scale", a meter's, and "scales", the balances; "Messwert
// speichern", sample and hold, and "Messwerte speichern", the data
// recorder; "Druck" and "Drucker", the printer). An apostrophe is one
// however it is written ("décodeur d'adresses", "décodeur d´adresses"). Given AsTyped, `b` is what a user typed
// and may lack the marks of `a` ("Zaehler" or "Zahler" for "Zähler",
// "entree" for "entrée"); a mark typed is one written ("Drücken" is not
// "Drucken").
bool SameWord(const QString &a, const QString &b, int language, Given given = Given::AsWritten);

// The entries of an index a typed text finds: those holding it anywhere,
// also within a word ("Zähler" finds "Frequenzzähler", "switch" finds
// "change-over switch"); those beginning with it first, then those with a
// word beginning with it, then the rest, each group in the index's order. A
// typed word in another of its spellings counts as well ("clocks",
// "Anschluss", "Kanäle"), and one typed without its marks as with them
// ("Zaehler", "entree").
struct Found {
    QStringList entries;
    // The entry to select: the one that is the typed text as typed ("speichern",
    // not "Speicher"), else the same but for case and signs, else the same
    // typed without its marks ("Zaehler": "Zähler"), else the same word in
    // another spelling, else the first.
    int current = 0;
};
Found Filter(const QStringList &entries, const QString &typed, int language);

} // namespace HelpIndex
