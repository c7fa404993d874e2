/*
 * Reads and writes DBF tables whose fields are all character fields: a 32-byte header, 32-byte
 * field descriptors ended by 0x0D, fixed-size records each led by a flag byte, and a closing 0x1A.
 * Fields and Records hold the table in memory; Write builds the bytes from them, and Read replaces
 * them and reports damage in the current language. Values are Windows-1252 text, padded with
 * spaces on write and trimmed on read.
 */
#include "hardware/DbfTable.h"
#include "core/text/Sprachen.h"
#include "core/stream/Win1252.h"
#include <QDate>
#include <QtEndian>

namespace {

constexpr int kHeaderSize = 32;
constexpr int kFieldSize = 32;

QString Broken(const QString &detail)
{
    return Sprachen::Pick(QStringLiteral("Die Gerätetabelle ist beschädigt: %1"),
                          QStringLiteral("The device table is damaged: %1"),
                          QStringLiteral("La table des appareils est endommagée : %1"))
        .arg(detail);
}

} // namespace

int DbfTable::FieldIndex(const QString &name) const
{
    // Case-insensitive; the first match wins, -1 when none.
    for (size_t i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QByteArray DbfTable::Write() const
{
    // Starts at 1 for the flag byte: fields of 10 and 20 give 31 per record, and the header is 32
    // + 2 * 32 + 1 = 97.
    int recordSize = 1;
    for (const Field &f : Fields)
        recordSize += f.Length;
    const int headerSize = kHeaderSize + kFieldSize * int(Fields.size()) + 1;
    QByteArray out(kHeaderSize, '\0');
    const QDate today = QDate::currentDate();
    out[0] = 0x03;
    out[1] = char(today.year() - 1900);
    out[2] = char(today.month());
    out[3] = char(today.day());
    qToLittleEndian<quint32>(quint32(Records.size()), out.data() + 4);
    qToLittleEndian<quint16>(quint16(headerSize), out.data() + 8);
    qToLittleEndian<quint16>(quint16(recordSize), out.data() + 10);
    for (const Field &f : Fields) {
        QByteArray d(kFieldSize, '\0');
        // Names are cut to 10 Latin-1 characters; the rest of the descriptor stays zero, so the
        // name ends with a zero.
        const QByteArray name = f.Name.toLatin1().left(10).toUpper();
        std::copy(name.begin(), name.end(), d.begin());
        d[11] = 'C';
        d[16] = char(f.Length);
        out += d;
    }
    out += char(0x0D);
    for (const QStringList &record : Records) {
        // A space marks the record as not deleted. Missing values are written as blanks, and
        // longer encoded values are cut to the field length.
        out += ' ';
        for (size_t i = 0; i < Fields.size(); ++i) {
            QByteArray value = Win1252::Encode(i < size_t(record.size()) ? record[qsizetype(i)] : QString());
            value = value.left(Fields[i].Length);
            value += QByteArray(Fields[i].Length - value.size(), ' ');
            out += value;
        }
    }
    out += char(0x1A);
    return out;
}

bool DbfTable::Read(const QByteArray &bytes, QString *error)
{
    const auto fail = [&](const QString &detail) {
        if (error)
            *error = Broken(detail);
        return false;
    };
    // Both are cleared first; a read that fails later can leave the fields read so far.
    Fields.clear();
    Records.clear();
    if (bytes.size() < kHeaderSize + 1)
        return fail(QStringLiteral("header"));
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 count = qFromLittleEndian<quint32>(data + 4);
    const int headerSize = qFromLittleEndian<quint16>(data + 8);
    const int recordSize = qFromLittleEndian<quint16>(data + 10);
    if (headerSize < kHeaderSize + 1 || headerSize > bytes.size())
        return fail(QStringLiteral("header size"));
    int position = kHeaderSize;
    int fieldBytes = 1;
    // Descriptors run until the 0x0D terminator or the header size, and each must fit whole inside
    // the header.
    while (position < headerSize && data[position] != 0x0D) {
        if (position + kFieldSize > headerSize)
            return fail(QStringLiteral("field list"));
        Field f;
        f.Name = QString::fromLatin1(reinterpret_cast<const char *>(data + position), qstrnlen(reinterpret_cast<const char *>(data + position), 11));
        f.Length = data[position + 16];
        if (data[position + 11] != 'C' || f.Length == 0)
            return fail(QStringLiteral("field %1").arg(f.Name));
        fieldBytes += f.Length;
        Fields.push_back(f);
        position += kFieldSize;
    }
    // The field lengths plus the flag byte must equal the stored record size, e.g. 10 + 20 + 1 =
    // 31.
    if (Fields.empty() || fieldBytes != recordSize)
        return fail(QStringLiteral("record size"));
    // Computed in 64 bits so a large count cannot overflow before it is compared.
    if (qint64(count) * recordSize > qint64(bytes.size()) - headerSize)
        return fail(QStringLiteral("record count"));
    for (quint32 r = 0; r < count; ++r) {
        const uchar *rec = data + headerSize + qint64(r) * recordSize;
        // Records marked '*' are skipped, so Records can hold fewer entries than the count.
        if (rec[0] == '*')
            continue; // deleted
        QStringList values;
        int offset = 1;
        for (const Field &f : Fields) {
            values << Win1252::Decode(reinterpret_cast<const char *>(rec + offset), f.Length).trimmed();
            offset += f.Length;
        }
        Records.push_back(values);
    }
    return true;
}
