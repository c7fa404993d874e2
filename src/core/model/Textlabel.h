#pragma once
#include "core/model/Bauteil.h"
#include "core/paint/Colors.h"
#include <QFont>
#include <cstdint>
#include <functional>

// The values the text label's property dialog edits. FontSize is the font
// height as the dialog shows it (the absolute Windows height).
struct TTextProperties {
    QString Text;
    QString FontName;
    int FontSize = 0;
    uint8_t FontStyle = 0; // TText::Style bits
    TColor FontColor = 0;
};

// A free text of one line on a circuit sheet, with its own font. It takes no
// part in the simulation; its record stores font and text as raw bytes.
class TText : public TBauteil {
public:
    static constexpr int kMaxTextLength = 50;
    static constexpr int kMaxFontNameLength = 31;
    // Bytes after the leading record version.
    static constexpr int kRawRecordSize = 32 + 2 + 1 + 4 + 2 + 2 + 51;

    enum Style : uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

    TText();

    QString ClassName() const override { return QStringLiteral("TText"); }
    void Draw(QPainter &canvas) override;
    bool HitTest(const QPoint &point, const QTransform &toDevice) const override;
    void MoveBy(int dx, int dy) override;
    TRect GetBounds() const override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    // The generic property dialog: the text, then the font group (name and
    // size, style, colour). 1 (OK) or 2 (cancel); Cancel changes nothing.
    int EditProperties() override;
    QString GetHint() const override;

    // What the property dialog edits, and taking it over: the size becomes
    // the font height in sheet units, the text keeps its first 50
    // characters, and the bounds before and after are drawn anew. A dialog
    // of another edition edits the label through these two.
    TTextProperties Properties() const;
    void ApplyProperties(const TTextProperties &values);

    // Keeps the first 50 characters.
    void SetText(const QString &text);
    QString GetText() const { return m_text; }

    // The canvas font the label draws with (sheet units under the transform).
    QFont MakeFont() const;
    // Width and Height from the text and the font.
    void Measure();

    int16_t Width = 200;
    int16_t Height = 200;
    // Redraw request; the sheet binds it.
    std::function<void(TText *)> OnNeuZeichnen;

    QString FontName = QStringLiteral("Arial");
    // Windows rule: negative = character height, positive = cell height.
    // Size 20 at 96 pixels per inch.
    int16_t FontHeight = -27;
    uint8_t FontStyle = 0;
    TColor FontColor = Colors::clBlack;

private:
    QString m_text = QStringLiteral("Text");
};
