#pragma once
// The settings a user can change in a dialog, found by what the user sees:
// every shown and enabled control that holds a value (check boxes, radio
// buttons, toggles, spin fields, lists, text fields and memos, colour
// swatches, sliders, table cells), each with a key that finds it again in
// the same dialog opened anew. `SetOther` gives a control another value as
// a user does (a click, a key, typing); `ValueOf` reads what it shows.
#include "props/PropRows.h"
#include "props/Props.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <map>
#include <set>
#include <vector>

namespace settingswalk {

enum class ControlKind { Toggle, Radio, Spin, List, Text, Memo, Swatch, Slider, Cell };

struct Control {
    QString key;
    QWidget *widget = nullptr;
    ControlKind kind = ControlKind::Toggle;
    // A table cell: its row and column.
    int row = -1;
    int column = -1;
};

inline QString Plain(QString text)
{
    return text.remove(QLatin1Char('&')).simplified();
}

// The titles of the group boxes and tab pages around `w` inside `dialog`.
inline QString Context(const QWidget *w, const QDialog &dialog)
{
    QStringList path;
    for (const QWidget *p = w->parentWidget(); p && p != &dialog; p = p->parentWidget()) {
        if (const auto *box = qobject_cast<const QGroupBox *>(p); box && !box->title().isEmpty())
            path.prepend(Plain(box->title()));
        if (const auto *tabs = qobject_cast<const QTabWidget *>(p)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(w))
                    path.prepend(Plain(tabs->tabText(i)));
        }
    }
    return path.join(QLatin1Char('/'));
}

// The row of the property page that holds `w`, if any.
inline const TPropEditor *RowOf(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (const auto *row = qobject_cast<const TPropEditor *>(p))
            return row;
    return nullptr;
}

// The text that names a control: a button's own text, a label whose buddy
// it is, or the nearest label left of it in the same parent; else its
// object name.
inline QString NameOf(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !Plain(b->text()).isEmpty())
        return Plain(b->text());
    const QWidget *parent = w->parentWidget();
    if (!parent)
        return w->objectName();
    const QLabel *nearest = nullptr;
    int best = 1 << 30;
    for (const QLabel *l : parent->findChildren<const QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (l->buddy() == w)
            return Plain(l->text());
        if (l->isHidden() || Plain(l->text()).isEmpty())
            continue;
        const QRect lr = l->geometry();
        const QRect wr = w->geometry();
        const bool sameLine = lr.bottom() >= wr.top() && lr.top() <= wr.bottom();
        if (sameLine && lr.right() <= wr.left() + 2 && wr.left() - lr.right() < best) {
            best = wr.left() - lr.right();
            nearest = l;
        }
    }
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
        return w->objectName();
    return nearest ? Plain(nearest->text()) : QString();
}

inline bool InsideOtherControl(const QWidget *w, const QDialog &dialog)
{
    for (const QWidget *p = w->parentWidget(); p && p != &dialog; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p))
            return true;
    return false;
}

