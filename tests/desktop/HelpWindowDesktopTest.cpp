// The help window of both programs on a desktop with a window manager, as
// a user meets it: with the help made from the topics the programs ship,
// F1 on a placed component opens it at the component's topic, in the
// program's language, framed and wholly on the screen. Each is
// photographed with its frame into build/screenshots/help-<program>-<language>.png.
// Asked for while minimised, it comes back restored and in front; asked
// from a dialog, it lies beside it, and neither it open nor minimised keeps
// the user's clicks and keys from the dialog or, once that is closed, from
// the main window (build/screenshots/help-beside-dialog-<program>.png).
#include "app/ProgramHelpSupport.h"
#include "help/HelpBook.h"
#include "help/widgets/HelpWindow.h"
#include "core/model/ComponentDialogs.h"
#include "core/widgets/DLG_Stueckliste.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "support/DesktopSession.h"
#include "support/DialogWalk.h"
#include "props/HelpButton.h"
#include <QDir>
#include <QGuiApplication>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <iostream>

namespace {

// Only a desktop that never settles waits this long.
constexpr int kHelpSettleMs = 20000;

using testsupport::DesktopSession;

class HelpWindowDesktopTest : public ProgramHelpTest {
protected:
    // The program's window, framed and active, with the small help.
    TForm1 &Start(const ReleaseInfo &info)
    {
        TForm1 &f = OpenIn(info, 0);
        f.setGeometry(60, 80, 1100, 760);
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f, kHelpSettleMs));
        Activate(f);
        return f;
    }

    // The program with a component of the class placed.
    TIOBauteil *StartWith(const ReleaseInfo &info, const QString &className)
    {
        TForm1 &f = Start(info);
        return PlaceWithTheMouse(f, className, QPoint(300, 250));
    }

    // The program with the component whose dialog asks for help placed.
    TIOBauteil *StartWithDialogComponent(const ReleaseInfo &info)
    {
        return StartWith(info, testsupport::IsRelease30(info) ? QStringLiteral("TBTLed") : QStringLiteral("TBTMath"));
    }

    // `body` in each program, started with a component of `className`
    // placed (empty: the one whose dialog asks for help); the help is
    // closed and the program ended after each.
    void InEachProgram(const QString &className, const std::function<void(const ReleaseInfo &, TIOBauteil *)> &body)
    {
        MakeHelp();
        for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
            SCOPED_TRACE(info.title.toStdString());
            TIOBauteil *component = className.isEmpty() ? StartWithDialogComponent(info) : StartWith(info, className);
            if (component)
                body(info, component);
            else
                ADD_FAILURE() << "the component was not placed";
            HelpViewer::Close();
            form.reset();
        }
    }

    static void Activate(QWidget &window)
    {
        window.raise();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, kHelpSettleMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopSession::Framed(window); }, kHelpSettleMs));
    }

    // F1 as the user presses it, in the active window.
    static void PressF1() { EXPECT_TRUE(DesktopSession::Xdo({"key", "F1"})); }

    // The help window restored, framed, on top where it lies and active.
    static bool HelpInFront()
    {
        const THelpWindow *w = HelpViewer::Window();
        return w && w->isVisible() && !w->isMinimized() && w->windowHandle()->isExposed() &&
               DesktopSession::Framed(*w) && QApplication::topLevelAt(w->geometry().center()) == w &&
               w->isActiveWindow();
    }

    // Minimised as the user does it, through the window manager.
    static void Minimise(THelpWindow &w)
    {
        ASSERT_TRUE(DesktopSession::Xdo({"windowminimize", QString::number(w.winId())}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMinimized() && !w.windowHandle()->isExposed(); }, kHelpSettleMs));
    }

    // A click (or `clicks` in a row: a double click), through the X
    // server, on `widget` where it shows `at`.
    static bool ClickAt(const QWidget &widget, const QPoint &at, int clicks = 1)
    {
        const QPoint global = widget.mapToGlobal(at);
        return DesktopSession::Xdo({"mousemove", QString::number(global.x()), QString::number(global.y())}) &&
               QTest::qWaitFor([&] { return widget.mapFromGlobal(QCursor::pos()) == at; }, kHelpSettleMs) &&
               DesktopSession::Xdo({"click", "--repeat", QString::number(clicks), "1"});
    }

    // The dialog framed where the window manager put it, with the keyboard.
    static void Settled(QDialog &d)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d, kHelpSettleMs));
        Activate(d);
    }

    // The dialog (with its frame) photographed into the screenshots.
    static void Photograph(const QWidget &w, const QString &name)
    {
        const QString dir = QStringLiteral(ZEN_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        const QRect frame = DesktopSession::FrameOnDesktop(w);
        EXPECT_TRUE(w.screen()
                        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                        .save(QStringLiteral("%1/%2.png").arg(dir, name)));
    }
};

// The dialog of the component that asks for help: the math dialog in
// release 4.0, the LED's in release 3.0 (its panel element's).
void OpenDialogOf(const ReleaseInfo &info, TIOBauteil &component)
{
    if (testsupport::IsRelease30(info) && component.FrontElement)
        EditElementProperties(*component.FrontElement);
    else
        EditObjectProperties(component);
}

