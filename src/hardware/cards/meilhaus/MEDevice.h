#pragma once
#include "hardware/IOInterface.h"
#include "hardware/makers/MakerDriver.h"

class PropertyDialog;

// What the Meilhaus drivers share: the board number 0 .. 31 in the base
// address (a stored one outside reads as 0 where the program chooses it
// from the card list), the card list of the dialog,
// the driver check and the start (ports, board to the ports, the check).
class TMEDevice : public TIOInterface, public TMakerLibraryUser {
public:
    TConnection Connection() const override { return TConnection::PCI; }
    static constexpr int kBoards = 32;

    int ShowKonfigDialog() override;
    void readFromStream(ValueReader &reader) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    void SimStart() override;
    std::vector<MakerLibrary *> UsedLibraries() const override { return {&Library()}; }

    // "Karte #1" .. "Karte #32" in the current language.
    static QStringList CardList();
    // Loads the library; the missing-driver warning and false when it fails.
    bool CheckDriver();

protected:
    virtual MakerLibrary &Library() const = 0;
    // The caption of the missing-driver warning.
    virtual QString DriverCaption() const { return Name; }
    // What opening the dialog does about the library: no dialog when it is
    // missing, the warning and the dialog all the same, or no check at all.
    enum class DialogCheck { CancelWhenMissing, WarnThenShow, None };
    virtual DialogCheck CheckBeforeDialog() const { return DialogCheck::CancelWhenMissing; }
    // Adds the "Karte" row over the card list, bound to the dialog's copy.
    void AddCardRow(PropertyDialog &dialog);
    // The board chosen in the dialog.
    void TakeCard();
    void ClampBoard();

    int32_t m_card = 0;
};
