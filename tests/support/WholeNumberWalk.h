#pragma once
// Typing into every whole-number field of a dialog as a user does: the
// dialog opened its usual way, one field typed into by key events, left
// with OK, and opened again to see what OK stored. A field lets only digits
// in (and a minus where its limits reach below zero); a number beyond a
// limit becomes that limit in front of the user, either as it is typed or
// at the first OK, which then leaves the dialog open; what the field showed
// when OK closed the dialog is what the dialog stored. A hexadecimal field
// (an address, a device number or ID) lets only the digits 0-9, A-F and a-f
// in, at most as many as it holds; any other key leaves it as it was, and
// OK stores what it showed. Every field shows whatever it holds in full,
// its largest value above all: the text fits the room the field gives it.
#include "props/HexEdit.h"
#include "support/DialogWalk.h"
#include "support/QStringPrinter.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace wholenumber {

using dialogwalk::CancelShown;
using dialogwalk::ClickRow;
using dialogwalk::DialogUnderTest;
using dialogwalk::MessageAnswerer;
using dialogwalk::OkButton;
using dialogwalk::Opener;
using dialogwalk::Tick;
using dialogwalk::WithDialog;


// What is typed: a text for the field's limits.
struct Typing {
    const char *name;
    std::function<QString(int minimum, int maximum)> text;
};

// A half with a decimal comma and point, a number past most upper limits,
// a sign with letters and a separator around a digit, one below the
// field's lower limit, and the field's largest value.
inline const std::vector<Typing> &Typings()
{
    static const std::vector<Typing> typings{
        {"decimal comma", [](int, int) { return QStringLiteral("0,5"); }},
        {"decimal point", [](int, int) { return QStringLiteral("0.5"); }},
        {"5000", [](int, int) { return QStringLiteral("5000"); }},
        {"letters", [](int, int) { return QStringLiteral("-5a,"); }},
        {"below the least", [](int minimum, int) { return QString::number(qint64(minimum) - 1); }},
        {"the most", [](int, int maximum) { return QString::number(maximum); }},
    };
    return typings;
}

// What is typed into a hexadecimal field over its whole text: a letter
// that is no hexadecimal digit between digits, such letters alone, a
// minus, more digits than a word has, digits in both cases, and the
// largest value (as many F as the field holds).
struct HexTyping {
    const char *name;
    const char *text;
};

inline const std::vector<HexTyping> &HexTypings()
{
    static const std::vector<HexTyping> typings{
        {"letter G", "03G8"}, {"letters", "zz"}, {"minus", "-1"}, {"five digits", "12345"}, {"both cases", "3bC"},
        {"the most", "FFFFFFFF"},
    };
    return typings;
}

inline bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

// What a hexadecimal field shows after `typed` was typed over its whole
// text `before`: the first digit replaces the text, further digits follow
// up to the field's length, every other key is refused.
inline QString HexShown(const QString &before, const QString &typed, int maxLength)
{
    QString shown = before;
    bool replaced = false;
    for (const QChar c : typed) {
        if (!IsHexDigit(c))
            continue;
        if (!replaced) {
            shown = c;
            replaced = true;
        } else if (shown.size() < maxLength) {
            shown += c;
        }
    }
    return shown;
}

// The number a hexadecimal text stands for (an empty text for 0).
inline uint32_t HexNumber(const QString &text) { return text.isEmpty() ? 0 : text.toUInt(nullptr, 16); }

// Where the edit draws its text and its cursor, asked of the edit itself:
// the cursor at Home, where the text starts unscrolled; the start of the
// text selected from Home to End, so laid out as the edit shows its end;
// the cursor at End. What the edit held selected is put back.
struct TextEnds {
    QRect home, startAtEnd, end;
};

