/*
 * Implements the tagged value encoding and the raw little-endian fields. The writer appends a tag
 * byte, then a payload sized to the value. The reader passes every read through Take, which checks
 * it against the bytes left. On a wrong tag the reader rewinds to the tag and throws a
 * StreamError; the message is picked in the current language and names the position and the
 * expected kind. Texts are stored as Windows-1252 bytes, and reads of the wider string tags are
 * converted to those bytes, so callers see one form.
 */
#include "core/stream/ValueStream.h"
#include "core/stream/RealCodecs.h"
#include "core/text/Sprachen.h"
#include "core/stream/Win1252.h"
#include <cstring>

namespace {

// Longest string a reader accepts; guards against absurd lengths in damaged
// files before any allocation.
constexpr qsizetype kMaxStringBytes = 64 * 1024 * 1024;

// Casting to the unsigned type first makes the shifts logical, so a negative value writes its
// two's-complement bytes: int16_t -2 appends FE FF.
template <typename T>
void AppendLE(QByteArray &out, T v)
{
    using U = std::make_unsigned_t<T>;
    const U u = static_cast<U>(v);
    for (size_t i = 0; i < sizeof(T); ++i)
        out.append(char((u >> (8 * i)) & 0xFF));
}

// Assembles the bytes in the unsigned type and converts back, so FE FF read as int16_t gives -2. p
// must hold sizeof(T) bytes, which the callers get through Take.
template <typename T>
T FromLE(const char *p)
{
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        u |= U(static_cast<unsigned char>(p[i])) << (8 * i);
    return static_cast<T>(u);
}

} // namespace

// Keeps the QString as well, because what() holds only its std::string conversion.
StreamError::StreamError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

// ---------------------------------------------------------------- writer

void ValueWriter::WriteInteger(int32_t value)
{
    // The smallest form that holds the value: 100 takes 2 bytes (tag, value), 1000 takes 3 and
    // 70000 takes 5.
    if (value >= -128 && value <= 127) {
        m_out.append(char(ValueTag::Int8));
        m_out.append(char(int8_t(value)));
    } else if (value >= -32768 && value <= 32767) {
        m_out.append(char(ValueTag::Int16));
        AppendLE<int16_t>(m_out, int16_t(value));
    } else {
        m_out.append(char(ValueTag::Int32));
        AppendLE<int32_t>(m_out, value);
    }
}

void ValueWriter::WriteBoolean(bool value)
{
    m_out.append(char(value ? ValueTag::True : ValueTag::False));
}

void ValueWriter::WriteString(const QString &text)
{
    // Characters outside code page 1252 are written as '?', so such text does not read back
    // unchanged.
    WriteStringBytes(Win1252::Encode(text));
}

void ValueWriter::WriteStringBytes(const QByteArray &bytes)
{
    // 255 is the most a length byte holds; longer byte strings take tag 12 with a 4-byte length.
    if (bytes.size() <= 255) {
        m_out.append(char(ValueTag::String));
        m_out.append(char(uint8_t(bytes.size())));
    } else {
        m_out.append(char(ValueTag::LString));
        AppendLE<int32_t>(m_out, int32_t(bytes.size()));
    }
    m_out.append(bytes);
}

void ValueWriter::WriteFloat(Extended value)
{
    m_out.append(char(ValueTag::Extended));
    WriteRawExtended(value);
}

void ValueWriter::WriteRawBytes(const QByteArray &bytes) { m_out.append(bytes); }
void ValueWriter::WriteRawBytes(const void *data, qsizetype size)
{
    m_out.append(static_cast<const char *>(data), size);
}
void ValueWriter::WriteRawU8(uint8_t v) { m_out.append(char(v)); }
void ValueWriter::WriteRawI16(int16_t v) { AppendLE(m_out, v); }
void ValueWriter::WriteRawU16(uint16_t v) { AppendLE(m_out, v); }
void ValueWriter::WriteRawI32(int32_t v) { AppendLE(m_out, v); }
void ValueWriter::WriteRawU32(uint32_t v) { AppendLE(m_out, v); }

void ValueWriter::WriteRawDouble(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits); // IEEE double, little-endian in files
    AppendLE(m_out, bits);
}

void ValueWriter::WriteRawExtended(Extended v)
{
    const auto bytes = RealCodecs::EncodeExtended(v);
    m_out.append(reinterpret_cast<const char *>(bytes.data()), 10);
}

