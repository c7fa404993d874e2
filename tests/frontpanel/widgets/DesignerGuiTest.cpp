// The designer driven as a user drives it: menu entries, drags on frames and
// handles, the rubber band, the status bar's buttons, keys.
#include "support/PanelTestSupport.h"
#include "core/program/MainState.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/Frontpl.h"
#include "support/ScriptedPropertyDialog.h"
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

namespace {

QAction *FindAction(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction *inner = FindAction(a->menu(), text))
                return inner;
    }
    return nullptr;
}

class DesignerGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPanelTestClasses();
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
        window = std::make_unique<TFrontplatte>();
        window->AskYesNo = [this](const QString &, const QString &) { ++questions; return answer; };
        window->ShowMessage = [this](const QString &, const QString &) { ++messages; };
        window->resize(640, 480);
        window->show();
        QApplication::processEvents();
        page = window->MainDesign();
        ElementPlacement::Reset();
    }
    void TearDown() override
    {
        window.reset();
        PanelGlobals::GridSize = 16;
        PanelGlobals::GridVisible = false;
    }
    // Opens the page's menu and picks an entry, as a right click and a click.
    void Menu(const QString &entry)
    {
        std::unique_ptr<QMenu> menu(page->BuildPopupMenu());
        QAction *a = FindAction(menu.get(), entry);
        ASSERT_NE(a, nullptr) << entry.toStdString();
        ASSERT_TRUE(a->isEnabled()) << entry.toStdString();
        a->trigger();
    }
    bool MenuEnabled(const QString &entry)
    {
        std::unique_ptr<QMenu> menu(page->BuildPopupMenu());
        QAction *a = FindAction(menu.get(), entry);
        return a && a->isEnabled();
    }

    std::unique_ptr<TFrontplatte> window;
    TDesign *page = nullptr;
    int questions = 0;
    int messages = 0;
    bool answer = true;
};

} // namespace

