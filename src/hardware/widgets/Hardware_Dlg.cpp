/*
 * Shows the rows of a THardwareOverview in a four-column tree; each item stores its overview row
 * index in Qt::UserRole. A change goes one of two ways. When a RowEditor is installed, it receives
 * the current row. Otherwise, Overview.Change receives all selected rows. Either way the list is
 * rebuilt and the selection restored. Settings are loaded from and saved to an IniFile.
 */
#include "hardware/widgets/Hardware_Dlg.h"
#include "props/HelpButton.h"
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

THardware_Dlg::THardware_Dlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Hardware_Dlg"));
    setWindowTitle(QStringLiteral("Hardware"));
    auto *layout = new QVBoxLayout(this);
    Grid = new QTreeWidget(this);
    Grid->setRootIsDecorated(false);
    Grid->setAlternatingRowColors(true);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->setColumnCount(4);
    layout->addWidget(Grid, 1);
    auto *row = new QHBoxLayout;
    ChangeBtn = new QPushButton(Sprachen::Pick(QStringLiteral("&Ändern..."), QStringLiteral("&Modify..."),
                                               QStringLiteral("&Modifier...")), this);
    OkBtn = new QPushButton(QStringLiteral("&OK"), this);
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"),
                                               QStringLiteral("&Annuler")), this);
    row->addWidget(ChangeBtn);
    row->addStretch(1);
    row->addWidget(OkBtn);
    row->addWidget(CancelBtn);
    layout->addLayout(row);
    // The help button is attached next to OK and opens kHelpTopic.
    HelpBtn = THelpButton::Add(*OkBtn, kHelpTopic);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ChangeBtn, &QPushButton::clicked, this, &THardware_Dlg::GridDblClick);
    // A lambda is needed because itemDoubleClicked passes arguments that GridDblClick does not
    // take.
    connect(Grid, &QTreeWidget::itemDoubleClicked, this, [this] { GridDblClick(); });
    connect(Grid, &QTreeWidget::itemSelectionChanged, this, &THardware_Dlg::UpdateChangeButton);
    resize(560, 320);
    RefreshList();
}

void THardware_Dlg::SetHelpButtonVisible(bool visible) { HelpBtn->SetOffered(visible); }

void THardware_Dlg::LoadFromIni(const QString &fileName)
{
    const IniFile ini(fileName, false);
    Overview.LoadFromIni(ini);
    // The list is rebuilt so it shows the loaded rows at once.
    RefreshList();
}

bool THardware_Dlg::SaveToIni(const QString &fileName)
{
    IniFile ini(fileName, false);
    Overview.SaveToIni(ini);
    // The result reports whether the file could be written.
    return ini.UpdateFile();
}

void THardware_Dlg::RefreshList()
{
    Grid->clear();
    Grid->setHeaderLabels(THardwareOverview::Headers());
    const THardwareOverview::DeviceLists lists = THardwareOverview::CurrentDeviceLists();
    for (int i = 0; i < Overview.ShownRowCount(); ++i) {
        auto *item = new QTreeWidgetItem(Grid, Overview.Cells(i, lists));
        // When Rows is empty, the shown rows get -1, so SelectedRows skips them and they never
        // count as a selection.
        item->setData(0, Qt::UserRole, Overview.Rows.empty() ? -1 : i);
    }
    // The columns are fitted after all items are added.
    for (int c = 0; c < 4; ++c)
        Grid->resizeColumnToContents(c);
    UpdateChangeButton();
}

std::vector<int> THardware_Dlg::SelectedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < Grid->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = Grid->topLevelItem(i);
        const int row = item->data(0, Qt::UserRole).toInt();
        if (item->isSelected() && row >= 0)
            rows.push_back(row);
    }
    return rows;
}

// Overview.CanChange decides from the selected rows; GridDblClick also checks this button state.
void THardware_Dlg::UpdateChangeButton() { ChangeBtn->setEnabled(Overview.CanChange(SelectedRows())); }

// A function-local static, created on first use, holds one editor for every instance; an empty
// function means none is installed.
THardware_Dlg::RowEditor &THardware_Dlg::InstalledRowEditor()
{
    static RowEditor editor;
    return editor;
}

void THardware_Dlg::InstallRowEditor(RowEditor editor) { InstalledRowEditor() = std::move(editor); }

int THardware_Dlg::CurrentRow() const
{
    const QTreeWidgetItem *item = Grid->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void THardware_Dlg::GridDblClick()
{
    // A double-click on a selection that cannot be changed does nothing.
    if (!ChangeBtn->isEnabled())
        return;
    if (const RowEditor &editor = InstalledRowEditor()) {
        const int row = CurrentRow();
        // The current item's stored index may be -1 or out of range.
        if (row < 0 || size_t(row) >= Overview.Rows.size())
            return;
        if (editor(this, Overview.Rows[size_t(row)], THardwareOverview::CurrentDeviceLists())) {
            RefreshList();
            // Item n holds row n, because RefreshList adds rows in order, so the edited row
            // becomes current again.
            Grid->setCurrentItem(Grid->topLevelItem(row));
        }
        return;
    }
    const std::vector<int> rows = SelectedRows();
    QString error;
    const THardwareOverview::DeviceLists lists = THardwareOverview::CurrentDeviceLists();
    // A warning appears only when nothing changed and Change returned a reason.
    if (Overview.Change(rows, lists, &error) == 0 && !error.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), error);
        return;
    }
    RefreshList();
    // RefreshList clears the tree, so the rows that were changed are selected again by index.
    for (int row : rows)
        Grid->topLevelItem(row)->setSelected(true);
    UpdateChangeButton();
}
