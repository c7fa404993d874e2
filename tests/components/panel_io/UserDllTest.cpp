// The user library component with the two test libraries (one of each
// family): binding, pins and names, the arrays through start, steps and
// stop, both families at once, the record, trust and the dialog's model.
#include "OutsideTestSupport.h"
#include "TrustSupport.h"
#include "components/panel_io/userdll/BT_DLL.h"
#include "components/panel_io/userdll/UserDllDialog.h"
#include "components/panel_io/userdll/UserDllCollector.h"
#include "components/panel_io/programstart/BT_EXE.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/program/Publics.h"
#include "support/SimHarness.h"
#include <QFile>
#include <QTemporaryDir>

using namespace simharness;

namespace {

const QString kExtLibrary = QStringLiteral(ZEN_TEST_DLL_DIR "/zen_testdll_ext.so");
const QString kCLibrary = QStringLiteral(ZEN_TEST_DLL_DIR "/zen_testdll_c.so");

QStringList PinNames(const TIOBauteil::PinList &pins)
{
    QStringList names;
    for (const auto &pin : pins)
        names.append(pin->Name);
    return names;
}

// Loads the extended-family library and runs it through start, three steps and stop. The
// expectations below show how this library uses its arrays: slot 1 of the user array counts the
// calls, SimStart adds 1 to slot 2, and SimStop puts 1 in slot 3.
TEST(UserDll, ExtendedFamilyThroughStartStepsAndStop)
{
    TrustReset trust;
    TPlatine root;
    auto *src = Place<TProbe>(root, 100, 100, 0, 1);
    // The probe writes 1.5 in every calculation. Wired to input A, it gives both the 1.5 in
    // DInput[0] and the 1.5 part of the sum on "SUM".
    src->OnCalculate = [](TProbe &p) { p.WriteOutputValue(0, 1.5L); };
    auto *dll = Place<TBTDLL>(root, 600, 100);
    dll->LoadUserDll(kExtLibrary);
    // The rest of the test reads pins and arrays that exist only after a successful bind, so it
    // stops here if the bind failed.
    ASSERT_TRUE(dll->Loaded());
    ASSERT_EQ(dll->InputCount, 3);
    ASSERT_EQ(dll->OutputCount, 3);
    // Input names come in the library's order. The third one, "$TXT", is made a text pin, as the
    // next line checks.
    EXPECT_EQ(PinNames(dll->Inputs), (QStringList{"A", "B", "$TXT"}));
    EXPECT_TRUE(dll->Input(2).IsTextPin());
    // Outputs reversed; the 12-character name shows its first 10.
    EXPECT_EQ(PinNames(dll->Outputs), (QStringList{"Designator", "TWICE", "SUM"}));
    root.CreatePinStubs(dll);
    Connect(root, src->Output(0), dll->Input(0));
    dll->Input(2).Inverted = true; // unconnected and inverted reads 0
    // Slot 1 starts at 0, so after three steps it reads 3. That shows the library counts one call
    // per SimStep.
    dll->PUser[1] = 0;

    // PrepareSimulation runs SimStart once. Slot 2 goes from 0 to 1, as it goes from a saved 10 to
    // 11 in the record test.
    root.PrepareSimulation();
    EXPECT_EQ(dll->PUser[2], 1.0L);
    for (int i = 0; i < 3; ++i)
        root.SimStep();
    EXPECT_EQ(dll->Output(2).Value, 6.5L); // 1.5 + the unconnected 5
    EXPECT_EQ(dll->Output(1).Value, 0.0L);
    // Output 0 ("Designator") carries the component's own Number, which the library writes each
    // step.
    EXPECT_EQ(dll->Output(0).Value, Extended(dll->Number));
    EXPECT_EQ(dll->PUser[1], 3.0L);
    // PInput holds the extended values handed in, where the unconnected B reads 5. DInput holds
    // the double copies, where the wired A reads 1.5.
    EXPECT_EQ(dll->PInput[1], 5.0L);
    EXPECT_EQ(dll->DInput[0], 1.5);
    // StopAll runs SimStop, which leaves 1 in slot 3 and does not run SimStart again.
    root.StopAll();
    EXPECT_EQ(dll->PUser[3], 1.0L);
    EXPECT_EQ(dll->PUser[2], 1.0L); // stopping does not start again
    // What the library wrote there is replaced before every call.
    EXPECT_EQ(dll->PUser[100], Extended(dll->Number));
}

// The double-family library asks for more inputs than the component keeps. The dialog test below
// shows it reports "NumInputs = 200", and only 101 pins are made.
TEST(UserDll, DoubleFamilyWithUnderscoredNamesAndTooManyInputs)
{
    TrustReset trust;
    TPlatine root;
    auto *dll = Place<TBTDLL>(root, 600, 100);
    dll->LoadUserDll(kCLibrary);
    ASSERT_TRUE(dll->Loaded());
    EXPECT_EQ(dll->InputCount, 101);
    EXPECT_EQ(dll->Input(0).Name, QStringLiteral("IN0"));
    // The library's long second name is cut to its first 10 characters, the same cut that shortens
    // "Designator".
    EXPECT_EQ(dll->Input(1).Name, QString(10, QLatin1Char('x')));
    // Outputs are reversed here too, so Output(1), "ECHO", is the library's channel 0.
    EXPECT_EQ(PinNames(dll->Outputs), (QStringList{"DESIG", "ECHO"}));
    root.CreatePinStubs(dll);
    root.PrepareSimulation();
    EXPECT_EQ(dll->Output(1).Value, -7.0L); // channel 0 of CSimStart
    root.SimStep();
    EXPECT_EQ(dll->Output(1).Value, 5.0L); // an unconnected input reads 5
    EXPECT_EQ(dll->Output(0).Value, Extended(dll->Number));
    EXPECT_EQ(dll->PUser[5], 5.0L); // the 101st input reached the library
    // A single step means a single counted call in slot 1.
    EXPECT_EQ(dll->PUser[1], 1.0L);
    root.StopAll();
    EXPECT_EQ(dll->PUser[3], 1.0L);
}

// Functions of the test standing in for a library of both families.
void BothCalculate(long double *, long double *out, long double *user)
{
    // The extended call writes both outputs and leaves 70 in user slot 7 for the double call to
    // see.
    out[0] = 1;
    out[1] = 2;
    user[7] = 70;
}
// The double call writes only channel 0. Channel 1 of the double output array keeps its 0.
void BothCCalculate(double *, double *out, double *user)
{
    out[0] = 10;
    user[8] = user[7] + 1; // sees what the extended call left
}
// NumOutputs returns 2, so the component makes two output pins.
unsigned char Two() { return 2; }

TEST(UserDll, BothFamiliesRunExtendedFirstAndTheDoublesWin)
{
    TPlatine root;
    auto *dll = Place<TBTDLL>(root, 600, 100);
    // The entries are filled by hand and bound directly, so no file is opened and no trust
    // question is involved.
    TUserDllEntries e;
    e.NumOutputs = Two;
    e.Calculate = BothCalculate;
    e.CCalculate = BothCCalculate;
    dll->BindEntries(e);
    root.CreatePinStubs(dll);
    root.PrepareSimulation();
    // One step runs the extended Calculate first, then CCalculate. The double output array then
    // replaces the outputs, so Output(1), which is channel 0, gets 10, and Output(0) gets 0
    // instead of the extended 2.
    root.SimStep();
    EXPECT_EQ(dll->Output(1).Value, 10.0L); // channel 0: the double family's value
    EXPECT_EQ(dll->Output(0).Value, 0.0L);  // channel 1: the double array's untouched 0
    EXPECT_EQ(dll->PUser[7], 70.0L);
    // 71 = 70 + 1 shows the user values written by the extended call reach the double user array
    // before CCalculate runs.
    EXPECT_EQ(dll->PUser[8], 71.0L);
    root.StopAll();
}

TEST(UserDll, NothingIsLoadedBeforeTrustNorByARelativeName)
{
    TrustReset trust;
    QTemporaryDir projectDir;
    TPlatine root;
    auto *dll = Place<TBTDLL>(root, 600, 100);
    dll->DllPath = kExtLibrary;
    // The question always answers no, so the project review refuses the library.
    OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &) { return false; });
    EXPECT_FALSE(OutsideTrust::ReviewProject(root, projectDir.path()));
    // Even an absolute path is not loaded once the project was refused, and the stored DllPath is
    // kept.
    dll->LoadUserDll(kExtLibrary);
    EXPECT_FALSE(dll->Loaded());
    EXPECT_EQ(dll->DllPath, kExtLibrary);
    root.PrepareSimulation();
    root.SimStep();
    EXPECT_FALSE(dll->Loaded());
    // Slot 2 stays 0: with no library bound, SimStart never reached one.
    EXPECT_EQ(dll->PUser[2], 0.0L);
    root.StopAll();

    // After the reset, the loop shows that relative names are refused even when the second
    // argument is true, while the absolute path below loads.
    OutsideTrust::Reset();
    for (const QString &relative : {QStringLiteral("zen_testdll_ext.so"), QStringLiteral("./zen_testdll_ext.so")}) {
        dll->LoadUserDll(relative, true);
        EXPECT_FALSE(dll->Loaded()) << relative.toStdString();
    }
    dll->LoadUserDll(kExtLibrary);
    EXPECT_TRUE(dll->Loaded());
    // A missing library keeps the pins, so the wires of a project survive.
    dll->LoadUserDll(QStringLiteral("/nonexistent/lib.so"));
    EXPECT_FALSE(dll->Loaded());
    EXPECT_EQ(dll->InputCount, 3);
}

