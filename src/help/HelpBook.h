#pragma once
#include "help/HelpIndex.h"
#include "help/HelpTopic.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// A fault of the topics that stops the build: the file (as the build names
// it), its line (0: the file as a whole) and what is wrong.
struct HelpProblem {
    QString file;
    int line = 0;
    QString message;
    // "file:line: error: message", as compilers write their errors.
    QString Text() const;
};

// One page of a help file.
struct HelpPage {
    QString name; // the file name without ".html"
    QString title;
    QString html;
    QStringList keywords;   // index entries besides the title
    QList<int> helpNumbers; // the numbers it answers
    QStringList classes;    // the classes whose help it is
};

// An entry of the contents: a page, or a section with the entries below.
struct HelpContentsEntry {
    QString title;
    QString page;
    QList<HelpContentsEntry> children;
};

// The help of one program in one language: its pages and contents. The
// contents' root is the start page (the topic of help number 0).
struct HelpBook {
    int program = 40;
    int language = 0;
    QList<HelpPage> pages;
    HelpContentsEntry contents;
    // The index: the pages' titles and keywords, one entry per word
    // without regard to case (HelpIndex).
    QList<HelpIndexEntry> index;
    bool IsEmpty() const { return pages.isEmpty(); }
};

// The topic sources of a folder, one sub-folder per language ("de", "en",
// "fr"), made into the books of a program.
namespace HelpBookReader {

struct Result {
    std::array<HelpBook, 3> books; // by language index
    // The topics of the program in each language, as read (a release-3.0
    // variant in place of its base topic).
    std::array<QList<HelpTopic>, 3> topics;
    QList<HelpProblem> errors;     // any error stops the build
    QStringList warnings;          // topics missing in a language
    bool Ok() const { return errors.isEmpty(); }
};

// Reads every topic of `topicsFolder` and makes the books of `program`
// (40 or 30). Each file is named in problems as `shownFolder` + its path
// below the topics folder ("help/topics/de/and.md").
Result Read(const QString &topicsFolder, int program, const QString &shownFolder);

// The title of a section's entry in the contents ("components/logic") in
// a language.
QString SectionCaption(const QString &section, int language);

} // namespace HelpBookReader