// A point of the sheet view no other window covers.
QPoint OpenPartOfView(const QWidget &view)
{
    for (const QPoint at : {QPoint(view.width() - 40, view.height() - 40), QPoint(40, 40),
                            QPoint(view.width() - 40, 40), QPoint(40, view.height() - 40)})
        if (QApplication::topLevelAt(view.mapToGlobal(at)) == view.window())
            return at;
    ADD_FAILURE() << "other windows cover the sheet";
    return QPoint(40, 40);
}

} // namespace

TEST_F(HelpWindowDesktopTest, F1OpensTheHelpWindowAtTheComponentsTopicInEachLanguage)
{
    ZEN_NEEDS_DESKTOP();
    for (const int program : {40, 30}) {
        const testsupport::MadeHelp help =
            testsupport::MakeHelp(QStringLiteral(ZEN_HELP_TOPICS_DIR), ProgramFolder(), program);
        ASSERT_EQ(help.exitCode, 0) << help.output.toStdString();
        const HelpBookReader::Result topics =
            HelpBookReader::Read(QStringLiteral(ZEN_HELP_TOPICS_DIR), program, QStringLiteral("help/topics/"));
        for (int language = 0; language < 3; ++language) {
            QString title;
            for (const HelpTopic &t : topics.topics[size_t(language)])
                if (t.classes.contains(QStringLiteral("TBTRSFF")))
                    title = t.title;
            ASSERT_FALSE(title.isEmpty());
            SCOPED_TRACE(std::to_string(program) + " " + std::to_string(language));
            const ReleaseInfo info = program == 30 ? Release::Release30() : Release::Release40();
            TForm1 &f = OpenIn(info, language);
            f.setGeometry(60, 80, 1100, 760);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, kHelpSettleMs));
            TIOBauteil *flipFlop = PlaceWithTheMouse(f, QStringLiteral("TBTRSFF"), QPoint(300, 250));
            ASSERT_TRUE(flipFlop);
            QTest::keyClick(f.PlatineScrollbox->viewport(), Qt::Key_F1);
            THelpWindow *w = HelpViewer::Window();
            ASSERT_TRUE(w);
            EXPECT_EQ(w->PageTitle(), title);
            // The contents show where the topic stands.
            QHelpContentModel *contents = w->Engine().contentModel();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !contents->isCreatingContents() && contents->rowCount() > 0; },
                                        kHelpSettleMs));
            w->ContentsView->expandAll();
            w->ShowTopic(flipFlop->HelpId, flipFlop->ClassName()); // selects it in the contents, now that they are there
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return w->windowHandle() && w->windowHandle()->isExposed() &&
                           DesktopSession::FrameOnDesktop(*w).top() < w->geometry().top();
                },
                kHelpSettleMs));
            const QRect frame = DesktopSession::FrameOnDesktop(*w);
            EXPECT_TRUE(w->screen()->availableGeometry().contains(frame));
            QApplication::processEvents();
            const QString dir = QStringLiteral(ZEN_SCREENSHOT_DIR);
            QDir().mkpath(dir);
            const QPixmap shot = w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            EXPECT_TRUE(shot.save(QStringLiteral("%1/help-%2-%3.png")
                                      .arg(dir)
                                      .arg(program)
                                      .arg(QStringList{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")}[language])));
            HelpViewer::Close();
        }
    }
}

// F1 in the main window, Help > Contents and F1 in a dialog each bring the
// minimised help back restored and in front, with the keyboard.
TEST_F(HelpWindowDesktopTest, AskedForWhileMinimisedTheHelpComesBackRestoredAndInFront)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    InEachProgram(QString(), [&](const ReleaseInfo &info, TIOBauteil *component) {
        TForm1 &f = *form;
        const std::pair<const char *, std::function<void()>> ways[] = {
            {"F1 in the main window",
             [&] {
                 Activate(f);
                 PressF1();
             }},
            {"Help > Contents", [&] { f.Act.HelpTopics->trigger(); }},
            {"F1 in a dialog",
             [&] {
                 EXPECT_TRUE(dialogwalk::WithDialog([&] { OpenDialogOf(info, *component); },
                                                    [&](QDialog &d) {
                                                        Activate(d);
                                                        PressF1();
                                                        EXPECT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs));
                                                        d.reject();
                                                    }));
             }},
        };
        for (const auto &[way, ask] : ways) {
            SCOPED_TRACE(way);
            f.Act.HelpTopics->trigger();
            THelpWindow *w = HelpViewer::Window();
            ASSERT_TRUE(w);
            ASSERT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs));
            Minimise(*w);
            ask();
            EXPECT_EQ(HelpViewer::Window(), w);
            EXPECT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs))
                << (w->isMinimized() ? "still minimised" : "behind or inactive");
        }
    });
}

