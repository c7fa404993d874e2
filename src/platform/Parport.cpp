/*
 * Opens parallel ports through the ppdev driver on Linux and sends every open through a
 * replaceable opener. KernelParport owns a claimed file descriptor and maps each register access
 * to one ioctl. When destroyed, it releases the claim and then closes the descriptor. Open uses an
 * installed opener when one is set, and otherwise the kernel path. Without ppdev, the kernel path
 * always fails with ENOSYS.
 */
#include "platform/Parport.h"
#include "core/files/FileErrors.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/parport.h>
#include <linux/ppdev.h>
#define ZEN_HAVE_PPDEV 1
#endif

namespace {

#ifdef ZEN_HAVE_PPDEV
class KernelParport final : public ParportLink {
public:
    explicit KernelParport(int fd) : m_fd(fd) {}
    ~KernelParport() override
    {
        ioctl(m_fd, PPRELEASE);
        ::close(m_fd);
    }
    uint8_t ReadData() override { return Get(PPRDATA); }
    void WriteData(uint8_t value) override { ioctl(m_fd, PPWDATA, &value); }
    uint8_t ReadStatus() override { return Get(PPRSTATUS); }
    // Only the four line bits are returned, matching what WriteControl accepts.
    uint8_t ReadControl() override { return uint8_t(Get(PPRCONTROL) & 0x0F); }
    void WriteControl(uint8_t value) override
    {
        // The driver takes only the four line bits; the direction bit has
        // a request of its own.
        unsigned char lines = uint8_t(value & 0x0F);
        ioctl(m_fd, PPWCONTROL, &lines);
    }

private:
    // A failed ioctl yields 0xFF, the same as the initial value.
    uint8_t Get(unsigned long request)
    {
        unsigned char value = 0xFF;
        if (ioctl(m_fd, request, &value) != 0)
            return 0xFF;
        return value;
    }
    int m_fd;
};
#endif

std::unique_ptr<ParportLink> KernelOpen(int index, QString *error)
{
#ifdef ZEN_HAVE_PPDEV
    const QByteArray path = QStringLiteral("/dev/parport%1").arg(index).toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = FileErrors::Text(errno);
        return nullptr;
    }
    // The port must be claimed before any register request. On failure the descriptor is closed
    // here, since no KernelParport takes ownership of it.
    if (ioctl(fd, PPCLAIM) != 0) {
        if (error)
            *error = FileErrors::Text(errno);
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<KernelParport>(fd);
#else
    (void)index;
    if (error)
        *error = FileErrors::Text(ENOSYS);
    return nullptr;
#endif
}

ParportLink::Opener &Installed()
{
    static ParportLink::Opener opener;
    return opener;
}

} // namespace

std::unique_ptr<ParportLink> ParportLink::Open(int index, QString *error)
{
    // A negative index gives nullptr and leaves *error untouched.
    if (index < 0)
        return nullptr;
    // An empty std::function tests false, so SetOpener with an empty function brings back the
    // kernel path.
    if (Installed())
        return Installed()(index, error);
    return KernelOpen(index, error);
}

void ParportLink::SetOpener(Opener opener) { Installed() = std::move(opener); }

// For example, 0x278 gives 1, and 0x3F8 gives -1.
int ParportLink::IndexOfBase(uint16_t base)
{
    switch (base) {
    case 0x378: return 0;
    case 0x278: return 1;
    case 0x3BC: return 2;
    default: return -1;
    }
}
