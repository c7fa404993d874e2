#pragma once
#include "core/model/EditionDialogs.h"
#include <functional>

class TBauteil;

// The property operations of sheet objects that bring a dialog of their own
// in an edition, by class name. A release-3.0 component dialog is one line:
//
//   ComponentDialogs().Register(QStringLiteral("TBTTaktgeber"), EditWith<TBTTaktgeber, TTakt_Dlg>);
//
// The operation returns the dialog's modal result (1 = OK).
using ComponentDialog = std::function<int(TBauteil &)>;
EditionDialogRegistry<ComponentDialog> &ComponentDialogs();

// The property command of a sheet object: the edition's own dialog of its
// class when there is one, else the class's rows in the generic property
// dialog where the edition has that. 2 (Cancel) when the edition has no
// dialog for the object.
int EditObjectProperties(TBauteil &object);
// Whether that command has a dialog to open for the object.
bool HasPropertyDialog(const TBauteil &object);
