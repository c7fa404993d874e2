/*
 * Runs a user library's entry points as a logic component, gated by OutsideTrust. Reading a record
 * only stores the path. The library opens through LoadUserDll, which also sets pin counts and
 * names; through OutsideTrusted once the project is trusted; or through BindForRun at SimStart,
 * which leaves the pins alone. Each step calls the Extended entry and then the double one. PUser
 * is shared by both and saved with the record, with m_designUser written instead when live values
 * are left out.
 */
#include "components/panel_io/userdll/BT_DLL.h"
#include "components/panel_io/userdll/UserDllDialog.h"
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/stream/LiveValues.h"
#include "core/stream/ValueStream.h"
#include "core/stream/Win1252.h"
#include "core/files/WinPath.h"
#include <QFileInfo>
#include <algorithm>
#include <cstring>

TBTDLL::TBTDLL()
{
    SetInputCount(0);
    SetOutputCount(0);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("DLL"));
    HasProperties = true;
    RecordVersion = kRecordVersion;
    HelpId = 18515;
}

TBTDLL::~TBTDLL() = default;

void TBTDLL::Release()
{
    // Entries are cleared first, because they were taken from the library object that is reset
    // next.
    m_entries = TUserDllEntries();
    m_library.reset();
}

QString TBTDLL::ResolveStoredPath(const QString &stored)
{
    // Only a built program searches, and only when the stored path does not exist. For example, a
    // missing "C:\libs\pump.dll" is looked for as "pump.dll" in the program's Data folder, then in
    // the program folder.
    if (!MainState::StandAloneMode || stored.isEmpty() || QFileInfo::exists(WinPath::Resolve(stored)))
        return stored;
    // A built program carries the library beside itself: its own folder is
    // trusted, a project's folder is not.
    const QString name = WinPath::FilePart(stored);
    for (const QString &folder : {WinPath::Join(Publics::ProgramFolder(), QStringLiteral("Data")),
                                  Publics::ProgramFolder()}) {
        const QString candidate = WinPath::Join(folder, name);
        if (QFileInfo::exists(WinPath::Resolve(candidate)))
            return WinPath::Resolve(candidate);
    }
    return stored;
}

void TBTDLL::LoadUserDll(const QString &path, bool consent)
{
    Release();
    // The path is kept even while the component is held, so OutsideTrusted can load it later.
    DllPath = path;
    if (consent)
        ReleaseOutside(); // the user's own choice from now on
    else if (!OutsideTrust::Allows(*this))
        return;
    // A null result leaves the pin counts and names as they were, since Release did not change
    // them.
    m_library = TUserLibrary::Open(path);
    if (m_library)
        BindEntries(m_library->Entries());
}

void TBTDLL::BindEntries(const TUserDllEntries &entries)
{
    m_entries = entries;
    // A library without a count export gets no pins of that kind; counts above kSize are cut to
    // kSize.
    const int inputs = m_entries.NumInputs ? std::min<int>(m_entries.NumInputs(), kSize) : 0;
    const int outputs = m_entries.NumOutputs ? std::min<int>(m_entries.NumOutputs(), kSize) : 0;
    SetInputCount(inputs);
    SetOutputCount(outputs);
    // Pins are rebuilt only when a count changes; the names come anew.
    NameInputPins();
    NameOutputPins();
}

void TBTDLL::BindForRun()
{
    // Only the entries are taken, so the pins from the design stay as they are.
    if (m_library || DllPath.isEmpty() || !OutsideTrust::Allows(*this))
        return;
    m_library = TUserLibrary::Open(DllPath);
    if (m_library)
        m_entries = m_library->Entries();
}

QString TBTDLL::ChannelName(int channel, ZenUserDllShortNameFn shortName, ZenUserDllTextNameFn textName,
                            const QString &current) const
{
    QString name = current;
    if (shortName) {
        // The short name is length-prefixed: byte 0 holds the count, and the characters follow.
        unsigned char buffer[ZEN_USERDLL_NAME_SIZE] = {};
        shortName(int32_t(channel), buffer);
        name = Win1252::Decode(reinterpret_cast<const char *>(buffer + 1), buffer[0]).left(kMaxPinNameLength);
    }
    // A text name overrides the short one; with neither, the current name stays. Either is cut to
    // kMaxPinNameLength characters.
    if (textName) {
        char buffer[ZEN_USERDLL_NAME_SIZE] = {};
        textName(int32_t(channel), buffer);
        buffer[ZEN_USERDLL_NAME_SIZE - 1] = 0; // a name without its end stops at byte 255
        name = Win1252::Decode(buffer, qsizetype(std::strlen(buffer))).left(kMaxPinNameLength);
    }
    return name;
}

void TBTDLL::NameInputPins()
{
    for (int i = 0; i < InputCount; ++i)
        Input(i).SetName(ChannelName(i, m_entries.InputName, m_entries.GetInputName, Input(i).Name));
}

void TBTDLL::NameOutputPins()
{
    // Output channel i is the output pin counted from the end.
    for (int i = 0; i < OutputCount; ++i) {
        // With 3 outputs, channel 0 names pin 2 and channel 2 names pin 0; WriteOutputs uses the
        // same order.
        TBauteilPin &pin = Output(OutputCount - 1 - i);
        pin.SetName(ChannelName(i, m_entries.OutputName, m_entries.GetOutputName, pin.Name));
    }
}