// F1 in a dialog opens the help beside it, not over it. With the help open
// or minimised, a click in the dialog reaches it and Esc closes it; then
// the main window takes a click and F1 again.
TEST_F(HelpWindowDesktopTest, TheHelpBesideADialogLeavesTheDialogAndTheProgramTheirInput)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    InEachProgram(QString(), [&](const ReleaseInfo &info, TIOBauteil *component) {
        TForm1 &f = *form;
        for (const bool minimised : {false, true}) {
            SCOPED_TRACE(minimised ? "help minimised" : "help open");
            HelpViewer::Close();
            const bool shown = dialogwalk::WithDialog(
                [&] { OpenDialogOf(info, *component); },
                [&](QDialog &d) {
                    Activate(d);
                    PressF1();
                    ASSERT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs));
                    THelpWindow &help = *HelpViewer::Window();
                    const QRect helpFrame = DesktopSession::FrameOnDesktop(help);
                    const QRect dialogFrame = DesktopSession::FrameOnDesktop(d);
                    EXPECT_FALSE(helpFrame.intersects(dialogFrame));
                    EXPECT_TRUE(help.screen()->availableGeometry().contains(helpFrame));
                    if (minimised) {
                        Minimise(help);
                    } else {
                        const QString dir = QStringLiteral(ZEN_SCREENSHOT_DIR);
                        QDir().mkpath(dir);
                        const QRect both = helpFrame.united(dialogFrame);
                        EXPECT_TRUE(help.screen()
                                        ->grabWindow(0, both.x(), both.y(), both.width(), both.height())
                                        .save(QStringLiteral("%1/help-beside-dialog-%2.png")
                                                  .arg(dir, testsupport::IsRelease30(info) ? QStringLiteral("30")
                                                                                         : QStringLiteral("40"))));
                    }
                    // A click in the dialog: on its first text field, else
                    // beside its fields.
                    QLineEdit *field = nullptr;
                    for (QLineEdit *e : d.findChildren<QLineEdit *>())
                        if (!field && e->isVisible() && e->isEnabled())
                            field = e;
                    const QWidget &target = field ? static_cast<QWidget &>(*field) : d;
                    EXPECT_TRUE(ClickAt(target, field ? field->rect().center() : QPoint(2, d.height() / 2)));
                    EXPECT_TRUE(QTest::qWaitFor(
                        [&] { return d.isActiveWindow() && (!field || field->hasFocus()); }, kHelpSettleMs))
                        << "the click did not reach the dialog";
                    EXPECT_TRUE(DesktopSession::Xdo({"key", "Escape"}));
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, kHelpSettleMs))
                        << "Esc did not close the dialog";
                    if (d.isVisible())
                        d.reject();
                });
            ASSERT_TRUE(shown);
            // The main window takes a click on its sheet, and F1 there.
            QWidget *view = f.PlatineScrollbox->viewport();
            ASSERT_TRUE(ClickAt(*view, OpenPartOfView(*view)));
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.isActiveWindow(); }, kHelpSettleMs));
            PressF1();
            EXPECT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs));
        }
    });
}

// A click through the X server on a dialog's help button (in its button
// row, whatever the window manager draws in the title bar) opens the
// dialog's topic beside the dialog, in front.
TEST_F(HelpWindowDesktopTest, AClickOnADialogsHelpButtonOpensItsTopicBesideIt)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    InEachProgram(QStringLiteral("TBTTaktgeber"), [&](const ReleaseInfo &info, TIOBauteil *clock) {
        const bool shown = dialogwalk::WithDialog([&] { EditObjectProperties(*clock); }, [&](QDialog &d) {
            Settled(d);
            THelpButton *button = THelpButton::Of(d);
            ASSERT_TRUE(button && button->isVisible());
            EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
            Photograph(d, QStringLiteral("help-button-%1").arg(testsupport::IsRelease30(info) ? 30 : 40));
            EXPECT_TRUE(ClickAt(*button, button->rect().center()));
            EXPECT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs));
            THelpWindow *help = HelpViewer::Window();
            ASSERT_TRUE(help);
            EXPECT_EQ(help->PageTitle(), QStringLiteral("Taktgenerator 0,1s...1000s"));
            EXPECT_FALSE(DesktopSession::FrameOnDesktop(*help).intersects(DesktopSession::FrameOnDesktop(d)));
            d.reject();
        });
        ASSERT_TRUE(shown);
    });
}

