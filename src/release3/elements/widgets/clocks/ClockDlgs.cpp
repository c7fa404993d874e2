/*
 * Builds the property dialogs of three clock elements and moves values between each element and
 * its widgets. Each constructor lays out a shared digit-colour panel (TDigitColours30) plus its
 * own controls, then applies its text table and help context. Fill copies element values into the
 * widgets and Apply writes them back. The daily timer edits a private copy of its switching times
 * in m_times: clicking a row loads that entry into the spin boxes and radio buttons, editor
 * changes write back into the selected entry and rebuild the list, and Apply hands a fresh copy to
 * the element. m_updating stops programmatic widget changes from feeding back through
 * EditorChange.
 */
#include "release3/elements/widgets/clocks/ClockDlgs.h"
#include "core/program/WallClock.h"
#include "core/text/LanguageLocale.h"
#include "core/text/Sprachen.h"
#include "release3/elements/clocks/ClockRules30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include "release3/elements/widgets/inputs/InputDlgs.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace DialogParts30;

namespace {
// Placeholder text for the preview labels until Fill or showEvent sets real values; the alarm and
// daily dialogs also use it for their second preview label.
const QString kPreview = QStringLiteral("00:00:00:0");
}

// --- Stop watch ----------------------------------------------------------------------------

TUhr_Dlg::TUhr_Dlg(QWidget *owner) : TElementDlg30<TStopUhr>(owner)
{
    setObjectName(QStringLiteral("TUhr_Dlg"));
    setWindowTitle(QStringLiteral("Stoppuhr"));
    Colours = new TDigitColours30(this);
    Colours->L_Vorschau->setText(kPreview);
    Body()->addWidget(Colours);
    // Called after every widget the table names exists, so each row's object name can be matched.
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

// Each row is an object name followed by its German, English and French text; the static table is
// built once, on the first call.
const TextTable30 &TUhr_Dlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TUhr_Dlg"), QStringLiteral("Stoppuhr"), QStringLiteral("Stop watch"), QStringLiteral("Stop chrono.")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Farben"), QStringLiteral("Colour"), QStringLiteral("Couleur")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Pré-visualisation")},
        {QStringLiteral("Label1"), QStringLiteral("Zeichenfarbe:"), QStringLiteral("Time:"), QStringLiteral("Heure:")},
        {QStringLiteral("Label2"), QStringLiteral("Hintergrund:"), QStringLiteral("Background:"), QStringLiteral("Fond:")},
    };
    return table;
}

// The digit and background colours both go into the shared colour panel.
void TUhr_Dlg::Fill(const TStopUhr &watch)
{
    Colours->SetColours(watch.TextColor, watch.HintergrundFarbe());
}

// The background colour goes through the element's setter rather than a field, and update() is
// called on the element after both colours are set.
void TUhr_Dlg::Apply(TStopUhr &watch)
{
    watch.TextColor = Colours->S_Zeichen->Colour();
    watch.SetHintergrundFarbe(Colours->S_BK->Colour());
    watch.update();
}

// --- Alarm clock ---------------------------------------------------------------------------

