#pragma once
#include <QDialog>
#include <cstdint>

class QPushButton;
class THelpButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBauteil;
class TPlatine;

// The configuration window: the components of a circuit that have settings,
// macros as branches. Choosing an entry selects its component on the sheet;
// a double click opens the component's property dialog.
class TObjektliste : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kHelpId = 17550;

    explicit TObjektliste(QWidget *parent = nullptr);

    QTreeWidget *VTree = nullptr;
    QPushButton *B_Close = nullptr;
    THelpButton *HelpBtn = nullptr;

    // Fills the tree anew from `sheet`; during a run only the components
    // adjustable at run time are offered.
    void Fill(TPlatine &sheet, bool simulationRunning);
    TBauteil *ObjectOf(const QTreeWidgetItem *item) const;

private:
    void VTreeChange();
    void VTreeDblClick(QTreeWidgetItem *item);

    TPlatine *m_sheet = nullptr;
    // Clear while the tree is filled, so that its selection changes are
    // not taken for the user's.
    bool m_ready = false;
};
