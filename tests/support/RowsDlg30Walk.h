#pragma once
// The walk over the dialogs' rows (DialogRowsWalk.h) for zentrova30's rows
// dialog (TRowsDlg30): the classes whose dialog there shows the rows their
// class builds, each against its table, as the walks of zentrova40 hold
// the generic dialog's.
#include "release3/widgets/RowsDlg30.h"
#include "support/DialogRowsWalk.h"
#include "support/ScopedLanguage.h"

namespace dialogrows {

// The rows of the one rows dialog `open` shows, under German, the user
// cancelling; none (with a failure naming the class) when it shows another
// dialog or none.
inline std::optional<std::vector<Row>> RowsShownIn30(const QString &className, const std::function<void()> &open)
{
    const ScopedLanguage language;
    Sprachen::SetLanguageIndex(0);
    std::optional<std::vector<Row>> shown;
    QString other = QStringLiteral("nothing");
    {
        testsupport::ScopedDialogWatch watch(QStringLiteral("a dialog"), [&](QDialog &d) {
            if (auto *rows = dynamic_cast<TRowsDlg30 *>(&d))
                shown = ShownRows(rows->Rows().Rows());
            else
                other = testsupport::ClassNameOf(typeid(d));
            d.reject();
        });
        open();
    }
    if (!shown)
        ADD_FAILURE() << className.toStdString() << ": " << other.toStdString() << " showed, expected TRowsDlg30";
    return shown;
}

// The rows dialog `open` shows has the table's rows, in order and kind.
inline void ExpectRows30(const QString &className, const std::function<void()> &open, const Table &table)
{
    ExpectReasoned(className, table);
    const std::optional<std::vector<Row>> shown = RowsShownIn30(className, open);
    if (!shown)
        return;
    const QString difference = FirstDifference(table, *shown);
    EXPECT_TRUE(difference.isEmpty()) << className.toStdString() << ": " << difference.toStdString()
                                      << "\nthe dialog showed:\n"
                                      << Listed(*shown).toStdString() << "\nthe table lists:\n"
                                      << Listed(Grouped(table.Items())).toStdString();
}

} // namespace dialogrows