void ValueWriter::WriteRawReal48(double v)
{
    const auto bytes = RealCodecs::EncodeReal48(v);
    m_out.append(reinterpret_cast<const char *>(bytes.data()), 6);
}

void ValueWriter::WriteRawShortString(const QString &text, int capacity)
{
    // The text is cut after encoding, counting bytes, and zeros fill it to capacity, so every call
    // writes 1 + capacity bytes.
    QByteArray bytes = Win1252::Encode(text).left(capacity);
    m_out.append(char(uint8_t(bytes.size())));
    bytes.append(QByteArray(capacity - bytes.size(), '\0'));
    m_out.append(bytes);
}

// ---------------------------------------------------------------- reader

void ValueReader::Seek(qsizetype position)
{
    // A position equal to the size is allowed and leaves the reader at the end.
    if (position < 0 || position > m_in.size())
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Lesefehler: Position %1 liegt außerhalb des Datenstroms").arg(position),
            QStringLiteral("Read error: position %1 lies outside the stream").arg(position),
            QStringLiteral("Erreur de lecture : la position %1 est hors du flux").arg(position)));
    m_pos = position;
}

const char *ValueReader::Take(qsizetype size, const char *what)
{
    // The size is compared with the remaining length rather than added to m_pos, so a huge size
    // cannot overflow the sum; a negative size is rejected too.
    if (size < 0 || size > m_in.size() - m_pos) {
        const QString w = QString::fromLatin1(what);
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Lesefehler: unerwartetes Ende der Daten an Position %1, erwartet: %2").arg(m_pos).arg(w),
            QStringLiteral("Read error: unexpected end of data at position %1, expected: %2").arg(m_pos).arg(w),
            QStringLiteral("Erreur de lecture : fin inattendue des données à la position %1, attendu : %2").arg(m_pos).arg(w)));
    }
    // The pointer points into m_in, which the reader holds for its whole life.
    const char *p = m_in.constData() + m_pos;
    m_pos += size;
    return p;
}

uint8_t ValueReader::TakeTag(const char *what)
{
    return static_cast<uint8_t>(*Take(1, what));
}

void ValueReader::WrongTag(uint8_t tag, const char *what, qsizetype at) const
{
    const QString w = QString::fromLatin1(what);
    throw StreamError(Sprachen::Pick(
        QStringLiteral("Lesefehler: ungültiger Werttyp %1 an Position %2, erwartet: %3").arg(tag).arg(at).arg(w),
        QStringLiteral("Read error: invalid value type %1 at position %2, expected: %3").arg(tag).arg(at).arg(w),
        QStringLiteral("Erreur de lecture : type de valeur %1 invalide à la position %2, attendu : %3").arg(tag).arg(at).arg(w)));
}

ValueTag ValueReader::PeekTag() const
{
    if (AtEnd()) {
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Lesefehler: unerwartetes Ende der Daten an Position %1").arg(m_pos),
            QStringLiteral("Read error: unexpected end of data at position %1").arg(m_pos),
            QStringLiteral("Erreur de lecture : fin inattendue des données à la position %1").arg(m_pos)));
    }
    // Does not advance. The byte is cast without a check, so the result may be no listed tag.
    return static_cast<ValueTag>(static_cast<uint8_t>(m_in[m_pos]));
}

int32_t ValueReader::ReadInteger()
{
    static const char what[] = "Integer";
    // Remembers where the tag starts, so that a wrong tag leaves the reader there and the message
    // names that position.
    const qsizetype at = m_pos;
    const uint8_t tag = TakeTag(what);
    switch (static_cast<ValueTag>(tag)) {
    case ValueTag::Int8:
        // The Int8 payload is sign-extended: byte FF gives -1.
        return static_cast<int8_t>(*Take(1, what));
    case ValueTag::Int16:
        return FromLE<int16_t>(Take(2, what));
    case ValueTag::Int32:
        return FromLE<int32_t>(Take(4, what));
    default:
        // Rewinds before throwing, so a caller that catches the error can read the same value
        // another way.
        m_pos = at;
        WrongTag(tag, what, at);
    }
}

bool ValueReader::ReadBoolean()
{
    static const char what[] = "Boolean";
    const qsizetype at = m_pos;
    const uint8_t tag = TakeTag(what);
    if (tag == uint8_t(ValueTag::True))
        return true;
    if (tag == uint8_t(ValueTag::False))
        return false;
    m_pos = at;
    WrongTag(tag, what, at);
}