// Saves a component that names the library and has two user values set, checks each byte of the
// record, then reads it back and reviews trust.
TEST(UserDllRecord, LayoutRoundTripAndUserValuesAtStart)
{
    TrustReset trust;
    auto dll = MakeBauteil<TBTDLL>();
    dll->DllPath = kExtLibrary;
    dll->PUser[2] = 10;
    dll->PUser[99] = -0.125L;
    QByteArray bytes;
    ValueWriter writer(bytes);
    dll->SaveToStream(writer);
    ASSERT_EQ(dll->RecordVersion, 5);
    // The expected record is the component part, then the path, then TBTDLL::kSize values, each a
    // byte 5 followed by ten bytes. Only slots 2 and 99 differ from ten zero bytes.
    QByteArray expected = ComponentPart(*dll) + StringBytes(kExtLibrary.toLatin1());
    for (int i = 0; i < TBTDLL::kSize; ++i) {
        const char ten[10] = {};
        QByteArray value(1, char(5));
        value += i == 2 ? QByteArray::fromHex("00000000000000a00240")
                        : i == 99 ? QByteArray::fromHex("0000000000000080fcbf") : QByteArray(ten, 10);
        expected += value;
    }
    EXPECT_EQ(bytes.toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    TPlatine root;
    auto *back = Place<TBTDLL>(root, 600, 100);
    ValueReader reader(bytes);
    back->LoadFromStream(reader, 41);
    // The reader is at its end, so loading took exactly the bytes that saving wrote.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(back->Loaded()); // never while the record is read
    EXPECT_EQ(back->PUser[99], -0.125L);
    // Loading fills the double user array from the same values, and -0.125 is exact in both types.
    EXPECT_EQ(back->DUser[99], -0.125);
    OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &) { return true; });
    QTemporaryDir projectDir;
    // The settings file lies in the temporary folder, so trust granted here is stored there.
    OutsideTrust::SetSettingsFile(projectDir.filePath(QStringLiteral("Trust.ini")));
    // The question answers yes, so the review binds the library of the loaded component.
    EXPECT_TRUE(OutsideTrust::ReviewProject(root, projectDir.path()));
    EXPECT_TRUE(back->Loaded());
    EXPECT_EQ(back->InputCount, 3);
    root.CreatePinStubs(back);
    root.PrepareSimulation();
    EXPECT_EQ(back->PUser[2], 11.0L); // SimStart got the saved 10
    root.StopAll();
}

