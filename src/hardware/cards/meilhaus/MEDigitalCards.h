#pragma once
#include "hardware/cards/meilhaus/MEDevice.h"
#include <cstdint>
#include <optional>

// The one port of a Meilhaus digital card: its letter chooses the library's
// port and names the pins; all pins are inputs or all outputs.
class TMEDIOPort : public TIOPort {
public:
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;

    // Sets the name, makes the pins for the letter and gives them the
    // port's direction. Pins that already fit (same letter, count and
    // direction) stay, with the comments the user gave them.
    void SetPortLetter(char letter);
    char Letter() const { return m_letter; }
    bool IsInput() const { return Direction == 1; }
    int32_t LibraryPort() const;

    // The letters the card has ('A' ..).
    virtual int Ports() const = 0;

protected:
    virtual QString CardName() const = 0;
    virtual int BitsPerPort() const = 0;
    virtual void AddExtraPins() {}
    virtual int ExtraPins() const { return 0; }
    int32_t Board() const { return BaseAddress; }

    // The last value written; none before the first step of a run (so every
    // start writes once).
    std::optional<uint32_t> m_lastWritten;

private:
    char m_letter = 'A';
};

class TME1000DIOPort : public TMEDIOPort {
public:
    TME1000DIOPort() { SetPortLetter('A'); }
    QString ClassName() const override { return QStringLiteral("TME1000DIOPort"); }
    void SimStart() override;
    void MachEsJetzt() override;
    int Ports() const override { return 4; }

protected:
    QString CardName() const override { return QStringLiteral("ME-1000"); }
    int BitsPerPort() const override { return 32; }
};

class TME1400DIOPort : public TMEDIOPort {
public:
    TME1400DIOPort() { SetPortLetter('A'); }
    QString ClassName() const override { return QStringLiteral("TME1400DIOPort"); }
    void SimStart() override;
    void MachEsJetzt() override;
    int Ports() const override { return 6; }

protected:
    QString CardName() const override { return QStringLiteral("ME-1400"); }
    int BitsPerPort() const override { return 8; }
};

// The ME-8100 port: 16 lines, as an output with the "OE" pin (LOW: the
// outputs float) and a sink or source mode.
class TME8100DIOPort : public TMEDIOPort {
public:
    TME8100DIOPort() { SetPortLetter('A'); }
    QString ClassName() const override { return QStringLiteral("TME8100DIOPort"); }
    void SimStart() override;
    void MachEsJetzt() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    int Ports() const override { return 2; }

    int32_t Mode = 0; // 0 sink, 1 source

protected:
    QString CardName() const override { return QStringLiteral("ME-8100"); }
    int BitsPerPort() const override { return 16; }
    void AddExtraPins() override;
    int ExtraPins() const override { return IsInput() ? 0 : 1; }

private:
    bool m_outputEnabled = false;
};

// A Meilhaus card with one digital port: the card, the port, its direction
// (and on the ME-8100 the mode) are chosen in the dialog.
class TMEDigitalCard : public TMEDevice {
public:
    void ApplyKonfig() override;
    void getKonfigData() override;
    QString BiboName() const override { return QStringLiteral("Meilhaus\r") + Beschriftung() + QStringLiteral(" Port"); }

    TMEDIOPort &Port() const { return static_cast<TMEDIOPort &>(*Ports.front()); }
    // The port or direction row of the open dialog changed: the pins follow
    // the port chosen at once (the direction takes effect on OK).
    void PortChanged();

protected:
    void Setup(const QString &name, std::unique_ptr<TMEDIOPort> port);
    // The card's own rows after the direction; true when they depend on
    // the direction chosen.
    virtual bool AddModeRow(PropertyDialog &dialog)
    {
        (void)dialog;
        return false;
    }
    // The direction row shows `output`: the card's own rows follow.
    virtual void ShowModeRow(PropertyDialog &dialog, bool output)
    {
        (void)dialog;
        (void)output;
    }
    virtual void ApplyMode() {}

    int32_t m_port = 0;
    int32_t m_direction = 0;
    int m_portRow = -1;
    int m_directionRow = -1;
};

class TME1000 : public TMEDigitalCard {
public:
    TME1000();
    QString ClassName() const override { return QStringLiteral("TME1000"); }
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("ME1000-"); }
    QString Beschriftung() const override { return QStringLiteral("ME-1000"); }

protected:
    MakerLibrary &Library() const override;
};

class TME1400 : public TMEDigitalCard {
public:
    TME1400();
    QString ClassName() const override { return QStringLiteral("TME1400"); }
    QString Praefix() const override { return QStringLiteral("ME1400-"); }
    QString Beschriftung() const override { return QStringLiteral("ME-1400"); }

protected:
    MakerLibrary &Library() const override;
};

class TME8100 : public TMEDigitalCard {
public:
    TME8100();
    QString ClassName() const override { return QStringLiteral("TME8100"); }
    QString Praefix() const override { return QStringLiteral("ME8100-"); }
    QString Beschriftung() const override { return QStringLiteral("ME-8100"); }

protected:
    MakerLibrary &Library() const override;
    bool AddModeRow(PropertyDialog &dialog) override;
    // "Modus" (sink or source) is shown only for an output.
    void ShowModeRow(PropertyDialog &dialog, bool output) override;
    void ApplyMode() override;

private:
    int32_t m_mode = 0;
    int m_modeRow = -1;
};
