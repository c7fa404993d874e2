/*
 * Builds the four-page meter dialog and copies movement, scale, colours and meter type between it
 * and a TMeter. End values and type are kept in m_links, m_rechts and m_type; the edit handlers
 * and ShowMeterType update them. The four colour swatches drive a small preview of face, mirror,
 * needle and labels through UpdatePreview, and the preset buttons set all four at once. Fill loads
 * the element and its movement, then shows its type and the preview. Apply writes everything back,
 * refits the size to the type's aspect ratio and has the movement redo its labels and dial.
 */
#include "release3/elements/widgets/meters/MeterDlg.h"
#include "core/paint/Colors.h"
#include "frontpanel/ElementGeometry.h"
#include "release3/elements/NumberRule30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DialogParts30;

namespace {
// Scale entries. The index is the movement's ScaleCharacteristic, which Fill clamps to 0..2, so
// the count and order must match the English and French lists in Items.
const QStringList kScaleDe{QStringLiteral("Skale mit linearer Teilung"), QStringLiteral("Logarithmische Teilung (aufwärts)"),
                           QStringLiteral("Logarithmische Teilung (abwärts)")};

// A plain coloured area of the preview.
QWidget *Shape(const QString &name, QWidget *parent)
{
    // autoFillBackground makes the widget paint its palette's Window colour, which is how Paint
    // colours it.
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    w->setAutoFillBackground(true);
    return w;
}

void Paint(QWidget *w, TColor colour)
{
    // Changes only the Window role of the widget's palette and leaves its other colours.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Colors::ToQColor(colour));
    w->setPalette(pal);
}
} // namespace

