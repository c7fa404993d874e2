#pragma once
#include "core/model/Bauteil.h"
#include "core/model/BauteilPin.h"
#include "core/paint/Colors.h"
#include "core/model/ExclusionFlag.h"
#include "core/model/GateLogic.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class TFP_Element;

// A simulated component: input pins "E0".., output pins "A0".., a designator
// (prefix and number), a free label, an optional front panel element and a
// body rectangle from which the pin positions follow.
class TIOBauteil : public TBauteil {
public:
    // An entry of a pin list. The pins of a list live side by side in one
    // block that their component owns (a step walks them in order), so an
    // entry only refers to its pin; it reads like the owning pointer it
    // stands for.
    class PinRef {
    public:
        explicit PinRef(TBauteilPin *pin) : m_pin(pin) {}
        TBauteilPin *get() const { return m_pin; }
        TBauteilPin *operator->() const { return m_pin; }
        TBauteilPin &operator*() const { return *m_pin; }
        explicit operator bool() const { return m_pin != nullptr; }

    private:
        TBauteilPin *m_pin;
    };
    // Addresses stay valid until the list's count changes.
    using PinList = std::vector<PinRef>;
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
    // The gate rule this component's Calculate applies to its inputs and
    // first output, or None; with a rule, the run table computes the step
    // without calling Calculate.
    virtual GateLogic StepLogic() const { return GateLogic::None; }
    virtual int BodyWidth() const;
    virtual void SetNumber(int n);
    virtual QString BiboName() const;
    // A hardware host names the class of the device it holds
    // ("TIOInterface" while it holds none); any other component gives an
    // empty text. The library and its quick search tell hosts apart by it.
    virtual QString DeviceClassName() const { return {}; }
    virtual QString GetLabel() const;
    virtual void SetLabel(const QString &text);
    // The label a record writes: the one shown (a hardware host writes the
    // one its record had while its device shows the name it read it with).
    virtual QString RecordLabel() const { return GetLabel(); }
    virtual void SetFrontElement(TFP_Element *element);

    void SetMirrored(bool flag);
    void UpdateLayout();
    void DrawBodyText(QPainter &canvas, const QString &text, TColor colour) const;
    void SetPraefix(const QString &praefix);
    QString Designator() const { return Praefix + QString::number(Number); }

    // Pin value rules. Every component computes its step through these, so
    // the common paths are inline; a text driver and a net with several
    // outputs take the calls below.
    bool ReadInputBit(int i) const
    {
        const TBauteilPin &pin = Input(i);
        if (!pin.Driver)
            return !pin.Inverted;
        const bool b = DriverNumber(*pin.Driver) >= 2.5L;
        return pin.Inverted ? !b : b;
    }
    Extended ReadInputValue(int i) const
    {
        const TBauteilPin &pin = Input(i);
        const Extended v = pin.Driver ? DriverNumber(*pin.Driver) : Extended(0);
        return pin.Inverted ? -v : v;
    }
    int ReadInputWord(int i) const;
    Extended ReadInputLevel(int i) const
    {
        const TBauteilPin &pin = Input(i);
        if (!pin.Driver)
            return pin.Inverted ? 0.0L : 5.0L;
        const Extended v = DriverNumber(*pin.Driver);
        if (!pin.Inverted)
            return v;
        return v > 2.5L ? 0.0L : 5.0L;
    }
    QString ReadInputText(int i) const;
    void WriteOutputBit(int i, bool bit)
    {
        TBauteilPin &pin = Output(i);
        const Extended level = (pin.Inverted ? !bit : bit) ? 5.0L : 0.0L;
        if (pin.NetOutputs.size() < 2)
            pin.Value = level;
        else
            WriteWiredOr(pin, level);
    }
    void WriteOutputValue(int i, Extended x)
    {
        TBauteilPin &pin = Output(i);
        WriteCombined(pin, pin.Inverted ? -x : x);
    }
    void WriteOutputLevel(int i, Extended x)
    {
        TBauteilPin &pin = Output(i);
        Extended v = x;
        if (pin.Inverted) {
            if (x == 5.0L)
                v = 0.0L;
            else if (x == 0.0L)
                v = 5.0L;
            else
                v = -x;
        }
        WriteCombined(pin, v);
    }
    void WriteOutputText(int i, const QString &s);

    // Asks the processor to fetch the step fields of the first pins ahead of
    // Calculate; the step calls it a few components in advance, so the
    // loads of large designs overlap instead of waiting one after another.
    void PrefetchPins() const
    {
#if defined(__GNUC__)
        const int inputs = std::min(InputCount, 4);
        for (int i = 0; i < inputs; ++i)
            __builtin_prefetch(&m_inputBlock[size_t(i)]);
        const int outputs = std::min(OutputCount, 2);
        for (int i = 0; i < outputs; ++i)
            __builtin_prefetch(&m_outputBlock[size_t(i)], 1);
#endif
    }

    TBauteilPin &Input(int i) const { return m_inputBlock[size_t(i)]; }
    TBauteilPin &Output(int i) const { return m_outputBlock[size_t(i)]; }

private:
    // What a step reads of the component itself leads its fields.
    std::unique_ptr<TBauteilPin[]> m_inputBlock;
    std::unique_ptr<TBauteilPin[]> m_outputBlock;

public:
    int InputCount = 0;
    int OutputCount = 0;
    ExclusionFlag Excluded;
    TFP_Element *FrontElement = nullptr;
    QString Label;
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
    bool RunTimeAdjustable = false;

private:
    static Extended DriverNumber(const TBauteilPin &driver)
    {
        return driver.IsTextPin() ? TextNumber(driver) : driver.Value;
    }
    static Extended TextNumber(const TBauteilPin &driver);
    static void WriteCombined(TBauteilPin &pin, Extended v)
    {
        if (pin.NetOutputs.size() < 2)
            pin.Value = v;
        else
            WriteSum(pin, v);
    }
    static void WriteWiredOr(TBauteilPin &pin, Extended level);
    static void WriteSum(TBauteilPin &pin, Extended v);
};

// Writes `text` at (x, y) turned by `angle` degrees counter-clockwise, in
// Arial of the canvas font's pixel height.
void TextOutRotated(QPainter &canvas, int x, int y, int angle, const QString &text);
