/*
 * A dialog base shared by the LED bar and the light bar, with a subclass for each. The base builds
 * four pages (colours, options, direction, range) and holds the edited zone limits and colours in
 * m_limits and m_colours; the scroll bars and colour buttons change those and redraw the colour
 * strip through DoShapes. FillZones loads the shared settings from an element, and ApplyZones,
 * Mode, Orientation and Range read them back, so a subclass's Fill and Apply call these and add
 * their own fields; nothing reaches the element before Apply.
 */
#include "release3/elements/widgets/bars/BarDlgs.h"
#include "frontpanel/ElementGeometry.h"
#include "props/PropPickers.h"
#include "release3/elements/NumberRule30.h"
#include "release3/elements/leds/LedRules30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace DialogParts30;

namespace {
// The strip is 160 pixels wide, the scale StripWidths assumes, and this tall.
constexpr int kStripHeight = 16;
}

TBarDlgBase30::TBarDlgBase30(QWidget *owner, bool ledBar) : TElementDlgBase30(owner)
{
    // Colours: the three limits, the strip, the four colour buttons.
    QWidget *colours = AddPage(QStringLiteral("TS_Farben"), QStringLiteral("Farben"));
    auto *cg = new QGridLayout(colours);
    // One row per limit: 0% label, scroll bar over 0 .. 100, 100% label and the "> n%" label; the
    // lambda takes i by value so each bar moves its own limit.
    for (int i = 0; i < 3; ++i) {
        auto *bar = new QScrollBar(Qt::Horizontal, colours);
        bar->setObjectName(QStringLiteral("ScrollBar%1").arg(i + 1));
        bar->setRange(0, 100);
        bar->setMinimumWidth(160);
        // ScrollBars and Proz are indexed like m_limits.
        ScrollBars[size_t(i)] = bar;
        Proz[size_t(i)] = Label(QStringLiteral("Proz%1").arg(i + 1), QString(), colours);
        cg->addWidget(Label(QStringLiteral("Null%1").arg(i + 1), QStringLiteral("0%"), colours), i, 0);
        cg->addWidget(bar, i, 1);
        cg->addWidget(Label(QStringLiteral("Hundert%1").arg(i + 1), QStringLiteral("100%"), colours), i, 2);
        cg->addWidget(Proz[size_t(i)], i, 3);
        // valueChanged also fires on setValue from code, which is why MoveLimit blocks signals
        // while it writes the bars back.
        connect(bar, &QScrollBar::valueChanged, this, [this, i](int position) { MoveLimit(i, position); });
    }
    auto *strip = new QWidget(colours);
    strip->setFixedSize(160, kStripHeight);
    // Pieces in the order basic colour, colour 1, 2, 3, the order of m_colours and of the widths.
    static const char *const kStripNames[4] = {"Shape1", "Shape2", "Shape3", "Shape7"};
    for (size_t i = 0; i < Strip.size(); ++i) {
        Strip[i] = new QWidget(strip);
        Strip[i]->setObjectName(QString::fromLatin1(kStripNames[i]));
        Strip[i]->setAutoFillBackground(true);
    }
    cg->addWidget(strip, 3, 1);
    auto *buttons = new QHBoxLayout;
    // Button i edits m_colours[i], so BitBtn4 is the basic colour, BitBtn1 colour 1, BitBtn3
    // colour 2 and BitBtn2 colour 3, as the Texts rows also have it.
    static const char *const kButtonNames[4] = {"BitBtn4", "BitBtn1", "BitBtn3", "BitBtn2"};
    static const char *const kButtonTexts[4] = {"Grundfarbe", "Farbe1", "Farbe2", "Farbe3"};
    for (size_t i = 0; i < ColourButtons.size(); ++i) {
        auto *b = new QPushButton(QString::fromLatin1(kButtonTexts[i]), colours);
        b->setObjectName(QString::fromLatin1(kButtonNames[i]));
        // Keeps a focused colour button from becoming the dialog's default button for Enter.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        ColourButtons[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] {
            // The picker starts from the current colour; the strip is redrawn straight after.
            m_colours[i] = PropPickers::PickColor(m_colours[i]);
            DoShapes();
        });
    }
    cg->addLayout(buttons, 4, 0, 1, 4);
    cg->setRowStretch(5, 1);

    // Options: bar or dot, peak hold, slowness, the hint.
    QWidget *options = AddPage(QStringLiteral("TS_Optionen"), QStringLiteral("Optionen"));
    auto *ov = new QVBoxLayout(options);
    auto *row = new QHBoxLayout;
    auto *mode = Group(QStringLiteral("GroupBox2"), QStringLiteral("Darstellungsart"), options);
    auto *mv = new QVBoxLayout(mode);
    BalkenKnopf = Radio(QStringLiteral("BalkenKnopf"), QStringLiteral("&Leuchtbalken"), mode, mv);
    PunktKnopf = Radio(QStringLiteral("PunktKnopf"), ledBar ? QStringLiteral("Leucht&punkt") : QStringLiteral("Leucht&zeiger"),
                       mode, mv);
    // Only the LED bar gets peak hold, usable only while bar mode is checked; toggled hands over
    // the checked state. FillZones tests PeakKnopf before using it.
    if (ledBar) {
        PeakKnopf = new QCheckBox(QStringLiteral("&Peakhold"), mode);
        PeakKnopf->setObjectName(QStringLiteral("PeakKnopf"));
        mv->addWidget(PeakKnopf);
        connect(BalkenKnopf, &QRadioButton::toggled, PeakKnopf, &QCheckBox::setEnabled);
    }
    row->addWidget(mode);
    auto *slowness = Group(QStringLiteral("GroupBox6"), QStringLiteral("Trägheit"), options);
    auto *sg = new QGridLayout(slowness);
    // 0 .. 10 steps, converted from and to milliseconds by BarRules30.
    Attack = Spin(QStringLiteral("Attack"), 0, 10, slowness);
    Row(sg, QStringLiteral("Label6"), QStringLiteral("&Anstiegszeit:"), Attack);
    Decay = Spin(QStringLiteral("Decay"), 0, 10, slowness);
    Row(sg, QStringLiteral("Label7"), QStringLiteral("&Abfallzeit:"), Decay);
    row->addWidget(slowness);
    ov->addLayout(row);
    PlaceHint(ov);
    ov->addStretch(1);

    // Direction (and, for the LED bar, its LEDs).
    LedPage = AddPage(QStringLiteral("TS_LEDs"), ledBar ? QStringLiteral("LED's") : QStringLiteral("Richtung"));
    auto *lh = new QHBoxLayout(LedPage);
    auto *direction = Group(QStringLiteral("Richtung"), QStringLiteral("Richtung"), LedPage);
    auto *dv = new QVBoxLayout(direction);
    // VO, VU, HR, HL in this order are orientations 0 to 3 for FillZones and Orientation.
    VO = Radio(QStringLiteral("VO"), QStringLiteral("&oben"), direction, dv);
    VU = Radio(QStringLiteral("VU"), QStringLiteral("&unten"), direction, dv);
    HR = Radio(QStringLiteral("HR"), QStringLiteral("&rechts"), direction, dv);
    HL = Radio(QStringLiteral("HL"), QStringLiteral("&links"), direction, dv);
    lh->addWidget(direction);

    // Range.
    QWidget *range = AddPage(QStringLiteral("TS_Bereich"), QStringLiteral("Bereich"));
    auto *rg = Group(QStringLiteral("GroupBox4"), QStringLiteral("Messbereich"), range);
    auto *rgl = new QGridLayout(rg);
    E_Von = Edit(QStringLiteral("E_Von"), rg);
    Row(rgl, QStringLiteral("Label1"), QStringLiteral("Min:"), E_Von);
    E_Bis = Edit(QStringLiteral("E_Bis"), rg);
    Row(rgl, QStringLiteral("Label2"), QStringLiteral("Max:"), E_Bis);
    auto *rv = new QVBoxLayout(range);
    rv->addWidget(rg);
    rv->addStretch(1);
}

