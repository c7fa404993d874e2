/*
 * Four test classes in namespace test30: a component edited on a form of its own, a subclass
 * edited on a second form that counts how often it is built, a front panel element with a two-page
 * dialog, and a device with its form. The component and element write their own fields after their
 * base class's data and read them back in the same order. Their dialogs copy model values into
 * controls in Fill and write them back in Apply, while the device form takes the connection back
 * in ReadBack and passes comment edits straight into the device.
 */
#pragma once
// A class of each kind with a release-3.0 dialog of its own, built only on
// the three mechanisms: a component (a form per edit, and one on the shared
// form), a panel element with pages, and a device with its form. They prove
// what every later dialog relies on.
#include "core/model/ComponentDialogs.h"
#include "core/model/Iobt.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/FP_Element.h"
#include "hardware/IOInterface.h"
#include "hardware/StandardPorts.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/ElementDialog30.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace test30 {

// --- A component ---------------------------------------------------------------------------

class TTestComponent30 : public TIOBauteil {
public:
    // One input, one output and the prefix "T30", all set before any dialog fills from this
    // component.
    TTestComponent30()
    {
        SetInputCount(1);
        SetOutputCount(1);
        SetPraefix(QStringLiteral("T30"));
    }
    QString ClassName() const override { return QStringLiteral("TTestComponent30"); }
    QString BiboName() const override { return QStringLiteral("Prüfbaustein"); }
    // Period and Title follow the base data in this order, and LoadFromStream reads them in the
    // same order; changing one side alone shifts every value read after the base data.
    void SaveToStream(ValueWriter &w) const override
    {
        TIOBauteil::SaveToStream(w);
        w.WriteInteger(Period);
        w.WriteString(Title);
    }
    void LoadFromStream(ValueReader &r, int version) override
    {
        TIOBauteil::LoadFromStream(r, version);
        Period = r.ReadInteger();
        Title = r.ReadString();
    }
    int Period = 10; // × 100 ms
    QString Title = QStringLiteral("Takt");
};

// Buttons named as the forms name them, with their texts from a table.
inline void AddOkCancel(TDialog30 &dialog, QVBoxLayout *layout)
{
    // The ampersands mark mnemonics; each button goes to EndsWith with the result code its click
    // ends the dialog with.
    auto *ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    ok->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, OK is pressed by Enter in the dialog.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Abbrechen"), &dialog);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    dialog.EndsWith(ok, TDialog30::mrOK);
    dialog.EndsWith(cancel, TDialog30::mrCancel);
}

// A form per edit. Changing the period shows it at once in a preview
// label: a handler that must run only on the user's changes.
class TTestComponentDlg30 : public TComponentDlg30<TTestComponent30> {
public:
    TTestComponentDlg30()
    {
        setObjectName(QStringLiteral("TTestComponentDlg30"));
        setWindowTitle(QStringLiteral("Prüfbaustein"));
        auto *layout = new QVBoxLayout(this);
        auto *group = new QGroupBox(QStringLiteral("Periodendauer"), this);
        group->setObjectName(QStringLiteral("GroupBox1"));
        auto *inner = new QVBoxLayout(group);
        SE_Periode = new QSpinBox(group);
        SE_Periode->setObjectName(QStringLiteral("SE_Periode"));
        // Values outside 1..9999 are clamped by setValue, so a Period of 0 is shown, and then
        // applied, as 1.
        SE_Periode->setRange(1, 9999);
        Vorschau = new QLabel(group);
        Vorschau->setObjectName(QStringLiteral("Vorschau"));
        E_Titel = new QLineEdit(group);
        E_Titel->setObjectName(QStringLiteral("E_Titel"));
        // setText cuts a longer Title to these 10 characters, and Apply cuts it again with
        // left(10), so "Taktgeber123" comes back as "Taktgeber1".
        E_Titel->setMaxLength(10);
        inner->addWidget(SE_Periode);
        inner->addWidget(Vorschau);
        inner->addWidget(E_Titel);
        layout->addWidget(group);
        AddOkCancel(*this, layout);
        // The preview shows the period in milliseconds: the default Period 10 reads "1000 ms".
        // PreviewUpdates lets a test count how often this handler ran.
        connect(SE_Periode, &QSpinBox::valueChanged, this, [this](int v) {
            ++PreviewUpdates;
            Vorschau->setText(QString::number(v * 100) + QStringLiteral(" ms"));
        });
        // The table's rows are keyed by the object names set above, each with German, English and
        // French text; a renamed widget needs its row renamed too.
        ApplyTexts(Texts());
        SetHelpContext(18270);
    }
    static const TextTable30 &Texts()
    {
        // Built once, on the first call, and extended with the common button texts; every later
        // call returns the same table.
        static const TextTable30 table = TextTable30{
            {QStringLiteral("TTestComponentDlg30"), QStringLiteral("Prüfbaustein"), QStringLiteral("Test component"),
             QStringLiteral("Composant d´essai")},
            {QStringLiteral("GroupBox1"), QStringLiteral("Periodendauer"), QStringLiteral("Interval"),
             QStringLiteral("Intervale")},
        }.Add(Texts30::CommonButtons());
        return table;
    }
    // Fill only writes controls; nothing reaches the component until Apply runs.
    void Fill(const TTestComponent30 &c) override
    {
        SE_Periode->setValue(c.Period);
        E_Titel->setText(c.Title);
    }
    void Apply(TTestComponent30 &c) override
    {
        c.Period = SE_Periode->value();
        c.Title = E_Titel->text().left(10);
    }
    QSpinBox *SE_Periode;
    QLabel *Vorschau;
    QLineEdit *E_Titel;
    int PreviewUpdates = 0;
};

