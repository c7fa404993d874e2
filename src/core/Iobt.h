#pragma once
#include "core/Bauteil.h"
#include "core/BauteilPin.h"
#include "core/Colors.h"
#include <functional>
#include <memory>
#include <vector>

class TFP_Element;

// A simulated component: input pins "E0".., output pins "A0".., a designator
// (prefix and number), a free label, an optional front panel element and a
// body rectangle from which the pin positions follow.
class TIOBauteil : public TBauteil {
public:
    using PinList = std::vector<std::unique_ptr<TBauteilPin>>;
    using PinCountHook = std::function<void(TIOBauteil *)>;
    static constexpr int kMaxPraefixLength = 10;
    static constexpr int kMaxFrontClassNameLength = 20;

    TIOBauteil();
    ~TIOBauteil() override;

    // The label starts as the library name of the most derived class.
    void AfterConstruction() override;

    void SetSelected(bool flag) override;
    bool HitTest(const QPoint &point, const QTransform &toDevice) const override;
    void MoveBy(int dx, int dy) override;
    TRect GetBounds() const override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    QString GetHint() const override;

    virtual void Calculate();
    virtual void SimStart();
    virtual void SetInputCount(int n);
    virtual void SetOutputCount(int n);
    virtual void NameInputPins();
    virtual void NameOutputPins();
    virtual void SimStop();
    virtual void PrepareSim();
    virtual int BodyWidth() const;
    virtual void SetNumber(int n);
    virtual QString BiboName() const;
    virtual QString GetLabel() const;
    virtual void SetLabel(const QString &text);
    virtual void SetFrontElement(TFP_Element *element);

    void SetMirrored(bool flag);
    void UpdateLayout();
    void DrawBodyText(QPainter &canvas, const QString &text, TColor colour) const;
    void SetPraefix(const QString &praefix);
    QString Designator() const { return Praefix + QString::number(Number); }

    // Pin value rules.
    bool ReadInputBit(int i) const;
    Extended ReadInputValue(int i) const;
    int ReadInputWord(int i) const;
    Extended ReadInputLevel(int i) const;
    QString ReadInputText(int i) const;
    void WriteOutputBit(int i, bool bit);
    void WriteOutputValue(int i, Extended x);
    void WriteOutputLevel(int i, Extended x);
    void WriteOutputText(int i, const QString &s);

    TBauteilPin &Input(int i) const { return *Inputs[size_t(i)]; }
    TBauteilPin &Output(int i) const { return *Outputs[size_t(i)]; }

    TFP_Element *FrontElement = nullptr;
    QString Label;
    int InputCount = 0;
    int OutputCount = 0;
    TRect Body;
    PinList Inputs;
    PinList Outputs;
    QString FrontClassName;
    QString Praefix;
    int Number = 0;
    PinCountHook OnPinCountChanged;
    PinCountHook OnPinCountChanging;
    bool Mirrored = false;
    TBauteilPin *MacroPinDriver = nullptr;
    TColor SymbolColor = 0;
    bool Excluded = false;
    bool RunTimeAdjustable = false;

private:
    static Extended DriverNumber(const TBauteilPin &driver);
    void WriteCombined(TBauteilPin &pin, Extended v);
};

// Writes `text` at (x, y) turned by `angle` degrees counter-clockwise, in
// Arial of the canvas font's pixel height.
void TextOutRotated(QPainter &canvas, int x, int y, int angle, const QString &text);
