/*
 * Holds the dialogs for the four decoration elements (scale, label, frame and area), each built on
 * TElementDlg30. Each constructor lays out named controls with DialogParts30 and ends with
 * ApplyTexts on its static text table, which is keyed by those object names. Fill copies an
 * element into the controls or into working members, and Apply writes them back and updates the
 * element. State the controls cannot hold directly lives in members: the scale's orientation, the
 * label's font and size, and the frame's preview TRahmen, whose Shape and Style Apply copies.
 */
#include "release3/elements/widgets/decorations/DecorationDlgs.h"
#include "release3/elements/decorations/DecorationRules30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace DialogParts30;


// --- Scale ---------------------------------------------------------------------------------

TSkaleDlg::TSkaleDlg(QWidget *owner) : TElementDlg30<TSkale>(owner)
{
    setObjectName(QStringLiteral("TSkaleDlg"));
    setWindowTitle(QStringLiteral("Skale"));
    // The base dialog's hint box is hidden, so this dialog shows no hint.
    GB_Hint->hide();
    auto *row = new QHBoxLayout;
    Skalenteile = Group(QStringLiteral("Skalenteile"), QStringLiteral("Skalenteile"), this);
    auto *g = new QGridLayout(Skalenteile);
    // The spin fields limit all three counts to 1 to 100.
    STeile = Spin(QStringLiteral("STeile"), 1, 100, Skalenteile);
    Row(g, QStringLiteral("Label4"), QStringLiteral("&Insgesamt:"), STeile);
    GrossStrich = Spin(QStringLiteral("GrossStrich"), 1, 100, Skalenteile);
    Row(g, QStringLiteral("Label5"), QStringLiteral("&Abstand zwischen großen Skalenstrichen:"), GrossStrich);
    GrossStart = Spin(QStringLiteral("GrossStart"), 1, 100, Skalenteile);
    Row(g, QStringLiteral("Label7"), QStringLiteral("&Große Skalenstriche  beginnen bei:"), GrossStart);
    row->addWidget(Skalenteile);
    GroupBox1 = Group(QStringLiteral("GroupBox1"), QStringLiteral("Richtung"), this);
    // The four direction buttons share one parent, so Qt makes them mutually exclusive.
    auto *v = new QVBoxLayout(GroupBox1);
    RKnopf = Radio(QStringLiteral("RKnopf"), QStringLiteral("&rechts"), GroupBox1, v);
    LKnopf = Radio(QStringLiteral("LKnopf"), QStringLiteral("&links"), GroupBox1, v);
    OKnopf = Radio(QStringLiteral("OKnopf"), QStringLiteral("&oben"), GroupBox1, v);
    UKnopf = Radio(QStringLiteral("UKnopf"), QStringLiteral("&unten"), GroupBox1, v);
    // Each lambda captures its own copy of the counter, so list order fixes the values: right 0,
    // left 1, up 2, down 3.
    int orientation = 0;
    for (QRadioButton *b : {RKnopf, LKnopf, OKnopf, UKnopf})
        connect(b, &QRadioButton::clicked, this, [this, o = orientation++] { m_orientation = o; });
    row->addWidget(GroupBox1);
    Body()->addLayout(row);
    // Called after every control has been created and named, because the table addresses controls
    // by object name.
    ApplyTexts(Texts());
}