TMeterDlg::TMeterDlg(QWidget *owner) : TElementDlg30<TMeter>(owner)
{
    setObjectName(QStringLiteral("TMeterDlg"));
    setWindowTitle(QStringLiteral("Zeigerinstrument"));

    // Movement.
    QWidget *meter = AddPage(QStringLiteral("TS_Messwerk"), QStringLiteral("Messwerk"));
    auto *mg = new QGridLayout(meter);
    // The entry index is the meter's PointerCharacteristic, which Fill clamps to 0..2.
    MeterCombo = DropDown(QStringLiteral("MeterCombo"), CharacteristicItemsDe(), meter);
    mg->addWidget(MeterCombo, 0, 0, 1, 2);
    Titel = Edit(QStringLiteral("Titel"), meter);
    Row(mg, QStringLiteral("Label8"), QStringLiteral("Titel:"), Titel);
    LWert = Edit(QStringLiteral("LWert"), meter);
    Row(mg, QStringLiteral("Label1"), QStringLiteral("Minimum:"), LWert);
    RWert = Edit(QStringLiteral("RWert"), meter);
    Row(mg, QStringLiteral("Label2"), QStringLiteral("Maximum:"), RWert);
    Einheit = Edit(QStringLiteral("Einheit"), meter, 255);
    Row(mg, QStringLiteral("Label3"), QStringLiteral("Einheit:"), Einheit);
    // Inertia runs from 0 to 10.
    Delay = Spin(QStringLiteral("Delay"), 0, 10, meter);
    Row(mg, QStringLiteral("Label9"), QStringLiteral("Trägheit:"), Delay);
    mg->setRowStretch(mg->rowCount(), 1);
    // As on the knob dialog, only text that Typed accepts updates m_links; other text leaves the
    // last accepted value for Apply.
    connect(LWert, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (const auto v = NumberRule30::Typed(t))
            m_links = *v;
    });
    // Same rule for the maximum, into m_rechts.
    connect(RWert, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (const auto v = NumberRule30::Typed(t))
            m_rechts = *v;
    });

    // Scale, with the hint group.
    QWidget *scale = AddPage(QStringLiteral("TS_Skale"), QStringLiteral("Skale"));
    auto *sv = new QVBoxLayout(scale);
    SkaleCombo = DropDown(QStringLiteral("SkaleCombo"), kScaleDe, scale);
    sv->addWidget(SkaleCombo);
    auto *sg = new QGridLayout;
    // Divisions, major-tick spacing and the first major tick each range from 1 to 100.
    STeile = Spin(QStringLiteral("STeile"), 1, 100, scale);
    Row(sg, QStringLiteral("Label4"), QStringLiteral("Skalenteile:"), STeile);
    GrossStrich = Spin(QStringLiteral("GrossStrich"), 1, 100, scale);
    Row(sg, QStringLiteral("Label5"), QStringLiteral("Skalenteile zwichen großen Skalenstrichen:"), GrossStrich);
    GrossStart = Spin(QStringLiteral("GrossStart"), 1, 100, scale);
    Row(sg, QStringLiteral("Label7"), QStringLiteral("Große Skalenstriche  beginnen bei Skalenstrich:"), GrossStart);
    sv->addLayout(sg);
    PlaceHint(sv);
    sv->addStretch(1);

    // Colours: four swatches, three dials, the preview.
    QWidget *colours = AddPage(QStringLiteral("TS_Farben"), QStringLiteral("Farben"));
    auto *ch = new QHBoxLayout(colours);
    auto *cg = new QGridLayout;
    // Adds a swatch with its caption row and redraws the preview whenever its colour changes.
    const auto swatch = [&](const QString &name, const QString &label, const QString &text) {
        auto *s = new TColourSwatch30(name, colours);
        Row(cg, label, text, s);
        connect(s, &TColourSwatch30::ColourChanged, this, [this] { UpdatePreview(); });
        return s;
    };
    CL_Text = swatch(QStringLiteral("CL_Text"), QStringLiteral("Label13"), QStringLiteral("Text"));
    CL_Zeiger = swatch(QStringLiteral("CL_Zeiger"), QStringLiteral("Label14"), QStringLiteral("Zeiger"));
    CL_Spiegel = swatch(QStringLiteral("CL_Spiegel"), QStringLiteral("Label15"), QStringLiteral("Spiegel"));
    CL_Hintergrund = swatch(QStringLiteral("CL_Hintergrund"), QStringLiteral("Label16"), QStringLiteral("Hintergrund"));
    // Adds a preset button on the next grid row across both columns. autoDefault is off, so a
    // focused preset never becomes the button that Enter triggers.
    const auto preset = [&](const QString &name, const QString &text, MeterRules30::Preset p) {
        auto *b = new QPushButton(text, colours);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, p] { UsePreset(p); });
        cg->addWidget(b, cg->rowCount(), 0, 1, 2);
        return b;
    };
    WeissKnopf = preset(QStringLiteral("WeissKnopf"), QStringLiteral("Weiss"), MeterRules30::Preset::White);
    Schwarzknopf = preset(QStringLiteral("Schwarzknopf"), QStringLiteral("Schwarz"), MeterRules30::Preset::Black);
    GelbKnopf = preset(QStringLiteral("GelbKnopf"), QStringLiteral("Gelb"), MeterRules30::Preset::Yellow);
    ch->addLayout(cg);
    // The preview: the face with its mirror and needle, the end labels.
    Shape1 = Shape(QStringLiteral("Shape1"), colours);
    // A 140 by 90 face. The mirror strip, needle and labels are its children, so their geometry is
    // relative to it. The 3-pixel needle at x 69 is centred: (140 - 3) / 2 = 68.5, rounded up to
    // 69.
    Shape1->setFixedSize(140, 90);
    SpiegelShape = Shape(QStringLiteral("SpiegelShape"), Shape1);
    SpiegelShape->setGeometry(20, 50, 100, 6);
    Shape2 = Shape(QStringLiteral("Shape2"), Shape1);
    Shape2->setGeometry(69, 20, 3, 50);
    // Fixed sample end labels 0 and 10; only their colour follows the dialog.
    Label10 = Label(QStringLiteral("Label10"), QStringLiteral("0"), Shape1);
    Label10->setGeometry(10, 20, 30, 16);
    Label11 = Label(QStringLiteral("Label11"), QStringLiteral("10"), Shape1);
    Label11->setGeometry(110, 20, 30, 16);
    Label12 = Label(QStringLiteral("Label12"), QStringLiteral("Vorschau"), Shape1);
    Label12->setGeometry(0, 64, 140, 26);
    Label12->setAlignment(Qt::AlignCenter);
    ch->addWidget(Shape1, 0, Qt::AlignTop);

    // Types (their pictures drawn from meters of each layout).
    QWidget *types = AddPage(QStringLiteral("TS_Typ"), QStringLiteral("Typ"));
    auto *tg = new QGridLayout(types);
    // Object names for the eight type buttons, in the order of meter types 0 to 7, the range
    // ShowMeterType clamps to.
    static const char *const kTypeNames[8] = {"b_Rund", "b_Gerade", "b_GeradeRechts", "b_GeradeLinks",
                                              "b_AchseLinksUnten", "b_AchseRechtsUnten", "b_AchseLinksOben",
                                              "b_AchseRechtsOben"};
    const QList<QImage> pictures = TMeter::TypePictures();
    for (int i = 0; i < 8; ++i) {
        auto *b = new QToolButton(types);
        b->setObjectName(QString::fromLatin1(kTypeNames[i]));
        b->setCheckable(true);
        // A button gets an icon only if TypePictures supplied one at its index; if there are fewer
        // pictures, the remaining buttons stay blank.
        if (i < pictures.size()) {
            b->setIcon(QPixmap::fromImage(pictures[i]));
            b->setIconSize(QSize(56, 40));
        }
        // A click toggles the checkable button, then ShowMeterType re-checks every button, so
        // clicking the type that is already checked leaves it checked.
        connect(b, &QToolButton::clicked, this, [this, i] { ShowMeterType(i); });
        // Two rows of four: i / 4 gives the row and i % 4 the column; for example, type 5 goes to
        // row 1, column 1.
        tg->addWidget(b, i / 4, i % 4);
        // TypeButtons holds the buttons by type index for ShowMeterType and Fill.
        TypeButtons[size_t(i)] = b;
    }

    ApplyTexts(Texts(), Items());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TMeterDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TMeterDlg"), QStringLiteral("Zeigerinstrument"), QStringLiteral("Meter"), QStringLiteral("Vumètre")},
        {QStringLiteral("TS_Messwerk"), QStringLiteral("Messwerk"), QStringLiteral("Meter"), QStringLiteral("Vumètre")},
        {QStringLiteral("TS_Skale"), QStringLiteral("Skale"), QStringLiteral("Scale"), QStringLiteral("Echelle")},
        {QStringLiteral("TS_Farben"), QStringLiteral("Farben"), QStringLiteral("Colour"), QStringLiteral("Couleur")},
        {QStringLiteral("TS_Typ"), QStringLiteral("Typ"), QStringLiteral("Type"), QStringLiteral("Type")},
        {QStringLiteral("Label8"), QStringLiteral("Titel:"), QStringLiteral("Inscription:"), QStringLiteral("Inscription:")},
        {QStringLiteral("Label3"), QStringLiteral("Einheit:"), QStringLiteral("Unit:"), QStringLiteral("Unité:")},
        {QStringLiteral("Label9"), QStringLiteral("Trägheit:"), QStringLiteral("Meter damping:"),
         QStringLiteral("Amortissement vumètre:")},
        {QStringLiteral("Label4"), QStringLiteral("Skalenteile:"), QStringLiteral("Total of divisions:"),
         QStringLiteral("Nombre total de divisions:")},
        {QStringLiteral("Label5"), QStringLiteral("Skalenteile zwichen großen Skalenstrichen:"),
         QStringLiteral("\rSub divisions:"), QStringLiteral("\rSous divisions:")},
        {QStringLiteral("Label7"), QStringLiteral("Große Skalenstriche  beginnen bei Skalenstrich:"),
         QStringLiteral("\rOffset for main divisions:"), QStringLiteral("\rOffset pour divisions principales:")},
        {QStringLiteral("Label14"), QStringLiteral("Zeiger"), QStringLiteral("Needle"), QStringLiteral("Aiguille")},
        {QStringLiteral("Label15"), QStringLiteral("Spiegel"), QStringLiteral("Mirror"), QStringLiteral("Miroir")},
        {QStringLiteral("Label16"), QStringLiteral("Hintergrund"), QStringLiteral("Background"), QStringLiteral("Fond")},
        {QStringLiteral("WeissKnopf"), QStringLiteral("Weiss"), QStringLiteral("&White"), QStringLiteral("&Blanc")},
        {QStringLiteral("Schwarzknopf"), QStringLiteral("Schwarz"), QStringLiteral("&Black"), QStringLiteral("&Noir")},
        {QStringLiteral("GelbKnopf"), QStringLiteral("Gelb"), QStringLiteral("&Yellow"), QStringLiteral("&Jaune")},
        {QStringLiteral("Label12"), QStringLiteral("Vorschau"), QStringLiteral("\rPreview"), QStringLiteral("\rPré-visualisation")},
    };
    return table;
}

