#include "core/paint/CanvasText.h"
#include "core/paint/Fonts.h"
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace CanvasText {

int Width(const QPainter &canvas, const QString &text)
{
    return canvas.fontMetrics().horizontalAdvance(text);
}

int Height(const QPainter &canvas)
{
    const QFontMetrics fm = canvas.fontMetrics();
    return fm.ascent() + fm.descent();
}

void Out(QPainter &canvas, int x, int y, const QString &text)
{
    canvas.drawText(x, y + canvas.fontMetrics().ascent(), text);
}

double DeviceScale(const QPainter &canvas)
{
    const QTransform &t = canvas.deviceTransform();
    return std::sqrt(std::abs(t.determinant()));
}

} // namespace CanvasText

CanvasFont::CanvasFont(const QFont &font) : m_font(font)
{
    const QFontMetrics fm(m_font);
    m_ascent = fm.ascent();
    m_height = fm.ascent() + fm.descent();
}

const CanvasFont &CanvasFont::Get(const QString &family, int height, bool bold, bool italic)
{
    using Key = std::tuple<QString, int, bool, bool>;
    // Font engines belong to the thread that loaded them, so each thread
    // keeps its own fonts. They are never freed: the last ones would
    // otherwise outlive the font database at exit.
    struct Fonts {
        std::map<Key, std::unique_ptr<CanvasFont>> byKey;
        // Symbols ask for the same font many times in a row.
        Key lastKey;
        const CanvasFont *last = nullptr;
    };
    thread_local auto *fonts = new Fonts;
    Key key(family, height, bold, italic);
    if (fonts->last && fonts->lastKey == key)
        return *fonts->last;
    auto &slot = fonts->byKey[key];
    if (!slot)
        slot = std::make_unique<CanvasFont>(::Fonts::WinFont(family, height, bold, italic));
    fonts->lastKey = std::move(key);
    fonts->last = slot.get();
    return *slot;
}

const CanvasFont::Shaped &CanvasFont::Shape(const QString &text) const
{
    if (m_lastShaped && m_lastText == text)
        return *m_lastShaped;
    const auto found = m_shaped.constFind(text);
    if (found != m_shaped.constEnd()) {
        m_lastText = text;
        m_lastShaped = &*found;
        return *found;
    }
    if (m_shaped.size() >= kMaxShapedTexts)
        m_shaped.clear();

    Shaped shaped;
    shaped.width = QFontMetrics(m_font).horizontalAdvance(text);
    QTextLayout layout(text, m_font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        // The layout puts the baseline at the line's ascent; glyphs are kept
        // relative to the baseline, which Out sets at the rounded ascent.
        const qreal baseline = line.ascent();
        shaped.runs = line.glyphRuns();
        for (QGlyphRun &run : shaped.runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF &p : positions)
                p.ry() -= baseline;
            run.setPositions(positions);
        }
    }
    // Inserting may move the stored texts, so the last one is taken anew.
    m_lastText = text;
    m_lastShaped = &*m_shaped.insert(text, std::move(shaped));
    return *m_lastShaped;
}

int CanvasFont::Width(const QString &text) const
{
    return text.isEmpty() ? 0 : Shape(text).width;
}

void CanvasFont::Out(QPainter &canvas, int x, int y, const QString &text) const
{
    if (text.isEmpty())
        return;
    const QPointF origin(x, y + m_ascent);
    for (const QGlyphRun &run : Shape(text).runs)
        canvas.drawGlyphRun(origin, run);
}

bool CanvasFont::Legible(const QPainter &canvas) const
{
    return m_height * CanvasText::DeviceScale(canvas) >= CanvasText::kMinLegiblePixels;
}
