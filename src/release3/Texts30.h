#pragma once
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

// The texts of the release-3.0 dialogs. They are not the dictionary's: each
// dialog carries its own table of captions in German, English and French,
// by the name of the control they belong to (the form itself under its own
// name). A row whose three texts are equal is left as the form has it.
struct TextRow30 {
    QString name;
    QString de;
    QString en;
    QString fr;
};

class TextTable30 {
public:
    TextTable30() = default;
    TextTable30(std::initializer_list<TextRow30> rows) : m_rows(rows) {}

    // The text of a row in the current language.
    static QString Pick(const TextRow30 &row);
    // The row of a control, or nullptr.
    const TextRow30 *Find(const QString &name) const;
    // The text of a control in the current language; empty without a row.
    QString Text(const QString &name) const;

    const std::vector<TextRow30> &Rows() const { return m_rows; }
    TextTable30 &Add(const TextTable30 &more);

private:
    std::vector<TextRow30> m_rows;
};

// Item lists of combo and list boxes: the same items in every language, in
// the same order, so that item indexes keep their meaning.
struct ItemsRow30 {
    QString name;
    QStringList de;
    QStringList en;
    QStringList fr;
};

namespace Texts30 {

// The parts every release-3.0 dialog has: OK ("Button1" in element dialogs,
// "OKBtn" and "Button2" elsewhere as the forms name them) and Cancel.
const TextTable30 &CommonButtons();
// The common parts of element dialogs: OK, Cancel, the run-time check box
// and the hint group.
const TextTable30 &ElementCommon();
// The items of a row in the current language.
const QStringList &Items(const ItemsRow30 &row);

} // namespace Texts30
