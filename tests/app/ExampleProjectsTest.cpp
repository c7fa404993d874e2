// The example projects the build puts beside each program, as a new user
// meets them: each one opens in its program from the folder "Examples..."
// shows, without a message, says what it shows on its sheet, runs, stops and
// closes without asking to save; those of release 3.0 open in release 4.0
// too. The gates example blinks its LEDs, and the counter example counts a
// press of its push button on the seven-segment display.
#include "release3/widgets/ProgramWindow.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/model/Textlabel.h"
#include "core/simulation/SimulationControl.h"
#include "examples/ExampleProjects.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "support/PanelTestSupport.h"
#include <QDir>
#include <QFile>

namespace {

// The program folder the build wrote for the program of `info`.
QString BuiltProgramFolder(const ReleaseInfo &info)
{
    return QCoreApplication::applicationDirPath() +
           (testsupport::IsRelease30(info) ? QStringLiteral("/../bin30/") : QStringLiteral("/../bin/"));
}

std::vector<TIOBauteil *> ComponentsOf(TForm1 &f, const QString &className)
{
    std::vector<TIOBauteil *> found;
    for (const auto &o : f.RootSheet->Objects())
        if (auto *c = dynamic_cast<TIOBauteil *>(o.get()); c && c->ClassName() == className)
            found.push_back(c);
    return found;
}

QStringList LabelLines(TForm1 &f)
{
    QStringList lines;
    for (const auto &o : f.RootSheet->Objects())
        if (auto *text = dynamic_cast<TText *>(o.get()))
            lines << text->GetText();
    return lines;
}

class ExampleProjectsTest : public ProgramDialogsTest {
protected:
    // The program's window, its program folder holding the examples the
    // build wrote for it, as the setup installs them.
    TForm1 &OpenWithExamples(const ReleaseInfo &info)
    {
        for (const QString &name : TProjectFiles::ExampleFolderNames()) {
            QDir(ProgramFolder() + name).removeRecursively();
            const QDir built(BuiltProgramFolder(info) + name);
            EXPECT_TRUE(built.exists()) << built.path().toStdString();
            QDir().mkpath(ProgramFolder() + name);
            for (const QString &file : built.entryList(QDir::Files))
                EXPECT_TRUE(QFile::copy(built.filePath(file), ProgramFolder() + name + QLatin1Char('/') + file));
        }
        TForm1 &f = OpenWithDialogs(info);
        AnswerMessageBoxes(QMessageBox::No, &messages);
        return f;
    }

    // Opens the example as "Examples..." does: from the folder it shows.
    bool OpenExample(TForm1 &f, const ExampleProject &example)
    {
        return f.OpenProjectFile(QDir(f.Files().ExamplesFolder()).filePath(example.fileName()));
    }

    // A run at the slow speed, which steps from the event loop (the fast one
    // holds the loop until it is stopped).
    static bool Start(TForm1 &f)
    {
        f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
        f.Simulation().PanelStartRequest();
        return f.Simulation().SimulationRunning();
    }

    QStringList messages;
};

TEST_F(ExampleProjectsTest, EveryExampleOpensInItsProgramRunsAndClosesWithoutAQuestion)
{
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.title.toStdString());
        TForm1 &f = OpenWithExamples(info);
        const std::vector<ExampleProject> examples = ExampleProjects::OfInstalledProgram();
        // The text components come with release 4.0 only.
        EXPECT_EQ(examples.size(), testsupport::IsRelease30(info) ? 6u : 7u);
        QStringList expected{ExampleProjects::MacroFileName()};
        for (const ExampleProject &example : examples)
            expected << example.fileName();
        QStringList shown = QDir(f.Files().ExamplesFolder()).entryList(QDir::Files);
        expected.sort();
        shown.sort();
        EXPECT_EQ(shown, expected);
        // The English and French folders hold as many, in their languages.
        for (const QString &name : TProjectFiles::ExampleFolderNames())
            EXPECT_EQ(QDir(ProgramFolder() + name).entryList({QStringLiteral("*.prj")}, QDir::Files).size(),
                      qsizetype(examples.size()))
                << name.toStdString();

        for (const ExampleProject &example : examples) {
            SCOPED_TRACE(example.fileName().toStdString());
            ASSERT_TRUE(OpenExample(f, example));
            EXPECT_EQ(f.Files().FileVersion, ReleaseTestAccess::FormatVersionOf(info));
            EXPECT_EQ(LabelLines(f), example.label());
            ASSERT_TRUE(Start(f));
            // A second of running: the first rate read-out comes.
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.Simulation().MeasuredRate() > 0; }, 10000));
            f.Simulation().PanelStopRequest();
            EXPECT_FALSE(f.Simulation().SimulationRunning());
            EXPECT_FALSE(f.Files().IsModified());
            EXPECT_TRUE(f.AskSaveChanges());
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        messages.clear();
    }
}

