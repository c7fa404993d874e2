/*
 * Builds the slider's two-page dialog (range and orientation on one page, scale on the other),
 * fills it from a TSlider, checks the range as the dialog closes and writes the fields back. The
 * constructor lays out German captions; ApplyTexts then swaps in the current language from Texts
 * and Items, matching rows by object name, so each name set here must match a row. Fill loads the
 * fields and remembers the slider's current value in m_kept. done keeps the dialog open on a
 * rejected range. Apply hands the range, the default and the kept value to SliderRules30, which
 * decides whether the slider restarts at its start value or keeps a value.
 */
#include "release3/elements/widgets/sliders/SliderDlg.h"
#include "core/text/Sprachen.h"
#include "release3/elements/sliders/SliderRules30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace DialogParts30;

namespace {
// Bounds the Max, Min and Default spin boxes to -999999..999999.
constexpr int kSixDigits = 999999;
} // namespace

TSliderDlg::TSliderDlg(QWidget *owner) : TElementDlg30<TSlider>(owner)
{
    setObjectName(QStringLiteral("TSliderDlg"));
    setWindowTitle(QStringLiteral("Schieberegler"));

    // The object name given to the page is the key that Texts uses for this page's caption.
    QWidget *range = AddPage(QStringLiteral("TS_Potentiometer"), QStringLiteral("Potentiometer"));
    auto *rv = new QVBoxLayout(range);
    // The German list from CharacteristicItemsDe is the same one that Items pairs with its English
    // and French lists.
    SliderCombo = DropDown(QStringLiteral("SliderCombo"), CharacteristicItemsDe(), range);
    rv->addWidget(SliderCombo);
    auto *row = new QHBoxLayout;
    GB_Bereich = new QGroupBox(QStringLiteral("Einstellbereich"), range);
    GB_Bereich->setObjectName(QStringLiteral("GB_Bereich"));
    auto *bg = new QGridLayout(GB_Bereich);
    Max = Spin(QStringLiteral("Max"), -kSixDigits, kSixDigits, GB_Bereich);
    // Label1 and Label2 are kept as members so that Fill can disable them together with the range
    // group.
    Label1 = Row(bg, QStringLiteral("Label1"), QStringLiteral("Maximum:"), Max);
    Min = Spin(QStringLiteral("Min"), -kSixDigits, kSixDigits, GB_Bereich);
    Label2 = Row(bg, QStringLiteral("Label2"), QStringLiteral("Minimum:"), Min);
    GanzWert = new QCheckBox(QStringLiteral("&Ganze Werte"), GB_Bereich);
    GanzWert->setObjectName(QStringLiteral("GanzWert"));
    // rowCount is the first free row after the two Rows added above, and the check box spans both
    // columns of that row.
    bg->addWidget(GanzWert, bg->rowCount(), 0, 1, 2);
    row->addWidget(GB_Bereich);
    auto *right = new QVBoxLayout;
    GroupBox2 = new QGroupBox(QStringLiteral("Ausrichtung"), range);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *ov = new QVBoxLayout(GroupBox2);
    RB_Senkrecht = new QRadioButton(QStringLiteral("&senkrecht"), GroupBox2);
    RB_Senkrecht->setObjectName(QStringLiteral("RB_Senkrecht"));
    RB_Waagerecht = new QRadioButton(QStringLiteral("&wagerecht"), GroupBox2);
    RB_Waagerecht->setObjectName(QStringLiteral("RB_Waagerecht"));
    ov->addWidget(RB_Senkrecht);
    ov->addWidget(RB_Waagerecht);
    right->addWidget(GroupBox2);
    GroupBox1 = new QGroupBox(QStringLiteral("Default"), range);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Default has the same bounds as Max and Min, not the typed range; on OK, Apply passes its
    // value to SliderRules30::AfterOk together with the stored range.
    Default = Spin(QStringLiteral("Default"), -kSixDigits, kSixDigits, GroupBox1);
    (new QVBoxLayout(GroupBox1))->addWidget(Default);
    right->addWidget(GroupBox1);
    row->addLayout(right);
    rv->addLayout(row);
    CB_Raste = new QCheckBox(QStringLiteral("Mittelstellung einrastend"), range);
    CB_Raste->setObjectName(QStringLiteral("CB_Raste"));
    rv->addWidget(CB_Raste);
    rv->addStretch(1);

    QWidget *scale = AddPage(QStringLiteral("TS_Skale"), QStringLiteral("Skale"));
    auto *sv = new QVBoxLayout(scale);
    SkaleCombo = DropDown(QStringLiteral("SkaleCombo"), ScaleItemsDe(), scale);
    sv->addWidget(SkaleCombo);
    auto *sg = new QGridLayout;
    // Each of the three division fields accepts 1 to 100.
    STeile = Spin(QStringLiteral("STeile"), 1, 100, scale);
    Row(sg, QStringLiteral("Label10"), QStringLiteral("Skalenteile:"), STeile);
    GrossStrich = Spin(QStringLiteral("GrossStrich"), 1, 100, scale);
    Row(sg, QStringLiteral("Label11"), QStringLiteral("Skalenteile zwichen großen Skalenstrichen:"), GrossStrich);
    GrossStart = Spin(QStringLiteral("GrossStart"), 1, 100, scale);
    Row(sg, QStringLiteral("Label12"), QStringLiteral("Große Skalenstriche  beginnen bei Skalenstrich:"), GrossStart);
    CSkale = new TColourSwatch30(QStringLiteral("CSkale"), scale);
    Row(sg, QStringLiteral("Label3"), QStringLiteral("Skalenfarbe:"), CSkale);
    sv->addLayout(sg);
    PlaceHint(sv);
    sv->addStretch(1);

    // Runs last because it looks controls up by object name, so every named control must already
    // exist; rows whose three languages are identical leave the constructor's caption in place.
    ApplyTexts(Texts(), Items());
    // This is the help context for a freely set slider; Fill switches to kDigitalHelpContext for a
    // digital one.
    SetHelpContext(kHelpContext);
}

