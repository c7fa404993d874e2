/*
 * Builds the rotary knob's three-page dialog and moves values between it and a TPoti. The
 * constructor lays out the range, scale and knob pages and wires the controls. Fill loads an
 * element into the controls, and Apply writes them back. The end values and the characteristic are
 * not read from their widgets but from m_left, m_right and m_characteristic. The edit and
 * radio-button handlers update these, and Fill seeds them before it sets the widgets. Texts and
 * Items hold the German, English and French wording that the constructor passes to ApplyTexts once
 * every widget exists.
 */
#include "release3/elements/widgets/knobs/PotiDlg.h"
#include "frontpanel/ElementGeometry.h"
#include "release3/elements/NumberRule30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace DialogParts30;

namespace {
// German picture names for KnopfCombo. An item's index is what Apply stores in Picture and what
// Fill clamps to 0..9, so these ten entries and their order must match the English and French
// lists in Items.
const QStringList kKnobsDe{QStringLiteral("Metallisch silber"), QStringLiteral("Plastik grau"),  QStringLiteral("Plastik blau"),
                           QStringLiteral("Plastik grün"),      QStringLiteral("Plastik rot"),   QStringLiteral("Plastik gelb"),
                           QStringLiteral("Metallisch blau"),   QStringLiteral("Metallisch grün"), QStringLiteral("Metallisch rot"),
                           QStringLiteral("Metallisch gelb")};

} // namespace

