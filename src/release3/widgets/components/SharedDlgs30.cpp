/*
 * Builds the property forms that several components share, each a column of captioned groups from
 * the Form30 helpers ending in OK and Cancel, with its captions in three languages given to
 * ApplyTexts keyed by object name. Fill copies a component's values into the widgets and Apply
 * writes them back. The input-count and fixed-value forms serve more than one component kind and
 * branch by dynamic_cast. The fixed-value and monoflop forms remember what Fill showed, so an
 * untouched field leaves the stored value exact; Apply must therefore follow a Fill on the same
 * form.
 */
#include "release3/widgets/components/SharedDlgs30.h"
#include "core/text/Sprachen.h"
#include "frontpanel/ElementGeometry.h"
#include "core/text/HexDigits.h"
#include "release3/devices/DeviceRules30.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Appends a line edit to a group that must already have a layout; the order of the calls is the
// order of the fields on screen.
QLineEdit *EditIn(QGroupBox *group, const char *name)
{
    auto *edit = new QLineEdit(group);
    edit->setObjectName(QString::fromLatin1(name));
    group->layout()->addWidget(edit);
    return edit;
}

// The combo's index is the channel setting itself: Fill selects GetChannelSetting() and Apply
// hands currentIndex() to SetChannels, so the list must stay in step with
// TBTChannelComponent::ChannelItems().
QComboBox *ChannelList(QGroupBox *group)
{
    auto *list = new QComboBox(group);
    list->setObjectName(QStringLiteral("cbInputs"));
    list->addItems(TBTChannelComponent::ChannelItems());
    group->layout()->addWidget(list);
    return list;
}

// One text row for both the input-count and the channel forms; its name serves as their object
// name and its German text as their starting title.
const TextRow30 kProperties{QStringLiteral("Eigenschaften"), QStringLiteral("Eigenschaften"), QStringLiteral("Properties"),
                            QStringLiteral("Propriétés")};

// The time constant's step.
constexpr double kMonoStep = 0.05;

} // namespace

// --- Input count --------------------------------------------------------------------------