// The help open while the user double-clicks a component on the sheet of
// the maximised main window: the click raises the main window over the
// help, and the dialog the double click opens then brings the help back
// in sight beside it (above the main window, clear of the dialog).
TEST_F(HelpWindowDesktopTest, TheHelpOpenBeforeADialogStaysInSightBesideItOverTheMaximisedMainWindow)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    InEachProgram(QStringLiteral("TBTTaktgeber"), [&](const ReleaseInfo &, TIOBauteil *clock) {
        TForm1 &f = *form;
        f.showMaximized();
        // Maximised as the window manager frames it. Qt may keep the frame
        // of the window's normal state for a while (what the click below
        // needs is where the client area lies, which it has at once).
        const QRect screen = f.screen()->availableGeometry();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QRect frame = DesktopSession::FrameOnDesktop(f);
                return f.isMaximized() && frame.size() == screen.size() && frame.contains(f.geometry());
            },
            kHelpSettleMs))
            << "framed at " << DesktopSession::FrameOnDesktop(f).width() << "x"
            << DesktopSession::FrameOnDesktop(f).height() << " on " << screen.width() << "x" << screen.height();
        f.raise();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, kHelpSettleMs));
        f.Act.HelpTopics->trigger();
        THelpWindow *help = HelpViewer::Window();
        ASSERT_TRUE(help);
        ASSERT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs));
        // The user puts the help in the right half of the screen, the
        // component in the left.
        const QSize size(screen.width() / 2 - 80, screen.height() / 2);
        ASSERT_TRUE(DesktopSession::MoveAsUser(*help, QPoint(screen.center().x() + 40, screen.top() + 60), size));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return DesktopSession::Framed(*help) && help->x() > screen.center().x() && help->size() == size; },
            kHelpSettleMs));
        QWidget *view = f.PlatineScrollbox->viewport();
        const QPoint at = f.CurrentSheet->ToDevice(
            QPoint((clock->Body.Left + clock->Body.Right) / 2, (clock->Body.Top + clock->Body.Bottom) / 2));
        ASSERT_EQ(QApplication::topLevelAt(view->mapToGlobal(at)), &f) << "the help covers the component";
        bool done = false;
        const bool shown = dialogwalk::WithDialog(
            [&] {
                EXPECT_TRUE(ClickAt(*view, at, 2));
                EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kHelpSettleMs)) << "no dialog opened";
            },
            [&](QDialog &d) {
                Settled(d);
                const auto inSight = [&] {
                    return help->isVisible() && !help->isMinimized() && DesktopSession::Framed(*help) &&
                           !DesktopSession::StackedAbove(f, *help) &&
                           !DesktopSession::FrameOnDesktop(*help).intersects(DesktopSession::FrameOnDesktop(d));
                };
                EXPECT_TRUE(QTest::qWaitFor(inSight, kHelpSettleMs))
                    << (DesktopSession::StackedAbove(f, *help) ? "behind the main window" : "over the dialog");
                // The dialog keeps the keyboard.
                EXPECT_TRUE(d.isActiveWindow());
                done = true;
                d.reject();
            });
        ASSERT_TRUE(shown);
    });
}

// The help opened from a dialog stays open after it; the user clicks the
// main window, which the window manager raises over the help, and opens a
// dialog again: the help, moved beside the new dialog, is in sight above
// the main window, also after a click into the dialog (which the window
// manager raises together with the main window), and the dialog keeps the
// keyboard. Once the dialog is closed the help stays in front, and a click
// on the main window brings that over it again, dialog after dialog.
TEST_F(HelpWindowDesktopTest, AfterAClickOnTheMainWindowTheHelpBesideEachNewDialogIsInSight)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    InEachProgram(QStringLiteral("TBTTaktgeber"), [&](const ReleaseInfo &info, TIOBauteil *clock) {
        TForm1 &f = *form;
        ASSERT_TRUE(dialogwalk::WithDialog([&] { EditObjectProperties(*clock); }, [&](QDialog &d) {
            Settled(d);
            PressF1();
            ASSERT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs));
            d.reject();
        }));
        THelpWindow *help = HelpViewer::Window();
        ASSERT_TRUE(help);
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            QWidget *view = f.PlatineScrollbox->viewport();
            ASSERT_TRUE(ClickAt(*view, OpenPartOfView(*view)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.isActiveWindow() && DesktopSession::StackedAbove(f, *help); },
                                        kHelpSettleMs))
                << "the click did not bring the main window over the help";
            const auto inSight = [&](const QDialog &d) {
                return help->isVisible() && !help->isMinimized() && DesktopSession::Framed(*help) &&
                       !DesktopSession::StackedAbove(f, *help) &&
                       !DesktopSession::FrameOnDesktop(*help).intersects(DesktopSession::FrameOnDesktop(d));
            };
            // The dialog opened as the user opens it: a double click on the
            // component, now that the main window lies over the help.
            const QPoint atClock = f.CurrentSheet->ToDevice(
                QPoint((clock->Body.Left + clock->Body.Right) / 2, (clock->Body.Top + clock->Body.Bottom) / 2));
            bool done = false;
            ASSERT_TRUE(dialogwalk::WithDialog(
                [&] {
                    EXPECT_TRUE(ClickAt(*view, atClock, 2));
                    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kHelpSettleMs)) << "no dialog opened";
                },
                [&](QDialog &d) {
                done = true;
                Settled(d);
                EXPECT_TRUE(QTest::qWaitFor([&] { return inSight(d); }, kHelpSettleMs))
                    << (DesktopSession::StackedAbove(f, *help) ? "behind the main window" : "over the dialog");
                // The window manager marks the help kept above once it has
                // taken the request, which may come after the help shows.
                EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopSession::KeptAbove(*help); }, kHelpSettleMs));
                EXPECT_TRUE(d.isActiveWindow());
                if (round == 1) {
                    const QRect both =
                        DesktopSession::FrameOnDesktop(*help).united(DesktopSession::FrameOnDesktop(d));
                    const QString dir = QStringLiteral(ZEN_SCREENSHOT_DIR);
                    QDir().mkpath(dir);
                    EXPECT_TRUE(help->screen()
                                    ->grabWindow(0, both.x(), both.y(), both.width(), both.height())
                                    .save(QStringLiteral("%1/help-after-main-click-%2.png")
                                              .arg(dir, testsupport::IsRelease30(info) ? QStringLiteral("30")
                                                                                     : QStringLiteral("40"))));
                }
                // A click into the dialog, beside its fields.
                EXPECT_TRUE(ClickAt(d, QPoint(2, d.height() / 2)));
                EXPECT_TRUE(QTest::qWaitFor([&] { return d.isActiveWindow() && inSight(d); }, kHelpSettleMs))
                    << (DesktopSession::StackedAbove(f, *help) ? "behind the main window after a click into the dialog"
                                                               : "the click did not reach the dialog");
                d.reject();
            }));
            // Among the other windows again, in front.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return help->isVisible() && !DesktopSession::KeptAbove(*help) &&
                           !DesktopSession::StackedAbove(f, *help);
                },
                kHelpSettleMs))
                << (DesktopSession::KeptAbove(*help) ? "still kept above once the dialog is closed"
                                                     : "behind the main window once the dialog is closed");
            EXPECT_EQ(HelpViewer::Window(), help);
        }
    });
}