// A version 4 record ends after the path. The integer 4711 after it stands for whatever record
// follows and must be left unread.
TEST(UserDllRecord, OlderRecordLeavesUserValuesZero)
{
    auto dll = MakeBauteil<TBTDLL>();
    dll->RecordVersion = 4;
    QByteArray bytes = ComponentPart(*dll) + StringBytes("/x/lib.so") + IntegerBytes(4711);
    auto back = MakeBauteil<TBTDLL>();
    back->PUser[3] = 9;
    ValueReader reader(bytes);
    back->RecordVersion = 4;
    back->LoadFromStream(reader, 41);
    EXPECT_EQ(reader.ReadInteger(), 4711); // the next record starts here
    // A value set before loading is cleared, since an older record carries no user values.
    EXPECT_EQ(back->PUser[3], 0.0L);
    EXPECT_EQ(back->DllPath, QStringLiteral("/x/lib.so"));
    // After loading, the component is at version 5 and would save in the new layout.
    EXPECT_EQ(back->RecordVersion, 5);
}

TEST(UserDllRecord, BuiltProgramFindsTheLibraryInItsOwnFolderOnly)
{
    QTemporaryDir programDir;
    const QString copy = programDir.filePath(QStringLiteral("zen_testdll_ext.so"));
    ASSERT_TRUE(QFile::copy(kExtLibrary, copy));
    const QString oldProgram = Publics::ProgramFolder();
    // The program folder points at a temporary folder that holds a copy of the library under the
    // stored file name.
    Publics::SetProgramFolder(programDir.path());
    const QString stored = QStringLiteral("C:\\Users\\me\\zen_testdll_ext.so");
    EXPECT_EQ(TBTDLL::ResolveStoredPath(stored), stored); // the editor keeps the stored path
    {
        MainState::ScopedFlag standAlone(MainState::StandAloneMode, true);
        // In stand-alone mode, only the file name of the stored path is looked up, in the program
        // folder.
        EXPECT_EQ(TBTDLL::ResolveStoredPath(stored), copy);
    }
    // Restores the program folder so later tests see the old one.
    Publics::SetProgramFolder(oldProgram);
}