TSltUhr_Dlg::TSltUhr_Dlg(QWidget *owner) : TElementDlg30<TSchaltUhr>(owner)
{
    setObjectName(QStringLiteral("TSltUhr_Dlg"));
    setWindowTitle(QStringLiteral("Wecker"));
    Colours = new TDigitColours30(this);
    Colours->L_Vorschau->setText(kPreview);
    // The static_cast assumes GroupBox1 has a QGridLayout, so the alarm colour row lands in the
    // same grid as the digit and background rows.
    auto *colourGrid = static_cast<QGridLayout *>(Colours->GroupBox1->layout());
    S_Alarm = new TColourSwatch30(QStringLiteral("S_Alarm"), Colours->GroupBox1);
    Row(colourGrid, QStringLiteral("Label3"), QStringLiteral("Alarmfarbe:"), S_Alarm);
    // A second preview label under the first shows the digits in the alarm colour.
    L_Vorschau2 = Label(QStringLiteral("L_Vorschau2"), kPreview, Colours->GroupBox2);
    L_Vorschau2->setAlignment(Qt::AlignCenter);
    Colours->GroupBox2->layout()->addWidget(L_Vorschau2);
    // The second preview is repainted through ShowAlarmColour whenever one of these two swatches
    // changes.
    connect(S_Alarm, &TColourSwatch30::ColourChanged, this, [this] { ShowAlarmColour(); });
    connect(Colours->S_BK, &TColourSwatch30::ColourChanged, this, [this] { ShowAlarmColour(); });
    Body()->addWidget(Colours);

    auto *alarm = Group(QStringLiteral("GroupBox3"), QStringLiteral("Alarmzeit"), this);
    auto *av = new QVBoxLayout(alarm);
    auto *time = new QHBoxLayout;
    // These ranges (0 to 23, 0 to 59, 0 to 59) bound the values that Apply joins into
    // AlarmTimeValue.
    STD = Spin(QStringLiteral("STD"), 0, 23, alarm);
    MIN = Spin(QStringLiteral("MIN"), 0, 59, alarm);
    SEK = Spin(QStringLiteral("SEK"), 0, 59, alarm);
    for (QSpinBox *s : {STD, MIN, SEK})
        time->addWidget(s);
    time->addWidget(Label(QStringLiteral("Label4"), QStringLiteral("H   :   M   :   S"), alarm));
    av->addLayout(time);
    auto *days = new QHBoxLayout;
    // Parallel arrays: index 0 is the daily button and 1 to 7 are Sunday to Saturday. The index is
    // the value stored in AlarmWeekdayValue, and Days has exactly 8 slots, so the loop covers both
    // arrays.
    static const char *const kDayNames[8] = {"RB_taeglich", "RB_So", "RB_Mo", "RB_Di", "RB_Mi", "RB_Do", "RB_Fr", "RB_Sa"};
    static const char *const kDayTexts[8] = {"täglich", "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    for (size_t i = 0; i < Days.size(); ++i)
        Days[i] = Radio(QString::fromLatin1(kDayNames[i]), QString::fromUtf8(kDayTexts[i]), alarm, days);
    av->addLayout(days);
    Body()->addWidget(alarm);
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TSltUhr_Dlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TSltUhr_Dlg"), QStringLiteral("Wecker"), QStringLiteral("Timer"), QStringLiteral("Timer")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Farben"), QStringLiteral("Colour"), QStringLiteral("Couleur")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Vue préliminaire")},
        {QStringLiteral("Label1"), QStringLiteral("Zeichenfarbe:"), QStringLiteral("System time:"), QStringLiteral("Heure système:")},
        {QStringLiteral("Label2"), QStringLiteral("Hintergrund:"), QStringLiteral("Background:"), QStringLiteral("Fond:")},
        {QStringLiteral("Label3"), QStringLiteral("Alarmfarbe:"), QStringLiteral("Alarm time:"), QStringLiteral("Heure alarme:")},
        {QStringLiteral("GroupBox3"), QStringLiteral("Alarmzeit"), QStringLiteral("Alarm time"), QStringLiteral("Heure alarme")},
        {QStringLiteral("RB_taeglich"), QStringLiteral("täglich"), QStringLiteral("&daily"), QStringLiteral("&Tous les jours")},
        {QStringLiteral("RB_So"), QStringLiteral("So"), QStringLiteral("Su"), QStringLiteral("Di")},
        {QStringLiteral("RB_Mo"), QStringLiteral("Mo"), QStringLiteral("Mo"), QStringLiteral("Lu")},
        {QStringLiteral("RB_Di"), QStringLiteral("Di"), QStringLiteral("Tu"), QStringLiteral("Ma")},
        {QStringLiteral("RB_Mi"), QStringLiteral("Mi"), QStringLiteral("We"), QStringLiteral("Me")},
        {QStringLiteral("RB_Do"), QStringLiteral("Do"), QStringLiteral("Th"), QStringLiteral("Je")},
        {QStringLiteral("RB_Fr"), QStringLiteral("Fr"), QStringLiteral("Fr"), QStringLiteral("Ve")},
    };
    return table;
}

