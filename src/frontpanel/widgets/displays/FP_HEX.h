/*
 * Declares the HEX digit display and the HEX selector. THexDisplay gets its value through SetStand
 * and, as a TRefreshedPicture, turns it into a character only at the panel refresh. THexInput owns
 * two tool buttons and keeps its own value, shown character and colour. Its public DecimalMode and
 * StartValue are read by stepping, hotkeys, state loading and streaming.
 */
#pragma once
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/widgets/FacedElement.h"
#include "frontpanel/widgets/PanelRefresh.h"

class QToolButton;

// One HEX digit shown large.
class THexDisplay : public TFacedElement<HexDisplayFace>, public TRefreshedPicture {
    Q_OBJECT
public:
    explicit THexDisplay(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("THexDisplay"); }

    // The raw value last passed to SetStand, not the digit shown.
    uint32_t GetStand() const override { return m_stand; }
    void SetStand(uint32_t stand) override;
    QChar ShownChar() const override { return m_shown; }
    TColor ZeichenFarbe() const { return m_colour; }
    void SetZeichenFarbe(TColor colour);

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;
    // The digit of the kept value, drawn at the panel's refresh.
    void RefreshPicture() override;

private:
    // Set at once by SetStand; turned into m_shown only in RefreshPicture.
    uint32_t m_stand = 0;
    TColor m_colour = 0x00FF00;
    // The digit on screen; starts as '0' and survives values with no character.
    QChar m_shown = QLatin1Char('0');
};

// The HEX selector: one digit with "-" and "+" below it.
class THexInput : public TFP_Element, public HexInputFace {
    Q_OBJECT
public:
    explicit THexInput(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("THexInput"); }

    long long Stand() const override { return m_stand; }
    void SetStand(long long value);
    TColor ZeichenFarbe() const { return m_colour; }
    void SetZeichenFarbe(TColor colour);
    // Limits the top to 9 instead of 15 for End, the MAX hotkey and LoadState.
    bool DecimalMode = false;
    // Used by the RST hotkey, SetStartState and, after LoadFromStream, as the shown value.
    int32_t StartValue = 0;
    void StepUp();
    void StepDown();
    QChar ShownChar() const override { return m_shown; }
    // Each button is created in the constructor as a child of this element.
    QToolButton &PlusButton() const { return *m_plus; }
    QToolButton &MinusButton() const { return *m_minus; }

    void SetBisteTransparent(bool transparent) override;
    void SetStartState() override { SetStand(StartValue); }
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Layout();
    void StyleButtons();
    int ButtonHeight() const;
    // Kept as long long so a step past either end reaches SetStand before it is wrapped.
    long long m_stand = 0;
    TColor m_colour = 0x00FF00;
    QChar m_shown = QLatin1Char('0');
    QToolButton *m_plus;
    QToolButton *m_minus;
};
