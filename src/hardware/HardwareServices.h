#pragma once
#include "core/project/HardwareIni.h"
#include "core/sheet/SimulationServices.h"

class ClassRegistry;

// What the sheet, the simulation and the stand-alone settings ask of the
// hardware hosts. The application hands one instance to the root sheet and
// to the settings file code.
class HardwareServices final : public SimulationHardwareServices, public HardwareSettingsServices {
public:
    bool IsHardware(const TIOBauteil &component) const override;
    void SetStepCallback(TIOBauteil &component, std::function<void()> step) override;
    void Prepare(TIOBauteil &component) override;
    void StartBegins() override;
    void StartEnds() override;
    void WriteSettings(TIOBauteil &component, IniFile &ini, const QString &section) override;
    void ReadSettings(TIOBauteil &component, IniFile &ini, const QString &section) override;

    static HardwareServices &Instance();
};

// Registers the host class and the old component class names with the
// class registry.
void RegisterHardwareClasses(ClassRegistry &registry);