TEST_F(ExampleProjectsTest, TheReleaseThreeExamplesOpenInReleaseFourWithoutAMessage)
{
    const ReleaseInfo release30 = Release::Release30();
    TForm1 &f = OpenWithDialogs(Release::Release40());
    AnswerMessageBoxes(QMessageBox::No, &messages);
    const QString folder = BuiltProgramFolder(release30) + TProjectFiles::ExampleFolderNames()[0];
    // The data recorder writes a file: the user trusts the folder, as he
    // would when he opens a project from it.
    OutsideTrust::Trust(folder);
    const QStringList projects = QDir(folder).entryList({QStringLiteral("*.prj")}, QDir::Files);
    EXPECT_EQ(projects.size(), 6);
    for (const QString &project : projects) {
        SCOPED_TRACE(project.toStdString());
        ASSERT_TRUE(f.OpenProjectFile(QDir(folder).filePath(project)));
        EXPECT_EQ(f.Files().FileVersion, ReleaseTestAccess::FormatVersionOf(release30));
        EXPECT_FALSE(LabelLines(f).isEmpty());
        // Release 4.0 writes its own format: an older file is its work to
        // save, as any release-3.0 project is.
        f.Files().NewProject();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(ExampleProjectsTest, TheGatesBlinkTheirLedsAndTheCounterCountsAPressOnTheFrontPanel)
{
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.title.toStdString());
        TForm1 &f = OpenWithExamples(info);
        const std::vector<ExampleProject> examples = ExampleProjects::OfInstalledProgram();

        // Gates: LED 1 follows the clock, LED 2 the inverter; LED 3 (the
        // AND gate) stays dark until the switch is on.
        ASSERT_TRUE(OpenExample(f, examples[0]));
        const std::vector<TIOBauteil *> leds = ComponentsOf(f, QStringLiteral("TBTLed"));
        ASSERT_EQ(leds.size(), 3u);
        LedFace *led[3];
        for (int k = 0; k < 3; ++k) {
            led[k] = dynamic_cast<LedFace *>(leds[size_t(k)]->FrontElement);
            ASSERT_NE(led[k], nullptr);
        }
        ASSERT_TRUE(Start(f));
        bool on[2] = {}, off[2] = {}, gated = false;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (int k = 0; k < 2; ++k) {
                    on[k] = on[k] || led[k]->GetEingeschaltet();
                    off[k] = off[k] || !led[k]->GetEingeschaltet();
                }
                gated = gated || led[2]->GetEingeschaltet();
                return on[0] && off[0] && on[1] && off[1];
            },
            5000));
        EXPECT_FALSE(gated);
        TIOBauteil *onOff = ComponentsOf(f, QStringLiteral("TBTSchalter")).at(0);
        mouse::Press(onOff->FrontElement, {10, 10});
        mouse::Release(onOff->FrontElement, {10, 10});
        EXPECT_TRUE(QTest::qWaitFor([&] { return led[2]->GetEingeschaltet(); }, 5000));
        f.Simulation().PanelStopRequest();

        // Counter: each press of the push button shows the next digit.
        ASSERT_TRUE(OpenExample(f, examples[1]));
        TIOBauteil *button = ComponentsOf(f, QStringLiteral("TBTTaster")).at(0);
        auto *digit = dynamic_cast<SegmentFace *>(ComponentsOf(f, QStringLiteral("TBT7Segment")).at(0)->FrontElement);
        ASSERT_NE(digit, nullptr);
        ASSERT_TRUE(Start(f));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.Simulation().MeasuredRate() > 0; }, 10000));
        std::vector<int> shown{digit->Segments()};
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            mouse::Press(button->FrontElement, {10, 10});
            EXPECT_TRUE(QTest::qWaitFor([&] { return button->Output(0).Value != 0; }, 5000));
            mouse::Release(button->FrontElement, {10, 10});
            EXPECT_TRUE(QTest::qWaitFor([&] { return digit->Segments() != shown.back(); }, 5000));
            shown.push_back(digit->Segments());
        }
        EXPECT_NE(shown[2], shown[0]);
        f.Simulation().PanelStopRequest();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        messages.clear();
    }
}

} // namespace
