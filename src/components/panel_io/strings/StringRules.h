#pragma once
#include <QByteArray>

// The text operations of the string components on byte strings (one
// Windows-1252 character per byte). Positions count from 1; every count and
// position has already been limited to 0..65535 by the pin reading.
namespace strrules {

// N characters from position P; a P of 0 counts as 1; empty when the text
// is shorter than P.
QByteArray Copy(const QByteArray &text, int p, int n);
// "$Old" replaced by "$New": every occurrence (all) or the first; without
// caseSensitive letters match their upper-case forms (ä matches Ä).
QByteArray Replace(const QByteArray &text, const QByteArray &oldPart, const QByteArray &newPart, bool all,
                   bool caseSensitive);
// -1, 0 or 1 by unsigned byte codes; a beginning of the other is smaller.
int Compare(const QByteArray &a, const QByteArray &b);
// The one-character text of the low 8 bits of the code.
QByteArray Chr(int code);
// The code of the first character; 0 for the empty text.
int Ascii(const QByteArray &text);
// `insert` before position P (0 counts as 1; beyond the end appends).
QByteArray Insert(const QByteArray &text, const QByteArray &insert, int p);
// 1-based position of the first occurrence; 0 when absent or `part` empty.
int Pos(const QByteArray &whole, const QByteArray &part);
// Leading (left) and trailing (right) codes up to 32 removed.
QByteArray Trim(const QByteArray &text, bool left, bool right);
// a..z to A..Z (upper) or A..Z to a..z; other characters unchanged.
QByteArray ChangeCase(const QByteArray &text, bool upper);
// The character at position i, or the empty text.
QByteArray Index(const QByteArray &text, int i);
// N characters deleted from position P; P of 0 or beyond the end deletes
// nothing.
QByteArray Delete(const QByteArray &text, int p, int n);
// The upper-case byte of a code-page character (the letters with an
// upper-case form of one byte; others unchanged).
unsigned char UpperByte(unsigned char c);

} // namespace strrules
