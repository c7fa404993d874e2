/*
 * Fixes the byte layout of the tagged value stream and of its raw fields. Values are written with
 * ValueWriter, compared byte for byte and read back with ValueReader. A tagged value starts with a
 * type tag and takes its smallest form, while raw fields are bare little-endian bytes with no tag.
 * Further cases feed the reader wrong tags, cut or damaged records and bad seeks, and expect a
 * StreamError whose message names the expected type and position in the chosen language.
 */
#include "core/stream/RealCodecs.h"
#include "core/stream/ValueStream.h"
#include "support/ScopedSettings.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>

using testsupport::Bytes;
using testsupport::ScopedLanguageIndex;

namespace {

// Runs write against a writer on an empty buffer and returns the bytes it produced.
QByteArray Written(const std::function<void(ValueWriter &)> &write)
{
    QByteArray out;
    ValueWriter w(out);
    write(w);
    return out;
}

// The message of the StreamError that `read` throws; fails the test when it
// throws nothing or something else.
QString ErrorOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const StreamError &e) {
        return e.message();
    } catch (...) {
        ADD_FAILURE() << "threw something other than StreamError";
        return {};
    }
    ADD_FAILURE() << "no StreamError";
    return {};
}

} // namespace

TEST(ValueStream, IntegerUsesSmallestTag)
{
    QByteArray out;
    ValueWriter w(out);
    w.WriteInteger(-5);
    w.WriteInteger(300);
    w.WriteInteger(70000);
    // -5 fits a signed byte (tag 2, 0xFB). 300 = 0x012C needs tag 3 with two bytes, and 70000 =
    // 0x011170 needs tag 4 with four bytes.
    EXPECT_EQ(out, Bytes({2, 0xFB, 3, 0x2C, 0x01, 4, 0x70, 0x11, 0x01, 0x00}));
    ValueReader r(out);
    EXPECT_EQ(r.ReadInteger(), -5);
    EXPECT_EQ(r.ReadInteger(), 300);
    EXPECT_EQ(r.ReadInteger(), 70000);
    EXPECT_TRUE(r.AtEnd());
}

TEST(ValueStream, IntegerTagBoundaries)
{
    struct Case {
        int32_t value;
        QByteArray bytes;
    };
    // Each boundary with its neighbour: 127 and -128 are the last one-byte values, and 32767 and
    // -32768 the last two-byte ones.
    const Case cases[] = {
        {0, Bytes({2, 0x00})},
        {127, Bytes({2, 0x7F})},
        {128, Bytes({3, 0x80, 0x00})},
        {-128, Bytes({2, 0x80})},
        {-129, Bytes({3, 0x7F, 0xFF})},
        {32767, Bytes({3, 0xFF, 0x7F})},
        {32768, Bytes({4, 0x00, 0x80, 0x00, 0x00})},
        {-32768, Bytes({3, 0x00, 0x80})},
        {-32769, Bytes({4, 0xFF, 0x7F, 0xFF, 0xFF})},
        {std::numeric_limits<int32_t>::max(), Bytes({4, 0xFF, 0xFF, 0xFF, 0x7F})},
        {std::numeric_limits<int32_t>::min(), Bytes({4, 0x00, 0x00, 0x00, 0x80})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Written([&](ValueWriter &w) { w.WriteInteger(c.value); }), c.bytes);
        ValueReader r(c.bytes);
        EXPECT_EQ(r.ReadInteger(), c.value);
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(ValueStream, BooleanTags)
{
    const QByteArray out = Written([](ValueWriter &w) {
        w.WriteBoolean(true);
        w.WriteBoolean(false);
    });
    // true is written as tag 9 and false as tag 8, with no payload.
    EXPECT_EQ(out, Bytes({9, 8}));
    ValueReader r(out);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_TRUE(r.AtEnd());
}

TEST(ValueStream, FloatIsTenByteExtended)
{
    struct Case {
        Extended value;
        QByteArray bytes;
    };
    // Tag 5, then ten little-endian bytes: an eight-byte mantissa with an explicit leading bit,
    // then two bytes of sign and exponent. 1.0 has mantissa top byte 0x80 and exponent 0x3FFF; 0.5
    // lowers the exponent by one; 5.0 = 1.25 * 2^2 gives 0xA0 and 0x4001.
    const Case cases[] = {
        {0.5L, Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F})},
        {1.0L, Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {-2.5L, Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0})},
        {0.0L, Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {5.0L, Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x01, 0x40})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.value));
        EXPECT_EQ(Written([&](ValueWriter &w) { w.WriteFloat(c.value); }), c.bytes);
        ValueReader r(c.bytes);
        EXPECT_EQ(r.ReadFloat(), c.value);
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(ValueStream, FloatReadsIntegerTags)
{
    // ReadFloat accepts the integer tags and converts their values.
    const QByteArray in = Bytes({2, 0xFB, 3, 0x2C, 0x01, 4, 0x70, 0x11, 0x01, 0x00});
    ValueReader r(in);
    EXPECT_EQ(r.ReadFloat(), -5.0L);
    EXPECT_EQ(r.ReadFloat(), 300.0L);
    EXPECT_EQ(r.ReadFloat(), 70000.0L);
    EXPECT_TRUE(r.AtEnd());
}

