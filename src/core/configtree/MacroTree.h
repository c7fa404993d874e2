#pragma once
#include <QString>
#include <vector>

class TBauteil;
class TPlatine;

// The components of a circuit that have settings, as a tree in which every
// macro is a branch holding the entries of its inner circuit. Within a level
// the entries run from the sheet's last object to its first.
struct MacroTreeNode {
    TBauteil *object = nullptr;
    TPlatine *sheet = nullptr; // the sheet the object lies on
    bool macro = false;
    std::vector<MacroTreeNode> children;
};

// Macros always become branches; another component is listed when it has
// properties and, while a simulation runs, only when it is adjustable at run
// time.
std::vector<MacroTreeNode> FillMacroTree(TPlatine &sheet, bool simulationRunning);

namespace MacroTree {
// An entry's text: its label, then its designator in brackets, e.g.
// "Motor (PI3)".
QString Text(const TBauteil &object);
// Entries adjustable at run time stand out while no simulation runs.
bool Highlighted(const TBauteil &object, bool simulationRunning);
} // namespace MacroTree
