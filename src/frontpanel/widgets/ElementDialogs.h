#pragma once
#include "core/model/EditionDialogs.h"
#include <functional>

class TFP_Element;

// The property operations of panel elements that bring a dialog of their
// own in an edition, by class name. A release-3.0 element dialog is one
// line:
//
//   ElementDialogs().Register(QStringLiteral("TMeter"), EditElementWith<TMeter, TMeterDlg>);
//
// The operation returns the dialog's modal result (1 = OK).
using ElementDialog = std::function<int(TFP_Element &)>;
EditionDialogRegistry<ElementDialog> &ElementDialogs();

// The property command of an element (double-click, the selection frame's
// and the page's menus): the edition's own dialog of its class when there is
// one, else the element's rows in the generic property dialog where the
// edition has that. 2 (Cancel) when the edition has no dialog for it.
int EditElementProperties(TFP_Element &element);
