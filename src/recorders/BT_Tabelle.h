#pragma once
#include "core/model/Bt_Front.h"

// The table component: a row of its channel inputs with time and date on
// each falling edge of "|Add"; "/RST" LOW clears the table.
class TBTTabelle : public TBTFront {
public:
    static constexpr int kMaxRows = 30000;
    TBTTabelle();
    QString ClassName() const override { return QStringLiteral("TBTTabelle"); }
    QString BiboName() const override;
    void Draw(QPainter &canvas) override;
    int EditProperties() override;
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    void AddRow();
    // The channel count: the element's, else the inputs'.
    int Channels() const;
    // The table element's columns and the inputs: the channels, "ADD", "RST".
    void SetChannels(int channels);

private:
    bool m_lastAdd = false;
};