// A component on the one shared form, which sets a limit of its own for the
// edit and puts it back afterwards.
class TTestSharedComponent30 : public TTestComponent30 {
public:
    QString ClassName() const override { return QStringLiteral("TTestSharedComponent30"); }
};

class TTestSharedDlg30 : public TComponentDlg30<TTestSharedComponent30> {
public:
    TTestSharedDlg30()
    {
        // This form has neither a window title nor a text table, unlike the per-edit form.
        setObjectName(QStringLiteral("TTestSharedDlg30"));
        auto *layout = new QVBoxLayout(this);
        EingangsAnz = new QSpinBox(this);
        EingangsAnz->setObjectName(QStringLiteral("EingangsAnz"));
        EingangsAnz->setRange(2, 16);
        layout->addWidget(EingangsAnz);
        AddOkCancel(*this, layout);
        // Made counts constructions, so a test can tell whether editing several components reused
        // one form.
        ++Made;
    }
    void Fill(const TTestSharedComponent30 &c) override
    {
        // The minimum is lowered before setValue; with the constructor's minimum of 2, a Period of
        // 1 would be clamped and applied as 2. AfterEdit restores the minimum for the next use of
        // the form.
        EingangsAnz->setMinimum(1);
        EingangsAnz->setValue(c.Period);
    }
    void Apply(TTestSharedComponent30 &c) override { c.Period = EingangsAnz->value(); }
    void AfterEdit() override { EingangsAnz->setMinimum(2); }
    QSpinBox *EingangsAnz;
    static inline int Made = 0;
};

// --- An element ----------------------------------------------------------------------------

class TTestElement30 : public TFP_Element {
public:
    // The element starts at 80 by 40 pixels, with its hint text set.
    explicit TTestElement30(QWidget *owner = nullptr) : TFP_Element(owner)
    {
        Hint = QStringLiteral("Prüfelement");
        resize(80, 40);
    }
    QString ClassName() const override { return QStringLiteral("TTestElement30"); }
    void SaveToStream(ValueWriter &w) const override
    {
        TFP_Element::SaveToStream(w);
        // Written as a raw double, an integer and a short string of at most 255 characters;
        // LoadFromStream must read the same three in the same order.
        w.WriteRawDouble(Links);
        w.WriteInteger(Typ);
        w.WriteRawShortString(DialogPage, 255);
    }
    void LoadFromStream(ValueReader &r, int version) override
    {
        TFP_Element::LoadFromStream(r, version);
        Links = r.ReadRawDouble();
        Typ = r.ReadInteger();
        DialogPage = r.ReadRawShortString(255);
    }
    // Through its setter, as the dialogs apply values.
    void SetLinks(double v)
    {
        Links = v;
        ++Redraws;
        update();
    }
    double Links = 0;
    int Typ = 0;
    QString DialogPage;
    int Redraws = 0;
};

