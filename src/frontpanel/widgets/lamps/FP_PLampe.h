#pragma once
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/lamps/LampRecord.h"
#include "frontpanel/widgets/FacedElement.h"
#include "frontpanel/widgets/PanelRefresh.h"

class TIAgaloLED;

// A plastic lamp whose brightness follows a voltage. During a run the
// voltage of every step is kept and the lamp's picture made at the panel's
// refresh.
class TPLampe : public TFacedElement<LampFace>, public TRefreshedPicture {
    Q_OBJECT
public:
    // The lamp renders two pictures pixel by pixel: a record gets no larger.
    static constexpr int kMaxSide = TLampRecord::kMaxSide;
    explicit TPLampe(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TPLampe"); }

    Extended NennSpannung() const { return m_rated; }
    void SetNennSpannung(Extended volts);
    Extended IstSpannung() const { return m_actual; }
    void SetIstSpannung(Extended volts) override;
    bool Eingeschaltet() const { return m_on; }
    void SetEingeschaltet(bool on);
    TColor BaseColor = 0x0000FF;
    TColor LampColour() const override;
    TIAgaloLED &Lamp() const { return *m_lamp; }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void RefreshPicture() override;

private:
    void FitLamp();
    TIAgaloLED *m_lamp = nullptr;
    bool m_on = false;
    Extended m_rated = 5.0L;
    Extended m_actual = 5.0L;
    Extended m_lastApplied = 0.0L;
};
