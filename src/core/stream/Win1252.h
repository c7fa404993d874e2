#pragma once
#include <QByteArray>
#include <QString>

// Windows code page 1252: the 8-bit text of files, INI files and text pins.
// Qt's Latin-1 differs from it in 0x80..0x9F (e.g. 0x80 is the euro sign).
namespace Win1252 {

QString Decode(const QByteArray &bytes);
QString Decode(const char *data, qsizetype size);

// Characters without a place in the code page become '?'.
QByteArray Encode(const QString &text);

} // namespace Win1252
