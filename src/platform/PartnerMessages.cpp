/*
 * Sends one Windows-style message to a partner program over a Unix stream socket and waits briefly
 * for its 4-byte reply. Folder picks the socket directory: the override, then the runtime dir,
 * then a per-uid /tmp folder. SocketPath turns a class name into a file in that folder. Send
 * connects, writes the 12-byte packet through WriteAll and reads the answer. The socket is
 * non-blocking, so each wait is bounded by kAnswerTimeoutMs through poll.
 */
#include "platform/PartnerMessages.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace PartnerMessages {
namespace {

QString &FolderOverride()
{
    static QString folder;
    return folder;
}

// Writes v least significant byte first, e.g. 1024 becomes 00 04 00 00.
void PutLE(unsigned char *at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Closes the socket when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool WriteAll(int fd, const unsigned char *data, size_t size)
{
    // Loops because send may accept only part of the data. EINTR retries at once. EAGAIN waits up
    // to kAnswerTimeoutMs for room and gives up if none comes. MSG_NOSIGNAL turns a closed peer
    // into an error instead of SIGPIPE.
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, kAnswerTimeoutMs) > 0)
                continue;
            return false;
        }
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

QString Folder()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QDir(QFile::decodeName(runtime)).filePath(QStringLiteral("zentrova-partners"));
    return QStringLiteral("/tmp/zentrova-partners-%1").arg(::getuid());
}

void SetFolder(const QString &folder)
{
    FolderOverride() = folder;
}

QString SocketPath(const QString &partnerClass)
{
    // The class names a file in the folder, never a path of its own.
    QString name = partnerClass;
    // For example, "a/b" gives "<folder>/a_b". Replacing ".", ".." and empty names keeps the
    // result an entry inside the folder.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return QDir(Folder()).filePath(name);
}

Result Send(const QString &partnerClass, uint32_t message, int32_t wParam, int32_t lParam)
{
    Result result;
    const QByteArray path = QFile::encodeName(SocketPath(partnerClass));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating zero from the zero-initialised address. A path that
    // fills the field returns with nothing delivered.
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return result;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // Non-blocking throughout: a partner whose queue is full counts as busy
    // rather than holding the step.
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0)
        return result;
    // Any connect failure, including a missing socket, returns with delivered false.
    if (::connect(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
        return result;
    unsigned char packet[12];
    PutLE(packet, message);
    PutLE(packet + 4, static_cast<uint32_t>(wParam));
    PutLE(packet + 8, static_cast<uint32_t>(lParam));
    if (!WriteAll(fd.get(), packet, sizeof(packet)))
        return result;
    // delivered is set once all 12 bytes are written, whether or not an answer follows.
    result.delivered = true;
    unsigned char answer[4];
    size_t got = 0;
    pollfd p{fd.get(), POLLIN, 0};
    // Reading stops when 4 bytes have arrived, the peer closes, or one poll passes
    // kAnswerTimeoutMs with nothing to read. A partial answer leaves answered false.
    while (got < sizeof(answer) && ::poll(&p, 1, kAnswerTimeoutMs) > 0) {
        const ssize_t n = ::recv(fd.get(), answer + got, sizeof(answer) - got, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    if (got == sizeof(answer)) {
        result.answered = true;
        // The bytes are reassembled little-endian and then read as signed, e.g. FF FF FF FF gives
        // -1.
        result.answer = int32_t(uint32_t(answer[0]) | uint32_t(answer[1]) << 8 | uint32_t(answer[2]) << 16 |
                                uint32_t(answer[3]) << 24);
    }
    return result;
}

} // namespace PartnerMessages
