#pragma once
// What a class's generic property dialog shows, row by row, against the
// class's own table of its rows: each group caption, each row's name and
// kind, in order. A table is our statement of what the dialog offers;
// where the dialog deliberately departs from the rows such a dialog has
// (another kind, a row of its own, a row left out), the table says so with
// the reason. A missing, extra,
// renamed, reordered or otherwise kinded row fails, naming the class and
// the first such row.
//
//   using namespace dialogrows;
//   const Table knob = Table()
//       .Row("Vorgabe", Kind::Text)
//       .Differs("Auflösung", Kind::Spin, "a whole number: a spin row")
//       .Under("Knopf").Row("Knopf", Kind::List).Row("Zeiger", Kind::Colour)
//       .Hotkeys(10)
//       .Under("Optionen").Row("Hinweistext", Kind::Text).Row("Zur Laufzeit einstellbar", Kind::Check);
//   ExpectRows(QStringLiteral("TPoti"), [&] { knob.EditProperties(); }, knob);
//
// Rows are named in German, as the code adds them before translation: the
// walk opens every dialog under German. The opener switches on every
// condition that shows a row (edit mode, a background of its own, not
// transparent, run-time options ...); rows a dialog hides when it opens
// count as not shown.
//
// A row its dialog shows only under some conditions says so in the table
// (`When`). A walk whose opener can switch the conditions
// (ExpectRowsUnderConditions) opens the dialog with all of them on, then
// with each one off and with all off, and holds each conditional row's
// absence wherever one of its conditions is off:
//
//   const Table wheel = Table()
//       .Row("Rändelung", Kind::Colour)
//       .Row("Rad", Kind::Colour).When(kBackgroundShown)
//       .Then(Options());
//
// For the release-3.0 program, whose classes bring dialogs of their own,
// DialogOpenedBy tells which dialog an opening shows.
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "support/DialogWatch.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QDialog>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <typeinfo>
#include <vector>

