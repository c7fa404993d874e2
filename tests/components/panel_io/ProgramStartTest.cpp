// The program start component: its records (also the older command-line
// record), the falling edge, the trust of the project, the report of a
// missing program and a real start of a script without a shell.
#include "OutsideTestSupport.h"
#include "TrustSupport.h"
#include "components/panel_io/programstart/BT_EXE.h"
#include "components/panel_io/programstart/ProgramStarter.h"
#include "core/sheet/Platine.h"
#include "support/SimHarness.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace simharness;

namespace {

// Records what would be started.
class RecordingStarter : public ProgramStarter {
public:
    // Installing itself on construction and clearing the slot on destruction ties the replacement
    // to the test's scope; declared before the bench, it outlives it, so the bench's StopAll still
    // runs with the recorder installed.
    RecordingStarter() { Install(this); }
    ~RecordingStarter() override { Install(nullptr); }
    // Nothing is started: each request is kept and the preset Answer is returned, so a test can
    // also pretend a start failed.
    Result Start(const Request &request) override
    {
        Requests.push_back(request);
        return Answer;
    }
    // One entry per start in call order, which lets the tests count starts per falling edge.
    std::vector<Request> Requests;
    Result Answer = Result::Started;
};

// An EXE on a sheet whose "|E" a source drives.
struct ExeBench {
    TPlatine root;
    // The value the source writes at each step; Step sets it before the step runs.
    Extended level = 5;
    TProbe *source = nullptr;
    TBTEXE *exe = nullptr;

    // With connected false there is no source at all and the EXE's "|E" stays unconnected.
    explicit ExeBench(bool connected = true)
    {
        // The source comes first in sheet order, so the EXE sees the level
        // of the same step.
        if (connected) {
            source = Place<TProbe>(root, 100, 100, 0, 1);
            // The lambda holds this, so a bench must stay where it was built and never be copied
            // or moved.
            source->OnCalculate = [this](TProbe &p) { p.WriteOutputValue(0, level); };
        }
        exe = Place<TBTEXE>(root, 600, 100);
        // An existing program, so a start is not refused as missing.
        exe->File = QStringLiteral("/bin/true");
        if (connected)
            Connect(root, source->Output(0), exe->Input(0));
        // Starts a run; calling it again after StopAll begins a new one, which the missing-program
        // test relies on.
        root.PrepareSimulation();
    }
    ~ExeBench() { root.StopAll(); }
    // Because the source precedes the EXE, the level set here is what the EXE reads in the same
    // SimStep.
    void Step(Extended value)
    {
        level = value;
        root.SimStep();
    }
};

TEST(ProgramStart, StartsOnceOnEachFallingEdge)
{
    RecordingStarter starter;
    TrustReset trust;
    ExeBench bench;
    bench.exe->Parameters = QStringLiteral("-x");
    bench.exe->Action = QStringLiteral("print"); // handed on as typed
    // Low on the first step is no falling edge, since the remembered last state already starts
    // low.
    bench.Step(0); // low at the first step: the last state starts low
    EXPECT_TRUE(starter.Requests.empty());
    bench.Step(5);
    bench.Step(0);
    // Ten further low steps must add nothing: only the change from high to low starts a program.
    for (int i = 0; i < 10; ++i)
        bench.Step(0);
    ASSERT_EQ(starter.Requests.size(), 1u);
    EXPECT_EQ(starter.Requests[0].verb, QStringLiteral("print"));
    EXPECT_EQ(starter.Requests[0].file, QStringLiteral("/bin/true"));
    EXPECT_EQ(starter.Requests[0].parameters, QStringLiteral("-x"));
    bench.Step(5);
    bench.Step(0);
    // A second high-to-low change gives exactly one more start.
    EXPECT_EQ(starter.Requests.size(), 2u);
}

TEST(ProgramStart, UnconnectedInputStartsNothing)
{
    RecordingStarter starter;
    TrustReset trust;
    ExeBench bench(false);
    for (int i = 0; i < 5; ++i)
        bench.root.SimStep();
    EXPECT_TRUE(starter.Requests.empty());
}

TEST(ProgramStart, UnknownWindowStateStartsNothing)
{
    RecordingStarter starter;
    TrustReset trust;
    ExeBench bench;
    // States 0, 1 and 2 are the ones the dialog produces; 3 lies outside them, so even a falling
    // edge starts nothing.
    bench.exe->WindowState = 3;
    bench.Step(5);
    bench.Step(0);
    EXPECT_TRUE(starter.Requests.empty());
}

TEST(ProgramStart, RefusedProjectStartsNothingTrustedOneDoes)
{
    RecordingStarter starter;
    TrustReset trust;
    QTemporaryDir projectDir;
    ExeBench bench;
    QStringList asked;
    // The question returns false, refusing the project, and keeps the listed actors so the test
    // can check that each one is named with its label and file.
    OutsideTrust::InstallQuestion([&asked](OutsideTrust::Subject, const QString &, const QStringList &actors) {
        asked = actors;
        return false;
    });
    EXPECT_FALSE(OutsideTrust::ReviewProject(bench.root, projectDir.path()));
    EXPECT_EQ(asked, QStringList{QStringLiteral("EXE1: /bin/true")});
    // After the refusal a falling edge must not reach the starter.
    bench.Step(5);
    bench.Step(0);
    EXPECT_TRUE(starter.Requests.empty());

    // Answering yes lets the same bench start on its next falling edge, exactly once.
    OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &) { return true; });
    EXPECT_TRUE(OutsideTrust::ReviewProject(bench.root, projectDir.path()));
    bench.Step(5);
    bench.Step(0);
    EXPECT_EQ(starter.Requests.size(), 1u);
}

