#pragma once
#include "components/logic/LogicComponent.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "components/panel_io/userdll/UserLibrary.h"
#include <array>
#include <optional>

// A component whose pins and computation come from a user library (see
// <zentrova/userdll.h>). The library is loaded by absolute path, and only
// once the project is trusted; never while the record is read, and never
// because a file of its name lies beside the project.
class TBTDLL : public TLogicComponent, public TOutsideActor {
public:
    static constexpr int kRecordVersion = 5;
    static constexpr int kSize = ZEN_USERDLL_ARRAY_SIZE;
    static constexpr int kMaxPinNameLength = 10;

    TBTDLL();
    ~TBTDLL() override;
    QString ClassName() const override { return QStringLiteral("TBTDLL"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;
    void Calculate() override;
    void SimStart() override;
    void SimStop() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;
    QString OutsideDescription() const override;
    void OutsideTrusted() override;

    // Releases the library, keeps `path` and loads it when the project is
    // trusted or `consent` says the user chose it; then takes the pin counts
    // (at most 101) and names from it. A library that cannot be loaded
    // leaves the pins as they are, so a missing file does not cut the wires.
    void LoadUserDll(const QString &path, bool consent = false);
    // Takes the entry points as a loaded library gives them (tests bind
    // functions of their own this way).
    void BindEntries(const TUserDllEntries &entries);
    bool Loaded() const { return m_library != nullptr; }
    const TUserDllEntries &Entries() const { return m_entries; }

    // The stored path as the project gives it: the path itself, or in a
    // built program the file of that name in the program's own folder.
    static QString ResolveStoredPath(const QString &stored);

    QString DllPath;
    std::array<Extended, kSize> PInput{};
    std::array<Extended, kSize> POutput{};
    std::array<Extended, kSize> PUser{};
    std::array<double, kSize> DInput{};
    std::array<double, kSize> DOutput{};
    std::array<double, kSize> DUser{};

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    void Release();
    // Loads the library for a run without touching the pins.
    void BindForRun();
    void Run(ZenUserDllStepFn extended, ZenUserDllCStepFn doubles);
    void WriteOutputs(const Extended *values);
    void WriteOutputs(const double *values);
    QString ChannelName(int channel, ZenUserDllShortNameFn shortName, ZenUserDllTextNameFn textName,
                        const QString &current) const;

    std::unique_ptr<TUserLibrary> m_library;
    TUserDllEntries m_entries;
    // The user values as the design holds them, noted when a run first
    // changes them: the library's counters and the designator a run puts in
    // are run values, which the change check leaves out. Cleared when the
    // record is read or the user takes the dialog.
    std::optional<std::array<Extended, kSize>> m_designUser;
};
