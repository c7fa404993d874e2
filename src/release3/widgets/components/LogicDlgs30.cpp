/*
 * Builds the property forms for the formula, the A/D and D/A converters, the time base of the
 * integrator and differentiator, and the mean value. Each constructor lays out its controls with
 * the Form30 helpers, names every translated widget, and passes a text table whose rows begin with
 * those object names and give German, English and French texts. Fill copies a component's values
 * into the controls and Apply writes them back. Pin counts can be changed only while no simulation
 * runs and the program is not in stand-alone mode: Fill disables the spin box in that case, and
 * Apply then leaves the pin count untouched.
 */
#include "release3/widgets/components/LogicDlgs30.h"
#include "core/program/MainState.h"
#include "frontpanel/ElementGeometry.h"
#include "props/SpinEdit.h"
#include "release3/components/ComponentRules30.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// During a run the nets are bound to the pins: pin counts stay.
bool PinCountsEditable() { return !MainState::SimulationRunning && !MainState::StandAloneMode; }

} // namespace

// --- Formula ------------------------------------------------------------------------------

TFormelDlg::TFormelDlg()
{
    // The object name is the first key of the text table below, and the window title is its German
    // text, so the two must stay equal.
    setObjectName(QStringLiteral("FormelDlg"));
    setWindowTitle(QStringLiteral("Formeleingabe"));
    QVBoxLayout *column = Form30::Column(*this);
    // The spin box is bounded by the component's own input limits, so Apply can never ask for a
    // count outside TBTFormel::kMinInputs..kMaxInputs.
    EingangsAnz = Form30::Spin(Form30::Group(*this, column, "GroupBox1", QStringLiteral("Eingänge")), "EingangsAnz",
                               TBTFormel::kMinInputs, TBTFormel::kMaxInputs);
    // The title starts empty because RefreshCaption derives it from the input count.
    FormelBox = Form30::Group(*this, column, "FormelBox", QString());
    Formel = new QLineEdit(FormelBox);
    Formel->setObjectName(QStringLiteral("Formel"));
    Formel->setMinimumWidth(280);
    // Adds the edit to the layout that Form30::Group already gave the box.
    FormelBox->layout()->addWidget(Formel);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("FormelDlg"), QStringLiteral("Formeleingabe"), QStringLiteral("Formula"),
                            QStringLiteral("Formule")},
                           {QStringLiteral("GroupBox1"), QStringLiteral("Eingänge"), QStringLiteral("Inputs"),
                            QStringLiteral("Entrées")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18500);
    // Every change of the count re-derives the caption, so the variable names it lists match the
    // number of inputs.
    connect(EingangsAnz, &QSpinBox::valueChanged, this, [this] { RefreshCaption(); });
    // Sets the caption once so the group box is not left untitled before the first show.
    RefreshCaption();
}

// The caption is computed by ComponentRules30::FormulaCaption from the spin box's current value,
// not from the component.
void TFormelDlg::RefreshCaption() { FormelBox->setTitle(ComponentRules30::FormulaCaption(EingangsAnz->value())); }

void TFormelDlg::showEvent(QShowEvent *event)
{
    TComponentDlg30::showEvent(event);
    // Runs the base class's show handling first and then re-derives the caption, so the shown
    // title matches the current count.
    RefreshCaption();
}

void TFormelDlg::Fill(const TBTFormel &c)
{
    EingangsAnz->setValue(c.InputCount);
    // The enabled state is the flag Apply reads later, so it must be set on every Fill, after the
    // value.
    EingangsAnz->setEnabled(PinCountsEditable());
    Formel->setText(c.Formula);
}

void TFormelDlg::Apply(TBTFormel &c)
{
    // When the form opened disabled (a run or stand-alone mode), the component keeps its input
    // count.
    if (EingangsAnz->isEnabled())
        c.SetInputCount(EingangsAnz->value());
    // The text is normalised through ComponentRules30::NormalFormula before it is stored, so the
    // stored text may differ from what was typed.
    c.Formula = ComponentRules30::NormalFormula(Formel->text());
}

