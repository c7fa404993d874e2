/*
 * Builds tagged values byte by byte: a tag byte, then its payload, with integers low byte first
 * and strings after a one-byte length.
 */
#pragma once
#include "support/TestSupport.h"
#include <QByteArray>

// Tagged values as the files hold them, built by hand.
namespace taggedvalues {

// Only the low byte of the length is stored, so the length byte is the length modulo 256.
inline QByteArray Str(const char *s)
{
    QByteArray b;
    b.append(char(6)).append(char(qstrlen(s))).append(s);
    return b;
}
inline QByteArray I8(int v) { return testsupport::Bytes({2, v & 0xFF}); }
inline QByteArray I16(int v) { return testsupport::Bytes({3, v & 0xFF, (v >> 8) & 0xFF}); }
inline QByteArray Ext0() { return testsupport::Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}); }
inline QByteArray Ext1() { return testsupport::Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}); }
inline QByteArray Ext5() { return testsupport::Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x01, 0x40}); }

} // namespace taggedvalues
