/*
 * Builds the settings dialogs for three recorder-type elements: a y(t) recorder, an x-y recorder
 * and a table. Each constructor lays out its widgets with the shared dialog parts and applies its
 * text table. Fill then copies the element's panel values into the widgets, and Apply writes them
 * back. The two range dialogs share a helper that makes the min, max and unit edits, and both hide
 * the run-time box and the hint. Numbers pass between the edits and doubles through the element
 * text conversions.
 */
#include "release3/elements/widgets/recorders/RecorderDlgs.h"
#include "core/text/Sprachen.h"
#include "frontpanel/ElementGeometry.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "release3/elements/recorders/RecorderRules30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace DialogParts30;

namespace {

// A range's low and high edit with their labels, and the unit's edit (at
// most what the recorder keeps).
struct RangeEdits {
    // The group's three edits, returned so that each dialog can keep them under its own member
    // names.
    QLineEdit *low, *high, *unit;
};
// Lays three labelled rows into a grid owned by the group. The label object names come from the
// caller (Label1–3 for y, Label4–6 for x), so each row matches its dialog's text table. The unit
// edit gets the recorder's unit length as its limit.
RangeEdits AddRangeEdits(QGroupBox *group, const char *lowName, const char *highName, const char *unitName,
                         const char *const labelNames[3])
{
    auto *g = new QGridLayout(group);
    RangeEdits e{Edit(QLatin1String(lowName), group), Edit(QLatin1String(highName), group),
                 Edit(QLatin1String(unitName), group, RecorderRules30::kUnitLength)};
    Row(g, QLatin1String(labelNames[0]), QStringLiteral("Min:"), e.low);
    Row(g, QLatin1String(labelNames[1]), QStringLiteral("Max:"), e.high);
    Row(g, QLatin1String(labelNames[2]), QStringLiteral("Einheit:"), e.unit);
    return e;
}

double Number(const QLineEdit *edit)
{
    // Whatever TextToFloat yields for an empty or unreadable edit is taken as the value.
    return double(ElementText::TextToFloat(edit->text()));
}

void ShowNumber(QLineEdit *edit, double value)
{
    edit->setText(ElementText::FloatToText(value));
}

// Neither range dialog has the run-time box or the hint.
void WithoutRunTimeAndHint(TElementDlgBase30 &dialog)
{
    // Called from each range dialog's constructor and again at the end of each Fill.
    dialog.cb_Editierbar->hide();
    dialog.GB_Hint->hide();
}

} // namespace

// --- Y(t) recorder -------------------------------------------------------------------------

TYRangeDlg::TYRangeDlg(QWidget *owner) : TElementDlg30<TFPGraf>(owner)
{
    setObjectName(QStringLiteral("TYRangeDlg"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    GroupBox1 = Group(QStringLiteral("GroupBox1"), QStringLiteral("Messbereich"), this);
    static const char *const kLabels[3] = {"Label1", "Label2", "Label3"};
    // The edits are named von, bis and Einheit; their labels are Label1 to Label3.
    const RangeEdits range = AddRangeEdits(GroupBox1, "von", "bis", "Einheit", kLabels);
    von = range.low;
    bis = range.high;
    Einheit = range.unit;
    Body()->addWidget(GroupBox1);
    GB_Timebase = Group(QStringLiteral("GB_Timebase"), QStringLiteral("Zeitbasis"), this);
    auto *tg = new QGridLayout(GB_Timebase);
    // The time base items come from the recorder rules; their index is what the view stores as
    // TimebaseIndex.
    CB_Timebase = DropDown(QStringLiteral("CB_Timebase"), RecorderRules30::TimebaseItems(), GB_Timebase);
    CB_Timebase->setMaxVisibleItems(20);
    tg->addWidget(CB_Timebase, 0, 0, 1, 2);
    TimeLabel = Label(QStringLiteral("TimeLabel"), QString(), GB_Timebase);
    Row(tg, QStringLiteral("Label4"), QStringLiteral("Aufzeichnungsdauer"), TimeLabel);
    Body()->addWidget(GB_Timebase);
    CB_SoftScroll = new QCheckBox(QStringLiteral("&Soft-Scrolling"), this);
    CB_SoftScroll->setObjectName(QStringLiteral("CB_SoftScroll"));
    Body()->addWidget(CB_SoftScroll);
    WithoutRunTimeAndHint(*this);
    // Changing the time base updates the recording time text at once, before anything is applied.
    connect(CB_Timebase, &QComboBox::currentIndexChanged, this, [this] { ShowRecordingTime(); });
    ApplyTexts(Texts());
}

// Label1 and Label2 have no row here; Label4 titles the recording time.
const TextTable30 &TYRangeDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TYRangeDlg"), QStringLiteral("Einstellungen"), QStringLiteral("Settings"), QStringLiteral("Réglages")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Messbereich"), QStringLiteral("Range"), QStringLiteral("Gamme")},
        {QStringLiteral("Label3"), QStringLiteral("Einheit:"), QStringLiteral("Unit:"), QStringLiteral("Unité:")},
        {QStringLiteral("GB_Timebase"), QStringLiteral("Zeitbasis"), QStringLiteral("Timebase"), QStringLiteral("Base de temps")},
        {QStringLiteral("Label4"), QStringLiteral("Aufzeichnungsdauer"), QStringLiteral("recording time"),
         QStringLiteral("Heure d´enregistrement")},
    };
    return table;
}