TE_Anz_dlg::TE_Anz_dlg()
{
    setObjectName(kProperties.name);
    setWindowTitle(kProperties.de);
    QVBoxLayout *column = Form30::Column(*this);
    // The spin box starts with the usual bounds, 2 .. 16; Fill lowers the minimum for a DDE
    // server.
    EingangsAnz = Form30::Spin(Form30::Group(*this, column, "GroupBox1", QStringLiteral("Eingänge")), "EingangsAnz", kMinimum, 16);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{kProperties, {QStringLiteral("GroupBox1"), QStringLiteral("Eingänge"), QStringLiteral("Inputs"),
                                         QStringLiteral("Entrées")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(0);
}

void TE_Anz_dlg::Fill(const TIOBauteil &c)
{
    // The minimum is set before the value, so a DDE server with one input shows 1 instead of being
    // held at the usual lower bound of 2.
    EingangsAnz->setMinimum(dynamic_cast<const TBT_DDE_Server *>(&c) ? 1 : kMinimum);
    EingangsAnz->setValue(c.InputCount);
}

void TE_Anz_dlg::Apply(TIOBauteil &c)
{
    // An unchanged count never reaches SetInputCount.
    if (EingangsAnz->value() != c.InputCount)
        c.SetInputCount(EingangsAnz->value());
    // A DDE server's items are cleared and then created anew on every OK, even when the count is
    // unchanged.
    if (auto *server = dynamic_cast<TBT_DDE_Server *>(&c)) {
        server->ClearItems();
        server->CreateItems();
    }
}

// Puts the usual lower bound back once an edit ends.
void TE_Anz_dlg::AfterEdit() { EingangsAnz->setMinimum(kMinimum); }

// --- Channels -----------------------------------------------------------------------------

TAnalogMux_dlg::TAnalogMux_dlg()
{
    setObjectName(kProperties.name);
    setWindowTitle(kProperties.de);
    QVBoxLayout *column = Form30::Column(*this);
    cbInputs = ChannelList(Form30::Group(*this, column, "GroupBox1", QStringLiteral("Kanäle")));
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{kProperties, {QStringLiteral("GroupBox1"), QStringLiteral("Kanäle"), QStringLiteral("Channels"),
                                         QStringLiteral("Canaux")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18455);
}

void TAnalogMux_dlg::Fill(const TBTChannelComponent &c) { cbInputs->setCurrentIndex(c.GetChannelSetting()); }
void TAnalogMux_dlg::Apply(TBTChannelComponent &c) { c.SetChannels(cbInputs->currentIndex()); }

// --- Address decoder ----------------------------------------------------------------------

TAdec_dlg::TAdec_dlg()
{
    setObjectName(QStringLiteral("Adec_dlg"));
    setWindowTitle(QStringLiteral("Adressdekoder"));
    QVBoxLayout *column = Form30::Column(*this);
    cbInputs = ChannelList(Form30::Group(*this, column, "GroupBox1", QStringLiteral("Eingänge")));
    QGroupBox *range = Form30::Group(*this, column, "GroupBox2", QStringLiteral("Adressbereich (HEX)"));
    auto *from = new QLabel(QStringLiteral("von"), range);
    from->setObjectName(QStringLiteral("Label1"));
    range->layout()->addWidget(from);
    // Any text, read back as a hexadecimal word (the component's reading).
    VonEdit = EditIn(range, "VonEdit");
    auto *to = new QLabel(QStringLiteral("bis"), range);
    to->setObjectName(QStringLiteral("Label2"));
    range->layout()->addWidget(to);
    BisEdit = EditIn(range, "BisEdit");
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("Adec_dlg"), QStringLiteral("Adressdekoder"), QStringLiteral("Address decoder"),
                            QStringLiteral("Décodeur d´adresses")},
                           {QStringLiteral("GroupBox1"), QStringLiteral("Eingänge"), QStringLiteral("Inputs"),
                            QStringLiteral("Entrées")},
                           {QStringLiteral("GroupBox2"), QStringLiteral("Adressbereich (HEX)"),
                            QStringLiteral("Address range (HEX)"), QStringLiteral("Plage d´adresses (HEX)")},
                           {QStringLiteral("Label1"), QStringLiteral("von"), QStringLiteral("from"), QStringLiteral("depuis")},
                           {QStringLiteral("Label2"), QStringLiteral("bis"), QStringLiteral("to"), QStringLiteral("à")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18365);
}

void TAdec_dlg::Fill(const TBTAdressdekoder &c)
{
    cbInputs->setCurrentIndex(c.GetChannelSetting());
    // The fields hold a word: OK takes the last four digits of a wider
    // number anyway.
    VonEdit->setText(DeviceRules30::AddressText(uint32_t(c.Lower) & 0xFFFF, 4));
    // Both bounds are cut to their low sixteen bits before formatting, so an Upper of 0x12345 is
    // shown from 0x2345.
    BisEdit->setText(DeviceRules30::AddressText(uint32_t(c.Upper) & 0xFFFF, 4));
}

void TAdec_dlg::Apply(TBTAdressdekoder &c)
{
    // The channel index and both bounds are stored on every OK, whether or not their fields were
    // touched.
    c.SetChannels(cbInputs->currentIndex());
    c.Lower = HexDigits::Word(VonEdit->text());
    c.Upper = HexDigits::Word(BisEdit->text());
}

// --- Fixed value and threshold ------------------------------------------------------------

TFestwertDlg::TFestwertDlg()
{
    // No title and no help context here: Fill sets the title for each component kind, and the
    // value field is the only control above the buttons.
    setObjectName(QStringLiteral("FestwertDlg"));
    QVBoxLayout *column = Form30::Column(*this);
    Wert = new QLineEdit(this);
    Wert->setObjectName(QStringLiteral("Wert"));
    column->addWidget(Wert);
    Form30::OkCancel(*this, column);
    ApplyTexts(Texts30::CommonButtons());
}

void TFestwertDlg::Fill(const TIOBauteil &c)
{
    // One form object serves both kinds, so the title is picked anew on each Fill.
    const bool trigger = dynamic_cast<const TBTTrigger *>(&c) != nullptr;
    setWindowTitle(trigger ? Sprachen::Pick(QStringLiteral("Triggergrenze"), QStringLiteral("Treshold"), QStringLiteral("Seuil"))
                           : Sprachen::Pick(QStringLiteral("Festwert"), QStringLiteral("Fixed value"), QStringLiteral("Valeur fixe")));
    // A TBTFest is checked first; for any other kind of component the field keeps its previous
    // text.
    if (const auto *fixed = dynamic_cast<const TBTFest *>(&c))
        Wert->setText(ElementText::FloatToText(fixed->Value));
    else if (const auto *t = dynamic_cast<const TBTTrigger *>(&c))
        Wert->setText(ElementText::FloatToText(t->Threshold));
    // Marks the text as untouched, also when neither branch set it, so Apply writes only a value
    // the user typed.
    Wert->setModified(false);
}

void TFestwertDlg::Apply(TIOBauteil &c)
{
    // An untouched text keeps every digit of the stored value.
    if (!Wert->isModified())
        return;
    // Parsed once, then stored in the fixed value or the threshold, whichever the component has;
    // any other kind receives nothing.
    const Extended value = ElementText::TextToFloat(Wert->text());
    if (auto *fixed = dynamic_cast<TBTFest *>(&c))
        fixed->Value = value;
    else if (auto *t = dynamic_cast<TBTTrigger *>(&c))
        t->Threshold = value;
}

// --- Front panel number -------------------------------------------------------------------

TNummer_Dlg::TNummer_Dlg()
{
    setObjectName(QStringLiteral("Nummer_Dlg"));
    setWindowTitle(QStringLiteral("FPA"));
    QVBoxLayout *column = Form30::Column(*this);
    QGroupBox *group = Form30::Group(*this, column, "GroupBox1", QStringLiteral("Frontplatte aktivieren"));
    group->layout()->addWidget(new QLabel(QStringLiteral("#"), group));
    // Panel numbers from 1 to 50; a stored Seite outside that range is shown bounded into it, and
    // OK then writes the bounded number.
    NREdit = Form30::Spin(group, "NREdit", 1, 50);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("GroupBox1"), QStringLiteral("Frontplatte aktivieren"),
                            QStringLiteral("Activate front panel"), QStringLiteral("Activer panneau de contrôle")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18580);
}

void TNummer_Dlg::Fill(const TBTFPActivate &c) { NREdit->setValue(c.Seite); }
void TNummer_Dlg::Apply(TBTFPActivate &c) { c.Seite = NREdit->value(); }

// --- Monoflop -----------------------------------------------------------------------------

TMono_Dlg::TMono_Dlg()
{
    setObjectName(QStringLiteral("Mono_Dlg"));
    setWindowTitle(QStringLiteral("Monoflop"));
    QVBoxLayout *column = Form30::Column(*this);
    // At most 9999 steps, so the longest Duration the form can set is 9999 * 0.05 = 499.95.
    Zeitkonstante = Form30::Spin(Form30::Group(*this, column, "GroupBox1", QStringLiteral("Zeitkonstante")), "Zeitkonstante",
                                 1, 9999, QStringLiteral("* 50 ms"));
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("GroupBox1"), QStringLiteral("Zeitkonstante"), QStringLiteral("Time"),
                            QStringLiteral("Durée")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18280);
}