// Copies the label's palette and changes only WindowText, so every other colour role of the second
// preview stays as it was.
void TSltUhr_Dlg::ShowAlarmColour()
{
    QPalette pal = L_Vorschau2->palette();
    pal.setColor(QPalette::WindowText, Colors::ToQColor(S_Alarm->Colour()));
    L_Vorschau2->setPalette(pal);
}

void TSltUhr_Dlg::Fill(const TSchaltUhr &clock)
{
    Colours->SetColours(clock.TimeColor, clock.HintergrundFarbe());
    S_Alarm->SetColour(clock.AlarmColor);
    // Called directly so the second preview shows the alarm colour that was just loaded.
    ShowAlarmColour();
    // Split breaks the stored AlarmTimeValue into hours, minutes and seconds for the three spin
    // boxes.
    const ClockRules30::TimeOfDay t = ClockRules30::Split(clock.AlarmTimeValue);
    STD->setValue(t.hours);
    MIN->setValue(t.minutes);
    SEK->setValue(t.seconds);
    // The clamp keeps a stored weekday outside 0 to 7 from indexing past Days. For example, 9
    // checks index 7 (Saturday) and -1 checks index 0 (daily).
    Days[size_t(std::clamp(clock.AlarmWeekdayValue, 0, 7))]->setChecked(true);
}

void TSltUhr_Dlg::Apply(TSchaltUhr &clock)
{
    clock.TimeColor = Colours->S_Zeichen->Colour();
    clock.AlarmColor = S_Alarm->Colour();
    clock.SetHintergrundFarbe(Colours->S_BK->Colour());
    // Join packs the three spin values into the same AlarmTimeValue that Fill splits.
    clock.AlarmTimeValue = ClockRules30::Join({STD->value(), MIN->value(), SEK->value()});
    // Radio buttons that share a parent are exclusive in Qt, so at most one index matches. If none
    // is checked, the element keeps its old weekday.
    for (size_t i = 0; i < Days.size(); ++i)
        if (Days[i]->isChecked())
            clock.AlarmWeekdayValue = int(i);
    clock.update();
}

// --- Daily timer ---------------------------------------------------------------------------

