/*
 * Keeps a hash from name to editions for lookups and a list for registration order, and Add and
 * Remove keep both in step. The lookups here all filter through Release::Current().HasClass.
 */
#include "core/program/EditionNames.h"

bool EditionNames::Add(const QString &name, EditionSet editions)
{
    if (name.isEmpty() || m_editions.contains(name))
        return false;
    m_editions.insert(name, editions);
    m_order.append(name);
    return true;
}

void EditionNames::Remove(const QString &name)
{
    if (m_editions.remove(name) > 0)
        m_order.removeAll(name);
}

bool EditionNames::InCurrent(const QString &name) const
{
    const auto it = m_editions.constFind(name);
    return it != m_editions.constEnd() && Release::Current().HasClass(*it);
}

QString EditionNames::FindCaseless(const QString &name) const
{
    // An exact match wins. Otherwise the first registered name that is equal without regard to
    // case and belongs to the installed edition is returned.
    if (InCurrent(name))
        return name;
    for (const QString &known : m_order)
        if (known.compare(name, Qt::CaseInsensitive) == 0 && InCurrent(known))
            return known;
    return {};
}

QStringList EditionNames::Current() const
{
    QStringList names;
    names.reserve(m_order.size());
    for (const QString &name : m_order)
        if (InCurrent(name))
            names.append(name);
    return names;
}
