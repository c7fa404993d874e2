#pragma once
#include <QString>
#include <cstdint>

// Memory files of RAM and ROM: plain text in which every two adjacent
// characters from "0"-"9" and "A"-"F" form one byte; every other character,
// lower-case letters and line ends included, separates.
namespace MemoryFile {

// Reads at most `size` bytes of the file at `path` into `buffer`, whose
// first `size` bytes are cleared first. Returns the number of bytes read, or
// -1 when the file is not a regular file or cannot be opened; `error` then
// says why in the current language.
int Read(const QString &path, uint8_t *buffer, int size, QString *error = nullptr);
// The same scan over text already in memory.
int Scan(const QByteArray &text, uint8_t *buffer, int size);

// Writes `size` bytes, one line each, as two upper-case hexadecimal digits,
// through a temporary file. False with `error` set when it fails.
bool Write(const QString &path, const uint8_t *buffer, int size, QString *error = nullptr);

} // namespace MemoryFile
