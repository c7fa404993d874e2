/*
 * Builds the property dialogs for the counter, the HEX selector and HEX display, the numeric input
 * and the selection list. Each constructor lays out its widgets with the DialogParts30 helpers
 * inside Body(). It then calls ApplyTexts with the dialog's own static table, whose first column
 * matches the object names given to the widgets, and sets a help topic. Fill copies an element's
 * settings into the widgets, and Apply writes them back. Where the element's userEdit flag is set,
 * Apply also puts the element's current reading back to the new start value. TDigitColours30 is a
 * colour pair with a live preview, shared by the HEX dialog and the selection list's.
 */
#include "release3/elements/widgets/inputs/InputDlgs.h"
#include "core/text/Sprachen.h"
#include "frontpanel/ElementGeometry.h"
#include "release3/elements/NumberRule30.h"
#include "release3/elements/displays/DisplayRules30.h"
#include "release3/elements/inputs/InputRules30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

using namespace DialogParts30;


// --- Counter -------------------------------------------------------------------------------

TCountDlg::TCountDlg(QWidget *owner) : TElementDlg30<TCounter>(owner)
{
    setObjectName(QStringLiteral("TCountDlg"));
    setWindowTitle(QStringLiteral("Zähler"));
    auto *row = new QHBoxLayout;
    auto *digits = Group(QStringLiteral("GroupBox1"), QStringLiteral("Stellen"), this);
    // The number of digits the counter shows, limited by the spin box to 1 through 8.
    Stellen = Spin(QStringLiteral("Stellen"), 1, 8, digits);
    (new QVBoxLayout(digits))->addWidget(Stellen);
    row->addWidget(digits);
    auto *start = Group(QStringLiteral("GroupBox3"), QStringLiteral("Default"), this);
    // Any integer the counter keeps; the counter wraps it into its digits
    // when it shows it.
    Stand = Edit(QStringLiteral("Stand"), start);
    (new QVBoxLayout(start))->addWidget(Stand);
    row->addWidget(start);
    Body()->addLayout(row);
    // Comes after every widget exists and carries its name, because each table row is looked up by
    // object name; the row "TCountDlg" names the dialog itself and so gives its title.
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TCountDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TCountDlg"), QStringLiteral("Zähler"), QStringLiteral("Counter"), QStringLiteral("Compteur")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Stellen"), QStringLiteral("Digits"), QStringLiteral("Digits")},
    };
    return table;
}

void TCountDlg::Fill(const TCounter &counter)
{
    Stellen->setValue(counter.CStellen());
    Stand->setText(QString::number(counter.Preset()));
}

void TCountDlg::Apply(TCounter &counter)
{
    counter.SetCStellen(Stellen->value());
    // The digit count is written whatever the start text holds.
    if (const auto start = NumberRule30::Whole(Stand->text()))
        counter.SetPreset(*start);
    // Only with userEdit set does the running count jump to the new start value; otherwise a count
    // of, say, 37 stays while the preset changes.
    if (counter.userEdit)
        counter.SetCZaehlerstand(counter.Preset());
}

// --- Digit colours -------------------------------------------------------------------------

TDigitColours30::TDigitColours30(QWidget *parent) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    // No margins, so the pair sits flush in the host dialog's layout like its other group boxes.
    h->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = Group(QStringLiteral("GroupBox1"), QStringLiteral("Farben"), this);
    auto *g = new QGridLayout(GroupBox1);
    S_Zeichen = new TColourSwatch30(QStringLiteral("S_Zeichen"), GroupBox1);
    Row(g, QStringLiteral("Label1"), QStringLiteral("Zeichenfarbe:"), S_Zeichen);
    S_BK = new TColourSwatch30(QStringLiteral("S_BK"), GroupBox1);
    Row(g, QStringLiteral("Label2"), QStringLiteral("Hintergrund:"), S_BK);
    h->addWidget(GroupBox1);
    GroupBox2 = Group(QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), this);
    L_Vorschau = Label(QStringLiteral("L_Vorschau"), QStringLiteral("8"), GroupBox2);
    L_Vorschau->setAlignment(Qt::AlignCenter);
    // Without this a QLabel draws no background of its own, and the Window colour that ShowPreview
    // sets would never appear.
    L_Vorschau->setAutoFillBackground(true);
    // As wide as the text it previews needs.
    L_Vorschau->setMinimumHeight(48);
    QFont f = L_Vorschau->font();
    f.setPixelSize(32);
    f.setBold(true);
    L_Vorschau->setFont(f);
    (new QVBoxLayout(GroupBox2))->addWidget(L_Vorschau);
    h->addWidget(GroupBox2);
    // Either swatch reporting a change repaints the preview, so the user sees each colour as it is
    // picked.
    for (TColourSwatch30 *s : {S_Zeichen, S_BK})
        connect(s, &TColourSwatch30::ColourChanged, this, [this] { ShowPreview(); });
}

