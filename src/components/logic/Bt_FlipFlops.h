#pragma once
#include "components/logic/LogicComponent.h"

// What tells one flip-flop from another besides its logic.
struct TFlipFlopDescription {
    // Name prefixes by language (German, English, French).
    const char *Praefixes[3];
    int HelpId;
    // Input pin names in order; the outputs are always "/Q" and "Q".
    const char *InputNames[5];
    int Inputs;
    // Library names: German, English, French.
    const char *BiboNames[3];
    // The stored bit after SimStart, and its default in the state file.
    bool StartQ;
    // Master-slave members draw the clock wedge at their third input and
    // write their outputs only when Q changes.
    bool MasterSlave;
};

// A one-bit store with outputs "/Q" (1) and "Q" (2). No dialog, no record of
// its own; the bit is kept in the element-state file between runs under
// "Q". Inputs starting with "/" are active LOW.
class TBTFlipFlop : public TLogicComponent {
public:
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void SimStart() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;

    const TFlipFlopDescription &Description() const { return m_description; }

    bool Q = false;

protected:
    explicit TBTFlipFlop(const TFlipFlopDescription &description);
    void DrawSymbol(QPainter &canvas) override;
    // Output 2 := Q, output 1 := not Q.
    void WriteQ();
    // The internal bits besides Q, reset at start and kept in the state file.
    virtual void ResetInternal() {}
    virtual void SaveInternal(IniFile &, const QString &) const {}
    virtual void LoadInternal(const IniFile &, const QString &) {}

    // One step of a master-slave member: /S and /R act on Q at once (reset
    // wins), the clock edges only while both are HIGH; `falling` returns the
    // new Q, `rising` latches the inputs. The clock level is remembered also
    // while set or reset is active, so an edge then is consumed. Q is
    // written only when it changes.
    template <class Falling, class Rising>
    void StepMasterSlave(bool setN, bool resetN, bool clock, Falling falling, Rising rising)
    {
        bool q = Q;
        if (!resetN)
            q = false;
        else if (!setN)
            q = true;
        const bool rise = clock && !PreviousClock;
        const bool fall = !clock && PreviousClock;
        PreviousClock = clock;
        if (setN && resetN) {
            if (fall)
                q = falling();
            else if (rise)
                rising();
        }
        if (q != Q) {
            Q = q;
            WriteQ();
        }
    }

    // The clock level of the previous step; a new run compares with the
    // last level of the one before.
    bool PreviousClock = false;

private:
    const TFlipFlopDescription &m_description;
};

// RS flip-flop: S sets, R resets (R wins); Q written in every step.
class TBTRSFF : public TBTFlipFlop {
public:
    TBTRSFF();
    QString ClassName() const override { return QStringLiteral("TBTRSFF"); }
    void Calculate() override;
};

// State-controlled RS flip-flop: acts only while C1 is HIGH.
class TBTRSFFZ : public TBTFlipFlop {
public:
    TBTRSFFZ();
    QString ClassName() const override { return QStringLiteral("TBTRSFFZ"); }
    void Calculate() override;
};

// RS master-slave flip-flop: the master takes 1S/1R at the rising edge, Q
// takes the master at the falling edge.
class TBTRSFFF : public TBTFlipFlop {
public:
    TBTRSFFF();
    QString ClassName() const override { return QStringLiteral("TBTRSFFF"); }
    void Calculate() override;

    bool Master = true;

protected:
    void ResetInternal() override { Master = true; }
    void SaveInternal(IniFile &ini, const QString &section) const override;
    void LoadInternal(const IniFile &ini, const QString &section) override;
};

// JK master-slave flip-flop: J and K latched at the rising edge act at the
// falling edge.
class TBTJKFF : public TBTFlipFlop {
public:
    TBTJKFF();
    QString ClassName() const override { return QStringLiteral("TBTJKFF"); }
    void Calculate() override;

    bool J1 = false;
    bool K1 = false;

protected:
    void ResetInternal() override { J1 = K1 = false; }
    void SaveInternal(IniFile &ini, const QString &section) const override;
    void LoadInternal(const IniFile &ini, const QString &section) override;
};

// Transparent D latch: Q follows 1D while C1 is HIGH.
class TBTDFFZ : public TBTFlipFlop {
public:
    TBTDFFZ();
    QString ClassName() const override { return QStringLiteral("TBTDFFZ"); }
    void Calculate() override;
};

// D master-slave flip-flop: the master takes 1D at the rising edge, Q takes
// the master at the falling edge; /S and /R act on Q only.
class TBTDFFF : public TBTFlipFlop {
public:
    TBTDFFF();
    QString ClassName() const override { return QStringLiteral("TBTDFFF"); }
    void Calculate() override;

    bool Master = false;

protected:
    void ResetInternal() override { Master = false; }
    void SaveInternal(IniFile &ini, const QString &section) const override;
    void LoadInternal(const IniFile &ini, const QString &section) override;
};
