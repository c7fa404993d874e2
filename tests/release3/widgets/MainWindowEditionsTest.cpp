// The two programs' main windows side by side: what each offers (menus,
// tool buttons, the library's quick search), what the mouse wheel does on
// the sheet, and the drawn title picture of the splash and the Info box,
// which names each program's own release.
#include "ModalDriver30.h"
#include "ProgramWindow.h"
#include "app/Bibo.h"
#include "app/Main.h"
#include "app/PlatineView.h"
#include "core/model/Iobt.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/FP_Element.h"
#include "core/sheet/Platine.h"
#include "core/widgets/InfoDlg.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/Release3Dialogs.h"
#include "support/ReleaseEdition.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

class MainWindowEditionsTest : public ::testing::Test {
protected:
    // The test's WhenShown watches: they end with it, each having seen its dialog.
    testsupport::ScopedDialogWatches watches;
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override
    {
        // The window is destroyed before ReleaseSharedDialogs30 runs, and the language index goes
        // back to 0, so the next test starts from the first language with no window left over.
        form.reset();
        ReleaseSharedDialogs30();
        Sprachen::SetLanguageIndex(0);
    }

    // The window as its program shows it, with the dialogs that program
    // installs.
    TForm1 &Show(const ReleaseInfo &info, int splashMilliseconds = 0)
    {
        // The temporary folder, with a trailing slash, serves as the program folder;
        // splashMilliseconds is passed straight through, and the splash test gives 1 so that a
        // splash shows while the window is made.
        form = MakeProgramWindow(info, folder.path() + QLatin1Char('/'), 0, false, splashMilliseconds);
        // Only the release-3.0 window gets InstallRelease3Dialogs, so each program's window has
        // the dialogs that program installs.
        if (testsupport::EditionOf(info) == Edition::Release30)
            InstallRelease3Dialogs();
        // FormShow must succeed before the window is sized and shown; processEvents then runs the
        // pending show and layout events, so isVisible and viewport sizes are settled when the
        // tests read them.
        EXPECT_TRUE(form->FormShow());
        form->resize(1000, 700);
        form->show();
        QApplication::processEvents();
        return *form;
    }

    // Members are destroyed in reverse order: the window first, then the temporary folder, and
    // last this guard, which restores the release that was current when the test began.
    Release::Scoped restore{Release::Current()};
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;
};

// Index 0 is release 4.0 and index 1 is release 3.0; every loop runs e over 0 and 1 and uses e ==
// 0 to pick the 4.0 expectation, so the order here must match the in40/in30 and per-edition
// columns below.
const ReleaseInfo &EditionAt(int i)
{
    static const ReleaseInfo editions[] = {Release::Release40(), Release::Release30()};
    return editions[i];
}

