#pragma once
// The texts a window shows that no language has: "???", which the
// dictionary gives for a German text it does not hold, in every language.
// Read from what the user sees and can open: the window's title, labels,
// buttons, group boxes, tabs, list and table entries and column titles,
// the entries of drop-down lists and the hints of controls.
//
//   for (const cuttexts::Cut &unknown : cuttexts::UnknownTextsOf(dialog))
//       ADD_FAILURE() << unknown.Describe();
#include "support/CutTexts.h"
#include <QAbstractItemModel>
#include <QTabBar>
#include <vector>

namespace cuttexts {

inline const QString &UnknownMark()
{
    static const QString mark = QStringLiteral("???");
    return mark;
}

// Every entry of a list, a table or a tree (down to two levels), with its
// column titles.
inline QStringList ItemTexts(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            texts << index.data(Qt::DisplayRole).toString() << index.data(Qt::ToolTipRole).toString();
            for (int inner = 0; inner < model.rowCount(index); ++inner)
                texts << model.index(inner, 0, index).data(Qt::DisplayRole).toString();
        }
    }
    return texts;
}

// Values a window shows as "???" by its own design, not for a missing
// dictionary entry: the updater's date and size of an update not found yet.
inline bool ShowsQuestionMarksByDesign(const QWidget &w)
{
    static const QStringList names{QStringLiteral("L_UpdateDatum"), QStringLiteral("L_UpdateSize")};
    return names.contains(w.objectName());
}

inline std::vector<Cut> UnknownTextsOf(QWidget &window)
{
    std::vector<Cut> unknown;
    const QString title = window.windowTitle();
    const auto note = [&](const QWidget &w, const QStringList &texts) {
        for (const QString &text : texts)
            if (text.contains(UnknownMark()))
                unknown.push_back({title, ControlName(w), ShownText(text), QStringLiteral("has no text in this language")});
    };
    note(window, {title, window.toolTip()});
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window) || w->isWindow() || ShowsQuestionMarksByDesign(*w))
            continue;
        QStringList texts{w->toolTip()};
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            texts << box->title();
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model())
            texts << ItemTexts(*view->model());
        note(*w, texts);
    }
    return unknown;
}

} // namespace cuttexts
