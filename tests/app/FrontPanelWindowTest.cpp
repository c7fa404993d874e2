// The front panel inside the program: F12, elements of components, and a
// stand-alone program that shows only its panel and restores the states.
#include "MainWindowSupport.h"
#include "app/PlatineView.h"
#include "core/files/IniFile.h"
#include "core/builder/StandAloneBuilder.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/Frontpl.h"
#include "support/PanelTestSupport.h"
#include "support/TestSupport.h"
#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

// Every bounds a window takes, as it takes them (its moves and resizes).
class PanelStepWatch final : public QObject {
public:
    explicit PanelStepWatch(QWidget &window) : m_window(window) { window.installEventFilter(this); }
    ~PanelStepWatch() override { m_window.removeEventFilter(this); }
    QList<QRect> steps;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            steps.append(m_window.geometry());
        return false;
    }

private:
    QWidget &m_window;
};

class FrontPanelWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        RegisterPanelTestClasses();
    }
};

} // namespace

TEST_F(FrontPanelWindowTest, F12ShowsThePanelAndComponentsBringTheirElements)
{
    TForm1 &f = Open();
    ASSERT_NE(f.FrontPanel(), nullptr);
    EXPECT_FALSE(f.FrontPanel()->isVisible());
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_TRUE(f.FrontPanel()->isVisible());

    TIOBauteil *c = f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(1000, 1000));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->FrontElement, nullptr);
    TDesign *page = f.FrontPanel()->MainDesign();
    EXPECT_EQ(page->Elements().size(), 1u);
    EXPECT_EQ(c->FrontElement->ElementName(), c->Designator());
    EXPECT_EQ(c->FrontElement->Design, page);

    f.RootSheet->SetObjectSelected(c, true);
    f.DeleteCommand();
    EXPECT_TRUE(page->Elements().empty());
}

// The user minimised the panel during a run; F12 in the main window gives
// it back as it was (as the panel menu's entry and the button bar's do).
TEST_F(FrontPanelWindowTest, F12DuringARunRestoresTheMinimisedPanel)
{
    TForm1 &f = Open();
    f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(1000, 1000));
    TFrontplatte *panel = f.FrontPanel();
    QTest::keyClick(&f, Qt::Key_F12);
    f.Simulation().FastSpeed = false;
    f.Simulation().StartSimulation();
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    for (const Qt::WindowStates before : {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
        panel->setWindowState(before);
        panel->showMinimized();
        ASSERT_TRUE(panel->isMinimized());
        QTest::keyClick(&f, Qt::Key_F12);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->windowState() & ~Qt::WindowActive, before);
    }
    EXPECT_TRUE(f.Simulation().SimulationRunning());
    f.Simulation().SB_StopClick();
}

TEST_F(FrontPanelWindowTest, AStandAloneProgramShowsOnlyItsPanelAndRestoresTheElementStates)
{
    const QString stateFile = ProgramFolder() + QStringLiteral("COMP_Default.set");
    {
        TForm1 &f = Open();
        TIOBauteil *c = f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(1000, 1000));
        ASSERT_NE(c, nullptr);
        TFrontPanelWindowRecord r = f.FrontPanel()->Record();
        r.AutoSave = true;
        f.FrontPanel()->ApplyRecord(r);
        static_cast<TTestElement *>(c->FrontElement)->Value = 42;
        f.Files().StandAloneContainer = true;
        ASSERT_TRUE(f.Files().SaveProject(ProgramFolder() + QStringLiteral("comp.mod")));
        f.Files().StandAloneContainer = false;
        f.FrontPanel()->SetRunMode(true);
        f.FrontPanel()->SaveDefaultSettings(stateFile);
        f.FrontPanel()->SetRunMode(false);
        // One step a millisecond, so the program keeps the event loop.
        f.Simulation().FastSpeed = false;
        ASSERT_TRUE(f.Simulation().WriteSpeedSetting());
        f.NewProject();
        form.reset();
    }
    ASSERT_TRUE(IniFile(stateFile, false).SectionExists(QStringLiteral("MainModul.Frontplatte.TE1")));

    TForm1::StartUp startUp;
    startUp.programFolder = ProgramFolder();
    startUp.executablePath = ProgramFolder() + QStringLiteral("anlage");
    startUp.splashMilliseconds = 0;
    form = std::make_unique<TForm1>(startUp);
    ASSERT_TRUE(form->FormShow());
    QApplication::processEvents();
    EXPECT_TRUE(form->FrontPanel()->isVisible());
    EXPECT_FALSE(form->isVisible());
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += w->isVisible() && !w->inherits("QMenu") ? 1 : 0;
    EXPECT_EQ(shown, 1);
    TDesign *page = form->FrontPanel()->MainDesign();
    ASSERT_EQ(page->Elements().size(), 1u);
    EXPECT_EQ(static_cast<TTestElement *>(page->Elements().front())->Value, 42);
    EXPECT_TRUE(form->FrontPanel()->Running());
    form->Simulation().SB_StopClick();
}

