#pragma once
#include "components/panel_io/jump/JumpShape.h"

class TBTJump;

// The receiving end: at the start it takes the jump of the same label on its
// sheet (the last in sheet order when several share it) and then repeats
// that jump's text on its text output.
class TBTJumpTarget : public TJumpShape {
public:
    TBTJumpTarget();
    QString ClassName() const override { return QStringLiteral("TBTJumpTarget"); }
    void AfterConstruction() override;
    int EditProperties() override;
    void Calculate() override;
    void SimStart() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    const TBTJump *Jump() const { return m_jump; }

protected:
    void DrawPinStubs(QPainter &canvas) override;

private:
    // The jumps of the sheet in sheet order (empty without a sheet).
    std::vector<TBTJump *> SheetJumps() const;

    TBTJump *m_jump = nullptr;
};
