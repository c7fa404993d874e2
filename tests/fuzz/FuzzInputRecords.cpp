// The readers of the timer, list and projector records and of the timers'
// state keys: the first input byte chooses the reader (0 the switching-time
// list, 1 the projector's picture list, else the state keys of a weekly
// (bit 1 clear) or daily timer in a settings file); the rest is the record
// or the file.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "core/files/IniFile.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/media/PictureList.h"
#include "frontpanel/timers/SchaltZeit.h"
#include <QFile>
#include <QTemporaryDir>

namespace {
QTemporaryDir *g_dir = nullptr;

void CheckList(const TSchaltZeitList &list)
{
    if (list.size() > size_t(Schaltzeiten::kMaxEntries))
        __builtin_trap();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].IsValid())
            __builtin_trap();
        if (i > 0 && Schaltzeiten::CompareTimes(list[i], list[i - 1]) &&
            !(list[i].SecondsOfDay() == list[i - 1].SecondsOfDay() && list[i].Day == list[i - 1].Day))
            __builtin_trap();
    }
}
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
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const int kind = data[0] & 3;
    if (kind == 0) {
        try {
            ValueReader r(bytes);
            const TSchaltZeitList list = Schaltzeiten::ReadList(r);
            CheckList(list);
            QByteArray out;
            ValueWriter w(out);
            Schaltzeiten::WriteList(w, list);
            ValueReader again(out);
            if (Schaltzeiten::ReadList(again).size() != list.size())
                __builtin_trap();
        } catch (const StreamError &) {
        }
        return;
    }
    if (kind == 1) {
        try {
            ValueReader r(bytes);
            const QStringList names = PictureList::Read(r);
            if (names.size() > PictureList::kMaxPictures)
                __builtin_trap();
        } catch (const StreamError &) {
        }
        return;
    }
    const QString path = g_dir->filePath(QStringLiteral("timer.EST"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(bytes);
    }
    const IniFile ini(path, false);
    const bool weekly = (data[0] & 2) == 0;
    for (const QString &section : ini.ReadSections()) {
        Schaltzeiten::StateComplete(ini, section, weekly);
        CheckList(Schaltzeiten::LoadState(ini, section, weekly));
    }
}
