/*
 * Shows the sheet's objects as the tree returned by FillMacroTree. Selecting a node selects that
 * object on the sheet that holds it, and a double click opens its properties unless the node is a
 * macro. Each tree item carries three values under its own role: the object and its sheet as raw
 * pointers, and the macro flag. ObjectOf and the handlers read these back. The m_ready flag makes
 * VTreeChange ignore item changes raised while Fill clears and rebuilds the tree.
 */
#include "core/widgets/Dlg_Tree.h"
#include "props/HelpButton.h"
#include "core/model/Bauteil.h"
#include "core/sheet/Platine.h"
#include "core/text/Sprachen.h"
#include "core/configtree/MacroTree.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Three consecutive user roles on column 0 keep the stored values apart on the same item.
constexpr int kObjectRole = Qt::UserRole;
constexpr int kSheetRole = Qt::UserRole + 1;
constexpr int kMacroRole = Qt::UserRole + 2;

// Recurses into children, so the tree mirrors the node nesting. Highlighted nodes are bold dark
// green; others are explicitly black.
void AddNodes(QTreeWidgetItem *parent, const std::vector<MacroTreeNode> &nodes, bool running)
{
    for (const MacroTreeNode &node : nodes) {
        auto *item = new QTreeWidgetItem(parent);
        item->setText(0, MacroTree::Text(*node.object));
        // Pointers are stored as void* and cast back to their real types in ObjectOf and
        // VTreeChange.
        item->setData(0, kObjectRole, QVariant::fromValue(static_cast<void *>(node.object)));
        item->setData(0, kSheetRole, QVariant::fromValue(static_cast<void *>(node.sheet)));
        item->setData(0, kMacroRole, node.macro);
        if (MacroTree::Highlighted(*node.object, running)) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
            item->setForeground(0, QColor(0, 128, 0));
        } else {
            item->setForeground(0, Qt::black);
        }
        AddNodes(item, node.children, running);
    }
}

} // namespace

TObjektliste::TObjektliste(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Objektliste"));
    setWindowTitle(Sprachen::Pick(QStringLiteral("Konfiguration"), QStringLiteral("Configuration"),
                                  QStringLiteral("Configuration")));
    resize(320, 420);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    VTree = new QTreeWidget(this);
    VTree->setObjectName(QStringLiteral("VTree"));
    VTree->setHeaderHidden(true);
    VTree->setFrameShape(QFrame::NoFrame);
    VTree->setSelectionMode(QAbstractItemView::SingleSelection);
    VTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    column->addWidget(VTree, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    B_Close = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Schliessen"), QStringLiteral("&Close"), QStringLiteral("&Fermer")), this);
    row->addWidget(B_Close);
    column->addLayout(row);
    HelpBtn = THelpButton::Add(*B_Close, kHelpId);

    connect(B_Close, &QPushButton::clicked, this, &QDialog::accept);
    connect(VTree, &QTreeWidget::currentItemChanged, this, &TObjektliste::VTreeChange);
    connect(VTree, &QTreeWidget::itemDoubleClicked, this, &TObjektliste::VTreeDblClick);
    // A right click selects as a left click does.
    VTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VTree, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (QTreeWidgetItem *item = VTree->itemAt(at))
            VTree->setCurrentItem(item);
    });
}

void TObjektliste::Fill(TPlatine &sheet, bool simulationRunning)
{
    // While false, any currentItemChanged from clearing or refilling the tree is ignored by
    // VTreeChange; expandAll runs before it is set back to true.
    m_ready = false;
    m_sheet = &sheet;
    VTree->clear();
    AddNodes(VTree->invisibleRootItem(), FillMacroTree(sheet, simulationRunning), simulationRunning);
    VTree->expandAll();
    m_ready = true;
}

TBauteil *TObjektliste::ObjectOf(const QTreeWidgetItem *item) const
{
    // A null item, such as when the selection is cleared, yields no object.
    return item ? static_cast<TBauteil *>(item->data(0, kObjectRole).value<void *>()) : nullptr;
}

void TObjektliste::VTreeChange()
{
    if (!m_ready || !m_sheet)
        return;
    QTreeWidgetItem *item = VTree->currentItem();
    // Clearing the shown sheet first means only the clicked object ends up selected. An item
    // without an object just clears the selection.
    m_sheet->DeselectAll();
    if (TBauteil *object = ObjectOf(item)) {
        auto *holding = static_cast<TPlatine *>(item->data(0, kSheetRole).value<void *>());
        // An object held by another sheet also clears that sheet's selection, so it too shows only
        // this object.
        if (holding != m_sheet)
            holding->DeselectAll();
        holding->SetObjectSelected(object, true);
        holding->Repaint();
    }
    m_sheet->Repaint();
}

void TObjektliste::VTreeDblClick(QTreeWidgetItem *item)
{
    TBauteil *object = ObjectOf(item);
    // Macro nodes do not open the property dialog, and neither does an item without an object.
    if (object && !item->data(0, kMacroRole).toBool())
        object->EditProperties();
}
