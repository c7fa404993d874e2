// A built program's notes on a desktop with a window manager: the note its
// start tells about a copy beside "comp.mod" shows over the front panel,
// the program's only window, where its user reads it without moving the
// panel, and stays there while the run goes on.
#include "app/BuiltProgramNotes.h"
#include "core/files/CutShortSave.h"
#include "support/DesktopSession.h"
#include <QScreen>

namespace {

using testsupport::DesktopSession;

// Only a desktop that never settles waits this long.
constexpr int kNotesSettleMs = 20000;

class BuiltProgramNotesDesktopTest : public BuiltProgramNotes {};

TEST_F(BuiltProgramNotesDesktopTest, TheStartNoteAboutACopyBesideTheContainerShowsOverThePanel)
{
    ZEN_NEEDS_DESKTOP();
    const QString target = Target();
    ASSERT_NO_FATAL_FAILURE(BuildProgram(target));
    ASSERT_TRUE(SaveFile::WriteBytes(CopyBesideContainer(), "old bytes").ok);
    const QString openNote = BoxText(CutShortSave::OpenNote(Container()));

    // The note stands until the test has looked at it.
    bool looked = false;
    WatchBoxes([&looked](QMessageBox &) { return looked; });
    CreateBuilt(target);
    ASSERT_TRUE(form->FormShow());
    ASSERT_TRUE(form->Simulation().SimulationRunning());
    TFrontplatte *panel = form->FrontPanel();
    ASSERT_NE(panel, nullptr);
    const auto bothFramed = [&] {
        return current && current->isVisible() && DesktopSession::Framed(*current) && panel->isVisible() &&
               DesktopSession::Framed(*panel);
    };
    ASSERT_TRUE(QTest::qWaitFor(bothFramed, kNotesSettleMs)) << "the note or the panel did not come up";
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text, openNote);
    EXPECT_FALSE(seen[0].modal) << "the start's note holds the run";

    // Over the panel, and it stays there while the run goes on (the panel
    // comes up, is placed and shown again as the run starts).
    QElapsedTimer since;
    since.start();
    int above = 0;
    int below = 0;
    while (since.elapsed() < 1500) {
        QTest::qWait(50);
        ++(DesktopSession::StackedAbove(*current, *panel) ? above : below);
    }
    EXPECT_EQ(below, 0) << "the note lay under the panel " << below << " of " << above + below << " times";
    EXPECT_TRUE(DesktopSession::StackedAbove(*current, *panel));
    // The user brings the panel to the front: the note comes with it.
    panel->raise();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isActiveWindow(); }, kNotesSettleMs));
    // The window manager has raised it (and stacked the note anew).
    ASSERT_TRUE(DesktopSession::CaughtUp());
    EXPECT_TRUE(DesktopSession::StackedAbove(*current, *panel)) << "the panel brought to the front covers the note";
    // Whole on the screen.
    const QRect screen = panel->screen()->geometry();
    EXPECT_TRUE(screen.contains(DesktopSession::FrameOnDesktop(*current)));
    EXPECT_TRUE(form->Simulation().SimulationRunning());

    looked = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !current; }, kNotesSettleMs));
    EXPECT_TRUE(seen[0].runningWhenAnswered);
    bool closed = false;
    QObject::connect(form.get(), &TForm1::Closed, [&closed] { closed = true; });
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, kNotesSettleMs));
    watch.stop();
}

} // namespace
