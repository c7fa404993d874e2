#pragma once
// A built program whose "comp.mod" a test builds from the editor's project
// and starts as its user does, in this process (its windows on the test's
// screen or desktop) or as a process of its own; every box its notes show
// is seen as the user meets it.
#include "MainWindowSupport.h"
#include "core/builder/StandAloneBuilder.h"
#include "core/files/SaveFile.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/Frontpl.h"
#include "support/MessageBoxes.h"
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// A text as a message box shows it: CR line breaks become line feeds.
inline QString BoxText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

class BuiltProgramNotes : public MainWindowTest {
protected:
    // Builds the editor's project, its panel saved back at close, one step
    // a millisecond, as the program "plant" into `target`; `executable` is
    // the program file the build copies (a script stands in for it where
    // the test starts the program in this process). `place` adds what the
    // test needs to the two gates.
    void BuildProgram(const QString &target, const QString &executable = {},
                      const std::function<void(TForm1 &)> &place = {})
    {
        TForm1 &f = Open(1);
        PlaceTwoGates(f);
        if (place)
            place(f);
        TFrontPanelWindowRecord r = f.FrontPanel()->Record();
        r.DlgBtn = true;
        r.AutoSave = true;
        f.FrontPanel()->ApplyRecord(r);
        f.Simulation().FastSpeed = false;
        ASSERT_TRUE(f.Simulation().WriteSpeedSetting());
        TStandAloneBuilder::Sources sources;
        sources.executablePath = executable;
        if (executable.isEmpty()) {
            sources.executablePath = elsewhere.filePath(QStringLiteral("fake-program"));
            ASSERT_TRUE(SaveFile::WriteBytes(sources.executablePath, "#!/bin/sh\n").ok);
        }
        sources.programFolder = ProgramFolder();
        sources.editorName = QStringLiteral("zentrova40");
        sources.panelFiles = [&f](TStandAloneBuilder &b, const QString &folder) { f.BuildPanelFiles(b, folder); };
        TStandAloneBuilder builder(f.Files(), sources);
        ASSERT_TRUE(builder.Build(target, QStringLiteral("plant")));
        EXPECT_FALSE(builder.HadErrors()) << builder.StatusLines().join(QLatin1Char('\n')).toStdString();
        form.reset();
    }

    // The folder of the built program, and a copy an earlier save of its
    // "comp.mod" cut short left beside it.
    QString Target() const { return elsewhere.filePath(QStringLiteral("built")) + QLatin1Char('/'); }
    QString Container() const { return Target() + QStringLiteral("comp.mod"); }
    QString CopyBesideContainer() const { return Target() + QStringLiteral(".comp.mod.backup-Ab12Cd"); }

    struct Seen {
        QString text;
        bool modal = false;
        bool running = false;
        bool panelShown = false;
        // The run went on while the box stood.
        bool runningWhenAnswered = false;
    };

    // Every box as its user meets it: one that holds the program is
    // answered at once, one beside the run after a while of the run, or
    // once `answerNow` says so.
    void WatchBoxes(std::function<bool(QMessageBox &)> answerNow = {})
    {
        QObject::connect(&watch, &QTimer::timeout, [this, answerNow] {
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
            if (!seen.last().modal && (answerNow ? !answerNow(*shown) : standing.elapsed() < 300))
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
