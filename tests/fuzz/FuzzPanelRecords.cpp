// The front panel's model readers: the first input byte chooses the reader
// and the version (bit 0: the element base record with two hotkeys, else the
// window section of a settings file; bits 1-3: version 2, 3, 39, 40, 41 or
// 255); the rest is the record or the file.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "core/files/IniFile.h"
#include "core/stream/ValueStream.h"
#include "core/text/Hotkey.h"
#include "frontpanel/ElementRecord.h"
#include "frontpanel/PanelSettings.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir *g_dir = nullptr;

} // namespace

void FuzzInit()
{
    fuzzapp::Start();
    // Static, so the folder goes when the fuzzer exits.
    static QTemporaryDir dir;
    g_dir = &dir;
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    static constexpr int kVersions[] = {2, 3, 39, 40, 41, 255, 41, 41};
    const int version = kVersions[(data[0] >> 1) & 7];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] & 1) {
        THotkey a, b;
        TElementBaseRecord r;
        try {
            ValueReader reader(bytes);
            r.LoadFromStream(reader, version, {&a, &b});
            // What was read is written again without complaint.
            QByteArray out;
            ValueWriter writer(out);
            r.SaveToStream(writer, {&a, &b});
        } catch (const StreamError &) {
        }
        return;
    }
    const QString path = g_dir->filePath(QStringLiteral("panel.EST"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(bytes);
    }
    const IniFile ini(path, false);
    TPanelWindowSettings s;
    s.Read(ini, (data[0] & 2) != 0);
    if (s.ToolbarMode < 0 || s.ToolbarMode > 2 || s.WindowState < 0 || s.WindowState > 2 || s.Width < 1 || s.Height < 1)
        __builtin_trap();
}
