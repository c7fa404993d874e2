#pragma once
// The test's side of a fake maker's library (support/fakelib/fake_log.h):
// opens the same shared object the binding loads (so both see one instance)
// and reads its call log, the times of the calls and scripts its answers.
//
//   FakeMakerLibrary fake(ZEN_FAKE_MAKER_DIR "/libLabJackUD.so");
//   fake.Set("eGet 30 3", 1.0);
//   ... run the device ...
//   EXPECT_EQ(fake.Calls(), (QStringList{"OpenLabJack(3, 1, \"1\", 0)", ...}));
#include "core/program/Clock.h"
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <dlfcn.h>
#include <vector>

class FakeMakerLibrary {
public:
    explicit FakeMakerLibrary(const QString &path)
    {
        m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle)
            return;
        m_text = reinterpret_cast<const char *(*)()>(dlsym(m_handle, "FakeLog_Text"));
        m_lines = reinterpret_cast<int (*)()>(dlsym(m_handle, "FakeLog_Lines"));
        m_time = reinterpret_cast<long long (*)(int)>(dlsym(m_handle, "FakeLog_Time"));
        m_clear = reinterpret_cast<void (*)()>(dlsym(m_handle, "FakeLog_Clear"));
        m_set = reinterpret_cast<void (*)(const char *, double)>(dlsym(m_handle, "FakeSet"));
        m_reset = reinterpret_cast<void (*)()>(dlsym(m_handle, "FakeSet_Reset"));
        auto setClock = reinterpret_cast<void (*)(long long (*)())>(dlsym(m_handle, "FakeLog_SetClock"));
        if (setClock)
            setClock(&Now);
        Clear();
        if (m_reset)
            m_reset();
    }
    ~FakeMakerLibrary()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    FakeMakerLibrary(const FakeMakerLibrary &) = delete;
    FakeMakerLibrary &operator=(const FakeMakerLibrary &) = delete;

    bool IsOpen() const { return m_handle && m_text; }
    QStringList Calls() const
    {
        if (!m_text)
            return {};
        QStringList lines = QString::fromUtf8(m_text()).split(QLatin1Char('\n'));
        lines.removeLast(); // the text ends with a line break
        return lines;
    }
    // The calls whose text starts with `prefix`.
    QStringList CallsOf(const QString &prefix) const { return Calls().filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix))); }
    // The clock's time of call `line` in milliseconds.
    double TimeMs(int line) const
    {
        return m_time ? double(m_time(line)) * 1000.0 / double(Clock::kPerformanceFrequency) : -1;
    }
    void Clear() const
    {
        if (m_clear)
            m_clear();
    }
    // Another exported symbol of the fake (a block of memory it shares).
    void *Symbol(const char *name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }
    void Set(const QString &key, double value) const
    {
        if (m_set)
            m_set(key.toUtf8().constData(), value);
    }

private:
    static long long Now() { return Clock::Current().PerformanceCounter(); }

    void *m_handle = nullptr;
    const char *(*m_text)() = nullptr;
    int (*m_lines)() = nullptr;
    long long (*m_time)(int) = nullptr;
    void (*m_clear)() = nullptr;
    void (*m_set)(const char *, double) = nullptr;
    void (*m_reset)() = nullptr;
};

#include "core/program/Publics.h"
#include "platform/MakerLibrary.h"
#include <QTemporaryDir>

// For one test: the program folder is the folder of the fake libraries (so
// the binding finds them there) and the library map a file of the test's
// own; both are put back afterwards, and the libraries the test loaded are
// unloaded again.
class ScopedMakerFolder {
public:
    explicit ScopedMakerFolder(const QString &folder) : m_oldProgram(Publics::ProgramFolder())
    {
        Publics::SetProgramFolder(folder + QLatin1Char('/'));
        MakerLibraries::SetSettingsFileName(m_settings.filePath(QStringLiteral("LIBRARIES.INI")));
        UnloadAll();
    }
    ~ScopedMakerFolder()
    {
        UnloadAll();
        MakerLibraries::SetSettingsFileName(QString());
        Publics::SetProgramFolder(m_oldProgram);
    }
    ScopedMakerFolder(const ScopedMakerFolder &) = delete;
    ScopedMakerFolder &operator=(const ScopedMakerFolder &) = delete;

    // Maps a Windows name to another shared object of the folder.
    void Map(const QString &windowsName, const QString &sharedObject)
    {
        MakerLibraries::SetSharedObject(windowsName, sharedObject);
    }
    static void UnloadAll()
    {
        for (MakerLibrary *library : MakerLibraries::All())
            library->Unload();
    }

private:
    QString m_oldProgram;
    QTemporaryDir m_settings;
};