TTagesUhr_Dlg::TTagesUhr_Dlg(QWidget *owner) : TElementDlg30<TTagesSchaltuhr>(owner)
{
    setObjectName(QStringLiteral("TTagesUhr_Dlg"));
    setWindowTitle(QStringLiteral("Tagesschaltuhr"));
    auto *row = new QHBoxLayout;
    GroupBox3 = Group(QStringLiteral("GroupBox3"), QStringLiteral("Schaltzeiten"), this);
    auto *g = new QGridLayout(GroupBox3);
    ZeitenListbox = new QListWidget(GroupBox3);
    ZeitenListbox->setObjectName(QStringLiteral("ZeitenListbox"));
    ZeitenListbox->setMinimumWidth(170);
    g->addWidget(Label(QStringLiteral("Label3"), QStringLiteral("Schaltfolge"), GroupBox3), 0, 0);
    // The list spans rows 1 to 6 of column 0, beside the time label, the spin boxes, the ON/OFF
    // row and the three buttons in columns 1 to 3.
    g->addWidget(ZeitenListbox, 1, 0, 6, 1);
    g->addWidget(Label(QStringLiteral("Label4"), QStringLiteral("H   :   M   :   S"), GroupBox3), 1, 1, 1, 3);
    STD = Spin(QStringLiteral("STD"), 0, 23, GroupBox3);
    MIN = Spin(QStringLiteral("MIN"), 0, 59, GroupBox3);
    SEK = Spin(QStringLiteral("SEK"), 0, 59, GroupBox3);
    g->addWidget(STD, 2, 1);
    g->addWidget(MIN, 2, 2);
    g->addWidget(SEK, 2, 3);
    auto *actions = new QHBoxLayout;
    RB_Ein = Radio(QStringLiteral("RB_Ein"), QStringLiteral("E&IN"), GroupBox3, actions);
    RB_Aus = Radio(QStringLiteral("RB_Aus"), QStringLiteral("A&US"), GroupBox3, actions);
    // ON is the default, so Edited has a defined action before any entry is loaded.
    RB_Ein->setChecked(true);
    g->addLayout(actions, 3, 1, 1, 3);
    NeuBtn = Button(QStringLiteral("NeuBtn"), QStringLiteral("&Neu >>>"), GroupBox3);
    DeleteBtn = Button(QStringLiteral("DeleteBtn"), QStringLiteral("&Löschen"), GroupBox3);
    DeleteAllBtn = Button(QStringLiteral("DeleteAllBtn"), QStringLiteral("&Alle löschen"), GroupBox3);
    g->addWidget(NeuBtn, 4, 1, 1, 3);
    g->addWidget(DeleteBtn, 5, 1, 1, 3);
    g->addWidget(DeleteAllBtn, 6, 1, 1, 3);
    // Stretch factor 1 gives the switching-times group the spare width of the row.
    row->addWidget(GroupBox3, 1);

    Colours = new TDigitColours30(this);
    Colours->L_Vorschau->setText(kPreview);
    // Today's date in a smaller font; the preview is as wide as it needs.
    QFont dateFont = Colours->L_Vorschau->font();
    dateFont.setPixelSize(16);
    Colours->L_Vorschau->setFont(dateFont);
    L_Vorschau2 = Label(QStringLiteral("L_Vorschau2"), kPreview, Colours->GroupBox2);
    L_Vorschau2->setAlignment(Qt::AlignCenter);
    // Without an auto-filled background, the Window colour that ShowSecondPreview sets would not
    // be painted, and the label would show its parent's background.
    L_Vorschau2->setAutoFillBackground(true);
    Colours->GroupBox2->layout()->addWidget(L_Vorschau2);
    auto *right = new QVBoxLayout;
    right->addWidget(Colours);
    right->addStretch(1);
    row->addLayout(right);
    Body()->addLayout(row);

    for (TColourSwatch30 *s : {Colours->S_Zeichen, Colours->S_BK})
        connect(s, &TColourSwatch30::ColourChanged, this, [this] { ShowSecondPreview(); });
    connect(NeuBtn, &QPushButton::clicked, this, [this] { NeuBtnClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(DeleteAllBtn, &QPushButton::clicked, this, [this] { DeleteAllBtnClick(); });
    // itemClicked delivers the item, which is turned into a row index for ZeitenListboxClick.
    connect(ZeitenListbox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ZeitenListboxClick(ZeitenListbox->row(item)); });
    // setValue on a spin box emits valueChanged, but setChecked does not emit clicked. Both still
    // pass through EditorChange, which is why programmatic loads must set m_updating.
    for (QSpinBox *s : {STD, MIN, SEK})
        connect(s, &QSpinBox::valueChanged, this, [this] { EditorChange(); });
    for (QRadioButton *b : {RB_Ein, RB_Aus})
        connect(b, &QRadioButton::clicked, this, [this] { EditorChange(); });
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TTagesUhr_Dlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TTagesUhr_Dlg"), QStringLiteral("Tagesschaltuhr"), QStringLiteral("Day timer"),
         QStringLiteral("Timer journalier")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Farben"), QStringLiteral("Colour"), QStringLiteral("Couleur")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Vue préliminaire")},
        {QStringLiteral("Label1"), QStringLiteral("Zeichenfarbe:"), QStringLiteral("System time:"), QStringLiteral("Heure système:")},
        {QStringLiteral("Label2"), QStringLiteral("Hintergrund:"), QStringLiteral("Background:"), QStringLiteral("Fond:")},
        {QStringLiteral("GroupBox3"), QStringLiteral("Schaltzeiten"), QStringLiteral("Alarm time"), QStringLiteral("Heure alarme")},
        {QStringLiteral("RB_Ein"), QStringLiteral("E&IN"), QStringLiteral("O&N"), QStringLiteral("O&N")},
        {QStringLiteral("RB_Aus"), QStringLiteral("A&US"), QStringLiteral("O&FF"), QStringLiteral("O&FF")},
        {QStringLiteral("Label3"), QStringLiteral("Schaltfolge"), QStringLiteral("Sequence"), QStringLiteral("Séquence")},
        {QStringLiteral("NeuBtn"), QStringLiteral("&Neu >>>"), QStringLiteral("&Add >>>"), QStringLiteral("&Ajouter >>>")},
        {QStringLiteral("DeleteBtn"), QStringLiteral("&Löschen"), QStringLiteral("&Delete"), QStringLiteral("&Effacer")},
        {QStringLiteral("DeleteAllBtn"), QStringLiteral("&Alle löschen"), QStringLiteral("&Delete all"),
         QStringLiteral("&Tout effacer")},
    };
    return table;
}

