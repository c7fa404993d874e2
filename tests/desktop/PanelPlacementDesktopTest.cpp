// The front panel window of both programs on a desktop with a window
// manager (1600 x 1000, and 1280 x 1024 in the entry test_desktop_1280x1024),
// placed where it hides none of what the user came to read: an example's
// panel lies beside its circuit and its explanation text, at the same place
// whether the example is opened first, with "Examples..." after another
// project, or from the recent files, with the program's window as the test
// sets it, maximised as a user has it, and not maximised at the size it
// has before the user gives it one (where the circuit, fitted to the whole
// view, leaves no free place, it is fitted beside the panel, which may
// reach out of a small view); a new project's panel that a run brings up
// hides none of the placed components. Pictures of the panel beside a
// circuit go to the screenshots.
#include "core/model/Textlabel.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "core/simulation/SimulationControl.h"
#include "core/widgets/WindowPlacement.h"
#include "frontpanel/widgets/Frontpl.h"
#include "release3/widgets/ProgramWindow.h"
#include "support/DesktopSession.h"
#include "support/FileDialogAnswer.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// Only a desktop that never settles waits this long.
constexpr int kPanelSettleMs = 20000;

using testsupport::DesktopSession;

QString RectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// An example of a program in a language, and another one opened besides.
struct ExampleCase {
    ReleaseInfo info;
    int language;
    const char *example;
    const char *other;
};

class PanelPlacementDesktopTest : public ProgramDialogsTest {
protected:
    // How the program's window is shown: where the test puts it, at the
    // size it has before the user gave it one (not maximised), or
    // maximised as a user has it.
    enum class Shape { Placed, DesignSize, Maximised };

    // The program in `language`, framed and active, its examples (those the
    // build wrote beside it) in its program folder.
    TForm1 &Start(const ReleaseInfo &info, int language, Shape shape = Shape::Placed)
    {
        const QString built = QCoreApplication::applicationDirPath() +
                              (testsupport::IsRelease30(info) ? QStringLiteral("/../bin30/") : QStringLiteral("/../bin/"));
        for (const QString &name : TProjectFiles::ExampleFolderNames()) {
            QDir(ProgramFolder() + name).removeRecursively();
            QDir().mkpath(ProgramFolder() + name);
            const QDir examples(built + name);
            EXPECT_TRUE(examples.exists()) << examples.path().toStdString();
            for (const QString &file : examples.entryList(QDir::Files))
                EXPECT_TRUE(QFile::copy(examples.filePath(file), ProgramFolder() + name + QLatin1Char('/') + file));
        }
        TForm1 &f = OpenWithDialogs(info, language);
        AnswerMessageBoxes(QMessageBox::No, &messages);
        if (shape == Shape::Maximised) {
            f.showMaximized();
        } else if (shape == Shape::DesignSize) {
            f.showNormal();
            f.setGeometry(QRect(QPoint(40, 40), TForm1::kDesignSize));
        } else {
            f.showNormal();
            f.setGeometry(60, 60, 1300, 850);
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f, kPanelSettleMs));
        f.raise();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f, kPanelSettleMs));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return DesktopSession::Framed(f) && f.isMaximized() == (shape == Shape::Maximised); },
            kPanelSettleMs));
        // The sheet view takes the window's final size.
        QApplication::processEvents();
        return f;
    }

    // The panel shown and framed where it lies.
    static QRect PanelSettled(TForm1 &f)
    {
        TFrontplatte &panel = *f.FrontPanel();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return panel.isVisible() && panel.windowHandle()->isExposed() && DesktopSession::Framed(panel); },
            kPanelSettleMs));
        QApplication::processEvents();
        return DesktopSession::FrameOnDesktop(panel);
    }

    // Where the objects of the shown sheet that `wanted` picks lie on the
    // desktop, as far as the view shows them.
    template <typename Wanted>
    static QList<QRect> OnDesktop(TForm1 &f, Wanted wanted)
    {
        const QWidget &view = *f.PlatineScrollbox->viewport();
        QList<QRect> found;
        for (const auto &object : f.CurrentSheet->Objects())
            if (wanted(*object))
                if (const QRect r = f.CurrentSheet->DeviceBounds(*object).intersected(view.rect()); !r.isEmpty())
                    found.append(r.translated(view.mapToGlobal(QPoint(0, 0))));
        return found;
    }

    static void ExpectHidesNone(const QRect &panel, const QList<QRect> &shown, const char *what)
    {
        EXPECT_FALSE(shown.isEmpty()) << what;
        for (const QRect &r : shown)
            EXPECT_FALSE(panel.intersects(r)) << "the panel at " << RectText(panel).toStdString() << " hides " << what
                                              << " at " << RectText(r).toStdString();
    }

    QStringList messages;
};

} // namespace

