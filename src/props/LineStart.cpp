#include "props/LineStart.h"
#include <QLineEdit>

namespace LineStart {

void Show(QLineEdit &edit)
{
    // The line that has its window's focus is all selected when a dialog
    // shows (a dialog gives it the focus as by Tab, which selects a line
    // with nothing selected). Selected now from its end back to its start,
    // it keeps the cursor at the start.
    if (edit.window()->focusWidget() == &edit) {
        const int length = int(edit.text().size());
        edit.setSelection(length, -length);
    } else {
        edit.setCursorPosition(0);
    }
}

void ShowIn(QWidget &root)
{
    if (auto *edit = qobject_cast<QLineEdit *>(&root))
        Show(*edit);
    for (QLineEdit *edit : root.findChildren<QLineEdit *>())
        Show(*edit);
}

} // namespace LineStart
