// What a new user meets in both programs on a desktop with a window manager
// (1600 x 1000), with the pointer and keys going through the X server as a
// user's do: a part double-clicked in the quick search, and a macro pressed
// in the macros view, hang at the pointer until the next click drops them
// there; Ctrl+S in the active front panel window saves the project. The pictures of a user's afternoon are written
// to build/screenshots/user-*.png: an imported macro's panel, the macros
// view, the quick search's part at the pointer, the correction table, the
// hotkey row and a file dialog in the three languages.
#include "app/Bibo.h"
#include "app/PlatineView.h"
#include "components/logic/widgets/DLG_Korrekturtabelle.h"
#include "core/model/Makro.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/Frontpl.h"
#include "release3/widgets/ProgramWindow.h"
#include "core/model/ComponentDialogs.h"
#include "support/DesktopSession.h"
#include "support/DialogWalk.h"
#include "support/FileDialogAnswer.h"
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

using testsupport::DesktopSession;

// Only a desktop that never settles waits this long.
constexpr int kDesktopMs = 20000;

// Pointer and keys through the X server, as a user's hand does.
bool Xdo(const QStringList &arguments) { return DesktopSession::Xdo(arguments); }

QString Number(int n) { return QString::number(n); }

// Counts the mouse button releases the program takes, wherever they go;
// a release passed on to the parents of a widget that ignores it counts
// once.
class ReleaseCounter : public QObject {
public:
    ReleaseCounter() { qApp->installEventFilter(this); }
    ~ReleaseCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
            const quint64 at = static_cast<QInputEvent *>(event)->timestamp();
            if (count == 0 || at != m_last)
                ++count;
            m_last = at;
        }
        return false;
    }

private:
    quint64 m_last = 0;
};

// The pointer to `at` of `widget` through the X server; true once the
// program sees it there.
bool PointerTo(const QWidget &widget, const QPoint &at)
{
    const QPoint global = widget.mapToGlobal(at);
    return Xdo({"mousemove", Number(global.x()), Number(global.y())}) &&
           QTest::qWaitFor([&] { return widget.mapFromGlobal(QCursor::pos()) == at; }, kDesktopMs);
}

// A click of the left button where the pointer is; true once the program
// took the release.
bool ClickHere()
{
    ReleaseCounter releases;
    const bool taken = Xdo({"click", "1"}) && QTest::qWaitFor([&] { return releases.count >= 1; }, kDesktopMs);
    QApplication::processEvents();
    return taken;
}

// Whether what lies drawn at `drawn` on the sheet view is at the view's
// point `at`.
bool DrawnNear(const QRect &drawn, const QPoint &at)
{
    return (drawn.center() - at).manhattanLength() <= drawn.width() + drawn.height();
}

void ExpectDrawnAt(const QRect &drawn, const QPoint &at)
{
    EXPECT_TRUE(DrawnNear(drawn, at)) << "it lies at " << drawn.center().x() << "," << drawn.center().y()
                                      << ", not at " << at.x() << "," << at.y();
}

class NewUserDesktopTest : public ProgramDialogsTest {
protected:
    // The program's window as a user starts it, framed and active.
    TForm1 &Start(const ReleaseInfo &info, int language = 0)
    {
        OpenWithDialogs(info, language);
        form->setGeometry(60, 60, 1300, 850);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get(), kDesktopMs));
        Activate(*form);
        return *form;
    }

    // In front and active, framed where the window manager put it.
    static void Activate(QWidget &window)
    {
        window.raise();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, kDesktopMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopSession::Framed(window); }, kDesktopMs));
    }

    // What the screen shows of `window` with its frame, into
    // build/screenshots/user-<name>.png.
    static void Picture(const QWidget &window, const QString &name)
    {
        (void)QTest::qWaitFor([&] { return DesktopSession::Framed(window); }, kDesktopMs);
        QApplication::processEvents();
        const QRect frame = DesktopSession::FrameOnDesktop(window);
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                                          frame.height());
        const QString folder = QStringLiteral(ZEN_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/user-") + name + QStringLiteral(".png")));
    }

    // Runs `open` and pictures the dialog it shows once the window manager
    // framed it, then closes it.
    static void PictureDialog(const std::function<void()> &open, const QString &name)
    {
        const bool shown = dialogwalk::WithDialog(open, [&](QDialog &d) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d, kDesktopMs));
            Picture(d, name);
            d.reject();
        });
        EXPECT_TRUE(shown) << name.toStdString();
    }

    static QString ProgramTag(const ReleaseInfo &info) { return testsupport::IsRelease30(info) ? "30" : "40"; }

};