// Low, high, unit and time base index come from the panel view; soft scrolling comes from its
// graph.
void TYRangeDlg::Fill(const TFPGraf &recorder)
{
    const TFPGrafView &v = recorder.Panel();
    ShowNumber(von, v.Low);
    ShowNumber(bis, v.High);
    Einheit->setText(v.Unit);
    CB_SoftScroll->setChecked(v.Graf()->SoftScrolling);
    // setCurrentIndex signals only when the index actually changes, so the recording time is also
    // refreshed explicitly below.
    CB_Timebase->setCurrentIndex(v.TimebaseIndex);
    WithoutRunTimeAndHint(*this);
    ShowRecordingTime();
}

void TYRangeDlg::ShowRecordingTime()
{
    // The text for the selected index in the current language.
    TimeLabel->setText(RecorderRules30::RecordingTimeText(CB_Timebase->currentIndex(), Sprachen::LanguageIndex()));
}

void TYRangeDlg::Apply(TFPGraf &recorder)
{
    TFPGrafView &v = recorder.Panel();
    TGraf &g = *v.Graf();
    // A new time base goes to the component that feeds the recorder; the
    // same one keeps the recording.
    if (CB_Timebase->currentIndex() != v.TimebaseIndex) {
        v.TimebaseIndex = CB_Timebase->currentIndex();
        v.ApplyTimebase();
    }
    g.SoftScrolling = CB_SoftScroll->isChecked();
    v.Low = Number(von);
    v.High = Number(bis);
    // The unit passes through StoredUnit before it is kept and shown on the y label.
    v.Unit = RecorderRules30::StoredUnit(Einheit->text());
    g.YUnitLabel()->setText(v.Unit);
    // SetRange takes the y high and low first, then the graph's current x maximum and minimum, so
    // only the y range changes.
    g.SetRange(v.High, v.Low, g.Range().xMax, g.Range().xMin);
    g.RepaintAll();
}

// --- X-y recorder --------------------------------------------------------------------------

TXYDlg::TXYDlg(QWidget *owner) : TElementDlg30<TFPXY>(owner)
{
    setObjectName(QStringLiteral("TXYDlg"));
    setWindowTitle(QStringLiteral("Messbereich"));
    // The y group is GroupBox1 and the x group is GroupBox2; they sit side by side below.
    auto *y = Group(QStringLiteral("GroupBox1"), QStringLiteral("Y-Skale"), this);
    static const char *const kYLabels[3] = {"Label1", "Label2", "Label3"};
    const RangeEdits ys = AddRangeEdits(y, "yvon", "ybis", "yEinheit", kYLabels);
    auto *x = Group(QStringLiteral("GroupBox2"), QStringLiteral("X-Skale"), this);
    static const char *const kXLabels[3] = {"Label4", "Label5", "Label6"};
    // The x edits keep the object names xVon, XBis and xEinheit as they stand; their labels are
    // Label4 to Label6.
    const RangeEdits xs = AddRangeEdits(x, "xVon", "XBis", "xEinheit", kXLabels);
    yvon = ys.low;
    ybis = ys.high;
    yEinheit = ys.unit;
    xVon = xs.low;
    XBis = xs.high;
    xEinheit = xs.unit;
    auto *row = new QHBoxLayout;
    row->addWidget(y);
    row->addWidget(x);
    Body()->addLayout(row);
    WithoutRunTimeAndHint(*this);
    ApplyTexts(Texts());
}

