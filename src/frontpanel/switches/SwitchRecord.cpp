/*
 * Writes and reads the switch element's own fields, checking the look-2 pictures as BMP files.
 * LoadFromStream reads the fields a version has into a copy and assigns it only at the end, so a
 * read that throws leaves the record as it was. SaveToStream always writes the release-3 layout in
 * the same order.
 */
#include "frontpanel/switches/SwitchRecord.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include <QtEndian>

namespace {

QByteArray ReadBmpImage(ValueReader &reader)
{
    const qsizetype start = reader.Position();
    // The first six bytes are "BM" and the whole file length, little-endian, so a length of 1078
    // leaves 1072 bytes to read. Lengths under kMinBmpSize, or ones running past the stream, throw
    // with the position where the picture began.
    const QByteArray header = reader.ReadRawBytes(6);
    const uint32_t size = qFromLittleEndian<uint32_t>(header.constData() + 2);
    if (header[0] != 'B' || header[1] != 'M' || size < TSchalterRecord::kMinBmpSize ||
        qsizetype(size) - 6 > reader.Remaining())
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Das Bild eines Schalters an Position %1 ist beschädigt.").arg(start),
            QStringLiteral("The picture of a switch at position %1 is damaged.").arg(start),
            QStringLiteral("L'image d'un interrupteur à la position %1 est endommagée.").arg(start)));
    // The returned bytes are the whole file, header included, as SaveToStream writes them back.
    return header + reader.ReadRawBytes(qsizetype(size) - 6);
}

} // namespace

void TSchalterRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteRawU8(Farbe);
    w.WriteRawU8(Typ);
    w.WriteBoolean(StartState);
    // Look 1 is stored twice: as this Boolean, and again in the full Darstellung value below.
    w.WriteBoolean(Darstellung == 1);
    w.WriteString(Caption);
    w.WriteRawU32(BeginColor);
    w.WriteRawU32(EndColor);
    w.WriteRawU8(GradientStyle);
    w.WriteRawU8(TextStyle);
    w.WriteInteger(Width);
    w.WriteInteger(Height);
    w.WriteRawShortString(FontName, kFontNameCapacity);
    w.WriteRawI16(FontHeight);
    w.WriteRawU8(FontStyle);
    w.WriteRawU32(FontColor);
    w.WriteRawU16(Darstellung);
    w.WriteRawU8(Winkel);
    // Only looks 2 and 3 have data after Winkel.
    if (Darstellung == 2) {
        w.WriteRawBytes(BitmapOn);
        w.WriteRawBytes(BitmapOff);
    } else if (Darstellung == 3) {
        w.WriteRawU32(LampColor);
        w.WriteRawU8(LedClass);
        w.WriteInteger(Angle);
        w.WriteInteger(OuterBorderDepth);
    }
}

void TSchalterRecord::LoadFromStream(ValueReader &r, int version)
{
    TSchalterRecord n = *this;
    n.Farbe = r.ReadRawU8();
    n.Typ = r.ReadRawU8();
    n.StartState = r.ReadBoolean();
    if (version >= 2) {
        // A false Boolean keeps the current Darstellung. From version 3 on, the uint16 below
        // replaces it in any case.
        if (r.ReadBoolean())
            n.Darstellung = 1;
        n.Caption = r.ReadString();
        n.BeginColor = r.ReadRawU32();
        n.EndColor = r.ReadRawU32();
        n.GradientStyle = r.ReadRawU8();
        n.TextStyle = r.ReadRawU8();
        n.Width = r.ReadInteger();
        n.Height = r.ReadInteger();
        n.FontName = r.ReadRawShortString(kFontNameCapacity);
        n.FontHeight = r.ReadRawI16();
        n.FontStyle = r.ReadRawU8();
        n.FontColor = r.ReadRawU32();
    }
    if (version >= 3) {
        n.Darstellung = r.ReadRawU16();
        n.Winkel = r.ReadRawU8();
        if (n.Darstellung == 2) {
            n.BitmapOn = ReadBmpImage(r);
            n.BitmapOff = ReadBmpImage(r);
        } else if (n.Darstellung == 3) {
            n.LampColor = r.ReadRawU32();
            n.LedClass = r.ReadRawU8();
            n.Angle = r.ReadInteger();
            n.OuterBorderDepth = r.ReadInteger();
        }
    }
    *this = n;
}
