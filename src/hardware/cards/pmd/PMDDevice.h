#pragma once
#include "hardware/IOInterface.h"
#include "hardware/makers/MakerDriver.h"
#include <vector>

class PropertyDialog;
class TPMDDigitalPort;

// What the PMD and RedLab modules share: the board number of the maker's
// configuration utility in the base address (handed to every port), the
// driver check (no dialog without the library), the settings keys, the
// start (configure, start the ports, then the check) and the rows of the
// board and of the digital ports' directions.
class TPMDDevice : public TIOInterface, public TMakerLibraryUser {
public:
    TConnection Connection() const override { return TConnection::USB; }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    int ShowKonfigDialog() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString BiboName() const override { return QStringLiteral("Meilhaus\r") + Name; }
    QString Beschriftung() const override { return Name; }
    std::vector<MakerLibrary *> UsedLibraries() const override;

    bool CheckDriver();
    // The module's configuration calls (line and port directions, input
    // mode), made only when the library is loaded; never while a project is
    // read.
    virtual void Configure();
    // The dialog of a configurable pin; none unless a module has one.
    virtual void ConfigurePin(TIOPort &port, int pin) { (void)port, (void)pin; }

protected:
    // The digital ports whose directions the dialog offers ("Port A" ...).
    std::vector<TPMDDigitalPort *> m_directionPorts;
    // Rows after the board and the directions (the input mode).
    virtual void AddRows(PropertyDialog &dialog) { (void)dialog; }
    virtual void ApplyRows() {}
    static void ConfigurePorts(const std::vector<TPMDDigitalPort *> &ports, int board);

private:
    std::vector<int32_t> m_directions;
};

// "Bereich" over the ranges of a configurable analogue input; on OK the
// pin's bounds are +/- the range's top.
void ChooseInputRange(TPin &pin, const QStringList &ranges, const double *tops, int width);