TEST(ProgramStart, MissingProgramIsReportedOncePerRun)
{
    // No RecordingStarter is installed, so the real starter handles the missing file.
    TrustReset trust;
    QStringList reports;
    // The reporter captures the local list by reference, which is why it is cleared at the end
    // before the list goes out of scope.
    RunMessages::SetReporter([&reports](const QString &t) { reports.append(t); });
    {
        ExeBench bench;
        bench.exe->File = QStringLiteral("/nonexistent/zentrova-test-program");
        // Three falling edges on a missing program yield a single report.
        for (int i = 0; i < 3; ++i) {
            bench.Step(5);
            bench.Step(0);
        }
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].contains(QStringLiteral("zentrova-test-program"))) << reports[0].toStdString();
        bench.root.StopAll();
        // A fresh run resets the once-per-run report, so the next edge reports again, for two in
        // all.
        bench.root.PrepareSimulation();
        bench.Step(5);
        bench.Step(0);
        EXPECT_EQ(reports.size(), 2);
    }
    RunMessages::SetReporter({});
}

// The test's script writes each argument it receives on a line of its own;
// arguments with blanks, quotes and shell syntax arrive as they were meant.
TEST(ProgramStart, RunsAScriptWithItsArgumentsAndNoShell)
{
    TrustReset trust;
    QTemporaryDir dir;
    // The blank in the script's name checks that the program path is never split.
    const QString script = dir.filePath(QStringLiteral("show args.sh"));
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes the arguments after the first into a .part file and renames it, so the
        // file the test waits for only ever appears complete.
        f.write("#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
                "mv \"$out.part\" \"$out\"\n");
        f.close();
        // Owner execute permission lets the script run directly from its #! line.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ExeBench bench;
    bench.exe->File = script;
    // Expected split: the quoted output path, "two words" as one argument, doubled quotes inside
    // quotes giving say "hi", $(touch and pwned) as two plain words, and plain;ls untouched.
    bench.exe->Parameters = QStringLiteral("\"%1\" \"two words\" \"say \"\"hi\"\"\" $(touch pwned) plain;ls").arg(out);
    bench.Step(5);
    bench.Step(0);
    // The start runs asynchronously, so the test polls for the output for up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(out); }, 10000));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("two words\nsay \"hi\"\n$(touch\npwned)\nplain;ls\n"));
    // No file named pwned means no shell ever interpreted $(...).
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));
}

TEST(ProgramStarterPlan, VerbsBecomeCommands)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("notes.txt"));
    // An empty notes.txt makes the document exist; the "missing" path never does.
    QFile(doc).open(QIODevice::WriteOnly);
    struct Case {
        QString verb;
        QString file;
        ProgramStarter::Result result;
        QString program;
        QStringList arguments;
        QString document;
    };
    // Verbs are matched without regard to case; open and EXPLORE hand over a document (the file,
    // or its folder) and drop the parameters, Print runs lp with the file alone, an unknown verb
    // yields UnknownVerb, and a missing or empty file name yields Missing.
    const Case cases[] = {
        {QString(), QStringLiteral("/bin/echo"), ProgramStarter::Result::Started, QStringLiteral("/bin/echo"),
         {QStringLiteral("a b"), QStringLiteral("c")}, QString()},
        {QStringLiteral("open"), doc, ProgramStarter::Result::Started, QString(), {}, doc},
        {QStringLiteral("EXPLORE"), doc, ProgramStarter::Result::Started, QString(), {}, dir.path()},
        {QStringLiteral("Print"), doc, ProgramStarter::Result::Started, QStringLiteral("lp"), {doc}, QString()},
        {QStringLiteral("EDIT"), doc, ProgramStarter::Result::UnknownVerb, QString(), {}, QString()},
        {QString(), dir.filePath(QStringLiteral("missing")), ProgramStarter::Result::Missing, QString(), {},
         QString()},
        {QString(), QString(), ProgramStarter::Result::Missing, QString(), {}, QString()},
    };
    for (const Case &c : cases) {
        // A fresh Command per case shows which fields Plan leaves empty.
        ProgramStarter::Command command;
        EXPECT_EQ(ProgramStarter::Plan({c.verb, c.file, QStringLiteral("\"a b\" c"), 0}, command), c.result)
            << c.verb.toStdString() << " " << c.file.toStdString();
        EXPECT_EQ(command.program, c.program);
        EXPECT_EQ(command.arguments, c.arguments);
        EXPECT_EQ(command.document, c.document);
    }
}

