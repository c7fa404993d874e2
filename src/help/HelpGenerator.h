#pragma once
#include <QByteArray>
#include <QString>

struct HelpBook;

// Makes a book into Qt help files with Qt's help generator
// (qhelpgenerator): the pages and their project (.qhp: contents, index,
// files) in a work folder, then the pages' file (.qch) and the
// collection (.qhc) of the book's language beside the help's base path.
namespace HelpGenerator {

// The help project of a book: the contents, the book's index (each entry
// under the one spelling it shows, a page's title carrying the identifiers
// of its help numbers and classes), and its files. `helpName` names the
// help ("Zentrova40").
QByteArray Project(const HelpBook &book, const QString &helpName);

// Writes the book's files: `helpBase` + "-<language>.qch" and ".qhc"
// (HelpFiles). False, with the reason, when a file cannot be written or
// the generator fails.
bool Write(const HelpBook &book, const QString &helpBase, const QString &workFolder, const QString &qhelpgenerator,
           QString *error);

} // namespace HelpGenerator
