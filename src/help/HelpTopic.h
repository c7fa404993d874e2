#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One topic of the help as its source file holds it
// (help/topics/<language>/<id>.md): a header between two "---" lines,
// then the page in Markdown. help/README.md describes the format.
struct HelpTopic {
    QString id;             // the file name without ".md"
    QString title;
    QList<int> helpNumbers; // the help numbers it answers
    QStringList classes;    // the registered classes it describes
    bool in40 = true;       // in zentrova40's help
    bool in30 = true;       // in zentrova30's help
    QStringList keywords;   // index entries
    QString section;        // "components/logic"
    std::optional<int> order;
    QString body;           // the Markdown after the header
    int bodyLine = 1;       // the line of the file the body starts on
    int helpLine = 0;       // the line of the "help:" entry (0: none)
    int classesLine = 0;    // the line of the "classes:" entry (0: none)

    // The page the topic gives in a program's help: a release-3.0 variant
    // ("x-30") stands in for its base topic ("x").
    QString PageName() const;
    bool IsVariant30() const;
};

// A fault of a topic source: the line it stands on (1-based; 0 for the
// file as a whole) and what is wrong, in English for the build's log.
struct HelpTopicError {
    int line = 0;
    QString message;
};

namespace HelpTopicReader {

// Whether `fileName` (without folder) names a topic: lower-case ASCII
// letters, digits and "-", ending in ".md".
bool IsTopicFileName(const QString &fileName);

// Reads a topic source. False with the first fault in `error` when the
// file is no valid topic; `topic` is then left incomplete.
bool Read(const QByteArray &bytes, const QString &fileName, HelpTopic &topic, HelpTopicError &error);

// The sections a topic may sit in, in the order the contents show them.
const QStringList &Sections();

// The links of a body to other topics ("[text](other.md)"), each with
// the line (of the file) it stands on and the topic id it names.
struct TopicLink {
    int line = 0;
    QString target; // the topic id, without ".md" or anchor
};
QList<TopicLink> TopicLinks(const HelpTopic &topic);

// The names a body writes as code (`E1`): the pin names of a component
// topic.
QStringList CodeNames(const QString &body);

// A statement of the order in which pins stand, top to bottom: the phrase
// "from top to bottom:" ("von oben nach unten:", "de haut en bas :") and a
// list of pin names written as code, joined by commas, "…", "to", "and"
// (or their German and French words): "from top to bottom: `D0`, `D1` to
// `D7`". The names stand in the order the statement gives them.
struct PinOrder {
    int line = 0;      // the line of the body (1-based) the phrase begins on
    QStringList names; // the pins named, top first
};
QList<PinOrder> PinOrders(const QString &body);

// The texts a body quotes as words of the program: "Name", „Name“,
// « Nom » (without the quotation marks and the blanks inside French ones).
QStringList QuotedTexts(const QString &body);

} // namespace HelpTopicReader