namespace dialogrows {

// The conditions under which a dialog shows a row, each as its opener
// switches it on.
enum class Condition : unsigned {
    Editing = 1u << 0,       // an element edited in the designer (not at run time)
    OwnBackground = 1u << 1, // an element whose background does not follow the panel
    Opaque = 1u << 2,        // an element that is not transparent
    Stopped = 1u << 3,       // a component's dialog opened while no simulation runs
    InEditor = 1u << 4,      // a component's dialog opened in the editor, not in a built program
};
Q_DECLARE_FLAGS(Conditions, Condition)
Q_DECLARE_OPERATORS_FOR_FLAGS(Conditions)

// The conditions an element's opener switches.
inline constexpr Conditions kElementConditions{Condition::Editing, Condition::OwnBackground, Condition::Opaque};
// The background row of the elements: shown while the background does
// not follow the panel and the element is not transparent.
inline constexpr Conditions kBackgroundShown{Condition::OwnBackground, Condition::Opaque};
// The conditions a component's opener switches; together, the editor
// while no simulation runs, where a component's options rows show.
inline constexpr Conditions kComponentConditions{Condition::Stopped, Condition::InEditor};

// A condition switched off, as a failure tells it.
inline const char *ConditionOffText(Condition condition)
{
    switch (condition) {
    case Condition::Editing: return "the element not in edit mode";
    case Condition::OwnBackground: return "its background following the panel";
    case Condition::Opaque: return "the element transparent";
    case Condition::Stopped: return "during a run";
    case Condition::InEditor: return "in a built program";
    }
    return "?";
}

// Whether all of `conditions` hold where those of `on` do.
inline bool Hold(Conditions conditions, Conditions on)
{
    return (conditions & on) == conditions;
}

// The single conditions of a set, in their order.
inline std::vector<Condition> Each(Conditions conditions)
{
    std::vector<Condition> each;
    for (const Condition c : {Condition::Editing, Condition::OwnBackground, Condition::Opaque, Condition::Stopped,
                              Condition::InEditor})
        if (conditions.testFlag(c))
            each.push_back(c);
    return each;
}

// The kinds of rows, as a user tells them apart.
enum class Kind {
    Caption,     // a group caption
    Colour,
    FontName,    // font name and size
    FontStyle,
    Hotkey,
    List,        // a drop-down list
    PictureList, // a drop-down list of pictures
    EditList,    // a text with a list of suggestions
    Text,
    Password,    // a text shown as mask characters
    HexText,     // a text of hexadecimal digits only
    Lines,       // a text of several lines
    Check,
    File,        // a file to open
    SaveFile,    // a file to write
    Spin,        // a whole number between limits
    Range,       // two texts, lower and upper end
    HexRange,    // two hexadecimal words
    DayTime,     // a time of day
    Format,      // a number format (its own dialog)
};

inline const char *KindName(Kind kind)
{
    switch (kind) {
    case Kind::Caption: return "caption";
    case Kind::Colour: return "colour";
    case Kind::FontName: return "font name";
    case Kind::FontStyle: return "font style";
    case Kind::Hotkey: return "hotkey";
    case Kind::List: return "list";
    case Kind::PictureList: return "picture list";
    case Kind::EditList: return "edit list";
    case Kind::Text: return "text";
    case Kind::Password: return "password";
    case Kind::HexText: return "hex text";
    case Kind::Lines: return "lines";
    case Kind::Check: return "check";
    case Kind::File: return "file";
    case Kind::SaveFile: return "save file";
    case Kind::Spin: return "spin";
    case Kind::Range: return "range";
    case Kind::HexRange: return "hex range";
    case Kind::DayTime: return "time of day";
    case Kind::Format: return "format";
    }
    return "?";
}

// The kind of a row the dialog was given.
inline Kind KindOf(const TPropRow &row)
{
    switch (row.Kind) {
    case TPropKind::Color: return Kind::Colour;
    case TPropKind::FontName: return Kind::FontName;
    case TPropKind::FontStyle: return Kind::FontStyle;
    case TPropKind::Hotkey: return Kind::Hotkey;
    case TPropKind::Combo: return Kind::List;
    case TPropKind::ImageCombo: return Kind::PictureList;
    case TPropKind::EditCombo: return Kind::EditList;
    case TPropKind::Caption: return Kind::Caption;
    case TPropKind::Edit: return row.Masked ? Kind::Password : row.Hex ? Kind::HexText : Kind::Text;
    case TPropKind::Memo: return Kind::Lines;
    case TPropKind::Check: return Kind::Check;
    case TPropKind::File: return Kind::File;
    case TPropKind::SaveFile: return Kind::SaveFile;
    case TPropKind::Spin: return Kind::Spin;
    case TPropKind::Range: return row.Hex ? Kind::HexRange : Kind::Range;
    case TPropKind::DayTime: return Kind::DayTime;
    case TPropKind::Format: return Kind::Format;
    }
    return Kind::Caption;
}

// One row of a table, or one row a dialog showed.
struct Row {
    QString group; // the caption above it; empty before the first caption
    QString name;  // empty for a caption with no rows under it
    Kind kind = Kind::Text;
    // Where the dialog deliberately departs from the rows such a dialog
    // has: how and why.
    QString reason = {};
    // False: a row such a dialog has that this one deliberately leaves out
    // (the reason says why).
    bool shown = true;
    // The conditions that must all hold for the dialog to show it (none:
    // always shown).
    Conditions when = {};