// Two pages: the value with the hint group, and the type buttons, which
// may change only in edit mode.
class TTestElementDlg30 : public TElementDlg30<TTestElement30> {
public:
    explicit TTestElementDlg30(QWidget *owner) : TElementDlg30<TTestElement30>(owner)
    {
        setObjectName(QStringLiteral("TTestElementDlg30"));
        setWindowTitle(QStringLiteral("Prüfelement"));
        // The page object names match the keys TS_Wert and TS_Typ in Texts, which give the tab
        // titles in each language.
        QWidget *value = AddPage(QStringLiteral("TS_Wert"), QStringLiteral("Wert"));
        auto *valueLayout = new QVBoxLayout(value);
        LWert = new QLineEdit(value);
        LWert->setObjectName(QStringLiteral("LWert"));
        valueLayout->addWidget(LWert);
        PlaceHint(valueLayout);
        QWidget *type = AddPage(QStringLiteral("TS_Typ"), QStringLiteral("Typ"));
        auto *typeLayout = new QHBoxLayout(type);
        // Three checkable buttons b_Typ0 to b_Typ2, kept exclusive by ShowType, not by a button
        // group: a click on button 2 unchecks 0 and 1.
        for (int i = 0; i < 3; ++i) {
            auto *b = new QToolButton(type);
            b->setObjectName(QStringLiteral("b_Typ%1").arg(i));
            b->setCheckable(true);
            b->setText(QString::number(i));
            typeLayout->addWidget(b);
            TypeButtons.push_back(b);
            connect(b, &QToolButton::clicked, this, [this, i] { ShowType(i); });
        }
        ApplyTexts(Texts());
        SetHelpContext(18055);
    }
    static const TextTable30 &Texts()
    {
        static const TextTable30 table{
            {QStringLiteral("TTestElementDlg30"), QStringLiteral("Prüfelement"), QStringLiteral("Test element"),
             QStringLiteral("Elément d´essai")},
            {QStringLiteral("TS_Wert"), QStringLiteral("Wert"), QStringLiteral("Value"), QStringLiteral("Valeur")},
            {QStringLiteral("TS_Typ"), QStringLiteral("Typ"), QStringLiteral("Type"), QStringLiteral("Type")},
        };
        return table;
    }
    void Fill(const TTestElement30 &e) override
    {
        // The value is shown as text through ElementText and parsed back with TextToFloat in
        // Apply.
        LWert->setText(ElementText::FloatToText(e.Links));
        ShowType(e.Typ);
        // Outside edit mode the type buttons stay disabled, so the type shown cannot be changed
        // there.
        for (QToolButton *b : TypeButtons)
            b->setEnabled(e.userEdit);
    }
    void Apply(TTestElement30 &e) override
    {
        // Apply takes the type from m_type, the last value given to ShowType, not from the
        // buttons' checked states.
        e.Typ = m_type;
        e.SetLinks(double(ElementText::TextToFloat(LWert->text())));
    }
    // A type outside 0..2 leaves all three buttons unchecked, yet m_type keeps it and Apply writes
    // it back unchanged.
    void ShowType(int type)
    {
        m_type = type;
        for (int i = 0; i < int(TypeButtons.size()); ++i)
            TypeButtons[size_t(i)]->setChecked(i == type);
    }
    QLineEdit *LWert;
    std::vector<QToolButton *> TypeButtons;

private:
    int m_type = 0;
};

// --- A device ------------------------------------------------------------------------------

class TTestDevice30 : public TIOInterface {
public:
    TTestDevice30()
    {
        Name = QStringLiteral("Prüfgerät");
        // The output port is added before the input port, then the pin list is rebuilt from both.
        AddPort(std::make_unique<TDOutPort>());
        AddPort(std::make_unique<TDInPort>());
        RebuildPinList();
    }
    QString ClassName() const override { return QStringLiteral("TTestDevice30"); }
};

// The connection list and the first pin's comment, which the form changes
// in the device at once (as the pin editor does).
class TTestDeviceDlg30 : public TDeviceDlg30<TTestDevice30> {
public:
    TTestDeviceDlg30()
    {
        setObjectName(QStringLiteral("TTestDeviceDlg30"));
        auto *layout = new QVBoxLayout(this);
        FeldTitel = new QGroupBox(QStringLiteral("Port"), this);
        FeldTitel->setObjectName(QStringLiteral("FeldTitel"));
        auto *inner = new QVBoxLayout(FeldTitel);
        ComListe = new QComboBox(FeldTitel);
        ComListe->setObjectName(QStringLiteral("ComListe"));
        // The list holds 20 entries, "KEIN" at index 0 and COM1 to COM19 after it, so BaseAddress
        // is the index itself: 3 selects COM3.
        ComListe->addItem(QStringLiteral("KEIN"));
        for (int n = 1; n <= 19; ++n)
            ComListe->addItem(QStringLiteral("COM%1").arg(n));
        Kommentar = new QLineEdit(FeldTitel);
        Kommentar->setObjectName(QStringLiteral("Kommentar"));
        inner->addWidget(ComListe);
        inner->addWidget(Kommentar);
        layout->addWidget(FeldTitel);
        AddOkCancel(*this, layout);
        // The second argument gives ComListe its items in each language, each list 20 entries long
        // like the one built above.
        ApplyTexts(Texts30::CommonButtons(), {{QStringLiteral("ComListe"),
                                              ComListeItems(QStringLiteral("KEIN")),
                                              ComListeItems(QStringLiteral("None")),
                                              ComListeItems(QStringLiteral("Aucun"))}});
        SetHelpContext(35500);
    }
    static QStringList ComListeItems(const QString &none)
    {
        QStringList items{none};
        for (int n = 1; n <= 19; ++n)
            items << QStringLiteral("COM%1").arg(n);
        return items;
    }
    void Fill(TTestDevice30 &d) override
    {
        // The pointer lets the comment handler below reach the device while the form is open.
        m_device = &d;
        ComListe->setCurrentIndex(d.BaseAddress);
        Kommentar->setText(d.Ports[0]->Pin(0).Beschreibung);
        // textEdited fires only on typing, not on the setText just above, so filling the form does
        // not write the comment back.
        connect(Kommentar, &QLineEdit::textEdited, this, [this](const QString &text) {
            m_device->Ports[0]->Pin(0).Beschreibung = text;
        });
    }
    // Only the connection is read back here; the index is stored as BaseAddress, 0 meaning no
    // port.
    void ReadBack(TTestDevice30 &d) override { d.BaseAddress = uint16_t(ComListe->currentIndex()); }
    QGroupBox *FeldTitel;
    QComboBox *ComListe;
    QLineEdit *Kommentar;

private:
    TTestDevice30 *m_device = nullptr;
};

} // namespace test30
