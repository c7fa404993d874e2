#pragma once
#include "components/logic/WordLogic.h"
#include <array>

// What tells the RAM from the ROM.
struct TMemoryDescription {
    const char *Praefix;
    int HelpId;
    const char *Name;      // library name and body text, in every language
    int ExtraInputs;       // inputs after the address inputs
    int DefaultAddressBits;
};

// A byte-wide memory of 2^k bytes (k = 8..16 address inputs "A0".."Ak-1",
// outputs "D7".."D0"). The contents live in the object and travel in its
// record; the memory size is not stored but follows from the input count,
// so a record is checked against the legal range before its bytes are read.
class TBTSpeicher : public TBTWordLogic {
public:
    static constexpr int kMinAddressBits = 8;
    static constexpr int kMaxAddressBits = 16;
    static constexpr int kCapacity = 1 << kMaxAddressBits;

    int AddressBits() const { return InputCount - m_description.ExtraInputs; }
    int MemorySize() const { return 1 << AddressBits(); }
    uint8_t *Memory() { return m_memory.data(); }
    const uint8_t *Memory() const { return m_memory.data(); }
    // Sets the number of address inputs (8..16); the pins are created anew.
    void SetAddressBits(int k);

    QString GetHint() const override;
    int EditProperties() override;
    void SimStart() override;
    // Like the start, the end of a run reloads an auto-load file, but a
    // missing one is reported only once, at the start.
    void SimStop() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    // The message of the last failed auto-load, empty after a good one.
    QString LastLoadError() const { return m_lastLoadError; }

    uint8_t DisplayMode = 0; // memory editor: 0 hexadecimal, 1 binary, 2 decimal
    bool AutoLoad = false;
    QString FileName;

protected:
    explicit TBTSpeicher(const TMemoryDescription &description);
    void DrawSymbol(QPainter &canvas) override;
    // Refuses a record whose input count gives no legal memory size; called
    // after the base record, before any memory byte is read.
    void CheckAddressBits() const;
    void WriteMemoryBytes(ValueWriter &writer) const;
    void ReadMemoryBytes(ValueReader &reader);
    // The address word of the "Ai" inputs.
    int ReadAddress() const;
    // Writes "D7".."D0" when the byte differs from the last one written.
    void Show(int value);
    bool ValidAddressBits() const;

    int m_lastByte = -1;

private:
    void Restart(bool report);

    const TMemoryDescription &m_description;
    std::array<uint8_t, kCapacity> m_memory{};
    QString m_lastLoadError;
};

// Reads through "D7".."D0" while "|R/W" is HIGH and writes the data inputs
// "Di0".."Di7" on its falling edge.
class TBTRAM : public TBTSpeicher {
public:
    TBTRAM();
    QString ClassName() const override { return QStringLiteral("TBTRAM"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void Calculate() override;
    void SimStart() override;
    void SimStop() override;

private:
    bool m_lastReadWrite = false;
};

class TBTROM : public TBTSpeicher {
public:
    TBTROM();
    QString ClassName() const override { return QStringLiteral("TBTROM"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void Calculate() override;
};
