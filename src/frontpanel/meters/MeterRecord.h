#pragma once
#include "core/paint/Colors.h"
#include <QString>

class ValueReader;
class ValueWriter;

// The meter's own record (TMeter), after the element base record; colours,
// height, layout and characteristics from release 3. Throws StreamError on
// a damaged record, leaving the record unchanged.
struct TMeterRecord {
    static constexpr int kMaxCaption = 20;
    double Links = 0.0, Rechts = 100.0;
    QString Unit = QStringLiteral("mA");
    QString Caption;
    int Inertia = 20, Divisions = 20, FirstMajor = 1, MajorStep = 5;
    int FarbStil = 1;
    int Width = 160;
    bool HasLook = false; // the release-3 fields were read
    TColor Scale = Colors::clBlack, Pointer = 0x0000FF, Mirror = Colors::clBtnFace, Dial = Colors::clWhite;
    int Height = 96;
    int MeterType = 0, PointerCharacteristic = 0, ScaleCharacteristic = 0;

    void SaveToStream(ValueWriter &w) const;
    void LoadFromStream(ValueReader &r, int version);
};
