#pragma once
#include <QString>
#include <vector>

// One dictionary entry: a German text (the key) with its English and French
// texts.
struct TTranslation {
    QString German;
    QString English;
    QString French;
};

// The dictionary of terms that many property pages share (row names, choice
// lists), looked up by their German text in the current language
// (Sprachen::LanguageIndex).
namespace Translator {

// Creates the dictionary with its built-in entries. Called once at start,
// before any window or component asks for a text; calling it again starts
// the list afresh instead of adding the entries twice.
void BuildTranslations();

// Appends one entry (copies of the three texts).
void AddTranslation(const QString &german, const QString &english, const QString &french);

// The current language's text of the first entry whose German text equals
// `german` exactly (case and blanks count). "???" when there is no such entry
// (or no dictionary) or the language index is not 0, 1 or 2.
QString Translate(const QString &german);

// Translate() of a German text written in the source (UTF-8). Files bring it
// in with `using Translator::T;`.
inline QString T(const char *german)
{
    return Translate(QString::fromUtf8(german));
}

// Drops every entry; lookups yield "???" until BuildTranslations runs again.
void FreeTranslations();

// The entries in insertion order (empty before BuildTranslations).
const std::vector<TTranslation> &Translations();

} // namespace Translator
