// The editor's windows on a desktop with a window manager (1600 x 1000):
// wherever a window was stored or defaults to, it opens wholly on the
// screen with its title bar reachable, frame counted; and F12 brings back
// a front panel the user minimised during a run.
#include "app/MainWindowSupport.h"
#include "core/files/IniFile.h"
#include "core/program/Release.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/widgets/Frontpl.h"
#include "core/widgets/WindowPlacement.h"
#include "props/WindowFrame.h"
#include "support/DesktopSession.h"
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Only a desktop that never settles waits this long.
constexpr int kSettleMs = 20000;

using testsupport::DesktopSession;

bool OnAScreen(const QWidget &w)
{
    const QRect frame = DesktopSession::FrameOnDesktop(w);
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(frame))
            return true;
    return false;
}

QString WindowText(const QWidget &w)
{
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("%1 \"%2\": frame %3, client %4, frame as the program knows it %5%6")
        .arg(QString::fromLatin1(w.metaObject()->className()), w.windowTitle(), text(DesktopSession::FrameOnDesktop(w)),
             text(w.geometry()), text(WindowFrame::Of(w)),
             w.windowHandle() && w.windowHandle()->isExposed() ? QString() : QStringLiteral(", not exposed"));
}

// The windows a user sees: shown, not minimised, not pop-ups.
QList<QWidget *> ShownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && !w->isMinimized() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
            shown.append(w);
    }
    return shown;
}

// Waits until every shown window is framed by the window manager, exposed
// and wholly on a screen; names those that never got there. What counts is
// the frame on the desktop: on a busy machine the program may learn of its
// frame's size later than the window manager draws it.
::testing::AssertionResult EveryWindowOnAScreen()
{
    const auto settled = [](const QWidget *w) {
        return w->windowHandle() && w->windowHandle()->isExposed() &&
               DesktopSession::FrameOnDesktop(*w).top() < w->geometry().top() && OnAScreen(*w);
    };
    (void)QTest::qWaitFor(
        [&] {
            const QList<QWidget *> shown = ShownWindows();
            return std::all_of(shown.begin(), shown.end(), settled);
        },
        kSettleMs);
    QStringList off;
    for (const QWidget *w : ShownWindows())
        if (!settled(w))
            off << WindowText(*w);
    if (off.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not on the screen: " << off.join(QStringLiteral("; ")).toStdString();
}

class DesktopWindowsTest : public MainWindowTest {
public:
    // The editor as a user starts it, with `options` as its options file.
    TForm1 &Start(const QString &options)
    {
        if (!options.isEmpty()) {
            QFile file(ProgramFolder() + QStringLiteral("Settings/EXPZEN.INI"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(options.toUtf8());
        }
        TForm1::StartUp startUp;
        startUp.programFolder = ProgramFolder();
        startUp.executablePath = ProgramFolder() + QStringLiteral("zentrova40");
        startUp.splashMilliseconds = 0;
        form = std::make_unique<TForm1>(startUp);
        EXPECT_TRUE(form->FormShow());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get(), kSettleMs));
        return *form;
    }

    // A key on the main window, as the user presses it there.
    void PressOnMainWindow(TForm1 &f, Qt::Key key)
    {
        f.raise();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, kSettleMs));
        QTest::keyClick(&f, key);
    }

    // The panel shown by F12, as a user first opens it.
    // F12 shows the panel and gives it the keyboard. The window manager
    // activates a window only once it is mapped, so its activation may come
    // after the panel is exposed: waiting for it keeps it from landing after
    // a test has raised the main window again.
    TFrontplatte &ShowPanel(TForm1 &f)
    {
        PressOnMainWindow(f, Qt::Key_F12);
        TFrontplatte &panel = *f.FrontPanel();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel, kSettleMs));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&panel, kSettleMs));
        return panel;
    }

    // A project whose panel window record was written on another desktop
    // at `bounds`.
    QString ProjectStoredAt(TForm1 &f, const QRect &bounds)
    {
        const QString name = ProgramFolder() + QStringLiteral("other-desktop.prj");
        EXPECT_TRUE(f.Files().SaveProject(name));
        QByteArray record;
        ValueWriter writer(record);
        f.Files().Panel.Window.SaveToStream(writer, Release::WriteVersion());
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype at = bytes.size() - record.size();
        const int16_t place[4] = {int16_t(bounds.left()), int16_t(bounds.top()), int16_t(bounds.width()),
                                  int16_t(bounds.height())};
        for (int i = 0; i < 4; ++i) {
            bytes[at + 2 * i] = char(place[i] & 0xff);
            bytes[at + 2 * i + 1] = char((place[i] >> 8) & 0xff);
        }
        file.seek(0);
        file.write(bytes);
        return name;
    }
};