// --- Converters ---------------------------------------------------------------------------

TWandler_Dlg::TWandler_Dlg()
{
    setObjectName(QStringLiteral("Wandler_Dlg"));
    setWindowTitle(QStringLiteral("Wandler"));
    QVBoxLayout *column = Form30::Column(*this);
    // The resolution range comes from TBTWandler::kMinBits..kMaxBits.
    AusgangsAnz = Form30::Spin(Form30::Group(*this, column, "GroupBox1", QStringLiteral("Wandler-Auflösung in Bit")),
                               "AusgangsAnz", TBTWandler::kMinBits, TBTWandler::kMaxBits);
    QGroupBox *range = Form30::Group(*this, column, "GroupBox2", QStringLiteral("Analogwerte"));
    // A widget can hold only one layout, so the box's column layout is removed before the grid is
    // installed on it.
    delete range->layout();
    auto *grid = new QGridLayout(range);
    auto *minLabel = new QLabel(QStringLiteral("Minimaler Analogwert:"), range);
    minLabel->setObjectName(QStringLiteral("Label1"));
    auto *maxLabel = new QLabel(QStringLiteral("Maximaler Analogwert:"), range);
    maxLabel->setObjectName(QStringLiteral("Label2"));
    Min = new QLineEdit(range);
    Min->setObjectName(QStringLiteral("Min"));
    Max = new QLineEdit(range);
    Max->setObjectName(QStringLiteral("Max"));
    grid->addWidget(minLabel, 0, 0);
    grid->addWidget(Min, 0, 1);
    grid->addWidget(maxLabel, 1, 0);
    grid->addWidget(Max, 1, 1);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("Wandler_Dlg"), QStringLiteral("Wandler"), QStringLiteral("Converter"),
                            QStringLiteral("Convertisseur")},
                           {QStringLiteral("GroupBox1"), QStringLiteral("Wandler-Auflösung in Bit"),
                            QStringLiteral("Resolution [bits]"), QStringLiteral("Résolution [bits]")},
                           {QStringLiteral("GroupBox2"), QStringLiteral("Analogwerte"), QStringLiteral("Range"),
                            QStringLiteral("Gamme")},
                           {QStringLiteral("Label1"), QStringLiteral("Minimaler Analogwert:"), QStringLiteral("Minimum"),
                            QStringLiteral("Minimum")},
                           {QStringLiteral("Label2"), QStringLiteral("Maximaler Analogwert:"), QStringLiteral("Maximum"),
                            QStringLiteral("Maximum")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(31000);
}

void TWandler_Dlg::Fill(const TBTWandler &c)
{
    AusgangsAnz->setValue(c.Bits());
    AusgangsAnz->setEnabled(PinCountsEditable());
    // The range ends are shown through ElementText::FloatToText; Apply reads them back only when
    // they were edited.
    Min->setText(ElementText::FloatToText(c.Min));
    Max->setText(ElementText::FloatToText(c.Max));
}

void TWandler_Dlg::Apply(TBTWandler &c)
{
    // In the same way, a disabled spin box leaves the pin count as it is.
    if (AusgangsAnz->isEnabled()) {
        // The digital pins: the outputs of the A/D converter, the inputs of
        // the D/A converter.
        if (dynamic_cast<const TBTADC *>(&c))
            c.SetOutputCount(AusgangsAnz->value());
        else
            c.SetInputCount(AusgangsAnz->value());
    }
    // An untouched text keeps every digit of the stored value.
    if (Min->isModified())
        c.Min = ElementText::TextToFloat(Min->text());
    // The same rule applies as for Min.
    if (Max->isModified())
        c.Max = ElementText::TextToFloat(Max->text());
}

// --- Time bases ---------------------------------------------------------------------------