TEST_F(DesignerGuiTest, AUserDesignsAPageAndRunsIt)
{
    // Adds a label and a frame from the menu: they cascade from (32, 32).
    Menu(QStringLiteral("Neuer Text"));
    Menu(QStringLiteral("Neuer Rahmen"));
    Menu(QStringLiteral("Neue Skale"));
    ASSERT_EQ(page->Elements().size(), 3u);
    TFP_Element *label = page->Elements()[0];
    TFP_Element *frame = page->Elements()[1];
    TFP_Element *scale = page->Elements()[2];
    EXPECT_EQ(label->pos(), QPoint(32, 32));
    EXPECT_EQ(frame->pos(), QPoint(64, 32));
    scale->move(32, 200);
    frame->move(160, 32);

    // A click selects the label; its frame lies 6 pixels around it.
    mouse::Press(page, QPoint(40, 40));
    mouse::Release(page, QPoint(40, 40));
    ASSERT_TRUE(page->IsSelected(label));
    TSizer *sizer = page->FrameOf(label);
    EXPECT_EQ(sizer->geometry(), QRect(26, 26, 72, 32));

    // Dragging its body by 10 pixels moves nothing on grid 16, by 17 it moves 16.
    mouse::Drag(sizer, QPoint(30, 15), QPoint(40, 15));
    EXPECT_EQ(sizer->pos() + QPoint(6, 6), QPoint(32, 32));
    mouse::Drag(sizer, QPoint(30, 15), QPoint(47, 15));
    page->Deselect(-1);
    EXPECT_EQ(label->pos(), QPoint(48, 32));

    // Resizing by the bottom-right handle with Ctrl: exactly 20 pixels wider.
    page->SelectElement(0);
    sizer = page->FrameOf(label);
    const QSize before = label->size();
    const QPoint handle(sizer->width() - 3, sizer->height() - 3);
    mouse::Drag(sizer, handle, handle + QPoint(20, 0), Qt::ControlModifier);
    EXPECT_EQ(label->size(), before + QSize(20, 0));
    EXPECT_EQ(page->FrameOf(label)->size(), label->size() + QSize(12, 12));

    // The rubber band from right to left selects the label and the frame.
    mouse::Press(page, QPoint(300, 20));
    mouse::Move(page, QPoint(150, 60));
    mouse::Move(page, QPoint(20, 60));
    mouse::Release(page, QPoint(20, 60));
    EXPECT_TRUE(page->IsSelected(label));
    EXPECT_TRUE(page->IsSelected(frame));
    EXPECT_FALSE(page->IsSelected(scale));

    // Shift+click on a selected element takes it out of the selection.
    mouse::Press(page->FrameOf(frame), QPoint(20, 20), Qt::ShiftModifier);
    EXPECT_FALSE(page->IsSelected(frame));
    EXPECT_TRUE(page->IsSelected(label));
    mouse::Press(page, frame->geometry().center(), Qt::ShiftModifier);
    EXPECT_TRUE(page->IsSelected(frame));

    // Align top through the status bar: the last selected is the reference.
    frame->move(frame->x(), frame->y()); // unchanged
    window->SB_Align[2]->click();
    EXPECT_EQ(label->y(), frame->y());
    EXPECT_TRUE(page->Selection().empty());

    // To front with the label selected: it goes to the end of the list.
    page->SelectElement(page->IndexOfElement(label));
    Menu(QStringLiteral("Nach vorne holen"));
    EXPECT_EQ(page->Elements().back(), label);
    EXPECT_EQ(label->ZOrder, 3);

    // Duplicate: a copy 4 pixels right and down, nothing stays selected.
    Menu(QStringLiteral("Duplizieren"));
    ASSERT_EQ(page->Elements().size(), 4u);
    TFP_Element *copy = page->Elements().back();
    EXPECT_EQ(copy->ClassName(), QStringLiteral("TBeschriftung"));
    EXPECT_EQ(copy->pos(), label->pos() + QPoint(4, 4));
    EXPECT_TRUE(page->Selection().empty());

    // Delete the copy.
    page->SelectElement(page->IndexOfElement(copy));
    Menu(QStringLiteral("Löschen"));
    EXPECT_EQ(page->Elements().size(), 3u);

    // Property copy: the first label's text goes to a second label.
    Menu(QStringLiteral("Neuer Text"));
    TFP_Element *second = page->Elements().back();
    page->SelectElement(page->IndexOfElement(label));
    page->SelectElement(page->IndexOfElement(second));
    {
        ScopedScriptedPropertyDialog user;
        user.OnShow = [](ScriptedPropertyDialog &dlg) {
            dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Text")))).Text = QStringLiteral("Pumpe");
            dlg.Choose(PropertyDialog::mrOK);
        };
        Menu(QStringLiteral("Eigenschaften..."));
    }
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(static_cast<TBeschriftung *>(second)->Text(), QStringLiteral("Pumpe"));

    // A second page from the menu with the scale moved onto it.
    page->SelectElement(page->IndexOfElement(scale));
    Menu(QStringLiteral("Neue Frontplatte hinzufügen"));
    EXPECT_EQ(window->TabCount(), 2);
    EXPECT_TRUE(window->TabControl1->isVisible());
    page->SelectElement(page->IndexOfElement(label)); // on page 0: hidden now
    EXPECT_FALSE(page->IsSelected(label));
    window->SelectTab(0);
    page->SelectElement(page->IndexOfElement(scale));
    std::unique_ptr<QMenu> menu(page->BuildPopupMenu());
    QAction *toSecond = FindAction(menu.get(), window->TabText(1));
    ASSERT_NE(toSecond, nullptr);
    toSecond->trigger();
    EXPECT_EQ(scale->FrontplattenNR(), 1);
    EXPECT_EQ(window->TabControl1->currentIndex(), 1);
    EXPECT_TRUE(scale->isVisibleTo(page));
    EXPECT_FALSE(label->isVisibleTo(page));
    // A page with elements is not deleted.
    EXPECT_FALSE(window->Lschen1Click());
    EXPECT_EQ(messages, 1);

    // Run mode: the designer is off, F9 and Esc go to the main window.
    int starts = 0, stops = 0;
    window->OnStartRequest = [&] { ++starts; };
    window->OnStopRequest = [&] { ++stops; };
    window->SetRunMode(true);
    EXPECT_FALSE(page->isEditing());
    EXPECT_FALSE(window->Statusbar->isVisible());
    EXPECT_FALSE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_EQ(starts, 1);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(stops, 1);
    window->SetRunMode(false);
    EXPECT_TRUE(page->isEditing());
}

TEST_F(DesignerGuiTest, CursorKeysMoveTheSelectionByTheGridAndWithCtrlByOnePixel)
{
    Menu(QStringLiteral("Neue Fläche"));
    TFP_Element *e = page->Elements().front();
    const QPoint start = e->pos();
    page->SelectElement(0);
    QTest::keyClick(window.get(), Qt::Key_Right);
    QTest::keyClick(window.get(), Qt::Key_Down, Qt::ControlModifier);
    page->Deselect(-1);
    EXPECT_EQ(e->pos(), start + QPoint(16, 1));
    // Against the left edge the element stops at 0.
    page->SelectElement(0);
    for (int i = 0; i < 5; ++i)
        window->MoveSelectionBy(1);
    page->Deselect(-1);
    EXPECT_EQ(e->x(), 0);
}

