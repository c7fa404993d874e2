// A save of a small file over an old one in a folder that holds n other
// files: every save looks through its folder for temporary files that
// saves killed on the way left, so the time per save grows with the
// folder. The time should stay close to that of the empty folder (the
// sync to the disk) up to 10 000 files.
#include "core/files/SaveFile.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_SaveInAFolderOfNFiles(benchmark::State &state)
{
    QTemporaryDir dir;
    const int others = int(state.range(0));
    for (int i = 0; i < others; ++i) {
        QFile file(dir.filePath(QStringLiteral("datei-%1.dat").arg(i)));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("the folder's files could not be made");
            return;
        }
    }
    const QString path = dir.filePath(QStringLiteral("anlage.prj"));
    const QByteArray bytes(4096, 'x');
    for (auto _ : state) {
        if (!SaveFile::WriteBytes(path, bytes).ok) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.counters["files"] = others;
}

BENCHMARK(BM_SaveInAFolderOfNFiles)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