TEST(ValueStream, ShortAndLongStrings)
{
    EXPECT_EQ(Written([](ValueWriter &w) { w.WriteString(QStringLiteral("AND")); }),
              Bytes({6, 3, 'A', 'N', 'D'}));
    // An empty string is tag 6 with length 0.
    EXPECT_EQ(Written([](ValueWriter &w) { w.WriteString(QString()); }), Bytes({6, 0}));

    const QString s255(255, QLatin1Char('x'));
    const QByteArray out255 = Written([&](ValueWriter &w) { w.WriteString(s255); });
    // 255 characters still fit the one-byte length: tag, length, then 255 bytes.
    ASSERT_EQ(out255.size(), 257);
    EXPECT_EQ(out255.left(2), Bytes({6, 0xFF}));

    const QString s300(300, QLatin1Char('y'));
    const QByteArray out300 = Written([&](ValueWriter &w) { w.WriteString(s300); });
    // 300 characters switch to tag 12 with a four-byte length of 0x12C.
    ASSERT_EQ(out300.size(), 1 + 4 + 300);
    EXPECT_EQ(out300.left(5), Bytes({12, 0x2C, 0x01, 0x00, 0x00}));
    EXPECT_EQ(out300.mid(5), QByteArray(300, 'y'));

    QByteArray both = out255 + out300;
    ValueReader r(both);
    EXPECT_EQ(r.ReadString(), s255);
    EXPECT_EQ(r.ReadString(), s300);
    EXPECT_TRUE(r.AtEnd());
}

TEST(ValueStream, StringsAreWindows1252)
{
    const QString text = QStringLiteral("ÄÖÜäöüß µ€");
    const QByteArray out = Written([&](ValueWriter &w) { w.WriteString(text); });
    // Each character is one Windows-1252 byte, so the length is 10; ß is 0xDF, the space 0x20 and
    // € 0x80.
    EXPECT_EQ(out, Bytes({6, 10, 0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF, 0x20, 0xB5, 0x80}));
    ValueReader r(out);
    EXPECT_EQ(r.ReadString(), text);

    ValueReader raw(out);
    // ReadStringBytes returns the bytes after the tag and length without decoding them.
    EXPECT_EQ(raw.ReadStringBytes(), out.mid(2));
}