const QString kOptionsHead = QStringLiteral("[OPTIONS]\r\n");

struct PlaceCase {
    const char *name;
    QString options;                               // the options file, empty for none
    std::function<void(DesktopWindowsTest &, TForm1 &)> then;  // after the panel was first shown
    std::optional<QRect> panelAt;                  // where the panel's client area must be, when it fits as given
};

} // namespace

TEST_F(DesktopWindowsTest, EveryWindowOpensOnTheScreenWhateverPlaceItWasGiven)
{
    ZEN_NEEDS_DESKTOP();
    const PlaceCase cases[] = {
        // A first start keeps the places the options file defaults to.
        {"defaults", {}, {}, QRect(185, 80, 300, 200)},
        {"panel title bar above the screen's edge", kOptionsHead + "FPX=10\r\nFPY=5\r\n", {}, {}},
        {"panel off every screen", kOptionsHead + "FPX=3000\r\nFPY=2500\r\n", {}, {}},
        {"panel half left of the screen", kOptionsHead + "FPX=-700\r\nFPY=300\r\nFPW=900\r\n", {}, {}},
        {"main window above the screen's edge and beyond its right one",
         QStringLiteral("[HAUPTFENSTER]\r\nMAX=0\r\nX=2000\r\nY=0\r\nW=900\r\nH=700\r\n"), {}, QRect(185, 80, 300, 200)},
        {"main window larger than the screen",
         QStringLiteral("[HAUPTFENSTER]\r\nMAX=0\r\nX=-50\r\nY=-50\r\nW=3000\r\nH=2000\r\n"), {}, QRect(185, 80, 300, 200)},
        // A new project leaves the panel where it is.
        {"new project", {}, [](DesktopWindowsTest &, TForm1 &f) { f.Files().NewProject(); }, QRect(185, 80, 300, 200)},
        // A project brings its panel's place from another desktop.
        {"project stored with the panel at the screen's corner", {},
         [](DesktopWindowsTest &t, TForm1 &f) {
             const QString name = t.ProjectStoredAt(f, QRect(10, 5, 640, 400));
             ASSERT_TRUE(f.Files().OpenProject(name));
         },
         {}},
        // The run's frames (fixed size) and the stop's (sizeable) keep it there.
        {"after a run", kOptionsHead + "FPX=10\r\nFPY=5\r\n",
         [](DesktopWindowsTest &, TForm1 &f) {
             f.Simulation().FastSpeed = false;
             f.Simulation().StartSimulation();
             ASSERT_TRUE(f.Simulation().SimulationRunning());
             ASSERT_TRUE(EveryWindowOnAScreen());
             f.Simulation().SB_StopClick();
         },
         {}},
    };
    for (const PlaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        TForm1 &f = Start(c.options);
        TFrontplatte &panel = ShowPanel(f);
        if (c.then)
            c.then(*this, f);
        EXPECT_TRUE(EveryWindowOnAScreen());
        if (c.panelAt) {
            // The panel's bar needs more width than the default gives it.
            EXPECT_EQ(panel.geometry().topLeft(), c.panelAt->topLeft());
            EXPECT_EQ(panel.geometry().height(), c.panelAt->height());
        }
        form.reset();
        QFile::remove(ProgramFolder() + QStringLiteral("Settings/EXPZEN.INI"));
    }
}

TEST_F(DesktopWindowsTest, F12BringsBackThePanelMinimisedDuringARun)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    TForm1 &f = Start({});
    TFrontplatte &panel = ShowPanel(f);
    f.Simulation().FastSpeed = false;
    f.Simulation().StartSimulation();
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    // Minimised as the user does it, through the window manager.
    ASSERT_TRUE(DesktopSession::Xdo({"windowminimize", QString::number(panel.winId())}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isMinimized() && !panel.windowHandle()->isExposed(); }, kSettleMs));

    PressOnMainWindow(f, Qt::Key_F12);
    // Back on the screen and on top of the main window it overlaps.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !panel.isMinimized() && panel.windowHandle()->isExposed() &&
                   QApplication::topLevelAt(panel.geometry().center()) == &panel;
        },
        kSettleMs))
        << WindowText(panel).toStdString();
    EXPECT_TRUE(f.Simulation().SimulationRunning());
    f.Simulation().SB_StopClick();
}

