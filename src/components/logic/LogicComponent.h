#pragma once
#include "core/model/GrundBT.h"
#include <QStringList>

class PropertyDialog;

// The common ground of the digital, arithmetic and control components: the
// standard box with a sign drawn on top, the option rows that close their
// property dialogs and the section their run-time state lives in. Each
// component is then a small class that fills in its pins, its sign, its step
// and its own dialog rows.
class TLogicComponent : public TGrundBT {
public:
    // The standard box first, then the class's sign in the symbol colour
    // (red while selected) with a clear brush.
    void Draw(QPainter &canvas) override;

    // The middle of the body rectangle; symbol positions are relative to it.
    QPoint BodyCentre() const;

    // The element-state section: level name, ".", prefix and number
    // ("MAIN.RS1").
    QString StateSection(const QString &levelName) const;

protected:
    // Draws the class's sign inside the body. Pen and text colour are set.
    virtual void DrawSymbol(QPainter &canvas);

    // Writes `text` in "ARIAL" of the given height with the top-left corner of
    // its cell at the body centre + (dx, dy), in the current pen colour. The
    // painter's font stays as it is. Nothing is written where the text would
    // come out too small to read (see CanvasText::kMinLegiblePixels).
    void SymbolText(QPainter &canvas, int height, int dx, int dy, const QString &text) const;
    // The stroke that marks a negated output: from 16 units right of the body
    // at the centre height up to the right edge 16 units higher; mirrored, at
    // the left edge from 17 units outside.
    void DrawOutputStroke(QPainter &canvas) const;

    // Appends "Optionen", "Name" (bound to the label) and "Zur Laufzeit
    // einstellbar" where OptionRowsShown().
    void AddOptionRows(PropertyDialog &dialog);
    // Whether a dialog offers the label and the run-time flag: only where
    // the program's files keep them, only while no simulation runs and not
    // in stand-alone mode (a built program's user must not rename its parts).
    static bool OptionRowsShown();

    // Gives the pins of a list their names in order; pins beyond the names
    // keep theirs.
    static void NamePins(PinList &pins, const QStringList &names);
};