namespace {

// A dialog the program opens, with little room beside it.
struct WideDialog {
    const char *name; // for the picture's name
    std::function<void(TForm1 &)> open;
};

// The part of `frame` (a window's on the desktop) over `other`.
QRect Covered(const QRect &frame, const QRect &other) { return frame.intersected(other); }

QString ScreenName(const QRect &screen) { return QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()); }

} // namespace

// The widest dialogs of each program, opened from the maximised main
// window on the desktop's screen (1600 x 1000, and 1280 x 1024 in the entry
// test_desktop_1280x1024): the help their help button opens lies beside the
// dialog, made smaller where the room is small, and where no room holds it
// readable (HelpViewer::kReadableSize) over the dialog's fields, never over
// its row of buttons; always wholly on the screen and at least that large.
// Each is photographed with the whole screen into
// build/screenshots/help-beside-<program>-<dialog>-<screen>.png.
TEST_F(HelpWindowDesktopTest, TheHelpBesideTheWidestDialogsLeavesTheirButtonsInSightAndStaysReadable)
{
    ZEN_NEEDS_DESKTOP();
    int placedAt = 0; // the components go side by side
    const auto placed = [&placedAt](TForm1 &f, const char *className) {
        return PlaceWithTheMouse(f, QString::fromLatin1(className), QPoint(150 + 150 * placedAt, 250));
    };
    // The dialog of a component placed from the library: its panel
    // element's where it has one.
    const auto componentDialog = [&placed](const char *className) {
        return [&placed, className](TForm1 &f) {
            TIOBauteil *component = placed(f, className);
            if (component && component->FrontElement)
                EditElementProperties(*component->FrontElement);
            else if (component)
                EditObjectProperties(*component);
        };
    };
    // The widest of each program (the walk over every dialog lists them),
    // and the builder, which zentrova30 opens over most of a 1280 x 1024
    // screen.
    const std::pair<int, QList<WideDialog>> programs[] = {
        {40,
         {
             {"week-timer", componentDialog("TBTWochenSchaltuhr")},
             {"ram", componentDialog("TBTRAM")},
             {"hardware", [](TForm1 &f) { f.Act.ConfigHardware->trigger(); }},
             {"compiler", [](TForm1 &f) { f.Act.Compile->trigger(); }},
         }},
        {30,
         {
             {"week-timer", componentDialog("TBTWochenSchaltuhr")},
             {"day-timer", componentDialog("TBTTagesSchaltuhr")},
             {"builder", [](TForm1 &f) { f.Act.Compile->trigger(); }},
         }},
    };
    for (const auto &[program, dialogs] : programs) {
        const testsupport::MadeHelp help =
            testsupport::MakeHelp(QStringLiteral(ZEN_HELP_TOPICS_DIR), ProgramFolder(), program);
        ASSERT_EQ(help.exitCode, 0) << help.output.toStdString();
        const ReleaseInfo info = program == 30 ? Release::Release30() : Release::Release40();
        TForm1 &f = Start(info);
        f.showMaximized();
        const QRect screen = f.screen()->availableGeometry();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QRect frame = DesktopSession::FrameOnDesktop(f);
                return f.isMaximized() && frame.size() == screen.size() && frame.contains(f.geometry());
            },
            kHelpSettleMs));
        placedAt = 0;
        for (const WideDialog &wide : dialogs) {
            SCOPED_TRACE(std::to_string(program) + " " + wide.name);
            Activate(f);
            bool asked = false;
            const bool shown = dialogwalk::WithDialog([&] { wide.open(f); }, [&](QDialog &d) {
                Settled(d);
                THelpButton *button = THelpButton::Of(d);
                ASSERT_TRUE(button && button->isVisible());
                button->click();
                ASSERT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs));
                asked = true;
                THelpWindow &w = *HelpViewer::Window();
                const QRect dialogFrame = DesktopSession::FrameOnDesktop(d);
                const QRect row = button->RowOnDesktop();
                ASSERT_TRUE(row.isValid());
                // Where the window manager put it, once it settled.
                QRect helpFrame;
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        const QRect now = DesktopSession::FrameOnDesktop(w);
                        const bool settled = now == helpFrame && DesktopSession::Framed(w);
                        helpFrame = now;
                        return settled;
                    },
                    kHelpSettleMs));
                const QString where = QStringLiteral("help %1,%2 %3x%4, dialog %5,%6 %7x%8")
                                          .arg(helpFrame.x()).arg(helpFrame.y()).arg(helpFrame.width())
                                          .arg(helpFrame.height()).arg(dialogFrame.x()).arg(dialogFrame.y())
                                          .arg(dialogFrame.width()).arg(dialogFrame.height());
                EXPECT_TRUE(Covered(helpFrame, row).isEmpty()) << "over the buttons: " << where.toStdString();
                EXPECT_GE(w.width(), HelpViewer::kReadableSize.width()) << where.toStdString();
                EXPECT_GE(w.height(), HelpViewer::kReadableSize.height()) << where.toStdString();
                EXPECT_TRUE(screen.contains(helpFrame)) << where.toStdString();
                // Over the dialog only where no room beside it holds the
                // help readable.
                const QRect client = w.geometry();
                const QSize need = HelpViewer::kReadableSize.grownBy(
                    QMargins(client.left() - helpFrame.left(), client.top() - helpFrame.top(),
                             helpFrame.right() - client.right(), helpFrame.bottom() - client.bottom()));
                const QRect clear = dialogFrame.adjusted(-8, -8, 8, 8);
                const bool room = clear.left() - screen.left() >= need.width() ||
                                  screen.right() - clear.right() >= need.width() ||
                                  clear.top() - screen.top() >= need.height() ||
                                  screen.bottom() - clear.bottom() >= need.height();
                if (room) {
                    EXPECT_FALSE(helpFrame.intersects(dialogFrame)) << where.toStdString();
                }
                EXPECT_TRUE(f.isMaximized());
                std::cout << program << " " << wide.name << " on " << ScreenName(screen).toStdString() << ": "
                          << where.toStdString() << "\n";
                const QString dir = QStringLiteral(ZEN_SCREENSHOT_DIR);
                QDir().mkpath(dir);
                EXPECT_TRUE(w.screen()
                                ->grabWindow(0, screen.x(), screen.y(), screen.width(), screen.height())
                                .save(QStringLiteral("%1/help-beside-%2-%3-%4.png")
                                          .arg(dir)
                                          .arg(program)
                                          .arg(QLatin1String(wide.name), ScreenName(screen))));
                HelpViewer::Close();
                d.reject();
            });
            EXPECT_TRUE(shown && asked);
            ++placedAt;
        }
        form.reset();
    }
}