// The run starts from the main window, which lies over the panel: the panel
// comes up over it, and the main window keeps the keyboard (Esc stops).
TEST_F(DesktopWindowsTest, ARunBringsThePanelUpOverTheEditor)
{
    ZEN_NEEDS_DESKTOP();
    TForm1 &f = Start({});
    TFrontplatte &panel = ShowPanel(f);
    const QPoint middle = panel.geometry().center();
    f.raise();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::topLevelAt(middle) == &f && f.isActiveWindow(); },
                                kSettleMs));
    f.Simulation().FastSpeed = false;
    PressOnMainWindow(f, Qt::Key_F9);
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::topLevelAt(middle) == &panel; }, kSettleMs));
    EXPECT_TRUE(f.isActiveWindow());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.Simulation().SimulationRunning());
}

// Opening a project shows its panel over the editor; with the main window
// lying over the panel, "Frontplatte > Hinzufügen" brings the panel up.
TEST_F(DesktopWindowsTest, OpeningAndAddingAPageBringThePanelUpOverTheEditor)
{
    ZEN_NEEDS_DESKTOP();
    TForm1 &f = Start({});
    TFrontplatte &panel = ShowPanel(f);
    const QPoint middle = panel.geometry().center();
    QStringList asked;
    AnswerEveryMessageBox(&asked);
    f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(1000, 1000));
    const QString path = ProgramFolder() + QStringLiteral("shown.prj");
    f.Files().SetProjectTitle(path);
    ASSERT_TRUE(f.Speichern1Click());
    const auto mainWindowOnTop = [&] {
        f.raise();
        f.activateWindow();
        return QTest::qWaitFor([&] { return QApplication::topLevelAt(middle) == &f && f.isActiveWindow(); },
                               kSettleMs);
    };
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"open", [&] { ASSERT_TRUE(f.OpenProjectFile(path)); }},
        {"open with the panel closed",
         [&] {
             panel.close();
             ASSERT_TRUE(f.OpenProjectFile(path));
         }},
        {"new page", [&] { f.Act.PanelAdd->trigger(); }},
    };
    for (const auto &[what, command] : commands) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(mainWindowOnTop());
        command();
        // Each command gives the panel the keyboard too (see ShowPanel).
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return panel.isVisible() && QApplication::topLevelAt(middle) == &panel && panel.isActiveWindow(); },
            kSettleMs))
            << WindowText(panel).toStdString();
    }
    EXPECT_EQ(panel.TabCount(), 2);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
}

// A frame the window manager announces after the window settled (openbox
// does so now and then under load) is the one the program takes, though
// the window does not move: what the program places beside a window, and
// where it keeps a window's frame on the screen, go by it.
TEST(WindowFrameDesktopTest, AFrameAnnouncedAfterTheWindowSettledIsTheOneTaken)
{
    ZEN_NEEDS_DESKTOP();
    QDialog d;
    d.setGeometry(200, 200, 320, 180);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, kSettleMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return DesktopSession::Framed(d); }, kSettleMs));
    const QRect settled = d.geometry();
    const QRect frame = DesktopSession::FrameOnDesktop(d);
    const QMargins wider = QMargins(settled.left() - frame.left(), settled.top() - frame.top(),
                                    frame.right() - settled.right(), frame.bottom() - settled.bottom()) +
                           QMargins(5, 7, 9, 11);
    ASSERT_TRUE(DesktopSession::AnnounceFrame(d, wider));
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowFrame::Of(d) == settled.marginsAdded(wider); }, kSettleMs))
        << WindowText(d).toStdString();
    EXPECT_EQ(d.geometry(), settled);
}

// The frame the window manager gives a plain window is asked for without
// waiting on it: a window not shown yet that the program places before the
// answer came is placed as one without a frame; the answer, once in, is
// taken at the next placing (a late answer counts from then on).
TEST(WindowFrameDesktopTest, APlainWindowsFrameIsAskedForWithoutWaitingAndTakenOnceItCame)
{
    ZEN_NEEDS_DESKTOP();
    // No window shown whose frame the program could go by instead.
    for (const QWidget *shown : QApplication::topLevelWidgets())
        ASSERT_FALSE(shown->isVisible()) << WindowText(*shown).toStdString();
    WindowPlacement::ForgetFrames();
    WindowPlacement::ForgetPlainFrame();
    QDialog d; // never shown
    const QRect atTheTop(0, 0, 320, 180);
    EXPECT_EQ(WindowPlacement::Fitted(d, atTheTop), atTheTop) << "the placing waited for the window manager";
    QRect fitted;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            fitted = WindowPlacement::Fitted(d, atTheTop);
            return fitted != atTheTop;
        },
        kSettleMs))
        << "the answer that came after the first placing was never taken";
    // Below the title bar the window manager draws, at its size.
    EXPECT_GT(fitted.top(), 0);
    EXPECT_EQ(fitted.size(), atTheTop.size());
    WindowPlacement::ForgetFrames();
}