const TextTable30 &TSkaleDlg::Texts()
{
    // Each row holds an object name, then the German, English and French texts; the first row
    // titles the dialog itself.
    static const TextTable30 table{
        {QStringLiteral("TSkaleDlg"), QStringLiteral("Skale"), QStringLiteral("Scale"), QStringLiteral("Echelle")},
        {QStringLiteral("Skalenteile"), QStringLiteral("Skalenteile"), QStringLiteral("Divisions"), QStringLiteral("Divisions")},
        {QStringLiteral("Label4"), QStringLiteral("&Insgesamt:"), QStringLiteral("Number of divsions"),
         QStringLiteral("Nombre de divisions")},
        {QStringLiteral("Label5"), QStringLiteral("&Abstand zwischen großen Skalenstrichen:"), QStringLiteral("Distance\rfor main scale"),
         QStringLiteral("Distance\rpour échelle principale")},
        {QStringLiteral("Label7"), QStringLiteral("&Große Skalenstriche  beginnen bei:"), QStringLiteral("\rStart for main scale"),
         QStringLiteral("Début pour échelle principale")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Richtung"), QStringLiteral("Orientation"), QStringLiteral("Orientation")},
        {QStringLiteral("RKnopf"), QStringLiteral("&rechts"), QStringLiteral("Right"), QStringLiteral("Droit")},
        {QStringLiteral("LKnopf"), QStringLiteral("&links"), QStringLiteral("Left"), QStringLiteral("Gauche")},
        {QStringLiteral("OKnopf"), QStringLiteral("&oben"), QStringLiteral("Up"), QStringLiteral("Haut")},
        {QStringLiteral("UKnopf"), QStringLiteral("&unten"), QStringLiteral("Down"), QStringLiteral("Bas")},
    };
    return table;
}

void TSkaleDlg::Fill(const TSkale &scale)
{
    STeile->setValue(scale.SKTeile());
    GrossStrich->setValue(scale.SKGrossSchritt());
    GrossStart->setValue(scale.SKGrossStart());
    // Clamped so the array index below stays within 0 to 3. A stored 7, for example, checks the
    // down button and is written back as 3 by Apply.
    m_orientation = std::clamp(scale.SKOrientierung(), 0, 3);
    (std::array{RKnopf, LKnopf, OKnopf, UKnopf})[size_t(m_orientation)]->setChecked(true);
}

void TSkaleDlg::Apply(TSkale &scale)
{
    scale.SetSKTeile(STeile->value());
    scale.SetSKGrossStart(GrossStart->value());
    scale.SetSKGrossSchritt(GrossStrich->value());
    // The element's old orientation is read here, before SetSKOrientierung overwrites it, so the
    // new size is worked out from the old and new orientations together.
    scale.resize(DecorationRules30::ScaleSizeAfterTurn(scale.size(), scale.SKOrientierung(), m_orientation));
    scale.SetSKOrientierung(m_orientation);
}

// --- Label ---------------------------------------------------------------------------------

TLabelDialog::TLabelDialog(QWidget *owner) : TElementDlg30<TBeschriftung>(owner)
{
    setObjectName(QStringLiteral("TLabelDialog"));
    setWindowTitle(QStringLiteral("Beschriftung"));
    GB_Hint->hide();
    GroupBox1 = Group(QStringLiteral("GroupBox1"), QStringLiteral("Text"), this);
    auto *th = new QHBoxLayout(GroupBox1);
    // The text length is capped at TBeschriftung::kMaxText characters.
    Edit1 = Edit(QStringLiteral("Edit1"), GroupBox1, TBeschriftung::kMaxText);
    Edit1->setMinimumWidth(240);
    th->addWidget(Edit1, 1);
    // Built by hand with the same name handling and auto-default setting that Button gives.
    FontBtn = new QPushButton(QStringLiteral("&Schriftart..."), GroupBox1);
    FontBtn->setObjectName(QStringLiteral("FontBtn"));
    FontBtn->setAutoDefault(false);
    th->addWidget(FontBtn);
    Body()->addWidget(GroupBox1);
    GroupBox2 = Group(QStringLiteral("GroupBox2"), QStringLiteral("Ausrichtung"), this);
    auto *ah = new QHBoxLayout(GroupBox2);
    RB_Left = Radio(QStringLiteral("RB_Left"), QStringLiteral("&Links"), GroupBox2, ah);
    RB_Center = Radio(QStringLiteral("RB_Center"), QStringLiteral("&Mitte"), GroupBox2, ah);
    RB_Right = Radio(QStringLiteral("RB_Right"), QStringLiteral("&Rechts"), GroupBox2, ah);
    Body()->addWidget(GroupBox2);
    // This is the default picker; because the member is a std::function it can be replaced, and
    // the font button always goes through it.
    ChooseFont = [this](const TPropFont &current) { return PickFont(current, this); };
    connect(FontBtn, &QPushButton::clicked, this, [this] {
        // On cancel the working font stays as it was; the label itself changes only in Apply.
        if (const auto f = ChooseFont(m_font))
            m_font = *f;
    });
    ApplyTexts(Texts());
}

const TextTable30 &TLabelDialog::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TLabelDialog"), QStringLiteral("Beschriftung"), QStringLiteral("Label"), QStringLiteral("Texte")},
        {QStringLiteral("FontBtn"), QStringLiteral("&Schriftart..."), QStringLiteral("&Font..."), QStringLiteral("&Fonte...")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Ausrichtung"), QStringLiteral("Text align"), QStringLiteral("Alignement texte")},
        {QStringLiteral("RB_Left"), QStringLiteral("&Links"), QStringLiteral("&Left"), QStringLiteral("&Gauche")},
        {QStringLiteral("RB_Center"), QStringLiteral("&Mitte"), QStringLiteral("&Center"), QStringLiteral("&Centrer")},
        {QStringLiteral("RB_Right"), QStringLiteral("&Rechts"), QStringLiteral("&Right"), QStringLiteral("&Droite")},
    };
    return table;
}

