/*
 * Defers the work of settling a sheet during bulk adds and removals. The constructor saves and
 * sets the sheet's paint suppression; Added numbers each new component from per-class counts built
 * once, gives it its level name and DDE items; Added and Removed both record the class. The
 * destructor renumbers the recorded classes, renews names and servers, updates the owning macro's
 * pins, restores painting and repaints, each once.
 */
#include "core/sheet/SheetBatch.h"
#include "core/model/Makro.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include <algorithm>

SheetBatch::SheetBatch(TPlatine &sheet) : m_sheet(sheet), m_wasSuppressed(sheet.PaintSuppressed)
{
    m_sheet.PaintSuppressed = true;
}

SheetBatch::~SheetBatch()
{
    // This work runs only when a component was added or removed.
    if (m_changed) {
        m_sheet.RenumberClasses(m_classes);
        m_sheet.SetLevelName(m_sheet.GetLevelName());
        m_sheet.ReregisterDdeServers();
    }
    if (m_macroPinAdded)
        if (auto *owner = dynamic_cast<TMakro *>(m_sheet.OwnerMacro))
            owner->UpdatePinsFromInnerSheet();
    // Restored to what it was, not cleared, so a batch inside another leaves the outer suppression
    // in force.
    m_sheet.PaintSuppressed = m_wasSuppressed;
    if (m_changed)
        m_sheet.Repaint();
}

void SheetBatch::Touch(const std::type_info &cls)
{
    m_changed = true;
    if (std::none_of(m_classes.begin(), m_classes.end(), [&](const std::type_info *t) { return *t == cls; }))
        m_classes.push_back(&cls);
}

int SheetBatch::CountOf(const std::type_info &cls)
{
    // The first added component is on the sheet already and so counted.
    if (!m_counted) {
        m_counted = true;
        m_counts.clear();
        for (const auto &o : m_sheet.Objects()) {
            if (!ObjectKinds::AsComponent(o.get()))
                continue;
            const TBauteil &object = *o;
            const std::type_info &t = typeid(object);
            auto it = std::find_if(m_counts.begin(), m_counts.end(), [&](const auto &e) { return *e.first == t; });
            if (it == m_counts.end())
                m_counts.emplace_back(&t, 1);
            else
                ++it->second;
        }
        auto it = std::find_if(m_counts.begin(), m_counts.end(), [&](const auto &e) { return *e.first == cls; });
        return it == m_counts.end() ? 0 : it->second;
    }
    auto it = std::find_if(m_counts.begin(), m_counts.end(), [&](const auto &e) { return *e.first == cls; });
    if (it == m_counts.end()) {
        m_counts.emplace_back(&cls, 1);
        return 1;
    }
    return ++it->second;
}

void SheetBatch::Added(TIOBauteil &component)
{
    const std::type_info &cls = typeid(component);
    Touch(cls);
    // The newest component stands last in the list: its number is the count
    // of its class.
    component.SetNumber(CountOf(cls));

    const QString level = m_sheet.GetLevelName();
    SheetDdeServices *dde = m_sheet.Services.dde;
    // A macro whose Sheet still points at this sheet has no inner sheet of its own to name.
    TPlatine *inner = ObjectKinds::IsMacro(&component) && component.Sheet != &m_sheet ? component.Sheet : nullptr;
    if (!ObjectKinds::IsMacro(&component)) {
        if (dde)
            dde->SetLevelName(component, level);
    } else if (inner) {
        // The inner sheet's level is this level, an underscore and the macro's designator.
        inner->SetLevelName(level + QLatin1Char('_') + component.Designator());
    }
    // An inner sheet still named "MAIN" has not been given its level yet.
    if (m_sheet.OwnerMacro && level == QLatin1String("MAIN"))
        return;
    if (!ObjectKinds::IsMacro(&component)) {
        if (dde)
            dde->CreateItems(component);
    } else if (inner) {
        inner->ReregisterDdeServers();
    }
}

void SheetBatch::Removed(const std::type_info &cls)
{
    Touch(cls);
}
