#pragma once
#include <QStringList>

class ValueReader;
class ValueWriter;

// The slide projector's tray in its record and the arithmetic of choosing
// and showing a picture.
namespace PictureList {
constexpr int kMaxPictures = 100000;

// Integer count - 1, then the names.
void Write(ValueWriter &w, const QStringList &names);
// Throws StreamError on a count outside -1 .. kMaxPictures - 1.
QStringList Read(ValueReader &r);

// The index a request of `n` becomes with `count` pictures: at most count.
int ClampIndex(int n, int count);
// The element's width that keeps its height and takes the picture's aspect
// ratio; the width unchanged for an empty picture.
int WidthForPicture(int pictureWidth, int pictureHeight, int elementHeight, int currentWidth);
} // namespace PictureList
