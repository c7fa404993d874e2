#pragma once
#include <QByteArray>
#include <vector>

// A file's extended attributes, its access ACL among them: read from the
// file a save replaces and given to the new one, so that a save changes
// no right anyone had and drops no label a user put on the file.
namespace ExtendedAttributes {

struct Attribute {
    QByteArray name;
    QByteArray value;
};

// The access ACL's attribute: the rights beyond owner, group and others.
inline constexpr char kAccessAcl[] = "system.posix_acl_access";

// Every attribute of the file open at `fd` (a descriptor opened only for
// its path is read through the process's descriptor folder; without that
// folder, the attributes of `path` are read); empty where the file has none
// or its file system keeps none.
std::vector<Attribute> Read(int fd, const QByteArray &path);

// Gives the file open at `fd` the attributes in `wanted`, but none that
// belongs to the old contents alone (a program's file capabilities, the
// integrity hashes of the old bytes). An access ACL the file took from its
// folder goes when `wanted` holds none. Gives the names it could not set.
std::vector<QByteArray> Give(int fd, const std::vector<Attribute> &wanted);

// The rights (read 4, write 2, run 1) the access ACL `acl` gives the
// file's group: its group entry limited by its mask; -1 when `acl` is not
// an access ACL as the system writes it.
int OwningGroupRights(const QByteArray &acl);

// The access ACL `acl` as the system keeps it on a file of the permission
// bits `mode` (as chmod leaves it): the owner's entry holds the owner's
// bits, the mask (the group's entry where there is no mask) the group's,
// the others' entry the others'. Given to a file whose bits are to be
// `mode`, it grants no one more than that file will. `acl` itself where it
// is not an access ACL as the system writes it.
QByteArray AclForMode(const QByteArray &acl, unsigned mode);

} // namespace ExtendedAttributes