    // The row as a failure names it: "Skale / Farbe (colour)".
    QString Text() const
    {
        const QString where = group.isEmpty() ? name : name.isEmpty() ? group : group + QStringLiteral(" / ") + name;
        return QStringLiteral("\"%1\" (%2)").arg(where, QString::fromLatin1(KindName(kind)));
    }
    bool Same(const Row &other) const { return group == other.group && name == other.name && kind == other.kind; }
};

// A class's rows in order, as its dialog is to show them.
class Table {
public:
    // The rows that follow stand under this caption.
    Table &Under(const char *caption) { return Add({{}, S(caption), Kind::Caption}); }
    // A row as such a dialog has it.
    Table &Row(const char *name, Kind kind) { return Add({{}, S(name), kind}); }
    // A row the dialog deliberately shows otherwise than such a dialog has
    // it (another kind, or a row of its own): as it is shown, and why.
    Table &Differs(const char *name, Kind kind, const char *reason) { return Add({{}, S(name), kind, S(reason)}); }
    // A row such a dialog has that this one deliberately leaves out.
    Table &LeftOut(const char *name, Kind kind, const char *reason)
    {
        return Add({{}, S(name), kind, S(reason), false});
    }
    // A caption such a dialog has that this one deliberately leaves out,
    // the rows under it going to the group above.
    Table &CaptionLeftOut(const char *caption, const char *reason)
    {
        return Add({{}, S(caption), Kind::Caption, S(reason), false});
    }
    // The caption "Hotkeys" with the rows "Hotkey 1" .. "Hotkey n".
    Table &Hotkeys(int count) { return Under("Hotkeys").HotkeyRows(count); }
    // The rows "Hotkey 1" .. "Hotkey n" alone.
    Table &HotkeyRows(int count)
    {
        for (int i = 1; i <= count; ++i)
            Add({{}, QStringLiteral("Hotkey %1").arg(i), Kind::Hotkey});
        return *this;
    }
    // The row or caption just added shows only while all of `conditions`
    // hold.
    Table &When(Conditions conditions)
    {
        if (!m_items.empty())
            m_items.back().when |= conditions;
        return *this;
    }
    // Every row and caption so far shows only while all of `conditions`
    // hold (a group a dialog adds under a condition).
    Table &AllWhen(Conditions conditions)
    {
        for (dialogrows::Row &item : m_items)
            item.when |= conditions;
        return *this;
    }
    // Another table's rows (a shared part), appended.
    Table &Then(const Table &rows)
    {
        m_items.insert(m_items.end(), rows.m_items.begin(), rows.m_items.end());
        return *this;
    }