inline TextEnds EndsOf(QLineEdit &edit)
{
    const int cursor = edit.cursorPosition();
    const int selectionStart = edit.selectionStart();
    const int selectionLength = edit.selectionLength();
    // The edit scrolls its text as it paints (also into a picture, where
    // its window is not on the screen yet).
    const auto cursorAfter = [&edit](auto move) {
        move();
        edit.grab();
        return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    };
    TextEnds ends;
    ends.home = cursorAfter([&edit] { edit.home(false); });
    ends.end = cursorAfter([&edit] { edit.end(true); });
    ends.startAtEnd = edit.inputMethodQuery(Qt::ImAnchorRectangle).toRect();
    if (selectionLength > 0)
        edit.setSelection(selectionStart == cursor ? selectionStart + selectionLength : selectionStart,
                          selectionStart == cursor ? -selectionLength : selectionLength);
    else
        edit.setCursorPosition(cursor);
    edit.grab();
    return ends;
}

// Whether `edit` shows its text whole: with the cursor at the end of the
// text, the cursor stands inside the edit's contents and the text's start
// has not moved from the left edge, where it stands with the cursor at Home.
inline bool ShowsWhole(QLineEdit &edit)
{
    const TextEnds ends = EndsOf(edit);
    // A cursor rectangle reaches a few pixels either side of the cursor.
    return ends.startAtEnd.left() == ends.home.left() && edit.contentsRect().contains(ends.end.center());
}

// How `edit` falls short of showing its text, for a failure.
inline std::string Shortfall(QLineEdit &edit)
{
    const TextEnds ends = EndsOf(edit);
    return "\"" + edit.text().toStdString() + "\" starts " + std::to_string(ends.home.left() - ends.startAtEnd.left()) +
           " px left of the edge with the cursor at its end, the cursor at " + std::to_string(ends.end.center().x()) +
           " in the contents " + std::to_string(edit.contentsRect().left()) + ".." +
           std::to_string(edit.contentsRect().right());
}

// The text line of a spin box.
inline QLineEdit &LineOf(QSpinBox &spin) { return *spin.findChild<QLineEdit *>(); }

// A field (or one typing into it) whose values the walk leaves to the
// dialog, which gives it another behaviour, with the reason; the field
// still shows all it holds.
struct Exception {
    QString dialog;
    QString field;  // the object name, or "#n" for the n-th field without one
    QString typing; // the typing's name; empty for every typing
    QString reason;
};

// The number typed, read as the field reads it: its digits, after a minus
// where the limits reach below zero.
inline qint64 TypedNumber(const QString &typed, int minimum)
{
    QString kept;
    for (const QChar c : typed)
        if (c.isDigit() || (c == QLatin1Char('-') && kept.isEmpty() && minimum < 0))
            kept += c;
    return kept.toLongLong();
}

inline QString FieldName(const QList<QSpinBox *> &fields, int index)
{
    const QString name = fields[index]->objectName();
    return name.isEmpty() ? QStringLiteral("#%1").arg(index) : name;
}

// Brings the notebook pages that hold the field to the front; whether the
// user can then type into it.
inline bool Reveal(QWidget &field, QDialog &dialog)
{
    for (QWidget *w = &field; w && w != &dialog; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (!tabs)
            continue;
        const int page = tabs->indexOf(w);
        if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page))
            return false;
        tabs->setCurrentIndex(page);
    }
    return field.isVisibleTo(&dialog) && field.isEnabled();
}

// The caption a text field stands under: the name of its property row, or
// the title of the group around it.
inline QString FieldCaption(const QLineEdit &field, const QDialog &dialog)
{
    for (const QWidget *w = field.parentWidget(); w && w != &dialog; w = w->parentWidget()) {
        if (auto *group = qobject_cast<const QGroupBox *>(w))
            return group->title();
        if (w->inherits("TPropEditor"))
            for (const QLabel *label : w->findChildren<const QLabel *>())
                if (!label->text().isEmpty())
                    return label->text();
    }
    return {};
}

