#pragma once
#include "core/model/Bt_Front.h"

// The x-y recorder component: stores the point (Xin, Yin) on a falling edge
// of "|Add", empties the plot on a falling edge of "|RST", moves the marker
// to the input point on every display refresh.
class TBTXY : public TBTFront {
public:
    TBTXY();
    QString ClassName() const override { return QStringLiteral("TBTXY"); }
    QString BiboName() const override;
    void Draw(QPainter &canvas) override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void RefreshDisplay() override;
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    void NameOutputPins() override {}
    void AddPoint();

private:
    bool m_lastAdd = false, m_lastRst = false;
};