QString TTagesUhr_Dlg::DeleteAllQuestion()
{
    // Pick receives the German, English and French wording of the confirmation, in that order.
    return Sprachen::Pick(QStringLiteral("Liste mit Schaltzeiten komplett löschen?"),
                          QStringLiteral("Delete all times from list?"),
                          QStringLiteral("Effacer toutes les heures de la liste ?"));
}

// Each entry is copied with Assign into m_times, so the dialog edits its own list and the
// element's entries stay unchanged until Apply.
void TTagesUhr_Dlg::Fill(const TTagesSchaltuhr &timer)
{
    Colours->SetColours(timer.TextColor, timer.HintergrundFarbe());
    ShowSecondPreview();
    m_times.clear();
    for (const TSchaltZeit &entry : timer.Entries()) {
        TSchaltZeit copy;
        copy.Assign(entry);
        m_times.push_back(copy);
    }
    FillList();
}

void TTagesUhr_Dlg::showEvent(QShowEvent *event)
{
    // Each time the dialog is shown, the first preview gets today's date and the second gets the
    // current time as HH:mm:ss, and the list is rebuilt.
    const QDateTime now = WallClock::Now();
    Colours->L_Vorschau->setText(Sprachen::DateText(now.date()));
    L_Vorschau2->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
    FillList();
    TElementDlg30<TTagesSchaltuhr>::showEvent(event);
}

void TTagesUhr_Dlg::ShowSecondPreview()
{
    QPalette pal = L_Vorschau2->palette();
    // Unlike the alarm dialog, both the background and the text colour of the second preview
    // follow the swatches.
    pal.setColor(QPalette::Window, Colors::ToQColor(Colours->S_BK->Colour()));
    pal.setColor(QPalette::WindowText, Colors::ToQColor(Colours->S_Zeichen->Colour()));
    L_Vorschau2->setPalette(pal);
}

void TTagesUhr_Dlg::FillList()
{
    // The previous flag is restored instead of being cleared, so a caller that already set
    // m_updating keeps it set after the rebuild.
    const bool updating = m_updating;
    m_updating = true;
    ZeitenListbox->clear();
    for (const TSchaltZeit &entry : m_times)
        ZeitenListbox->addItem(Schaltzeiten::ListLine(entry, false));
    // SelectedIndex gives a negative value when no entry is selected (UpdateButtons tests for >=
    // 0), and setCurrentRow with -1 leaves no row current.
    ZeitenListbox->setCurrentRow(Schaltzeiten::SelectedIndex(m_times));
    m_updating = updating;
    UpdateButtons();
}

