#pragma once
#include <QImage>
#include <QString>

// The switch element's picture types and colours, and its 110 built-in
// pictures (5 colours x 11 types x off and on), drawn in code and found by
// number: colour base (12100 + 100 x colour) + 2 x type + 1 for on.
namespace SwitchPictures {

constexpr int kTypeCount = 11;
constexpr int kColourCount = 5;
constexpr int kFirstNumber = 12100;

enum TSchalterTyp : uint8_t {
    Kippschalter, Druckschalter, Wippschalter, Drehschalter, Kippschalter2, Wippe1, Wippe2, Wippe3, Wippe4,
    Drehschalter2, Drucktaster
};
enum TFarbe : uint8_t { schwarz, gruen, gelb, rot, blau };

struct TypeInfo {
    const char *Names[3]; // German, English, French (UTF-8)
    int Width;
    int Height;
    bool Transparent; // drawn with the top-left pixel's colour left out
    bool Resizable;   // the large rocker switches stretch with the element
};
const TypeInfo &Type(int typ); // typ in 0..10
QString TypeName(int typ);     // in the current language
QString ColourName(int colour);

// 0 for an unknown colour (no pictures).
int NumberBase(int colour);
// The picture of a number; a null image for numbers that are none.
QImage Picture(int number);

// Quarter turns, each giving a new picture: Rotate90 counter-clockwise
// (pixel (x, y) of a W x H picture goes to (y, W - 1 - x)), Rotate180 a
// half turn, Rotate270 clockwise.
QImage Rotate90(const QImage &picture);
QImage Rotate180(const QImage &picture);
QImage Rotate270(const QImage &picture);
// `winkel` quarter turns clockwise (0..3).
QImage Turned(const QImage &picture, int winkel);

} // namespace SwitchPictures