const std::vector<ItemsRow30> &TMeterDlg::Items()
{
    static const std::vector<ItemsRow30> items{
        {QStringLiteral("MeterCombo"), CharacteristicItemsDe(),
         {QStringLiteral("Linear characteristic"), QStringLiteral("Logarithmic characteristic (up)"),
          QStringLiteral("Logarithmic characteristic (down)")},
         {QStringLiteral("Caractéristique linéaire"), QStringLiteral("Caractéristique logarithmique (montée)"),
          QStringLiteral("Caractéristique logarithmique (descente)")}},
        {QStringLiteral("SkaleCombo"), kScaleDe,
         {QStringLiteral("Linear reading"), QStringLiteral("Logarithmic scale (up)"), QStringLiteral("Logarithmic scale (down)")},
         {QStringLiteral("Lecture linéaire"), QStringLiteral("Echelle logarithmique (montée)"),
          QStringLiteral("Echelle logarithmique (descente)")}},
    };
    return items;
}

void TMeterDlg::Fill(const TMeter &meter)
{
    // Movement() holds scale, colours and type; minimum, maximum, unit, caption and pointer
    // characteristic come from the meter itself.
    const tmesswerk &m = meter.Movement();
    // Seeded before LWert and RWert get their text, whose textChanged handlers then re-parse it;
    // text that Typed rejects leaves these values in place.
    m_links = meter.MLinks();
    m_rechts = meter.MRechts();
    Einheit->setText(meter.MEinheit());
    Titel->setText(meter.Caption());
    Delay->setValue(m.Inertia);
    STeile->setValue(m.Divisions);
    GrossStrich->setValue(m.MajorStep);
    GrossStart->setValue(m.FirstMajor);
    CL_Text->SetColour(m.ScaleColor);
    CL_Zeiger->SetColour(m.PointerColor);
    CL_Spiegel->SetColour(m.MirrorColor);
    CL_Hintergrund->SetColour(m.DialColor);
    SkaleCombo->setCurrentIndex(std::clamp(m.ScaleCharacteristic, 0, 2));
    MeterCombo->setCurrentIndex(std::clamp(meter.PointerCharacteristic, 0, 2));
    // The type buttons are enabled only when the meter's userEdit is set; m_type is still shown
    // and written back either way.
    for (QToolButton *b : TypeButtons)
        b->setEnabled(meter.userEdit);
    // What the form shows when it opens.
    LWert->setText(ElementText::FloatToText(m_links));
    RWert->setText(ElementText::FloatToText(m_rechts));
    // Clamps the stored type to 0..7 and checks its button.
    ShowMeterType(m.MeterType);
    // Paints the preview from the four loaded colours.
    UpdatePreview();
}