TEST_F(MainWindowEditionsTest, WhatEachWindowOffers)
{
    // One row of the comparison: a description for the failure message, a probe run on the shown
    // window, and the result expected in each program.
    struct Offer {
        const char *what;
        std::function<bool(TForm1 &)> shown;
        bool in40, in30;
    };
    const Offer offers[] = {
        // The library's quick search, whole.
        {"quick search button", [](TForm1 &f) { return f.BiboPanel->SearchButton()->isVisible(); }, true, false},
        {"quick search field", [](TForm1 &f) { return f.BiboPanel->SearchEdit()->isVisible(); }, true, false},
        {"quick search list", [](TForm1 &f) { return f.BiboPanel->SearchResults()->isVisible(); }, true, false},
        {"the list's entry \"Zum Projekt hinzufügen\"",
         [](TForm1 &f) {
             // The entry counts as offered only if it is both attached to the result list and
             // visible; an action that is attached but hidden gives false.
             return f.BiboPanel->SearchResults()->actions().contains(f.BiboPanel->AddToProjectAction()) &&
                    f.BiboPanel->AddToProjectAction()->isVisible();
         },
         true, false},
        {"names gathered for the search", [](TForm1 &f) { return !f.BiboPanel->Search().Names().isEmpty(); }, true,
         false},
        // The library itself stays.
        {"library group button", [](TForm1 &f) { return f.BiboPanel->GroupButton()->isVisible(); }, true, true},
        {"library show/hide button", [](TForm1 &f) { return f.CloseBibo->isVisible(); }, true, false},
        // Menus and tool buttons.
        {"\"Aufräumen\"", [](TForm1 &f) { return f.Act.CleanUp->isVisible(); }, true, false},
        {"panel page \"Löschen\"", [](TForm1 &f) { return f.Act.PanelDelete->isVisible(); }, true, false},
        {"panel \"Drucken...\"", [](TForm1 &f) { return f.Act.PanelPrint->isVisible(); }, true, false},
        {"panel \"Kopieren\"", [](TForm1 &f) { return f.Act.PanelCopy->isVisible(); }, true, false},
        {"panel \"Hinzufügen\"", [](TForm1 &f) { return f.Act.PanelAdd->isVisible(); }, true, true},
        {"configuration menu", [](TForm1 &f) { return f.ConfigMenu->menuAction()->isVisible(); }, true, false},
        {"configuration tree entry", [](TForm1 &f) { return f.Act.ConfigApplication->isVisible(); }, true, false},
        {"configuration tree tool button", [](TForm1 &f) { return f.Act.tb_Config->isVisible(); }, true, false},
        {"hardware entry in the configuration menu",
         [](TForm1 &f) { return f.ConfigMenu->actions().contains(f.Act.ConfigHardware); }, true, false},
        {"hardware entry in the options menu",
         [](TForm1 &f) { return f.OptionsMenu->actions().contains(f.Act.ConfigHardware); }, false, true},
        {"hardware tool button", [](TForm1 &f) { return f.Act.tb_ConfigHW->isVisible(); }, true, true},
        {"supported hardware", [](TForm1 &f) { return f.Act.SupportedHardware->isVisible(); }, true, false},
        {"internet forum", [](TForm1 &f) { return f.Act.Forum->isVisible(); }, true, false},
        {"internet update", [](TForm1 &f) { return f.Act.Update->isVisible(); }, true, true},
        {"Info", [](TForm1 &f) { return f.Act.Info->isVisible(); }, true, true},
        {"compiler", [](TForm1 &f) { return f.Act.Compile->isVisible(); }, true, true},
    };
    // Each edition gets a fresh window, and form.reset at the end of the pass destroys it before
    // the next Show makes another.
    for (int e = 0; e < 2; ++e) {
        const ReleaseInfo &edition = EditionAt(e);
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Show(edition);
        for (const Offer &o : offers)
            EXPECT_EQ(o.shown(f), e == 0 ? o.in40 : o.in30) << o.what;
        form.reset();
    }
}