const TextTable30 &TSliderDlg::Texts()
{
    // Each row holds an object name, then the German, English and French texts; a row named like
    // the dialog itself sets the window title.
    static const TextTable30 table{
        {QStringLiteral("TSliderDlg"), QStringLiteral("Schieberegler"), QStringLiteral("Slider"), QStringLiteral("Curseur")},
        {QStringLiteral("TS_Potentiometer"), QStringLiteral("Potentiometer"), QStringLiteral("Potentiometer"),
         QStringLiteral("Potentiomètre")},
        {QStringLiteral("TS_Skale"), QStringLiteral("Skale"), QStringLiteral("Scale"), QStringLiteral("Echelle")},
        {QStringLiteral("GB_Bereich"), QStringLiteral("Einstellbereich"), QStringLiteral("Range"), QStringLiteral("Gamme")},
        {QStringLiteral("GanzWert"), QStringLiteral("&Ganze Werte"), QStringLiteral("&Integer"), QStringLiteral("&Entier")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Ausrichtung"), QStringLiteral("Orientation"), QStringLiteral("Orientation")},
        {QStringLiteral("RB_Senkrecht"), QStringLiteral("&senkrecht"), QStringLiteral("&Vertical"), QStringLiteral("&Vertical")},
        {QStringLiteral("RB_Waagerecht"), QStringLiteral("&wagerecht"), QStringLiteral("&Horizontal"), QStringLiteral("&Horizontal")},
        {QStringLiteral("CB_Raste"), QStringLiteral("Mittelstellung einrastend"), QStringLiteral("Capture middle position"),
         QStringLiteral("Position médiane temporaire")},
        {QStringLiteral("Label10"), QStringLiteral("Skalenteile:"), QStringLiteral("Total of divisions:"),
         QStringLiteral("Total des divisions:")},
        {QStringLiteral("Label11"), QStringLiteral("Skalenteile zwichen großen Skalenstrichen:"), QStringLiteral("\rSub divisions:"),
         QStringLiteral("\rSous-divisions:")},
        {QStringLiteral("Label12"), QStringLiteral("Große Skalenstriche  beginnen bei Skalenstrich:"),
         QStringLiteral("\rOffset for main divisions:"), QStringLiteral("Offset pour divisions\rprincipales:")},
        {QStringLiteral("Label3"), QStringLiteral("Skalenfarbe:"), QStringLiteral("Scale colour"), QStringLiteral("Couleur échelle")},
    };
    return table;
}

const std::vector<ItemsRow30> &TSliderDlg::Items()
{
    // Each row names a combo and gives its German list (from the same function the constructor
    // used) plus English and French lists in the same order, so the selected index keeps its
    // meaning when the language changes.
    static const std::vector<ItemsRow30> items{
        {QStringLiteral("SliderCombo"), CharacteristicItemsDe(),
         {QStringLiteral("Linear characteristic"), QStringLiteral("Logarithmic characteristic (up)"),
          QStringLiteral("Logarithmic characteristic (down)")},
         {QStringLiteral("Caractéristique linéaire"), QStringLiteral("caractéristique logarithmique (montée)"),
          QStringLiteral("caractéristique logarithmique (descente)")}},
        {QStringLiteral("SkaleCombo"), ScaleItemsDe(),
         {QStringLiteral("No scale"), QStringLiteral("Linear scale"), QStringLiteral("Logarithmic scale (up)"),
          QStringLiteral("Logarithmic scale (down)")},
         {QStringLiteral("Aucune échelle"), QStringLiteral("Echelle linéaire"), QStringLiteral("Echelle logarithmique (montée)"),
          QStringLiteral("Echelle logarithmique (descente)")}},
    };
    return items;
}

void TSliderDlg::Fill(const TSlider &slider)
{
    CSkale->SetColour(slider.SkalenFarbe);
    GanzWert->setChecked(slider.Scale().GanzWert);
    Max->setValue(slider.Scale().MaxWert);
    Min->setValue(slider.Scale().MinWert);
    (slider.Senkrecht() ? RB_Senkrecht : RB_Waagerecht)->setChecked(true);
    Default->setValue(slider.StartValue);
    // Clamping keeps an out-of-range stored value on a valid item: 5 shows item 2, and -1 shows
    // item 0.
    SliderCombo->setCurrentIndex(std::clamp(slider.Scale().Characteristic, 0, 2));
    SkaleCombo->setCurrentIndex(std::clamp(slider.ScaleCharacteristic, 0, 3));
    STeile->setValue(slider.Divisions);
    GrossStrich->setValue(slider.Spacing);
    GrossStart->setValue(slider.FirstLong);
    CB_Raste->setChecked(slider.Detent);
    // A digital slider (BisteDigital) gets its whole range group, the spins, the integer box and
    // their labels disabled, plus the digital help context.
    const bool free = !slider.BisteDigital();
    for (QWidget *w : std::initializer_list<QWidget *>{GB_Bereich, Max, Min, GanzWert, Label1, Label2})
        w->setEnabled(free);
    SetHelpContext(free ? kHelpContext : kDigitalHelpContext);
    // The slider's value at Fill time, handed to SliderRules30::AfterOk in Apply.
    m_kept = double(slider.GetWert());
}

void TSliderDlg::done(int result)
{
    // When SettleFields returns true the dialog stays open, as in TDialog30::done.
    if (result == mrOK && SettleFields())
        return;
    // Every result except Cancel is checked. On a range that RangeAccepted rejects, a message in
    // the current language is shown and the dialog stays open with the fields as typed.
    if (result != mrCancel && !SliderRules30::RangeAccepted(Max->value(), Min->value())) {
        const QString text = Sprachen::Pick(
            QStringLiteral("Fehler im Einstellbereich:\nDas Maximum muß größer als das Minimum sein."),
            QStringLiteral("Range-error:\nThe maximum nust be higher than the minimum."),
            QStringLiteral("Erreur de gamme:\nLe maximum doit être supérieur au minimum."));
        QMessageBox box(QMessageBox::Information, QStringLiteral("Zentrova"), text, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("RangeError"));
        box.exec();
        return;
    }
    // Only an accepted range gets here; the base done runs SettleFields again on OK before it
    // closes.
    TElementDlg30<TSlider>::done(result);
}

void TSliderDlg::Apply(TSlider &slider)
{
    slider.Detent = CB_Raste->isChecked();
    slider.Divisions = STeile->value();
    slider.Spacing = GrossStrich->value();
    slider.FirstLong = GrossStart->value();
    slider.ScaleCharacteristic = SkaleCombo->currentIndex();
    slider.SetCharacteristic(SliderCombo->currentIndex());
    slider.SkalenFarbe = CSkale->Colour();
    slider.SetGanzWert(GanzWert->isChecked());
    // StoredRange turns the typed Max and Min into the pair the slider keeps; SetRange takes the
    // minimum first.
    const SliderRules30::Range stored = SliderRules30::StoredRange(Max->value(), Min->value());
    slider.SetRange(stored.minWert, stored.maxWert);
    slider.SetSenkrecht(RB_Senkrecht->isChecked());
    // AfterOk decides from the stored range, the typed default, the slider's previous StartValue
    // and m_kept whether the slider goes back to its start state or keeps a value.
    const SliderRules30::Position after = SliderRules30::AfterOk(stored, Default->value(), slider.StartValue, m_kept);
    if (after.toStart) {
        slider.StartValue = after.startValue;
        // The new StartValue is already in place when SetStartState runs.
        slider.SetStartState();
    } else {
        slider.SetWert(after.value);
    }
    slider.update();
}
