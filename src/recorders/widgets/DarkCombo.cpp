#include "recorders/widgets/DarkCombo.h"
#include <QComboBox>

namespace DarkCombo {

QString StyleSheet()
{
    // The list is a view of its own: without its rule it would take the
    // aqua text onto the system's white.
    return QStringLiteral("QComboBox { background: black; color: aqua; }"
                          "QComboBox:disabled { background: #404040; color: #a0a0a0; }"
                          "QComboBox QAbstractItemView { background: black; color: aqua; "
                          "selection-background-color: teal; selection-color: white; }");
}

QComboBox *Make(QWidget *parent, const QString &hint)
{
    auto *c = new QComboBox(parent);
    if (!hint.isEmpty())
        c->setToolTip(hint);
    c->setStyleSheet(StyleSheet());
    return c;
}

} // namespace DarkCombo
