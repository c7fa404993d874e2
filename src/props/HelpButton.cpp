/*
 * Implements THelpButton through an event filter on its dialog window. The constructor or Place
 * installs the filter. The window's first Polish triggers PlaceInRow, and each Show refreshes the
 * visibility and moves the button in the Tab order next to its row. PlaceInRow inserts the button
 * into the box layout that holds the given row button; without one it switches to placement by
 * hand, following that button's and the row's moves and resizes. RowButtons and RowOnDesktop work
 * out the row from the window positions of sibling push buttons. The anonymous helpers search
 * layouts, map geometry and walk the focus chain.
 */
#include "props/HelpButton.h"
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <algorithm>

namespace {

// The layout below `layout` (itself included) that holds `widget` itself.
QLayout *LayoutHolding(QLayout *layout, const QWidget *widget)
{
    // A null layout holds nothing. Otherwise items are checked in order, and each nested layout is
    // searched before the next item; nullptr when none holds the widget.
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return layout;
        if (QLayout *inner = LayoutHolding(item->layout(), widget))
            return inner;
    }
    return nullptr;
}

bool Horizontal(const QBoxLayout &box)
{
    return box.direction() == QBoxLayout::LeftToRight || box.direction() == QBoxLayout::RightToLeft;
}

// Where `w` lies in its window.
QRect InWindowOf(const QWidget &w)
{
    return QRect(w.mapTo(w.window(), QPoint(0, 0)), w.size());
}

// Whether the buttons stand in a row (level with each other), not in a
// column.
bool LevelButtons(const QList<QPushButton *> &buttons)
{
    // Needs a non-empty list; RowOnDesktop only calls it after checking for that.
    const QRect first = InWindowOf(*buttons.front());
    const QRect last = InWindowOf(*buttons.back());
    // The vertical extents of first and last overlap: tops 10 and 12 with height 25 are level,
    // while a last button starting below the first's bottom makes a column.
    return first.top() <= last.bottom() && last.top() <= first.bottom();
}

// The widget before `w` in its window's Tab order that takes the focus
// (`skip` and the window itself left out); past the first, the last one.
QWidget *TabStopBefore(QWidget &w, const QWidget *skip)
{
    QWidget *window = w.window();
    QWidget *before = w.previousInFocusChain();
    // Walks the focus chain backwards until it comes round to w again. The guard stops the walk
    // after 100000 steps should the chain never return. The result is nullptr when no other widget
    // of the window takes the focus.
    for (int guard = 0; before && before != &w && guard < 100000; ++guard, before = before->previousInFocusChain())
        if (before != skip && before != window && before->window() == window && before->focusPolicy() != Qt::NoFocus)
            return before;
    return nullptr;
}

} // namespace

THelpButton::THelpButton(QWidget *parent, int32_t number, const QString &className)
    : QPushButton(Caption(), parent), m_number(number), m_className(className)
{
    setObjectName(QStringLiteral("HelpButton"));
    setToolTip(Sprachen::Pick("Hilfe zu diesem Dialog (F1)", "Help on this dialog (F1)",
                              "Aide sur cette boîte de dialogue (F1)"));
    // Focused, it never becomes the dialog's default: Enter in the fields
    // keeps confirming the dialog.
    setAutoDefault(false);
    // Every click, by mouse, Space or Enter, goes through Ask, which checks Wanted again.
    connect(this, &QPushButton::clicked, this, [this] { Ask(); });
    // The filter sits on the window, so it sees that window's Polish and Show events.
    if (parent)
        parent->window()->installEventFilter(this);
    Refresh();
}

THelpButton *THelpButton::Add(QWidget &rowButton, int32_t number, const QString &className)
{
    // Made as a sibling of rowButton, then put into that button's row by Place.
    auto *button = new THelpButton(rowButton.parentWidget(), number, className);
    button->Place(rowButton);
    return button;
}