void TLabelDialog::showEvent(QShowEvent *event)
{
    TElementDlg30<TBeschriftung>::showEvent(event);
    // Focus is set after the base class has handled the show, so the text field has the keyboard
    // when the dialog opens.
    Edit1->setFocus();
}

void TLabelDialog::Fill(const TBeschriftung &label)
{
    // Kept so that Apply can restore it.
    m_size = label.size();
    Edit1->setText(label.Text());
    m_font = label.Font;
    // The label's alignment: 0 left, 1 right, 2 centre.
    (label.Alignment == 1 ? RB_Right : label.Alignment == 2 ? RB_Center : RB_Left)->setChecked(true);
}

void TLabelDialog::Apply(TBeschriftung &label)
{
    label.Font = m_font;
    // Reverses the mapping used in Fill; with no button checked this gives 0, meaning left.
    label.Alignment = RB_Right->isChecked() ? 1 : RB_Center->isChecked() ? 2 : 0;
    label.SetText(Edit1->text());
    // The label keeps its size whatever the new text or font would take.
    label.resize(m_size);
    label.update();
}

// --- Frame ---------------------------------------------------------------------------------

TRahmenDlg::TRahmenDlg(QWidget *owner) : TElementDlg30<TRahmen>(owner)
{
    setObjectName(QStringLiteral("TRahmenDlg"));
    setWindowTitle(QStringLiteral("Rahmen"));
    GB_Hint->hide();
    auto *row = new QHBoxLayout;
    GroupBox2 = Group(QStringLiteral("GroupBox2"), QStringLiteral("Form"), this);
    auto *sv = new QVBoxLayout(GroupBox2);
    // In the form's order: frame, box, top, bottom, left, right line.
    const struct {
        const char *name;
        const char *text;
        // The tag minus one is the button's slot in ShapeButtons, and the tag itself is what
        // FrameShapeOfTag maps to a shape. Tags do not follow form order: the left line is 3 and
        // the right line is 4.
        int tag;
    } shapes[] = {{"RadioButton1", "Rahmen", 1},     {"RadioButton2", "Box", 2},          {"RadioButton5", "Linie oben", 5},
                  {"RadioButton6", "Linie unten", 6}, {"RadioButton4", "Linie links", 3}, {"RadioButton3", "Linie rechts", 4}};
    for (const auto &s : shapes) {
        QRadioButton *b = Radio(QString::fromLatin1(s.name), QString::fromUtf8(s.text), GroupBox2, sv);
        // Slots follow tag order, so ShapeButtons holds frame, box, left, right, top and bottom at
        // slots 0 to 5.
        ShapeButtons[s.tag - 1] = b;
        // toggled also fires on setChecked, so the checks Fill makes update the preview as well;
        // only the button being switched on acts.
        connect(b, &QRadioButton::toggled, this, [this, tag = s.tag](bool on) {
            if (on) {
                Bevel->Shape = DecorationRules30::FrameShapeOfTag(tag);
                Bevel->update();
            }
        });
    }
    row->addWidget(GroupBox2);
    auto *right = new QVBoxLayout;
    GroupBox1 = Group(QStringLiteral("GroupBox1"), QStringLiteral("Stil"), this);
    auto *st = new QVBoxLayout(GroupBox1);
    RadioButton7 = Radio(QStringLiteral("RadioButton7"), QStringLiteral("Hoch"), GroupBox1, st);
    RadioButton8 = Radio(QStringLiteral("RadioButton8"), QStringLiteral("Tief"), GroupBox1, st);
    // Raised writes Style 1 and lowered writes Style 0 into the preview, the same values Fill
    // reads back.
    connect(RadioButton7, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Bevel->Style = 1;
            Bevel->update();
        }
    });
    connect(RadioButton8, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Bevel->Style = 0;
            Bevel->update();
        }
    });
    right->addWidget(GroupBox1);
    GroupBox3 = Group(QStringLiteral("GroupBox3"), QStringLiteral("Vorschau"), this);
    GroupBox3->setMinimumSize(120, 100);
    // The preview is a real TRahmen placed at fixed geometry inside the group box, and it holds
    // the working shape and style until Apply.
    Bevel = new TRahmen(GroupBox3);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setGeometry(20, 28, 80, 56);
    right->addWidget(GroupBox3);
    row->addLayout(right);
    Body()->addLayout(row);
    ApplyTexts(Texts());
}