// The value controls a user can change in `dialog`, in the order the
// dialog made them.
inline std::vector<Control> Controls(QDialog &dialog)
{
    std::vector<Control> result;
    std::map<QString, int> seen;
    const auto add = [&](QWidget *w, ControlKind kind, const QString &detail, int row = -1, int column = -1) {
        QString key;
        if (const TPropEditor *r = RowOf(w))
            key = QStringLiteral("row ") + Plain(r->NameLabel->text());
        else
            key = Context(w, dialog);
        key += QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + detail;
        const int n = seen[key]++;
        if (n > 0)
            key += QLatin1Char('#') + QString::number(n);
        result.push_back({key, w, kind, row, column});
    };
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&dialog) || !w->isEnabled() || InsideOtherControl(w, dialog))
            continue;
        if (qobject_cast<QRadioButton *>(w)) {
            add(w, ControlKind::Radio, NameOf(w));
        } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable()) {
            add(w, ControlKind::Toggle, NameOf(w));
        } else if (qobject_cast<QAbstractSpinBox *>(w)) {
            if (!static_cast<QAbstractSpinBox *>(w)->isReadOnly())
                add(w, ControlKind::Spin, NameOf(w));
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->count() > 1 || combo->isEditable())
                add(w, ControlKind::List, NameOf(w));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (!edit->isReadOnly())
                add(w, ControlKind::Text, NameOf(w));
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            if (!memo->isReadOnly())
                add(w, ControlKind::Memo, NameOf(w));
        } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
            if (!rich->isReadOnly())
                add(w, ControlKind::Memo, NameOf(w));
        } else if (qobject_cast<TColorButton *>(w) || qobject_cast<TColourSwatch30 *>(w)) {
            add(w, ControlKind::Swatch, NameOf(w));
        } else if (auto *slider = qobject_cast<QAbstractSlider *>(w); slider && !qobject_cast<QScrollBar *>(w)) {
            add(w, ControlKind::Slider, NameOf(w));
        } else if (auto *table = qobject_cast<QTableWidget *>(w)) {
            // The first cell a user can edit stands for the table.
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QTableWidgetItem *item = table->item(r, c);
                    if (item && (item->flags() & Qt::ItemIsEditable) && !(table->editTriggers() == QAbstractItemView::NoEditTriggers)) {
                        add(w, ControlKind::Cell, NameOf(w) + QStringLiteral(" (%1,%2)").arg(r).arg(c), r, c);
                        r = table->rowCount();
                        break;
                    }
                }
        }
    }
    return result;
}

inline QString ValueOf(const Control &c)
{
    QWidget *w = c.widget;
    switch (c.kind) {
    case ControlKind::Toggle:
    case ControlKind::Radio:
        return static_cast<QAbstractButton *>(w)->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    case ControlKind::Spin:
        return static_cast<QAbstractSpinBox *>(w)->text();
    case ControlKind::List: {
        auto *combo = static_cast<QComboBox *>(w);
        return combo->isEditable() ? combo->currentText()
                                   : QString::number(combo->currentIndex()) + QLatin1Char(' ') + combo->currentText();
    }
    case ControlKind::Text:
        return static_cast<QLineEdit *>(w)->text();
    case ControlKind::Memo:
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            return memo->toPlainText();
        return static_cast<QTextEdit *>(w)->toPlainText();
    case ControlKind::Swatch:
        if (auto *button = qobject_cast<TColorButton *>(w))
            return QString::number(button->FaceColor, 16);
        return QString::number(static_cast<TColourSwatch30 *>(w)->Colour(), 16);
    case ControlKind::Slider:
        return QString::number(static_cast<QAbstractSlider *>(w)->value());
    case ControlKind::Cell: {
        const QTableWidgetItem *item = static_cast<QTableWidget *>(w)->item(c.row, c.column);
        return item ? item->text() : QString();
    }
    }
    return {};
}

// Whether `text` reads as a number (with a point or a comma).
inline bool LooksNumeric(const QString &text)
{
    bool ok = false;
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.toDouble(&ok);
    return ok;
}

// Whether a dialog opened anew shows the setting made: the same text, the
// same number in another form ("7" shown as "0007" or "7,0"), or a bare
// file name that the program found a folder for.
inline bool SameSetting(const QString &set, const QString &shown)
{
    if (set == shown)
        return true;
    if (LooksNumeric(set) && LooksNumeric(shown)) {
        QString a = set.trimmed(), b = shown.trimmed();
        a.replace(QLatin1Char(','), QLatin1Char('.'));
        b.replace(QLatin1Char(','), QLatin1Char('.'));
        return a.toDouble() == b.toDouble();
    }
    return !set.isEmpty() && !set.contains(QLatin1Char('/')) &&
           (shown.endsWith(QLatin1Char('/') + set) || shown.endsWith(QLatin1Char('\\') + set));
}

// Types `text` over what the field holds, as a user does.
inline void TypeOver(QLineEdit &edit, const QString &text)
{
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
}