void TTagesUhr_Dlg::UpdateButtons()
{
    // Delete needs a selected entry, while Delete all needs only a non-empty list.
    DeleteBtn->setEnabled(Schaltzeiten::SelectedIndex(m_times) >= 0);
    DeleteAllBtn->setEnabled(ZeitenListbox->count() > 0);
}

// Builds an entry from the editors. Day is always 0 and Action is true for ON. Selected is not set
// here; EditorChange sets it.
TSchaltZeit TTagesUhr_Dlg::Edited() const
{
    TSchaltZeit entry;
    entry.Hour = uint16_t(STD->value());
    entry.Minute = uint16_t(MIN->value());
    entry.Second = uint16_t(SEK->value());
    entry.Day = 0;
    entry.Action = RB_Ein->isChecked();
    return entry;
}

void TTagesUhr_Dlg::NeuBtnClick()
{
    // The edited values are passed to AddSelected, and the list widget is then rebuilt from
    // m_times.
    Schaltzeiten::AddSelected(m_times, Edited());
    FillList();
}

void TTagesUhr_Dlg::DeleteBtnClick()
{
    // UpdateButtons enables Delete only while SelectedIndex is not negative, so the button path
    // passes a selected index. The list is re-sorted before the rebuild.
    Schaltzeiten::DeleteEntry(m_times, Schaltzeiten::SelectedIndex(m_times));
    Schaltzeiten::SortList(m_times);
    FillList();
}

void TTagesUhr_Dlg::DeleteAllBtnClick()
{
    // Any answer other than Yes, including closing the box, leaves the list unchanged.
    if (QMessageBox::question(this, windowTitle(), DeleteAllQuestion(), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    m_times.clear();
    FillList();
}

void TTagesUhr_Dlg::ZeitenListboxClick(int row)
{
    // Rejects -1, which row() returns for an item not in the list, and any row beyond m_times.
    if (row < 0 || size_t(row) >= m_times.size())
        return;
    // Each setValue below emits valueChanged. Without the flag, EditorChange would write a
    // half-loaded entry over the selection. For example, choosing 08:30:00 while the editors show
    // 12:00:00 would store 08:00:00 after the hour alone changed, and then re-sort.
    m_updating = true;
    Schaltzeiten::SelectOnly(m_times, row);
    const TSchaltZeit &entry = m_times[size_t(row)];
    STD->setValue(entry.Hour);
    MIN->setValue(entry.Minute);
    SEK->setValue(entry.Second);
    (entry.Action ? RB_Ein : RB_Aus)->setChecked(true);
    UpdateButtons();
    // Unlike FillList, this sets the flag to false instead of restoring its earlier value.
    m_updating = false;
}

void TTagesUhr_Dlg::EditorChange()
{
    // Ignores the changes this dialog makes itself while loading an entry or rebuilding the list.
    if (m_updating)
        return;
    const int selected = Schaltzeiten::SelectedIndex(m_times);
    if (selected < 0)
        return;
    TSchaltZeit edited = Edited();
    // Selected is set so that SelectedIndex still finds this entry after SortList may have moved
    // it, and FillList highlights it again.
    edited.Selected = true;
    m_times[size_t(selected)] = edited;
    Schaltzeiten::SortList(m_times);
    FillList();
}

void TTagesUhr_Dlg::Apply(TTagesSchaltuhr &timer)
{
    timer.TextColor = Colours->S_Zeichen->Colour();
    timer.SetHintergrundFarbe(Colours->S_BK->Colour());
    TSchaltZeitList entries;
    // The working list is copied again with Assign, and SetEntries takes ownership of the copy, so
    // later edits in the dialog do not reach the element.
    for (const TSchaltZeit &entry : m_times) {
        TSchaltZeit copy;
        copy.Assign(entry);
        entries.push_back(copy);
    }
    timer.SetEntries(std::move(entries));
}