void TDigitColours30::SetColours(TColor digit, TColor background)
{
    // Both swatches are set before the single repaint below, so the preview never shows a
    // half-changed pair.
    S_Zeichen->SetColour(digit);
    S_BK->SetColour(background);
    ShowPreview();
}

void TDigitColours30::ShowPreview()
{
    // The background goes into the Window role and the digit colour into WindowText, the two roles
    // a QLabel paints with.
    QPalette pal = L_Vorschau->palette();
    pal.setColor(QPalette::Window, Colors::ToQColor(S_BK->Colour()));
    pal.setColor(QPalette::WindowText, Colors::ToQColor(S_Zeichen->Colour()));
    L_Vorschau->setPalette(pal);
}

// --- HEX selector and display ----------------------------------------------------------------

THexInputDlg::THexInputDlg(QWidget *owner) : TElementDlg30<TFP_Element>(owner)
{
    setObjectName(QStringLiteral("THexInputDlg"));
    setWindowTitle(QStringLiteral("HEX"));
    // The colour pair spans the dialog's width above the row of default, range and presets.
    Colours = new TDigitColours30(this);
    Body()->addWidget(Colours);
    auto *row = new QHBoxLayout;
    GroupBox3 = Group(QStringLiteral("GroupBox3"), QStringLiteral("Default"), this);
    // Starts at 0 to 15; the lambda on RB09 and Fill narrow the top to 9 for the decimal range.
    Default = Spin(QStringLiteral("Default"), 0, 15, GroupBox3);
    (new QVBoxLayout(GroupBox3))->addWidget(Default);
    row->addWidget(GroupBox3);
    GroupBox4 = Group(QStringLiteral("GroupBox4"), QStringLiteral("Bereich"), this);
    auto *rv = new QVBoxLayout(GroupBox4);
    RB09 = new QRadioButton(QStringLiteral("0...9"), GroupBox4);
    RB09->setObjectName(QStringLiteral("RB09"));
    RB15 = new QRadioButton(QStringLiteral("0...15"), GroupBox4);
    RB15->setObjectName(QStringLiteral("RB15"));
    rv->addWidget(RB09);
    rv->addWidget(RB15);
    // Only RB09 is connected: both buttons share GroupBox4 and so are auto-exclusive, and checking
    // RB15 unchecks RB09, which fires false and raises the maximum back to 15.
    connect(RB09, &QRadioButton::toggled, this, [this](bool decimal) { Default->setMaximum(decimal ? 9 : 15); });
    row->addWidget(GroupBox4);
    GroupBox5 = Group(QStringLiteral("GroupBox5"), QStringLiteral("Vorgaben"), this);
    auto *pg = new QGridLayout(GroupBox5);
    // Makes one preset button at grid cell r, c; the click copies the captured pair into Colours,
    // which repaints the preview.
    const auto preset = [&](const QString &name, const QString &text, TColor digit, TColor background, int r, int c) {
        auto *b = new QPushButton(text, GroupBox5);
        b->setObjectName(name);
        // Keeps Enter from pressing a preset instead of the dialog's default button.
        b->setAutoDefault(false);
        pg->addWidget(b, r, c);
        connect(b, &QPushButton::clicked, this, [this, digit, background] { Colours->SetColours(digit, background); });
        return b;
    };
    // Each look gives a pair whose first is the digit colour and second the background, in the
    // order SetColours takes them.
    const auto red = DisplayRules30::LookColours(DisplayRules30::Look::LEDRed);
    const auto green = DisplayRules30::LookColours(DisplayRules30::Look::LEDGreen);
    const auto light = DisplayRules30::LookColours(DisplayRules30::Look::LCDLight);
    // The HEX selector's LCD is dark digits on the button shadow colour.
    B_LCD = preset(QStringLiteral("B_LCD"), QStringLiteral("L&CD"), 0x000000, 0x80000010, 0, 0);
    B_LCDLight = preset(QStringLiteral("B_LCDLight"), QStringLiteral("LC&D light"), light.first, light.second, 0, 1);
    B_LEDRot = preset(QStringLiteral("B_LEDRot"), QStringLiteral("LED &rot"), red.first, red.second, 1, 0);
    B_LEDGruen = preset(QStringLiteral("B_LEDGruen"), QStringLiteral("LED grü&n"), green.first, green.second, 1, 1);
    row->addWidget(GroupBox5);
    Body()->addLayout(row);
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

const TextTable30 &THexInputDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("THexInputDlg"), QStringLiteral("HEX"), QStringLiteral("HEX Selector"), QStringLiteral("Sélecteur HEX")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Farben"), QStringLiteral("Colours"), QStringLiteral("Couleurs")},
        {QStringLiteral("Label1"), QStringLiteral("Zeichenfarbe:"), QStringLiteral("Digit"), QStringLiteral("Digit")},
        {QStringLiteral("Label2"), QStringLiteral("Hintergrund:"), QStringLiteral("Background"), QStringLiteral("Fond")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Pré-visualisation")},
        {QStringLiteral("GroupBox4"), QStringLiteral("Bereich"), QStringLiteral("Range"), QStringLiteral("Gamme")},
        {QStringLiteral("GroupBox5"), QStringLiteral("Vorgaben"), QStringLiteral("Presets"), QStringLiteral("Pré-réglages")},
        {QStringLiteral("B_LEDRot"), QStringLiteral("LED &rot"), QStringLiteral("LED &red"), QStringLiteral("LED &rouge")},
        {QStringLiteral("B_LEDGruen"), QStringLiteral("LED grü&n"), QStringLiteral("LED &green"), QStringLiteral("LED &verte")},
    };
    return table;
}

