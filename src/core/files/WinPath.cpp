#include "core/files/WinPath.h"
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace WinPath {
namespace {

bool IsSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

bool HasDriveLetter(const QString &path)
{
    return path.size() >= 2 && path[1] == u':' && path[0].unicode() < 0x80 && path[0].isLetter();
}

// The components of a local path below its root (no empty ones).
QStringList Components(const QString &localPath)
{
    return localPath.split(u'/', Qt::SkipEmptyParts);
}

// The entry of `folder` whose name equals `name`: the exact name when it
// exists, else the first one (in sorted order, so the choice is stable)
// that differs only in case. Empty when there is none.
QString MatchInFolder(const QString &folder, const QString &name)
{
    const QString dir = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (name == u"." || name == u"..")
        return name;
    if (QFileInfo::exists(QDir(dir).filePath(name)))
        return name;
    const QStringList entries = QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

QString Append(const QString &prefix, const QString &component)
{
    if (prefix.isEmpty())
        return component;
    if (prefix.endsWith(u'/'))
        return prefix + component;
    return prefix + u'/' + component;
}

struct Walk {
    QString found;      // the matched part, as it is on disk
    qsizetype matched;  // number of components matched
    QStringList parts;
};

// Matches the components of `path` one after the other, as far as they exist.
Walk WalkExisting(const QString &path)
{
    const QString local = ToLocal(path);
    Walk walk{local.startsWith(u'/') ? QStringLiteral("/") : QString(), 0, Components(local)};
    for (const QString &part : walk.parts) {
        const QString entry = MatchInFolder(walk.found, part);
        if (entry.isEmpty())
            break;
        walk.found = Append(walk.found, entry);
        ++walk.matched;
    }
    return walk;
}

} // namespace

QString ToLocal(const QString &storedPath)
{
    QString path = storedPath;
    if (HasDriveLetter(path))
        path.remove(0, 2);
    if (path.isEmpty())
        return {};
    const bool absolute = IsSeparator(path.front());
    // Folder names like "C:\Daten\" keep their closing separator, so that
    // appending a file name as the stored texts do still works.
    const bool folder = IsSeparator(path.back());
    path.replace(u'\\', u'/');
    const QString joined = Components(path).join(u'/');
    if (joined.isEmpty())
        return absolute ? QStringLiteral("/") : QString();
    QString out = absolute ? u'/' + joined : joined;
    if (folder)
        out += u'/';
    return out;
}

QString FindExisting(const QString &path)
{
    const QString local = ToLocal(path);
    if (local.isEmpty())
        return {};
    if (QFileInfo::exists(local))
        return local;
    const Walk walk = WalkExisting(local);
    if (walk.matched != walk.parts.size())
        return {};
    return walk.found;
}

QString Resolve(const QString &path)
{
    const QString local = ToLocal(path);
    if (local.isEmpty() || QFileInfo::exists(local))
        return local;
    const Walk walk = WalkExisting(local);
    QString out = walk.found;
    for (qsizetype i = walk.matched; i < walk.parts.size(); ++i)
        out = Append(out, walk.parts[i]);
    if (local.endsWith(u'/') && !out.endsWith(u'/'))
        out += u'/';
    return out;
}

bool Exists(const QString &path)
{
    return !FindExisting(path).isEmpty();
}

QString FilePart(const QString &path)
{
    QString p = path;
    if (HasDriveLetter(p))
        p.remove(0, 2);
    for (qsizetype i = p.size() - 1; i >= 0; --i) {
        if (IsSeparator(p[i]))
            return p.mid(i + 1);
    }
    return p;
}

QString Join(const QString &folder, const QString &name)
{
    qsizetype start = 0;
    while (start < name.size() && IsSeparator(name[start]))
        ++start;
    const QString rest = name.mid(start);
    if (folder.isEmpty())
        return ToLocal(rest);
    return ToLocal(folder + u'/' + rest);
}

} // namespace WinPath
