#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The facts about the computer, its user and the regional settings that the
// text information component shows, each read from its Linux source when it
// is asked for (nothing is cached). Items without a Linux counterpart give
// the neutral value that DEVELOPERS.md lists.
class TSystemInfo {
public:
    // Where the kernel's facts are read; tests point them at fixtures.
    struct Sources {
        QString MemInfo = QStringLiteral("/proc/meminfo");
        QString CpuInfo = QStringLiteral("/proc/cpuinfo");
        QString ProcessStatus = QStringLiteral("/proc/self/status");
        QString Leds = QStringLiteral("/sys/class/leds");
    };

    static constexpr int kSystemItems = 67;

    TSystemInfo() = default;
    explicit TSystemInfo(Sources sources) : m_sources(std::move(sources)) {}

    // The text of system item `index` (0..66); empty outside.
    QString Value(int index) const;

    // A /proc/meminfo field in bytes; nothing when the file or field is
    // missing.
    std::optional<uint64_t> MemInfoBytes(const QString &field) const;
    // Whether a keyboard LED whose name ends with `suffix` ("capslock") is lit.
    bool LedLit(const QString &suffix) const;

private:
    QString Locale(int index) const;
    QString Memory(int index) const;
    QString Screen(int index) const;

    Sources m_sources;
};
