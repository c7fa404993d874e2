/*
 * Holds one registry per process, mapping class names to factories while EditionNames keeps each
 * name's editions. Creation asks the legacy hook first, then checks that the name belongs to the
 * installed edition, then calls the factory.
 */
#include "core/model/ClassRegistry.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"

ClassRegistry &ClassRegistry::Instance()
{
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::RegisterFactory(const QString &name, Factory factory, EditionSet editions)
{
    // An empty factory or a name that EditionNames refuses leaves both tables untouched, so the
    // first registration of a name is kept.
    if (!factory || !m_names.Add(name, editions))
        return false;
    m_factories.insert(name, std::move(factory));
    return true;
}

void ClassRegistry::Unregister(const QString &name)
{
    m_factories.remove(name);
    m_names.Remove(name);
}

std::unique_ptr<TBauteil> ClassRegistry::CreateRegistered(const QString &name) const
{
    // A class registered only for the other edition yields nullptr here even though its factory is
    // stored.
    if (!m_names.InCurrent(name))
        return nullptr;
    const auto it = m_factories.constFind(name);
    if (it == m_factories.constEnd())
        return nullptr;
    return (*it)();
}

std::unique_ptr<TBauteil> ClassRegistry::Create(const QString &name) const
{
    // The hook runs before the registry, so it can answer for a name that is also registered.
    if (m_legacy) {
        if (auto obj = m_legacy(name))
            return obj;
    }
    if (auto obj = CreateRegistered(name))
        return obj;
    throw StreamError(Sprachen::Pick(QStringLiteral("Klasse %1 nicht gefunden").arg(name),
                                     QStringLiteral("Class %1 not found").arg(name),
                                     QStringLiteral("Classe %1 introuvable").arg(name)));
}
