#pragma once
// Front panel elements for the walk over the property dialogs' rows
// (DialogRowsWalk.h): an element opened with every condition that shows a
// row switched on, and the rows every element dialog ends with.
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "support/DialogRowsWalk.h"
#include <functional>
#include <memory>

namespace dialogrows {

// One element class and the rows of its dialog.
struct ElementTable {
    QString className;
    Table rows;
    // Puts the element into a state that shows every row (empty: the
    // conditions of ElementOpener do).
    std::function<void(TFP_Element &)> setUp = {};
};

// Opens the property dialog of a new element of `className` as the program
// does (EditElementProperties), the element in edit mode (which offers the
// run-time row), its background its own and showing (not following the
// panel, not transparent), then set up by `setUp`.
inline std::function<void()> ElementOpener(const ElementClassRegistry &registry, const QString &className,
                                           std::function<void(TFP_Element &)> setUp = {})
{
    return [&registry, className, setUp] {
        std::unique_ptr<TFP_Element> element(registry.Create(className, nullptr));
        if (!element) {
            ADD_FAILURE() << className.toStdString() << " is not registered";
            return;
        }
        element->SetEditing(true);
        element->BackgroundFollowsPanel = false;
        element->SetBisteTransparent(false);
        if (setUp)
            setUp(*element);
        EditElementProperties(*element);
    };
}

// Each table against its class's dialog.
inline void ExpectElementRows(const ElementClassRegistry &registry, const std::vector<ElementTable> &tables)
{
    for (const ElementTable &t : tables)
        ExpectRows(t.className, ElementOpener(registry, t.className, t.setUp), t.rows);
}

// The classes the tables are of.
inline QStringList ClassesOf(const std::vector<ElementTable> &tables)
{
    QStringList names;
    for (const ElementTable &t : tables)
        names << t.className;
    return names;
}

// The group every element dialog ends with: the hint and, in edit mode,
// whether the dialog opens at run time too.
inline Table Options()
{
    return Table().Under("Optionen").Row("Hinweistext", Kind::Text).Row("Zur Laufzeit einstellbar", Kind::Check);
}

// The same group beginning with the background colour, for the elements
// that offer it there.
inline Table OptionsWithBackground()
{
    return Table()
        .Under("Optionen")
        .Row("Hintergrund", Kind::Colour)
        .Row("Hinweistext", Kind::Text)
        .Row("Zur Laufzeit einstellbar", Kind::Check);
}

} // namespace dialogrows
