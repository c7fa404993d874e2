#pragma once
#include "components/logic/BT_Masse_Delay_Reset.h"
#include "components/logic/BT_Monoflop.h"
#include "components/logic/BT_Taktgeber.h"
#include "core/model/Bt_pin.h"
#include "core/model/Makro.h"
#include "recorders/BT_Tabelle.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/components/Form30.h"
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>

// What a one-number form shows: its caption, the group around the spin box
// and the spin box's name, limits and unit, and its help topic.
struct SpinForm30 {
    TextRow30 caption; // name: the form's object name
    TextRow30 group;   // name: the group's object name
    const char *spinName;
    int minimum;
    int maximum;
    QString unit;
    int helpTopic;
};

// A form that edits one whole-number field of a component in a spin box.
template <class Component, int32_t Component::*Field>
class TSpinFieldDlg30 : public TComponentDlg30<Component> {
public:
    explicit TSpinFieldDlg30(const SpinForm30 &form)
    {
        this->setObjectName(form.caption.name);
        this->setWindowTitle(form.caption.de);
        QVBoxLayout *column = Form30::Column(*this);
        Spin = Form30::Spin(Form30::Group(*this, column, form.group.name.toLatin1().constData(), form.group.de),
                            form.spinName, form.minimum, form.maximum, form.unit);
        Form30::OkCancel(*this, column);
        this->ApplyTexts(TextTable30{form.caption, form.group}.Add(Texts30::CommonButtons()));
        this->SetHelpContext(form.helpTopic);
    }
    void Fill(const Component &c) override { Spin->setValue(c.*Field); }
    void Apply(Component &c) override { c.*Field = Spin->value(); }

    QSpinBox *Spin;
};

// The clock's period in steps of 100 ms.
class TTakt_Dlg : public TSpinFieldDlg30<TBTTaktgeber, &TBTTaktgeber::Interval> {
public:
    TTakt_Dlg();
    static const SpinForm30 &Form();
};

// The fast clock's frequency in Hz.
class THiTaktDlg : public TSpinFieldDlg30<TBTHiTakt, &TBTHiTakt::Frequency> {
public:
    THiTaktDlg();
    static const SpinForm30 &Form();
};

// The delay in simulation steps.
class TVerzDlg : public TSpinFieldDlg30<TBTVerzoegerung, &TBTVerzoegerung::Delay> {
public:
    TVerzDlg();
    static const SpinForm30 &Form();
};

// The switch delay: on and off delay in steps of 50 ms.
class TOnOffDelay_Dlg : public TComponentDlg30<TBTOnOffDelay> {
public:
    TOnOffDelay_Dlg();
    void Fill(const TBTOnOffDelay &c) override;
    void Apply(TBTOnOffDelay &c) override;

    QSpinBox *OnDelay;
    QSpinBox *OffDelay;
};

// The table's channel count.
class TKanalAnz_Dlg : public TComponentDlg30<TBTTabelle> {
public:
    TKanalAnz_Dlg();
    void Fill(const TBTTabelle &c) override;
    void Apply(TBTTabelle &c) override;

    QSpinBox *KanalAnz;

private:
    int m_shown = 0;
};

// A name of limited length in a "Bezeichnung" group, focused when shown:
// the macro pin's (5 characters) and the macro's (10).
struct NameForm30 {
    TextRow30 caption; // name: the form's object name
    int maxLength;
    int helpTopic;
};

template <class Component, QString Component::*Field, void (Component::*Setter)(const QString &)>
class TNameDlg30 : public TComponentDlg30<Component> {
public:
    explicit TNameDlg30(const NameForm30 &form)
    {
        this->setObjectName(form.caption.name);
        this->setWindowTitle(form.caption.de);
        QVBoxLayout *column = Form30::Column(*this);
        QGroupBox *group = Form30::Group(*this, column, "GroupBox1", QStringLiteral("Bezeichnung"));
        E_Bez = new QLineEdit(group);
        E_Bez->setObjectName(QStringLiteral("E_Bez"));
        E_Bez->setMaxLength(form.maxLength);
        group->layout()->addWidget(E_Bez);
        Form30::OkCancel(*this, column);
        this->ApplyTexts(TextTable30{form.caption,
                                     {QStringLiteral("GroupBox1"), QStringLiteral("Bezeichnung"),
                                      QStringLiteral("Designation"), QStringLiteral("Désignation")}}
                             .Add(Texts30::CommonButtons()));
        this->SetHelpContext(form.helpTopic);
        this->setFocusProxy(E_Bez);
    }
    void Fill(const Component &c) override { E_Bez->setText(c.*Field); }
    // The setter cuts the name to its length and fires the change event.
    void Apply(Component &c) override { (c.*Setter)(E_Bez->text()); }

    QLineEdit *E_Bez;
};

class TPin_Dlg : public TNameDlg30<TBTPin, &TBTPin::PinLabel, &TBTPin::SetPinLabel> {
public:
    TPin_Dlg();
};

class TMakro_Dlg : public TNameDlg30<TMakro, &TMakro::MacroName, &TMakro::SetMacroName> {
public:
    TMakro_Dlg();
};