QByteArray ValueReader::ReadStringBytes()
{
    static const char what[] = "String";
    const qsizetype at = m_pos;
    const uint8_t tag = TakeTag(what);
    switch (static_cast<ValueTag>(tag)) {
    case ValueTag::String: {
        // The length byte gives 0..255 bytes, all checked by the next Take.
        const int len = static_cast<uint8_t>(*Take(1, what));
        return QByteArray(Take(len, what), len);
    }
    case ValueTag::LString:
    case ValueTag::Utf8String: {
        const int32_t len = FromLE<int32_t>(Take(4, what));
        // A length outside 0..64 MiB counts as damage: Take(-1) raises the early-end error before
        // anything is allocated.
        if (len < 0 || len > kMaxStringBytes)
            Take(-1, what); // reports the damaged length as an early end
        const QByteArray raw(Take(len, what), len);
        // Tag 20 holds UTF-8. It is decoded and re-encoded to 1252, so characters outside the code
        // page become '?'.
        if (tag == uint8_t(ValueTag::Utf8String))
            return Win1252::Encode(QString::fromUtf8(raw));
        return raw;
    }
    case ValueTag::WString: {
        const int32_t chars = FromLE<int32_t>(Take(4, what));
        // Each character takes 2 bytes, so half the byte limit applies; the byte count is computed
        // in qsizetype.
        if (chars < 0 || chars > kMaxStringBytes / 2)
            Take(-1, what);
        const char *p = Take(qsizetype(chars) * 2, what);
        QString s(chars, Qt::Uninitialized);
        for (int i = 0; i < chars; ++i)
            s[i] = QChar(FromLE<uint16_t>(p + 2 * i));
        return Win1252::Encode(s);
    }
    default:
        m_pos = at;
        WrongTag(tag, what, at);
    }
}

QString ValueReader::ReadString()
{
    return Win1252::Decode(ReadStringBytes());
}

Extended ValueReader::ReadFloat()
{
    static const char what[] = "Float";
    const qsizetype at = m_pos;
    const uint8_t tag = TakeTag(what);
    switch (static_cast<ValueTag>(tag)) {
    case ValueTag::Extended:
        return RealCodecs::DecodeExtended(reinterpret_cast<const uint8_t *>(Take(10, what)));
    case ValueTag::Int8:
    case ValueTag::Int16:
    case ValueTag::Int32:
        // An integer tag is accepted as a float: the reader rewinds to the tag and reads an
        // integer, so tag 3 with 1000 gives 1000.0.
        m_pos = at;
        return ReadInteger();
    default:
        m_pos = at;
        WrongTag(tag, what, at);
    }
}

QByteArray ValueReader::ReadRawBytes(qsizetype size)
{
    // Take checks the size and advances before the copy.
    return QByteArray(Take(size, "bytes"), size);
}

void ValueReader::ReadRawBytes(void *dest, qsizetype size)
{
    std::memcpy(dest, Take(size, "bytes"), size_t(size));
}

void ValueReader::Skip(qsizetype size) { Take(size, "bytes"); }
uint8_t ValueReader::ReadRawU8() { return static_cast<uint8_t>(*Take(1, "Byte")); }
int16_t ValueReader::ReadRawI16() { return FromLE<int16_t>(Take(2, "SmallInt")); }
uint16_t ValueReader::ReadRawU16() { return FromLE<uint16_t>(Take(2, "Word")); }
int32_t ValueReader::ReadRawI32() { return FromLE<int32_t>(Take(4, "Integer")); }
uint32_t ValueReader::ReadRawU32() { return FromLE<uint32_t>(Take(4, "Cardinal")); }

double ValueReader::ReadRawDouble()
{
    const uint64_t bits = FromLE<uint64_t>(Take(8, "Double"));
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

Extended ValueReader::ReadRawExtended()
{
    return RealCodecs::DecodeExtended(reinterpret_cast<const uint8_t *>(Take(10, "Extended")));
}

double ValueReader::ReadRawReal48()
{
    return RealCodecs::DecodeReal48(reinterpret_cast<const uint8_t *>(Take(6, "Real48")));
}

QString ValueReader::ReadRawShortString(int capacity)
{
    // Always takes the whole buffer, whatever the stored length, so the next field starts right
    // after it.
    const char *p = Take(1 + capacity, "ShortString");
    int len = static_cast<uint8_t>(p[0]);
    // A damaged length byte is cut to the buffer, so decoding never reads past the bytes taken.
    if (len > capacity)
        len = capacity;
    return Win1252::Decode(p + 1, len);
}
