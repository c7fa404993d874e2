#include "core/files/ExtendedAttributes.h"
#include "core/files/FileKind.h"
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
    if (const QByteArray at = FileKind::DescriptorEntry(fd); !at.isEmpty())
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

namespace {

// A version word, then entries of a tag (16 bits), the rights (16 bits) and
// a user or group number (32 bits), all little-endian.
constexpr qsizetype kAclHeader = 4;
constexpr qsizetype kAclEntry = 8;
constexpr unsigned kAclVersion = 2;
constexpr unsigned kAclOwner = 0x01;
constexpr unsigned kAclGroupObject = 0x04;
constexpr unsigned kAclMask = 0x10;
constexpr unsigned kAclOthers = 0x20;

unsigned AclWord(const QByteArray &acl, qsizetype at, int bytes)
{
    unsigned value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(acl[at + i]);
    return value;
}

bool IsAccessAcl(const QByteArray &acl)
{
    return acl.size() >= kAclHeader && (acl.size() - kAclHeader) % kAclEntry == 0 &&
           AclWord(acl, 0, 4) == kAclVersion;
}

bool HasMask(const QByteArray &acl)
{
    for (qsizetype at = kAclHeader; at < acl.size(); at += kAclEntry)
        if (AclWord(acl, at, 2) == kAclMask)
            return true;
    return false;
}

} // namespace

int OwningGroupRights(const QByteArray &acl)
{
    if (!IsAccessAcl(acl))
        return -1;
    int group = -1;
    int mask = 7;
    for (qsizetype at = kAclHeader; at < acl.size(); at += kAclEntry) {
        const unsigned tag = AclWord(acl, at, 2);
        const int rights = int(AclWord(acl, at + 2, 2) & 7);
        if (tag == kAclGroupObject)
            group = rights;
        else if (tag == kAclMask)
            mask = rights;
    }
    return group < 0 ? -1 : (group & mask);
}

QByteArray AclForMode(const QByteArray &acl, unsigned mode)
{
    if (!IsAccessAcl(acl))
        return acl;
    const unsigned groupTag = HasMask(acl) ? kAclMask : kAclGroupObject;
    QByteArray result = acl;
    for (qsizetype at = kAclHeader; at < result.size(); at += kAclEntry) {
        const unsigned tag = AclWord(result, at, 2);
        unsigned rights = 0;
        if (tag == kAclOwner)
            rights = (mode >> 6) & 7;
        else if (tag == groupTag)
            rights = (mode >> 3) & 7;
        else if (tag == kAclOthers)
            rights = mode & 7;
        else
            continue;
        // The rights word keeps its other bits; only read, write, run change.
        const unsigned word = (AclWord(result, at + 2, 2) & ~7u) | rights;
        result[at + 2] = char(word & 0xFF);
        result[at + 3] = char((word >> 8) & 0xFF);
    }
    return result;
}

} // namespace ExtendedAttributes
