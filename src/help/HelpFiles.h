#pragma once
#include <QString>

// The names of a program's help files, shared by the build that writes
// them and the help window that reads them. A program's help is one Qt
// help collection per language in the "Help" folder of the program folder:
// "Help/Zentrova40-de.qhc" with its pages "Help/Zentrova40-de.qch" and its
// full-text index ("Help/.Zentrova40-de/"). The program's language picks
// the collection.
namespace HelpFiles {

// "de", "en" or "fr" for the language index 0, 1, 2 (German otherwise).
QString LanguageCode(int language);

// The help's base path as the program names it (program folder + the
// edition's help name, "Help/Zentrova40") and a language: the collection.
QString Collection(const QString &helpBase, int language);
// The pages' file beside it.
QString Documentation(const QString &helpBase, int language);

// The name of the help (the base's file part, "Zentrova40"), from which
// the namespace of its pages follows: "org.zentrova.zentrova40.de".
QString Namespace(const QString &helpName, int language);
// The folder of the pages within their namespace.
inline QString VirtualFolder() { return QStringLiteral("help"); }

// The identifier under which the pages register the topic of a help
// number, and that of a class (a topic naming it in its "classes:").
QString Identifier(int helpNumber);
QString ClassIdentifier(const QString &className);

} // namespace HelpFiles
