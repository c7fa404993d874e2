#pragma once
// Whether a window shows its texts whole, as its user sees them: its title
// fits the title bar over it, every label's text fits its label, every
// button's text its button, every group box's title its box, every column
// title of a list and every cell's text of a table its column, every line
// too narrow for its text shows the text's start, and no text lies under
// another control or beyond the edge of what holds it.
// Measured with the font metrics and the style the window paints with, as
// the number fields' width check measures a number (props/FieldWidth.h).
//
//   for (const cuttexts::Cut &cut : cuttexts::CutTextsOf(dialog))
//       ADD_FAILURE() << cut.Describe();
#include "props/TitleBar.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHelpEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace cuttexts {

// One text its user cannot read whole.
struct Cut {
    QString window;  // the window's title
    QString control; // the control's class and object name
    QString text;
    QString how;     // what it needs and what it has

    std::string Describe() const
    {
        return (window + QStringLiteral(": ") + control + QStringLiteral(" \"") + text + QStringLiteral("\" ") + how)
            .toStdString();
    }
};

inline QString SizeText(const QSize &s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); }

inline QString ControlName(const QWidget &w)
{
    const QString name = w.objectName();
    return QString::fromLatin1(w.metaObject()->className()) + (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
}

// The text as the user reads it: without the "&" that marks a key.
inline QString ShownText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The part of a widget a text or a control occupies: where it paints what
// the user reads. Null where it paints nothing to read.
struct Ink {
    QRect rect;         // in the widget's coordinates
    QString text;       // the text (empty for a control without one)
    bool readable = false; // a text or a control a user reads or operates
};

inline bool LabelShowsText(const QLabel &label)
{
    return !label.text().isEmpty() && label.pixmap().isNull() && !label.movie();
}

// The room a label's text needs, with its margins (the whole label's size).
inline QSize LabelNeeds(const QLabel &label)
{
    if (!label.wordWrap())
        return label.sizeHint();
    // A wrapped text is as wide as its longest word and as high as its
    // lines at the label's width.
    return {label.minimumSizeHint().width(), label.heightForWidth(label.width())};
}

inline QStyleOptionButton ButtonOption(const QAbstractButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (auto *push = qobject_cast<const QPushButton *>(&button)) {
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
    }
    return option;
}

// The room a button's text (and icon) needs inside its frame.
inline QSize ButtonTextNeeds(const QAbstractButton &button)
{
    const QFontMetrics metrics(button.font());
    QSize needs = metrics.size(Qt::TextShowMnemonic, button.text());
    if (!button.icon().isNull()) {
        needs.rwidth() += button.iconSize().width() + 4;
        needs.setHeight(std::max(needs.height(), button.iconSize().height()));
    }
    return needs;
}

// A push button's text stands inside its frame with the style's margin.
inline std::optional<QString> PushButtonCut(const QPushButton &button)
{
    if (button.text().isEmpty())
        return std::nullopt;
    const QStyleOptionButton option = ButtonOption(button);
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    QSize needs = ButtonTextNeeds(button);
    needs.rwidth() += button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    if (button.menu())
        needs.rwidth() += button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
    if (needs.width() <= contents.width() && needs.height() <= contents.height())
        return std::nullopt;
    return QStringLiteral("needs %1 inside the frame, has %2").arg(SizeText(needs), SizeText(contents.size()));
}

// A check box's or radio button's indicator and text lie side by side in
// the button.
inline std::optional<QString> IndicatorButtonCut(const QAbstractButton &button)
{
    if (button.text().isEmpty())
        return std::nullopt;
    const QStyleOptionButton option = ButtonOption(button);
    const bool radio = qobject_cast<const QRadioButton *>(&button) != nullptr;
    const QRect contents = button.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &button);
    const QSize needs = ButtonTextNeeds(button);
    // The contents reach from the indicator to the button's right edge.
    const int room = button.width() - contents.left();
    if (needs.width() <= room && needs.height() <= button.height())
        return std::nullopt;
    return QStringLiteral("needs %1 beside the indicator, has %2")
        .arg(SizeText(needs), SizeText(QSize(room, button.height())));
}

