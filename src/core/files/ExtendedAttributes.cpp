#include "core/files/ExtendedAttributes.h"
#include <QByteArrayList>
#include <cerrno>
#include <sys/xattr.h>

namespace ExtendedAttributes {
namespace {

// Attributes tied to the bytes they were made for: a file's capabilities
// would make other contents a privileged program (as the set-user bit,
// which no save carries over), the integrity hashes would not match.
bool BelongsToTheOldContents(const QByteArray &name)
{
    return name == "security.capability" || name == "security.ima" || name == "security.evm";
}

QByteArray DescriptorPath(int fd)
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

// Reads a list or a value whose size the system tells first; grows the
// buffer while it keeps changing under the call.
template <typename Call> bool ReadSized(QByteArray *into, Call call)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return false;
        into->resize(qsizetype(size));
        if (size == 0)
            return true;
        const ssize_t got = call(into->data(), size_t(size));
        if (got >= 0) {
            into->resize(qsizetype(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

std::vector<Attribute> ReadAt(const QByteArray &at, bool followLink)
{
    std::vector<Attribute> attributes;
    QByteArray names;
    const bool listed = ReadSized(&names, [&](char *buffer, size_t size) {
        return followLink ? ::listxattr(at.constData(), buffer, size) : ::llistxattr(at.constData(), buffer, size);
    });
    if (!listed)
        return attributes;
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        Attribute attribute{name, {}};
        const bool read = ReadSized(&attribute.value, [&](char *buffer, size_t size) {
            return followLink ? ::getxattr(at.constData(), name.constData(), buffer, size)
                              : ::lgetxattr(at.constData(), name.constData(), buffer, size);
        });
        if (read)
            attributes.push_back(std::move(attribute));
    }
    return attributes;
}

} // namespace

std::vector<Attribute> Read(int fd, const QByteArray &path)
{
    // The descriptor's entry leads to the very file it holds, whatever
    // took its name since.
    const QByteArray at = DescriptorPath(fd);
    if (::access("/proc/self/fd", X_OK) == 0)
        return ReadAt(at, true);
    return ReadAt(path, false);
}

std::vector<QByteArray> Give(int fd, const std::vector<Attribute> &wanted)
{
    std::vector<QByteArray> refused;
    bool acl = false;
    for (const Attribute &attribute : wanted) {
        if (BelongsToTheOldContents(attribute.name))
            continue;
        acl = acl || attribute.name == kAccessAcl;
        if (::fsetxattr(fd, attribute.name.constData(), attribute.value.constData(), size_t(attribute.value.size()),
                        0) != 0)
            refused.push_back(attribute.name);
    }
    if (!acl && ::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != EOPNOTSUPP)
        refused.push_back(kAccessAcl);
    return refused;
}

int OwningGroupRights(const QByteArray &acl)
{
    // A version word, then entries of a tag (16 bits), the rights (16
    // bits) and a user or group number (32 bits), all little-endian.
    constexpr qsizetype kHeader = 4;
    constexpr qsizetype kEntry = 8;
    constexpr unsigned kVersion = 2;
    constexpr unsigned kGroupObject = 0x04;
    constexpr unsigned kMask = 0x10;
    const auto word = [&acl](qsizetype at, int bytes) {
        unsigned value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(acl[at + i]);
        return value;
    };
    if (acl.size() < kHeader || (acl.size() - kHeader) % kEntry != 0 || word(0, 4) != kVersion)
        return -1;
    int group = -1;
    int mask = 7;
    for (qsizetype at = kHeader; at < acl.size(); at += kEntry) {
        const unsigned tag = word(at, 2);
        const int rights = int(word(at + 2, 2) & 7);
        if (tag == kGroupObject)
            group = rights;
        else if (tag == kMask)
            mask = rights;
    }
    return group < 0 ? -1 : (group & mask);
}

} // namespace ExtendedAttributes