// Rows keyed by object name with German, English and French text; each subclass adds its own rows
// before applying them.
const TextTable30 &TBarDlgBase30::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TLeuchtbalkenDialog"), QStringLiteral("Leuchtbalken"), QStringLiteral("Luminous row"),
         QStringLiteral("Rampe lumineuse")},
        {QStringLiteral("TS_Farben"), QStringLiteral("Farben"), QStringLiteral("Colours"), QStringLiteral("Couleurs")},
        {QStringLiteral("BitBtn4"), QStringLiteral("Grundfarbe"), QStringLiteral("Basic colour"), QStringLiteral("Col. de base")},
        {QStringLiteral("BitBtn1"), QStringLiteral("Farbe1"), QStringLiteral("Col. 1"), QStringLiteral("Col. 1")},
        {QStringLiteral("BitBtn3"), QStringLiteral("Farbe2"), QStringLiteral("Col. 2"), QStringLiteral("Col. 2")},
        {QStringLiteral("BitBtn2"), QStringLiteral("Farbe3"), QStringLiteral("Col. 3"), QStringLiteral("Col. 3")},
        {QStringLiteral("TS_Optionen"), QStringLiteral("Optionen"), QStringLiteral("Options"), QStringLiteral("Options")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Darstellungsart"), QStringLiteral("Style"), QStringLiteral("Style")},
        {QStringLiteral("BalkenKnopf"), QStringLiteral("&Leuchtbalken"), QStringLiteral("&Beam"), QStringLiteral("&Rampe")},
        {QStringLiteral("PunktKnopf"), QStringLiteral("Leucht&punkt"), QStringLiteral("&Point"), QStringLiteral("&Point")},
        {QStringLiteral("PeakKnopf"), QStringLiteral("&Peakhold"), QStringLiteral("&Peak hold"), QStringLiteral("&Mem. max.")},
        {QStringLiteral("GroupBox6"), QStringLiteral("Trägheit"), QStringLiteral("Slowness"), QStringLiteral("Vitesse")},
        {QStringLiteral("Label6"), QStringLiteral("&Anstiegszeit:"), QStringLiteral("&Ascent"), QStringLiteral("&Montée")},
        {QStringLiteral("Label7"), QStringLiteral("&Abfallzeit:"), QStringLiteral("&Descent"), QStringLiteral("&Descente")},
        {QStringLiteral("Richtung"), QStringLiteral("Richtung"), QStringLiteral("Orientation"), QStringLiteral("Orientation")},
        {QStringLiteral("VO"), QStringLiteral("&oben"), QStringLiteral("Top"), QStringLiteral("Haut")},
        {QStringLiteral("VU"), QStringLiteral("&unten"), QStringLiteral("Bottom"), QStringLiteral("Bas")},
        {QStringLiteral("HR"), QStringLiteral("&rechts"), QStringLiteral("Right"), QStringLiteral("Droite")},
        {QStringLiteral("HL"), QStringLiteral("&links"), QStringLiteral("Left"), QStringLiteral("Gauche")},
        {QStringLiteral("TS_Bereich"), QStringLiteral("Bereich"), QStringLiteral("Range"), QStringLiteral("Gamme")},
        {QStringLiteral("GroupBox4"), QStringLiteral("Messbereich"), QStringLiteral("Range"), QStringLiteral("Gamme")},
    };
    return table;
}

