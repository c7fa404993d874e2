#pragma once
#include "components/logic/WordLogic.h"
#include <array>

// Drives one of ten outputs "D9".."D0" from the 4-bit word on "B0".."B3";
// 10 to 15 drive none.
class TBTBCDDekoder : public TBTWordLogic {
public:
    static constexpr int kHelpId = 18350;

    TBTBCDDekoder();
    QString ClassName() const override { return QStringLiteral("TBTBCDDekoder"); }
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// Drives the seven segments "g".."a" of a digit from the 4-bit word on
// "S0".."S3"; 10 to 15 blank the digit.
class TBTSeg7Decoder : public TBTWordLogic {
public:
    static constexpr int kHelpId = 18355;
    // Segment levels a, b, c, d, e, f, g.
    using Segments = std::array<bool, 7>;
    static Segments SegmentsOf(int word);

    TBTSeg7Decoder();
    QString ClassName() const override { return QStringLiteral("TBTSeg7Decoder"); }
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;
    // Writes a..g to outputs 6..0.
    void WriteSegments(const Segments &segments);

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    int32_t m_lastWord = -1;
};
