// The mouse wheel over the main window's parts. The sheet view zooms or
// scrolls by itself (PlatineView); the library panel turns its groups with
// the middle button held and scrolls otherwise.
#include "app/Bibo.h"
#include "app/Main.h"
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

bool TForm1::FormMouseWheel(QObject *watched, QWheelEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    const int delta = event->angleDelta().y();
    if (!widget || delta == 0 || !P_Bibo || !BiboPanel->isVisible() ||
        (widget != BiboPanel && !BiboPanel->isAncestorOf(widget)))
        return false;
    const bool up = delta > 0;
    if (event->buttons() & Qt::MiddleButton) {
        if (up)
            BiboPanel->SelectPrevious();
        else
            BiboPanel->SelectNext();
        return true;
    }
    // The quick search's list scrolls as lists do.
    if (BiboPanel->SearchResults() && (widget == BiboPanel->SearchResults() ||
                                       BiboPanel->SearchResults()->isAncestorOf(widget)))
        return false;
    auto *scroll = BiboPanel->findChild<QScrollArea *>();
    if (!scroll)
        return false;
    QScrollBar *bar = scroll->verticalScrollBar();
    const int step = (bar->maximum() - bar->minimum()) / 10;
    bar->setValue(bar->value() + (up ? -step : step));
    return true;
}