// The help at a size of the user's, asked from a dialog that leaves it
// too little room on either side, is made smaller beside it; it stays
// open when that dialog closes, and asked from the next dialog, which
// leaves room for its own size, it takes that size again beside it, clear
// of the dialog: on the desktop, with the window manager's frames. Closed
// then, it opens at that size again, though the window manager reported
// the smaller one late.
TEST_F(HelpWindowDesktopTest, TheHelpMadeSmallerBesideOneDialogTakesItsOwnSizeAgainBesideTheNext)
{
    ZEN_NEEDS_DESKTOP();
    MakeHelp();
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.title.toStdString());
        TForm1 &f = Start(info);
        TIOBauteil *timer = PlaceWithTheMouse(f, QStringLiteral("TBTWochenSchaltuhr"), QPoint(150, 250));
        TIOBauteil *clock = PlaceWithTheMouse(f, QStringLiteral("TBTTaktgeber"), QPoint(400, 250));
        ASSERT_TRUE(timer && clock);
        const QRect screen = f.screen()->availableGeometry();
        const auto dialogOf = [](TIOBauteil *component) {
            return [component] {
                if (component->FrontElement)
                    EditElementProperties(*component->FrontElement);
                else
                    EditObjectProperties(*component);
            };
        };
        // Moves a dialog as the user does, through the window manager: its
        // frame's top left to `to`.
        const auto moveTo = [](QDialog &d, const QPoint &to) {
            Settled(d);
            ASSERT_TRUE(DesktopSession::MoveAsUser(d, to));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return DesktopSession::Framed(d) && DesktopSession::FrameOnDesktop(d).topLeft() == to; },
                kHelpSettleMs))
                << "the dialog lies at " << DesktopSession::FrameOnDesktop(d).x() << ","
                << DesktopSession::FrameOnDesktop(d).y();
        };
        const QPoint corner = screen.topLeft() + QPoint(10, 10);
        // The sizes of the two dialogs' frames.
        QSize wideFrame;
        QSize narrowFrame;
        for (const std::pair<TIOBauteil *, QSize *> &measured : {std::pair{timer, &wideFrame}, std::pair{clock, &narrowFrame}})
            ASSERT_TRUE(dialogwalk::WithDialog(dialogOf(measured.first), [&](QDialog &d) {
                moveTo(d, corner);
                *measured.second = DesktopSession::FrameOnDesktop(d).size();
                d.reject();
            }));
        // The help at a size of the user's.
        f.Act.HelpTopics->trigger();
        THelpWindow *help = HelpViewer::Window();
        ASSERT_TRUE(help);
        ASSERT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs));
        const QRect helpFrame = DesktopSession::FrameOnDesktop(*help);
        const QSize margins = helpFrame.size() - help->size();
        // The wide dialog moved so that the rooms on its left and right
        // hold the help readable but not at its size; the narrow one, at
        // the screen's corner, leaves room for its size on its right.
        const int right = HelpViewer::kReadableSize.width() + margins.width() + 40;
        const int wideAt = screen.right() + 1 - right - wideFrame.width();
        const int ownFrameWidth = std::max(right, wideAt - screen.left()) + 60;
        const int narrowRoom = screen.right() + 1 - corner.x() - narrowFrame.width();
        ASSERT_LT(ownFrameWidth + 40, narrowRoom) << "the dialogs' widths: " << wideFrame.width() << ", "
                                                  << narrowFrame.width() << " on a screen " << screen.width();
        // Sized by the user as a window manager sizes it, near the top of
        // the screen: the program hears of it from the window manager.
        const QSize own(ownFrameWidth - margins.width(), screen.height() - 80 - margins.height());
        ASSERT_TRUE(DesktopSession::MoveAsUser(*help, QPoint(helpFrame.x(), screen.top() + 40), own));
        ASSERT_TRUE(QTest::qWaitFor([&] { return help->size() == own && DesktopSession::Framed(*help); }, kHelpSettleMs));

        // The help asked for with the dialog's help button.
        const auto askHelp = [](QDialog &d) {
            THelpButton *button = THelpButton::Of(d);
            ASSERT_TRUE(button && button->isVisible());
            button->click();
            ASSERT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs));
        };
        QRect smaller; // where the help lies beside the wide dialog
        ASSERT_TRUE(dialogwalk::WithDialog(dialogOf(timer), [&](QDialog &d) {
            moveTo(d, QPoint(wideAt, corner.y()));
            askHelp(d);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return help->width() < own.width() &&
                           !DesktopSession::FrameOnDesktop(*help).intersects(DesktopSession::FrameOnDesktop(d));
                },
                kHelpSettleMs))
                << "not made smaller beside the wide dialog: " << help->width() << "x" << help->height();
            smaller = help->geometry();
            d.reject();
        }));
        ASSERT_TRUE(help->isVisible() && !help->isMinimized());
        ASSERT_EQ(HelpViewer::Window(), help);

        ASSERT_TRUE(dialogwalk::WithDialog(dialogOf(clock), [&](QDialog &d) {
            moveTo(d, corner);
            ASSERT_FALSE(DesktopSession::FrameOnDesktop(*help).intersects(DesktopSession::FrameOnDesktop(d)))
                << "the help lies over the narrow dialog already";
            askHelp(d);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    const QRect frame = DesktopSession::FrameOnDesktop(*help);
                    return help->size() == own && DesktopSession::Framed(*help) && screen.contains(frame) &&
                           !frame.intersects(DesktopSession::FrameOnDesktop(d));
                },
                kHelpSettleMs))
                << "the help is " << help->width() << "x" << help->height() << ", its own size " << own.width() << "x"
                << own.height();
            d.reject();
        }));

        // The window manager answers the program's requests in turn, on a
        // busy desktop late: a report of the smaller size may come after
        // the help took its own size again. The user closes the help
        // then: it opens at its own size next time, not at the smaller.
        // (The report is sent once the closed dialog has let the help go
        // and the desktop caught up: Qt takes only the latest of the
        // reports it finds waiting.)
        ASSERT_TRUE(QTest::qWaitFor([&] { return !DesktopSession::KeptAbove(*help) && DesktopSession::CaughtUp(); },
                                    kHelpSettleMs));
        ASSERT_TRUE(DesktopSession::ReportLate(*help, smaller));
        ASSERT_TRUE(QTest::qWaitFor([&] { return help->size() == smaller.size(); }, kHelpSettleMs));
        help->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return !HelpViewer::Window(); }, kHelpSettleMs));
        f.Act.HelpTopics->trigger();
        ASSERT_TRUE(QTest::qWaitFor(HelpInFront, kHelpSettleMs));
        EXPECT_EQ(HelpViewer::Window()->size(), own);
        HelpViewer::Close();
        form.reset();
    }
}

