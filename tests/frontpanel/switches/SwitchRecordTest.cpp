// The switch element's own record in each version branch, against bytes
// built by hand from the record table; embedded BMP pictures with their
// exact byte counts; damaged pictures.
#include "core/stream/ValueStream.h"
#include "frontpanel/switches/SwitchRecord.h"
#include "support/TestSupport.h"
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using testsupport::Bytes;

QByteArray Written(const TSchalterRecord &r)
{
    QByteArray b;
    ValueWriter w(b);
    r.SaveToStream(w);
    return b;
}

TSchalterRecord Read(const QByteArray &bytes, int version, qsizetype *consumed = nullptr)
{
    TSchalterRecord r;
    ValueReader reader(bytes);
    r.LoadFromStream(reader, version);
    if (consumed)
        *consumed = reader.Position();
    return r;
}

// Red (3) type 2, start on.
const QByteArray kV1 = Bytes({0x03, 0x02, 0x09});

// ... v2: face look, caption "Go", begin $00C0C0C0, end $00808080,
// vertical (1), inset (2), 40 x 30, "Arial" -12, bold + underline, colour $000000FF.
QByteArray V2Tail()
{
    QByteArray b = Bytes({0x09, 0x06, 0x02, 'G', 'o', 0xC0, 0xC0, 0xC0, 0x00, 0x80, 0x80, 0x80, 0x00, 0x01, 0x02,
                          0x02, 40, 0x02, 30, 0x05, 'A', 'r', 'i', 'a', 'l'});
    b.append(QByteArray(26, '\0'));
    b.append(Bytes({0xF4, 0xFF, 0x05, 0xFF, 0x00, 0x00, 0x00}));
    return b;
}

TSchalterRecord V2Record()
{
    TSchalterRecord r;
    r.Farbe = 3;
    r.Typ = 2;
    r.StartState = true;
    r.Darstellung = 1;
    r.Caption = QStringLiteral("Go");
    r.BeginColor = 0xC0C0C0;
    r.EndColor = 0x808080;
    r.GradientStyle = 1;
    r.TextStyle = 2;
    r.Width = 40;
    r.Height = 30;
    r.FontName = QStringLiteral("Arial");
    r.FontHeight = -12;
    r.FontStyle = 5;
    r.FontColor = 0xFF;
    return r;
}

QByteArray Bmp(QColor colour)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

TEST(SwitchRecord, VersionOneHoldsColourTypeAndStartState)
{
    qsizetype used = 0;
    const TSchalterRecord r = Read(kV1 + "tail", 1, &used);
    EXPECT_EQ(used, kV1.size());
    EXPECT_EQ(r.Farbe, 3);
    EXPECT_EQ(r.Typ, 2);
    EXPECT_TRUE(r.StartState);
    EXPECT_EQ(r.Caption, TSchalterRecord().Caption); // not in the record: kept
}

TEST(SwitchRecord, VersionTwoAddsTheFace)
{
    qsizetype used = 0;
    const QByteArray v2 = kV1 + V2Tail();
    const TSchalterRecord r = Read(v2, 2, &used);
    EXPECT_EQ(used, v2.size());
    EXPECT_EQ(r, V2Record());
}

TEST(SwitchRecord, VersionThreeWritesEveryLookByteForByte)
{
    // Look 1: the face fields, then look and angle.
    TSchalterRecord face = V2Record();
    face.Winkel = 3;
    const QByteArray faceBytes = kV1 + V2Tail() + Bytes({0x01, 0x00, 0x03});
    EXPECT_EQ(Written(face), faceBytes);
    EXPECT_EQ(Read(faceBytes, 41), face);

    // Look 3: the lamp's four fields.
    TSchalterRecord lamp = face;
    lamp.Darstellung = 3;
    lamp.LampColor = 0x00FF00;
    lamp.LedClass = 2;
    lamp.Angle = 900;
    lamp.OuterBorderDepth = 4;
    QByteArray lampBytes = kV1 + V2Tail() + Bytes({0x03, 0x00, 0x03, 0x00, 0xFF, 0x00, 0x00, 0x02, 0x03, 0x84, 0x03,
                                                   0x02, 0x04});
    lampBytes[3] = 0x08; // field 4: not the face look
    EXPECT_EQ(Written(lamp), lampBytes);
    EXPECT_EQ(Read(lampBytes, 41), lamp);
}

TEST(SwitchRecord, UserPicturesAreWholeBmpImagesReadByTheirOwnLength)
{
    TSchalterRecord r = V2Record();
    r.Darstellung = 2;
    r.BitmapOn = Bmp(Qt::red);
    r.BitmapOff = Bmp(Qt::blue);
    QByteArray expected = kV1 + V2Tail() + Bytes({0x02, 0x00, 0x00}) + r.BitmapOn + r.BitmapOff;
    expected[3] = 0x08;
    const QByteArray bytes = Written(r);
    EXPECT_EQ(bytes, expected);
    qsizetype used = 0;
    const TSchalterRecord back = Read(bytes + Bytes({0x02, 0x07}), 41, &used);
    EXPECT_EQ(used, bytes.size()); // what follows the record stays for its reader
    EXPECT_EQ(back, r);
    EXPECT_EQ(QImage::fromData(back.BitmapOff, "BMP").pixelColor(0, 0), QColor(Qt::blue));
}

TEST(SwitchRecord, APictureRunningPastTheStreamOrNoBmpIsAnErrorAndChangesNothing)
{
    TSchalterRecord r = V2Record();
    r.Darstellung = 2;
    r.BitmapOn = Bmp(Qt::red);
    r.BitmapOff = Bmp(Qt::blue);
    const QByteArray good = Written(r);
    const qsizetype picture = good.size() - r.BitmapOn.size() - r.BitmapOff.size();

    QByteArray tooLong = good;
    tooLong[picture + 2] = char(0xFF); // the on picture claims more bytes than follow
    QByteArray notBmp = good;
    notBmp[picture] = 'X';
    QByteArray tiny = good;
    tiny[picture + 2] = 3; // shorter than any header
    tiny[picture + 3] = 0;
    for (const QByteArray &bytes : {tooLong, notBmp, tiny, good.left(good.size() - 1)}) {
        TSchalterRecord kept;
        ValueReader reader(bytes);
        EXPECT_THROW(kept.LoadFromStream(reader, 41), StreamError);
        EXPECT_EQ(kept, TSchalterRecord());
    }
}

} // namespace