TEST(ValueStream, WideAndUtf8StringTagsAreRead)
{
    // Tag 18 counts UTF-16 characters, tag 20 counts UTF-8 bytes.
    const QByteArray in = Bytes({18, 3, 0, 0, 0, 'a', 0, 0xAC, 0x20, 0xFC, 0x00,
                                 20, 5, 0, 0, 0, 0xC2, 0xB5, 0xE2, 0x82, 0xAC});
    ValueReader r(in);
    EXPECT_EQ(r.ReadString(), QStringLiteral("a€ü"));
    EXPECT_EQ(r.ReadString(), QStringLiteral("µ€"));
    EXPECT_TRUE(r.AtEnd());

    // ReadStringBytes turns both wide forms into Windows-1252 bytes: € becomes 0x80, ü 0xFC and µ
    // 0xB5.
    ValueReader bytes(in);
    EXPECT_EQ(bytes.ReadStringBytes(), Bytes({'a', 0x80, 0xFC}));
    EXPECT_EQ(bytes.ReadStringBytes(), Bytes({0xB5, 0x80}));
}

TEST(ValueStream, RawFields)
{
    const QByteArray out = Written([](ValueWriter &w) {
        w.WriteRawU8(0xAB);
        w.WriteRawI16(-2);
        w.WriteRawU16(0xBEEF);
        w.WriteRawI32(-100000);
        w.WriteRawU32(0xDEADBEEF);
        w.WriteRawDouble(1.0);
        w.WriteRawDouble(-0.1);
        w.WriteRawShortString(QStringLiteral("Aü"), 5);
        w.WriteRawShortString(QStringLiteral("ABCDEFG"), 4); // cut to the buffer
    });
    // A short string is a length byte followed by exactly its capacity in bytes, padded with
    // zeros: Aü with capacity 5 is 2, A, 0xFC and three zeros.
    EXPECT_EQ(out, Bytes({0xAB,
                          0xFE, 0xFF,
                          0xEF, 0xBE,
                          0x60, 0x79, 0xFE, 0xFF,
                          0xEF, 0xBE, 0xAD, 0xDE,
                          0, 0, 0, 0, 0, 0, 0xF0, 0x3F,
                          0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0xBF,
                          2, 'A', 0xFC, 0, 0, 0,
                          4, 'A', 'B', 'C', 'D'}));
    ValueReader r(out);
    EXPECT_EQ(r.ReadRawU8(), 0xAB);
    EXPECT_EQ(r.ReadRawI16(), -2);
    EXPECT_EQ(r.ReadRawU16(), 0xBEEF);
    EXPECT_EQ(r.ReadRawI32(), -100000);
    EXPECT_EQ(r.ReadRawU32(), 0xDEADBEEFu);
    EXPECT_EQ(r.ReadRawDouble(), 1.0);
    EXPECT_EQ(r.ReadRawDouble(), -0.1);
    EXPECT_EQ(r.ReadRawShortString(5), QStringLiteral("Aü"));
    EXPECT_EQ(r.ReadRawShortString(4), QStringLiteral("ABCD"));
    EXPECT_TRUE(r.AtEnd());

    const QByteArray full = Written([](ValueWriter &w) {
        w.WriteRawShortString(QString(300, QLatin1Char('q')), 255);
    });
    // With capacity 255 the output is 256 bytes, and the length byte is cut to 255.
    ASSERT_EQ(full.size(), 256);
    EXPECT_EQ(uint8_t(full[0]), 255);
}

TEST(ValueStream, ShortStringLengthBeyondCapacityIsCut)
{
    const QByteArray in = Bytes({200, 'a', 'b', 'c', 'X'});
    ValueReader r(in);
    // Of the declared 200 the reader takes only the capacity of 3 and stops at position 4, leaving
    // X unread.
    EXPECT_EQ(r.ReadRawShortString(3), QStringLiteral("abc"));
    EXPECT_EQ(r.Position(), 4);
}