// A tool button's text stands inside its frame.
inline std::optional<QString> ToolButtonCut(const QToolButton &button)
{
    // A tool button shows its text unless it shows only its icon (or arrow).
    const bool picture = !button.icon().isNull() || button.arrowType() != Qt::NoArrow;
    const Qt::ToolButtonStyle style = button.toolButtonStyle();
    if (button.text().isEmpty() || (picture && (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonFollowStyle)))
        return std::nullopt;
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    const QSize room = button.size() - QSize(2 * frame, 2 * frame);
    QSize needs = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text());
    if (picture && style != Qt::ToolButtonTextOnly) {
        if (style == Qt::ToolButtonTextUnderIcon)
            needs = QSize(std::max(needs.width(), button.iconSize().width()), needs.height() + button.iconSize().height());
        else
            needs.rwidth() += button.iconSize().width() + 4;
    }
    if (needs.width() <= room.width() && needs.height() <= room.height())
        return std::nullopt;
    return QStringLiteral("needs %1 inside the frame, has %2").arg(SizeText(needs), SizeText(room));
}

inline std::optional<QString> LabelCut(const QLabel &label)
{
    if (!LabelShowsText(label))
        return std::nullopt;
    const QSize needs = LabelNeeds(label);
    if (needs.width() <= label.width() && needs.height() <= label.height())
        return std::nullopt;
    return QStringLiteral("needs %1, has %2").arg(SizeText(needs), SizeText(label.size()));
}

inline QStyleOptionGroupBox GroupBoxOption(const QGroupBox &box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!box.title().isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box.isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return option;
}

// A group box's title lies on its frame, inside the box.
inline std::optional<QString> GroupBoxCut(const QGroupBox &box)
{
    if (box.title().isEmpty())
        return std::nullopt;
    const QStyleOptionGroupBox option = GroupBoxOption(box);
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const QSize needs(QFontMetrics(box.font()).size(Qt::TextShowMnemonic, box.title()));
    if (label.left() >= 0 && label.right() < box.width() && needs.width() <= label.width())
        return std::nullopt;
    return QStringLiteral("title at %1..%2 in a box %3 wide").arg(label.left()).arg(label.right()).arg(box.width());
}

// A line too narrow for its text shows where the text begins: its first
// character stands at the line's left edge, not scrolled out to show the
// end ("...ulsion 0,1s...1000s").
inline std::optional<QString> LineEditStartCut(QLineEdit &edit)
{
    if (edit.text().isEmpty() || edit.echoMode() == QLineEdit::NoEcho)
        return std::nullopt;
    edit.grab(); // the line scrolls its text as it paints it
    const int first = edit.cursorPositionAt(QPoint(0, edit.height() / 2));
    if (first == 0)
        return std::nullopt;
    return QStringLiteral("shows its text from character %1 on").arg(first + 1);
}

// Every column title of a list stands whole in its column.
inline std::vector<Cut> HeaderCuts(const QHeaderView &header, const QString &window)
{
    std::vector<Cut> cuts;
    const QAbstractItemModel *model = header.model();
    if (!model)
        return cuts;
    for (int logical = 0; logical < header.count(); ++logical) {
        if (header.isSectionHidden(logical))
            continue;
        const QString title = model->headerData(logical, header.orientation(), Qt::DisplayRole).toString();
        if (title.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.section = logical;
        option.orientation = header.orientation();
        option.text = title;
        option.textAlignment = header.defaultAlignment();
        const QVariant font = model->headerData(logical, header.orientation(), Qt::FontRole);
        option.fontMetrics = QFontMetrics(font.canConvert<QFont>() ? font.value<QFont>() : header.font());
        if (header.isSortIndicatorShown())
            option.sortIndicator = QStyleOptionHeader::SortDown;
        const QSize size = header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header);
        const int has = header.sectionSize(logical);
        const int needs = header.orientation() == Qt::Horizontal ? size.width() : size.height();
        if (needs > has)
            cuts.push_back({window, ControlName(header), title,
                            QStringLiteral("column needs %1 px, has %2").arg(needs).arg(has)});
    }
    return cuts;
}

// The window's title stands whole in the title bar the window manager puts
// over it (which cuts it in the middle: "serielle ... ittstelle"), and on
// its one line: a control character (a name's line break) shows as a box
// or cuts the title short.
inline std::optional<QString> TitleCut(const QWidget &window)
{
    if (!window.isWindow() || window.windowTitle().isEmpty())
        return std::nullopt;
    for (const QChar c : window.windowTitle())
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("the title holds the control character U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    const int needs = TitleBar::Needs(window);
    if (needs <= window.width())
        return std::nullopt;
    return QStringLiteral("the title bar needs %1 px, the window is %2 wide").arg(needs).arg(window.width());
}

// Every cell's text of a table stands whole in its cell (the table cuts
// it at the end: "keine Bilder ..."): on one line, as wide as its column;
// where the table wraps words, in lines as high as its row. A cell the
// user edits (a pin's comment) shows the rest of its text in its editor,
// one the table stops at a bound shows it whole in its tool tip.
inline bool ToolTipShowsWhole(QTableView &table, const QModelIndex &index, const QString &text)
{
    table.scrollTo(index);
    const QPoint at = table.visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, table.viewport()->mapToGlobal(at));
    QApplication::sendEvent(table.viewport(), &help);
    const bool whole = QToolTip::isVisible() && QToolTip::text() == text;
    QToolTip::hideText();
    return whole;
}