void THexInputDlg::Fill(const TFP_Element &element)
{
    // The element's real type picks the dialog's mode; an element that is neither kind leaves the
    // dialog as built.
    if (auto *input = dynamic_cast<const THexInput *>(&element)) {
        (input->DecimalMode ? RB09 : RB15)->setChecked(true);
        // Sets the maximum before the value, so a start value such as 12 is not cut down by a
        // lower maximum. Checking RB15 sends no signal from RB09, so the lambda alone would not
        // set the top.
        Default->setMaximum(input->DecimalMode ? 9 : 15);
        Default->setValue(input->StartValue);
        Colours->SetColours(input->ZeichenFarbe(), input->HintergrundFarbe());
        // Each kind sets its own topic, because the display branch switches to another one.
        SetHelpContext(kHelpContext);
        return;
    }
    if (auto *display = dynamic_cast<const THexDisplay *>(&element)) {
        setWindowTitle(Sprachen::Pick(QStringLiteral("HEX-Display"), QStringLiteral("HEX display"), QStringLiteral("Afficheur HEX")));
        // The HEX display has no start value or range, so only the colours and presets stay.
        GroupBox3->hide();
        GroupBox4->hide();
        Colours->SetColours(display->ZeichenFarbe(), display->HintergrundFarbe());
        SetHelpContext(kDisplayHelpContext);
    }
}

void THexInputDlg::Apply(TFP_Element &element)
{
    if (auto *input = dynamic_cast<THexInput *>(&element)) {
        input->DecimalMode = RB09->isChecked();
        input->SetZeichenFarbe(Colours->S_Zeichen->Colour());
        input->SetHintergrundFarbe(Colours->S_BK->Colour());
        input->StartValue = Default->value();
        // With userEdit set, the reading first becomes the new start value.
        if (input->userEdit)
            input->SetStand(input->StartValue);
        // The reading, whether reset or kept, then goes through SelectorReading with the chosen
        // mode, so a change of range also reaches a reading that was not reset.
        input->SetStand(InputRules30::SelectorReading(input->DecimalMode, input->Stand()));
    } else if (auto *display = dynamic_cast<THexDisplay *>(&element)) {
        display->SetZeichenFarbe(Colours->S_Zeichen->Colour());
        display->SetHintergrundFarbe(Colours->S_BK->Colour());
    }
    // Repaints the element with its new colours; it runs for every element type passed in.
    element.update();
}

