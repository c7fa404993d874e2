/*
 * Implements the byte-string text operations of the string components as functions of their
 * arguments alone, one Windows-1252 character per byte, with positions counted from 1. UpperByte
 * builds a 256-entry upper-case table on first use. Replace uses that table through Upper for its
 * case-insensitive search. ChangeCase ignores the table and changes ASCII letters only.
 */
#include "components/panel_io/strings/StringRules.h"
#include "core/stream/Win1252.h"
#include <algorithm>
#include <array>

namespace strrules {

unsigned char UpperByte(unsigned char c)
{
    // The table is built once, on the first call; C++ runs a function-local static initialiser
    // only once, even across threads.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const char byte = char(i);
            const QString ch = Win1252::Decode(&byte, 1);
            const QString up = ch.toUpper();
            // Only a one-character upper-case form can map back to a single byte.
            const QByteArray back = up.size() == 1 ? Win1252::Encode(up) : QByteArray();
            // Characters without a one-byte upper-case form stay as they are
            // ("ß" has none, "?" marks one outside the code page).
            t[size_t(i)] = (back.size() == 1 && (back[0] != '?' || i == '?')) ? uchar(back[0]) : uchar(i);
        }
        return t;
    }();
    return table[c];
}

QByteArray Copy(const QByteArray &text, int p, int n)
{
    // Text shorter than P gives the empty text. A P equal to the length still copies the last
    // character, e.g. "abc" with P 3 and N 5 gives "c".
    if (text.size() < p)
        return {};
    if (p == 0)
        p = 1;
    if (n == 0)
        return {};
    // mid clamps N to what remains, so "Hello" with P 2 and N 10 gives "ello".
    return text.mid(p - 1, n);
}

namespace {

QByteArray Upper(const QByteArray &text)
{
    QByteArray up = text;
    for (char &c : up)
        c = char(UpperByte(uchar(c)));
    return up;
}

} // namespace

QByteArray Replace(const QByteArray &text, const QByteArray &oldPart, const QByteArray &newPart, bool all,
                   bool caseSensitive)
{
    if (oldPart.isEmpty())
        return text;
    QByteArray result = text;
    // A case-insensitive search compares upper-case copies of both texts.
    const QByteArray needle = caseSensitive ? oldPart : Upper(oldPart);
    // The search runs over a mapped copy kept in step with the result, so
    // a replacement is never searched again.
    QByteArray haystack = caseSensitive ? result : Upper(result);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = haystack.indexOf(needle, from);
        if (at < 0)
            break;
        // A position found in haystack is valid in result, because Upper keeps every byte in place
        // and both get the same replacement.
        result.replace(at, oldPart.size(), newPart);
        haystack.replace(at, oldPart.size(), newPart);
        // The search resumes after the inserted text. Replacing every "a" by "aa" in "aa" gives
        // "aaaa" and then stops.
        from = at + newPart.size();
        if (!all)
            break;
    }
    return result;
}

int Compare(const QByteArray &a, const QByteArray &b)
{
    const auto less = [](char x, char y) { return uchar(x) < uchar(y); };
    // Bytes compare as unsigned, so codes 128..255 sort after ASCII. A proper prefix is smaller,
    // e.g. "ab" < "abc".
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less))
        return -1;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less))
        return 1;
    return 0;
}

QByteArray Chr(int code)
{
    // Only the low byte is kept, so 321 gives the byte 65.
    return QByteArray(1, char(code & 0xFF));
}

int Ascii(const QByteArray &text)
{
    return text.isEmpty() ? 0 : uchar(text[0]);
}

QByteArray Insert(const QByteArray &text, const QByteArray &insert, int p)
{
    // A P of 0 or 1 inserts at the front, and a P beyond the end appends, e.g. "ab", "X", 9 gives
    // "abX".
    const qsizetype at = std::min<qsizetype>(std::max(p, 1) - 1, text.size());
    QByteArray result = text;
    result.insert(at, insert);
    return result;
}

int Pos(const QByteArray &whole, const QByteArray &part)
{
    if (part.isEmpty())
        return 0;
    // indexOf returns -1 when the part is absent, so adding 1 yields 0.
    return int(whole.indexOf(part) + 1);
}

QByteArray Trim(const QByteArray &text, bool left, bool right)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    if (left)
        while (first < last && uchar(text[first]) <= 32)
            ++first;
    if (right)
        while (last > first && uchar(text[last - 1]) <= 32)
            --last;
    return text.mid(first, last - first);
}

QByteArray ChangeCase(const QByteArray &text, bool upper)
{
    QByteArray result = text;
    for (char &c : result) {
        // These ASCII range tests leave bytes 128..255 unchanged, whatever the sign of char.
        if (upper && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return result;
}

QByteArray Index(const QByteArray &text, int i)
{
    // i is 1-based, so 0 or a position past the end gives the empty text.
    if (i >= 1 && text.size() >= i)
        return QByteArray(1, text[i - 1]);
    return {};
}

QByteArray Delete(const QByteArray &text, int p, int n)
{
    // remove clamps N to what remains, so "Hello" with P 2 and N 10 gives "H".
    if (p == 0 || p > text.size())
        return text;
    QByteArray result = text;
    result.remove(p - 1, n);
    return result;
}

} // namespace strrules