const TextTable30 &TRahmenDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TRahmenDlg"), QStringLiteral("Rahmen"), QStringLiteral("Frame"), QStringLiteral("Cadre")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Form"), QStringLiteral("Style"), QStringLiteral("Style")},
        {QStringLiteral("RadioButton1"), QStringLiteral("Rahmen"), QStringLiteral("Frame"), QStringLiteral("Cadre")},
        {QStringLiteral("RadioButton2"), QStringLiteral("Box"), QStringLiteral("Panel"), QStringLiteral("Panneau")},
        {QStringLiteral("RadioButton5"), QStringLiteral("Linie oben"), QStringLiteral("Line top"), QStringLiteral("Ligne haute")},
        {QStringLiteral("RadioButton6"), QStringLiteral("Linie unten"), QStringLiteral("Line bottom"), QStringLiteral("Ligne basse")},
        {QStringLiteral("RadioButton4"), QStringLiteral("Linie links"), QStringLiteral("Line left"), QStringLiteral("Ligne gauche")},
        {QStringLiteral("RadioButton3"), QStringLiteral("Linie rechts"), QStringLiteral("Line right"), QStringLiteral("Ligne droite")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Stil"), QStringLiteral("Outline"), QStringLiteral("Contour")},
        {QStringLiteral("RadioButton7"), QStringLiteral("Hoch"), QStringLiteral("Raised"), QStringLiteral("Surélevé")},
        {QStringLiteral("RadioButton8"), QStringLiteral("Tief"), QStringLiteral("Lowered"), QStringLiteral("Creusé")},
        {QStringLiteral("GroupBox3"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Vue préliminaire")},
    };
    return table;
}

void TRahmenDlg::Fill(const TRahmen &frame)
{
    // Set directly as well, because setChecked emits toggled only when the button was not already
    // checked.
    Bevel->Shape = frame.Shape;
    Bevel->Style = frame.Style;
    // The tag from FrameTagOfShape, minus one, picks the slot; for example, tag 3 checks the
    // left-line button.
    ShapeButtons[DecorationRules30::FrameTagOfShape(frame.Shape) - 1]->setChecked(true);
    (frame.Style == 1 ? RadioButton7 : RadioButton8)->setChecked(true);
}

void TRahmenDlg::Apply(TRahmen &frame)
{
    // Every value comes from the preview, which the buttons have kept current.
    frame.Shape = Bevel->Shape;
    frame.Style = Bevel->Style;
    frame.update();
}

// --- Area ----------------------------------------------------------------------------------

namespace {
// Serves both as the combo box's first items and as the German column of Items, so both lists
// share one order, the order EntryOfKind and KindOfEntry convert against.
const QStringList kDecorationShapesDe{QStringLiteral("Kreis"),   QStringLiteral("Ellipse"), QStringLiteral("Rechteck"),
                            QStringLiteral("Rechteck, abgerundet"), QStringLiteral("Quadrat"),
                            QStringLiteral("Quadrat, abgerundet")};
} // namespace

TFlaecheDlg::TFlaecheDlg(QWidget *owner) : TElementDlg30<TFlaeche>(owner)
{
    setObjectName(QStringLiteral("TFlaecheDlg"));
    setWindowTitle(QStringLiteral("Fläche"));
    GB_Hint->hide();
    GroupBox1 = Group(QStringLiteral("GroupBox1"), QStringLiteral("Form"), this);
    StyleBox = DropDown(QStringLiteral("StyleBox"), kDecorationShapesDe, GroupBox1);
    (new QVBoxLayout(GroupBox1))->addWidget(StyleBox);
    Body()->addWidget(GroupBox1);
    auto *row = new QHBoxLayout;
    GroupBox2 = Group(QStringLiteral("GroupBox2"), QStringLiteral("Stift"), this);
    auto *pg = new QGridLayout(GroupBox2);
    S_Stift = new TColourSwatch30(QStringLiteral("S_Stift"), GroupBox2);
    Row(pg, QStringLiteral("Label3"), QStringLiteral("Farbe:"), S_Stift);
    // The pen width range is 0 to 20.
    SpinEdit1 = Spin(QStringLiteral("SpinEdit1"), 0, 20, GroupBox2);
    Row(pg, QStringLiteral("Label2"), QStringLiteral("Breite:"), SpinEdit1);
    row->addWidget(GroupBox2);
    GroupBox3 = Group(QStringLiteral("GroupBox3"), QStringLiteral("Füllung"), this);
    auto *fg = new QGridLayout(GroupBox3);
    S_BK = new TColourSwatch30(QStringLiteral("S_BK"), GroupBox3);
    Row(fg, QStringLiteral("Label1"), QStringLiteral("Farbe:"), S_BK);
    // A stretch row under the single colour row keeps that row at the top, beside the taller pen
    // group.
    fg->setRowStretch(fg->rowCount(), 1);
    row->addWidget(GroupBox3);
    Body()->addLayout(row);
    // Items supplies the English and French lists for StyleBox alongside the text table.
    ApplyTexts(Texts(), Items());
}

const TextTable30 &TFlaecheDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TFlaecheDlg"), QStringLiteral("Fläche"), QStringLiteral("Shape"), QStringLiteral("Forme")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Form"), QStringLiteral("Style"), QStringLiteral("Style")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Stift"), QStringLiteral("Pen"), QStringLiteral("Stylo")},
        {QStringLiteral("Label3"), QStringLiteral("Farbe:"), QStringLiteral("Colour"), QStringLiteral("Couleur")},
        {QStringLiteral("Label2"), QStringLiteral("Breite:"), QStringLiteral("Width"), QStringLiteral("Epaisseur")},
        {QStringLiteral("GroupBox3"), QStringLiteral("Füllung"), QStringLiteral("Brush"), QStringLiteral("Pinceau")},
        {QStringLiteral("Label1"), QStringLiteral("Farbe:"), QStringLiteral("Colour"), QStringLiteral("Couleur")},
    };
    return table;
}

