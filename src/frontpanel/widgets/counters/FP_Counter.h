#pragma once
#include "frontpanel/counters/CounterDigits.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/widgets/FacedElement.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include <QFont>
#include <QStaticText>

class TCounter;

// The digit cells of a counter; a count change repaints only the cells
// whose digit changed.
class TZiffern : public QWidget {
    Q_OBJECT
public:
    explicit TZiffern(TCounter &counter);
    int CStellen = 4;
    int32_t CZaehlerstand = 0;
    int32_t StartValue = 0;
    QString LastText;
    bool Transparent = false;
    TColor DigitColor = Colors::clWhite;
    // Brings the digits to the count: repaints the cells that changed.
    void UpdateDigits();
    QRect CellRect(int cell) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The digits laid out once per height.
    void PrepareFont();
    TCounter &m_counter;
    // The count the digits show (the count at the last UpdateDigits).
    int32_t m_pictureCount = 0;
    int m_fontHeight = -1;
    QFont m_font;
    int m_ascent = 0;
    QStaticText m_glyphs[10];
};

// A mechanical-style counter of 1 to 8 digits. During a run every count
// is kept at once; the digits follow at the panel's refresh.
class TCounter : public TFacedElement<CounterFace>, public TRefreshedPicture {
    Q_OBJECT
public:
    // The start value the dialog offers: a count of up to eight digits.
    static constexpr int32_t kMaxPreset = 99999999;

    explicit TCounter(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TCounter"); }

    int32_t GetCZaehlerstand() const override { return m_digits->CZaehlerstand; }
    void SetCZaehlerstand(int32_t v) override;
    int CStellen() const { return m_digits->CStellen; }
    void SetCStellen(int n);
    void Increment() override;
    void Decrement() override;
    int32_t Preset() const override { return m_digits->StartValue; }
    void SetPreset(int32_t v) { m_digits->StartValue = v; }
    QString DigitText() const override { return m_digits->LastText; }
    TZiffern &Digits() const { return *m_digits; }
    void FitWidth();

    void SetBisteTransparent(bool transparent) override;
    void SetStartState() override;
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void HotkeyAction(int action, bool down) override;
    void resizeEvent(QResizeEvent *event) override;
    void RefreshPicture() override;

private:
    void FitDigits();
    TZiffern *m_digits = nullptr;
};