void TBarDlgBase30::FillZones(const LedBarLevels::Zones &zones, int mode, int attack, int decay, int orientation,
                              double von, double bis)
{
    // State is copied in; the element changes only in Apply, so Cancel leaves it as it was.
    m_colours = {zones.colour1, zones.colour2, zones.colour3, zones.colour4};
    m_limits = {zones.limit1, zones.limit2, zones.limit3};
    // m_limits is set first: a setValue that changes a bar fires MoveLimit, which then rewrites
    // all three bars and labels from m_limits.
    for (int i = 2; i >= 0; --i)
        ScrollBars[size_t(i)]->setValue(m_limits[size_t(i)]);
    // Also for bars whose value did not change, where no signal fires.
    for (int i = 0; i < 3; ++i)
        Proz[size_t(i)]->setText(QStringLiteral("> %1%").arg(m_limits[size_t(i)]));
    (mode == 1 ? PunktKnopf : BalkenKnopf)->setChecked(true);
    // Set here too, since toggled fires only on a change and may not fire during Fill.
    if (PeakKnopf)
        PeakKnopf->setEnabled(mode != 1);
    Attack->setValue(BarRules30::StepsOfMilliseconds(attack));
    Decay->setValue(BarRules30::StepsOfMilliseconds(decay));
    (std::array{VO, VU, HR, HL})[size_t(std::clamp(orientation, 0, 3))]->setChecked(true);
    E_Von->setText(ElementText::FloatToText(von));
    E_Bis->setText(ElementText::FloatToText(bis));
    // The colours changed without any signal, so the strip is drawn here.
    DoShapes();
}

