#pragma once
#include "props/SpinEdit.h"
#include "release3/widgets/Dialog30.h"

class QGroupBox;
class QPushButton;
class QVBoxLayout;

// Building blocks of the small release-3.0 component forms: a column of
// groups, then OK ("OKBtn", result 1) and Cancel ("CancelBtn", result 2).
namespace Form30 {

QVBoxLayout *Column(TDialog30 &form);
QGroupBox *Group(TDialog30 &form, QVBoxLayout *column, const char *name, const QString &german);
// A whole-number field in a group, with an optional unit label beside it.
TSpinEdit *Spin(QGroupBox *group, const char *name, int minimum, int maximum, const QString &unit = QString());
// OK and Cancel at the foot. OK closes the form unless `okChecks`, where the
// caller connects its own check to the returned button (which ends with
// done(mrOK), where the fields are settled).
QPushButton *OkCancel(TDialog30 &form, QVBoxLayout *column, bool okChecks = false);

} // namespace Form30