THelpButton *THelpButton::Of(const QWidget &window)
{
    // findChildren also reaches buttons of nested windows; only one whose own window is this one
    // counts.
    for (THelpButton *button : window.findChildren<THelpButton *>())
        if (button->window() == &window)
            return button;
    return nullptr;
}

QString THelpButton::Caption()
{
    return Sprachen::Pick("Hilfe", "Help", "Aide");
}

void THelpButton::SetNumber(int32_t number)
{
    m_number = number;
    Refresh();
}

void THelpButton::SetTopic(int32_t number, const QString &className)
{
    m_className = className;
    SetNumber(number);
}

void THelpButton::SetOffered(bool offered)
{
    m_offered = offered;
    Refresh();
}

bool THelpButton::Wanted() const
{
    // A zero topic, help not offered, or stand-alone mode each hide the button.
    return m_number != 0 && m_offered && !MainState::StandAloneMode;
}

void THelpButton::Refresh()
{
    // Without a parent, showing it would make it a window of its own, so it is left as it is.
    if (parentWidget())
        setVisible(Wanted());
}

void THelpButton::Ask() const
{
    if (!Wanted())
        return;
    if (m_className.isEmpty())
        Publics::ShowHelp(m_number);
    else
        Publics::ShowClassHelp(m_className, m_number);
}

void THelpButton::Place(QWidget &rowButton)
{
    QWidget *row = rowButton.parentWidget();
    if (!row)
        return;
    // On a change of parent the window filter moves too, so only the current window's Polish and
    // Show reach it.
    if (parentWidget() != row) {
        if (parentWidget())
            parentWidget()->window()->removeEventFilter(this);
        setParent(row);
        row->window()->installEventFilter(this);
    }
    m_rowButton = &rowButton;
    // Its place is taken once the dialog is built, when it is first polished
    // (its rows may join its layout only after their buttons are made).
    m_placePending = !window()->testAttribute(Qt::WA_WState_Polished);
    if (!m_placePending)
        PlaceInRow();
    Refresh();
}

void THelpButton::PlaceInRow()
{
    m_placePending = false;
    QWidget *row = parentWidget();
    // Placement happens once: a button already in a layout of the row was put there by the dialog
    // and is left alone.
    if (!m_rowButton || !row || LayoutHolding(row->layout(), this))
        return; // the dialog placed it itself
    // Only a QBoxLayout that holds the row button itself qualifies; any other layout, or none,
    // leads to placement by hand.
    if (auto *box = qobject_cast<QBoxLayout *>(LayoutHolding(row->layout(), m_rowButton))) {
        if (Horizontal(*box)) {
            box->insertWidget(0, this);
        } else {
            // A column of buttons: below its last button.
            int last = box->indexOf(m_rowButton);
            // Scanning from the row button onwards, the last button found wins. With OK at 2,
            // buttons at 3 and 4 and a spacer at 5, the button is inserted at 5.
            for (int i = last; i < box->count(); ++i)
                if (qobject_cast<QAbstractButton *>(box->itemAt(i)->widget()))
                    last = i;
            box->insertWidget(last + 1, this);
        }
        return;
    }
    m_byHand = true;
    // From now on the filter re-places it on every Move and Resize of the row button and of the
    // row.
    m_rowButton->installEventFilter(this);
    row->installEventFilter(this);
    PlaceByHand();
}

void THelpButton::PlaceByHand()
{
    QWidget *row = parentWidget();
    if (!m_byHand || !m_rowButton || !row)
        return;
    // The left margin the row's other controls keep.
    int left = m_rowButton->x();
    for (QWidget *w : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != this && !w->isWindow())
            left = std::min(left, w->x());
    // At least as wide as the row button, so a short caption still matches OK; its top and height
    // are the row button's, keeping it level.
    const int width = std::max(sizeHint().width(), m_rowButton->width());
    setGeometry(left, m_rowButton->y(), width, m_rowButton->height());
}

