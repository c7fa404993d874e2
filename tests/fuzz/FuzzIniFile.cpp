// Settings and element-state files: the input is read as an INI file from
// disk, then every component of a sheet that holds one of each class checks
// and loads its run-time state from it, as at the start of a run.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "core/files/IniFile.h"
#include "core/sheet/Platine.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir *g_dir = nullptr;
TPlatine *g_sheet = nullptr;

} // namespace

void FuzzInit()
{
    fuzzapp::Start();
    // Static, so the folder goes when the fuzzer exits.
    static QTemporaryDir dir;
    g_dir = &dir;
    g_sheet = new TPlatine;
    g_sheet->PaintSuppressed = true;
    fuzzapp::FillWithEveryClass(*g_sheet);
}

void FuzzRun(const uint8_t *data, size_t size)
{
    const QString path = g_dir->filePath(QStringLiteral("state.set"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    IniFile ini(path, false);
    for (const QString &section : ini.ReadSections())
        for (const QString &key : ini.ReadSection(section))
            (void)ini.ReadFloat(section, key, ini.ReadInteger(section, key, 0));
    g_sheet->LoadStates(ini, true);
    g_sheet->LoadStates(ini, false);
}
