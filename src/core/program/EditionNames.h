#pragma once
#include "core/program/Release.h"
#include <QHash>
#include <QString>
#include <QStringList>

// The names of a class registry with the editions each class belongs to, in
// registration order. A registry answers only for the classes of the
// installed edition: the other program's classes are unknown to it, as if
// they were not built in.
class EditionNames {
public:
    // False, keeping the first, when the name is taken.
    bool Add(const QString &name, EditionSet editions);
    void Remove(const QString &name);

    // Registered for the installed edition.
    bool InCurrent(const QString &name) const;
    // The registered name for the installed edition that equals `name`
    // without regard to case; empty when there is none.
    QString FindCaseless(const QString &name) const;
    // Registered for any edition.
    bool Known(const QString &name) const { return m_editions.contains(name); }
    EditionSet EditionsOf(const QString &name) const { return m_editions.value(name, EditionSet(0)); }

    // The names of the installed edition, in registration order.
    QStringList Current() const;
    // Every name, of every edition.
    const QStringList &All() const { return m_order; }

private:
    QHash<QString, EditionSet> m_editions;
    QStringList m_order;
};
