#pragma once
#include "props/SpinEdit.h"
#include <QString>
#include <QStringList>
#include <optional>

struct TPropFont;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLayout;
class QRadioButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Named controls of the release-3.0 element dialogs: every control carries
// the name its text table and the tests use.
namespace DialogParts30 {

QLabel *Label(const QString &name, const QString &text, QWidget *parent);
QLineEdit *Edit(const QString &name, QWidget *parent, int maxLength = 32767);
// A whole-number field that lets only digits in (TSpinEdit).
TSpinEdit *Spin(const QString &name, int min, int max, QWidget *parent);
// A push button that is not the default on Enter.
QPushButton *Button(const QString &name, const QString &text, QWidget *parent);
QComboBox *DropDown(const QString &name, const QStringList &items, QWidget *parent);
// A row of a grid: the label left, the control right; returns the label.
QLabel *Row(QGridLayout *grid, const QString &labelName, const QString &text, QWidget *control);
QGroupBox *Group(const QString &name, const QString &title, QWidget *parent);
// A radio button added to a layout.
QRadioButton *Radio(const QString &name, const QString &text, QWidget *parent, QLayout *layout);

// The font dialog on an element's font: the chosen font, nothing on cancel.
std::optional<TPropFont> PickFont(const TPropFont &current, QWidget *parent);

// The item lists several dialogs share (German; their translations are in
// the dialogs' item rows).
const QStringList &CharacteristicItemsDe();
const QStringList &ScaleItemsDe();
const QStringList &ColourItemsDe();

} // namespace DialogParts30
