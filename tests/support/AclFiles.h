#pragma once
// Access ACLs and extended attributes as the system stores them, for tests
// of what a save keeps and what it grants on the way: made by hand, read
// from a file or a descriptor, and the rights they give a user.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>
#include <vector>

namespace testsupport {

inline constexpr uint32_t kNoId = 0xFFFFFFFF;
namespace AclTags {
enum AclTag : uint16_t { kOwner = 0x01, kUser = 0x02, kGroup = 0x04, kNamedGroup = 0x08, kMask = 0x10, kOthers = 0x20 };
}

// An access ACL as the system stores it: entries of a tag, the rights and
// a user or group number (none for the owner, group, mask and others).
inline QByteArray Acl(std::initializer_list<std::tuple<uint16_t, uint16_t, uint32_t>> entries)
{
    QByteArray bytes;
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
    };
    put(2, 4);
    for (const auto &[tag, rights, id] : entries) {
        put(tag, 2);
        put(rights, 2);
        put(id, 4);
    }
    return bytes;
}

// The value of the attribute `name` of `path`; empty where it has none.
inline QByteArray AttributeOf(const QString &path, const char *name)
{
    char value[512];
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return n < 0 ? QByteArray() : QByteArray(value, n);
}

// The same for the file open at `fd`.
inline QByteArray AttributeOf(int fd, const char *name)
{
    char value[512];
    const ssize_t n = ::fgetxattr(fd, name, value, sizeof value);
    return n < 0 ? QByteArray() : QByteArray(value, n);
}

inline bool SetAttribute(const QString &path, const char *name, const QByteArray &value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

// Someone who might open a file: a user and the groups he is in.
struct Someone {
    uint32_t uid;
    std::vector<uint32_t> groups;
};

// The rights (read 4, write 2, run 1) a file of `status` with the access
// ACL `acl` (empty: none) gives `who`, as the system decides them: the
// owner's entry for the owner, a named user's entry within the mask, the
// union of the matching group entries within the mask, else the others'.
inline int RightsOf(const struct stat &status, const QByteArray &acl, const Someone &who)
{
    const auto in = [&who](uint32_t group) {
        return std::find(who.groups.begin(), who.groups.end(), group) != who.groups.end();
    };
    const int mode = int(status.st_mode);
    if (acl.size() < 4) {
        if (who.uid == status.st_uid)
            return (mode >> 6) & 7;
        return in(status.st_gid) ? (mode >> 3) & 7 : mode & 7;
    }
    int owner = 0, others = 0, mask = 7, user = -1, group = -1;
    const auto word = [&acl](qsizetype at, int bytes) {
        uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(acl[at + i]);
        return value;
    };
    for (qsizetype at = 4; at + 8 <= acl.size(); at += 8) {
        const uint32_t tag = word(at, 2);
        const int rights = int(word(at + 2, 2) & 7);
        const uint32_t id = word(at + 4, 4);
        if (tag == AclTags::kOwner)
            owner = rights;
        else if (tag == AclTags::kOthers)
            others = rights;
        else if (tag == AclTags::kMask)
            mask = rights;
        else if (tag == AclTags::kUser && id == who.uid)
            user = rights;
        else if ((tag == AclTags::kGroup && in(status.st_gid)) || (tag == AclTags::kNamedGroup && in(id)))
            group = std::max(group, 0) | rights;
    }
    if (who.uid == status.st_uid)
        return owner;
    if (user >= 0)
        return user & mask;
    return group >= 0 ? group & mask : others;
}

} // namespace testsupport