// A double click on a quick search result, with the pointer through the X
// server: when the button is up again the part hangs at the pointer (the
// release does not drop it in the middle of the view); moved over the sheet
// and clicked, it lies where the pointer put it. (Release 3.0 has no quick
// search.)
TEST_F(NewUserDesktopTest, AQuickSearchPartHangsAtThePointerUntilTheNextClick)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.title.toStdString());
        TForm1 &f = Start(info);
        // Release 3.0 has no quick search.
        if (!info.Has(Feature::LibrarySearch)) {
            EXPECT_FALSE(f.BiboPanel->SearchResults()->isVisible());
            form.reset();
            continue;
        }
        f.BiboPanel->BuildSearchLists();
        const int before = f.RootSheet->ObjectCount();
        QLineEdit *search = f.BiboPanel->SearchEdit();
        const std::unique_ptr<TBauteil> onOff = ClassRegistry::Instance().CreateRegistered(QStringLiteral("TBTSchalter"));
        search->setText(static_cast<TIOBauteil &>(*onOff).BiboName().replace(QLatin1Char('\r'), QLatin1Char(' ')));
        QListWidget *results = f.BiboPanel->SearchResults();
        ASSERT_GE(results->count(), 1);
        QListWidgetItem *item = results->item(0);
        {
            // A busy machine may take two clicks for two single ones: the
            // user then double-clicks again.
            QSignalSpy doubleClicked(results, &QListWidget::itemDoubleClicked);
            for (int tries = 0; tries < 5 && doubleClicked.isEmpty(); ++tries) {
                // The pointer on the item as the program sees it: a busy
                // desktop may still move the window, and the list lays out
                // its items late; the pointer follows until it is there.
                QPoint moved;
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] {
                        QWidget *viewport = results->viewport();
                        if (viewport->underMouse() && results->itemAt(viewport->mapFromGlobal(QCursor::pos())) == item)
                            return true;
                        const QPoint onItem = viewport->mapToGlobal(results->visualItemRect(item).center());
                        if (onItem != moved && Xdo({"mousemove", Number(onItem.x()), Number(onItem.y())}))
                            moved = onItem;
                        return false;
                    },
                    kDesktopMs));
                ReleaseCounter releases;
                ASSERT_TRUE(Xdo({"click", "--repeat", "2", "--delay", "30", "1"}));
                ASSERT_TRUE(QTest::qWaitFor([&] { return releases.count >= 2; }, kDesktopMs));
            }
            ASSERT_FALSE(doubleClicked.isEmpty()) << "no double click came through";
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.RootSheet->ObjectCount() > before; }, kDesktopMs));
            QApplication::processEvents();
        }
        EXPECT_EQ(f.CurrentSheet->Mode, TPlatine::ModePlace) << "dropped when the button came up";
        TIOBauteil *part = nullptr;
        for (const auto &o : f.CurrentSheet->Objects())
            if (o->IsSelected() && o->ClassName() == QLatin1String("TBTSchalter"))
                part = dynamic_cast<TIOBauteil *>(o.get());
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(f.RootSheet->ObjectCount(), before + 1 + part->InputCount + part->OutputCount) << "one part, with its pins";

        // Over the sheet it follows the pointer; a click drops it there.
        QWidget *view = f.PlatineScrollbox->viewport();
        const QPoint at(view->width() / 4, view->height() / 4);
        ASSERT_TRUE(PointerTo(*view, at + QPoint(20, 20)));
        ASSERT_TRUE(PointerTo(*view, at));
        QApplication::processEvents();
        Picture(f, QStringLiteral("quicksearch-hanging-") + ProgramTag(info));
        ASSERT_TRUE(ClickHere());
        EXPECT_EQ(f.CurrentSheet->Mode, TPlatine::ModeSelect);
        ExpectDrawnAt(f.CurrentSheet->ToDevice(part->GetBounds()), at);
        form.reset();
    }
}

