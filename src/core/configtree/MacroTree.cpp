/*
 * Builds the settings tree for a circuit and gives each entry its shown text and highlight.
 * FillMacroTree walks a sheet and calls itself on each macro's inner sheet. Whether a simulation
 * is running is passed to both the filter and Highlighted.
 */
#include "core/configtree/MacroTree.h"
#include "core/model/Iobt.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/text/LineBreaks.h"

std::vector<MacroTreeNode> FillMacroTree(TPlatine &sheet, bool simulationRunning)
{
    std::vector<MacroTreeNode> nodes;
    const auto &objects = sheet.Objects();
    // Walks backwards, so the sheet's last object becomes the first entry at its level.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        TBauteil *object = it->get();
        if (auto *macro = dynamic_cast<TMakro *>(object)) {
            MacroTreeNode node{macro, &sheet, true, {}};
            // A macro with no inner sheet still becomes a branch, just with no children.
            if (TPlatine *inner = macro->InnerSheet())
                node.children = FillMacroTree(*inner, simulationRunning);
            nodes.push_back(std::move(node));
            continue;
        }
        // Objects that are neither macros nor TIOBauteil give null here and are left out.
        const auto *component = dynamic_cast<const TIOBauteil *>(object);
        if (component && component->HasProperties && (component->RunTimeAdjustable || !simulationRunning))
            nodes.push_back({object, &sheet, false, {}});
    }
    return nodes;
}

namespace MacroTree {

QString Text(const TBauteil &object)
{
    const auto *component = dynamic_cast<const TIOBauteil *>(&object);
    if (!component)
        return {};
    return LineBreaks::OneLine(component->GetLabel()) + QStringLiteral(" (") + component->Designator() + QStringLiteral(")");
}

bool Highlighted(const TBauteil &object, bool simulationRunning)
{
    const auto *component = dynamic_cast<const TIOBauteil *>(&object);
    return !simulationRunning && component && component->RunTimeAdjustable;
}

} // namespace MacroTree