TEST_F(PanelPlacementDesktopTest, AnExamplesPanelLiesBesideItsTextWhateverWasOpenBefore)
{
    ZEN_NEEDS_DESKTOP();
    const ExampleCase cases[] = {
        {Release::Release40(), 2, "4 Macro.prj", "1 Portes et horloge.prj"},
        {Release::Release30(), 0, "3 Regelkreis.prj", "1 Gatter und Takt.prj"},
    };
    for (const ExampleCase &c : cases) {
        SCOPED_TRACE(c.example);
        TForm1 &f = Start(c.info, c.language);
        const QString folder = f.Files().ExamplesFolder();
        const QString example = QDir(folder).filePath(QString::fromUtf8(c.example));
        const QString before = QDir(folder).filePath(QString::fromUtf8(c.other));
        const auto texts = [](const TBauteil &o) { return dynamic_cast<const TText *>(&o) != nullptr; };

        ASSERT_TRUE(f.OpenProjectFile(example));
        const QRect first = PanelSettled(f);
        ExpectHidesNone(first, OnDesktop(f, texts), "the example's text");

        const std::pair<const char *, std::function<void()>> ways[] = {
            {"Examples... after another project",
             [&] {
                 testsupport::AnswerNextFileDialog(answers.get(), example);
                 f.Act.Examples->trigger();
             }},
            // The file before it is the latest of the recent files.
            {"the recent files after another project", [&] { f.Act.History[1]->trigger(); }},
        };
        for (const auto &[way, open] : ways) {
            SCOPED_TRACE(way);
            ASSERT_TRUE(f.OpenProjectFile(before));
            PanelSettled(f);
            open();
            ASSERT_EQ(QFileInfo(f.Files().ProjectFileName()).fileName(), QString::fromUtf8(c.example));
            const QRect again = PanelSettled(f);
            EXPECT_EQ(again, first) << RectText(again).toStdString() << ", opened first at "
                                    << RectText(first).toStdString();
            ExpectHidesNone(again, OnDesktop(f, texts), "the example's text");
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        form.reset();
    }
}

// The window manager answers the program's requests in turn, and on a
// busy desktop late: a report of the panel's earlier place may come after
// the program asked for another one (a project opened while the panel
// still moved for the one before). Such a report does not keep the panel
// from the place of the project opened next, though the program then
// believes it lies there already.
TEST_F(PanelPlacementDesktopTest, ALateReportOfThePanelsEarlierPlaceDoesNotKeepItFromItsNext)
{
    ZEN_NEEDS_DESKTOP();
    TForm1 &f = Start(Release::Release40(), 2);
    TFrontplatte &panel = *f.FrontPanel();
    const QString folder = f.Files().ExamplesFolder();
    const QString example = QDir(folder).filePath(QStringLiteral("4 Macro.prj"));
    ASSERT_TRUE(f.OpenProjectFile(example));
    const QRect first = PanelSettled(f);
    const QRect firstClient = panel.geometry();
    ASSERT_TRUE(f.OpenProjectFile(QDir(folder).filePath(QStringLiteral("1 Portes et horloge.prj"))));
    const QRect other = PanelSettled(f);
    ASSERT_NE(other, first) << "the two examples' panels lie at one place";
    // The late report of the example's place, taken in before the example
    // opens again.
    ASSERT_TRUE(DesktopSession::ReportLate(panel, firstClient));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.geometry() == firstClient; }, kPanelSettleMs));
    ASSERT_TRUE(f.OpenProjectFile(example));
    const QRect again = PanelSettled(f);
    EXPECT_EQ(again, first) << RectText(again).toStdString() << ", opened first at " << RectText(first).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// With the program's window maximised, as a user has it, an example's panel