const std::vector<ItemsRow30> &TFlaecheDlg::Items()
{
    static const std::vector<ItemsRow30> items{
        {QStringLiteral("StyleBox"), kDecorationShapesDe,
         {QStringLiteral("Circle"), QStringLiteral("Ellipse"), QStringLiteral("Rectangle"), QStringLiteral("Rounded rectangle"),
          QStringLiteral("Square"), QStringLiteral("Rounded square")},
         {QStringLiteral("Cercle"), QStringLiteral("Ellipse"), QStringLiteral("Rectangle"), QStringLiteral("Rectangle arrondi"),
          QStringLiteral("Carré"), QStringLiteral("Carré arrondi")}},
    };
    return items;
}

void TFlaecheDlg::Fill(const TFlaeche &area)
{
    // The combo index is not the kind itself: TFlaeche converts kind to entry here and entry back
    // to kind in Apply.
    StyleBox->setCurrentIndex(TFlaeche::EntryOfKind(area.ShapeKind));
    S_BK->SetColour(area.BrushColor);
    S_Stift->SetColour(area.PenColor);
    SpinEdit1->setValue(area.PenWidth);
}

void TFlaecheDlg::Apply(TFlaeche &area)
{
    area.ShapeKind = TFlaeche::KindOfEntry(StyleBox->currentIndex());
    // The colours come from the swatches, which hold whatever the picker last confirmed.
    area.BrushColor = S_BK->Colour();
    area.PenColor = S_Stift->Colour();
    area.PenWidth = SpinEdit1->value();
    area.update();
}