void TBTDLL::WriteOutputs(const Extended *values)
{
    const int n = std::min(OutputCount, kSize);
    for (int i = 0; i < n; ++i)
        WriteOutputValue(OutputCount - 1 - i, values[i]);
}

void TBTDLL::WriteOutputs(const double *values)
{
    const int n = std::min(OutputCount, kSize);
    for (int i = 0; i < n; ++i)
        WriteOutputValue(OutputCount - 1 - i, Extended(values[i]));
}

void TBTDLL::Run(ZenUserDllStepFn extended, ZenUserDllCStepFn doubles)
{
    if (!extended && !doubles)
        return;
    const int inputs = std::min(InputCount, kSize);
    for (int i = 0; i < inputs; ++i) {
        PInput[size_t(i)] = ReadInputLevel(i);
        DInput[size_t(i)] = double(PInput[size_t(i)]);
    }
    // The library sees the component's number in the designator slot on every call.
    PUser[ZEN_USERDLL_DESIGNATOR] = Number;
    if (extended) {
        extended(PInput.data(), POutput.data(), PUser.data());
        WriteOutputs(POutput.data());
    }
    if (doubles) {
        // The double step sees PUser as the Extended step left it. Its changes to DUser are copied
        // back, so PUser holds the latest user values for saving.
        std::transform(PUser.begin(), PUser.end(), DUser.begin(), [](Extended v) { return double(v); });
        doubles(DInput.data(), DOutput.data(), DUser.data());
        WriteOutputs(DOutput.data());
        std::copy(DUser.begin(), DUser.end(), PUser.begin());
    }
}

void TBTDLL::Calculate()
{
    Run(m_entries.Calculate, m_entries.CCalculate);
}

void TBTDLL::SimStart()
{
    // The design values are noted only at the first start after the record is read or the dialog
    // is taken, and later runs keep that snapshot.
    if (!m_designUser)
        m_designUser = PUser;
    BindForRun();
    Run(m_entries.SimStart, m_entries.CSimStart);
}

void TBTDLL::SimStop()
{
    Run(m_entries.SimStop, m_entries.CSimStop);
}

void TBTDLL::OutsideTrusted()
{
    // Allows passes here because the review releases the hold before calling this; unlike
    // BindForRun, this also sets the pins.
    if (!m_library && !DllPath.isEmpty())
        LoadUserDll(DllPath);
}

void TBTDLL::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    writer.WriteString(DllPath);
    // When live values are left out, the values from before the run are written, so run changes
    // are not saved.
    const auto &user = LiveValues::AreLeft() && m_designUser ? *m_designUser : PUser;
    for (const Extended v : user)
        writer.WriteFloat(v);
}

void TBTDLL::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    Release();
    // The library is loaded once the project is trusted, not here.
    DllPath = ResolveStoredPath(reader.ReadString());
    m_designUser.reset();
    PUser.fill(0);
    // Records below version 5 carry no user values, so these stay zero.
    if (RecordVersion >= 5)
        for (Extended &v : PUser)
            v = reader.ReadFloat();
    std::transform(PUser.begin(), PUser.end(), DUser.begin(), [](Extended v) { return double(v); });
    RecordVersion = kRecordVersion;
}

int TBTDLL::EditProperties()
{
    // The library's settings see the component's number; a dialog left
    // without OK keeps the value the record held there (what the settings
    // button changed stays: the user took it in the library's own dialog).
    const Extended designator = PUser[ZEN_USERDLL_DESIGNATOR];
    // If the dialog is cancelled, the designator slot is restored unless the library's settings
    // changed it.
    PUser[ZEN_USERDLL_DESIGNATOR] = Number;
    std::transform(PUser.begin(), PUser.end(), DUser.begin(), [](Extended v) { return double(v); });
    TUserDllDialogModel model(DllPath, OutsideTrust::Allows(*this), PUser.data(), DUser.data());
    const int result = TUserDllDialogModel::Execute(model);
    if (result == 1) {
        m_designUser.reset();
        // Consent is true when the user picked a file or the component was already allowed.
        LoadUserDll(model.Path(), model.UserChoseFile());
        // The double settings wrote into DUser, so they are copied over PUser; the Extended
        // settings already changed PUser in place.
        if (m_entries.CConfigure)
            std::copy(DUser.begin(), DUser.end(), PUser.begin());
    } else if (PUser[ZEN_USERDLL_DESIGNATOR] == Number) {
        PUser[ZEN_USERDLL_DESIGNATOR] = designator;
    }
    return result;
}

QString TBTDLL::GetHint() const
{
    QString hint = TLogicComponent::GetHint();
    const QString name = WinPath::FilePart(DllPath);
    if (!name.isEmpty())
        hint += QLatin1Char('\r') + name;
    return hint;
}

QString TBTDLL::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("DLL-Import"), QStringLiteral("DLL import"), QStringLiteral("Import DLL"));
}

QString TBTDLL::OutsideDescription() const
{
    return DescribedAs(Designator(), DllPath, Target::Library);
}

void TBTDLL::DrawSymbol(QPainter &canvas)
{
    // completeBaseName drops only the last suffix, so "pump.v2.dll" shows as "pump.v2".
    const QString name = QFileInfo(WinPath::FilePart(DllPath)).completeBaseName();
    if (!name.isEmpty())
        DrawBodyText(canvas, name, 0);
}