QComboBox *MakeTimebaseForm(TDialog30 &form)
{
    // Gives the shared time-base form its names, its German title and its text table, and returns
    // the list so TTimebaseDlg can keep it.
    form.setObjectName(QStringLiteral("TimebaseDlg"));
    form.setWindowTitle(QStringLiteral("Zeitbasis"));
    QVBoxLayout *column = Form30::Column(form);
    auto *list = new QComboBox(&form);
    list->setObjectName(QStringLiteral("CB_Timebase"));
    // The list's entry order is what Fill and Apply rely on: Rate.Index selects an entry, and
    // Rate.Choose receives the chosen entry's position.
    list->addItems(ComponentRules30::TimebaseEntries());
    column->addWidget(list);
    Form30::OkCancel(form, column);
    form.ApplyTexts(TextTable30{{QStringLiteral("TimebaseDlg"), QStringLiteral("Zeitbasis"), QStringLiteral("Timebase"),
                                 QStringLiteral("Base de temps")}}
                        .Add(Texts30::CommonButtons()));
    return list;
}

// --- Mean value ---------------------------------------------------------------------------

TMittelwertDlg::TMittelwertDlg()
{
    setObjectName(QStringLiteral("MittelwertDlg"));
    setWindowTitle(QStringLiteral("Mittelwert"));
    QVBoxLayout *column = Form30::Column(*this);
    auto *rate = new QLabel(QStringLiteral("Messrate:"), this);
    rate->setObjectName(QStringLiteral("Label1"));
    column->addWidget(rate);
    CB_Timebase = new QComboBox(this);
    CB_Timebase->setObjectName(QStringLiteral("CB_Timebase"));
    // Entry positions match the component's rate index; Apply turns the chosen position into an
    // interval with ComponentRules30::MeanInterval.
    CB_Timebase->addItems(ComponentRules30::MeanIntervalEntries());
    column->addWidget(CB_Timebase);
    auto *count = new QLabel(QStringLiteral("Anzahl der Messwerte zur Bildung des Mittelwertes:"), this);
    count->setObjectName(QStringLiteral("Label2"));
    column->addWidget(count);
    // The sample count is bounded by TBTMittelwert::kMinSamples..kMaxSamples.
    SE_Anzahl = new TSpinEdit(TBTMittelwert::kMinSamples, TBTMittelwert::kMaxSamples, this);
    SE_Anzahl->setObjectName(QStringLiteral("SE_Anzahl"));
    column->addWidget(SE_Anzahl);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("MittelwertDlg"), QStringLiteral("Mittelwert"), QStringLiteral("Mean value"),
                            QStringLiteral("Valeur moyenne")},
                           {QStringLiteral("Label1"), QStringLiteral("Messrate:"), QStringLiteral("Samples per Second"),
                            QStringLiteral("Echantillons par seconde")},
                           {QStringLiteral("Label2"), QStringLiteral("Anzahl der Messwerte zur Bildung des Mittelwertes:"),
                            QStringLiteral("Number of samples\nfor mean value"),
                            QStringLiteral("Nombre d´échantillons\npour valeur moyenne")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18435);
}

void TMittelwertDlg::Fill(const TBTMittelwert &c)
{
    // The stored index is clamped to a valid entry. A stored -1 selects entry 0, and an index past
    // the end selects the last entry, so the list never shows no selection.
    CB_Timebase->setCurrentIndex(std::clamp(int(c.RateIndex()), 0, TBTMittelwert::kRateCount - 1));
    SE_Anzahl->setValue(c.SampleCountN());
}

void TMittelwertDlg::Apply(TBTMittelwert &c)
{
    // The index and the interval derived from it are stored together, so they always describe the
    // same list entry.
    c.SetRateIndex(int16_t(CB_Timebase->currentIndex()));
    c.SetSampleRate(ComponentRules30::MeanInterval(CB_Timebase->currentIndex()));
    c.SetSampleCountN(SE_Anzahl->value());
    // The averaging starts afresh with the new settings.
    c.SimStart();
}