inline std::vector<Cut> TableCellCuts(QTableView &table, const QString &window)
{
    std::vector<Cut> cuts;
    const QAbstractItemModel *model = table.model();
    if (!model)
        return cuts;
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    for (int row = 0; row < model->rowCount(table.rootIndex()); ++row) {
        if (table.isRowHidden(row))
            continue;
        for (int column = 0; column < model->columnCount(table.rootIndex()); ++column) {
            if (table.isColumnHidden(column) || table.columnSpan(row, column) != 1)
                continue;
            const QModelIndex index = model->index(row, column, table.rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() ||
                ((index.flags() & Qt::ItemIsEditable) && table.editTriggers() != QAbstractItemView::NoEditTriggers))
                continue;
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.canConvert<QFont>() ? font.value<QFont>() : table.font());
            // A row shows at least one line, and as many more as it is high.
            const int width = table.columnWidth(column);
            const int line = std::max(metrics.lineSpacing(), 1);
            const int rows = std::max(table.rowHeight(row) / line, 1);
            const QRect wrapped = metrics.boundingRect(QRect(0, 0, std::max(width - 2 * margin, 1), 1 << 20),
                                                       Qt::TextWordWrap, text);
            const int needs = table.wordWrap() ? wrapped.width() + 2 * margin : metrics.horizontalAdvance(text) + 2 * margin;
            const int lines = table.wordWrap() ? (wrapped.height() + line / 2) / line : 1;
            if ((needs > width || lines > rows) && !ToolTipShowsWhole(table, index, text))
                cuts.push_back({window, ControlName(table), text,
                                QStringLiteral("in row %1, column %2 needs %3 px in %4 lines, has %5 px in %6")
                                    .arg(row)
                                    .arg(column)
                                    .arg(needs)
                                    .arg(lines)
                                    .arg(width)
                                    .arg(rows)});
        }
    }
    return cuts;
}

// Where `w` paints what its user reads, in its own coordinates.
inline Ink InkOf(QWidget &w)
{
    Ink ink;
    if (auto *label = qobject_cast<QLabel *>(&w)) {
        if (!LabelShowsText(*label))
            return ink;
        const QSize needs = LabelNeeds(*label).boundedTo(label->size());
        ink.rect = QStyle::alignedRect(label->layoutDirection(), label->alignment(), needs, label->rect());
        ink.text = label->text();
        ink.readable = true;
    } else if (auto *check = qobject_cast<QAbstractButton *>(&w);
               check && (qobject_cast<QCheckBox *>(&w) || qobject_cast<QRadioButton *>(&w))) {
        // The indicator and the text, from the left.
        const QSize needs = check->sizeHint().boundedTo(check->size());
        ink.rect = QRect(QPoint(0, (check->height() - needs.height()) / 2), needs);
        ink.text = check->text();
        ink.readable = true;
    } else if (auto *button = qobject_cast<QAbstractButton *>(&w)) {
        ink.rect = button->rect();
        ink.text = button->text();
        ink.readable = true;
    } else if (qobject_cast<QLineEdit *>(&w) || qobject_cast<QComboBox *>(&w) || qobject_cast<QAbstractSpinBox *>(&w) ||
               qobject_cast<QAbstractSlider *>(&w) || qobject_cast<QAbstractScrollArea *>(&w)) {
        ink.rect = w.rect();
        ink.readable = true;
    }
    return ink;
}

// The widget whose area clips `w` for good: the window, or the viewport
// of a scrolled area (what lies beyond it is scrolled to, not cut).
inline const QWidget *ClipOf(const QWidget &w, const QWidget &window)
{
    for (const QWidget *p = w.parentWidget(); p && p != &window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p->parentWidget()) &&
            static_cast<const QAbstractScrollArea *>(p->parentWidget())->viewport() == p)
            return p;
    return &window;
}

// Controls inside another control (a spin box's line, a combo box's list,
// a scrolled area's parts) belong to it.
inline bool InsideControl(const QWidget &w, const QWidget &window)
{
    for (const QWidget *p = w.parentWidget(); p && p != &window; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QAbstractButton *>(p) ||
            qobject_cast<const QLineEdit *>(p))
            return !qobject_cast<const QScrollArea *>(p);
    return false;
}

