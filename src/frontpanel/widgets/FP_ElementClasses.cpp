/*
 * Keeps one registry for the whole process that maps element class names to factories. A name is
 * first added to the edition-aware name list, and its factory is stored only when that succeeds.
 * Create resolves any spelling of a name through that list and then calls the factory stored under
 * the registered spelling. RegisterFrontPanelElementClasses fills the registry with the
 * decorations and the page, then hands on to the operating and input element registrations.
 */
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/InputElementClasses.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/FP_Designer.h"

ElementClassRegistry &ElementClassRegistry::Instance()
{
    // A function-local static, built on the first call and shared by every caller afterwards.
    static ElementClassRegistry registry;
    return registry;
}

bool ElementClassRegistry::RegisterFactory(const QString &name, Factory factory, EditionSet editions)
{
    // An empty factory is refused before the name list is touched; a name that is already taken
    // leaves both the name list and the factory table as they were.
    if (!factory || !m_names.Add(name, editions))
        return false;
    m_factories.insert(name, std::move(factory));
    return true;
}

void ElementClassRegistry::Unregister(const QString &name)
{
    m_factories.remove(name);
    m_names.Remove(name);
}

TFP_Element *ElementClassRegistry::Create(const QString &name, QWidget *owner) const
{
    // Components name their element class in any case ("TPLed" for TPLED).
    const QString known = m_names.FindCaseless(name);
    if (known.isEmpty())
        return nullptr;
    const auto it = m_factories.constFind(known);
    // `known` is the registered spelling, so this lookup is exact; a listed name without a factory
    // still yields nullptr.
    return it == m_factories.constEnd() ? nullptr : (*it)(owner);
}

QString ElementClassRegistry::UnknownClassText(const QString &name)
{
    return Sprachen::Pick(QStringLiteral("Die Elementklasse \"%1\" ist nicht registriert.").arg(name),
                          QStringLiteral("The element class \"%1\" is not registered.").arg(name),
                          QStringLiteral("La classe d'élément \"%1\" n'est pas enregistrée.").arg(name));
}

void RegisterFrontPanelElementClasses(ElementClassRegistry &registry)
{
    // In the window's order of the 45 classes, as far as this library has them.
    registry.Register<TBeschriftung>(QStringLiteral("TBeschriftung"));
    registry.Register<TLogo>(QStringLiteral("TLogo"));
    registry.Register<TRahmen>(QStringLiteral("TRahmen"));
    registry.Register<TFlaeche>(QStringLiteral("TFlaeche"));
    registry.Register<TSkale>(QStringLiteral("TSkale"));
    registry.Register<TDesign>(QStringLiteral("TDesign"));
    // The operating and input classes follow the page, so they come after it in the registration
    // order.
    RegisterOperatingElementClasses(registry);
    RegisterInputElementClasses(registry);
}