// The text fields of `dialog` that are hexadecimal fields. A field whose
// caption says it takes hexadecimal digits (or an LPT or COM port address)
// but lets anything in fails, unless `takesAnyText` says its caption's
// field is meant to (it reads any text as hexadecimal).
inline QList<QLineEdit *> HexFields(QDialog &dialog, const QString &dialogName,
                                    const std::function<bool(const QString &caption)> &takesAnyText = {})
{
    static const QRegularExpression hexCaption(QStringLiteral("\\[(hex|lpt|com)\\]|\\(hex\\)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QList<QLineEdit *> fields;
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        if (qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) || qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;
        if (HexField::IsHexField(*edit)) {
            fields << edit;
        } else if (edit->isVisibleTo(&dialog) && !edit->isReadOnly() &&
                   !(takesAnyText && takesAnyText(FieldCaption(*edit, dialog)))) {
            EXPECT_FALSE(hexCaption.match(FieldCaption(*edit, dialog)).hasMatch())
                << dialogName.toStdString() << ": \"" << FieldCaption(*edit, dialog).toStdString()
                << "\" takes any character";
        }
    }
    return fields;
}

inline QString HexFieldName(const QList<QLineEdit *> &fields, int index, const QDialog &dialog)
{
    if (const QString name = fields[index]->objectName(); !name.isEmpty())
        return name;
    if (const QString caption = FieldCaption(*fields[index], dialog); !caption.isEmpty())
        return caption;
    return QStringLiteral("#%1").arg(index);
}




// One field of the dialog after one typing.
struct FieldOutcome {
    QString shown;      // what the field showed after the typing
    std::string cutShown; // how it fell short of showing it whole (empty: it did)
    bool held = false;  // the first OK left the dialog open
    QString atClose;    // what the field showed when OK closed the dialog
    std::string cutAtClose;
    int valueAtClose = 0;
    QStringList messages;
    bool closed = false;
};

// The fields of `dialog` a user can type into: their index among its spin
// boxes, names and limits.
struct FieldSurvey {
    int index;
    QString name;
    int minimum, maximum;
};

// The surveyed field on a later opening: the one field of its name where
// the dialog has only one of that name (a notebook that opens on the page
// it was last closed on orders its pages' children otherwise), else the
// field at the same index.
inline QSpinBox *SameField(const QList<QSpinBox *> &fields, const FieldSurvey &field)
{
    QSpinBox *named = nullptr;
    int count = 0;
    for (QSpinBox *f : fields)
        if (f->objectName() == field.name) {
            named = f;
            ++count;
        }
    return count == 1 ? named : fields.value(field.index);
}

// The hexadecimal fields of `dialog` a user can type into: their index
// among its hexadecimal fields, names and lengths.
struct HexSurvey {
    int index;
    QString name;
    int maxLength;
};

class Walker {
public:
    Walker(DialogUnderTest dialog, std::vector<Exception> exceptions)
        : m_dialog(std::move(dialog)), m_exceptions(std::move(exceptions))
    {
    }

    // The fields the first opening offers (none when it shows no dialog).
    std::vector<FieldSurvey> Survey()
    {
        std::vector<FieldSurvey> fields;
        WithDialog(m_dialog.make(), [&](QDialog &d) {
            Prepare(d);
            const QList<QSpinBox *> spins = d.findChildren<QSpinBox *>();
            for (int i = 0; i < spins.size(); ++i)
                if (Reveal(*spins[i], d))
                    fields.push_back({i, FieldName(spins, i), spins[i]->minimum(), spins[i]->maximum()});
            CancelShown(d);
        });
        return fields;
    }

    // The hexadecimal fields the first opening offers.
    std::vector<HexSurvey> HexSurveyFields()
    {
        std::vector<HexSurvey> fields;
        WithDialog(m_dialog.make(), [&](QDialog &d) {
            Prepare(d);
            const QList<QLineEdit *> edits = HexFields(d, m_dialog.name, TakesAnyText());
            for (int i = 0; i < edits.size(); ++i)
                if (Reveal(*edits[i], d))
                    fields.push_back({i, HexFieldName(edits, i, d), edits[i]->maxLength()});
            CancelShown(d);
        });
        return fields;
    }

    // Every field, every typing; failures as test failures. The fields
    // walked, "dialog/field".
    QStringList Walk()
    {
        QStringList walked;
        for (const FieldSurvey &field : Survey()) {
            walked << m_dialog.name + QLatin1Char('/') + field.name;
            for (const Typing &typing : Typings())
                Check(field, typing, !Excepted(field.name, QString::fromLatin1(typing.name)));
        }
        for (const HexSurvey &field : HexSurveyFields()) {
            walked << m_dialog.name + QLatin1Char('/') + field.name;
            for (const HexTyping &typing : HexTypings())
                CheckHex(field, typing, !Excepted(field.name, QString::fromLatin1(typing.name)));
        }
        return walked;
    }

private:
    bool Excepted(const QString &field, const QString &typing) const
    {
        return std::any_of(m_exceptions.begin(), m_exceptions.end(), [&](const Exception &e) {
            return e.dialog == m_dialog.name && e.field == field && (e.typing.isEmpty() || e.typing == typing);
        });
    }

    // A text field named by its caption in an exception for every typing
    // takes any text, though its caption speaks of hexadecimal digits.
    std::function<bool(const QString &)> TakesAnyText() const
    {
        return [this](const QString &caption) { return Excepted(caption, QString()); };
    }

    void Prepare(QDialog &d) const
    {
        if (m_dialog.prepare)
            m_dialog.prepare(d);
    }

    // Brings `field` into view and gives it the focus, as a user's click
    // does; the dialog's OK button, or null (the failure added, the dialog
    // cancelled) when the field or the button is missing.
    static QAbstractButton *FocusField(QDialog &d, QWidget *field)
    {
        if (!field || !Reveal(*field, d)) {
            ADD_FAILURE() << "the field is gone on the second opening";
            CancelShown(d);
            return nullptr;
        }
        QAbstractButton *ok = OkButton(d);
        if (!ok) {
            ADD_FAILURE() << "no OK button";
            CancelShown(d);
            return nullptr;
        }
        QApplication::setActiveWindow(&d);
        field->setFocus(Qt::MouseFocusReason);
        return ok;
    }

    FieldOutcome Type(const Opener &open, const FieldSurvey &field, const QString &typed)
    {
        FieldOutcome outcome;
        const bool shown = WithDialog(open, [&](QDialog &d) {
            Prepare(d);
            QSpinBox *spin = SameField(d.findChildren<QSpinBox *>(), field);
            QAbstractButton *ok = FocusField(d, spin);
            if (!ok)
                return;
            spin->selectAll();
            QTest::keyClicks(spin, typed);
            outcome.shown = spin->text();
            const auto cut = [spin] { return ShowsWhole(LineOf(*spin)) ? std::string() : Shortfall(LineOf(*spin)); };
            outcome.cutShown = cut();
            MessageAnswerer answerer;
            QTest::mouseClick(ok, Qt::LeftButton);
            outcome.held = d.isVisible();
            outcome.atClose = spin->text();
            outcome.cutAtClose = cut();
            if (outcome.held)
                QTest::mouseClick(ok, Qt::LeftButton);
            outcome.valueAtClose = spin->value();
            outcome.closed = !d.isVisible();
            outcome.messages = answerer.messages;
            if (d.isVisible())
                CancelShown(d);
        });
        EXPECT_TRUE(shown) << "no dialog on the second opening";
        return outcome;
    }

    int Stored(const Opener &open, const FieldSurvey &field)
    {
        int stored = 0;
        const bool shown = WithDialog(open, [&](QDialog &d) {
            Prepare(d);
            if (QSpinBox *spin = SameField(d.findChildren<QSpinBox *>(), field))
                stored = spin->value();
            CancelShown(d);
        });
        EXPECT_TRUE(shown) << "no dialog when opened again";
        return stored;
    }

    // One field typed into: it shows all it holds; with `values`, also what
    // it lets in, what OK does and what the next opening shows (an
    // exception lifts those: the dialog keeps its values its own way).
    void Check(const FieldSurvey &field, const Typing &typing, bool values)
    {
        const QString typed = typing.text(field.minimum, field.maximum);
        SCOPED_TRACE(testing::Message() << m_dialog.name.toStdString() << " " << field.name.toStdString() << " ("
                                        << field.minimum << ".." << field.maximum << ") typed \"" << typed.toStdString()
                                        << "\" (" << typing.name << ")");
        const Opener open = m_dialog.make();
        const FieldOutcome outcome = Type(open, field, typed);
        // All of what the field shows is in view.
        EXPECT_EQ(outcome.cutShown, "") << "too narrow";
        EXPECT_EQ(outcome.cutAtClose, "") << "too narrow";
        if (!values)
            return;
        const int expected = int(std::clamp<qint64>(TypedNumber(typed, field.minimum), field.minimum, field.maximum));
        static const QRegularExpression digitsOnly(QStringLiteral("^-?[0-9]*$"));
        EXPECT_TRUE(digitsOnly.match(outcome.shown).hasMatch()) << outcome.shown.toStdString();
        EXPECT_TRUE(outcome.messages.isEmpty()) << outcome.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(outcome.closed);
        // A field that shows another number than it holds is corrected in
        // front of the user before OK takes it.
        bool readable = false;
        const int shownNumber = outcome.shown.toInt(&readable);
        EXPECT_EQ(outcome.held, !readable || shownNumber != expected);
        EXPECT_EQ(outcome.atClose.toInt(), expected);
        EXPECT_EQ(outcome.valueAtClose, expected);
        EXPECT_EQ(Stored(open, field), expected);
    }

    // One hexadecimal field typed into by keys: that it shows all it holds;
    // with `values`, what it shows before OK, whether OK closed the dialog,
    // what the next opening shows.
    void CheckHex(const HexSurvey &field, const HexTyping &typing, bool values)
    {
        const QString typed = QString::fromLatin1(typing.text);
        SCOPED_TRACE(testing::Message() << m_dialog.name.toStdString() << " " << field.name.toStdString()
                                        << " (at most " << field.maxLength << " digits) typed \"" << typing.text
                                        << "\" (" << typing.name << ")");
        const Opener open = m_dialog.make();
        QString before, shown;
        std::string cut;
        bool closed = false;
        QStringList messages;
        const bool opened = WithDialog(open, [&](QDialog &d) {
            Prepare(d);
            QLineEdit *edit = HexFields(d, m_dialog.name, TakesAnyText()).value(field.index);
            QAbstractButton *ok = FocusField(d, edit);
            if (!ok)
                return;
            before = edit->text();
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            shown = edit->text();
            cut = ShowsWhole(*edit) ? std::string() : Shortfall(*edit);
            MessageAnswerer answerer;
            QTest::mouseClick(ok, Qt::LeftButton);
            closed = !d.isVisible();
            messages = answerer.messages;
            if (d.isVisible())
                CancelShown(d);
        });
        ASSERT_TRUE(opened) << "no dialog on the second opening";
        EXPECT_EQ(cut, "") << "too narrow";
        if (!values)
            return;
        // A field holds a word's digits at most.
        EXPECT_LE(field.maxLength, HexField::kWordDigits);
        const QString expected = HexShown(before, typed, field.maxLength);
        EXPECT_EQ(shown, expected) << "before: " << before.toStdString();
        EXPECT_TRUE(closed);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        QString stored;
        const bool reopened = WithDialog(open, [&](QDialog &d) {
            Prepare(d);
            if (QLineEdit *edit = HexFields(d, m_dialog.name, TakesAnyText()).value(field.index))
                stored = edit->text();
            CancelShown(d);
        });
        EXPECT_TRUE(reopened) << "no dialog when opened again";
        EXPECT_EQ(HexNumber(stored), HexNumber(expected)) << stored.toStdString();
    }

    DialogUnderTest m_dialog;
    std::vector<Exception> m_exceptions;
};

// Every dialog family was reached with its fields: each of `reached` is
// the start of a walked "dialog/field".
inline void ExpectReached(const QStringList &walked, std::initializer_list<const char *> reached)
{
    for (const char *field : reached)
        EXPECT_TRUE(std::any_of(walked.begin(), walked.end(),
                                [&](const QString &w) { return w.startsWith(QString::fromLatin1(field)); }))
            << field;
}

} // namespace wholenumber
