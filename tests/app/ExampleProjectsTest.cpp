// The example projects the build puts beside each program, as a new user
// meets them: each one opens in its program from the folder "Examples..."
// shows, without a message, says what it shows on its sheet, runs, stops and
// closes without asking to save; those of release 3.0 open in release 4.0
// too. The gates example blinks its LEDs, and the counter example counts a
// press of its push button on the seven-segment display. Each shows what its
// text says: wires run horizontally and vertically, the panel names what the
// text names, the control loop's recorder shows the rise, the data recorder
// writes the file its text names.
#include "release3/widgets/ProgramWindow.h"
#include "components/panel_io/files/DataFiles.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/model/Bt_pin.h"
#include "core/model/Makro.h"
#include "core/model/Segment.h"
#include "core/model/Textlabel.h"
#include "core/simulation/SimulationControl.h"
#include "examples/ExampleProjects.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "frontpanel/widgets/inputs/FP_Inputs.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "support/PanelTestSupport.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>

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

// The wires of `sheet` and of the macros on it, inside out: how many, and
// those neither horizontal nor vertical.
void WalkWires(const TPlatine &sheet, int &wires, QStringList &slanted)
{
    for (const auto &o : sheet.Objects()) {
        if (const auto *macro = dynamic_cast<const TMakro *>(o.get()); macro && macro->InnerSheet())
            WalkWires(*macro->InnerSheet(), wires, slanted);
        const auto *wire = dynamic_cast<const TSegment *>(o.get());
        if (!wire || wire->IsStub())
            continue;
        ++wires;
        if (wire->X1 != wire->X2 && wire->Y1 != wire->Y2)
            slanted << QStringLiteral("%1,%2-%3,%4").arg(wire->X1).arg(wire->Y1).arg(wire->X2).arg(wire->Y2);
    }
}

// The panel's texts (its labels), left to right.
std::vector<const TBeschriftung *> PanelTexts(TForm1 &f)
{
    std::vector<const TBeschriftung *> texts;
    for (const TFP_Element *e : f.FrontPanel()->MainDesign()->Elements())
        if (const auto *text = dynamic_cast<const TBeschriftung *>(e))
            texts.push_back(text);
    std::sort(texts.begin(), texts.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    return texts;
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

    // No message came since the last look.
    void ExpectNoMessage()
    {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        messages.clear();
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
        ExpectNoMessage();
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
    ExpectNoMessage();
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
        ExpectNoMessage();
    }
}

// Wires are drawn horizontally and vertically: every stretch of wire in
// every example of both programs, in every language, inside its macros too.
TEST_F(ExampleProjectsTest, EveryWireOfEveryExampleRunsHorizontallyOrVertically)
{
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.title.toStdString());
        TForm1 &f = OpenWithExamples(info);
        for (const QString &name : TProjectFiles::ExampleFolderNames()) {
            const QDir folder(ProgramFolder() + name);
            const QStringList projects = folder.entryList({QStringLiteral("*.prj")}, QDir::Files);
            EXPECT_FALSE(projects.isEmpty()) << name.toStdString();
            for (const QString &project : projects) {
                SCOPED_TRACE((name + QLatin1Char('/') + project).toStdString());
                ASSERT_TRUE(f.OpenProjectFile(folder.filePath(project)));
                int wires = 0;
                QStringList slanted;
                WalkWires(*f.RootSheet, wires, slanted);
                EXPECT_GT(wires, 0);
                EXPECT_TRUE(slanted.isEmpty()) << slanted.join(u' ').toStdString();
            }
        }
        ExpectNoMessage();
    }
}