// What one pass of setting a dialog's controls keeps: the radio groups set
// (one radio each) and the next number typed (each number field gets a
// larger one than the one before, so that ranges stay ranges).
struct Setting {
    std::set<QObject *> radioGroups;
    int nextNumber = 3;

    QString NumberOtherThan(const QString &now)
    {
        QString n = QString::number(nextNumber++);
        if (n == now.trimmed())
            n = QString::number(nextNumber++);
        return n;
    }
};

// Another value than the control shows, set as a user sets it. Radio
// buttons: the first of its group that is not chosen, once per group.
// Texts get "WALK" (in capitals: several fields keep their text in
// capitals), numbers the next number.
inline void SetOther(const Control &c, Setting &setting)
{
    std::set<QObject *> &radioGroups = setting.radioGroups;
    QWidget *w = c.widget;
    switch (c.kind) {
    case ControlKind::Toggle:
        static_cast<QAbstractButton *>(w)->click();
        break;
    case ControlKind::Radio: {
        auto *radio = static_cast<QRadioButton *>(w);
        QObject *group = radio->group() ? static_cast<QObject *>(radio->group()) : radio->parent();
        if (radio->isChecked() || radioGroups.count(group))
            break;
        radioGroups.insert(group);
        radio->click();
        break;
    }
    case ControlKind::Spin: {
        auto *spin = static_cast<QAbstractSpinBox *>(w);
        const QString before = spin->text();
        spin->stepBy(1);
        if (spin->text() == before)
            spin->stepBy(-1);
        break;
    }
    case ControlKind::List: {
        auto *combo = static_cast<QComboBox *>(w);
        if (combo->isEditable() && combo->lineEdit() && !qobject_cast<QFontComboBox *>(combo)) {
            const QString now = combo->currentText();
            TypeOver(*combo->lineEdit(), LooksNumeric(now) ? setting.NumberOtherThan(now) : QStringLiteral("WALK"));
            if (combo->currentText() == now)
                TypeOver(*combo->lineEdit(), setting.NumberOtherThan(now));
            break;
        }
        QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
        break;
    }
    case ControlKind::Text: {
        auto *edit = static_cast<QLineEdit *>(w);
        const QString now = edit->text();
        TypeOver(*edit, LooksNumeric(now) ? setting.NumberOtherThan(now)
                                          : (now == QLatin1String("WALK") ? QStringLiteral("WALK2") : QStringLiteral("WALK")));
        if (edit->text() == now || edit->text().isEmpty())
            TypeOver(*edit, setting.NumberOtherThan(now));
        break;
    }
    case ControlKind::Memo: {
        w->setFocus();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->moveCursor(QTextCursor::End);
        else
            static_cast<QTextEdit *>(w)->moveCursor(QTextCursor::End);
        QTest::keyClicks(w, QStringLiteral("WALK"));
        break;
    }
    case ControlKind::Swatch:
        if (auto *button = qobject_cast<TColorButton *>(w))
            button->click();
        else
            QTest::mouseClick(w, Qt::LeftButton);
        break;
    case ControlKind::Slider: {
        auto *slider = static_cast<QAbstractSlider *>(w);
        slider->triggerAction(slider->value() < slider->maximum() ? QAbstractSlider::SliderSingleStepAdd
                                                                  : QAbstractSlider::SliderSingleStepSub);
        break;
    }
    case ControlKind::Cell: {
        QTableWidgetItem *item = static_cast<QTableWidget *>(w)->item(c.row, c.column);
        const QString now = item->text();
        item->setText(LooksNumeric(now) ? setting.NumberOtherThan(now) : now + QStringLiteral("WALK"));
        break;
    }
    }
}

// The OK button of a dialog, or null.
inline QAbstractButton *OkButton(QDialog &dialog)
{
    for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
        if (b->isVisibleTo(&dialog) && Plain(b->text()) == QLatin1String("OK"))
            return b;
    return nullptr;
}

} // namespace settingswalk