// Only limits and colours; the subclasses' Apply write the other settings.
void TBarDlgBase30::ApplyZones(LedBarLevels::Zones &zones) const
{
    zones.colour1 = m_colours[0];
    zones.colour2 = m_colours[1];
    zones.colour3 = m_colours[2];
    zones.colour4 = m_colours[3];
    zones.limit1 = m_limits[0];
    zones.limit2 = m_limits[1];
    zones.limit3 = m_limits[2];
}

int TBarDlgBase30::Mode() const
{
    return PunktKnopf->isChecked() ? 1 : 0;
}

int TBarDlgBase30::Orientation() const
{
    // Falls back to 0 (VO) when none of the other three is checked.
    return VU->isChecked() ? 1 : HR->isChecked() ? 2 : HL->isChecked() ? 3 : 0;
}

// Returns the element's old range unless both fields parse and the check passes: Min 10, Max 5
// keeps the old pair.
std::pair<double, double> TBarDlgBase30::Range(double von, double bis) const
{
    const auto newVon = NumberRule30::Typed(E_Von->text());
    const auto newBis = NumberRule30::Typed(E_Bis->text());
    if (newVon && newBis && BarRules30::RangeAccepted(*newVon, *newBis))
        return {*newVon, *newBis};
    return {von, bis};
}

void TBarDlgBase30::MoveLimit(int which, int position)
{
    // The rules return the whole set, since moving one limit can push the others.
    m_limits = BarRules30::MoveLimit(m_limits, which, position);
    for (int i = 0; i < 3; ++i) {
        // Blocks this bar's valueChanged so writing back a pushed limit does not call MoveLimit
        // again.
        const QSignalBlocker quiet(ScrollBars[size_t(i)]);
        ScrollBars[size_t(i)]->setValue(m_limits[size_t(i)]);
        Proz[size_t(i)]->setText(QStringLiteral("> %1%").arg(m_limits[size_t(i)]));
    }
    DoShapes();
}

void TBarDlgBase30::DoShapes()
{
    // Pieces lie side by side from the left, each as wide as its zone; the Window role is the
    // colour the autofill paints.
    const std::array<int, 4> widths = BarRules30::StripWidths(m_limits);
    int left = 0;
    for (size_t i = 0; i < Strip.size(); ++i) {
        Strip[i]->setGeometry(left, 0, widths[i], kStripHeight);
        QPalette pal = Strip[i]->palette();
        pal.setColor(QPalette::Window, Colors::ToQColor(m_colours[i]));
        Strip[i]->setPalette(pal);
        left += widths[i];
    }
}

