#pragma once
#include "components/logic/LogicComponent.h"

// Remote-controls the audio generator Sirvanode 2.0: whenever its input
// changes, it hands the partner program (window class "TSirvanode") a
// WM_USER message with the function number and the value rounded to an
// integer. Delivered through the partner message layer; when the partner is
// not running, nothing is sent.
class TBtSendMessage : public TLogicComponent {
public:
    static constexpr int kFunctionCount = 54;
    static constexpr int16_t kDefaultFunction = 33;
    static constexpr Extended kNothingSent = -30000.0L;

    TBtSendMessage();
    QString ClassName() const override { return QStringLiteral("TBtSendMessage"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    QString BiboName() const override;

    // The dialog's list: "n - text" for the 54 functions.
    static QStringList FunctionTexts();

    int16_t FunctionNumber = kDefaultFunction;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    Extended m_last = kNothingSent;
};
