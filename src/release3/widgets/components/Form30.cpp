/*
 * Helpers that build the small component forms as one vertical column of groups with a button row
 * at the foot. Column makes the form's layout, and Group adds a titled group with a horizontal
 * layout that Spin fills. OkCancel must come last: it adds the stretch and the button row below
 * the groups.
 */
#include "release3/widgets/components/Form30.h"
#include "props/SpinEdit.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Form30 {

QVBoxLayout *Column(TDialog30 &form) { return new QVBoxLayout(&form); }

QGroupBox *Group(TDialog30 &form, QVBoxLayout *column, const char *name, const QString &german)
{
    auto *group = new QGroupBox(german, &form);
    group->setObjectName(QString::fromLatin1(name));
    // Made with the group as parent, so it becomes the group's layout, the one Spin reaches
    // through group->layout().
    new QHBoxLayout(group);
    column->addWidget(group);
    return group;
}

TSpinEdit *Spin(QGroupBox *group, const char *name, int minimum, int maximum, const QString &unit)
{
    auto *spin = new TSpinEdit(minimum, maximum, group);
    spin->setObjectName(QString::fromLatin1(name));
    group->layout()->addWidget(spin);
    if (!unit.isEmpty())
        group->layout()->addWidget(new QLabel(unit, group));
    return spin;
}

QPushButton *OkCancel(TDialog30 &form, QVBoxLayout *column, bool okChecks)
{
    auto *ok = new QPushButton(QStringLiteral("&OK"), &form);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Abbrechen"), &form);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    // The stretch before the row keeps the buttons at the bottom when the form is taller than its
    // groups.
    column->addStretch(1);
    column->addLayout(row);
    // With `okChecks`, OK only keeps the focus on click and closes nothing; the caller's handler
    // decides.
    if (okChecks)
        TSpinEdit::KeepFocusOnClick({ok});
    else
        form.EndsWith(ok, TDialog30::mrOK);
    form.EndsWith(cancel, TDialog30::mrCancel);
    // The forms are as narrow as their controls; the title can be wider.
    form.KeepTitleWhole();
    return ok;
}

} // namespace Form30
