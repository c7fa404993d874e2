#include "components/logic/MemoryFile.h"
#include "core/files/FileErrors.h"
#include "core/files/PlainFile.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "core/files/SaveFile.h"
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The pair scanner, carried across the chunks of a file.
struct Scanner {
    uint8_t *buffer;
    int size;
    int count = 0;
    int pending = -1; // first digit of a pair, or -1

    bool Full() const { return count >= size; }
    void Feed(const char *data, qsizetype n)
    {
        for (qsizetype i = 0; i < n && !Full(); ++i) {
            const int d = HexDigit(data[i]);
            if (d < 0) {
                pending = -1;
            } else if (pending < 0) {
                pending = d;
            } else {
                buffer[count++] = uint8_t(pending * 16 + d);
                pending = -1;
            }
        }
    }
};

void SetError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

QString CannotReadMemoryFile(const QString &path, const QString &reason)
{
    return Sprachen::Pick(QStringLiteral("Die Speicherdatei \"%1\" kann nicht gelesen werden (%2)."),
                          QStringLiteral("The memory file \"%1\" cannot be read (%2)."),
                          QStringLiteral("Le fichier mémoire \"%1\" ne peut pas être lu (%2)."))
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

namespace MemoryFile {

int Scan(const QByteArray &text, uint8_t *buffer, int size)
{
    size = std::max(size, 0);
    std::memset(buffer, 0, size_t(size));
    Scanner scanner{buffer, size};
    scanner.Feed(text.constData(), text.size());
    return scanner.count;
}

int Read(const QString &path, uint8_t *buffer, int size, QString *error)
{
    // Opened only as a plain file, that very file, whatever took its place:
    // a folder, a device or a pipe is no memory file (a pipe would hold the
    // simulation waiting).
    PlainFile::Reading reading;
    FileHandle plain = PlainFile::OpenForReading(QFile::encodeName(path), &reading);
    QFile file;
    if (!plain.Valid() || !file.open(plain.Fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        SetError(error, CannotReadMemoryFile(path, plain.Valid() ? FileErrors::Translate(file.errorString())
                                                                 : FileErrors::Text(reading.error)));
        return -1;
    }
    plain.Release();
    size = std::max(size, 0);
    std::memset(buffer, 0, size_t(size));
    Scanner scanner{buffer, size};
    // In chunks: the file may be far larger than the memory, and it is read
    // only until the memory is full.
    char chunk[65536];
    while (!scanner.Full()) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n <= 0)
            break;
        scanner.Feed(chunk, n);
    }
    return scanner.count;
}

bool Write(const QString &path, const uint8_t *buffer, int size, QString *error)
{
    QByteArray text;
    text.reserve(qsizetype(std::max(size, 0)) * 4);
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < size; ++i) {
        text += digits[buffer[i] >> 4];
        text += digits[buffer[i] & 15];
        text += "\r\n";
    }
    return SaveFile::Write(path, text, error);
}

} // namespace MemoryFile
