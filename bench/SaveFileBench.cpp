// A save of a small file over an old one in a folder that holds n other
// files. Every save looks through its folder once, for temporary files
// that saves killed on the way left and for copies that saves in place cut
// short left (nothing of a look is remembered: a save changes its own
// folder, so a remembered look would almost never serve): the time per
// save grows with the files, by about 25 ms at 100 000, whether or not
// others change the folder between two saves. The rest is mostly the syncs
// to the disk (the file's, and the folder's after the rename).
#include "core/files/SaveFile.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A folder of n empty files and the file saved in it.
class SaveFolder {
public:
    explicit SaveFolder(int others)
    {
        for (int i = 0; i < others && made; ++i) {
            QFile file(dir.filePath(QStringLiteral("datei-%1.dat").arg(i)));
            made = file.open(QIODevice::WriteOnly);
        }
    }
    QString Path() const { return dir.filePath(QStringLiteral("anlage.prj")); }
    // Another process's change: a file comes and goes.
    void ChangeByOthers() const
    {
        QFile file(dir.filePath(QStringLiteral("anderer.tmp")));
        if (file.open(QIODevice::WriteOnly))
            file.remove();
    }

    QTemporaryDir dir;
    bool made = true;
};

void Save(benchmark::State &state, bool changedByOthers)
{
    const SaveFolder folder(int(state.range(0)));
    if (!folder.made) {
        state.SkipWithError("the folder's files could not be made");
        return;
    }
    const QByteArray bytes(4096, 'x');
    for (auto _ : state) {
        if (changedByOthers) {
            state.PauseTiming();
            folder.ChangeByOthers();
            state.ResumeTiming();
        }
        if (!SaveFile::WriteBytes(folder.Path(), bytes).ok) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.counters["files"] = double(state.range(0));
}

void BM_SaveInAFolderOfNFiles(benchmark::State &state)
{
    Save(state, false);
}

void BM_SaveInAFolderOthersChange(benchmark::State &state)
{
    Save(state, true);
}

BENCHMARK(BM_SaveInAFolderOfNFiles)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveInAFolderOthersChange)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
