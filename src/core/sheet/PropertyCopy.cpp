/*
 * Opens the property dialog of the first selected object that has one and, if the user agrees,
 * copies the edited settings onto the other selected objects of the same class. For ordinary
 * objects the edited object's record is saved to a byte stream once and read back into each
 * matching object, which keeps its position; components then get their layout and pin stubs
 * rebuilt. Macros copy only their name.
 */
#include "core/model/Bt_pin.h"
#include "core/model/ComponentDialogs.h"
#include "core/model/Makro.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include "core/program/Release.h"
#include "core/sheet/SheetStream.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <typeinfo>

void TPlatine::EditSelectedProperties()
{
    TBauteil *edited = nullptr;
    for (const auto &o : m_objects) {
        if (o->IsSelected() && HasPropertyDialog(*o)) {
            edited = o.get();
            break;
        }
    }
    if (!edited)
        return;
    const int result = EditObjectProperties(*edited);
    // The copy is offered only when the dialog returned 1, more than one object is selected, the
    // release has the feature and a yes/no handler is set; the handler is tested before it is
    // called.
    if (result == 1 && SelectedCount() > 1 && Release::Has(Feature::PropertyCopy) && OnAskYesNo
        && OnAskYesNo(Translator::Translate(QStringLiteral("Eigenschaften")),
                      Translator::Translate(QStringLiteral("Sämtliche Eigenschaften für gewählte Objekte übernehmen?")))) {
        CopyPropertiesFrom(edited);
    }
    // Runs whether or not anything was copied.
    CleanSelected();
}

void TPlatine::CopyPropertiesFrom(TBauteil *model)
{
    // Only objects after the model in the list are visited; a model not on the sheet ends the
    // copy.
    const int from = IndexOf(model);
    if (from < 0)
        return;
    // A macro's record holds its whole inner circuit and its pins follow
    // from it; the one setting a macro's dialog edits is its name.
    if (auto *macroModel = dynamic_cast<TMakro *>(model)) {
        for (int i = from + 1; i < ObjectCount(); ++i)
            if (auto *macro = dynamic_cast<TMakro *>(Object(i)); macro && macro->IsSelected())
                macro->SetMacroName(macroModel->MacroName);
        return;
    }

    QByteArray record;
    ValueWriter writer(record);
    model->SaveToStream(writer);
    for (int i = from + 1; i < ObjectCount(); ++i) {
        TBauteil *o = Object(i);
        // Another class would misread the record.
        if (!o->IsSelected() || ObjectKinds::IsSegment(o) || typeid(*o) != typeid(*model))
            continue;
        // The loaded record may carry a position; X and Y are put back so each object stays where
        // it stood instead of landing on the model.
        const int x = o->X;
        const int y = o->Y;
        // A fresh reader for each object, since reading consumes the stream.
        ValueReader reader(record);
        o->LoadFromStream(reader, SheetStream::kPropertyCopyVersion);
        o->X = x;
        o->Y = y;
        TIOBauteil *c = ObjectKinds::AsComponent(o);
        if (!c) {
            RedrawObject(o);
            continue;
        }
        // A new layout can change the pins, so the stubs are rebuilt and the selection applied
        // again so the new stubs take it on.
        c->UpdateLayout();
        DeletePinStubs(c);
        CreatePinStubs(c);
        c->SetSelected(c->IsSelected());
        CleanSelected();
        if (auto *pin = dynamic_cast<TBTPin *>(c))
            MacroPinRenamed(pin); // the macro shows the copied label too
        Repaint();
    }
}