TEST_F(MainWindowEditionsTest, TheWheelZoomsTheSheetOnlyInRelease40)
{
    for (int e = 0; e < 2; ++e) {
        const ReleaseInfo &edition = EditionAt(e);
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Show(edition);
        TPlatine &sheet = *f.CurrentSheet;
        // The wheel is checked in select mode; the assertion stops the pass if a new window starts
        // in another mode.
        ASSERT_EQ(sheet.Mode, TPlatine::ModeSelect);
        // Starting from 2.0 makes the step visible: in release 4.0 one forward notch takes the
        // zoom to 2.2, while release 3.0 leaves it at 2.0.
        sheet.SetZoom(2.0);
        QWidget *viewport = f.PlatineScrollbox->viewport();
        // The wheel turns at the viewport's centre with an angle delta of (0, 120), one notch
        // forward in Qt's eighths of a degree, and with no modifier key, so no Ctrl is needed for
        // the zoom.
        const QPoint at(viewport->width() / 2, viewport->height() / 2);
        QWheelEvent forward(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
        // sendEvent delivers the event synchronously, so the zoom can be read on the next line.
        QApplication::sendEvent(viewport, &forward);
        EXPECT_DOUBLE_EQ(sheet.Zoom(), e == 0 ? 2.2 : 2.0);
        form.reset();
    }
}

// Both the label's pixmap and the reference drawing are converted to RGB32, so an equality check
// compares pixels and not storage formats.
QImage PictureOf(const QLabel &label)
{
    return label.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage TitlePicture(const char *title)
{
    // Draws the reference picture for a title directly, without any dialog, for comparison with
    // what the splash and the Info box show.
    return TInfoDlg::DrawTitlePicture(QString::fromLatin1(title)).convertToFormat(QImage::Format_RGB32);
}

// Takes the title picture of a splash as the splash shows.
class SplashPictureCatcher : public QObject {
public:
    // Stays a null image if no splash was shown while the filter was installed.
    QImage picture;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installed on the application, the filter sees every object's events; only the Show event
        // of a TInfoDlg that reports IsSplash is taken, and the event always goes on through the
        // base filter.
        if (event->type() == QEvent::Show)
            if (auto *d = qobject_cast<TInfoDlg *>(watched); d && d->IsSplash())
                picture = PictureOf(*d->Titel);
        return QObject::eventFilter(watched, event);
    }
};

// Without a "TITEL.BMP" in the program folder, both the splash and the Info
// box draw the picture that names the program's own release.
TEST_F(MainWindowEditionsTest, SplashAndInfoNameTheProgramsOwnRelease)
{
    struct Case {
        const char *own, *other;
    } const cases[] = {{"Zentrova 4.0", "Zentrova 3.0"}, {"Zentrova 3.0", "Zentrova 4.0"}};
    // Precondition: the two titles must draw different pictures, or the EXPECT_NE checks below
    // would prove nothing.
    ASSERT_NE(TitlePicture(cases[0].own), TitlePicture(cases[1].own));
    for (int e = 0; e < 2; ++e) {
        const ReleaseInfo &edition = EditionAt(e);
        SCOPED_TRACE(edition.title.toStdString());
        EXPECT_EQ(edition.title, QString::fromLatin1(cases[e].own));

        // The splash is up while the window is being made: its picture is
        // taken as it shows, however short it stays.
        SplashPictureCatcher splash;
        // The filter is installed only around Show, so only a splash shown while this window is
        // made is caught.
        qApp->installEventFilter(&splash);
        TForm1 &f = Show(edition, 1);
        qApp->removeEventFilter(&splash);
        EXPECT_EQ(splash.picture, TitlePicture(cases[e].own));
        EXPECT_NE(splash.picture, TitlePicture(cases[e].other));

        QImage about;
        // The handler takes the Info box's picture and accepts the dialog, so that the modal box
        // opened by the trigger returns.
        WhenShown([&about](QDialog &d) {
            if (auto *info = qobject_cast<TInfoDlg *>(&d))
                about = PictureOf(*info->Titel);
            d.accept();
        });
        f.Act.Info->trigger();
        EXPECT_EQ(about, TitlePicture(cases[e].own));
        EXPECT_NE(about, TitlePicture(cases[e].other));
        form.reset();
    }
}

// The digital knob and slider: release 4.0 gives them elements of their own
// classes; release 3.0, which has no such classes, the analogue knob and
// slider made digital. In both programs a saved project opens with them, and
// turned to their end they put 255 on D7..D0.
TEST_F(MainWindowEditionsTest, TheDigitalKnobAndSliderWorkInBothPrograms)
{
    const struct {
        const char *component;
        const char *element[2]; // release 4.0, release 3.0
    } cases[] = {{"TBTDPoti", {"TDPoti", "TPoti"}}, {"TBTDSlider", {"TDSlider", "TSlider"}}};
    for (int e = 0; e < 2; ++e) {
        const ReleaseInfo &edition = EditionAt(e);
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Show(edition);
        // The two components are placed 1000 units apart, at x 1000 and 2000, so they do not
        // overlap.
        for (int i = 0; i < 2; ++i)
            ASSERT_NE(f.PlaceComponent(QString::fromLatin1(cases[i].component), QPoint(1000 + 1000 * i, 1000)), nullptr);
        // Saving and reopening the project makes the checks below run on components loaded from
        // the file, not on the ones just placed.
        const QString path = folder.filePath(QStringLiteral("digital.prj"));
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());
        ASSERT_TRUE(f.OpenProjectFile(path));

        // Components are gathered case by case, so placed[i] lines up with cases[i] as long as
        // exactly one of each is found, which the size check asserts.
        std::vector<TIOBauteil *> placed;
        for (const auto &c : cases)
            for (const auto &o : f.RootSheet->Objects())
                if (auto *component = dynamic_cast<TIOBauteil *>(o.get());
                    component && component->ClassName() == QLatin1String(c.component))
                    placed.push_back(component);
        ASSERT_EQ(placed.size(), 2u);
        f.Simulation().FastSpeed = false;
        f.Simulation().StartSimulation();
        ASSERT_TRUE(f.Simulation().SimulationRunning());
        for (size_t i = 0; i < placed.size(); ++i) {
            auto *element = static_cast<TFP_Element *>(placed[i]->FrontElement);
            ASSERT_NE(element, nullptr) << cases[i].component;
            EXPECT_EQ(element->ClassName(), QLatin1String(cases[i].element[e]));
            // End turns each element to the far end of its range before the simulation tick reads
            // it.
            QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
            QApplication::sendEvent(element, &end);
        }
        // One timer tick carries the elements' values to the components' outputs.
        f.Simulation().SimTimerTimer();
        for (size_t i = 0; i < placed.size(); ++i)
            for (int bit = 0; bit < 8; ++bit)
                EXPECT_GT(placed[i]->Output(bit).Value, 2.5L) << cases[i].component << " D" << 7 - bit;
        f.Simulation().SB_StopClick();
        form.reset();
    }
}

} // namespace
