/*
 * Keeps the process-wide record of I/O port ranges granted through ioperm and turns refusals into
 * messages for the user. Acquire validates a range and skips the kernel when recorded ranges
 * already cover it. Otherwise it records the range once the backend grants it. Release and
 * ReleaseAll hand ranges back through the same backend. Where ioperm is not available, the default
 * backend answers ENOSYS. MachinePortSpace asks IsGranted before each hardware access.
 */
#include "platform/PortAccess.h"
#include "core/files/FileErrors.h"
#include "core/text/Sprachen.h"
#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
#define ZEN_HAVE_IOPERM 1
#endif

namespace {

// Returns 0 on success, else the errno left by ioperm.
int KernelPortAccess(unsigned first, unsigned count, bool enable)
{
#ifdef ZEN_HAVE_IOPERM
    if (ioperm(first, count, enable ? 1 : 0) == 0)
        return 0;
    return errno;
#else
    (void)first;
    (void)count;
    (void)enable;
    return ENOSYS;
#endif
}

QString Hex(unsigned port)
{
    // At least four upper-case hex digits, e.g. 0x378 gives "0x0378".
    return QStringLiteral("0x") + QString::number(port, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

PortAccess::PortAccess() : m_backend(KernelPortAccess) {}

PortAccess &PortAccess::Instance()
{
    static PortAccess instance;
    return instance;
}

void PortAccess::SetBackend(Backend backend)
{
    // An empty function brings back the kernel call.
    m_backend = backend ? std::move(backend) : Backend(KernelPortAccess);
}

bool PortAccess::IsGranted(unsigned port) const { return Covered(port, 1); }

// Checks port by port, so a range spread over several recorded ranges still counts as covered. For
// example, 0x378..0x37F is covered by {0x378, 4} plus {0x37C, 4}. The cost grows with count times
// the number of recorded ranges.
bool PortAccess::Covered(unsigned first, unsigned count) const
{
    // Every port of the range must lie in some granted range.
    for (unsigned p = first; p < first + count; ++p) {
        const bool inside = std::any_of(m_granted.begin(), m_granted.end(),
                                        [p](const Range &r) { return p >= r.first && p < r.first + r.count; });
        if (!inside)
            return false;
    }
    return true;
}

void PortAccess::Report(const QString &message, QString *error) const
{
    if (error)
        *error = message;
    if (m_reporter)
        m_reporter(message);
}

bool PortAccess::Acquire(unsigned first, unsigned count, QString *error)
{
    // first is checked before the subtraction, so kPortCount - first cannot wrap, and comparing
    // count with it avoids first + count overflowing. For example, first 0xFFFF with count 2 is
    // refused with the EINVAL text.
    if (count == 0 || first >= kPortCount || count > kPortCount - first) {
        Report(RefusalText(first, count, EINVAL), error);
        return false;
    }
    // An already covered range succeeds with no kernel call and no new record.
    if (Covered(first, count))
        return true;
    const int result = m_backend(first, count, true);
    if (result != 0) {
        Report(RefusalText(first, count, result), error);
        return false;
    }
    // The range is recorded exactly as asked, so overlapping records may sit side by side.
    m_granted.push_back({first, count});
    return true;
}

void PortAccess::Release(unsigned first, unsigned count)
{
    // Only a record that matches both first and count is released; a sub-range or unknown range
    // does nothing.
    const auto it = std::find_if(m_granted.begin(), m_granted.end(),
                                 [&](const Range &r) { return r.first == first && r.count == count; });
    if (it == m_granted.end())
        return;
    // The backend's result is not checked, and the record is erased either way.
    m_backend(first, count, false);
    m_granted.erase(it);
}

void PortAccess::ReleaseAll()
{
    // Every recorded range is disabled, then the list is emptied.
    for (const Range &r : m_granted)
        m_backend(r.first, r.count, false);
    m_granted.clear();
}

QString PortAccess::RefusalText(unsigned first, unsigned count, int error)
{
    // A single port shows alone, more as first..last, e.g. first 0x378 with count 8 gives
    // "0x0378..0x037F".
    const QString range = count <= 1 ? Hex(first) : Hex(first) + QStringLiteral("..") + Hex(first + count - 1);
    QString reason;
    switch (error) {
    case EPERM:
        reason = Sprachen::Pick(QStringLiteral("Das Programm hat nicht das Recht dazu (Administratorrechte oder die Fähigkeit CAP_SYS_RAWIO fehlen)."),
                                QStringLiteral("The program is not allowed to (it lacks administrator rights or the CAP_SYS_RAWIO capability)."),
                                QStringLiteral("Le programme n´en a pas le droit (droits d´administrateur ou capacité CAP_SYS_RAWIO manquants)."));
        break;
    case ENOSYS:
        reason = Sprachen::Pick(QStringLiteral("Dieses System bietet keinen direkten Portzugriff."),
                                QStringLiteral("This system offers no direct port access."),
                                QStringLiteral("Ce système n´offre pas d´accès direct aux ports."));
        break;
    case EINVAL:
        reason = Sprachen::Pick(QStringLiteral("Der Portbereich ist ungültig."),
                                QStringLiteral("The port range is invalid."),
                                QStringLiteral("La plage de ports n´est pas valide."));
        break;
    default:
        // Any other errno gets the generic file-error text.
        reason = FileErrors::Text(error);
        break;
    }
    return Sprachen::Pick(QStringLiteral("Kein Zugriff auf die E/A-Ports %1: %2"),
                          QStringLiteral("No access to the I/O ports %1: %2"),
                          QStringLiteral("Pas d´accès aux ports E/S %1 : %2"))
        .arg(range, reason);
}