TEST(ProgramStarterPlan, SplitsParametersLikeTheCommandLine)
{
    // Runs of blanks separate words, quotes group and vanish, "" gives one empty argument, quotes
    // inside a word join its parts, and an unclosed quote runs to the end.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral(""), {}},
        {QStringLiteral("  -a   -b "), {QStringLiteral("-a"), QStringLiteral("-b")}},
        {QStringLiteral("\"C:\\My Files\\x.txt\" -v"), {QStringLiteral("C:\\My Files\\x.txt"), QStringLiteral("-v")}},
        {QStringLiteral("\"\""), {QString()}},
        {QStringLiteral("a\"b c\"d"), {QStringLiteral("ab cd")}},
        {QStringLiteral("\"unclosed quote"), {QStringLiteral("unclosed quote")}},
    };
    for (const auto &[text, args] : cases)
        EXPECT_EQ(ProgramStarter::SplitParameters(text), args) << text.toStdString();
}

// Records: version 6 in full, the version-5 record without an action and the
// older command-line record.
class ProgramStartRecord : public ::testing::Test {
protected:
    // Declared before program, so program's initializer can use the already constructed folder.
    QTemporaryDir dir;
    QString program = dir.filePath(QStringLiteral("tool"));
    void SetUp() override { QFile(program).open(QIODevice::WriteOnly); }
};

TEST_F(ProgramStartRecord, LayoutAndRoundTrip)
{
    auto exe = MakeBauteil<TBTEXE>();
    exe->File = program;
    exe->Parameters = QStringLiteral("-v");
    exe->WindowState = TBTEXE::Minimized;
    exe->Action = QStringLiteral("OPEN");
    QByteArray bytes;
    ValueWriter writer(bytes);
    exe->SaveToStream(writer);
    EXPECT_EQ(bytes.toHex(' '), (ComponentPart(*exe) + StringBytes(program.toLatin1()) + StringBytes("-v") +
                                 IntegerBytes(1) + StringBytes("OPEN"))
                                    .toHex(' '));
    EXPECT_EQ(exe->RecordVersion, 6);

    auto back = MakeBauteil<TBTEXE>();
    ValueReader reader(bytes);
    back->LoadFromStream(reader, 41);
    // AtEnd shows the loader consumes the whole record and nothing more.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back->File, program);
    EXPECT_EQ(back->Parameters, QStringLiteral("-v"));
    EXPECT_EQ(back->WindowState, 1);
    EXPECT_EQ(back->Action, QStringLiteral("OPEN"));
}

TEST_F(ProgramStartRecord, OlderRecordsAreReadAndWrittenAsVersion6)
{
    auto exe = MakeBauteil<TBTEXE>();
    exe->Action = QStringLiteral("kept");
    // Setting 4 before the load makes the reader expect the older record: one string holding a
    // quoted path followed by parameters.
    exe->RecordVersion = 4;
    QByteArray v4 = ComponentPart(*exe) + StringBytes("\"" + program.toLatin1() + "\" -x");
    ValueReader r4(v4);
    exe->LoadFromStream(r4, 41);
    EXPECT_TRUE(r4.AtEnd());
    EXPECT_EQ(exe->File, program);
    EXPECT_EQ(exe->Parameters, QStringLiteral("-x"));
    // The older record carries no window state; the load sets Maximized.
    EXPECT_EQ(exe->WindowState, TBTEXE::Maximized);
    EXPECT_EQ(exe->Action, QStringLiteral("kept")); // the older record has none
    // After loading, any older record is marked version 6, so the next save writes the full
    // record.
    EXPECT_EQ(exe->RecordVersion, 6);

    exe->RecordVersion = 5;
    QByteArray v5 = ComponentPart(*exe) + StringBytes(program.toLatin1()) + StringBytes("-y") + IntegerBytes(0);
    ValueReader r5(v5);
    exe->LoadFromStream(r5, 41);
    EXPECT_TRUE(r5.AtEnd());
    EXPECT_EQ(exe->Parameters, QStringLiteral("-y"));
    EXPECT_EQ(exe->WindowState, 0);
    // Unlike version 4, a version-5 load clears the action to empty instead of keeping it.
    EXPECT_EQ(exe->Action, QString());
    EXPECT_EQ(exe->RecordVersion, 6);
}