// Label3 and Label6, the two unit labels, share one translation.
const TextTable30 &TXYDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TXYDlg"), QStringLiteral("Messbereich"), QStringLiteral("Range"), QStringLiteral("Gamme")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Y-Skale"), QStringLiteral("Y-Range"), QStringLiteral("Gamme Y")},
        {QStringLiteral("GroupBox2"), QStringLiteral("X-Skale"), QStringLiteral("X-Range"), QStringLiteral("Gamme X")},
        {QStringLiteral("Label3"), QStringLiteral("Einheit:"), QStringLiteral("Unit:"), QStringLiteral("Unité:")},
        {QStringLiteral("Label6"), QStringLiteral("Einheit:"), QStringLiteral("Unit:"), QStringLiteral("Unité:")},
    };
    return table;
}

// The y range is read straight from Low and High, the x range through XLow and XHigh.
void TXYDlg::Fill(const TFPXY &recorder)
{
    const TFPXYView &v = recorder.Panel();
    ShowNumber(yvon, v.Low);
    ShowNumber(ybis, v.High);
    yEinheit->setText(v.Unit);
    ShowNumber(xVon, v.XLow());
    ShowNumber(XBis, v.XHigh());
    xEinheit->setText(v.XUnit);
    WithoutRunTimeAndHint(*this);
}

void TXYDlg::Apply(TFPXY &recorder)
{
    TFPXYView &v = recorder.Panel();
    // Starts from the view's current record, so the fields this dialog does not edit keep their
    // values.
    XyRecorderRecord r = v.ToRecord();
    r.low = Number(yvon);
    r.high = Number(ybis);
    r.unit = RecorderRules30::StoredUnit(yEinheit->text());
    r.xLow = Number(xVon);
    r.xHigh = Number(XBis);
    r.xUnit = RecorderRules30::StoredUnit(xEinheit->text());
    // The units' labels, both ranges and a repaint; then the plot afresh.
    v.ApplyRecord(r);
    v.ResetPlot();
}

// --- Table ---------------------------------------------------------------------------------

TTabDlg::TTabDlg(QWidget *owner) : TElementDlg30<TTabelle>(owner)
{
    setObjectName(QStringLiteral("TTabDlg"));
    setWindowTitle(QStringLiteral("Tabelle"));
    auto *row = new QHBoxLayout;
    auto *colours = Group(QStringLiteral("GroupBox1"), QStringLiteral("Farben"), this);
    auto *cg = new QGridLayout(colours);
    S_Zeichen = new TColourSwatch30(QStringLiteral("S_Zeichen"), colours);
    Row(cg, QStringLiteral("Label1"), QStringLiteral("Zeichenfarbe:"), S_Zeichen);
    S_BK = new TColourSwatch30(QStringLiteral("S_BK"), colours);
    Row(cg, QStringLiteral("Label2"), QStringLiteral("Hintergrund:"), S_BK);
    row->addWidget(colours);
    auto *preview = Group(QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), this);
    // A fixed 2 x 2 read-only preview with stretched columns and no scroll bars; showEvent fills
    // its headers and cells.
    Tab = new QTableWidget(2, 2, preview);
    Tab->setObjectName(QStringLiteral("Tab"));
    Tab->verticalHeader()->hide();
    Tab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tab->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Tab->verticalHeader()->setDefaultSectionSize(22);
    Tab->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tab->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tab->setFixedSize(200, 76);
    (new QVBoxLayout(preview))->addWidget(Tab);
    row->addWidget(preview);
    Body()->addLayout(row);
    auto *headings = Group(QStringLiteral("GroupBox3"), QStringLiteral("Überschriften"), this);
    // The heading grid starts with no rows; showEvent gives it one row per channel.
    SG_Einheiten = new QTableWidget(0, 2, headings);
    SG_Einheiten->setObjectName(QStringLiteral("SG_Einheiten"));
    SG_Einheiten->verticalHeader()->hide();
    SG_Einheiten->horizontalHeader()->hide();
    SG_Einheiten->horizontalHeader()->setStretchLastSection(true);
    SG_Einheiten->setMinimumHeight(120);
    (new QVBoxLayout(headings))->addWidget(SG_Einheiten);
    Body()->addWidget(headings);
    // A colour change in either swatch recolours the preview at once.
    for (TColourSwatch30 *s : {S_Zeichen, S_BK})
        connect(s, &TColourSwatch30::ColourChanged, this, [this] { ShowPreview(); });
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TTabDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TTabDlg"), QStringLiteral("Tabelle"), QStringLiteral("Table"), QStringLiteral("Table")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Farben"), QStringLiteral("Colour"), QStringLiteral("Couleur")},
        {QStringLiteral("Label1"), QStringLiteral("Zeichenfarbe:"), QStringLiteral("Text"), QStringLiteral("Texte")},
        {QStringLiteral("Label2"), QStringLiteral("Hintergrund:"), QStringLiteral("Background"), QStringLiteral("Fond")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Vue préliminaire")},
        {QStringLiteral("GroupBox3"), QStringLiteral("Überschriften"), QStringLiteral("Headlines"), QStringLiteral("En-tête")},
    };
    return table;
}

