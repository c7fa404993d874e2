/*
 * Builds the settings dialog of the pen plotter element: grid kind and centre lines, colours, axis
 * units, which range labels show, export format and print size in percent. Fill copies the
 * plotter's settings record into the widgets and clamps both drop-down indexes to their item
 * counts. Apply writes every widget back and then clears the drawing. The grid drop-down has its
 * own item lists per language, applied together with the texts.
 */
#include "release3/elements/widgets/recorders/StiftplotterDlg.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace DialogParts30;

namespace {

// Longest unit text the two unit edits accept.
constexpr int kUnitLength = 10;
// Print size in percent runs from 10 to 1000.
constexpr int kMinPrintSize = 10;
constexpr int kMaxPrintSize = 1000;

// The German grid items; Items also uses them as the French list.
const QStringList kGridItemsDe{QStringLiteral("Ohne Raster"), QStringLiteral("Kartesisches Raster"),
                               QStringLiteral("Polares Raster")};
// The same in every language, so the items table has no row for this drop-down.
const QStringList kFormatItems{QStringLiteral("JPEG (*.JPG)"), QStringLiteral("Bitmap (*.BMP)")};

// Makes a named check box and adds it to the given layout in one step.
QCheckBox *Check(const QString &name, const QString &text, QWidget *parent, QLayout *layout)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    layout->addWidget(c);
    return c;
}

} // namespace

TStiftplotterDlg::TStiftplotterDlg(QWidget *owner) : TElementDlg30<TStiftplotter>(owner)
{
    setObjectName(QStringLiteral("TStiftplotterDlg"));
    setWindowTitle(QStringLiteral("Stiftplotter"));
    // Renamed so that the text table's CancelBtn row finds the cancel button.
    Button1->setObjectName(QStringLiteral("OK_Btn"));
    Button2->setObjectName(QStringLiteral("CancelBtn"));
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto *grid = Group(QStringLiteral("GroupBox1"), QStringLiteral("Raster"), this);
    auto *gv = new QVBoxLayout(grid);
    cbRaster = DropDown(QStringLiteral("cbRaster"), kGridItemsDe, grid);
    gv->addWidget(cbRaster);
    cbMitteX = Check(QStringLiteral("cbMitteX"), QStringLiteral("Mittellinie &X"), grid, gv);
    cbMitteY = Check(QStringLiteral("cbMitteY"), QStringLiteral("Mittellinie &Y"), grid, gv);
    cbRasterImVordergrund =
        Check(QStringLiteral("cbRasterImVordergrund"), QStringLiteral("Raster im &Vordergrund"), grid, gv);
    left->addWidget(grid);

    auto *colours = Group(QStringLiteral("GroupBox2"), QStringLiteral("Farben"), this);
    auto *cg = new QGridLayout(colours);
    RasterPanel = new TColourSwatch30(QStringLiteral("RasterPanel"), colours);
    HintergrundPanel = new TColourSwatch30(QStringLiteral("HintergrundPanel"), colours);
    TextPanel = new TColourSwatch30(QStringLiteral("TextPanel"), colours);
    Row(cg, QStringLiteral("Farbe"), QStringLiteral("Raster"), RasterPanel);
    Row(cg, QStringLiteral("Hintergrund"), QStringLiteral("Hintergrund"), HintergrundPanel);
    Row(cg, QStringLiteral("TextL"), QStringLiteral("Text"), TextPanel);
    left->addWidget(colours);

    auto *units = Group(QStringLiteral("GroupBox3"), QStringLiteral("Einheit"), this);
    auto *ug = new QGridLayout(units);
    EinheitXEdit = Edit(QStringLiteral("EinheitXEdit"), units, kUnitLength);
    EinheitYEdit = Edit(QStringLiteral("EinheitYEdit"), units, kUnitLength);
    Row(ug, QStringLiteral("Label2"), QStringLiteral("X:"), EinheitXEdit);
    Row(ug, QStringLiteral("Label3"), QStringLiteral("Y:"), EinheitYEdit);
    left->addWidget(units);

    auto *range = Group(QStringLiteral("GroupBox4"), QStringLiteral("Messbereich anzeigen"), this);
    auto *rg = new QGridLayout(range);
    auto *top = new QVBoxLayout;
    auto *bottom = new QVBoxLayout;
    // cbOben and cbUnten go into the first column (the layout named top), cbLinks and cbRechts
    // into the second.
    cbOben = Check(QStringLiteral("cbOben"), QStringLiteral("&Oben"), range, top);
    cbUnten = Check(QStringLiteral("cbUnten"), QStringLiteral("&Unten"), range, top);
    cbLinks = Check(QStringLiteral("cbLinks"), QStringLiteral("&Links"), range, bottom);
    cbRechts = Check(QStringLiteral("cbRechts"), QStringLiteral("&Rechts"), range, bottom);
    rg->addLayout(top, 0, 0);
    rg->addLayout(bottom, 0, 1);
    right->addWidget(range);

    auto *format = Group(QStringLiteral("GroupBox6"), QStringLiteral("Exportformat"), this);
    cbExportFormat = DropDown(QStringLiteral("cbExportFormat"), kFormatItems, format);
    (new QVBoxLayout(format))->addWidget(cbExportFormat);
    right->addWidget(format);

    auto *print = Group(QStringLiteral("GroupBox7"), QStringLiteral("Druckgröße"), this);
    auto *ph = new QHBoxLayout(print);
    se_Druckgroesse = Spin(QStringLiteral("se_Druckgroesse"), kMinPrintSize, kMaxPrintSize, print);
    // 100% until Fill puts in the stored value.
    se_Druckgroesse->setValue(100);
    ph->addWidget(se_Druckgroesse);
    ph->addWidget(Label(QStringLiteral("Label5"), QStringLiteral("%"), print));
    right->addWidget(print);
    right->addStretch(1);
    Body()->addLayout(columns);
    // Applies the texts and the drop-down items in one call.
    ApplyTexts(Texts(), Items());
}

