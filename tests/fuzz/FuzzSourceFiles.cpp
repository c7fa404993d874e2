// The fuzzed readers of the files that components read during a run: the
// sampler's sample file (replayed with a channel count and loop flag chosen
// by the first input byte) and the byte file reader. The rest of the input
// is the file. A replay or a read either gives values or ends; anything
// else (a crash, a sanitizer report, an exception, a hang) is a finding.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/recorders_data/BT_Sampler.h"
#include "core/model/BauteilPin.h"
#include "core/program/Clock.h"
#include "core/program/Publics.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir *g_folder = nullptr;
ManualClock g_clock;

void Drive(TBauteilPin &driver, TIOBauteil &c, int input, bool high)
{
    driver.Value = high ? 5.0L : 0.0L;
    c.Input(input).Driver = &driver;
}

} // namespace

void FuzzInit()
{
    if (g_folder)
        return;
    fuzzapp::Start();
    // Static, so the folder goes when the fuzzer exits.
    static QTemporaryDir folder;
    g_folder = &folder;
    Publics::SetProgramFolder(g_folder->path() + QLatin1Char('/'));
    Clock::Install(&g_clock);
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const uint8_t choice = data[0];
    const QString path = g_folder->filePath(QStringLiteral("input.bin"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    }
    TBauteilPin run, mode;
    if (choice & 0x80) {
        auto reader = MakeBauteil<TBTFileRead>();
        reader->FileName = path;
        reader->SimStart();
        for (int i = 0; i < 80; ++i) {
            Drive(run, *reader, TBTFileRead::kClock, i % 2 == 0);
            reader->Calculate();
        }
        reader->SimStop();
        return;
    }
    auto sampler = MakeBauteil<TBTSampler>();
    sampler->SetChannelCount(1 + (choice & 0x0F));
    sampler->Loop = (choice & 0x10) != 0;
    sampler->UseSampleFile = true;
    sampler->SampleFileName = path;
    sampler->Period = 1;
    sampler->SimStart();
    Drive(mode, *sampler, TBTSampler::kPlayRecord, false);
    Drive(run, *sampler, TBTSampler::kRun, true);
    for (int i = 0; i < 200 && (i == 0 || sampler->Active); ++i) {
        g_clock.AdvanceMs(1);
        sampler->Calculate();
    }
    sampler->SimStop();
}