TEST_F(FrontPanelWindowTest, F9OnThePanelStartsTheRunAndEscStopsIt)
{
    TForm1 &f = Open();
    f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(1000, 1000));
    f.cbSpeed->setCurrentIndex(TSimulationControl::kSpeedSlow);
    f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
    TFrontplatte *panel = f.FrontPanel();
    f.ShowFrontPanelWindow();
    QTest::keyClick(panel, Qt::Key_F9);
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    EXPECT_TRUE(panel->Running());
    EXPECT_FALSE(panel->MainDesign()->isEditing());
    EXPECT_EQ(static_cast<TTestElement *>(panel->MainDesign()->Elements().front())->Value, 7); // start state
    // Closing the panel during a run stops the run and keeps the window.
    EXPECT_FALSE(panel->close());
    EXPECT_FALSE(f.Simulation().SimulationRunning());
    EXPECT_FALSE(panel->Running());
    EXPECT_TRUE(panel->MainDesign()->isEditing());
    QTest::keyClick(panel, Qt::Key_F9);
    EXPECT_TRUE(f.Simulation().SimulationRunning());
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_FALSE(f.Simulation().SimulationRunning());
}

TEST_F(FrontPanelWindowTest, TheBuilderWritesTheElementStatesAndCopiesHelpAndIcon)
{
    TForm1 &f = Open();
    TIOBauteil *c = f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(1000, 1000));
    ASSERT_NE(c, nullptr);
    static_cast<TTestElement *>(c->FrontElement)->Value = 5;
    QTemporaryDir source, target;
    const QString help = source.filePath(QStringLiteral("anlage.pdf"));
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    file.close();
    TFrontPanelWindowRecord r = f.FrontPanel()->Record();
    r.AutoSave = true;
    r.HelpFile = help;
    f.FrontPanel()->ApplyRecord(r);
    TStandAloneBuilder builder(f.Files(), TStandAloneBuilder::Sources{});
    const QString folder = target.path() + QLatin1Char('/');
    f.BuildPanelFiles(builder, folder);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("anlage.pdf")));
    IniFile states(folder + QStringLiteral("COMP_Default.set"), false);
    EXPECT_EQ(states.ReadInteger(QStringLiteral("MainModul.Frontplatte.TE1"), QStringLiteral("Value"), 0), 5);
    EXPECT_FALSE(f.FrontPanel()->Running());
}

TEST_F(FrontPanelWindowTest, AProjectWithPanelPagesSavedClosedAndOpenedGivesTheSameFile)
{
    TForm1 &f = Open();
    TIOBauteil *c = f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(1000, 1000));
    ASSERT_NE(c, nullptr);
    c->FrontElement->move(120, 80);
    TFrontplatte &panel = *f.FrontPanel();
    panel.MainDesign()->AddElement(QStringLiteral("TBeschriftung"))->move(16, 16);
    panel.NeueFrontplatte1Click();
    panel.MainDesign()->AddElement(QStringLiteral("TSkale"));
    panel.SetTitle(QStringLiteral("Kessel"));
    const QString first = ProgramFolder() + QStringLiteral("a.prj");
    const QString second = ProgramFolder() + QStringLiteral("b.prj");
    ASSERT_TRUE(f.Files().SaveProject(first));
    f.NewProject();
    EXPECT_TRUE(panel.MainDesign()->Elements().empty());
    ASSERT_TRUE(f.Files().OpenProject(first));
    EXPECT_EQ(panel.Title(), QStringLiteral("Kessel"));
    EXPECT_EQ(panel.TabCount(), 2);
    EXPECT_EQ(panel.MainDesign()->Elements().size(), 3u);
    ASSERT_TRUE(f.Files().SaveProject(second));
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll().toHex(), b.readAll().toHex());
}

