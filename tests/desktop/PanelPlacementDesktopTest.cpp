// The front panel window of both programs on a desktop with a window
// manager (1600 x 1000), placed where it hides none of what the user came
// to read: an example's panel lies beside its circuit and its explanation
// text, at the same place whether the example is opened first, with
// "Examples..." after another project, or from the recent files; a new
// project's panel that a run brings up hides none of the placed components.
#include "core/model/Textlabel.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/Frontpl.h"
#include "release3/widgets/ProgramWindow.h"
#include "support/DesktopSession.h"
#include "support/FileDialogAnswer.h"
#include <QAction>
#include <QDir>
#include <QFile>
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

class PanelPlacementDesktopTest : public ProgramDialogsTest {
protected:
    // The program in `language`, framed and active, its examples (those the
    // build wrote beside it) in its program folder.
    TForm1 &Start(const ReleaseInfo &info, int language)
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
        f.setGeometry(60, 60, 1300, 850);
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f, kPanelSettleMs));
        f.raise();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f, kPanelSettleMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopSession::Framed(f); }, kPanelSettleMs));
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
    struct Case {
        ReleaseInfo info;
        int language;
        const char *example;
        const char *before;
    };
    const Case cases[] = {
        {Release::Release40(), 2, "4 Macro.prj", "1 Portes et horloge.prj"},
        {Release::Release30(), 0, "3 Regelkreis.prj", "1 Gatter und Takt.prj"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.example);
        TForm1 &f = Start(c.info, c.language);
        const QString folder = f.Files().ExamplesFolder();
        const QString example = QDir(folder).filePath(QString::fromUtf8(c.example));
        const QString before = QDir(folder).filePath(QString::fromUtf8(c.before));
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
