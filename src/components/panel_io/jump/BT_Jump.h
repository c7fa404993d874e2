#pragma once
#include "components/panel_io/jump/JumpShape.h"

// The sending end of a wireless link on one sheet: it keeps the text of its
// input from each step for the targets that carry its label.
class TBTJump : public TJumpShape {
public:
    static constexpr int kMaxLabelLength = 6;

    TBTJump();
    QString ClassName() const override { return QStringLiteral("TBTJump"); }
    int EditProperties() override;
    void Calculate() override;
    void NameInputPins() override;
    QString BiboName() const override;

    // The input's text of the last step.
    const QString &Text() const { return m_text; }

protected:
    void DrawPinStubs(QPainter &canvas) override;

private:
    QString m_text;
};