const TextTable30 &TStiftplotterDlg::Texts()
{
    // The French texts are the German ones.
    const auto row = [](const char *name, const char *de, const char *en) {
        // Rows are built from UTF-8 literals, so umlauts such as in "Druckgröße" come through;
        // Label2, Label3, TextL and Label5 have no row.
        return TextRow30{QLatin1String(name), QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(de)};
    };
    static const TextTable30 table{
        row("TStiftplotterDlg", "Stiftplotter", "Pan plotter"),
        row("GroupBox1", "Raster", "Grid"),
        row("cbMitteX", "Mittellinie &X", "Center line &X"),
        row("cbMitteY", "Mittellinie &Y", "Center line &Y"),
        row("cbRasterImVordergrund", "Raster im &Vordergrund", "Grid in &front"),
        row("GroupBox2", "Farben", "Colours"),
        row("Farbe", "Raster", "Grid"),
        row("Hintergrund", "Hintergrund", "Background"),
        row("GroupBox3", "Einheit", "Units"),
        row("GroupBox4", "Messbereich anzeigen", "Display range"),
        row("cbOben", "&Oben", "&Top"),
        row("cbUnten", "&Unten", "&Bottom"),
        row("cbLinks", "&Links", "&Left"),
        row("cbRechts", "&Rechts", "&Right"),
        row("GB_Hint", "Hinweistext", "Hint"),
        row("GroupBox6", "Exportformat", "Export format"),
        row("GroupBox7", "Druckgröße", "Print size"),
        row("CancelBtn", "&Abbrechen", "&Cancel"),
    };
    return table;
}

const std::vector<ItemsRow30> &TStiftplotterDlg::Items()
{
    // cbRaster's item lists in German, English and French order, the French list being the German
    // one.
    static const std::vector<ItemsRow30> items{
        {QStringLiteral("cbRaster"), kGridItemsDe,
         {QStringLiteral("None"), QStringLiteral("Cartesian"), QStringLiteral("Polar")}, kGridItemsDe},
    };
    return items;
}

void TStiftplotterDlg::Fill(const TStiftplotter &plotter)
{
    const TPlotterRecord &s = plotter.Settings();
    // A stored mode outside 0..2 shows as the nearest item: 5 shows as item 2, -1 as item 0.
    cbRaster->setCurrentIndex(std::clamp(s.gridMode, 0, 2));
    cbMitteX->setChecked(s.centreX);
    cbMitteY->setChecked(s.centreY);
    cbRasterImVordergrund->setChecked(s.gridInFront);
    RasterPanel->SetColour(s.gridColour);
    // The background colour comes from the plotter itself, not from the settings record.
    HintergrundPanel->SetColour(plotter.HintergrundFarbe());
    TextPanel->SetColour(s.textColour);
    EinheitXEdit->setText(s.unitX);
    EinheitYEdit->setText(s.unitY);
    cbOben->setChecked(s.showTop);
    cbUnten->setChecked(s.showBottom);
    cbLinks->setChecked(s.showLeft);
    cbRechts->setChecked(s.showRight);
    cbExportFormat->setCurrentIndex(std::clamp(s.exportFormat, 0, 1));
    // The spin box keeps the value within 10..1000, so a stored 5 shows as 10.
    se_Druckgroesse->setValue(s.printSizePercent);
}

void TStiftplotterDlg::Apply(TStiftplotter &plotter)
{
    TPlotterRecord &s = plotter.Settings();
    // Both indexes go back unchanged, as the drop-downs hold them.
    s.gridMode = cbRaster->currentIndex();
    s.centreX = cbMitteX->isChecked();
    s.centreY = cbMitteY->isChecked();
    s.unitX = EinheitXEdit->text();
    s.unitY = EinheitYEdit->text();
    s.gridColour = RasterPanel->Colour();
    // The background goes through the plotter's setter, the counterpart of where Fill read it.
    plotter.SetHintergrundFarbe(HintergrundPanel->Colour());
    s.textColour = TextPanel->Colour();
    s.showLeft = cbLinks->isChecked();
    s.showRight = cbRechts->isChecked();
    s.showTop = cbOben->isChecked();
    s.showBottom = cbUnten->isChecked();
    s.gridInFront = cbRasterImVordergrund->isChecked();
    s.exportFormat = cbExportFormat->currentIndex();
    s.printSizePercent = se_Druckgroesse->value();
    // A new drawing with the new grid and colours, also when nothing changed.
    plotter.ClearDrawing();
}
