// The tabbed element dialogs open on the page they were last closed on with
// OK: the pointer meter, the LED bar, the light bar, the numeric display and
// the knob. Pages are changed by clicking their tabs, as a user does.
#include "DialogDriver30.h"
#include "release3/elements/widgets/bars/BarDlgs.h"
#include "release3/elements/widgets/displays/DisplayDlgs.h"
#include "release3/elements/widgets/knobs/PotiDlg.h"
#include "release3/elements/widgets/meters/MeterDlg.h"
#include <QTabBar>
#include <QTabWidget>

using namespace driver30;

namespace {

struct PageVisit {
    int shownAtOpen = -1;
    int pageCount = 0;
};

// Opens the element's dialog, notes the page it opens on, clicks the tab
// `clickTab` (none when negative) and leaves with OK or Cancel.
PageVisit VisitPages(TFP_Element &element, int clickTab, bool ok)
{
    PageVisit visit;
    WhenShown([&](QDialog &d) {
        auto *pages = d.findChild<QTabWidget *>(QStringLiteral("Rubrik"));
        if (!pages) {
            ADD_FAILURE() << "no notebook";
            LeaveWithout(d, Leave::CancelButton);
            return;
        }
        visit.shownAtOpen = pages->currentIndex();
        visit.pageCount = pages->count();
        if (clickTab >= 0) {
            QTabBar *tabs = pages->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(clickTab).center());
            EXPECT_EQ(pages->currentIndex(), clickTab);
        }
        if (ok)
            ClickOk(d);
        else
            LeaveWithout(d, Leave::CancelButton);
    });
    EditElementProperties(element);
    return visit;
}

class DialogPage30Test : public ElementDialog30Test {};

TEST_F(DialogPage30Test, TheTabbedDialogsOpenOnThePageLastClosedWithOk)
{
    const struct {
        const char *name;
        std::function<std::unique_ptr<TFP_Element>()> make;
    } kinds[] = {
        {"pointer meter", [] { return std::make_unique<TMeter>(); }},
        {"LED bar", [] { return std::make_unique<TLEDBAR>(); }},
        {"light bar", [] { return std::make_unique<TLeuchtbalken>(); }},
        {"numeric display", [] { return std::make_unique<TNumDisplay>(); }},
        {"knob", [] { return std::make_unique<TPoti>(); }},
    };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<TFP_Element> element = kind.make();
        element->userEdit = true;
        // A new element opens on the first page.
        const PageVisit first = VisitPages(*element, -1, false);
        EXPECT_EQ(first.shownAtOpen, 0);
        ASSERT_GE(first.pageCount, 2);
        const int last = first.pageCount - 1;
        // The last page, closed with OK, comes first next time; there the
        // user goes to the first page and cancels.
        VisitPages(*element, last, true);
        EXPECT_EQ(VisitPages(*element, 0, false).shownAtOpen, last);
        // Cancel remembered nothing: still the last page; then the first
        // page closed with OK.
        EXPECT_EQ(VisitPages(*element, 0, true).shownAtOpen, last);
        EXPECT_EQ(VisitPages(*element, -1, false).shownAtOpen, 0);
        // Also in run mode.
        element->userEdit = false;
        VisitPages(*element, last, true);
        EXPECT_EQ(VisitPages(*element, -1, false).shownAtOpen, last);
    }
}

// The meter names its page by the caption: a caption of another language
// names no page, and the dialog opens on its first.
TEST_F(DialogPage30Test, APageNamedInAnotherLanguageOpensTheFirst)
{
    TMeter meter;
    meter.userEdit = true;
    VisitPages(meter, 2, true);
    EXPECT_EQ(meter.DialogPage, QStringLiteral("Farben"));
    EXPECT_EQ(VisitPages(meter, -1, false).shownAtOpen, 2);
    Sprachen::SetLanguageIndex(1);
    EXPECT_EQ(VisitPages(meter, -1, false).shownAtOpen, 0);
}

// A text display's dialog shows only its look; its OK leaves the page the
// display's own dialog remembers.
TEST_F(DialogPage30Test, ATextDisplayLeavesTheRememberedPage)
{
    TNumDisplay display;
    display.userEdit = true;
    display.TextMode = true;
    display.DialogPageIndex = 0;
    WhenShown<TNDDialog>([&](TNDDialog &d) {
        EXPECT_EQ(d.Rubrik->currentWidget(), d.TS_Design);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(display), 1);
    EXPECT_EQ(display.DialogPageIndex, 0);
}

} // namespace