void TMono_Dlg::Fill(const TBTMonoFlop &c)
{
    // The Duration is divided by the 0.05 step and rounded: a Duration of 0.12 gives 2.4 and shows
    // as 2, that is 100 ms, while an untouched OK keeps 0.12 rather than writing 0.10.
    Zeitkonstante->setValue(int(std::lround(double(c.Duration) / kMonoStep)));
    // Kept as a dynamic property on the spin box, so Apply's comparison needs no extra member.
    Zeitkonstante->setProperty("shown", Zeitkonstante->value());
}

void TMono_Dlg::Apply(TBTMonoFlop &c)
{
    // A time constant left as shown keeps the stored duration exactly.
    if (Zeitkonstante->value() != Zeitkonstante->property("shown").toInt())
        c.Duration = Extended(Zeitkonstante->value()) * Extended(kMonoStep);
}

// --- Message ------------------------------------------------------------------------------

TSendMessageDlg::TSendMessageDlg()
{
    setObjectName(QStringLiteral("SendMessageDlg"));
    setWindowTitle(QStringLiteral("Sirvanode 2.0 - message"));
    QVBoxLayout *column = Form30::Column(*this);
    // The range ends at 32767, the largest int16_t, so the cast in Apply never wraps; a negative
    // stored number shows as 0.
    SE_Funktion = Form30::Spin(Form30::Group(*this, column, "GroupBox1", QStringLiteral("Funktion (wParam)")), "SE_Funktion",
                               0, 32767);
    // A starting value that Fill replaces with the component's number.
    SE_Funktion->setValue(1);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("GroupBox1"), QStringLiteral("Funktion (wParam)"),
                            QStringLiteral("Function (wParam)"), QStringLiteral("Fonction (wParam)")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18565);
}

void TSendMessageDlg::Fill(const TBtSendMessage &c) { SE_Funktion->setValue(c.FunctionNumber); }
void TSendMessageDlg::Apply(TBtSendMessage &c) { c.FunctionNumber = int16_t(SE_Funktion->value()); }

// --- DDE client ---------------------------------------------------------------------------

