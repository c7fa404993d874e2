#pragma once
#include <QString>
#include <cstdint>

// Qt's own texts (message box buttons, the file dialog) in the program's
// language: German and French come from the translations Qt ships, English
// is Qt's own.
namespace QtTranslations {

// Replaces the Qt translation installed before; false when the language
// needs one and it cannot be loaded (Qt's texts then stay English).
bool Install(uint8_t language);
// The folder searched for "qtbase_de.qm" and "qtbase_fr.qm".
QString Folder();

} // namespace QtTranslations
