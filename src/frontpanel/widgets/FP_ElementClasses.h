#pragma once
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
// The names are kept in registration order.
class ElementClassRegistry {
public:
    using Factory = std::function<TFP_Element *(QWidget *owner)>;

    static ElementClassRegistry &Instance();

    template <class T>
    bool Register(const QString &name)
    {
        return RegisterFactory(name, [](QWidget *owner) -> TFP_Element * { return new T(owner); });
    }
    // False, keeping the first, when the name is taken.
    bool RegisterFactory(const QString &name, Factory factory);
    void Unregister(const QString &name);
    bool Contains(const QString &name) const { return m_factories.contains(name); }
    const QStringList &ClassNames() const { return m_order; }

    // A new element with `owner` as its parent, or nullptr for an unknown name.
    TFP_Element *Create(const QString &name, QWidget *owner) const;
    // The registry's error for an unknown name, in the current language.
    static QString UnknownClassText(const QString &name);

private:
    QHash<QString, Factory> m_factories;
    QStringList m_order;
};

// The classes of this library: the page and the five decorations.
void RegisterFrontPanelElementClasses(ElementClassRegistry &registry = ElementClassRegistry::Instance());

// The operating elements: switches and push buttons, knobs, sliders,
// joystick and thumbwheel.
void RegisterOperatingElementClasses(ElementClassRegistry &registry = ElementClassRegistry::Instance());
