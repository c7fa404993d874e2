#pragma once
#include "hardware/HardwareOverview.h"
#include <QDialog>
#include <functional>

class THelpButton;
class QPushButton;
class QTreeWidget;

// The "Hardware" window: every hardware connection of the project in one
// list, changed one row or several rows of one kind at a time. It edits a
// copy of the hardware settings in the layout of "Settings\HARDWARE.INI".
class THardware_Dlg : public QDialog {
public:
    static constexpr int kHelpTopic = 5600;

    explicit THardware_Dlg(QWidget *parent = nullptr);

    void LoadFromIni(const QString &fileName);
    // False when the file cannot be written.
    bool SaveToIni(const QString &fileName);
    void RefreshList();
    void UpdateChangeButton();
    void GridDblClick();
    // An edition whose change dialog edits one row at a time installs it:
    // the current row is handed to it; true when it changed the row.
    using RowEditor = std::function<bool(QWidget *parent, THardwareOverview::Row &row,
                                         const THardwareOverview::DeviceLists &lists)>;
    static void InstallRowEditor(RowEditor editor);
    // Whether the dialog offers its help button (the main window: in the
    // editor only).
    void SetHelpButtonVisible(bool visible);

    QTreeWidget *Grid;
    QPushButton *ChangeBtn;
    QPushButton *OkBtn;
    QPushButton *CancelBtn;
    THelpButton *HelpBtn;
    THardwareOverview Overview;

private:
    std::vector<int> SelectedRows() const;
    int CurrentRow() const;
    static RowEditor &InstalledRowEditor();
};