// A damaged project file is read aside first: answering "Nein" to the save
// question and then meeting the error leaves the sheet, its panel and its
// name as they were, wherever the file was cut (in a component's element
// record, in the page's decorations, in the window record).
TEST_F(FrontPanelWindowTest, AFailedOpenKeepsTheProjectAndItsPanel)
{
    TForm1 &f = Open();
    TIOBauteil *c = f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(1000, 1000));
    ASSERT_NE(c, nullptr);
    TFrontplatte &panel = *f.FrontPanel();
    panel.MainDesign()->AddElement(QStringLiteral("TBeschriftung"))->move(16, 16);
    const QString good = ProgramFolder() + QStringLiteral("Kessel.prj");
    ASSERT_TRUE(f.Files().SaveProject(good));
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();
    // An edit not saved yet, so the open asks first.
    ASSERT_NE(f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(2000, 1000)), nullptr);
    const int objects = f.RootSheet->ObjectCount();
    const size_t elements = panel.MainDesign()->Elements().size();
    const QString title = f.windowTitle();
    const QString broken = ProgramFolder() + QStringLiteral("Broken.prj");
    for (const qsizetype cut : {bytes.size() / 2, bytes.size() * 3 / 4, bytes.size() - 3}) {
        SCOPED_TRACE(cut);
        QFile out(broken);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes.left(cut));
        out.close();
        QString question, error;
        int objectsAtError = -1;
        WhenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            question = box->text();
            WhenModal([&](QWidget *next) {
                auto *errorBox = qobject_cast<QMessageBox *>(next);
                ASSERT_NE(errorBox, nullptr);
                error = errorBox->text();
                objectsAtError = f.RootSheet->ObjectCount();
                errorBox->accept();
            });
            box->button(QMessageBox::No)->click();
        });
        EXPECT_FALSE(f.OpenProjectFile(broken));
        EXPECT_EQ(question, QStringLiteral("Möchten Sie die aktuelle Schaltung speichern?"));
        EXPECT_TRUE(error.contains(QStringLiteral("Broken.prj"))) << error.toStdString();
        EXPECT_EQ(objectsAtError, objects);
        EXPECT_EQ(f.RootSheet->ObjectCount(), objects);
        EXPECT_EQ(panel.MainDesign()->Elements().size(), elements);
        EXPECT_EQ(c->FrontElement->Design, panel.MainDesign());
        EXPECT_EQ(f.Files().ProjectFileName(), good);
        EXPECT_EQ(f.windowTitle(), title);
    }
}

// Every start and stop changes the window's frame (a fixed size while
// running, a sizeable frame while editing); the panel keeps its place and
// size through all of them, and the place the project stores is the one
// the window shows.
TEST_F(FrontPanelWindowTest, TenSwitchesBetweenEditAndRunModeLeaveThePanelInPlace)
{
    TForm1 &f = Open();
    f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(1000, 1000));
    TFrontplatte *panel = f.FrontPanel();
    TFrontPanelWindowRecord r = panel->Record();
    r.Left = 120;
    r.Top = 90;
    r.Width = 640;
    r.Height = 420;
    panel->ApplyRecord(r);
    f.ShowFrontPanelWindow();
    QApplication::processEvents();
    const QRect placed(120, 90, 640, 420);
    ASSERT_EQ(panel->geometry(), placed);
    f.Simulation().FastSpeed = false;
    for (int i = 0; i < 10; ++i) {
        f.Simulation().StartSimulation();
        ASSERT_TRUE(f.Simulation().SimulationRunning());
        QApplication::processEvents();
        EXPECT_EQ(panel->geometry(), placed) << "run " << i;
        EXPECT_EQ(panel->minimumSize(), placed.size()) << "run " << i;
        EXPECT_EQ(panel->maximumSize(), placed.size()) << "run " << i;
        f.Simulation().SB_StopClick();
        QApplication::processEvents();
        EXPECT_EQ(panel->geometry(), placed) << "edit " << i;
        // Sizeable again, down to what its bars need.
        EXPECT_EQ(panel->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "edit " << i;
        EXPECT_LT(panel->minimumWidth(), placed.width()) << "edit " << i;
    }
    const TFrontPanelWindowRecord stored = panel->Record();
    EXPECT_EQ(QRect(stored.Left, stored.Top, stored.Width, stored.Height), placed);

    // Moved by the user: the new place is kept and stored the same way.
    panel->move(panel->pos() + QPoint(30, 20));
    QApplication::processEvents();
    const QRect moved = placed.translated(30, 20);
    ASSERT_EQ(panel->geometry(), moved);
    f.Simulation().StartSimulation();
    QApplication::processEvents();
    f.Simulation().SB_StopClick();
    QApplication::processEvents();
    EXPECT_EQ(panel->geometry(), moved);
    const TFrontPanelWindowRecord again = panel->Record();
    EXPECT_EQ(QRect(again.Left, again.Top, again.Width, again.Height), moved);
}

