/*
 * Builds a one-field dialog for a line of front panel text, and two commands that use it: one
 * edits the panel's title, the other renames the current tab. Each command makes the dialog on the
 * stack with the panel as owner, preloads the line edit, runs it modally, and writes the text back
 * only when exec returns mrOK. Any other result leaves the panel untouched and is passed back to
 * the caller.
 */
#include "release3/elements/widgets/panel/FPTitelDlg.h"
#include "core/files/PanelRecords.h"
#include "frontpanel/widgets/Frontpl.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

TFPTitelDlg::TFPTitelDlg(QWidget *owner) : TDialog30(owner)
{
    setObjectName(QStringLiteral("TFPTitelDlg"));
    setWindowTitle(QStringLiteral("Frontplatte"));
    auto *v = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral("Titel"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Titel = new QLineEdit(GroupBox1);
    Titel->setObjectName(QStringLiteral("Titel"));
    // Typing is capped at the window record's title length constant, so the edit cannot produce a
    // longer title than that record allows for.
    Titel->setMaxLength(TFrontPanelWindowRecord::kMaxTitleLength);
    Titel->setMinimumWidth(280);
    (new QVBoxLayout(GroupBox1))->addWidget(Titel);
    v->addWidget(GroupBox1);
    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    Button2 = new QPushButton(QStringLiteral("&OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    foot->addWidget(Button2);
    foot->addWidget(Button1);
    v->addLayout(foot);
    // These codes are what exec returns, and the commands below compare its result against mrOK.
    EndsWith(Button2, mrOK);
    EndsWith(Button1, mrCancel);
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TFPTitelDlg::Texts()
{
    // Button2 has no row here, so only the constructor gives it its "&OK" label.
    static const TextTable30 table{
        {QStringLiteral("TFPTitelDlg"), QStringLiteral("Frontplatte"), QStringLiteral("Front panel"),
         QStringLiteral("Panneau de contrôle")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Titel"), QStringLiteral("Caption"), QStringLiteral("Titre")},
        {QStringLiteral("Button1"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

int EditPanelTitle30(TFrontplatte &panel)
{
    TFPTitelDlg dialog(&panel);
    dialog.Titel->setText(panel.Title());
    const int result = dialog.exec();
    if (result == TDialog30::mrOK)
        panel.SetTitle(dialog.Titel->text());
    return result;
}

int RenamePanelPage30(TFrontplatte &panel)
{
    const int index = panel.TabControl1->currentIndex();
    // A negative index means there is no current tab; the command then reports mrCancel without
    // showing the dialog, the same result a user's cancel gives.
    if (index < 0)
        return TDialog30::mrCancel;
    TFPTitelDlg dialog(&panel);
    dialog.Titel->setText(panel.TabControl1->tabText(index));
    const int result = dialog.exec();
    if (result == TDialog30::mrOK)
        panel.TabControl1->setTabText(index, dialog.Titel->text());
    return result;
}