TEST(ValueStream, Real48Bytes)
{
    struct Case {
        double value;
        QByteArray bytes;
    };
    // 0.1 = 2^(125-129) * (1 + 0x4CCCCCCCCD / 2^39), the fraction rounded up.
    const Case cases[] = {
        {0.1, Bytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C})},
        {-0.1, Bytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC})},
        {1.0, Bytes({0x81, 0, 0, 0, 0, 0})},
        {0.5, Bytes({0x80, 0, 0, 0, 0, 0})},
        {60.0, Bytes({0x86, 0, 0, 0, 0, 0x70})},
        {0.0, Bytes({0, 0, 0, 0, 0, 0})},
    };
    // The first byte is the exponent biased by 129, and the top bit of the last byte is the sign:
    // 1.0 is 0x81 and 0.5 is 0x80. 60 = 1.875 * 2^5 gives 0x86 with 0x70 holding the fraction
    // 0.875, and -0.1 differs from 0.1 only in the sign bit.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Written([&](ValueWriter &w) { w.WriteRawReal48(c.value); }), c.bytes);
    }
    ValueReader r(cases[0].bytes);
    // Reading back gives the rounded-up fraction exactly, not the double nearest 0.1.
    EXPECT_EQ(r.ReadRawReal48(), std::ldexp(1.0 + std::ldexp(double(0x4CCCCCCCCDLL), -39), -4));
    const QByteArray sixty = Bytes({0x86, 0, 0, 0, 0, 0x70});
    EXPECT_EQ(ValueReader(sixty).ReadRawReal48(), 60.0);
    const QByteArray zeroExponent = Bytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}); // 0 whatever the fraction
    EXPECT_EQ(ValueReader(zeroExponent).ReadRawReal48(), 0.0);
}

TEST(ValueStream, Real48RoundTripOfSamplePeriods)
{
    const double periods[] = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5,
                              1, 2, 5, 10, 30, 60, 120, 300, 600, 900, 1800, 3600};
    for (double p : periods) {
        SCOPED_TRACE(p);
        const auto bytes = RealCodecs::EncodeReal48(p);
        const double back = RealCodecs::DecodeReal48(bytes.data());
        // Half a unit of the 39-bit fraction bounds the error by p * 2^-40.
        EXPECT_LE(std::fabs(back - p), p * std::ldexp(1.0, -40));
        // A value read back from the 6-byte form is stored unchanged.
        EXPECT_EQ(RealCodecs::EncodeReal48(back), bytes);
    }
}

TEST(ValueStream, Real48OutOfRange)
{
    // A fraction that rounds up to 2^39 carries into the exponent.
    EXPECT_EQ(RealCodecs::EncodeReal48(1.0 - std::ldexp(1.0, -45)), RealCodecs::EncodeReal48(1.0));
    // The smallest magnitude 2^-128 survives, half of it is 0.
    EXPECT_EQ(RealCodecs::DecodeReal48(RealCodecs::EncodeReal48(std::ldexp(1.0, -128)).data()),
              std::ldexp(1.0, -128));
    // Values below 2^-128, NaN and values far too small all encode as six zero bytes.
    EXPECT_EQ(RealCodecs::EncodeReal48(std::ldexp(1.0, -129)), (std::array<uint8_t, 6>{}));
    EXPECT_EQ(RealCodecs::EncodeReal48(std::nan("")), (std::array<uint8_t, 6>{}));
    EXPECT_EQ(RealCodecs::EncodeReal48(1e-300), (std::array<uint8_t, 6>{}));
    // A magnitude that is too large saturates at exponent byte 255 and still decodes to a finite
    // number beyond 1e38, with its sign kept.
    const auto huge = RealCodecs::EncodeReal48(1e300);
    EXPECT_EQ(huge[0], 255);
    EXPECT_TRUE(std::isfinite(RealCodecs::DecodeReal48(huge.data())));
    EXPECT_GT(RealCodecs::DecodeReal48(huge.data()), 1e38);
    const auto hugeNeg = RealCodecs::EncodeReal48(-1e300);
    EXPECT_LT(RealCodecs::DecodeReal48(hugeNeg.data()), -1e38);
}