// An opened project's panel comes up in the editor where it hides nothing
// of the circuit the sheet shows (the screen has room), a shown one going
// there in one step, and in edit mode as wide as its bars need, every grid
// and align button whole. Place and width
// are the editor's: the project keeps its own, a run shows its size, and a
// save writes the file as it was. A panel that hides nothing stays where
// the project puts it; one the user moves is where the user put it; a new
// project leaves it where it is.
TEST_F(FrontPanelWindowTest, AnOpenedProjectsPanelComesUpBesideTheCircuitWithItsBarsWhole)
{
    TForm1 &f = Open();
    TFrontplatte &panel = *f.FrontPanel();
    // Near the view's top left corner, where a panel of its bars' width
    // fits on the screen over it and below it.
    TIOBauteil *c = f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(200, 600));
    ASSERT_NE(c, nullptr);
    QWidget *view = f.PlatineScrollbox->viewport();
    const auto onScreen = [&] {
        return f.RootSheet->DeviceBounds(*c).translated(view->mapToGlobal(QPoint(0, 0)));
    };
    const QString file = ProgramFolder() + QStringLiteral("covered.prj");
    // Where the opened project shows the component.
    ASSERT_TRUE(f.Files().SaveProject(file));
    f.Files().NewProject();
    ASSERT_TRUE(f.Files().OpenProject(file));
    c = dynamic_cast<TIOBauteil *>(f.RootSheet->Object(0));
    ASSERT_NE(c, nullptr);
    const QRect component = onScreen();
    ASSERT_TRUE(view->rect().contains(f.RootSheet->DeviceBounds(*c)));
    const QRect screen = panel.screen()->availableGeometry();
    const QSize narrow(200, 150);
    ASSERT_LT(narrow.width(), panel.BarsWidth());
    struct PlaceCase {
        const char *name;
        QPoint at;
        bool moves;
    };
    const int left = std::min(component.left() - 20, screen.right() - panel.BarsWidth() - 10);
    const PlaceCase cases[] = {
        {"over the component", QPoint(left, component.top() - 20), true},
        {"clear of the component", QPoint(left, component.bottom() + 40), false},
    };
    for (const PlaceCase &pc : cases) {
        SCOPED_TRACE(pc.name);
        ASSERT_TRUE(screen.contains(QRect(pc.at, QSize(panel.BarsWidth(), narrow.height()))));
        TFrontPanelWindowRecord r = panel.Record();
        r.Left = pc.at.x();
        r.Top = pc.at.y();
        r.Width = narrow.width();
        r.Height = narrow.height();
        panel.ApplyRecord(r);
        ASSERT_TRUE(f.Files().SaveProject(file));
        f.Files().NewProject();
        QApplication::processEvents();
        ASSERT_TRUE(panel.isVisible());
        const PanelStepWatch watch(panel);
        ASSERT_TRUE(f.Files().OpenProject(file));
        QApplication::processEvents();
        ASSERT_TRUE(panel.isVisible());
        // The shown window goes straight to its place: a stop at the stored
        // place on the way would show it over the circuit for as long as the
        // window system takes to move it on.
        const auto text = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        };
        for (const QRect &step : watch.steps)
            EXPECT_EQ(step, panel.geometry()) << "a step on the way at " << text(step) << ", at last at "
                                              << text(panel.geometry());
        c = dynamic_cast<TIOBauteil *>(f.RootSheet->Object(0));
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(onScreen(), component);
        EXPECT_FALSE(panel.frameGeometry().intersects(component)) << "the panel hides the component";
        EXPECT_EQ(panel.geometry().topLeft() != pc.at, pc.moves);
        EXPECT_GE(panel.width(), panel.BarsWidth());
        for (const QToolButton *b : {panel.SB_Raster, panel.SB_Align[5]})
            EXPECT_LE(b->mapTo(&panel, QPoint(b->width(), 0)).x(), panel.width()) << b->objectName().toStdString();
        const TFrontPanelWindowRecord stored = panel.Record();
        EXPECT_EQ(QRect(stored.Left, stored.Top, stored.Width, stored.Height), QRect(pc.at, narrow));
        const QRect shown = panel.geometry();

        f.Simulation().FastSpeed = false;
        f.Simulation().StartSimulation();
        ASSERT_TRUE(f.Simulation().SimulationRunning());
        QApplication::processEvents();
        EXPECT_EQ(panel.geometry(), QRect(shown.topLeft(), narrow)) << "a run shows the project's size there";
        f.Simulation().SB_StopClick();
        QApplication::processEvents();
        EXPECT_EQ(panel.geometry(), shown) << "edit mode again";
        const TFrontPanelWindowRecord after = panel.Record();
        EXPECT_EQ(QRect(after.Left, after.Top, after.Width, after.Height), QRect(pc.at, narrow));
        // Saved, the file holds what the project had.
        const QByteArray opened = testsupport::FileBytes(file);
        ASSERT_TRUE(f.Files().SaveProject(file));
        EXPECT_EQ(testsupport::FileBytes(file), opened);
    }
    // Moved by the user from where the editor showed it, the place is the
    // user's, and the project's.
    TFrontPanelWindowRecord r = panel.Record();
    r.Left = cases[0].at.x();
    r.Top = cases[0].at.y();
    panel.ApplyRecord(r);
    ASSERT_TRUE(f.Files().SaveProject(file));
    ASSERT_TRUE(f.Files().OpenProject(file));
    QApplication::processEvents();
    const QPoint beside = panel.geometry().topLeft();
    ASSERT_NE(beside, cases[0].at);
    // A new project leaves the window where it is.
    f.Files().NewProject();
    QApplication::processEvents();
    EXPECT_EQ(panel.geometry().topLeft(), beside);
    ASSERT_TRUE(f.Files().OpenProject(file));
    QApplication::processEvents();
    ASSERT_EQ(panel.geometry().topLeft(), beside);
    panel.setGeometry(panel.geometry().translated(10, 10));
    QApplication::processEvents();
    const TFrontPanelWindowRecord moved = panel.Record();
    EXPECT_EQ(QPoint(moved.Left, moved.Top), panel.geometry().topLeft());
}

// The panel the program starts with has its options as the window is made:
// the run-time buttons for settings and the panel's dialog, printing and the
// clipboard on, remembering the last settings off. "Neu" gives a new project
// its own: remembering the last settings on. Neither is an edit.
TEST_F(FrontPanelWindowTest, TheStartPanelRemembersNoSettingsANewProjectDoes)
{
    TForm1 &f = Open();
    const TFrontPanelWindowRecord start = f.FrontPanel()->Record();
    EXPECT_FALSE(start.AutoSave);
    EXPECT_TRUE(start.DlgBtn && start.OpenBtn && start.SaveBtn && start.PrintBtn && start.CopyBtn);
    EXPECT_FALSE(start.HelpBtn || start.ToolTitel || start.Skalierbar);
    EXPECT_FALSE(f.Files().IsModified());

    f.Files().NewProject();
    const TFrontPanelWindowRecord fresh = f.FrontPanel()->Record();
    EXPECT_TRUE(fresh.AutoSave);
    EXPECT_TRUE(fresh.DlgBtn && fresh.OpenBtn && fresh.SaveBtn);
    EXPECT_FALSE(fresh.HelpBtn || fresh.ToolTitel || fresh.Skalierbar);
    EXPECT_FALSE(f.Files().IsModified());
}
