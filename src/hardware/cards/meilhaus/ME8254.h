#pragma once
#include "hardware/cards/meilhaus/MEDevice.h"

// The start value "I", loaded on a falling edge of "|LD".
class TME8254LadeRegister : public TIOPort {
public:
    TME8254LadeRegister();
    QString ClassName() const override { return QStringLiteral("TME8254LadeRegister"); }
    void MachEsJetzt() override;

    int32_t Type = 0, Counter = 0, Mode = 0;

private:
    bool m_lastLoad = false;
};

// "Z": the counter's value, read every step.
class TME8254CounterRegister : public TIOPort {
public:
    TME8254CounterRegister();
    QString ClassName() const override { return QStringLiteral("TME8254CounterRegister"); }
    void MachEsJetzt() override;

    int32_t Type = 0, Counter = 0, Mode = 0;
};

// One 8254 counter of an ME-1400, ME-4600 or ME-8100 card, through the
// counter functions of that card's library.
class TME8254 : public TMEDevice {
public:
    enum CounterType { ME1400 = 0, ME4600 = 1, ME8100 = 2 };

    TME8254();
    QString ClassName() const override { return QStringLiteral("TME8254"); }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void UpdatePorts() override;
    QString Praefix() const override { return QStringLiteral("8254-"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("8254"); }
    std::vector<MakerLibrary *> UsedLibraries() const override;

    int32_t Type = ME1400;
    int32_t Counter = 0;
    int32_t Mode = 0;
    int32_t Source = 0;

    // The library of a counter type, loaded when it is not yet.
    static bool LoadType(int type);
    static bool TypeLoaded(int type);
    // The type's write and read entries (nothing without the library).
    static void Write(int type, uint32_t board, int32_t counter, int32_t mode, int32_t value);
    static int32_t Read(int type, uint32_t board, int32_t counter);

protected:
    MakerLibrary &Library() const override;
    DialogCheck CheckBeforeDialog() const override { return DialogCheck::None; }

private:
    int32_t m_type = 0, m_counter = 0, m_mode = 0, m_source = 0;
};