// The panels name what the sheets' texts name: the LEDs of the gates and the
// macro examples are "LED 1" to "LED 3", each name under its LED; the
// divider macro's pins carry the language's short words for input and
// output; the text example counts the length of a text without a unit.
TEST_F(ExampleProjectsTest, ThePanelsAndMacroPinsNameWhatTheTextsName)
{
    // Per example folder (German, English, French): the divider's input and
    // output pin labels.
    const std::pair<const char *, const char *> pinLabels[] = {{"E", "A"}, {"In", "Out"}, {"E", "S"}};
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.title.toStdString());
        TForm1 &f = OpenWithExamples(info);
        const QStringList folders = TProjectFiles::ExampleFolderNames();
        for (int language = 0; language < 3; ++language) {
            SCOPED_TRACE(folders[language].toStdString());
            const QDir folder(ProgramFolder() + folders[language]);
            QStringList projects = folder.entryList({QStringLiteral("*.prj")}, QDir::Files);
            projects.sort();
            ASSERT_GE(projects.size(), 6);
            // 1: gates, 4: macro.
            for (const QString &project : {projects[0], projects[3]}) {
                SCOPED_TRACE(project.toStdString());
                ASSERT_TRUE(f.OpenProjectFile(folder.filePath(project)));
                std::vector<TIOBauteil *> leds = ComponentsOf(f, QStringLiteral("TBTLed"));
                ASSERT_EQ(leds.size(), 3u);
                std::sort(leds.begin(), leds.end(),
                          [](auto *a, auto *b) { return a->FrontElement->x() < b->FrontElement->x(); });
                const std::vector<const TBeschriftung *> texts = PanelTexts(f);
                ASSERT_EQ(texts.size(), 3u);
                for (size_t k = 0; k < 3; ++k) {
                    const QRect led = leds[k]->FrontElement->geometry();
                    const QRect text = texts[k]->geometry();
                    EXPECT_EQ(texts[k]->Text(), QStringLiteral("LED %1").arg(k + 1));
                    EXPECT_EQ(texts[k]->Alignment, 2) << "centred";
                    EXPECT_LE(std::abs(text.center().x() - led.center().x()), 1) << k;
                    EXPECT_GT(text.top(), led.bottom()) << k;
                    EXPECT_LT(text.top(), led.bottom() + 12) << k;
                }
            }
            // The macro example: its two dividers' pins.
            ASSERT_TRUE(f.OpenProjectFile(folder.filePath(projects[3])));
            const std::vector<TIOBauteil *> macros = ComponentsOf(f, QStringLiteral("TMakro"));
            ASSERT_EQ(macros.size(), 2u);
            for (TIOBauteil *macro : macros) {
                QStringList labels;
                for (const auto &o : static_cast<TMakro *>(macro)->InnerSheet()->Objects())
                    if (const auto *pin = dynamic_cast<const TBTPin *>(o.get()))
                        labels << pin->PinLabel;
                EXPECT_EQ(labels, QStringList({QString::fromLatin1(pinLabels[language].first),
                                               QString::fromLatin1(pinLabels[language].second)}));
            }
        }
        ExpectNoMessage();
    }

    // The text example (release 4.0): "Hallo" has the length 5.
    TForm1 &f = OpenWithExamples(Release::Release40());
    ASSERT_TRUE(OpenExample(f, ExampleProjects::OfInstalledProgram().at(6)));
    auto *field = qobject_cast<TFP_Str_Edit *>(ComponentsOf(f, QStringLiteral("TBTStrEdit")).at(0)->FrontElement);
    auto *length = dynamic_cast<TNumDisplay *>(ComponentsOf(f, QStringLiteral("TBTNumDisplay")).at(0)->FrontElement);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(length, nullptr);
    ASSERT_TRUE(Start(f));
    field->Edit()->setFocus();
    field->Edit()->clear();
    QTest::keyClicks(field->Edit(), QStringLiteral("Hallo"));
    QTest::keyClick(field->Edit(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return length->ShownText().trimmed() == QStringLiteral("5"); }, 5000))
        << length->ShownText().toStdString();
    EXPECT_TRUE(length->ShownUnit().isEmpty());
    f.Simulation().PanelStopRequest();
    ExpectNoMessage();
}

