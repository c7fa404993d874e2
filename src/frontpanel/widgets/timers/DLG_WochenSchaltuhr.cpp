/*
 * Builds the week timer dialog, which edits a list of switching times (Zeiten) that the caller
 * fills and reads back. Clicking a row selects that entry and copies it into the day, time and
 * on/off controls. Any later change in those controls writes back into the selected entry, resorts
 * the list and refills it. While the dialog sets the controls itself, m_guard keeps that
 * write-back from running. The colour buttons open a picker and recolour both swatches and the
 * date and time preview.
 */
#include "frontpanel/widgets/timers/DLG_WochenSchaltuhr.h"
#include "props/HelpButton.h"
#include "frontpanel/widgets/DialogTail.h"
#include "core/program/WallClock.h"
#include "core/text/LanguageLocale.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "props/PropPickers.h"
#include "props/SpinEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using Sprachen::Pick;

QString SwatchStyle(TColor c)
{
    // The colour button shows the colour as its background, with a black border.
    return QStringLiteral("background-color: %1; border: 1px solid black;").arg(Colors::ToQColor(c).name());
}

} // namespace

TWochenUhr_Dlg::TWochenUhr_Dlg(QWidget *parent) : QDialog(parent)
{
    // Pick chooses among the German, English and French texts.
    setWindowTitle(Pick("Wochenschaltuhr", "Week timer", "Timer semaine"));
    auto *top = new QHBoxLayout(this);

    GroupBox3 = new QGroupBox(Pick("Schaltzeiten", "Alarm time", "Heure d´alarme"), this);
    auto *g3 = new QGridLayout(GroupBox3);
    ZeitenListbox = new QListWidget(GroupBox3);
    ZeitenListbox->setFont(QFont(QStringLiteral("Courier New"), 9));
    ZeitenListbox->setMinimumWidth(200);
    // The list spans the eight editor rows in column 0; the editor controls share columns 1 to 3.
    g3->addWidget(ZeitenListbox, 0, 0, 8, 1);
    Label3 = new QLabel(Pick("Schaltfolge", "Sequence", "Séquence"), GroupBox3);
    g3->addWidget(Label3, 0, 1, 1, 3);
    TagCombo = new QComboBox(GroupBox3);
    for (const char *d : {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"})
        TagCombo->addItem(Translator::Translate(QString::fromUtf8(d)));
    g3->addWidget(TagCombo, 1, 1, 1, 3);
    g3->addWidget(new QLabel(QStringLiteral("H   :   M   :   S"), GroupBox3), 2, 1, 1, 3);
    STD = new TSpinEdit(0, 23, GroupBox3);
    MIN = new TSpinEdit(0, 59, GroupBox3);
    SEK = new TSpinEdit(0, 59, GroupBox3);
    g3->addWidget(STD, 3, 1);
    g3->addWidget(MIN, 3, 2);
    g3->addWidget(SEK, 3, 3);
    // The ampersand marks the accelerator letter.
    RB_Ein = new QRadioButton(Pick("E&IN", "O&N", "O&N"), GroupBox3);
    RB_Aus = new QRadioButton(Pick("A&US", "O&FF", "O&FF"), GroupBox3);
    RB_Ein->setChecked(true);
    g3->addWidget(RB_Ein, 4, 1);
    g3->addWidget(RB_Aus, 4, 2);
    NeuBtn = new QPushButton(Pick("&Neu >>>", "&Add >>>", "&Ajouter >>>"), GroupBox3);
    DeleteBtn = new QPushButton(Pick("&Löschen", "&Delete", "&Effacer"), GroupBox3);
    DeleteAllBtn = new QPushButton(Pick("&Alle löschen", "&Delete all", "&Effacer tout"), GroupBox3);
    g3->addWidget(NeuBtn, 5, 1, 1, 3);
    g3->addWidget(DeleteBtn, 6, 1, 1, 3);
    g3->addWidget(DeleteAllBtn, 7, 1, 1, 3);
    top->addWidget(GroupBox3, 1);

    auto *right = new QVBoxLayout;
    GroupBox1 = new QGroupBox(Pick("Farben", "Colour", "Couleur"), this);
    auto *g1 = new QGridLayout(GroupBox1);
    Label1 = new QLabel(Pick("Zeichenfarbe:", "System time:", "Heure système:"), GroupBox1);
    Label2 = new QLabel(Pick("Hintergrund:", "Background:", "Fond:"), GroupBox1);
    S_Zeichen = new QPushButton(GroupBox1);
    S_BK = new QPushButton(GroupBox1);
    S_Zeichen->setFixedSize(40, 20);
    S_BK->setFixedSize(40, 20);
    g1->addWidget(Label1, 0, 0);
    g1->addWidget(S_Zeichen, 0, 1);
    g1->addWidget(Label2, 1, 0);
    g1->addWidget(S_BK, 1, 1);
    right->addWidget(GroupBox1);
    GroupBox2 = new QGroupBox(Pick("Vorschau", "Preview", "Pré-visualisation"), this);
    auto *g2 = new QVBoxLayout(GroupBox2);
    // The date and the time one under the other, as high as their lines.
    S_Vorschau = new QFrame(GroupBox2);
    S_Vorschau->setAutoFillBackground(true);
    auto *pv = new QVBoxLayout(S_Vorschau);
    L_Vorschau = new QLabel(S_Vorschau);
    L_Vorschau2 = new QLabel(S_Vorschau);
    pv->addWidget(L_Vorschau);
    pv->addWidget(L_Vorschau2);
    S_Vorschau->setMinimumWidth(128);
    g2->addWidget(S_Vorschau);
    right->addWidget(GroupBox2);
    // AddDialogTail adds help, hint, editable box, OK and Cancel under the right column.
    const DialogTail tail = AddDialogTail(*this, *right, 0);
    HelpBtn = tail.Help;
    GB_Hint = tail.HintGroup;
    HintEdit = tail.HintEdit;
    cb_Editierbar = tail.Editable;
    OKBtn = tail.OK;
    CancelBtn = tail.Cancel;
    OKBtn->setDefault(true);
    right->addStretch();
    top->addLayout(right);

    connect(NeuBtn, &QPushButton::clicked, this, &TWochenUhr_Dlg::NeuBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TWochenUhr_Dlg::DeleteBtnClick);
    connect(DeleteAllBtn, &QPushButton::clicked, this, &TWochenUhr_Dlg::DeleteAllBtnClick);
    connect(ZeitenListbox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListClick(ZeitenListbox->row(item)); });
    for (QSpinBox *s : {STD, MIN, SEK})
        connect(s, &QSpinBox::valueChanged, this, &TWochenUhr_Dlg::EditorChanged);
    connect(TagCombo, &QComboBox::currentIndexChanged, this, &TWochenUhr_Dlg::EditorChanged);
    connect(RB_Ein, &QRadioButton::clicked, this, &TWochenUhr_Dlg::EditorChanged);
    connect(RB_Aus, &QRadioButton::clicked, this, &TWochenUhr_Dlg::EditorChanged);
    // The picker starts from the current colour, and the other colour is kept.
    connect(S_Zeichen, &QPushButton::clicked, this, [this] { SetColors(PropPickers::PickColor(m_text), m_background); });
    connect(S_BK, &QPushButton::clicked, this, [this] { SetColors(m_text, PropPickers::PickColor(m_background)); });
    // AskYesNo is an exchangeable function, so the question can be answered without a message box.
    AskYesNo = [this](const QString &text) {
        return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    // Paints the swatches and preview with the starting colours.
    SetColors(m_text, m_background);
}

void TWochenUhr_Dlg::SetHelpContext(int context) { HelpBtn->SetNumber(context); }

void TWochenUhr_Dlg::SetWeekdayVisible(bool visible)
{
    m_weekday = visible;
    // Without the weekday, new entries get day 0, and edits leave an entry's day alone.
    TagCombo->setVisible(visible);
}

void TWochenUhr_Dlg::SetColors(TColor text, TColor background)
{
    m_text = text;
    m_background = background;
    S_Zeichen->setStyleSheet(SwatchStyle(text));
    S_BK->setStyleSheet(SwatchStyle(background));
    UpdatePreview();
}

void TWochenUhr_Dlg::UpdatePreview()
{
    QPalette pal = S_Vorschau->palette();
    pal.setColor(QPalette::Window, Colors::ToQColor(m_background));
    S_Vorschau->setPalette(pal);
    for (QLabel *l : {L_Vorschau, L_Vorschau2}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, Colors::ToQColor(m_text));
        l->setPalette(lp);
    }
}

void TWochenUhr_Dlg::showEvent(QShowEvent *event)
{
    // The preview shows the date and time at opening; it does not run on.
    const QDateTime now = WallClock::Now();
    L_Vorschau->setText(Sprachen::DateText(now.date()));
    L_Vorschau2->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
    // The guard stops the reset of the day to Sunday from writing into a selected entry.
    m_guard = true;
    TagCombo->setCurrentIndex(0);
    m_guard = false;
    FillList();
    QDialog::showEvent(event);
}

int TWochenUhr_Dlg::SelectedIndex() const
{
    return Schaltzeiten::SelectedIndex(Zeiten);
}

void TWochenUhr_Dlg::FillList()
{
    // The previous guard value is restored, so a caller that already holds the guard keeps it.
    const bool guard = m_guard;
    m_guard = true;
    ZeitenListbox->clear();
    for (const TSchaltZeit &z : Zeiten)
        ZeitenListbox->addItem(Schaltzeiten::ListLine(z, m_weekday));
    // The row comes from the entries' own selection; -1 leaves no row current.
    ZeitenListbox->setCurrentRow(SelectedIndex());
    m_guard = guard;
    UpdateButtons();
}

void TWochenUhr_Dlg::UpdateButtons()
{
    DeleteBtn->setEnabled(SelectedIndex() >= 0);
    DeleteAllBtn->setEnabled(!Zeiten.empty());
}

void TWochenUhr_Dlg::NeuBtnClick()
{
    TSchaltZeit z;
    z.Hour = uint16_t(STD->value());
    z.Minute = uint16_t(MIN->value());
    z.Second = uint16_t(SEK->value());
    // Combo index 0 to 6 (Sunday first) becomes day 1 to 7; 0 means every day.
    z.Day = m_weekday ? uint16_t(TagCombo->currentIndex() + 1) : 0;
    z.Action = RB_Ein->isChecked();
    Schaltzeiten::AddSelected(Zeiten, z);
    FillList();
}

void TWochenUhr_Dlg::ListClick(int row)
{
    // Rows outside the list are ignored.
    if (row < 0 || size_t(row) >= Zeiten.size())
        return;
    m_guard = true;
    Schaltzeiten::SelectOnly(Zeiten, row);
    const TSchaltZeit &z = Zeiten[size_t(row)];
    // A day outside 1 to 7, such as 0, leaves the combo as it is.
    if (z.Day >= 1 && z.Day <= 7)
        TagCombo->setCurrentIndex(z.Day - 1);
    STD->setValue(z.Hour);
    MIN->setValue(z.Minute);
    SEK->setValue(z.Second);
    RB_Ein->setChecked(z.Action);
    RB_Aus->setChecked(!z.Action);
    UpdateButtons();
    // The guard is held while the controls are set, so their change signals return early in
    // EditorChanged.
    m_guard = false;
}

void TWochenUhr_Dlg::EditorChanged()
{
    if (m_guard)
        return;
    const int i = SelectedIndex();
    // With nothing selected, changes stay in the controls until Add.
    if (i < 0)
        return;
    TSchaltZeit &z = Zeiten[size_t(i)];
    z.Hour = uint16_t(STD->value());
    z.Minute = uint16_t(MIN->value());
    z.Second = uint16_t(SEK->value());
    if (m_weekday)
        z.Day = uint16_t(TagCombo->currentIndex() + 1);
    z.Action = RB_Ein->isChecked();
    // Sorting may move the edited entry; FillList finds it again by its selection mark.
    Schaltzeiten::SortList(Zeiten);
    FillList();
}

void TWochenUhr_Dlg::DeleteBtnClick()
{
    // The button is enabled only while an entry is selected.
    Schaltzeiten::DeleteEntry(Zeiten, SelectedIndex());
    Schaltzeiten::SortList(Zeiten);
    FillList();
}

void TWochenUhr_Dlg::DeleteAllBtnClick()
{
    // Without AskYesNo nothing is deleted.
    if (AskYesNo && AskYesNo(Pick("Liste mit Schaltzeiten komplett löschen?", "Delete all times from list?",
                               "Effacer toutes les heures de la liste ?"))) {
        Zeiten.clear();
        FillList();
    }
}
