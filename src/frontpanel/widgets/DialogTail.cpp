/*
 * Adds the common lower part of an element dialog to the given column: a hint group, the run-time
 * editable box and an OK/Cancel row. It returns pointers for the caller to fill and read. The
 * widgets are parented to the dialog, or to its hint group, so the dialog owns them.
 */
#include "frontpanel/widgets/DialogTail.h"
#include "props/HelpButton.h"
#include "core/text/Sprachen.h"
#include "props/SpinEdit.h"
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogTail AddDialogTail(QDialog &dialog, QVBoxLayout &column, int32_t helpNumber)
{
    DialogTail tail;
    tail.HintGroup = new QGroupBox(
        Sprachen::Pick(QStringLiteral("Hinweistext"), QStringLiteral("Hint"), QStringLiteral("Commentaire")), &dialog);
    auto *hint = new QVBoxLayout(tail.HintGroup);
    tail.HintEdit = new QLineEdit(tail.HintGroup);
    hint->addWidget(tail.HintEdit);
    column.addWidget(tail.HintGroup);
    tail.Editable = new QCheckBox(Sprachen::Pick(QStringLiteral("Eigenschaften zur Laufzeit einstellbar"),
                                                 QStringLiteral("&Editable at run-time"),
                                                 QStringLiteral("&Modifiable en mode-RUN")),
                                  &dialog);
    tail.Editable->setObjectName(QStringLiteral("cb_Editierbar"));
    column.addWidget(tail.Editable);
    auto *buttons = new QHBoxLayout;
    tail.OK = new QPushButton(QStringLiteral("&OK"), &dialog);
    tail.Cancel = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")), &dialog);
    buttons->addWidget(tail.OK);
    buttons->addWidget(tail.Cancel);
    column.addLayout(buttons);
    // The help button belongs to OK and uses the dialog's help number.
    tail.Help = THelpButton::Add(*tail.OK, helpNumber);
    // OK confirms through TSpinEdit::ConfirmWith and then accepts; Cancel simply rejects.
    TSpinEdit::ConfirmWith(tail.OK, &dialog, [&dialog] { dialog.accept(); });
    TSpinEdit::KeepFocusOnClick({tail.Cancel});
    QObject::connect(tail.Cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return tail;
}