TPotiDlg::TPotiDlg(QWidget *owner) : TElementDlg30<TPoti>(owner)
{
    setObjectName(QStringLiteral("TPotiDlg"));
    setWindowTitle(QStringLiteral("Potentiometer"));

    QWidget *range = AddPage(QStringLiteral("TS_Potentiometer"), QStringLiteral("Potentiometer"));
    auto *rv = new QVBoxLayout(range);
    auto *row = new QHBoxLayout;
    GB_Bereich = Group(QStringLiteral("GB_Bereich"), QStringLiteral("Einstellbereich"), range);
    auto *bg = new QGridLayout(GB_Bereich);
    LWert = Edit(QStringLiteral("LWert"), GB_Bereich);
    Label1 = Row(bg, QStringLiteral("Label1"), QStringLiteral("Endwert links:"), LWert);
    RWert = Edit(QStringLiteral("RWert"), GB_Bereich);
    Label2 = Row(bg, QStringLiteral("Label2"), QStringLiteral("Endwert rechts:"), RWert);
    // The step count is bounded by TKnobRange::kMinSteps and kMaxSteps, so the spin box cannot
    // offer a count outside them.
    Schritte = Spin(QStringLiteral("Schritte"), TKnobRange::kMinSteps, TKnobRange::kMaxSteps, GB_Bereich);
    Label3 = Row(bg, QStringLiteral("Label3"), QStringLiteral("Schritte:"), Schritte);
    row->addWidget(GB_Bereich);
    GroupBox2 = Group(QStringLiteral("GroupBox2"), QStringLiteral("Charakteristik"), range);
    auto *cv = new QVBoxLayout(GroupBox2);
    // Makes one characteristic radio button. c is captured by value, so each button writes its own
    // code 0, 1 or 2 into m_characteristic on a user click. setChecked does not emit clicked, so
    // Fill has to set m_characteristic itself.
    const auto law = [&](const QString &name, const QString &text, int c) {
        auto *b = new QRadioButton(text, GroupBox2);
        b->setObjectName(name);
        cv->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, c] { m_characteristic = c; });
        return b;
    };
    // Codes are 0 for linear, 1 for logarithmic right and 2 for logarithmic left; Fill maps
    // m_characteristic back onto these same three buttons.
    linear = law(QStringLiteral("linear"), QStringLiteral("&linear"), 0);
    rLog = law(QStringLiteral("rLog"), QStringLiteral("logarithmisch, &rechts"), 1);
    llog = law(QStringLiteral("llog"), QStringLiteral("logarithmisch, &links"), 2);
    row->addWidget(GroupBox2);
    rv->addLayout(row);
    GroupBox1 = Group(QStringLiteral("GroupBox1"), QStringLiteral("Simulationsstart"), range);
    auto *sg = new QGridLayout(GroupBox1);
    Default = Edit(QStringLiteral("Default"), GroupBox1);
    Row(sg, QStringLiteral("Label4"), QStringLiteral("Startwert:"), Default);
    rv->addWidget(GroupBox1);
    PlaceHint(rv);
    // The end values convert as they are typed, as the meter's do.
    connect(LWert, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Typed yields a value only for text it accepts. Anything else, such as a half-typed
        // entry, leaves m_left at the last accepted number, and that number is what Apply writes.
        if (const auto v = NumberRule30::Typed(t))
            m_left = *v;
    });
    // Same rule for the right end value, into m_right.
    connect(RWert, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (const auto v = NumberRule30::Typed(t))
            m_right = *v;
    });

    QWidget *scale = AddPage(QStringLiteral("TS_Skale"), QStringLiteral("Skale"));
    auto *sv = new QVBoxLayout(scale);
    // The entry index is the element's ScaleCharacteristic, which Fill clamps to 0..3 for the four
    // entries listed in Items.
    SkaleCombo = DropDown(QStringLiteral("SkaleCombo"), ScaleItemsDe(), scale);
    sv->addWidget(SkaleCombo);
    auto *scg = new QGridLayout;
    // Divisions, the major-tick spacing and the first major tick each take 1 to 100.
    STeile = Spin(QStringLiteral("STeile"), 1, 100, scale);
    Row(scg, QStringLiteral("Label10"), QStringLiteral("Skalenteile:"), STeile);
    GrossStrich = Spin(QStringLiteral("GrossStrich"), 1, 100, scale);
    Row(scg, QStringLiteral("Label11"), QStringLiteral("Skalenteile zwichen großen Skalenstrichen:"), GrossStrich);
    GrossStart = Spin(QStringLiteral("GrossStart"), 1, 100, scale);
    Row(scg, QStringLiteral("Label12"), QStringLiteral("Große Skalenstriche  beginnen bei Skalenstrich:"), GrossStart);
    SkalenFarbe = new TColourSwatch30(QStringLiteral("SkalenFarbe"), scale);
    Row(scg, QStringLiteral("Label5"), QStringLiteral("Skalenfarbe:"), SkalenFarbe);
    sv->addLayout(scg);
    sv->addStretch(1);

    QWidget *knob = AddPage(QStringLiteral("TS_Knopf"), QStringLiteral("Knopf"));
    auto *kg = new QGridLayout(knob);
    KnopfCombo = DropDown(QStringLiteral("KnopfCombo"), kKnobsDe, knob);
    // The picture combo spans both columns of row 0, above the label and control rows.
    kg->addWidget(KnopfCombo, 0, 0, 1, 2);
    CShape = new TColourSwatch30(QStringLiteral("CShape"), knob);
    Row(kg, QStringLiteral("Label6"), QStringLiteral("Farbe für Zeigerpunkt"), CShape);
    CB_Raste = new QCheckBox(QStringLiteral("Mittelstellung einrastend"), knob);
    CB_Raste->setObjectName(QStringLiteral("CB_Raste"));
    // rowCount() here is one past the last row in use, so the check box goes on the next free row
    // across both columns. The stretch on the row after it keeps the rows packed at the top.
    kg->addWidget(CB_Raste, kg->rowCount(), 0, 1, 2);
    kg->setRowStretch(kg->rowCount(), 1);

    // Comes last, once every widget whose objectName appears in the tables' first column exists.
    ApplyTexts(Texts(), Items());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TPotiDlg::Texts()
{
    // Built once on the first call and shared by every dialog. Each row is a widget's objectName
    // followed by its German, English and French text.
    static const TextTable30 table{
        {QStringLiteral("TPotiDlg"), QStringLiteral("Potentiometer"), QStringLiteral("Potentiometer"), QStringLiteral("Potentiomètre")},
        {QStringLiteral("TS_Potentiometer"), QStringLiteral("Potentiometer"), QStringLiteral("Potentiometer"),
         QStringLiteral("Potentiomètre")},
        {QStringLiteral("TS_Skale"), QStringLiteral("Skale"), QStringLiteral("Scale"), QStringLiteral("Echelle")},
        {QStringLiteral("TS_Knopf"), QStringLiteral("Knopf"), QStringLiteral("Knob"), QStringLiteral("Bouton")},
        {QStringLiteral("GB_Bereich"), QStringLiteral("Einstellbereich"), QStringLiteral("Range"), QStringLiteral("Gamme")},
        {QStringLiteral("Label1"), QStringLiteral("Endwert links:"), QStringLiteral("Left:"), QStringLiteral("Gauche:")},
        {QStringLiteral("Label2"), QStringLiteral("Endwert rechts:"), QStringLiteral("Right:"), QStringLiteral("Droite:")},
        {QStringLiteral("Label3"), QStringLiteral("Schritte:"), QStringLiteral("Steps:"), QStringLiteral("Pas:")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Charakteristik"), QStringLiteral("Characteristic"), QStringLiteral("Caractéristique")},
        {QStringLiteral("linear"), QStringLiteral("&linear"), QStringLiteral("Linear"), QStringLiteral("Linéaire")},
        {QStringLiteral("rLog"), QStringLiteral("logarithmisch, &rechts"), QStringLiteral("Logarithmic (right)"),
         QStringLiteral("Logarithmique (droite)")},
        {QStringLiteral("llog"), QStringLiteral("logarithmisch, &links"), QStringLiteral("Logarithmic (left)"),
         QStringLiteral("Logarithmique (gauche)")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Simulationsstart"), QStringLiteral("Simulation"), QStringLiteral("Simulation")},
        {QStringLiteral("Label4"), QStringLiteral("Startwert:"), QStringLiteral("Start value:"), QStringLiteral("Valeur pas:")},
        {QStringLiteral("Label10"), QStringLiteral("Skalenteile:"), QStringLiteral("Total of divisions:"),
         QStringLiteral("Total des divisions:")},
        {QStringLiteral("Label11"), QStringLiteral("Skalenteile zwichen großen Skalenstrichen:"), QStringLiteral("\rSub divisions:"),
         QStringLiteral("\rSous-divisions:")},
        {QStringLiteral("Label12"), QStringLiteral("Große Skalenstriche  beginnen bei Skalenstrich:"),
         QStringLiteral("\rOffset for main divisions:"), QStringLiteral("Offset des divisions\rprincipales:")},
        {QStringLiteral("Label5"), QStringLiteral("Skalenfarbe:"), QStringLiteral("Scale colour"), QStringLiteral("Couleur échelle")},
        {QStringLiteral("Label6"), QStringLiteral("Farbe für Zeigerpunkt"), QStringLiteral("Pointer colour"),
         QStringLiteral("Couleur pointeur")},
        {QStringLiteral("CB_Raste"), QStringLiteral("Mittelstellung einrastend"), QStringLiteral("Capture middle position"),
         QStringLiteral("Position médiane de repos")},
    };
    return table;
}

const std::vector<ItemsRow30> &TPotiDlg::Items()
{
    // For each combo: its objectName, then the German, English and French entry lists. The lists
    // must have the same count and order, because the element keeps only the index.
    static const std::vector<ItemsRow30> items{
        {QStringLiteral("SkaleCombo"), ScaleItemsDe(),
         {QStringLiteral("No scale"), QStringLiteral("Linear scale"), QStringLiteral("Logarithmic scale (up)"),
          QStringLiteral("Logarithmic scale (down)")},
         {QStringLiteral("Pas d´échelle"), QStringLiteral("Echelle linéaire"), QStringLiteral("Echelle logarithmique (montée)"),
          QStringLiteral("Echelle logarithmique (descente)")}},
        {QStringLiteral("KnopfCombo"), kKnobsDe,
         {QStringLiteral("Metallic knob"), QStringLiteral("Gray plastic knob"), QStringLiteral("Blue plastic knob"),
          QStringLiteral("Green plastic knob"), QStringLiteral("Red plastic knob"), QStringLiteral("Yellow plastic knob"),
          QStringLiteral("Blue metallic knob"), QStringLiteral("Green metallic knob"), QStringLiteral("Red metallic knob"),
          QStringLiteral("Yellow metallic knob")},
         {QStringLiteral("Bouton métallique"), QStringLiteral("Bouton plastique gris"), QStringLiteral("Bouton plastique bleu"),
          QStringLiteral("Bouton plastique vert"), QStringLiteral("Bouton plastique rouge"), QStringLiteral("Bouton plastique jaune"),
          QStringLiteral("Bouton métallique bleu"), QStringLiteral("Bouton métallique vert"), QStringLiteral("Bouton métallique rouge"),
          QStringLiteral("Bouton métallique jaune")}},
    };
    return items;
}

void TPotiDlg::Fill(const TPoti &knob)
{
    // Range() supplies minimum, maximum, steps and characteristic; everything else comes from the
    // knob's own fields.
    const TKnobRange &r = knob.Range();
    CShape->SetColour(knob.DotColor);
    // Seeded before LWert and RWert get their text. setText fires the textChanged handlers, which
    // re-parse the shown text into m_left and m_right; if Typed rejects it, the values taken from
    // the element stay.
    m_left = r.Minimum;
    m_right = r.Maximum;
    Schritte->setValue(r.Steps);
    // Clamped to the three radio buttons; for example, a stored 5 becomes 2 and selects llog.
    m_characteristic = std::clamp(r.Characteristic, 0, 2);
    Default->setText(ElementText::FloatToText(knob.StartValue));
    // Out-of-range indices are clamped to the four scale entries, and Picture likewise to the ten
    // knob pictures.
    SkaleCombo->setCurrentIndex(std::clamp(knob.ScaleCharacteristic, 0, 3));
    STeile->setValue(knob.Divisions);
    GrossStrich->setValue(knob.LongStep);
    GrossStart->setValue(knob.FirstLong);
    SkalenFarbe->SetColour(knob.ScaleColor);
    KnopfCombo->setCurrentIndex(std::clamp(knob.Picture, 0, 9));
    CB_Raste->setChecked(knob.Detent);
    // When BisteDigital() is true, the range group, its edits, spin box and labels are disabled
    // and the digital help context is used. Apply then leaves minimum, maximum and steps as they
    // were.
    const bool free = !knob.BisteDigital();
    for (QWidget *w : std::initializer_list<QWidget *>{GB_Bereich, LWert, RWert, Schritte, Label1, Label2, Label3})
        w->setEnabled(free);
    SetHelpContext(free ? kHelpContext : kDigitalHelpContext);
    LWert->setText(ElementText::FloatToText(m_left));
    RWert->setText(ElementText::FloatToText(m_right));
    (m_characteristic == 1 ? rLog : m_characteristic == 2 ? llog : linear)->setChecked(true);
}

void TPotiDlg::Apply(TPoti &knob)
{
    // Every page is written straight into the knob's fields, except the range, which goes through
    // setters.
    knob.Detent = CB_Raste->isChecked();
    knob.Picture = KnopfCombo->currentIndex();
    knob.Divisions = STeile->value();
    knob.LongStep = GrossStrich->value();
    knob.FirstLong = GrossStart->value();
    knob.ScaleColor = SkalenFarbe->Colour();
    knob.ScaleCharacteristic = SkaleCombo->currentIndex();
    knob.DotColor = CShape->Colour();
    // The range is written only for a knob that is not digital; the characteristic and the start
    // value are written in both cases.
    if (!knob.BisteDigital()) {
        knob.SetMinimum(m_left);
        knob.SetMaximum(m_right);
        knob.SetSteps(Schritte->value());
    }
    knob.SetCharacteristic(m_characteristic);
    // The start value is read from Default's text only here, not as it is typed the way the end
    // values are.
    knob.StartValue = double(ElementText::TextToFloat(Default->text()));
}