QList<QPushButton *> THelpButton::RowButtons() const
{
    QWidget *dialog = window();
    // A hidden or unparented button has no row.
    if (!parentWidget() || !isVisibleTo(dialog))
        return {};
    const QRect own = InWindowOf(*this);
    QList<QPushButton *> level;
    QList<QPushButton *> column;
    for (QPushButton *b : parentWidget()->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
        if (!b->isVisibleTo(dialog))
            continue;
        const QRect at = InWindowOf(*b);
        // Level means the vertical extents overlap this button's, which includes the button
        // itself. Column means the horizontal extents overlap and the button ends above this one.
        if (at.top() <= own.bottom() && at.bottom() >= own.top())
            level.append(b);
        else if (at.left() <= own.right() && at.right() >= own.left() && at.bottom() < own.top())
            column.append(b);
    }
    // A row wins when another button shares its line, or when nothing stands above it; the column
    // list lacks this button and gets it appended.
    if (level.size() > 1 || column.isEmpty()) {
        // stable_sort keeps the child order for buttons with equal left edges.
        std::stable_sort(level.begin(), level.end(),
                         [](const QWidget *a, const QWidget *b) { return InWindowOf(*a).left() < InWindowOf(*b).left(); });
        return level;
    }
    column.append(const_cast<THelpButton *>(this));
    std::stable_sort(column.begin(), column.end(),
                     [](const QWidget *a, const QWidget *b) { return InWindowOf(*a).top() < InWindowOf(*b).top(); });
    return column;
}

QRect THelpButton::RowOnDesktop() const
{
    const QList<QPushButton *> row = RowButtons();
    if (row.isEmpty())
        return {};
    QRect united;
    for (const QPushButton *b : row)
        united |= InWindowOf(*b);
    const QWidget *dialog = window();
    // A row becomes a band across the full dialog width at the row's height, and a column a band
    // down the full dialog height at its width; both are in window coordinates before being moved
    // to global ones.
    const QRect across = LevelButtons(row) ? QRect(0, united.top(), dialog->width(), united.height())
                                           : QRect(united.left(), 0, united.width(), dialog->height());
    return across.translated(dialog->mapToGlobal(QPoint(0, 0)));
}

void THelpButton::FollowPlaceInTabOrder()
{
    // Shown just now (its topic set before the dialog showed), it has its
    // place in the row once the dialog's layout has given it one.
    for (QWidget *w : {window(), parentWidget()})
        if (QLayout *layout = w ? w->layout() : nullptr)
            layout->activate();
    const QList<QPushButton *> row = RowButtons();
    const qsizetype at = row.indexOf(this);
    // Alone in its row, or not found in it, there is no neighbour to follow.
    if (at < 0 || row.size() < 2)
        return;
    // Inside the row it follows the button before it. When first in the row, it follows whatever
    // precedes the next button. For Help, OK, Cancel it goes between OK's predecessor and OK.
    QWidget *after = at > 0 ? row[at - 1] : TabStopBefore(*row[at + 1], this);
    if (after && after != this)
        QWidget::setTabOrder(after, this);
}

void THelpButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only the keypad flag may accompany Return or Enter; Shift+Enter and the like go on to
    // QPushButton.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

bool THelpButton::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == window()) {
        // Polish reaches a window before its first showing, so a pending placement happens then.
        if (type == QEvent::Polish && m_placePending)
            PlaceInRow();
        if (type == QEvent::Show) {
            Refresh();
            FollowPlaceInTabOrder();
        }
    }
    // Moves and resizes matter only while the button is placed by hand, and only for the row
    // button or the row.
    if (m_byHand && (type == QEvent::Move || type == QEvent::Resize) &&
        (watched == m_rowButton || watched == parentWidget()))
        PlaceByHand();
    // The events above are only observed; the base filter decides whether anything is consumed.
    return QPushButton::eventFilter(watched, event);
}