TEST(UserDllRecord, BuilderCopiesTheLibraryNamedByAbsolutePath)
{
    const TUserDllCollector collector;
    auto dll = MakeBauteil<TBTDLL>();
    // An empty path names no file for the builder to copy.
    EXPECT_TRUE(collector.NamedFiles(*dll).isEmpty());
    dll->DllPath = kExtLibrary;
    EXPECT_EQ(collector.NamedFiles(*dll), QStringList{kExtLibrary});
    dll->DllPath = QStringLiteral("relative.so");
    // A relative path names no file either; only an absolute path is collected.
    EXPECT_TRUE(collector.NamedFiles(*dll).isEmpty());
    EXPECT_TRUE(collector.NamedFiles(*MakeBauteil<TBTEXE>()).isEmpty());
}

// The dialog's model with a scripted dialog in place of TDLLDlg.
class UserDllDialog : public OutsideDialogTest {
protected:
    // Installs a hook so that EditProperties runs the test's Script instead of a real dialog.
    void SetUp() override
    {
        OutsideDialogTest::SetUp();
        TUserDllDialogModel::Install([this](TUserDllDialogModel &m) { return Script(m); });
    }
    void TearDown() override
    {
        // Removes the hook, which captures this fixture, before the fixture goes away.
        TUserDllDialogModel::Install({});
        OutsideDialogTest::TearDown();
    }
    // Set by each test before calling EditProperties. Its return value becomes EditProperties'
    // result.
    std::function<int(TUserDllDialogModel &)> Script;
    TrustReset trust;
};

TEST_F(UserDllDialog, ListsTheExportsAndConfigureStaysOnCancel)
{
    TPlatine root;
    auto *dll = Place<TBTDLL>(root, 600, 100);
    dll->LoadUserDll(kExtLibrary);
    Script = [](TUserDllDialogModel &m) {
        m.Bind();
        EXPECT_EQ(m.PathCaption(), kExtLibrary);
        // The model lists the two counts first, then each exported entry point the library has.
        EXPECT_EQ(m.Lines(), (QStringList{"NumInputs = 3", "NumOutputs = 3", "InputName", "OutputName", "SimStart",
                                          "SimStop", "Calculate", "Configure"}));
        EXPECT_TRUE(m.CanConfigure());
        // Configure runs the library's own Configure, which writes 42 into user slot 0. The value
        // stays even though the dialog returns 2 and not 1.
        m.Configure();
        return 2;
    };
    EXPECT_EQ(dll->EditProperties(), 2);
    EXPECT_EQ(dll->PUser[0], 42.0L);
}