void TMeterDlg::Apply(TMeter &meter)
{
    // Most values go straight into the movement and the meter's fields; minimum, maximum, unit,
    // caption, inertia and the scale counts go through the meter's setters.
    tmesswerk &m = meter.Movement();
    m.MeterType = m_type;
    meter.SetMLinks(m_links);
    meter.SetMRechts(m_rechts);
    meter.SetMEinheit(Einheit->text());
    meter.SetCaption(Titel->text());
    meter.SetMTraegheit(Delay->value());
    meter.SetMSkalenteile(STeile->value());
    meter.SetMGrossSchritt(GrossStrich->value());
    meter.SetMGrossStart(GrossStart->value());
    m.ScaleColor = CL_Text->Colour();
    m.PointerColor = CL_Zeiger->Colour();
    m.MirrorColor = CL_Spiegel->Colour();
    m.DialColor = CL_Hintergrund->Colour();
    m.ScaleCharacteristic = SkaleCombo->currentIndex();
    meter.PointerCharacteristic = MeterCombo->currentIndex();
    // The size is refitted to the aspect ratio MeterRules30 gives for the chosen type, before the
    // labels are laid out and the dial is redone.
    meter.resize(MeterRules30::FitToRatio(meter.size(), MeterRules30::AspectRatio(m_type)));
    m.LayoutLabels();
    m.DialChanged();
    meter.SetMWert(meter.MWert());
    meter.update();
}

void TMeterDlg::ShowMeterType(int type)
{
    // Out-of-range types are clamped, so 9 becomes 7. Exactly one button, the one at m_type, ends
    // up checked.
    m_type = std::clamp(type, 0, 7);
    for (size_t i = 0; i < TypeButtons.size(); ++i)
        TypeButtons[i]->setChecked(int(i) == m_type);
}

void TMeterDlg::UsePreset(MeterRules30::Preset preset)
{
    // All four swatches take the preset's colours, then the preview is repainted once.
    const MeterRules30::Colours c = MeterRules30::PresetColours(preset);
    CL_Text->SetColour(c.text);
    CL_Spiegel->SetColour(c.mirror);
    CL_Zeiger->SetColour(c.needle);
    CL_Hintergrund->SetColour(c.face);
    UpdatePreview();
}

MeterRules30::Colours TMeterDlg::ShownColours() const
{
    // The order is text, mirror, needle, face: the same roles UsePreset reads from a preset.
    return {CL_Text->Colour(), CL_Spiegel->Colour(), CL_Zeiger->Colour(), CL_Hintergrund->Colour()};
}

void TMeterDlg::UpdatePreview()
{
    // Face, needle and mirror take their swatch colours as window backgrounds; the three labels
    // below take the text colour as their foreground.
    Paint(Shape1, CL_Hintergrund->Colour());
    Paint(Shape2, CL_Zeiger->Colour());
    Paint(SpiegelShape, CL_Spiegel->Colour());
    for (QLabel *l : {Label10, Label11, Label12}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Colors::ToQColor(CL_Text->Colour()));
        l->setPalette(pal);
    }
}