TEST(ValueStream, ExtendedRoundTripOfSpecialValues)
{
    using L = std::numeric_limits<Extended>;
    // Each value, including denormals, infinities and values outside the range of double, must
    // come back unchanged from its ten bytes.
    const Extended values[] = {
        L::denorm_min(),
        -L::denorm_min(),
        L::min() / 3,
        L::min(),
        L::max(),
        -L::max(),
        L::infinity(),
        -L::infinity(),
        1e4000L,
        1e-4000L,
        0.1L,
        -123456789.125L,
        L::epsilon(),
    };
    for (Extended v : values) {
        SCOPED_TRACE(double(v));
        QByteArray out = Written([&](ValueWriter &w) { w.WriteRawExtended(v); });
        ASSERT_EQ(out.size(), 10);
        ValueReader r(out);
        EXPECT_EQ(r.ReadRawExtended(), v);
    }

    // Bytes of the smallest denormal, the largest finite value and infinity.
    EXPECT_EQ(Written([&](ValueWriter &w) { w.WriteRawExtended(L::denorm_min()); }),
              Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Written([&](ValueWriter &w) { w.WriteRawExtended(L::max()); }),
              Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}));
    EXPECT_EQ(Written([&](ValueWriter &w) { w.WriteRawExtended(-L::infinity()); }),
              Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}));

    // NaN is only checked to stay NaN because it never compares equal; -0.0 keeps its sign bit in
    // the last byte.
    const QByteArray nan = Written([&](ValueWriter &w) { w.WriteRawExtended(L::quiet_NaN()); });
    EXPECT_TRUE(std::isnan(ValueReader(nan).ReadRawExtended()));

    const QByteArray negZero = Written([&](ValueWriter &w) { w.WriteRawExtended(-0.0L); });
    EXPECT_EQ(negZero, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}));
    EXPECT_TRUE(std::signbit(ValueReader(negZero).ReadRawExtended()));
}