// A window that does not wait for the user but has its own help button, the
// parts list, over the maximised main window: its help button, clicked
// through the X server, brings the help into sight beside it (above the
// main window, clear of the list where the screen has room, else clear of
// its row of buttons; on the list's topic), also after a click on the
// main window raised that over the help, and with the help minimised. The
// help goes with the list while it shows: a click into the list, which
// the window manager answers by raising the list over the help where they
// overlap, leaves the help in sight over it. Once the list is closed, a
// click on the main window brings that over the help again.
TEST_F(HelpWindowDesktopTest, TheHelpButtonOfAWindowThatDoesNotWaitBringsTheHelpInSightBesideIt)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    InEachProgram(QStringLiteral("TBTTaktgeber"), [&](const ReleaseInfo &info, TIOBauteil *) {
        TForm1 &f = *form;
        // The help made from the shipped topics, which hold the list's.
        const int program = testsupport::IsRelease30(info) ? 30 : 40;
        const testsupport::MadeHelp made =
            testsupport::MakeHelp(QStringLiteral(ZEN_HELP_TOPICS_DIR), ProgramFolder(), program);
        ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
        const HelpBookReader::Result topics =
            HelpBookReader::Read(QStringLiteral(ZEN_HELP_TOPICS_DIR), program, QStringLiteral("help/topics/"));
        QString title; // the list's topic in the program's language
        for (const HelpTopic &t : topics.topics[0])
            if (t.helpNumbers.contains(TSList::kHelpId))
                title = t.title;
        ASSERT_FALSE(title.isEmpty());
        f.showMaximized();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f.isMaximized() && DesktopSession::FrameOnDesktop(f).size() == f.screen()->availableSize(); },
            kHelpSettleMs));
        f.Act.PartsList->trigger();
        ASSERT_TRUE(f.SList);
        TSList &list = *f.SList;
        ASSERT_FALSE(list.isModal());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, kHelpSettleMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return DesktopSession::Framed(list); }, kHelpSettleMs));
        QWidget *view = f.PlatineScrollbox->viewport();
        // In sight: above the main window, beside the list where the screen
        // has room, else over its text but never over its row of buttons.
        const auto inSight = [&] {
            const THelpWindow *help = HelpViewer::Window();
            if (!help || !help->isVisible() || help->isMinimized() || !help->windowHandle()->isExposed() ||
                !DesktopSession::Framed(*help) || DesktopSession::StackedAbove(f, *help))
                return false;
            const QRect frame = DesktopSession::FrameOnDesktop(*help);
            return !frame.intersects(DesktopSession::FrameOnDesktop(list)) ||
                   (!frame.intersects(list.HelpBtn->RowOnDesktop()) && DesktopSession::StackedAbove(*help, list));
        };
        const auto why = [&] {
            const THelpWindow *help = HelpViewer::Window();
            return !help                                      ? "no help"
                   : DesktopSession::StackedAbove(f, *help)   ? "behind the main window"
                   : help->isMinimized() || !help->isVisible() ? "not shown"
                                                               : "over the parts list's buttons or under it";
        };
        for (const std::string before : {"first asked", "after a click on the main window", "minimised"}) {
            SCOPED_TRACE(before);
            if (THelpWindow *help = HelpViewer::Window()) {
                if (before == "minimised") {
                    Minimise(*help);
                } else {
                    ASSERT_TRUE(ClickAt(*view, OpenPartOfView(*view)));
                    ASSERT_TRUE(QTest::qWaitFor(
                        [&] { return f.isActiveWindow() && DesktopSession::StackedAbove(f, *help); }, kHelpSettleMs))
                        << "the click did not bring the main window over the help: active " << f.isActiveWindow()
                        << " list active " << list.isActiveWindow() << " help active " << help->isActiveWindow();
                }
            }
            ASSERT_TRUE(ClickAt(*list.HelpBtn, list.HelpBtn->rect().center()));
            EXPECT_TRUE(QTest::qWaitFor(inSight, kHelpSettleMs)) << why();
            ASSERT_TRUE(HelpViewer::Window());
            EXPECT_TRUE(QTest::qWaitFor([&] { return HelpViewer::Window()->PageTitle() == title; }, kHelpSettleMs))
                << HelpViewer::Window()->PageTitle().toStdString();
            if (before == "first asked") {
                const QRect both =
                    DesktopSession::FrameOnDesktop(*HelpViewer::Window()).united(DesktopSession::FrameOnDesktop(list));
                const QString dir = QStringLiteral(ZEN_SCREENSHOT_DIR);
                QDir().mkpath(dir);
                EXPECT_TRUE(list.screen()
                                ->grabWindow(0, both.x(), both.y(), both.width(), both.height())
                                .save(QStringLiteral("%1/help-beside-parts-list-%2.png").arg(dir).arg(program)));
            }
            // A click into the list, which the window manager may answer by
            // raising the main window with it: the help stays in sight.
            ASSERT_TRUE(ClickAt(*list.CB_Gruppen, list.CB_Gruppen->rect().center()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return list.isActiveWindow() && inSight(); }, kHelpSettleMs))
                << (list.isActiveWindow() ? why() : "the click did not reach the parts list");
        }
        THelpWindow *help = HelpViewer::Window();
        ASSERT_TRUE(help);
        list.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isVisible(); }, kHelpSettleMs));
        ASSERT_TRUE(ClickAt(*view, OpenPartOfView(*view)));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return f.isActiveWindow() && DesktopSession::StackedAbove(f, *help) && !DesktopSession::KeptAbove(*help);
            },
            kHelpSettleMs))
            << "the help stays above the main window once the parts list is closed";
    });
}
