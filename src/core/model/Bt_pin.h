#pragma once
#include "core/model/GrundBT.h"
#include <functional>

// A macro pin component: inside a macro's inner sheet it marks where a net
// leaves the macro. Pin component k (its designator number) serves the
// macro's input k while k is at most half the pin count, else an output.
class TBTPin : public TGrundBT {
public:
    static constexpr int kMaxPinLabelLength = 5;

    TBTPin();

    QString ClassName() const override { return QStringLiteral("TBTPin"); }
    QString BiboName() const override;
    void NameInputPins() override;
    void Draw(QPainter &canvas) override;
    // A macro pin computes nothing and shows no pin markers.
    void Calculate() override {}
    void DrawLiveState(QPainter &) override {}
    QString GetHint() const override;
    // One row: the pin's label.
    int EditProperties() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    // Cuts the label to 5 characters and reports the change.
    void SetPinLabel(const QString &label);

    // Bound to the holding sheet's MacroPinRenamed.
    std::function<void(TBTPin *)> OnLabelChanged;
    QString PinLabel;
};