TDDE_Client_Dlg::TDDE_Client_Dlg()
{
    setObjectName(QStringLiteral("DDE_Client_Dlg"));
    QVBoxLayout *column = Form30::Column(*this);
    QGroupBox *group = Form30::Group(*this, column, "GroupBox1", QStringLiteral("Verbinden mit.."));
    // A widget holds one layout at a time, so the group's layout is deleted before the grid is
    // built on the group; otherwise Qt would refuse to install the grid.
    delete group->layout();
    auto *grid = new QGridLayout(group);
    // Each row binds one of the form's edit members by reference, so the assignment in the loop
    // fills ServerEdit, TopicEdit and ItemEdit.
    const struct {
        QLineEdit *&edit;
        const char *editName;
        const char *labelName;
        const char *caption;
        const char *initial;
    } rows[] = {{ServerEdit, "ServerEdit", "Label1", "Server:", "Zentrova30"},
                {TopicEdit, "TopicEdit", "Label2", "Thema:", "DDE"},
                {ItemEdit, "ItemEdit", "Label3", "Objekt:", "MAIN_DDES1_W0"}};
    int row = 0;
    for (const auto &r : rows) {
        auto *label = new QLabel(QString::fromLatin1(r.caption), group);
        label->setObjectName(QString::fromLatin1(r.labelName));
        // Starting texts, replaced by Fill with the component's own.
        r.edit = new QLineEdit(QString::fromLatin1(r.initial), group);
        r.edit->setObjectName(QString::fromLatin1(r.editName));
        grid->addWidget(label, row, 0);
        grid->addWidget(r.edit, row, 1);
        ++row;
    }
    Form30::OkCancel(*this, column);
    // Captions for the group and its three labels; no help context is set for this form.
    ApplyTexts(TextTable30{{QStringLiteral("GroupBox1"), QStringLiteral("Verbinden mit.."), QStringLiteral("Connect to..."),
                            QStringLiteral("Reliez à ...")},
                           {QStringLiteral("Label1"), QStringLiteral("Server:"), QStringLiteral("Server:"),
                            QStringLiteral("Serveur:")},
                           {QStringLiteral("Label2"), QStringLiteral("Thema:"), QStringLiteral("Topic:"),
                            QStringLiteral("Matière:")},
                           {QStringLiteral("Label3"), QStringLiteral("Objekt:"), QStringLiteral("Item:"),
                            QStringLiteral("Article:")}}
                   .Add(Texts30::CommonButtons()));
}

void TDDE_Client_Dlg::Fill(const TBT_DDE_Client &c)
{
    // The title is the component's label, set anew on each Fill.
    setWindowTitle(c.GetLabel());
    ServerEdit->setText(c.Server);
    TopicEdit->setText(c.Topic);
    ItemEdit->setText(c.Item);
}

void TDDE_Client_Dlg::Apply(TBT_DDE_Client &c)
{
    // Stored in upper case whatever was typed: "main" becomes "MAIN", and the next Fill shows it
    // that way.
    c.Server = ServerEdit->text().toUpper();
    c.Topic = TopicEdit->text().toUpper();
    c.Item = ItemEdit->text().toUpper();
}

// --- Text display -------------------------------------------------------------------------

TTextDisplayDlg::TTextDisplayDlg()
{
    setObjectName(QStringLiteral("TextDisplayDlg"));
    setWindowTitle(QStringLiteral("Textdisplay"));
    QVBoxLayout *column = Form30::Column(*this);
    // One row per text of the display: a read-only address column and the text column.
    SG = new QTableWidget(TBTTextDisplay::kTexts, 2, this);
    SG->setObjectName(QStringLiteral("SG"));
    SG->setHorizontalHeaderLabels({QStringLiteral("Adr."), QStringLiteral("Text")});
    SG->verticalHeader()->hide();
    SG->horizontalHeader()->setStretchLastSection(true);
    SG->setColumnWidth(0, 40);
    SG->setMinimumSize(300, 300);
    // Every cell gets an item here, so the item(i, 1) calls in Fill and Apply always find one.
    for (int i = 0; i < TBTTextDisplay::kTexts; ++i) {
        auto *address = new QTableWidgetItem(QString::number(i));
        address->setFlags(address->flags() & ~Qt::ItemIsEditable);
        SG->setItem(i, 0, address);
        SG->setItem(i, 1, new QTableWidgetItem);
    }
    column->addWidget(SG);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("TextDisplayDlg"), QStringLiteral("Textdisplay"), QStringLiteral("Text display"),
                            QStringLiteral("Affichage texte")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18035);
}

void TTextDisplayDlg::Fill(const TBTTextDisplay &c)
{
    // Each stored text is shown whole, without the length cut that Apply makes.
    for (int i = 0; i < TBTTextDisplay::kTexts; ++i)
        SG->item(i, 1)->setText(c.Texts[size_t(i)]);
}

void TTextDisplayDlg::Apply(TBTTextDisplay &c)
{
    // A text longer than kTextLength is cut on OK: 60 typed characters keep their first 50.
    for (int i = 0; i < TBTTextDisplay::kTexts; ++i)
        c.Texts[size_t(i)] = SG->item(i, 1)->text().left(kTextLength);
}
