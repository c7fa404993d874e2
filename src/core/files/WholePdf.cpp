#include "core/files/WholePdf.h"
#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <limits>

namespace WholePdf {
namespace {

// The end of the file holds "startxref", the table's place and "%%EOF".
constexpr qint64 kTailSize = 1024;
// A table entry: ten digits of place, five of generation, its kind, and an
// end of line of two characters.
constexpr qint64 kEntrySize = 20;
// Entries read at once.
constexpr qint64 kEntriesAtOnce = 1024;

bool IsPdfSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

QByteArray ReadAt(QIODevice &file, qint64 offset, qint64 size)
{
    if (offset < 0 || size <= 0 || !file.seek(offset))
        return {};
    return file.read(size);
}

// The digits at `at` in `text` as a number, `at` moved past them; -1 where
// there are none or the number is too large.
qint64 Number(const QByteArray &text, qsizetype &at)
{
    qint64 value = -1;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return -1;
        value = (value < 0 ? 0 : value * 10) + (text[at] - '0');
    }
    return value;
}

// Moves `at` past white space; false where there was none.
bool SkipSpace(const QByteArray &text, qsizetype &at)
{
    const qsizetype start = at;
    while (at < text.size() && IsPdfSpace(text[at]))
        ++at;
    return at > start;
}

// Whether "<number> <generation> obj" begins at `offset` (any number where
// `number` is negative).
bool ObjectAt(QIODevice &file, qint64 offset, qint64 number)
{
    const QByteArray head = ReadAt(file, offset, 48);
    qsizetype at = 0;
    const qint64 found = Number(head, at);
    if (found < 0 || (number >= 0 && found != number) || !SkipSpace(head, at))
        return false;
    if (Number(head, at) < 0 || !SkipSpace(head, at))
        return false;
    return head.mid(at, 3) == "obj";
}

// The entries of one subsection, listing the objects from `first` on, at
// `at`: every object in use where its entry says, before the table.
bool EntriesHold(QIODevice &file, qint64 at, qint64 first, qint64 count, qint64 table)
{
    for (qint64 done = 0; done < count;) {
        const qint64 now = std::min(kEntriesAtOnce, count - done);
        const QByteArray entries = ReadAt(file, at + done * kEntrySize, now * kEntrySize);
        if (entries.size() != now * kEntrySize)
            return false;
        for (qint64 k = 0; k < now; ++k) {
            const QByteArray entry = entries.mid(k * kEntrySize, kEntrySize);
            qsizetype pos = 0;
            const qint64 place = Number(entry, pos);
            if (pos != 10 || entry[10] != ' ' || !IsPdfSpace(entry[18]) || !IsPdfSpace(entry[19]))
                return false;
            pos = 11;
            if (Number(entry, pos) < 0 || pos != 16 || entry[16] != ' ')
                return false;
            if (entry[17] == 'f')
                continue;
            if (entry[17] != 'n' || place >= table || !ObjectAt(file, place, first + done + k))
                return false;
        }
        done += now;
    }
    return true;
}

// The table at `table`, ending before `end`: its subsections, up to the
// trailer. A cross-reference stream (an object) is taken as it is.
bool TableHolds(QIODevice &file, qint64 table, qint64 end)
{
    if (ReadAt(file, table, 4) != "xref")
        return ObjectAt(file, table, -1);
    qint64 at = table + 4;
    while (at < end) {
        // "first count" on a line of its own, or the trailer.
        const QByteArray line = ReadAt(file, at, 64);
        qsizetype pos = 0;
        SkipSpace(line, pos);
        if (line.mid(pos, 7) == "trailer")
            return true;
        const qint64 first = Number(line, pos);
        if (first < 0 || !SkipSpace(line, pos))
            return false;
        const qint64 count = Number(line, pos);
        if (count < 0 || first > std::numeric_limits<qint64>::max() - count)
            return false;
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        if (line.mid(pos, 2) == "\r\n")
            pos += 2;
        else if (pos < line.size() && (line[pos] == '\n' || line[pos] == '\r'))
            ++pos;
        else
            return false;
        at += pos;
        if (count > (end - at) / kEntrySize || !EntriesHold(file, at, first, count, table))
            return false;
        at += count * kEntrySize;
    }
    return false;
}

} // namespace

bool IsWhole(QIODevice &file)
{
    const qint64 size = file.size();
    if (size < 16 || ReadAt(file, 0, 5) != "%PDF-")
        return false;
    const qint64 tailStart = std::max<qint64>(0, size - kTailSize);
    QByteArray tail = ReadAt(file, tailStart, size - tailStart);
    if (tail.size() != size - tailStart)
        return false;
    while (!tail.isEmpty() && IsPdfSpace(tail.back()))
        tail.chop(1);
    if (!tail.endsWith("%%EOF"))
        return false;
    tail.chop(5);
    const qsizetype keyword = tail.lastIndexOf("startxref");
    if (keyword < 0)
        return false;
    qsizetype at = keyword + 9;
    if (!SkipSpace(tail, at))
        return false;
    const qint64 table = Number(tail, at);
    SkipSpace(tail, at);
    const qint64 end = tailStart + keyword;
    if (table < 0 || at != tail.size() || table >= end)
        return false;
    return TableHolds(file, table, end);
}

} // namespace WholePdf
