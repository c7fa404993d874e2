#pragma once
#include "core/paint/Colors.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

class ValueReader;
class ValueWriter;

// The switch element's own fields after the element base record.
//
//   1 Farbe raw byte · 2 Typ raw byte · 3 StartState Boolean       (always)
//   4 look is the button face Boolean · 5 face caption String
//   6, 7 face begin and end colour as shown when off, 4 raw bytes
//   8 gradient style, 9 text style raw byte · 10, 11 width, height Integer
//   12 face font name: length byte + 31 bytes · 13 font height raw int16
//   14 font style raw byte (bit 0 bold, 1 italic, 2 underline, 3 strike-out)
//   15 font colour 4 raw bytes                                       (v >= 2)
//   16 Darstellung raw uint16 · 17 Winkel raw byte                   (v >= 3)
//   18 look 2: the on and then the off picture, each a whole BMP file
//      image (its own length in bytes 2..5 of its header)
//      look 3: lamp colour 4 raw bytes, LedClass raw byte, Angle Integer,
//      OuterBorderDepth Integer                                      (v >= 3)
struct TSchalterRecord {
    static constexpr int kFontNameCapacity = 31;
    // A BMP file header and the smallest info header.
    static constexpr uint32_t kMinBmpSize = 14 + 12;

    uint8_t Farbe = 0;
    uint8_t Typ = 4;
    bool StartState = false;
    QString Caption = QStringLiteral("Click");
    TColor BeginColor = 0xC0C0C0; // as shown when off
    TColor EndColor = 0x808080;
    uint8_t GradientStyle = 0;
    uint8_t TextStyle = 1;
    int32_t Width = 33;
    int32_t Height = 46;
    QString FontName = QStringLiteral("MS Sans Serif");
    int16_t FontHeight = -11;
    uint8_t FontStyle = 0;
    TColor FontColor = 0;
    uint16_t Darstellung = 0;
    uint8_t Winkel = 0;
    // Look 2: BMP file images, as stored.
    QByteArray BitmapOn;
    QByteArray BitmapOff;
    // Look 3.
    TColor LampColor = Colors::clRed;
    uint8_t LedClass = 0;
    int32_t Angle = 0;
    int32_t OuterBorderDepth = 2;

    void SaveToStream(ValueWriter &writer) const;
    // Fields the version lacks keep their values. Throws StreamError when
    // the record ends early or a picture's length runs past the stream.
    void LoadFromStream(ValueReader &reader, int version);

    bool operator==(const TSchalterRecord &) const = default;
};
