#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// Access to the PC's I/O ports for the devices that talk to them directly.
// Nothing is installed at program start: a device asks for its ports when it
// needs them, and the layer asks the kernel (ioperm) for exactly that range.
// A refusal is returned with a message in the current language and handed to
// the installed reporter, so the user learns why the device stays silent.
class PortAccess {
public:
    // The kernel call: 0 on success, else an errno value.
    using Backend = std::function<int(unsigned first, unsigned count, bool enable)>;
    // Shows a refusal to the user.
    using Reporter = std::function<void(const QString &message)>;

    static constexpr unsigned kPortCount = 0x10000;

    static PortAccess &Instance();

    // Grants `count` ports from `first`; ranges granted before are not asked
    // for again. False, with the message in *error and given to the
    // reporter, when the kernel refuses or the range is invalid.
    bool Acquire(unsigned first, unsigned count, QString *error = nullptr);
    // Gives the ranges back (at program end, or when a device closes).
    void Release(unsigned first, unsigned count);
    void ReleaseAll();
    bool IsGranted(unsigned port) const;

    void SetReporter(Reporter reporter) { m_reporter = std::move(reporter); }
    // Tests replace the kernel call; an empty function restores it.
    void SetBackend(Backend backend);

    // The message for a refused range, in the current language.
    static QString RefusalText(unsigned first, unsigned count, int error);

private:
    PortAccess();
    struct Range {
        unsigned first;
        unsigned count;
    };
    bool Covered(unsigned first, unsigned count) const;
    void Report(const QString &message, QString *error) const;

    Backend m_backend;
    Reporter m_reporter;
    std::vector<Range> m_granted;
};
