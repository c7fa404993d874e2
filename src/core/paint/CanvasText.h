#pragma once
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

class QPainter;

// Text placed the way sheet objects place it: by the top-left corner of its
// cell, measured in the canvas's logical units (sheet units under the
// sheet's transform), so a symbol's layout does not change with the zoom.
namespace CanvasText {

int Width(const QPainter &canvas, const QString &text);
// The cell height of the canvas font (ascent plus descent).
int Height(const QPainter &canvas);
// Writes `text` with its cell's top-left corner at (x, y) in the pen colour.
void Out(QPainter &canvas, int x, int y, const QString &text);

// Symbols leave out texts whose cell comes out lower than this many device
// pixels (letters of about three pixels): they cannot be read there, and
// leaving them out keeps the repaint of a whole zoomed-out sheet fast.
constexpr double kMinLegiblePixels = 4.0;

// How many device pixels one logical unit of the canvas covers.
double DeviceScale(const QPainter &canvas);

} // namespace CanvasText

// A font prepared for the short texts that symbols write again and again
// (pin names, designators, signs): the font, its metrics and each text
// shaped once, so a repaint neither builds fonts nor lays out text. It
// draws without touching the painter's font and places text exactly as
// CanvasText::Out does with the same font set.
class CanvasFont {
public:
    explicit CanvasFont(const QFont &font);
    CanvasFont(const CanvasFont &) = delete;
    CanvasFont &operator=(const CanvasFont &) = delete;

    // The shared prepared font of a Windows family and height (the rule of
    // Fonts::WinFont), one per thread, built on first use and kept.
    static const CanvasFont &Get(const QString &family, int height, bool bold = false, bool italic = false);

    const QFont &Font() const { return m_font; }
    int Ascent() const { return m_ascent; }
    // Cell height: ascent plus descent.
    int Height() const { return m_height; }
    int Width(const QString &text) const;

    // Writes `text` with its cell's top-left corner at (x, y) in the pen
    // colour. The painter's font is neither used nor changed.
    void Out(QPainter &canvas, int x, int y, const QString &text) const;

    // Whether a cell of this font comes out at least kMinLegiblePixels
    // high on the canvas's device.
    bool Legible(const QPainter &canvas) const;

private:
    struct Shaped {
        int width = 0;
        // Glyphs with the baseline at y = 0.
        QList<QGlyphRun> runs;
    };
    const Shaped &Shape(const QString &text) const;

    // Texts beyond this many are dropped and shaped again when needed, so
    // a cache fed with ever new texts stays small.
    static constexpr qsizetype kMaxShapedTexts = 8192;

    QFont m_font;
    int m_ascent = 0;
    int m_height = 0;
    mutable QHash<QString, Shaped> m_shaped;
    // The text asked for last: symbols of one class ask for the same sign
    // one after the other.
    mutable QString m_lastText;
    mutable const Shaped *m_lastShaped = nullptr;
};
