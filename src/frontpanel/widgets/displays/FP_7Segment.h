#pragma once
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/widgets/FacedElement.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include <QImage>
#include <array>

// Paints seven-segment digits from pictures it builds from polygons: the
// pictures are built when a segment, colour or size changes; painting only
// copies them.
class TLcdDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TLcdDisplay(QWidget *owner);
    int NumDigits = 6;
    long long Value = 0;
    int DigitHeight = 30;
    int DigitWidth = 20;
    int DigitLineWidth = 5;
    TColor BackgroundColor = Colors::clOlive;
    TColor LightOnColor = Colors::clLime;
    TColor LightOffColor = Colors::clGreen;
    std::array<bool, 7> Seg{}; // a..g
    bool BisteSeg7 = true;

    void DrawSegments();
    const QImage &Picture(int digit) const { return m_pictures[size_t(digit)]; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void BuildPicture(int digit, const std::array<TColor, 7> &colours);
    std::array<QImage, 10> m_pictures;
};

// The panel's one-digit seven-segment display, segments switched one by one;
// during a run the pattern is kept at once and drawn at the panel's refresh.
class T7Segment : public TFacedElement<SegmentFace>, public TRefreshedPicture {
    Q_OBJECT
public:
    explicit T7Segment(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("T7Segment"); }

    void SetSegments(int pattern) override;
    int Segments() const override;
    TLcdDisplay &Display() const { return *m_display; }

    void SetHintergrundFarbe(TColor colour) override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void RefreshPicture() override;

private:
    void FitDisplay();
    TLcdDisplay *m_display = nullptr;
    int m_pattern = 0;
};