// hides none of its circuit and text, on a 1600 x 1000 screen as on a
// 1280 x 1024 one (the circuit may have to be fitted beside it), and lies at
// the same place whether the example is the first thing a program started
// anew opens, from the recent files, before the window manager framed any
// window of it, or is opened with "Examples..." after another project.
TEST_F(PanelPlacementDesktopTest, OnAMaximisedWindowAnExamplesPanelHidesNoneOfItsCircuit)
{
    ZEN_NEEDS_DESKTOP();
    const ExampleCase cases[] = {
        {Release::Release40(), 1, "6 Data recorder.prj", "1 Gates and clock.prj"},
        {Release::Release40(), 1, "1 Gates and clock.prj", "6 Data recorder.prj"},
        {Release::Release30(), 0, "6 Messwert-Rekorder.prj", "1 Gatter und Takt.prj"},
        {Release::Release30(), 0, "1 Gatter und Takt.prj", "6 Messwert-Rekorder.prj"},
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    SCOPED_TRACE(RectText(screen).toStdString());
    for (const ExampleCase &c : cases) {
        SCOPED_TRACE(c.example);
        QString example;
        {
            // Opened once, the example is the latest of the recent files
            // when the program starts again.
            TForm1 &f = Start(c.info, c.language, Shape::Maximised);
            example = QDir(f.Files().ExamplesFolder()).filePath(QString::fromUtf8(c.example));
            ASSERT_TRUE(f.OpenProjectFile(example));
            PanelSettled(f);
            ASSERT_TRUE(f.close());
            form.reset();
        }
        TForm1 &f = Start(c.info, c.language, Shape::Maximised);
        // A program started anew has seen no frame yet: the panel is the
        // first window it places.
        WindowPlacement::ForgetFrames();
        const auto all = [](const TBauteil &) { return true; };
        f.Act.History[0]->trigger();
        ASSERT_EQ(QFileInfo(f.Files().ProjectFileName()).fileName(), QString::fromUtf8(c.example));
        const QRect first = PanelSettled(f);
        ExpectHidesNone(first, OnDesktop(f, all), "the example's circuit and text");

        ASSERT_TRUE(f.OpenProjectFile(QDir(f.Files().ExamplesFolder()).filePath(QString::fromUtf8(c.other))));
        PanelSettled(f);
        testsupport::AnswerNextFileDialog(answers.get(), example);
        f.Act.Examples->trigger();
        ASSERT_EQ(QFileInfo(f.Files().ProjectFileName()).fileName(), QString::fromUtf8(c.example));
        const QRect again = PanelSettled(f);
        EXPECT_EQ(again, first) << "by Examples... at " << RectText(again).toStdString()
                                << ", from the recent files at " << RectText(first).toStdString();
        ExpectHidesNone(again, OnDesktop(f, all), "the example's circuit and text");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        form.reset();
    }
}

// With the program's window not maximised, at the size it has before the
// user gives it one, an example's panel hides none of its circuit and text
// either: on a 1280 x 1024 screen the panel of "6 Messwert-Rekorder" found
// no free place on the screen and lay over ND1 and its wire.
TEST_F(PanelPlacementDesktopTest, OnAWindowNotMaximisedAnExamplesPanelHidesNoneOfItsCircuit)
{
    ZEN_NEEDS_DESKTOP();
    const ExampleCase cases[] = {
        {Release::Release30(), 0, "6 Messwert-Rekorder.prj", "1 Gatter und Takt.prj"},
        {Release::Release40(), 1, "6 Data recorder.prj", "1 Gates and clock.prj"},
        {Release::Release40(), 2, "4 Macro.prj", "1 Portes et horloge.prj"},
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    SCOPED_TRACE(RectText(screen).toStdString());
    for (const ExampleCase &c : cases) {
        SCOPED_TRACE(c.example);
        TForm1 &f = Start(c.info, c.language, Shape::DesignSize);
        const QString folder = f.Files().ExamplesFolder();
        const auto all = [](const TBauteil &) { return true; };
        ASSERT_TRUE(f.OpenProjectFile(QDir(folder).filePath(QString::fromUtf8(c.example))));
        const QRect first = PanelSettled(f);
        ExpectHidesNone(first, OnDesktop(f, all), "the example's circuit and text");
        const QString shot = QStringLiteral(ZEN_SCREENSHOT_DIR "/panel_beside_%1_%2x%3.png")
                                 .arg(QFileInfo(QString::fromUtf8(c.example)).completeBaseName())
                                 .arg(screen.width())
                                 .arg(screen.height());
        QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(shot)) << shot.toStdString();

        // Opened again after another project, it lies where it lay.
        ASSERT_TRUE(f.OpenProjectFile(QDir(folder).filePath(QString::fromUtf8(c.other))));
        PanelSettled(f);
        ASSERT_TRUE(f.OpenProjectFile(QDir(folder).filePath(QString::fromUtf8(c.example))));
        const QRect again = PanelSettled(f);
        EXPECT_EQ(again, first) << RectText(again).toStdString() << ", opened first at "
                                << RectText(first).toStdString();
        ExpectHidesNone(again, OnDesktop(f, all), "the example's circuit and text");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        form.reset();
    }
}

// The panel of a new project is first shown by the run: it comes up beside
// the components, not over those placed where it would have opened.
TEST_F(PanelPlacementDesktopTest, ANewProjectsPanelShownByARunHidesNoneOfTheCircuit)
{
    ZEN_NEEDS_DESKTOP();
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.title.toStdString());
        TForm1 &f = Start(info, 0);
        TFrontplatte &panel = *f.FrontPanel();
        ASSERT_FALSE(panel.isVisible());
        // Components where the panel's window would open, and one beside it.
        QWidget *view = f.PlatineScrollbox->viewport();
        const QRect opensAt = panel.frameGeometry().intersected(
            QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).adjusted(40, 40, -40, -40));
        ASSERT_FALSE(opensAt.isEmpty()) << RectText(panel.frameGeometry()).toStdString();
        for (const QPoint &at : {opensAt.center(), opensAt.topLeft(), opensAt.bottomRight()})
            ASSERT_TRUE(PlaceWithTheMouse(f, QStringLiteral("TBTOr"), view->mapFromGlobal(at)));
        f.Simulation().FastSpeed = false;
        f.Simulation().StartSimulation();
        ASSERT_TRUE(f.Simulation().SimulationRunning());
        const QRect shown = PanelSettled(f);
        ExpectHidesNone(shown, OnDesktop(f, [](const TBauteil &o) { return o.ClassName() == QLatin1String("TBTOr"); }),
                        "a placed component");
        f.Simulation().SB_StopClick();
        form.reset();
    }
}
