/*
 * Supplies the descriptors for the one-number forms, each a function-local static handed to
 * TSpinFieldDlg30, whose constructor builds the form from it and whose Fill and Apply copy the
 * bound member straight into and out of the spin box. The switch-delay and table forms are written
 * out by hand, and the table form writes a channel count only when its spin box was changed. The
 * pin and macro forms hand their text limit and help topic to TNameDlg30.
 */
#include "release3/widgets/components/ValueDlgs30.h"

const SpinForm30 &TTakt_Dlg::Form()
{
    // Built once on the first call; the returned reference stays valid for every later
    // construction.
    static const SpinForm30 form{
        {QStringLiteral("Takt_Dlg"), QStringLiteral("Taktgeber"), QStringLiteral("Pulse generator"),
         QStringLiteral("Générateur d´impulsions")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Periodendauer"), QStringLiteral("Interval"), QStringLiteral("Intervale")},
        "TaktFaktor", 1, 9999, QStringLiteral("* 100 ms"), 18270};
    return form;
}
TTakt_Dlg::TTakt_Dlg() : TSpinFieldDlg30(Form()) {}

const SpinForm30 &THiTaktDlg::Form()
{
    static const SpinForm30 form{
        {QStringLiteral("HiTaktDlg"), QStringLiteral("Taktgeber"), QStringLiteral("Pulse generator"),
         QStringLiteral("Générateur d´impulsions")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Frequenz"), QStringLiteral("Frequency"), QStringLiteral("Fréquence")},
        "SE_Frequenz", 1, 1000, QStringLiteral("Hz"), 18275};
    return form;
}
THiTaktDlg::THiTaktDlg() : TSpinFieldDlg30(Form()) {}

const SpinForm30 &TVerzDlg::Form()
{
    // No unit text is shown beside this spin box.
    static const SpinForm30 form{
        {QStringLiteral("VerzDlg"), QStringLiteral("Verzögerung"), QStringLiteral("Delay"), QStringLiteral("Délai")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Systemtakte"), QStringLiteral("System clocks"),
         QStringLiteral("Horloge système")},
        "VerzTakte", 1, 10, QString(), 18535};
    return form;
}
TVerzDlg::TVerzDlg() : TSpinFieldDlg30(Form()) {}

TOnOffDelay_Dlg::TOnOffDelay_Dlg()
{
    setObjectName(QStringLiteral("OnOffDelay_Dlg"));
    setWindowTitle(QStringLiteral("Schaltverzögerung"));
    QVBoxLayout *column = Form30::Column(*this);
    // Both delays may be 0; each counts steps of 50 ms up to 9999.
    OnDelay = Form30::Spin(Form30::Group(*this, column, "GroupBox1", QStringLiteral("Einschaltverzögerung")), "OnDelay", 0,
                           9999, QStringLiteral("* 50 ms"));
    OffDelay = Form30::Spin(Form30::Group(*this, column, "GroupBox2", QStringLiteral("Ausschaltverzögerung")), "OffDelay",
                            0, 9999, QStringLiteral("* 50 ms"));
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("OnOffDelay_Dlg"), QStringLiteral("Schaltverzögerung"),
                            QStringLiteral("Switch delay"), QStringLiteral("Interrupteur retardé")},
                           {QStringLiteral("GroupBox1"), QStringLiteral("Einschaltverzögerung"), QStringLiteral("On delay"),
                            QStringLiteral("Délais On")},
                           {QStringLiteral("GroupBox2"), QStringLiteral("Ausschaltverzögerung"),
                            QStringLiteral("Off delay"), QStringLiteral("Délais Off")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18295);
}

void TOnOffDelay_Dlg::Fill(const TBTOnOffDelay &c)
{
    OnDelay->setValue(c.OnDelay);
    OffDelay->setValue(c.OffDelay);
}

void TOnOffDelay_Dlg::Apply(TBTOnOffDelay &c)
{
    // Both delays are written on every OK.
    c.OnDelay = OnDelay->value();
    c.OffDelay = OffDelay->value();
}

TKanalAnz_Dlg::TKanalAnz_Dlg()
{
    setObjectName(QStringLiteral("KanalAnz_Dlg"));
    setWindowTitle(QStringLiteral("Tabelle"));
    QVBoxLayout *column = Form30::Column(*this);
    KanalAnz = Form30::Spin(Form30::Group(*this, column, "GroupBox1", QStringLiteral("Kanäle")), "KanalAnz", 1, 10);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("KanalAnz_Dlg"), QStringLiteral("Tabelle"), QStringLiteral("Table"),
                            QStringLiteral("Table")},
                           {QStringLiteral("GroupBox1"), QStringLiteral("Kanäle"), QStringLiteral("Channels"),
                            QStringLiteral("Canaux")}}
                   .Add(Texts30::CommonButtons()));
}

void TKanalAnz_Dlg::Fill(const TBTTabelle &c)
{
    KanalAnz->setValue(c.Channels());
    // The value is read back after the spin box has bounded it: a table with 12 channels shows 10,
    // m_shown becomes 10, and an untouched OK leaves the 12 in place.
    m_shown = KanalAnz->value();
}

void TKanalAnz_Dlg::Apply(TBTTabelle &c)
{
    // A table of more channels than the form offers keeps them unless changed.
    if (KanalAnz->value() != m_shown)
        c.SetChannels(KanalAnz->value());
}

// The edit's maximum length comes from the component's own constant, not from a number written
// here.
TPin_Dlg::TPin_Dlg()
    : TNameDlg30(NameForm30{{QStringLiteral("Pin_Dlg"), QStringLiteral("Makro-Pin"), QStringLiteral("Macro pin"),
                             QStringLiteral("Broche macro")},
                            TBTPin::kMaxPinLabelLength,
                            18520})
{
}

TMakro_Dlg::TMakro_Dlg()
    : TNameDlg30(NameForm30{{QStringLiteral("Makro_Dlg"), QStringLiteral("Makro"), QStringLiteral("Macro"),
                             QStringLiteral("Macro")},
                            TMakro::kMaxMacroNameLength,
                            15000})
{
}
