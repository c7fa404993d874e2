/*
 * Factory functions create Qt controls with their object name already set. A grid-row helper, a
 * font-dialog wrapper and shared German item lists sit beside them. Every widget is created with
 * the given parent, so Qt's parent ownership deletes it with that parent, and Row and Radio also
 * place the widget in a layout.
 */
#include "release3/elements/widgets/common/DialogParts30.h"
#include "core/model/PropertyDialog.h"
#include "props/SpinEdit.h"
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace DialogParts30 {

QLabel *Label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit *Edit(const QString &name, QWidget *parent, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

TSpinEdit *Spin(const QString &name, int min, int max, QWidget *parent)
{
    auto *s = new TSpinEdit(min, max, parent);
    s->setObjectName(name);
    return s;
}

QPushButton *Button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Without this, a focused button in a dialog becomes the default one, and Enter would press it
    // instead of the dialog's own default button.
    b->setAutoDefault(false);
    return b;
}

QComboBox *DropDown(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

QLabel *Row(QGridLayout *grid, const QString &labelName, const QString &text, QWidget *control)
{
    // Appends after the rows the grid already has, so successive calls stack rows top to bottom in
    // call order.
    const int row = grid->rowCount();
    // The label takes the control's parent widget, so the control should already have its parent.
    // setBuddy lets the label's & shortcut move focus to the control.
    QLabel *label = Label(labelName, text, control->parentWidget());
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
    return label;
}

QGroupBox *Group(const QString &name, const QString &title, QWidget *parent)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(name);
    return g;
}

QRadioButton *Radio(const QString &name, const QString &text, QWidget *parent, QLayout *layout)
{
    auto *b = new QRadioButton(text, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

std::optional<TPropFont> PickFont(const TPropFont &current, QWidget *parent)
{
    QFont f(current.Name);
    // QFont point sizes must be positive, so a stored size of 0 or less opens the dialog at 1
    // point.
    f.setPointSize(std::max(1, current.Size));
    f.setBold(current.Bold);
    f.setItalic(current.Italic);
    f.setUnderline(current.Underline);
    f.setStrikeOut(current.StrikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, f, parent);
    // A cancelled dialog yields no font, so callers keep the one they had.
    if (!ok)
        return std::nullopt;
    return TPropFont{chosen.family(), chosen.pointSize(), chosen.bold(), chosen.italic(), chosen.underline(), chosen.strikeOut()};
}

const QStringList &CharacteristicItemsDe()
{
    // Built once on the first call, so the returned reference stays valid for the rest of the run.
    static const QStringList items{QStringLiteral("Lineare Charakteristik"),
                                   QStringLiteral("Logarithmische Charakteristik (aufwärts)"),
                                   QStringLiteral("Logarithmische Charakteristik (abwärts)")};
    return items;
}

const QStringList &ScaleItemsDe()
{
    static const QStringList items{QStringLiteral("Keine Skale"), QStringLiteral("Skale mit linearer Teilung"),
                                   QStringLiteral("Logarithmische Teilung (aufwärts)"),
                                   QStringLiteral("Logarithmische Teilung (abwärts)")};
    return items;
}

const QStringList &ColourItemsDe()
{
    // The order matters because the seven-segment dialog passes the chosen index to
    // DisplayRules30::SegmentColours.
    static const QStringList items{QStringLiteral("grau"), QStringLiteral("rot"),   QStringLiteral("grün"),
                                   QStringLiteral("gelb"), QStringLiteral("blau"),  QStringLiteral("rosa"),
                                   QStringLiteral("türkis"), QStringLiteral("weiß")};
    return items;
}

} // namespace DialogParts30
