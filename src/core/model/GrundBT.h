#pragma once
#include "core/model/Iobt.h"
#include <QBrush>

// The standard component symbol: a gradient-filled box with a grey outline,
// pin lines with their names outside the body, clock arrows, red inversion
// circles, the designator under the body and, during a run, the live picture
// of the pin levels. Components draw their own sign on top in their Draw.
// Everything is drawn in sheet units; the sheet sets the painter's transform.
// Pin names and the designator are left out where they would come out too
// small to read (see CanvasText::kMinLegiblePixels); body and pin lines are
// always drawn. Draw and DrawClockMark hand the painter back with its pen
// and brush; the per-pin steps leave theirs set.
class TGrundBT : public TIOBauteil {
public:
    static constexpr int kInversionRadius = 10;
    static constexpr int kMaxDesignatorLength = 20;

    QString ClassName() const override { return QStringLiteral("TGrundBT"); }
    void Draw(QPainter &canvas) override;

    virtual void DrawPin(QPainter &canvas, const TBauteilPin &pin, bool isInput);
    virtual void DrawInversionMark(QPainter &canvas, int index, bool isInput);
    // Palette entry 3 with a front panel element, else entry 2.
    virtual QBrush CreateBodyBrush() const;
    virtual void DrawPinLevel(QPainter &canvas, const TBauteilPin &pin, bool isInput, bool high);
    virtual void DrawLiveState(QPainter &canvas);
    virtual void DrawPinMarker(QPainter &canvas, const TBauteilPin &pin, bool isInput, bool high);

    void DrawPinLevels(QPainter &canvas);
    // The wedge of a clock input at the body edge; clocked components draw it.
    void DrawClockMark(QPainter &canvas, int inputIndex);
    // Writes a pin name at (x, y) in the pen colour and the symbol's label
    // font ("ARIAL" 26 italic): "/" gives an overline, "|" a small clock
    // arrow.
    void DrawPinName(QPainter &canvas, int x, int y, const QString &name);

    // The x of the body edge that the pin meets.
    int BodyEdge(bool isInput) const;
    bool IsLeftSide(bool isInput) const { return isInput != Mirrored; }

    TColor BodyColor1 = Colors::RGB(250, 250, 250);
    TColor BodyColor2 = Colors::RGB(224, 224, 224);

protected:
    // Whether an input shows HIGH in the live picture.
    bool InputLevelHigh(const TBauteilPin &pin, bool running) const;

private:
    // The macro pin component reads its live level from MacroPinDriver.
    bool IsMacroPin() const;
};