// A macro pressed in the library's "Makros" view, with the pointer through
// the X server: the button comes up over the library and the macro still
// hangs at the pointer; it follows the pointer over the sheet and lands,
// selected, where the next click puts it.
TEST_F(NewUserDesktopTest, AMacroFromTheMacrosViewHangsAtThePointerUntilTheNextClick)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.title.toStdString());
        TForm1 &f = Start(info);
        const QString macros = ProgramFolder() + QStringLiteral("Makros/");
        QDir().mkpath(macros);
        ASSERT_FALSE(WriteMacroWithPanel(f, answers.get(), macros + QStringLiteral("Anzeige.mak")).isEmpty());
        f.MacroFolder = macros;
        f.BiboPanel->ShowMacros(macros);
        TBibo *bibo = f.BiboPanel->Bibo();
        ASSERT_EQ(bibo->Library().Count(), 1);
        const QPoint entry(bibo->width() / 2, TBiboLibrary::ToDevice(bibo->Library().EntryBottoms()[0] - 60));
        ASSERT_TRUE(PointerTo(*bibo, entry));
        ASSERT_TRUE(ClickHere());
        TPlatine &sheet = *f.CurrentSheet;
        ASSERT_EQ(sheet.Mode, TPlatine::ModePlace) << "dropped when the button came up";
        TMakro *macro = nullptr;
        for (const auto &o : sheet.Objects())
            if (auto *m = dynamic_cast<TMakro *>(o.get()); m && m->IsSelected())
                macro = m;
        ASSERT_NE(macro, nullptr);

        // Over the sheet it follows the pointer; a click drops it there.
        QWidget *view = f.PlatineScrollbox->viewport();
        const QPoint at(view->width() / 2, view->height() / 2);
        for (const QPoint to : {QPoint(view->width() / 3, view->height() / 3), at}) {
            ASSERT_TRUE(PointerTo(*view, to));
            // The program sees the pointer there before the move reaches
            // the sheet on a busy machine.
            (void)QTest::qWaitFor([&] { return DrawnNear(sheet.DeviceBounds(*macro), to); }, kDesktopMs);
            ExpectDrawnAt(sheet.DeviceBounds(*macro), to);
        }
        Picture(f, QStringLiteral("macro-hanging-") + ProgramTag(info));
        ASSERT_TRUE(ClickHere());
        EXPECT_EQ(sheet.Mode, TPlatine::ModeSelect);
        EXPECT_TRUE(macro->IsSelected());
        ExpectDrawnAt(sheet.DeviceBounds(*macro), at);
        form.reset();
    }
}

// Ctrl+S typed into the front panel window a user made active: the project
// is saved as the main window's Ctrl+S saves it.
TEST_F(NewUserDesktopTest, CtrlSInTheActiveFrontPanelWindowSavesTheProject)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.title.toStdString());
        TForm1 &f = Start(info);
        const QString path = ProgramFolder() + QStringLiteral("afternoon.prj");
        QFile::remove(path);
        f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(1000, 1000));
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());
        f.PlaceComponent(QStringLiteral("TBTSchalter"), QPoint(2000, 1000));
        ASSERT_TRUE(f.Files().IsModified());
        f.ShowFrontPanelWindow();
        TFrontplatte &panel = *f.FrontPanel();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, kDesktopMs));
        Activate(panel);
        ASSERT_TRUE(Xdo({"key", "--clearmodifiers", "ctrl+s"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Files().IsModified(); }, kDesktopMs));
        Picture(panel, QStringLiteral("panel-saved-") + ProgramTag(info));
        form.reset();
    }
}

// The pictures of the other items, each in the program as the user met it.
TEST_F(NewUserDesktopTest, PicturesOfWhatANewUserMeets)
{
    ZEN_NEEDS_DESKTOP();
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.title.toStdString());
        const QString edition = ProgramTag(info);
        {
            // An imported macro's panel elements, and the macros view.
            TForm1 &f = Start(info);
            const QString macros = ProgramFolder() + QStringLiteral("Makros/");
            QDir().mkpath(macros);
            const QString file = WriteMacroWithPanel(f, answers.get(), macros + QStringLiteral("Anzeige.mak"));
            testsupport::AnswerNextFileDialog(answers.get(), file);
            f.ImportMacroCommand();
            QWidget *view = f.PlatineScrollbox->viewport();
            QTest::mouseMove(view, QPoint(450, 300));
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(450, 300));
            f.ShowFrontPanelWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(f.FrontPanel(), kDesktopMs));
            Picture(*f.FrontPanel(), QStringLiteral("imported-macro-panel-") + edition);
            f.BiboPanel->ShowMacros(macros);
            Activate(f);
            Picture(f, QStringLiteral("macros-view-") + edition);
            form.reset();
        }
        for (int language = 0; language < 3; ++language) {
            const QString suffix = edition + QLatin1Char('-') + QStringList{"de", "en", "fr"}[language];
            TForm1 &f = Start(info, language);
            auto table = std::shared_ptr<TBauteil>(ClassRegistry::Instance().CreateRegistered(QStringLiteral("TBTKorrekturtabelle")));
            PictureDialog([table] { EditObjectProperties(*table); }, QStringLiteral("correction-table-") + suffix);
            // A project and a macro beside the folders, named by their kinds.
            f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(1000, 1000));
            f.Files().SetProjectTitle(ProgramFolder() + QStringLiteral("Anlage.prj"));
            ASSERT_TRUE(f.Speichern1Click());
            PictureDialog([&f] { f.Act.Open->trigger(); }, QStringLiteral("file-dialog-") + suffix);
            if (!testsupport::IsRelease30(info)) {
                // The scope's properties with their hotkey row, as its
                // element on the panel opens them.
                TIOBauteil *scope = f.PlaceComponent(QStringLiteral("TBT_Scope"));
                ASSERT_TRUE(scope && scope->FrontElement);
                TFP_Element *element = scope->FrontElement;
                PictureDialog([element] { EditElementProperties(*element); }, QStringLiteral("scope-dialog-") + suffix);
            }
            form.reset();
        }
    }
}

} // namespace