// Where a text stands against the edges of what holds it, up to the
// window or a scrolled area's contents.
enum class Edge { Inside, Cut, Outside };
struct EdgeCheck {
    Edge edge = Edge::Inside;
    QString how;
};

// Part of the text beyond an edge is cut; a control wholly beyond one (the
// part of a form that opens on "erweitert >>>") is not shown at all.
inline EdgeCheck BeyondEdge(const QWidget &w, const QRect &ink, const QWidget &window)
{
    QRect r = ink.translated(w.pos());
    for (const QWidget *p = w.parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().intersects(r))
            return {Edge::Outside, {}};
        if (!p->rect().contains(r))
            return {Edge::Cut, QStringLiteral("reaches beyond %1 (%2,%3 %4 in %5)")
                .arg(p == &window ? QStringLiteral("the window") : ControlName(*p))
                .arg(r.x())
                .arg(r.y())
                .arg(SizeText(r.size()))
                .arg(SizeText(p->size()))};
        if (p == &window)
            break;
        const QWidget *holder = p->parentWidget();
        if (holder && qobject_cast<const QAbstractScrollArea *>(holder->parentWidget()) &&
            static_cast<const QAbstractScrollArea *>(holder->parentWidget())->viewport() == holder)
            break; // scrolled contents: what lies beyond the view is scrolled to
        r.translate(p->pos());
    }
    return {};
}

// Every text of `window` (and of the windows in it) its user cannot read
// whole. The window is laid out as shown.
inline std::vector<Cut> CutTextsOf(QWidget &window)
{
    std::vector<Cut> cuts;
    const QString title = window.windowTitle();
    struct Placed {
        QWidget *widget;
        Ink ink;
        QRect inWindow;
        const QWidget *clip;
    };
    std::vector<Placed> placed;
    if (const std::optional<QString> cut = TitleCut(window))
        cuts.push_back({title, ControlName(window), title, *cut});
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window) || w->isWindow())
            continue;
        const Ink ink = InkOf(*w);
        const EdgeCheck edge = BeyondEdge(*w, ink.rect.isEmpty() ? w->rect() : ink.rect, window);
        if (edge.edge == Edge::Outside)
            continue;
        std::optional<QString> cut;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            cut = LabelCut(*label);
            text = label->text();
        } else if (auto *push = qobject_cast<QPushButton *>(w)) {
            cut = PushButtonCut(*push);
            text = push->text();
        } else if (auto *tool = qobject_cast<QToolButton *>(w)) {
            cut = ToolButtonCut(*tool);
            text = tool->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            cut = IndicatorButtonCut(*button);
            text = button->text();
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            cut = GroupBoxCut(*box);
            text = box->title();
        } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
            cut = LineEditStartCut(*line);
            text = line->text();
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            for (Cut &c : HeaderCuts(*header, title))
                cuts.push_back(std::move(c));
        } else if (auto *table = qobject_cast<QTableView *>(w)) {
            for (Cut &c : TableCellCuts(*table, title))
                cuts.push_back(std::move(c));
        }
        if (cut)
            cuts.push_back({title, ControlName(*w), ShownText(text), *cut});
        if (InsideControl(*w, window) || !ink.readable || ink.rect.isEmpty())
            continue;
        if (!ink.text.isEmpty() && edge.edge == Edge::Cut)
            cuts.push_back({title, ControlName(*w), ShownText(ink.text), edge.how});
        placed.push_back({w, ink, QRect(w->mapTo(&window, ink.rect.topLeft()), ink.rect.size()), ClipOf(*w, window)});
    }
    // A text under another control: two controls of the same view whose
    // painted parts meet, neither holding the other.
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed &a = placed[i];
            const Placed &b = placed[j];
            if (a.clip != b.clip || (a.ink.text.isEmpty() && b.ink.text.isEmpty()))
                continue;
            if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget))
                continue;
            const QRect meet = a.inWindow.intersected(b.inWindow);
            if (meet.isEmpty())
                continue;
            const Placed &text = a.ink.text.isEmpty() ? b : a;
            const Placed &over = &text == &a ? b : a;
            cuts.push_back({title, ControlName(*text.widget), ShownText(text.ink.text),
                            QStringLiteral("lies under %1%2 (%3 px meet)")
                                .arg(ControlName(*over.widget),
                                     over.ink.text.isEmpty() ? QString()
                                                             : QStringLiteral(" \"") + ShownText(over.ink.text) +
                                                                   QLatin1Char('"'),
                                     SizeText(meet.size()))});
        }
    }
    return cuts;
}

} // namespace cuttexts
