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
// For the release-3.0 program, whose classes bring dialogs of their own,
// DialogOpenedBy tells which dialog an opening shows.
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "support/DialogWatch.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QDialog>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <typeinfo>
#include <vector>

namespace dialogrows {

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

// Captions and rows in order made into rows with their group: a caption
// becomes the group of the rows after it, and stands as a row of its own
// only where no row follows it. Items marked not shown are dropped (a
// caption left out leaves its rows in the group above).
inline std::vector<Row> Grouped(const std::vector<Row> &items)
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
        if (!item.shown)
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

// Empty when the dialog showed exactly the table's rows; else the first
// difference: a row missing, extra, renamed, reordered or of another kind.
inline QString FirstDifference(const Table &table, const std::vector<Row> &shown)
{
    const std::vector<Row> expected = Grouped(table.Items());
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

// The dialog `open` shows has the table's rows, in order and kind.
inline void ExpectRows(const QString &className, const std::function<void()> &open, const Table &table)
{
    ExpectReasoned(className, table);
    const std::optional<std::vector<Row>> opened = RowsShownBy(className, open);
    if (!opened)
        return;
    const std::vector<Row> &shown = *opened;
    const QString difference = FirstDifference(table, shown);
    EXPECT_TRUE(difference.isEmpty()) << className.toStdString() << ": " << difference.toStdString()
                                      << "\nthe dialog showed:\n"
                                      << Listed(shown).toStdString() << "\nthe table lists:\n"
                                      << Listed(Grouped(table.Items())).toStdString();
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
