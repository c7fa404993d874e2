#pragma once
// Front panel elements for the walk over the property dialogs' rows
// (DialogRowsWalk.h): an element opened with the conditions that show a
// row switched on or off, and the rows every element dialog ends with.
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
// does (EditElementProperties), set up by `setUp`, under the conditions
// `on` of kElementConditions: in edit mode (which offers the run-time row)
// or at run time, its background its own or following the panel, opaque
// or transparent.
inline ConditionalOpener ElementOpenerUnder(const ElementClassRegistry &registry, const QString &className,
                                            std::function<void(TFP_Element &)> setUp = {})
{
    return [&registry, className, setUp](Conditions on) {
        std::unique_ptr<TFP_Element> element(registry.Create(className, nullptr));
        if (!element) {
            ADD_FAILURE() << className.toStdString() << " is not registered";
            return;
        }
        element->SetEditing(on.testFlag(Condition::Editing));
        element->BackgroundFollowsPanel = !on.testFlag(Condition::OwnBackground);
        element->SetBisteTransparent(!on.testFlag(Condition::Opaque));
        if (setUp)
            setUp(*element);
        EditElementProperties(*element);
    };
}

// The same, the element in edit mode, its background its own and showing
// (not following the panel, not transparent): every condition on.
inline std::function<void()> ElementOpener(const ElementClassRegistry &registry, const QString &className,
                                           std::function<void(TFP_Element &)> setUp = {})
{
    return [open = ElementOpenerUnder(registry, className, std::move(setUp))] { open(kElementConditions); };
}

// Each table against its class's dialog, with the conditions on, each off
// and all off.
inline void ExpectElementRows(const ElementClassRegistry &registry, const std::vector<ElementTable> &tables)
{
    for (const ElementTable &t : tables)
        ExpectRowsUnderConditions(t.className, ElementOpenerUnder(registry, t.className, t.setUp), t.rows,
                                  kElementConditions);
}

// The classes the tables are of.
inline QStringList ClassesOf(const std::vector<ElementTable> &tables)
{
    QStringList names;
    for (const ElementTable &t : tables)
        names << t.className;
    return names;
}

// The row of the element dialogs that only edit mode shows: whether the
// dialog opens at run time too.
inline Table RunTimeRow()
{
    return Table().Row("Zur Laufzeit einstellbar", Kind::Check).When(Condition::Editing);
}

// The group every element dialog ends with: the hint and, in edit mode,
// whether the dialog opens at run time too.
inline Table Options()
{
    return Table().Under("Optionen").Row("Hinweistext", Kind::Text).Then(RunTimeRow());
}

// The same group beginning with the background colour, for the elements
// that offer it there (while the background is their own and shows).
inline Table OptionsWithBackground()
{
    return Table()
        .Under("Optionen")
        .Row("Hintergrund", Kind::Colour)
        .When(kBackgroundShown)
        .Row("Hinweistext", Kind::Text)
        .Then(RunTimeRow());
}

} // namespace dialogrows
