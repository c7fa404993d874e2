#pragma once
#include "core/model/PropertyDialog.h"
#include "core/text/Format.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/widgets/FacedElement.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include <QHash>
#include <QStaticText>
#include <array>

// A number in fixed-width cells with its unit: a change repaints only the
// cells whose character changed (and the unit when it changed). During a run
// the value of every step is kept, and the text is formatted and compared
// at the panel's refresh (PanelRefresh); the picture shows the texts of the
// last refresh.
class TNumDisplay : public TFacedElement<NumDisplayFace>, public TRefreshedPicture {
    Q_OBJECT
public:
    explicit TNumDisplay(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TNumDisplay"); }

    double GetNDValue() const override { return m_value; }
    void SetNDValue(double value) override;
    QString NDEinheit() const { return m_unit; }
    void SetNDEinheit(const QString &unit);
    uint8_t NDFormat() const { return Format.Flags; }
    void SetNDFormat(uint8_t flags);
    void SetNDVorKomma(int n);
    void SetNDNachKomma(int n);
    bool NDEingeschaltet() const { return m_on; }
    void SetNDEingeschaltet(bool on) override;
    QString GetNDUserText() const override { return m_userText; }
    void SetNDUserText(const QString &text) override;
    bool ShowsText() const override { return Format.Flags & formats::fkUnformatted; }
    // What the picture shows: number and unit, or the text.
    QString ShownText() const override;
    void SetTextDisplay() override;
    QString NumberText() const { return m_numberText; }
    // The unit for the value now (auto-range picks it by the value).
    QString ShownUnit() const;

    TFormat Format;
    bool AutoRange = false;
    bool TextMode = false;
    int Alignment = 2; // 0 left, 1 right, 2 centre
    int NDVorKomma = 0;
    int NDNachKomma = 0;
    TPropFont Font;
    TColor FontColor = Colors::clBlack;
    // The index of the page its release-3.0 dialog was last closed on with
    // OK (kept while the program runs, not stored).
    int DialogPageIndex = 0;
    int CellWidth() const { return m_cellWidth; }
    void MeasureCells();

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void UpdateText();
    void RefreshPicture() override;
    // Repaints the whole display at the next refresh.
    void WholePictureChanged();
    // The unit, text and on-state the picture shows.
    const QString &PictureUnit() const { return m_pictureUnit; }
    const QString &PictureUserText() const { return m_pictureUserText; }
    bool PictureOn() const { return m_pictureOn; }
    // The LED display paints its own digits.
    bool m_drawsNumber = true;
    void SaveDisplayRecord(ValueWriter &w) const;
    void LoadDisplayRecord(ValueReader &r, int version);

private:
    QFont PaintFont() const;
    // Built when the font changes, not at every repaint.
    QFont m_font;
    int m_ascent = 0;
    // Each character and unit laid out once per font (a repaint only draws).
    const QStaticText &Glyph(const QString &text) const;
    const QStaticText &Glyph(QChar c) const;
    mutable QHash<QString, QStaticText> m_glyphs;
    mutable std::array<QStaticText, 128> m_ascii;
    mutable std::array<bool, 128> m_asciiReady{};
    QRect m_dirty;
    double m_value = 0.0;
    QString m_unit = QStringLiteral("V");
    bool m_on = true;
    QString m_userText;
    QString m_numberText = QStringLiteral(" 0,00000");
    QString m_lastNumber;
    QString m_lastUnit;
    QString m_pictureUnit = QStringLiteral("V");
    QString m_pictureUserText;
    bool m_pictureOn = true;
    // What changed since the last refresh.
    bool m_valueChanged = false;
    bool m_userTextChanged = false;
    bool m_wholeChanged = false;
    int m_cellWidth = 12;
};

// A text aligned left, centred or right.
class TTDisplay : public TNumDisplay {
    Q_OBJECT
public:
    explicit TTDisplay(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TTDisplay"); }
};

// The formatted number in seven-segment LED digits.
class TLEDDisplay : public TNumDisplay {
    Q_OBJECT
public:
    explicit TLEDDisplay(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TLEDDisplay"); }

    TColor ActiveColor = Colors::clWhite;
    TColor InactiveColor = Colors::RGB(128, 128, 128);
    int SegmentHeight = 5;
    int SegmentWidth = 8;
    int SegmentThickness = 2;
    uint8_t Red = 255, Green = 255, Blue = 255;
    TColor DigitColour() const override { return ActiveColor; }
    void SetDigitColour(TColor colour) override;
    // The caption the LED digits show.
    QString Caption() const;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;
};