TEST_F(DesignerGuiTest, AClickOnAnElementOverASelectedOneSelectsTheTopElement)
{
    Menu(QStringLiteral("Neuer Rahmen")); // 185 x 41 at (32, 32)
    Menu(QStringLiteral("Neue Fläche"));  // at (64, 32), on top
    TFP_Element *bottom = page->Elements()[0];
    TFP_Element *top = page->Elements()[1];
    page->SelectElement(0);
    mouse::Press(page->FrameOf(bottom), top->pos() - page->FrameOf(bottom)->pos() + QPoint(5, 5));
    EXPECT_TRUE(page->IsSelected(top));
    EXPECT_FALSE(page->IsSelected(bottom));
}

// Input the toolkit hands to an object already destroyed: a fault even
// where the memory still holds it (or a new object in its place).
class DeliveriesToTheDestroyed : public QObject {
public:
    void Watch(QObject *object)
    {
        connect(object, &QObject::destroyed, this, [this](QObject *gone) { m_destroyed.insert(gone); });
    }
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool input = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                           type == QEvent::MouseMove || type == QEvent::ContextMenu;
        if (input && m_destroyed.count(receiver))
            Faults.push_back(type);
        return false;
    }
    std::vector<QEvent::Type> Faults;

private:
    std::set<const QObject *> m_destroyed;
};

// A right click on a selected element's frame, through the window system
// as a user clicks: the page takes the press (the selection goes, the
// element is selected anew) and opens its menu; the frame, gone with the
// selection, outlives the press and its menu, which the toolkit still
// hands to it.
TEST_F(DesignerGuiTest, ARightClickOnASelectedFrameOpensThePagesMenu)
{
    Menu(QStringLiteral("Neue Fläche"));
    TFP_Element *shape = page->Elements().front();
    page->SelectElement(0);
    TSizer *frame = page->FrameOf(shape);
    ASSERT_TRUE(frame);
    const QPointer<TSizer> watched(frame);
    QWindow *native = window->windowHandle();
    ASSERT_TRUE(native);
    DeliveriesToTheDestroyed deliveries;
    deliveries.Watch(frame);
    qApp->installEventFilter(&deliveries);
    // On the frame's margin, beside the element.
    const QPoint at = frame->mapTo(window.get(), QPoint(2, frame->height() / 2));
    QTest::mousePress(native, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(native, Qt::RightButton, Qt::NoModifier, at);
    qApp->removeEventFilter(&deliveries);
    EXPECT_TRUE(deliveries.Faults.empty()) << "first event type " << (deliveries.Faults.empty() ? 0 : int(deliveries.Faults[0]));
    QMenu *menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
                menu = m;
        return menu != nullptr;
    }));
    EXPECT_TRUE(FindAction(menu, QStringLiteral("Eigenschaften...")));
    menu->close();
    EXPECT_TRUE(page->IsSelected(shape));
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }));
}

TEST_F(DesignerGuiTest, TabsMoveWithTheirElements)
{
    Menu(QStringLiteral("Neuer Text"));
    TFP_Element *e = page->Elements().front();
    window->NeueFrontplatte1Click();
    window->NeueFrontplatte1Click();
    window->SelectTab(0);
    window->TabControl1->setTabText(0, QStringLiteral("A"));
    window->Nachrechts1Click();
    EXPECT_EQ(e->FrontplattenNR(), 1);
    EXPECT_EQ(window->TabText(1), QStringLiteral("A"));
    // Deleting the empty middle... the last tab selects the one before.
    window->SelectTab(2);
    EXPECT_TRUE(window->Lschen1Click());
    EXPECT_EQ(window->TabControl1->currentIndex(), 1);
    window->SelectTab(0);
    EXPECT_TRUE(window->Lschen1Click());
    EXPECT_EQ(e->FrontplattenNR(), 0);
    EXPECT_FALSE(window->TabControl1->isVisible());
}

TEST_F(DesignerGuiTest, TheHintBoxNamesTheElementUnderThePointer)
{
    TFP_Element *e = page->AddElement(QStringLiteral("TTestElement"));
    e->Hint = QStringLiteral("Pumpe");
    e->SetElementName(QStringLiteral("TE1"));
    e->move(40, 40);
    mouse::Send(page, QEvent::MouseMove, e->geometry().center(), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(window->HintBox->isVisible());
    EXPECT_EQ(window->HintBox->text(), QStringLiteral("Pumpe TE1"));
    mouse::Send(page, QEvent::MouseMove, QPoint(5, 400), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(window->HintBox->isVisible());
}
