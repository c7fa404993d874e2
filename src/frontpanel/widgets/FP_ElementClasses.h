#pragma once
#include "core/program/EditionNames.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TFP_Element;

// The open table of element classes by name: the page creates elements by
// class name (from its menu, from page records and for components that
// name their element class). Each library registers its own classes at
// start:
//
//     ElementClassRegistry::Instance().Register<TSchalter>(QStringLiteral("TSchalter"));
//
// The names are kept in registration order. An element class that only one
// of the two programs has names its edition
// (`Register<TTDisplay>(QStringLiteral("TTDisplay"), Editions::Release40Only)`);
// the registry answers only for the classes of the installed edition.
class ElementClassRegistry {
public:
    using Factory = std::function<TFP_Element *(QWidget *owner)>;

    static ElementClassRegistry &Instance();

    template <class T>
    bool Register(const QString &name, EditionSet editions = Editions::Both)
    {
        return RegisterFactory(name, [](QWidget *owner) -> TFP_Element * { return new T(owner); }, editions);
    }
    // False, keeping the first, when the name is taken.
    bool RegisterFactory(const QString &name, Factory factory, EditionSet editions = Editions::Both);
    void Unregister(const QString &name);
    // Exactly, or else without regard to case.
    bool Contains(const QString &name) const { return !m_names.FindCaseless(name).isEmpty(); }
    // The classes of the installed edition, in registration order.
    QStringList ClassNames() const { return m_names.Current(); }
    EditionSet EditionsOf(const QString &name) const { return m_names.EditionsOf(name); }
    const QStringList &AllClassNames() const { return m_names.All(); }

    // A new element with `owner` as its parent, or nullptr for an unknown
    // name; names compare without regard to case when none matches exactly.
    TFP_Element *Create(const QString &name, QWidget *owner) const;
    // The registry's error for an unknown name, in the current language.
    static QString UnknownClassText(const QString &name);

private:
    QHash<QString, Factory> m_factories;
    EditionNames m_names;
};

// The classes of this library: the page and the five decorations.
void RegisterFrontPanelElementClasses(ElementClassRegistry &registry = ElementClassRegistry::Instance());

// The operating elements: switches and push buttons, knobs, sliders,
// joystick and thumbwheel.
void RegisterOperatingElementClasses(ElementClassRegistry &registry = ElementClassRegistry::Instance());
