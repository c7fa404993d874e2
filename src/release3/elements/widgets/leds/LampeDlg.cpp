/*
 * Builds the plastic lamp dialog around a TIAgaloLED preview and a rated-voltage field. The
 * preview's look holds the dialog's design state. Fill copies the element's look into the preview
 * and sets the controls to match. Apply copies the preview's look back into the element's own lamp
 * and sets the rating.
 */
#include "release3/elements/widgets/leds/LampeDlg.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/widgets/lamps/IAgaloLED.h"
#include "release3/elements/leds/LedRules30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

using namespace DialogParts30;

namespace {
// German shape names for CB_Form. LedRules30 maps between an item index and a lamp class, so this
// order must match the English and French lists in Items.
const QStringList kLampShapesDe{QStringLiteral("Rechteck"), QStringLiteral("Kreis"), QStringLiteral("Halbkreis"),
                            QStringLiteral("Dreieck"), QStringLiteral("Trapez"), QStringLiteral("Raute")};
// Fixed preview size. GroupBox2's minimum size and the lamp's geometry both derive from it; for
// example, 95 + 30 by 60 + 40 gives a 125 by 100 minimum.
constexpr int kPreviewWidth = 95;
constexpr int kPreviewHeight = 60;
} // namespace

TLampeDlg::TLampeDlg(QWidget *owner) : TElementDlg30<TPLampe>(owner)
{
    setObjectName(QStringLiteral("TLampeDlg"));
    setWindowTitle(QStringLiteral("Lampe"));
    // This form names its OK and Cancel buttons so.
    Button1->setObjectName(QStringLiteral("OKBtn"));
    Button2->setObjectName(QStringLiteral("CancelBtn"));

    auto *row = new QHBoxLayout;
    GroupBox1 = new QGroupBox(QStringLiteral("Design"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(GroupBox1);
    CB_Farbe = DropDown(QStringLiteral("CB_Farbe"), ColourItemsDe(), GroupBox1);
    Row(g, QStringLiteral("Label1"), QStringLiteral("Farbe:"), CB_Farbe);
    CB_Form = DropDown(QStringLiteral("CB_Form"), kLampShapesDe, GroupBox1);
    Row(g, QStringLiteral("Label4"), QStringLiteral("Form:"), CB_Form);
    // The angle buttons get their own parent widget, so Qt's auto-exclusivity groups them apart
    // from the border-style buttons.
    auto *angles = new QWidget(GroupBox1);
    auto *ah = new QHBoxLayout(angles);
    ah->setContentsMargins(0, 0, 0, 0);
    // Builds one angle button labelled with its degrees. A click turns the degrees into the lamp's
    // angle through LedRules30::LampAngle and sets it on the preview only.
    const auto angle = [&](const QString &name, int degrees) {
        auto *b = new QRadioButton(QStringLiteral("%1°").arg(degrees), angles);
        b->setObjectName(name);
        ah->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, degrees] { Lampe->SetAngle(LedRules30::LampAngle(degrees)); });
        return b;
    };
    RB_0 = angle(QStringLiteral("RB_0"), 0);
    RB_90 = angle(QStringLiteral("RB_90"), 90);
    RB_180 = angle(QStringLiteral("RB_180"), 180);
    RB_270 = angle(QStringLiteral("RB_270"), 270);
    Row(g, QStringLiteral("Label5"), QStringLiteral("Winkel:"), angles);
    // Border depth runs from 0 to 6.
    SE_Rand = Spin(QStringLiteral("SE_Rand"), 0, 6, GroupBox1);
    Row(g, QStringLiteral("Label2"), QStringLiteral("Randstärke:"), SE_Rand);
    auto *styles = new QWidget(GroupBox1);
    auto *sh = new QHBoxLayout(styles);
    sh->setContentsMargins(0, 0, 0, 0);
    // Raised and lowered are outer styles 0 and 1 in the handlers below. They share one container,
    // so checking one unchecks the other.
    RB_Aussen = new QRadioButton(QStringLiteral("&Aussen"), styles);
    RB_Aussen->setObjectName(QStringLiteral("RB_Aussen"));
    RB_Innen = new QRadioButton(QStringLiteral("&Innen"), styles);
    RB_Innen->setObjectName(QStringLiteral("RB_Innen"));
    sh->addWidget(RB_Aussen);
    sh->addWidget(RB_Innen);
    Row(g, QStringLiteral("Label3"), QStringLiteral("Randform:"), styles);
    row->addWidget(GroupBox1);

    auto *right = new QVBoxLayout;
    GroupBox2 = new QGroupBox(QStringLiteral("Vorschau"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setMinimumSize(kPreviewWidth + 30, kPreviewHeight + 40);
    Lampe = new TIAgaloLED(GroupBox2);
    Lampe->setObjectName(QStringLiteral("Lampe"));
    // GroupBox2 has no layout, so the lamp is placed at a fixed offset at the fixed preview size.
    Lampe->setGeometry(15, 25, kPreviewWidth, kPreviewHeight);
    right->addWidget(GroupBox2);
    GroupBox3 = new QGroupBox(QStringLiteral("Nennspannung"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto *vh = new QHBoxLayout(GroupBox3);
    SpannungEdit = Edit(QStringLiteral("SpannungEdit"), GroupBox3);
    vh->addWidget(SpannungEdit);
    vh->addWidget(Label(QStringLiteral("Label6"), QStringLiteral("V"), GroupBox3));
    right->addWidget(GroupBox3);
    row->addLayout(right);
    Body()->addLayout(row);

    // Every control acts on the preview at once.
    connect(CB_Farbe, &QComboBox::currentIndexChanged, this, [this](int item) {
        // An index of -1, as when the combo has no current item, is ignored.
        if (item >= 0)
            Lampe->SetLedPlasticColor(LedRules30::LampColour(item));
    });
    connect(CB_Form, &QComboBox::currentIndexChanged, this, [this](int item) {
        if (item >= 0)
            Lampe->SetLedClass(LedRules30::LampClassOfItem(item));
    });
    // Keeps the current outer style and changes only the depth, then puts the preview back to its
    // fixed size.
    connect(SE_Rand, &QSpinBox::valueChanged, this, [this](int depth) {
        Lampe->SetOuterBorder(Lampe->Look().outerStyle, depth);
        Lampe->resize(kPreviewWidth, kPreviewHeight);
    });
    // The style buttons keep the current depth and change only the style: 0 for raised, 1 for
    // lowered.
    connect(RB_Aussen, &QRadioButton::clicked, this, [this] { Lampe->SetOuterBorder(0, Lampe->Look().outerDepth); });
    connect(RB_Innen, &QRadioButton::clicked, this, [this] { Lampe->SetOuterBorder(1, Lampe->Look().outerDepth); });
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    // Toggles the preview's on state every 1000 ms; the timer is a child of the dialog and goes
    // with it.
    connect(Timer1, &QTimer::timeout, this, [this] { Lampe->SetLedOn(!Lampe->LedOn()); });
    Timer1->start();

    ApplyTexts(Texts(), Items());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TLampeDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TLampeDlg"), QStringLiteral("Lampe"), QStringLiteral("Plastic lamp"), QStringLiteral("Lampe plastique")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Design"), QStringLiteral("Style"), QStringLiteral("Style")},
        {QStringLiteral("Label1"), QStringLiteral("Farbe:"), QStringLiteral("Colour:"), QStringLiteral("Couleur:")},
        {QStringLiteral("Label4"), QStringLiteral("Form:"), QStringLiteral("Shape:"), QStringLiteral("Forme:")},
        {QStringLiteral("Label5"), QStringLiteral("Winkel:"), QStringLiteral("Angle:"), QStringLiteral("Angle:")},
        {QStringLiteral("Label2"), QStringLiteral("Randstärke:"), QStringLiteral("Borderwidth:"), QStringLiteral("Epaisseur bordure:")},
        {QStringLiteral("Label3"), QStringLiteral("Randform:"), QStringLiteral("Borderstyle:"), QStringLiteral("Style bordure:")},
        {QStringLiteral("RB_Aussen"), QStringLiteral("&Aussen"), QStringLiteral("&Raised"), QStringLiteral("&Surélevée")},
        {QStringLiteral("RB_Innen"), QStringLiteral("&Innen"), QStringLiteral("&Lowered"), QStringLiteral("&Sous jacente")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Vue préliminaire")},
        {QStringLiteral("GroupBox3"), QStringLiteral("Nennspannung"), QStringLiteral("Lamp rating"), QStringLiteral("Tension lampe")},
        {QStringLiteral("OKBtn"), QStringLiteral("&OK"), QStringLiteral("&OK"), QStringLiteral("&OK")},
        {QStringLiteral("CancelBtn"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

const std::vector<ItemsRow30> &TLampeDlg::Items()
{
    static const std::vector<ItemsRow30> items{
        {QStringLiteral("CB_Farbe"), ColourItemsDe(),
         {QStringLiteral("Grey"), QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Yellow"), QStringLiteral("Blue"),
          QStringLiteral("Pink"), QStringLiteral("Turquoise"), QStringLiteral("White")},
         {QStringLiteral("Gris"), QStringLiteral("Rouge"), QStringLiteral("Vert"), QStringLiteral("jaune"), QStringLiteral("Bleu"),
          QStringLiteral("Rose"), QStringLiteral("Turquoise"), QStringLiteral("Blanc")}},
        {QStringLiteral("CB_Form"), kLampShapesDe,
         {QStringLiteral("Rectangle"), QStringLiteral("Circle"), QStringLiteral("Semicircle"), QStringLiteral("Triangle"),
          QStringLiteral("Trapezium"), QStringLiteral("Rhomb")},
         {QStringLiteral("Rectangle"), QStringLiteral("Cercle"), QStringLiteral("Demi-cercle"), QStringLiteral("Triangle"),
          QStringLiteral("Trapèze"), QStringLiteral("Losange")}},
    };
    return items;
}

// Maps an angle in degrees to its radio button. Any other value gives nullptr, which Fill checks
// before use.
QRadioButton *TLampeDlg::AngleButton(int degrees) const
{
    switch (degrees) {
    case 0:
        return RB_0;
    case 90:
        return RB_90;
    case 180:
        return RB_180;
    case 270:
        return RB_270;
    default:
        return nullptr;
    }
}

void TLampeDlg::Fill(const TPLampe &lamp)
{
    // The preview is set first, then the controls. Setting the combos and the spin box fires their
    // handlers, which set the same colour, class and depth on the preview again.
    const AgaloGeometry::Look &look = lamp.Lamp().Look();
    Lampe->SetLedPlasticColor(lamp.BaseColor);
    Lampe->SetLedClass(look.ledClass);
    Lampe->SetAngle(look.angle);
    Lampe->SetOuterBorder(look.outerStyle, look.outerDepth);
    // The rating comes from the element, not from the preview.
    SpannungEdit->setText(ElementText::FloatToText(lamp.NennSpannung()));
    CB_Farbe->setCurrentIndex(LedRules30::LampColourItem(lamp.BaseColor));
    CB_Form->setCurrentIndex(LedRules30::LampItemOfClass(look.ledClass));
    // A result other than 0, 90, 180 or 270 degrees leaves every angle button as it was.
    if (QRadioButton *b = AngleButton(LedRules30::LampAngleButton(look.angle)))
        b->setChecked(true);
    SE_Rand->setValue(look.outerDepth);
    (look.outerStyle == 1 ? RB_Innen : RB_Aussen)->setChecked(true);
}

void TLampeDlg::Apply(TPLampe &lamp)
{
    // Everything except the rating is taken from the preview rather than from the controls, since
    // the controls act only on the preview.
    const AgaloGeometry::Look &look = Lampe->Look();
    TIAgaloLED &own = lamp.Lamp();
    // BaseColor and the element lamp's plastic colour are both set from the preview's colour.
    lamp.BaseColor = Lampe->LedPlasticColor();
    own.SetLedPlasticColor(Lampe->LedPlasticColor());
    own.SetLedClass(look.ledClass);
    own.SetAngle(look.angle);
    own.SetOuterBorder(look.outerStyle, look.outerDepth);
    // Set twice so that the brightness is computed afresh from the rating.
    const Extended rated = ElementText::TextToFloat(SpannungEdit->text());
    lamp.SetNennSpannung(rated + 1);
    lamp.SetNennSpannung(rated);
    lamp.update();
}