TEST(ValueStream, WrongTagNamesExpectedTypeAndPosition)
{
    // Index 1 selects English messages, which the type names below are matched against.
    const ScopedLanguageIndex english(1);
    // Position 2 holds a True tag, position 3 an Int8 tag.
    const QByteArray in = Bytes({2, 7, 9, 2, 1});
    struct Case {
        qsizetype at;
        const char *expected;
        std::function<void(ValueReader &)> read;
    };
    const Case cases[] = {
        {2, "Integer", [](ValueReader &r) { r.ReadInteger(); }},
        {3, "Boolean", [](ValueReader &r) { r.ReadBoolean(); }},
        {2, "String", [](ValueReader &r) { r.ReadString(); }},
        {2, "Float", [](ValueReader &r) { r.ReadFloat(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        // The reader starts at c.at; reading a Float at a Boolean tag fails even though integer
        // tags would be accepted.
        ValueReader r(in, c.at);
        const QString message = ErrorOf([&] { c.read(r); });
        EXPECT_TRUE(message.contains(QLatin1String(c.expected))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("position %1").arg(c.at))) << message.toStdString();
        // A failed read leaves the reader where the value starts.
        EXPECT_EQ(r.Position(), c.at);
    }
}

TEST(ValueStream, ErrorMessagesFollowTheLanguage)
{
    // A lone true tag makes ReadInteger fail, and only the opening words of the message change
    // with the language index.
    const QByteArray in = Bytes({9});
    {
        const ScopedLanguageIndex german(0);
        ValueReader r(in);
        EXPECT_TRUE(ErrorOf([&] { r.ReadInteger(); }).startsWith(QLatin1String("Lesefehler")));
    }
    {
        const ScopedLanguageIndex french(2);
        ValueReader r(in);
        EXPECT_TRUE(ErrorOf([&] { r.ReadInteger(); }).startsWith(QLatin1String("Erreur de lecture")));
    }
}

TEST(ValueStream, TruncatedRecordAtEveryCutThrows)
{
    const QByteArray full = Written([](ValueWriter &w) {
        w.WriteInteger(5);
        w.WriteInteger(-300);
        w.WriteInteger(100000);
        w.WriteBoolean(true);
        w.WriteFloat(2.5L);
        w.WriteString(QStringLiteral("Zähler"));
        w.WriteString(QString(300, QLatin1Char('z')));
        w.WriteRawI16(7);
        w.WriteRawU32(8);
        w.WriteRawDouble(0.25);
        w.WriteRawReal48(0.1);
        w.WriteRawExtended(1.5L);
        w.WriteRawShortString(QStringLiteral("AND"), 10);
    });
    auto readAll = [](ValueReader &r) {
        EXPECT_EQ(r.ReadInteger(), 5);
        EXPECT_EQ(r.ReadInteger(), -300);
        EXPECT_EQ(r.ReadInteger(), 100000);
        EXPECT_TRUE(r.ReadBoolean());
        EXPECT_EQ(r.ReadFloat(), 2.5L);
        EXPECT_EQ(r.ReadString(), QStringLiteral("Zähler"));
        EXPECT_EQ(r.ReadString().size(), 300);
        EXPECT_EQ(r.ReadRawI16(), 7);
        EXPECT_EQ(r.ReadRawU32(), 8u);
        EXPECT_EQ(r.ReadRawDouble(), 0.25);
        EXPECT_NEAR(r.ReadRawReal48(), 0.1, 1e-12);
        EXPECT_EQ(r.ReadRawExtended(), 1.5L);
        EXPECT_EQ(r.ReadRawShortString(10), QStringLiteral("AND"));
    };
    {
        ValueReader r(full);
        readAll(r);
        EXPECT_TRUE(r.AtEnd());
    }
    // Every cut from 0 bytes to one byte short must throw somewhere inside readAll, and the
    // reader's position never passes the bytes it has.
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        const QByteArray part = full.left(cut);
        ValueReader r(part);
        EXPECT_THROW(readAll(r), StreamError);
        EXPECT_LE(r.Position(), cut);
    }
}

TEST(ValueStream, DamagedStringLengthsThrowBeforeAllocating)
{
    // Lengths that are negative, near 2 GB or longer than the bytes that remain, and a tag with no
    // length byte at all, must each throw.
    const QByteArray cases[] = {
        Bytes({12, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), // 2 GB
        Bytes({12, 0xFF, 0xFF, 0xFF, 0xFF}),      // negative
        Bytes({12, 0x10, 0x00, 0x00, 0x00, 'a'}), // longer than the rest
        Bytes({18, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}),
        Bytes({18, 0x00, 0x00, 0x00, 0x80}),
        Bytes({20, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),
        Bytes({6, 5, 'a', 'b'}),
        Bytes({6}),
    };
    for (const QByteArray &in : cases) {
        SCOPED_TRACE(in.toHex().toStdString());
        ValueReader r(in);
        EXPECT_THROW(r.ReadString(), StreamError);
    }
}

TEST(ValueStream, PeekAndSeekAreChecked)
{
    const QByteArray in = Bytes({9});
    ValueReader r(in);
    // PeekTag reads the tag without moving the position.
    EXPECT_EQ(r.PeekTag(), ValueTag::True);
    EXPECT_EQ(r.Position(), 0);
    EXPECT_THROW(r.Seek(2), StreamError);
    EXPECT_THROW(r.Seek(-1), StreamError);
    // Seeking to the size is allowed and leaves the reader at its end; there, peeking, skipping
    // and a negative raw read all throw.
    r.Seek(1);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_THROW(r.PeekTag(), StreamError);
    EXPECT_THROW(r.Skip(1), StreamError);
    EXPECT_THROW(r.ReadRawBytes(-1), StreamError);
}