TEST_F(UserDllDialog, ChosenFileIsBoundOnOkAndCConfigureCopiesBack)
{
    TPlatine root;
    auto *dll = Place<TBTDLL>(root, 600, 100);
    Script = [](TUserDllDialogModel &m) {
        m.Bind();
        // With language index 0 and no library bound, both the caption and the list show their
        // "nothing loaded" texts.
        EXPECT_EQ(m.PathCaption(), QStringLiteral("Keine DLL-Datei geladen."));
        EXPECT_EQ(m.Lines(), QStringList{QStringLiteral("Keine Funktionen importiert.")});
        EXPECT_FALSE(m.CanConfigure());
        m.ChooseFile(kCLibrary);
        // The dialog shows the library's own count, 200, not the 101 pins the component keeps.
        EXPECT_EQ(m.Lines().first(), QStringLiteral("NumInputs = 200"));
        // The C library's Configure writes 7 into the double user array. After OK it is copied
        // back into PUser slot 0.
        m.Configure();
        return 1;
    };
    EXPECT_EQ(dll->EditProperties(), 1);
    EXPECT_TRUE(dll->Loaded());
    EXPECT_EQ(dll->DllPath, kCLibrary);
    EXPECT_EQ(dll->PUser[0], 7.0L);
    EXPECT_EQ(dll->PUser[100], Extended(dll->Number));
}

TEST_F(UserDllDialog, RefusedProjectIsNotBoundUntilTheUserChoosesTheFile)
{
    QTemporaryDir projectDir;
    TPlatine root;
    auto *dll = Place<TBTDLL>(root, 600, 100);
    dll->DllPath = kExtLibrary;
    // No question is installed, so the review refuses without asking.
    EXPECT_FALSE(OutsideTrust::ReviewProject(root, projectDir.path())); // no question: refused
    Script = [](TUserDllDialogModel &m) {
        m.Bind();
        // Bind alone does not load a refused library, so Configure is not offered.
        EXPECT_FALSE(m.CanConfigure());
        return 1;
    };
    dll->EditProperties();
    EXPECT_FALSE(dll->Loaded());
    Script = [](TUserDllDialogModel &m) {
        // Choosing the file in the dialog loads it even though the project was refused.
        m.ChooseFile(kExtLibrary);
        return 1;
    };
    dll->EditProperties();
    EXPECT_TRUE(dll->Loaded());
}

TEST_F(UserDllDialog, CaptionsHintAndEnglishTexts)
{
    auto dll = MakeBauteil<TBTDLL>();
    EXPECT_EQ(dll->Label, QStringLiteral("DLL-Import"));
    EXPECT_EQ(dll->InputCount, 0);
    dll->DllPath = QStringLiteral("/opt/libs/pump.so");
    EXPECT_TRUE(dll->GetHint().endsWith(QStringLiteral("\rpump.so")));
    Sprachen::SetLanguageIndex(1);
    // A model built directly, with an empty path and the component's two user arrays, shows only
    // the texts for the language chosen.
    TUserDllDialogModel m(QString(), true, dll->PUser.data(), dll->DUser.data());
    EXPECT_EQ(m.PathCaption(), QStringLiteral("No DLL file loaded."));
    EXPECT_EQ(m.Lines(), QStringList{QStringLiteral("No functions imported.")});
    Sprachen::SetLanguageIndex(2);
    // Language index 2 has no caption and no list text for this model.
    EXPECT_EQ(m.PathCaption(), QString());
    EXPECT_TRUE(m.Lines().isEmpty());
    EXPECT_EQ(dll->BiboName(), QStringLiteral("Import DLL"));
}

} // namespace