// Takes both colours and the headings of the first channels. A shorter list is padded with empty
// strings: with 3 channels and headings {A}, m_headings becomes {A, "", ""}.
void TTabDlg::Fill(const TTabelle &table)
{
    const TableRecord r = table.Panel().ToRecord();
    S_Zeichen->SetColour(TColor(r.textColour));
    S_BK->SetColour(TColor(r.backgroundColour));
    m_headings = r.headings.mid(0, r.channels);
    while (m_headings.size() < r.channels)
        m_headings.append(QString());
    ShowPreview();
}

// The grids are filled at each showing rather than in Fill, with the headers in the current
// language.
void TTabDlg::showEvent(QShowEvent *event)
{
    Tab->setHorizontalHeaderLabels({Sprachen::Pick(QStringLiteral("Messwert"), QStringLiteral("Value"), QStringLiteral("Valeur")),
                                    Sprachen::Pick(QStringLiteral("Zeit"), QStringLiteral("Time"), QStringLiteral("Heure"))});
    const char *const cells[2][2] = {{"123.4567", "10:17:34"}, {"123.4567", "10:17:38"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            Tab->setItem(r, c, new QTableWidgetItem(QLatin1String(cells[r][c])));
    // The heading rows, one per channel (the grid's model reports rows
    // only while its signals run, so not while the values are taken in).
    const QString channel = Sprachen::Pick(QStringLiteral("Kanal "), QStringLiteral("Channel "), QStringLiteral("Canal "));
    // One row per entry in m_headings. Column 0 names the channel ("Channel 1", …) and is made
    // read-only; column 1 holds the editable heading.
    SG_Einheiten->setRowCount(int(m_headings.size()));
    for (int c = 0; c < m_headings.size(); ++c) {
        auto *name = new QTableWidgetItem(channel + QString::number(c + 1));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        SG_Einheiten->setItem(c, 0, name);
        SG_Einheiten->setItem(c, 1, new QTableWidgetItem(m_headings[c]));
    }
    // Applies the swatches' colours to the freshly filled preview.
    ShowPreview();
    TElementDlg30<TTabelle>::showEvent(event);
}

void TTabDlg::ShowPreview()
{
    // The palette's base colour is the cells' background and its text colour is their characters.
    QPalette pal = Tab->palette();
    pal.setColor(QPalette::Base, Colors::ToQColor(S_BK->Colour()));
    pal.setColor(QPalette::Text, Colors::ToQColor(S_Zeichen->Colour()));
    Tab->setPalette(pal);
}

// Only the text colour and the headings go into the record; the background goes to the table
// through SetHintergrundFarbe after the record is applied.
void TTabDlg::Apply(TTabelle &table)
{
    TTabelleView &v = table.Panel();
    TableRecord r = v.ToRecord();
    r.textColour = int32_t(S_Zeichen->Colour());
    // Bounded by the channel count, the grid's rows and the record's heading list, so any heading
    // beyond one of them keeps its value; a missing item is skipped.
    for (int c = 0; c < r.channels && c < SG_Einheiten->rowCount() && c < r.headings.size(); ++c)
        if (const QTableWidgetItem *heading = SG_Einheiten->item(c, 1))
            r.headings[c] = heading->text();
    v.ApplyRecord(r);
    table.SetHintergrundFarbe(S_BK->Colour());
}