// The control loop's recorder shows the actual value's rise as a run draws
// it: from 0 to nine tenths of its end value (5 with release 4.0's PI
// controller, 10/3 with release 3.0's P controller) the whole curve lies in
// the recorder's window and range, and the window spans three times that
// rise, so that it stays in sight a while.
TEST_F(ExampleProjectsTest, TheControlLoopsRecorderShowsTheRiseOfTheActualValue)
{
    const std::pair<ReleaseInfo, double> loops[] = {{Release::Release40(), 5.0}, {Release::Release30(), 10.0 / 3}};
    for (const auto &[info, end] : loops) {
        SCOPED_TRACE(info.title.toStdString());
        TForm1 &f = OpenWithExamples(info);
        ASSERT_TRUE(OpenExample(f, ExampleProjects::OfInstalledProgram().at(2)));
        TIOBauteil *component = ComponentsOf(f, QStringLiteral("TBTGraf")).at(0);
        auto *recorder = dynamic_cast<TFPGraf *>(component->FrontElement);
        ASSERT_NE(recorder, nullptr);
        // The channel the actual value is wired to (inputs 2 to 5).
        int c = -1;
        for (int channel = 0; channel < 4 && c < 0; ++channel)
            if (component->Input(2 + channel).Connected)
                c = channel;
        ASSERT_GE(c, 0);
        const auto highest = [&] {
            double high = 0;
            for (int k = 0; k < recorder->PointCount(c); ++k)
                high = std::max(high, recorder->PointValue(c, k));
            return high;
        };
        ASSERT_TRUE(Start(f));
        ASSERT_TRUE(QTest::qWaitFor([&] { return highest() >= 0.9 * end; }, 20000)) << highest();
        int risen = 0;
        while (recorder->PointValue(c, risen) < 0.9 * end)
            ++risen;
        // A few samples more: the window follows the samples a few at a time.
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorder->PointCount(c) > risen + 10; }, 5000));
        const int n = recorder->PointCount(c);
        const double start = recorder->PointTime(c, 0);
        const double rise = recorder->PointTime(c, risen) - start;
        const ChartRange &shown = recorder->Panel().Graf()->Range();
        SCOPED_TRACE(QStringLiteral("window %1..%2 s, %3..%4; %5 points, nine tenths after %6 s")
                         .arg(double(shown.xMin))
                         .arg(double(shown.xMax))
                         .arg(double(shown.yMin))
                         .arg(double(shown.yMax))
                         .arg(n)
                         .arg(rise)
                         .toStdString());
        EXPECT_LT(recorder->PointValue(c, 0), 0.05 * end) << "the rise starts at 0";
        EXPECT_LE(shown.xMin, start);
        EXPECT_GE(shown.xMax, recorder->PointTime(c, risen));
        EXPECT_LE(shown.yMin, 0);
        EXPECT_GE(shown.yMax, end);
        EXPECT_LE(shown.yMax, 2 * end) << "the curve fills the range";
        EXPECT_GE(shown.xMax - shown.xMin, 3 * rise);
        // (A stop clears the recorder for the next run.)
        f.Simulation().PanelStopRequest();
    }
    ExpectNoMessage();
}

// The data recorder writes the file its text names, as it is spelled: the
// name between the quotes is the one in the folder the text names.
TEST_F(ExampleProjectsTest, TheDataRecorderWritesTheFileItsTextNames)
{
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.title.toStdString());
        TForm1 &f = OpenWithExamples(info);
        const ExampleProject example = ExampleProjects::OfInstalledProgram().at(5);
        const QRegularExpressionMatch quoted =
            QRegularExpression(QStringLiteral("\"([^\"]+\\.[A-Za-z]+)\"")).match(example.label().join(u' '));
        ASSERT_TRUE(quoted.hasMatch());
        const QString named = quoted.captured(1);
        const QDir folder(DataFiles::RecordingFolder());
        ASSERT_TRUE(OpenExample(f, example));
        ASSERT_TRUE(Start(f));
        const auto written = [&] {
            return folder.entryList({QFileInfo(named).completeBaseName() + QStringLiteral("*")}, QDir::Files);
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return !written().isEmpty(); }, 5000));
        f.Simulation().PanelStopRequest();
        EXPECT_EQ(written(), QStringList{named}) << folder.path().toStdString();
        ExpectNoMessage();
    }
}

} // namespace
