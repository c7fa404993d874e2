#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>

namespace testsupport {

// Builds a byte array from a list of byte values, for hand-built fixtures.
QByteArray Bytes(std::initializer_list<int> values);

// What FileBytes gives for a file that cannot be read, where a test must
// tell an empty file from a missing one.
inline const QByteArray kUnreadableFile = QByteArrayLiteral("<missing>");

// The whole content of the file at `path`; `whenUnreadable` (empty unless
// given) when it cannot be read.
inline QByteArray FileBytes(const QString &path, const QByteArray &whenUnreadable = QByteArray())
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : whenUnreadable;
}

// A text written in the source (UTF-8).
inline QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// Registers the core's sheet classes once per test program, for readers.
void RegisterCoreClassesOnce();

} // namespace testsupport