TEST(ProgramStartOldCommandLine, SplitsQuotedPathAndParameters)
{
    struct Case {
        QString text;
        QString file;
        QString parameters;
    };
    // 300 characters, to show that parameters are cut at 255.
    const QString longTail(300, QLatin1Char('p'));
    const Case cases[] = {
        {QStringLiteral("\"C:\\Prog\\a.exe\" -x"), QStringLiteral("C:\\Prog\\a.exe"), QStringLiteral("-x")},
        {QStringLiteral("\"C:\\a b.exe\""), QStringLiteral("C:\\a b.exe"), QString()},
        {QStringLiteral("plain.exe"), QStringLiteral("plain.exe"), QStringLiteral("old")},
        // A lone opening quote would give a negative count.
        {QStringLiteral("\"C:\\a.exe"), QStringLiteral("C:\\a.exe"), QString()},
        {QStringLiteral("\"a\" ") + longTail, QStringLiteral("a"), longTail.left(255)},
    };
    for (const Case &c : cases) {
        QString file;
        // Starting with "old" shows which cases overwrite the parameters: an unquoted text keeps
        // them.
        QString parameters = QStringLiteral("old");
        TBTEXE::SplitOldCommandLine(c.text, file, parameters);
        EXPECT_EQ(file, c.file) << c.text.toStdString();
        EXPECT_EQ(parameters, c.parameters) << c.text.toStdString();
    }
}

class ProgramStartDialog : public OutsideDialogTest {};

TEST_F(ProgramStartDialog, WindowListMapsToTheStates)
{
    auto exe = MakeBauteil<TBTEXE>();
    // List index 0 maximized, 1 normal, 2 minimized.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 0}, {2, 1}};
    for (const auto &[index, state] : cases) {
        exe->WindowState = 0;
        // The init-capture copies the structured binding's value into the lambda, which runs later
        // inside EditProperties.
        user.OnShow = [index = index](ScriptedPropertyDialog &dlg) {
            const int row = dlg.FindRow(QStringLiteral("Fenster"));
            ASSERT_GE(row, 0);
            EXPECT_EQ(dlg.Row(row).Items,
                      (QStringList{QStringLiteral("Maximiert"), QStringLiteral("Normal"), QStringLiteral("Minimiert")}));
            EXPECT_EQ(dlg.Row(row).Value.Number, 1);
            dlg.Value(row).Number = index;
            // mrOK applies the chosen list index, which is then mapped to the state checked on the
            // next line.
            dlg.Choose(PropertyDialog::mrOK);
        };
        exe->EditProperties();
        EXPECT_EQ(exe->WindowState, state);
    }
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Datei [*.*]"));
        EXPECT_EQ(dlg.Row(0).Filter, QStringLiteral("Datei (*.*)|*.*"));
        EXPECT_EQ(dlg.Row(1).Name, QStringLiteral("Parameter"));
        EXPECT_EQ(dlg.Row(3).Items, (QStringList{QStringLiteral("OPEN"), QStringLiteral("PRINT"),
                                                 QStringLiteral("EXPLORE")}));
        EXPECT_EQ(dlg.FindRow(QStringLiteral("Optionen")), 4);
    };
    exe->EditProperties();
    // The scripted user records the help context and caption of the last dialog it was shown.
    EXPECT_EQ(user.LastHelpContext, 18555);
    EXPECT_EQ(user.LastCaption, exe->Label);
}

TEST_F(ProgramStartDialog, HintAndCaptions)
{
    auto exe = MakeBauteil<TBTEXE>();
    EXPECT_EQ(exe->Label, QStringLiteral("Programm starten"));
    EXPECT_EQ(exe->Input(0).Name, QStringLiteral("|E"));
    exe->File = QStringLiteral("C:\\Tools\\calc.exe");
    // The hint ends with just the program's name after a carriage return, even for a Windows-style
    // path.
    EXPECT_TRUE(exe->GetHint().endsWith(QStringLiteral("\rcalc.exe")));
    // Index 2 switches the library name to its French text.
    Sprachen::SetLanguageIndex(2);
    EXPECT_EQ(exe->BiboName(), QStringLiteral("Exécuter"));
}

} // namespace
