// A built program whose "comp.mod" has a copy beside it that a cut-short
// save left tells where the copy lies, as the editor tells a project's copy:
// at its start, beside its run (a box that holds nothing), and at its save
// at close, over its panel before the panel goes.
#include "MainWindowSupport.h"
#include "core/files/CutShortSave.h"
#include "core/builder/StandAloneBuilder.h"
#include "core/files/SaveFile.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/Frontpl.h"
#include "support/MessageBoxes.h"
#include "support/TestSupport.h"
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

namespace {

// A text as a message box shows it: CR line breaks become line feeds.
QString AsShown(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

class BuiltProgramNotesTest : public MainWindowTest {
protected:
    // Builds the editor's project, its panel saved back at close, one step
    // a millisecond, as the program "plant" into `target` (a script stands
    // in for the program file).
    void BuildProgram(const QString &target)
    {
        TForm1 &f = Open(1);
        PlaceTwoGates(f);
        TFrontPanelWindowRecord r = f.FrontPanel()->Record();
        r.DlgBtn = true;
        r.AutoSave = true;
        f.FrontPanel()->ApplyRecord(r);
        f.Simulation().FastSpeed = false;
        ASSERT_TRUE(f.Simulation().WriteSpeedSetting());
        TStandAloneBuilder::Sources sources;
        sources.executablePath = elsewhere.filePath(QStringLiteral("fake-program"));
        ASSERT_TRUE(SaveFile::WriteBytes(sources.executablePath, "#!/bin/sh\n").ok);
        sources.programFolder = ProgramFolder();
        sources.editorName = QStringLiteral("zentrova40");
        sources.panelFiles = [&f](TStandAloneBuilder &b, const QString &folder) { f.BuildPanelFiles(b, folder); };
        TStandAloneBuilder builder(f.Files(), sources);
        ASSERT_TRUE(builder.Build(target, QStringLiteral("plant")));
        EXPECT_FALSE(builder.HadErrors()) << builder.StatusLines().join(QLatin1Char('\n')).toStdString();
        form.reset();
    }

    struct Seen {
        QString text;
        bool modal = false;
        bool running = false;
        bool panelShown = false;
        // The run went on while the box stood.
        bool runningWhenAnswered = false;
    };

    // Every box as its user meets it: one that holds the program is
    // answered at once, one beside the run after a while of the run.
    void WatchBoxes()
    {
        QObject::connect(&watch, &QTimer::timeout, [this] {
            QMessageBox *shown = testsupport::ShownMessageBox();
            if (!shown)
                return;
            if (shown != current) {
                current = shown;
                standing.start();
                const TFrontplatte *panel = form ? form->FrontPanel() : nullptr;
                seen << Seen{shown->text(), QApplication::activeModalWidget() != nullptr,
                             form && form->Simulation().SimulationRunning(), panel && panel->isVisible()};
            }
            if (!seen.last().modal && standing.elapsed() < 300)
                return;
            seen.last().runningWhenAnswered = form && form->Simulation().SimulationRunning();
            shown->button(QMessageBox::Ok)->click();
        });
        watch.start(5);
    }

    // The built program in `target`, made as its start makes it.
    void CreateBuilt(const QString &target)
    {
        TForm1::StartUp startUp;
        startUp.programFolder = target;
        startUp.executablePath = target + QStringLiteral("plant");
        startUp.splashMilliseconds = 0;
        form = std::make_unique<TForm1>(startUp);
    }

    // Starts the built program in `target` as its user does, and waits for
    // the boxes its start shows to be answered.
    void StartBuilt(const QString &target)
    {
        CreateBuilt(target);
        ASSERT_TRUE(MainState::StandAloneMode);
        ASSERT_TRUE(form->FormShow());
        ASSERT_TRUE(form->Simulation().SimulationRunning());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty() && !current; }, 5000));
        EXPECT_TRUE(form->Simulation().SimulationRunning());
    }

    QTemporaryDir elsewhere;
    QList<Seen> seen;
    QPointer<QMessageBox> current;
    QElapsedTimer standing;
    QTimer watch;
};

TEST_F(BuiltProgramNotesTest, ACopyBesideTheContainerIsToldAtTheStartAndAtTheSaveAtClose)
{
    const QString target = elsewhere.filePath(QStringLiteral("built")) + QLatin1Char('/');
    ASSERT_NO_FATAL_FAILURE(BuildProgram(target));
    const QString container = target + QStringLiteral("comp.mod");
    const QString copy = target + QStringLiteral(".comp.mod.backup-Ab12Cd");
    ASSERT_TRUE(SaveFile::WriteBytes(copy, "old bytes").ok);
    const QString openNote = CutShortSave::OpenNote(container);
    ASSERT_TRUE(openNote.contains(QDir::toNativeSeparators(copy))) << openNote.toStdString();

    WatchBoxes();
    ASSERT_NO_FATAL_FAILURE(StartBuilt(target));
    EXPECT_FALSE(seen[0].modal) << "the start's note holds the run";
    EXPECT_EQ(seen[0].text, AsShown(openNote));

    // The close stops the run and saves the project back into "comp.mod".
    bool closed = false;
    QObject::connect(form.get(), &TForm1::Closed, [&closed] { closed = true; });
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
    watch.stop();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_FALSE(seen[1].running);
    EXPECT_TRUE(seen[1].panelShown) << "the close's note came after the panel went";
    EXPECT_EQ(seen[1].text, AsShown(CutShortSave::SaveNote(container, CutShortSave::CopiesBeside(container),
                                                           CutShortSave::Told::OnSaveAndOpen)));
    EXPECT_EQ(testsupport::FileBytes(copy), QByteArray("old bytes"));
}

// A built program in a folder that takes no files says so at its start,
// as the editor does, but its start is its run's: the warning shows beside
// the run and holds nothing.
TEST_F(BuiltProgramNotesTest, AFolderThatTakesNoFilesIsToldBesideTheRun)
{
    const QString target = elsewhere.filePath(QStringLiteral("built")) + QLatin1Char('/');
    ASSERT_NO_FATAL_FAILURE(BuildProgram(target));
    // A file where the "Settings" folder belongs: nothing can be saved there.
    ASSERT_TRUE(QDir(target + QStringLiteral("Settings")).removeRecursively());
    ASSERT_TRUE(SaveFile::WriteBytes(target + QStringLiteral("Settings"), "").ok);

    // Its speed setting is not there to read: the run is a fast one, which
    // the start itself runs; the program is closed once the warning is
    // answered.
    WatchBoxes();
    bool closed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (seen.isEmpty() || current || !form->Simulation().SimulationRunning())
            return;
        closer.stop();
        QObject::connect(form.get(), &TForm1::Closed, [&closed] { closed = true; });
        form->close();
    });
    closer.start(5);
    CreateBuilt(target);
    form->FormShow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
    ASSERT_GE(seen.size(), 1);
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("Settings"))) << seen[0].text.toStdString();
    EXPECT_FALSE(seen[0].modal) << "the start's warning holds the run";
    EXPECT_TRUE(seen[0].runningWhenAnswered) << "the run waited for the start's warning";
    watch.stop();
}

} // namespace