// --- LED bar -------------------------------------------------------------------------------

TLedbarDialog::TLedbarDialog(QWidget *owner) : TBarDlgBase30(owner, true)
{
    // Its German caption stands in every language.
    setObjectName(QStringLiteral("TLedbarDialog"));
    setWindowTitle(QStringLiteral("LED-Bar"));
    // Relies on the base having given LedPage a QHBoxLayout.
    auto *leds = static_cast<QHBoxLayout *>(LedPage->layout());
    auto *shape = Group(QStringLiteral("GroupBox5"), QStringLiteral("Form"), LedPage);
    auto *sv = new QVBoxLayout(shape);
    RundKnopf = Radio(QStringLiteral("RundKnopf"), QStringLiteral("&rund"), shape, sv);
    QuerKnopf = Radio(QStringLiteral("QuerKnopf"), QStringLiteral("&quer"), shape, sv);
    HochKnopf = Radio(QStringLiteral("HochKnopf"), QStringLiteral("&hoch"), shape, sv);
    leds->addWidget(shape);
    auto *counts = new QVBoxLayout;
    auto *count = Group(QStringLiteral("GroupBox1"), QStringLiteral("Anzahl"), LedPage);
    // 3 .. 50 LEDs, and LED sizes 10 .. 50 below.
    Anzahl = Spin(QStringLiteral("Anzahl"), 3, 50, count);
    (new QVBoxLayout(count))->addWidget(Anzahl);
    counts->addWidget(count);
    auto *size = Group(QStringLiteral("GroupBox3"), QStringLiteral("Groesse"), LedPage);
    Groesse = Spin(QStringLiteral("Groesse"), 10, 50, size);
    (new QVBoxLayout(size))->addWidget(Groesse);
    counts->addWidget(size);
    leds->addLayout(counts);
    static const TextTable30 own{
        {QStringLiteral("TS_LEDs"), QStringLiteral("LED's"), QStringLiteral("LEDs"), QStringLiteral("Leds")},
        {QStringLiteral("GroupBox5"), QStringLiteral("Form"), QStringLiteral("Shape"), QStringLiteral("Forme")},
        {QStringLiteral("RundKnopf"), QStringLiteral("&rund"), QStringLiteral("Circle"), QStringLiteral("Circle")},
        {QStringLiteral("QuerKnopf"), QStringLiteral("&quer"), QStringLiteral("Horiz."), QStringLiteral("Horiz.")},
        {QStringLiteral("HochKnopf"), QStringLiteral("&hoch"), QStringLiteral("Vert."), QStringLiteral("Vert.")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Anzahl"), QStringLiteral("LEDs"), QStringLiteral("LEDs")},
        {QStringLiteral("GroupBox3"), QStringLiteral("Groesse"), QStringLiteral("Size"), QStringLiteral("Taille")},
    };
    // Base rows with this dialog's own rows added for the LED groups and the page caption.
    ApplyTexts(TextTable30(Texts()).Add(own));
    SetHelpContext(kHelpContext);
}

void TLedbarDialog::Fill(const TLEDBAR &bar)
{
    // On this element mode, count, attack and decay are read through methods.
    FillZones(bar.Zones, bar.LEDModus(), bar.GetLEDAttack(), bar.GetLEDDecay(), bar.LEDOrientation, bar.Von, bar.Bis);
    PeakKnopf->setChecked(bar.GetLEDPeakHold());
    Anzahl->setValue(bar.LEDAnzahl());
    // The LEDs' shape from the first one; their size the one the bar was
    // fitted to.
    const QRect first = bar.LedRect(0);
    // LEDForm 0 is round; otherwise the first LED's width and height tell horizontal from
    // vertical, a square counting as horizontal.
    const LedRules30::Shape s = LedRules30::ShapeOf(bar.LEDForm, first.size());
    // Orientations 0 and 1 (top, bottom) are the vertical bars.
    Groesse->setValue(BarRules30::LedSizeOfBar(s.shape, bar.size(), bar.LEDAnzahl(), bar.LEDAbstand,
                                               bar.LEDOrientation <= 1));
    (s.shape == 0 ? RundKnopf : s.shape == 1 ? QuerKnopf : HochKnopf)->setChecked(true);
}

void TLedbarDialog::Apply(TLEDBAR &bar)
{
    ApplyZones(bar.Zones);
    // LEDForm keeps only round (0) or not (1); horizontal against vertical lives only in the LED
    // rectangles of the fitted size, which Fill reads back.
    const int shape = QuerKnopf->isChecked() ? 1 : HochKnopf->isChecked() ? 2 : 0;
    bar.LEDForm = shape == 0 ? 0 : 1;
    // Count and orientation are set before FittedBar, which reads the count from the bar and the
    // direction from LEDOrientation.
    bar.SetLEDAnzahl(Anzahl->value());
    bar.SetLEDModus(Mode());
    bar.SetLEDPeakHold(PeakKnopf->isChecked());
    bar.SetLEDAttack(BarRules30::MillisecondsOfSteps(Attack->value()));
    bar.SetLEDDecay(BarRules30::MillisecondsOfSteps(Decay->value()));
    bar.LEDOrientation = Orientation();
    // The bar fits itself to its LEDs.
    const QSize fitted = BarRules30::FittedBar(shape, Groesse->value(), bar.LEDAnzahl(), bar.LEDAbstand,
                                               bar.LEDOrientation <= 1);
    // An empty fitted size leaves the bar's size as it was.
    if (!fitted.isEmpty())
        bar.resize(fitted);
    // Both ends are assigned at once from the checked pair.
    std::tie(bar.Von, bar.Bis) = Range(bar.Von, bar.Bis);
    // The present value is set again once range, zones and options have changed.
    bar.SetWert(bar.Wert());
    bar.update();
}

// --- Light bar -----------------------------------------------------------------------------

TLeuchtbalkenDialog::TLeuchtbalkenDialog(QWidget *owner) : TBarDlgBase30(owner, false)
{
    setObjectName(QStringLiteral("TLeuchtbalkenDialog"));
    setWindowTitle(QStringLiteral("Leuchtbalken"));
    static const TextTable30 own{
        {QStringLiteral("TS_LEDs"), QStringLiteral("Richtung"), QStringLiteral("Orientation"), QStringLiteral("Orientation")},
        {QStringLiteral("PunktKnopf"), QStringLiteral("Leucht&zeiger"), QStringLiteral("&Point"), QStringLiteral("&Point")},
    };
    ApplyTexts(TextTable30(Texts()).Add(own));
    SetHelpContext(kHelpContext);
}

void TLeuchtbalkenDialog::Fill(const TLeuchtbalken &bar)
{
    // Here LEDModus is a field and the orientation a method, the other way round from the LED bar.
    FillZones(bar.Zones, bar.LEDModus, bar.GetLEDAttack(), bar.GetLEDDecay(), bar.LEDOrientation(), bar.Von, bar.Bis);
}

void TLeuchtbalkenDialog::Apply(TLeuchtbalken &bar)
{
    // The light bar has no LED page of its own, so its size is not refitted.
    ApplyZones(bar.Zones);
    bar.LEDModus = Mode();
    bar.SetLEDAttack(BarRules30::MillisecondsOfSteps(Attack->value()));
    bar.SetLEDDecay(BarRules30::MillisecondsOfSteps(Decay->value()));
    bar.SetLEDOrientation(Orientation());
    std::tie(bar.Von, bar.Bis) = Range(bar.Von, bar.Bis);
    bar.SetWert(bar.Wert());
    bar.update();
}
