/*
 * Holds the language index in one global and keeps it in SPRACHE.INI beside the program. Pick
 * reads the global at each call, so texts follow a later SetLanguageIndex. ReadLanguage and
 * WriteLanguage touch only the file, never the global.
 */
#include "core/text/Sprachen.h"
#include "core/files/IniFile.h"
#include "core/files/WinPath.h"

namespace Sprachen {
namespace {
// 0, German, until SetLanguageIndex is called.
uint8_t gLanguage = 0;

const QString kFileName = QStringLiteral("SPRACHE.INI");
const QString kSection = QStringLiteral("Sprache");
const QString kKey = QStringLiteral("Sprache");

// The language file as it exists in the folder, whatever the case of its
// name; the standard name when there is none yet.
QString LanguageFile(const QString &programFolder)
{
    const QString path = WinPath::Join(programFolder, kFileName);
    const QString existing = WinPath::FindExisting(path);
    return existing.isEmpty() ? path : existing;
}
} // namespace

uint8_t LanguageIndex()
{
    return gLanguage;
}

void SetLanguageIndex(uint8_t index)
{
    gLanguage = index;
}

QString Pick(const QString &german, const QString &english, const QString &french)
{
    switch (gLanguage) {
    case 1:
        return english;
    case 2:
        return french;
    default:
        return german;
    }
}

int ReadLanguage(const QString &programFolder)
{
    // A missing file gives 0 here without being created.
    const QString path = WinPath::FindExisting(WinPath::Join(programFolder, kFileName));
    if (path.isEmpty())
        return 0;
    const IniFile ini(path, false);
    return ini.ReadInteger(kSection, kKey, 0);
}

bool WriteLanguage(const QString &programFolder, uint8_t language)
{
    // Reuses a file such as "sprache.ini" rather than creating a second one beside it.
    IniFile ini(LanguageFile(programFolder), false);
    ini.WriteInteger(kSection, kKey, language);
    // Nothing reaches the disk before UpdateFile; its result is returned.
    return ini.UpdateFile();
}

} // namespace Sprachen
