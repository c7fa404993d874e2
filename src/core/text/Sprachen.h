#pragma once
#include <QString>
#include <cstdint>

// The program-wide language index (0 German, 1 English, 2 French) and the
// language file "SPRACHE.INI" beside the program.
namespace Sprachen {

uint8_t LanguageIndex();
void SetLanguageIndex(uint8_t index);

// The text of the current language; German for any index other than 1 or 2,
// as windows do.
QString Pick(const QString &german, const QString &english, const QString &french);
// The same for texts written in the source (UTF-8).
inline QString Pick(const char *german, const char *english, const char *french)
{
    return Pick(QString::fromUtf8(german), QString::fromUtf8(english), QString::fromUtf8(french));
}

// Integer of key "Sprache" in section "Sprache" of programFolder + "SPRACHE.INI";
// 0 when the file or key is missing or the value is not a number.
int ReadLanguage(const QString &programFolder);

// Writes the key, creating file and section as needed. False when the file
// cannot be written.
bool WriteLanguage(const QString &programFolder, uint8_t language);

} // namespace Sprachen