    // Captions and rows in the order written.
    const std::vector<dialogrows::Row> &Items() const { return m_items; }

private:
    static QString S(const char *utf8) { return QString::fromUtf8(utf8); }
    Table &Add(dialogrows::Row row)
    {
        m_items.push_back(std::move(row));
        return *this;
    }
    std::vector<dialogrows::Row> m_items;
};

// Every condition a walk can switch.
inline constexpr Conditions kEveryCondition{Condition::Editing, Condition::OwnBackground, Condition::Opaque,
                                            Condition::Stopped, Condition::InEditor};

// Captions and rows in order made into rows with their group: a caption
// becomes the group of the rows after it, and stands as a row of its own
// only where no row follows it. Items marked not shown are dropped (a
// caption left out leaves its rows in the group above), and so are items
// whose conditions do not all hold under `on`.
inline std::vector<Row> Grouped(const std::vector<Row> &items, Conditions on = kEveryCondition)
{
    std::vector<Row> rows;
    QString group;
    bool captionEmpty = false;
    const auto closeCaption = [&] {
        if (captionEmpty)
            rows.push_back({group, QString(), Kind::Caption});
        captionEmpty = false;
    };
    for (const Row &item : items) {
        if (!item.shown || !Hold(item.when, on))
            continue;
        if (item.kind == Kind::Caption) {
            closeCaption();
            group = item.name;
            captionEmpty = true;
            continue;
        }
        captionEmpty = false;
        Row row = item;
        row.group = group;
        rows.push_back(std::move(row));
    }
    closeCaption();
    return rows;
}

// The rows a dialog showed when it opened, with their groups.
inline std::vector<Row> ShownRows(const std::vector<TPropRow> &dialogRows)
{
    std::vector<Row> items;
    for (const TPropRow &r : dialogRows)
        if (r.Visible)
            items.push_back({{}, r.Name, KindOf(r)});
    return Grouped(items);
}

inline QString Listed(const std::vector<Row> &rows)
{
    QStringList lines;
    for (const Row &r : rows)
        lines << QStringLiteral("  ") + r.Text();
    return lines.join(QLatin1Char('\n'));
}

// Empty when the dialog showed exactly the table's rows (those whose
// conditions hold under `on`); else the first difference: a row missing,
// extra, renamed, reordered or of another kind.
inline QString FirstDifference(const Table &table, const std::vector<Row> &shown, Conditions on = kEveryCondition)
{
    const std::vector<Row> expected = Grouped(table.Items(), on);
    const auto contains = [](const std::vector<Row> &rows, size_t from, const Row &row) {
        return std::any_of(rows.begin() + std::ptrdiff_t(std::min(from, rows.size())), rows.end(),
                           [&](const Row &r) { return r.Same(row); });
    };
    for (size_t i = 0; i < std::max(expected.size(), shown.size()); ++i) {
        if (i >= shown.size())
            return QStringLiteral("missing row %1 (and every row after it)").arg(expected[i].Text());
        if (i >= expected.size())
            return QStringLiteral("extra row %1 at the end").arg(shown[i].Text());
        const Row &e = expected[i];
        const Row &s = shown[i];
        if (e.Same(s))
            continue;
        const bool expectedLater = contains(shown, i + 1, e);
        const bool shownLater = contains(expected, i + 1, s);
        if (e.group == s.group && e.name == s.name)
            return QStringLiteral("row %1 shown as %2").arg(e.Text(), QString::fromLatin1(KindName(s.kind)));
        if (expectedLater && shownLater)
            return QStringLiteral("reordered: %1 shown before %2").arg(s.Text(), e.Text());
        if (!expectedLater && !shownLater && e.group == s.group && e.kind == s.kind)
            return QStringLiteral("row %1 renamed to \"%2\"").arg(e.Text(), s.name);
        if (!expectedLater)
            return QStringLiteral("missing row %1 (shown instead: %2)").arg(e.Text(), s.Text());
        return QStringLiteral("extra row %1 before %2").arg(s.Text(), e.Text());
    }
    return {};
}

// Every row a table leaves out or shows otherwise gives its reason.
inline void ExpectReasoned(const QString &className, const Table &table)
{
    for (const Row &item : table.Items())
        EXPECT_TRUE(item.shown || !item.reason.isEmpty())
            << className.toStdString() << ": " << item.Text().toStdString() << " left out without a reason";
}

// The rows of the one generic property dialog `open` shows, under German,
// the user cancelling; none (with a failure naming the class) when it
// shows no such dialog or more than one.
inline std::optional<std::vector<Row>> RowsShownBy(const QString &className, const std::function<void()> &open)
{
    const ScopedLanguage language;
    Sprachen::SetLanguageIndex(0);
    ScopedScriptedPropertyDialog user;
    open();
    if (user.ShowCount != 1) {
        ADD_FAILURE() << className.toStdString() << ": " << user.ShowCount
                      << " generic property dialogs showed, expected one";
        return std::nullopt;
    }
    return ShownRows(user.LastRows);
}

// Reads the rows of the dialog an opening shows (RowsShownBy: the generic
// property dialog), none with a failure naming the class where it shows
// no such dialog.
using RowsReader =
    std::function<std::optional<std::vector<Row>>(const QString &className, const std::function<void()> &open)>;

// The dialog `open` shows, under the conditions `on`, has the table's rows
// that show under them, in order and kind; `when` tells the conditions
// in a failure.
inline void ExpectRowsOpened(const QString &className, const std::function<void()> &open, const Table &table,
                             Conditions on, const QString &when, const RowsReader &read = RowsShownBy)
{
    const std::optional<std::vector<Row>> opened = read(className, open);
    if (!opened)
        return;
    const std::vector<Row> &shown = *opened;
    const QString difference = FirstDifference(table, shown, on);
    EXPECT_TRUE(difference.isEmpty()) << className.toStdString() << when.toStdString() << ": "
                                      << difference.toStdString() << "\nthe dialog showed:\n"
                                      << Listed(shown).toStdString() << "\nthe table lists:\n"
                                      << Listed(Grouped(table.Items(), on)).toStdString();
}

// The dialog `open` shows has the table's rows, in order and kind.
inline void ExpectRows(const QString &className, const std::function<void()> &open, const Table &table)
{
    ExpectReasoned(className, table);
    ExpectRowsOpened(className, open, table, kEveryCondition, QString());
}

// Opens a dialog with the conditions `on` holding and the others of its
// kind of opener not.
using ConditionalOpener = std::function<void(Conditions on)>;

// Runs `check` with every condition of `switched` on, with each one off
// and with all off; `check` gets the conditions on and the words that
// tell them in a failure (" (during a run)"; empty with all on).
inline void ForEachConditionSet(Conditions switched, const std::function<void(Conditions on, const QString &when)> &check)
{
    check(switched, QString());
    const std::vector<Condition> each = Each(switched);
    QStringList off;
    for (const Condition c : each) {
        off << QString::fromLatin1(ConditionOffText(c));
        check(switched & ~Conditions(c), QStringLiteral(" (%1)").arg(off.back()));
    }
    if (each.size() > 1)
        check({}, QStringLiteral(" (%1)").arg(off.join(QStringLiteral(", "))));
}

// The dialog `open` shows has the table's rows, in order and kind, with
// every condition of `switched` on, with each one off and with all off: a
// conditional row shows where all its conditions hold and nowhere else,
// every other row everywhere. A table may mark rows only with conditions
// its opener switches. `read` reads the rows of another rows dialog than
// the generic one.
inline void ExpectRowsUnderConditions(const QString &className, const ConditionalOpener &open, const Table &table,
                                      Conditions switched, const RowsReader &read = RowsShownBy)
{
    ExpectReasoned(className, table);
    for (const Row &item : table.Items())
        EXPECT_TRUE(Hold(item.when, switched)) << className.toStdString() << ": " << item.Text().toStdString()
                                            << " is shown under a condition its opener does not switch";
    ForEachConditionSet(switched, [&](Conditions on, const QString &when) {
        ExpectRowsOpened(className, [&open, on] { open(on); }, table, on, when, read);
    });
}

// A control of a dialog of its own that shows only under conditions, as
// its dialog's rows do in a table: its object name and the conditions
// that must all hold (none: it never shows).
struct ConditionalControl {
    QString name;
    std::optional<Conditions> when;
};

// Whether the control `control` is visible in the one dialog `open` shows
// (a dialog without it counts as not showing it; every dialog is
// cancelled); none, with a failure naming `owner`, when no dialog shows.
inline std::optional<bool> ControlShownBy(const QString &owner, const std::function<void()> &open,
                                          const QString &control)
{
    bool visible = false;
    testsupport::ScopedDialogWatch watch(owner, [&](QDialog &d) {
        if (const QWidget *w = d.findChild<QWidget *>(control))
            visible = w->isVisibleTo(&d);
        d.reject();
    });
    open();
    if (!watch.Shown()) {
        ADD_FAILURE() << owner.toStdString() << ": no dialog showed";
        return std::nullopt;
    }
    return visible;
}

// The dialog of its own that `open` shows has `control` visible where its
// conditions hold and hidden elsewhere, with every condition of
// `switched` on, with each one off and with all off.
inline void ExpectControlUnderConditions(const QString &owner, const ConditionalOpener &open,
                                         const ConditionalControl &control, Conditions switched)
{
    if (control.when) {
        EXPECT_TRUE(Hold(*control.when, switched)) << owner.toStdString() << ": " << control.name.toStdString()
                                                   << " is shown under a condition its opener does not switch";
    }
    ForEachConditionSet(switched, [&](Conditions on, const QString &when) {
        const std::optional<bool> visible = ControlShownBy(owner, [&open, on] { open(on); }, control.name);
        if (!visible)
            return;
        const bool expected = control.when && Hold(*control.when, on);
        EXPECT_EQ(*visible, expected) << owner.toStdString() << when.toStdString() << ": "
                                      << control.name.toStdString() << (*visible ? " shown" : " hidden or missing");
    });
}

// What `open` showed: the generic property dialog (kGeneric, the rows
// dialog lent to a class included), the class of another dialog
// ("TMeterDlg"), or nothing (empty). Every dialog is cancelled.
inline const QString kGeneric = QStringLiteral("generic property dialog");
inline QString DialogOpenedBy(const std::function<void()> &open)
{
    ScopedScriptedPropertyDialog generic;
    QString shown;
    {
        testsupport::ScopedDialogWatch watch(QStringLiteral("a dialog"), [&shown](QDialog &d) {
            shown = dynamic_cast<PropertyDialog *>(&d) ? kGeneric : testsupport::ClassNameOf(typeid(d));
            d.reject();
        });
        open();
    }
    if (generic.ShowCount > 0)
        return kGeneric;
    return shown;
}

// Every class a program has is walked, and only those: `walked` against
// `registered`, each class that is in one but not the other named.
inline void ExpectWalkedEvery(const QStringList &walked, const QStringList &registered)
{
    for (const QString &name : registered)
        EXPECT_TRUE(walked.contains(name)) << name.toStdString() << " has no table";
    for (const QString &name : walked)
        EXPECT_TRUE(registered.contains(name)) << name.toStdString() << " has a table but is not registered";
}

} // namespace dialogrows
