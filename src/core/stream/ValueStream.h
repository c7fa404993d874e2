#pragma once
#include "core/text/Extended.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>

// The tagged value encoding of project, macro and library files and of the
// clipboard stream, plus the raw untagged fields that records mix in.

enum class ValueTag : uint8_t {
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6,
    False = 8,
    True = 9,
    LString = 12,
    WString = 18,
    Utf8String = 20,
};

// A read error: what was expected, what was found and where. The message is
// in the current language.
class StreamError : public std::runtime_error {
public:
    explicit StreamError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Appends values to a byte buffer it does not own.
class ValueWriter {
public:
    explicit ValueWriter(QByteArray &out) : m_out(out) {}

    void WriteInteger(int32_t value);  // smallest of Int8, Int16, Int32
    void WriteBoolean(bool value);
    void WriteString(const QString &text);      // Windows-1252; tag 6 up to 255 bytes, else 12
    void WriteStringBytes(const QByteArray &bytes);
    void WriteFloat(Extended value);   // always tag 5

    // Raw, untagged fields.
    void WriteRawBytes(const QByteArray &bytes);
    void WriteRawBytes(const void *data, qsizetype size);
    void WriteRawU8(uint8_t v);
    void WriteRawI16(int16_t v);
    void WriteRawU16(uint16_t v);
    void WriteRawI32(int32_t v);
    void WriteRawU32(uint32_t v);
    void WriteRawDouble(double v);
    void WriteRawExtended(Extended v);
    void WriteRawReal48(double v);
    // A short string: a length byte, then a buffer of `capacity` bytes
    // (text cut to capacity, rest filled with zeros).
    void WriteRawShortString(const QString &text, int capacity);

    qsizetype Position() const { return m_out.size(); }
    QByteArray &Buffer() { return m_out; }

private:
    QByteArray &m_out;
};

// Reads values from a byte buffer; every read checks the tag and the
// remaining length and throws StreamError otherwise. The reader shares the
// buffer (Qt's implicit sharing), so a temporary buffer stays valid.
class ValueReader {
public:
    explicit ValueReader(const QByteArray &in, qsizetype position = 0)
        : m_in(in), m_pos(position) {}

    ValueTag PeekTag() const;           // throws at the end
    bool AtEnd() const { return m_pos >= m_in.size(); }
    qsizetype Position() const { return m_pos; }
    void Seek(qsizetype position);
    qsizetype Remaining() const { return m_in.size() - m_pos; }

    int32_t ReadInteger();              // tags 2, 3, 4
    bool ReadBoolean();                 // tags 8, 9
    QString ReadString();               // tags 6, 12, 18, 20
    QByteArray ReadStringBytes();       // tags 6, 12 as raw bytes (18, 20 re-encoded to 1252)
    Extended ReadFloat();               // tag 5 or an integer tag

    QByteArray ReadRawBytes(qsizetype size);
    void ReadRawBytes(void *dest, qsizetype size);
    void Skip(qsizetype size);
    uint8_t ReadRawU8();
    int16_t ReadRawI16();
    uint16_t ReadRawU16();
    int32_t ReadRawI32();
    uint32_t ReadRawU32();
    double ReadRawDouble();
    Extended ReadRawExtended();
    double ReadRawReal48();
    // A short string as written by WriteRawShortString: reads 1 + capacity
    // bytes; a stored length beyond the capacity is cut to it.
    QString ReadRawShortString(int capacity);

private:
    const char *Take(qsizetype size, const char *what);
    uint8_t TakeTag(const char *what);
    [[noreturn]] void WrongTag(uint8_t tag, const char *what, qsizetype at) const;

    const QByteArray m_in;
    qsizetype m_pos;
};