// --- Numeric input -------------------------------------------------------------------------

TNumEingabe_Dlg::TNumEingabe_Dlg(QWidget *owner) : TElementDlg30<TNumEingabe>(owner)
{
    setObjectName(QStringLiteral("TNumEingabe_Dlg"));
    setWindowTitle(QStringLiteral("Numerische Eingabe"));
    // Gives the base dialog's buttons the names that this table's OKBtn and CancelBtn rows look
    // up, so they get their texts in the chosen language.
    Button1->setObjectName(QStringLiteral("OKBtn"));
    Button2->setObjectName(QStringLiteral("CancelBtn"));
    auto *start = Group(QStringLiteral("GroupBox1"), QStringLiteral("Defaultwert"), this);
    E_Default = Edit(QStringLiteral("E_Default"), start);
    (new QVBoxLayout(start))->addWidget(E_Default);
    Body()->addWidget(start);
    auto *row = new QHBoxLayout;
    auto *colours = Group(QStringLiteral("GroupBox2"), QStringLiteral("Farben"), this);
    auto *g = new QGridLayout(colours);
    P_BK = new TColourSwatch30(QStringLiteral("P_BK"), colours);
    Row(g, QStringLiteral("Label1"), QStringLiteral("Hintergrund:"), P_BK);
    P_Font = new TColourSwatch30(QStringLiteral("P_Font"), colours);
    Row(g, QStringLiteral("Label2"), QStringLiteral("Text:"), P_Font);
    row->addWidget(colours);
    auto *preview = Group(QStringLiteral("GroupBox3"), QStringLiteral("Vorschau"), this);
    E_Vorschau = Edit(QStringLiteral("E_Vorschau"), preview);
    // A fixed sample number, read-only because it only shows the two colours.
    E_Vorschau->setText(QStringLiteral("1.475"));
    E_Vorschau->setReadOnly(true);
    (new QVBoxLayout(preview))->addWidget(E_Vorschau);
    row->addWidget(preview);
    Body()->addLayout(row);
    for (TColourSwatch30 *s : {P_BK, P_Font})
        connect(s, &TColourSwatch30::ColourChanged, this, [this] { ShowPreview(); });
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TNumEingabe_Dlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TNumEingabe_Dlg"), QStringLiteral("Numerische Eingabe"), QStringLiteral("Numeric input"),
         QStringLiteral("Entrée numerique")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Defaultwert"), QStringLiteral("Default value"), QStringLiteral("Valeur par défaut")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Farben"), QStringLiteral("Colours"), QStringLiteral("Couleurs")},
        {QStringLiteral("Label1"), QStringLiteral("Hintergrund:"), QStringLiteral("Background:"), QStringLiteral("Fond:")},
        {QStringLiteral("Label2"), QStringLiteral("Text:"), QStringLiteral("Text:"), QStringLiteral("Texte:")},
        {QStringLiteral("GroupBox3"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Vue préliminaire")},
        {QStringLiteral("OKBtn"), QStringLiteral("&OK"), QStringLiteral("&OK"), QStringLiteral("&OK")},
        {QStringLiteral("CancelBtn"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

void TNumEingabe_Dlg::Fill(const TNumEingabe &input)
{
    // The default is shown in the same text form that TextToFloat reads back in Apply.
    E_Default->setText(ElementText::FloatToText(input.Vorgabe));
    P_BK->SetColour(input.HintergrundFarbe());
    P_Font->SetColour(input.TextColor);
    ShowPreview();
}

void TNumEingabe_Dlg::ShowPreview()
{
    QPalette pal = E_Vorschau->palette();
    // A QLineEdit paints its field with the Base role and its text with Text, unlike the label
    // preview's Window and WindowText.
    pal.setColor(QPalette::Base, Colors::ToQColor(P_BK->Colour()));
    pal.setColor(QPalette::Text, Colors::ToQColor(P_Font->Colour()));
    E_Vorschau->setPalette(pal);
}

void TNumEingabe_Dlg::Apply(TNumEingabe &input)
{
    input.Vorgabe = double(ElementText::TextToFloat(E_Default->text()));
    input.TextColor = P_Font->Colour();
    input.SetHintergrundFarbe(P_BK->Colour());
    // Only with userEdit set does the input's field show the new default, formatted by NumberText;
    // otherwise the user's current number stays.
    if (input.userEdit)
        input.Edit()->setText(TNumEingabe::NumberText(input.Vorgabe));
    // Pushes the stored colours onto the input's widget; setting the fields alone does not repaint
    // it.
    input.ApplyColors();
}

// --- Selection list ------------------------------------------------------------------------

TAuswahlListDlg::TAuswahlListDlg(QWidget *owner) : TElementDlg30<TAuswahlliste>(owner)
{
    setObjectName(QStringLiteral("TAuswahlListDlg"));
    setWindowTitle(QStringLiteral("Auswahlliste"));
    auto *row = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    Colours = new TDigitColours30(this);
    left->addWidget(Colours);
    auto *start = Group(QStringLiteral("GroupBox3"), QStringLiteral("Default"), this);
    Default = Spin(QStringLiteral("Default"), 0, 15, start);
    (new QVBoxLayout(start))->addWidget(Default);
    left->addWidget(start);
    left->addStretch(1);
    row->addLayout(left);
    // kRows rows of two columns: the row number, then that entry's text.
    Grid = new QTableWidget(kRows, 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->verticalHeader()->hide();
    Grid->setHorizontalHeaderLabels({QStringLiteral("D"), QStringLiteral("Text")});
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(0, 30);
    Grid->setMinimumSize(220, 300);
    for (int r = 0; r < kRows; ++r) {
        auto *number = new QTableWidgetItem(QString::number(r));
        // Only enabled, so the number cells can be neither selected nor edited.
        number->setFlags(Qt::ItemIsEnabled);
        Grid->setItem(r, 0, number);
        Grid->setItem(r, 1, new QTableWidgetItem);
    }
    row->addWidget(Grid, 1);
    Body()->addLayout(row);
    ApplyTexts(Texts());
    // The table has no row for the column header, so its text is picked by language here, after
    // ApplyTexts.
    Grid->horizontalHeaderItem(1)->setText(Sprachen::Pick(QStringLiteral("Text"), QStringLiteral("Text"), QStringLiteral("Texte")));
    SetHelpContext(kHelpContext);
}

const TextTable30 &TAuswahlListDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TAuswahlListDlg"), QStringLiteral("Auswahlliste"), QStringLiteral("Selection"), QStringLiteral("Sélection")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Farben"), QStringLiteral("Colours"), QStringLiteral("Couleurs")},
        {QStringLiteral("Label1"), QStringLiteral("Zeichenfarbe:"), QStringLiteral("Text:"), QStringLiteral("Texte:")},
        {QStringLiteral("Label2"), QStringLiteral("Hintergrund:"), QStringLiteral("Background:"), QStringLiteral("Fond:")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Vue préliminaire")},
    };
    return table;
}

void TAuswahlListDlg::Fill(const TAuswahlliste &list)
{
    Colours->SetColours(list.ZeichenFarbe(), list.HintergrundFarbe());
    Default->setValue(list.Vorgabe);
    const QStringList entries = list.Entries();
    for (int r = 0; r < kRows; ++r)
        Grid->item(r, 1)->setText(r < entries.size() ? entries[r] : QString());
    // This dialog offers no run-time editing switch.
    cb_Editierbar->hide();
}

void TAuswahlListDlg::Apply(TAuswahlliste &list)
{
    // All kRows texts, blank ones included, are collected in row order; EntriesOfRows decides
    // which of them become entries.
    QStringList rows;
    for (int r = 0; r < kRows; ++r)
        rows << Grid->item(r, 1)->text();
    list.SetEntries(InputRules30::EntriesOfRows(rows));
    list.SetZeichenFarbe(Colours->S_Zeichen->Colour());
    list.SetHintergrundFarbe(Colours->S_BK->Colour());
    // The default is written after the entries, so SetStartState below sees both the new list and
    // the new default.
    list.Vorgabe = Default->value();
    // Selects the default entry and takes it as the current one (none beyond the entries).
    list.SetStartState();
}
