/*
 * Builds the property forms for the data recorder, random generator, file writer, file reader,
 * sampler and program starter. Each form follows the same pattern: its constructor creates named
 * widgets and a text table keyed by those names, Fill loads a component and Apply writes back.
 * Several Apply methods also act on the component: the file writer empties its file, the file
 * reader reopens its file from the start, and the sampler saves its sample file. The data recorder
 * closes on OK only after its prefix passes ComponentRules30::RecorderPrefixValid.
 * TSamplerDlg::Edit loads a sampler's sample file before the shared form opens.
 */
#include "release3/widgets/components/PanelDlgs30.h"
#include "props/LineStart.h"
#include "core/files/WinPath.h"
#include "core/text/Sprachen.h"
#include "props/SpinEdit.h"
#include "release3/components/ComponentRules30.h"
#include "release3/widgets/components/FileEdit30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "props/FileDialogs.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Creates a label that carries an object name, so the text table can translate it; the name is
// given in Latin-1.
QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Works for any widget type that can be built from a text and a parent, such as QCheckBox,
// QRadioButton or QPushButton.
template <class Button>
Button *Named(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new Button(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// --- Data recorder ------------------------------------------------------------------------

TMesswertRecorderDlg::TMesswertRecorderDlg()
{
    setObjectName(QStringLiteral("MesswertRecorderDlg"));
    setWindowTitle(QStringLiteral("Messwertrecorder"));
    QVBoxLayout *column = Form30::Column(*this);
    auto *grid = new QGridLayout;
    grid->addWidget(NamedLabel(this, "Label1", QStringLiteral("Datei-Präfix:")), 0, 0);
    E_Datei = new QLineEdit(this);
    E_Datei->setObjectName(QStringLiteral("E_Datei"));
    // Limits the typed prefix to 40 characters.
    E_Datei->setMaxLength(40);
    grid->addWidget(E_Datei, 0, 1);
    grid->addWidget(NamedLabel(this, "Label2", QStringLiteral("Kanäle:")), 1, 0);
    // A recorder has at least one channel and at most TBTMesswertRecorder::kMaxChannels.
    SE_Kanal = new TSpinEdit(1, TBTMesswertRecorder::kMaxChannels, this);
    SE_Kanal->setObjectName(QStringLiteral("SE_Kanal"));
    grid->addWidget(SE_Kanal, 1, 1);
    column->addLayout(grid);
    CB_Zeit = Named<QCheckBox>(this, "CB_Zeit", QStringLiteral("Zeit mit aufnehmen"));
    CB_Datum = Named<QCheckBox>(this, "CB_Datum", QStringLiteral("Datum mit aufnehmen"));
    CB_Overwrite = Named<QCheckBox>(this, "CB_Overwrite", QStringLiteral("&Datei überschreiben"));
    // Starts empty; RefreshFileName fills in the resulting file name.
    L_Dateiname = NamedLabel(this, "L_Dateiname", QString());
    for (QWidget *w : std::initializer_list<QWidget *>{CB_Zeit, CB_Datum, CB_Overwrite, L_Dateiname})
        column->addWidget(w);
    // The returned OK button is wired below to OKBtnClick, so the form closes with OK only after
    // the prefix check.
    OKBtn = Form30::OkCancel(*this, column, true);
    ApplyTexts(TextTable30{{QStringLiteral("MesswertRecorderDlg"), QStringLiteral("Messwertrecorder"),
                            QStringLiteral("Data recorder"), QStringLiteral("Enregistreur de données")},
                           {QStringLiteral("Label1"), QStringLiteral("Datei-Präfix:"), QStringLiteral("File prefix"),
                            QStringLiteral("Fichier préfixe")},
                           {QStringLiteral("Label2"), QStringLiteral("Kanäle:"), QStringLiteral("Channels"),
                            QStringLiteral("Canaux")},
                           {QStringLiteral("CB_Zeit"), QStringLiteral("Zeit mit aufnehmen"),
                            QStringLiteral("Record system &time"), QStringLiteral("Enregistre &heure système")},
                           {QStringLiteral("CB_Datum"), QStringLiteral("Datum mit aufnehmen"),
                            QStringLiteral("Record system &date"), QStringLiteral("Enregistre &date système")},
                           {QStringLiteral("CB_Overwrite"), QStringLiteral("&Datei überschreiben"),
                            QStringLiteral("&Overwite file"), QStringLiteral("&Ré-écriture fichier")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18560);
    // The label is recomputed on every keystroke in the prefix and on every toggle of the
    // overwrite box.
    connect(E_Datei, &QLineEdit::textChanged, this, [this] { RefreshFileName(); });
    connect(CB_Overwrite, &QCheckBox::toggled, this, [this] { RefreshFileName(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Fills the label once so it is not blank before the first Fill.
    RefreshFileName();
}

void TMesswertRecorderDlg::RefreshFileName()
{
    // ComponentRules30::RecorderFileNameText derives the shown text from the prefix and the
    // overwrite flag together.
    L_Dateiname->setText(ComponentRules30::RecorderFileNameText(E_Datei->text(), CB_Overwrite->isChecked()));
}

void TMesswertRecorderDlg::OKBtnClick()
{
    // An invalid prefix shows the refusal message and returns without calling done, so the form
    // stays open for correction.
    if (!ComponentRules30::RecorderPrefixValid(E_Datei->text())) {
        Refusal30::Show(this, ComponentRules30::RecorderPrefixMessage());
        return;
    }
    done(mrOK);
}

void TMesswertRecorderDlg::Fill(const TBTMesswertRecorder &c)
{
    SE_Kanal->setValue(c.Channels);
    E_Datei->setText(c.Prefix);
    CB_Datum->setChecked(c.DateColumn);
    CB_Zeit->setChecked(c.TimeColumn);
    CB_Overwrite->setChecked(c.Overwrite);
    // textChanged and toggled fire only when a value actually changes, so this call keeps the
    // label right when Fill loads the same values again.
    RefreshFileName();
}

void TMesswertRecorderDlg::Apply(TBTMesswertRecorder &c)
{
    c.Channels = SE_Kanal->value();
    // The prefix is stored in upper case whatever was typed.
    c.Prefix = E_Datei->text().toUpper();
    c.DateColumn = CB_Datum->isChecked();
    c.TimeColumn = CB_Zeit->isChecked();
    c.Overwrite = CB_Overwrite->isChecked();
    // The input count is derived from the channels and must follow the assignment to Channels. For
    // example, 3 channels give 5 inputs.
    c.SetInputCount(c.Channels + 2);
}

// --- Random generator ---------------------------------------------------------------------

TRandomDlg::TRandomDlg()
{
    setObjectName(QStringLiteral("RandomDlg"));
    setWindowTitle(QStringLiteral("Zufallsgenerator"));
    QVBoxLayout *column = Form30::Column(*this);
    QGroupBox *group = Form30::Group(*this, column, "GroupBox1", QStringLiteral("Einstellungen"));
    // The group's own layout is removed so the grid can take its place.
    delete group->layout();
    auto *grid = new QGridLayout(group);
    grid->addWidget(NamedLabel(group, "Label1", QStringLiteral("Der Zufallswert soll schwanken von:")), 0, 0);
    SE_Von = new TSpinEdit(group);
    SE_Von->setObjectName(QStringLiteral("SE_Von"));
    SE_Bis = new TSpinEdit(group);
    SE_Bis->setObjectName(QStringLiteral("SE_Bis"));
    // Both ends share the range -kLimit..kLimit.
    for (TSpinEdit *spin : {SE_Von, SE_Bis})
        spin->setRange(-kLimit, kLimit);
    grid->addWidget(SE_Von, 0, 1);
    grid->addWidget(NamedLabel(group, "Label2", QStringLiteral("bis:")), 1, 0);
    grid->addWidget(SE_Bis, 1, 1);
    RB_Digital = Named<QRadioButton>(group, "RB_Digital", QStringLiteral("&Digitaler Ausgang (binär)"));
    RB_Analog = Named<QRadioButton>(group, "RB_Analog", QStringLiteral("&Analoger Ausgang (Fließkomma)"));
    // The radio buttons span both grid columns, below the two range rows.
    grid->addWidget(RB_Digital, 2, 0, 1, 2);
    grid->addWidget(RB_Analog, 3, 0, 1, 2);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("RandomDlg"), QStringLiteral("Zufallsgenerator"), QStringLiteral("Random"),
                            QStringLiteral("Aléatoire")},
                           {QStringLiteral("GroupBox1"), QStringLiteral("Einstellungen"), QStringLiteral("Output"),
                            QStringLiteral("Sortie")},
                           {QStringLiteral("Label1"), QStringLiteral("Der Zufallswert soll schwanken von:"),
                            QStringLiteral("Range from:"), QStringLiteral("Gamme depuis:")},
                           {QStringLiteral("Label2"), QStringLiteral("bis:"), QStringLiteral("to:"),
                            QStringLiteral("jusqu´à:")},
                           {QStringLiteral("RB_Digital"), QStringLiteral("&Digitaler Ausgang (binär)"),
                            QStringLiteral("Digital output (High/Low)"), QStringLiteral("Sortie digitale (Haut/Bas)")},
                           {QStringLiteral("RB_Analog"), QStringLiteral("&Analoger Ausgang (Fließkomma)"),
                            QStringLiteral("Analogue output (float)"), QStringLiteral("Sortie analogique")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18545);
}

void TRandomDlg::Fill(const TBTRandom &c)
{
    SE_Von->setValue(c.Minimum);
    SE_Bis->setValue(c.Maximum);
    // Both buttons are set explicitly, so exactly one of them is checked whatever was checked
    // before.
    RB_Digital->setChecked(c.Digital);
    RB_Analog->setChecked(!c.Digital);
}

void TRandomDlg::Apply(TBTRandom &c)
{
    // The stored ends come from ComponentRules30::RandomRange, so they may differ from the two
    // spin box values as entered.
    const auto [from, to] = ComponentRules30::RandomRange(SE_Von->value(), SE_Bis->value());
    c.Minimum = from;
    c.Maximum = to;
    c.Digital = RB_Digital->isChecked();
    // The output count follows the rule of ComponentRules30::RandomOutputCount.
    c.ApplyMode();
}

// --- File writer and reader ---------------------------------------------------------------

TDateiDlg::TDateiDlg()
{
    setObjectName(QStringLiteral("DateiDlg"));
    setWindowTitle(QStringLiteral("Ausgabedatei"));
    QVBoxLayout *column = Form30::Column(*this);
    column->addWidget(NamedLabel(this, "Label1", QStringLiteral("Dateiname (im Installationsordner):")));
    FileEdit = new QLineEdit(this);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    FileEdit->setMinimumWidth(260);
    column->addWidget(FileEdit);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("DateiDlg"), QStringLiteral("Ausgabedatei"), QStringLiteral("Output file"),
                            QStringLiteral("Sortie fichier")},
                           {QStringLiteral("Label1"), QStringLiteral("Dateiname (im Installationsordner):"),
                            QStringLiteral("Filename (home directory):"),
                            QStringLiteral("Nom de fichier (répertoire principal):")}}
                   .Add(Texts30::CommonButtons()));
}

// Only the file name is shown; any folder part of the stored name is dropped.
void TDateiDlg::Fill(const TBTFileWrite &c) { FileEdit->setText(ComponentRules30::FileNameWithoutFolder(c.FileName)); }

void TDateiDlg::Apply(TBTFileWrite &c)
{
    // A typed path is cut down to its file name as well, so the component never stores a folder
    // here.
    c.FileName = ComponentRules30::FileNameWithoutFolder(FileEdit->text());
    // The file is made empty now (a trusted project only, a data file only).
    c.CreateNewFile();
}

TOpenfileDlg::TOpenfileDlg()
{
    setObjectName(QStringLiteral("OpenfileDlg"));
    setWindowTitle(QStringLiteral("Datei öffnen"));
    QVBoxLayout *column = Form30::Column(*this);
    column->addWidget(NamedLabel(this, "Label1", QStringLiteral("Datei:")));
    // TFileEdit30 bundles an edit with a browse button; FileEdit and BrowseBtn point at those two
    // parts.
    File = new TFileEdit30(QStringLiteral("FileEdit"), QStringLiteral("BrowseBtn"), this);
    FileEdit = File->Edit;
    BrowseBtn = File->Button;
    FileEdit->setMinimumWidth(260);
    column->addWidget(File);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("OpenfileDlg"), QStringLiteral("Datei öffnen"), QStringLiteral("Open file"),
                            QStringLiteral("Ouvrir fichier")},
                           {QStringLiteral("Label1"), QStringLiteral("Datei:"), QStringLiteral("File:"),
                            QStringLiteral("Fichier:")}}
                   .Add(Texts30::CommonButtons()));
}

void TOpenfileDlg::Fill(const TBTFileRead &c) { FileEdit->setText(c.FileName); }

void TOpenfileDlg::Apply(TBTFileRead &c)
{
    // Read again from the start (a trusted project only). Opening looks the
    // name up; the component keeps it as typed.
    const QString typed = FileEdit->text();
    c.FileName = typed;
    // The read position is reset before OpenFile, so reading restarts at the beginning of the
    // file.
    c.ReadPosition = 0;
    c.OpenFile();
    // Restores the name exactly as typed after OpenFile has run.
    c.FileName = typed;
}

// --- Sampler ------------------------------------------------------------------------------

TSamplerDlg::TSamplerDlg()
{
    setObjectName(QStringLiteral("SamplerDlg"));
    setWindowTitle(QStringLiteral("Sampler"));
    QVBoxLayout *column = Form30::Column(*this);
    auto *grid = new QGridLayout;
    grid->addWidget(NamedLabel(this, "Label1", QStringLiteral("Kanäle:")), 0, 0);
    // The channel count runs from 1 to TBTSampler::kMaxChannels.
    SE_Kanal = new TSpinEdit(1, TBTSampler::kMaxChannels, this);
    SE_Kanal->setObjectName(QStringLiteral("SE_Kanal"));
    grid->addWidget(SE_Kanal, 0, 1);
    grid->addWidget(NamedLabel(this, "Label2", QStringLiteral("Samplerate:")), 1, 0);
    // The period is given in milliseconds, within TBTSampler::kMinPeriod..kMaxPeriod.
    SE_Samplerate = new TSpinEdit(TBTSampler::kMinPeriod, TBTSampler::kMaxPeriod, this);
    SE_Samplerate->setObjectName(QStringLiteral("SE_Samplerate"));
    grid->addWidget(SE_Samplerate, 1, 1);
    grid->addWidget(NamedLabel(this, "Label3", QStringLiteral("[ms]")), 1, 2);
    column->addLayout(grid);
    CB_Save = Named<QCheckBox>(this, "CB_Save", QStringLiteral("Aufzeichnung speichern in Datei:"));
    column->addWidget(CB_Save);
    auto *fileRow = new QHBoxLayout;
    SaveFileEdit = new QLineEdit(this);
    SaveFileEdit->setObjectName(QStringLiteral("SaveFileEdit"));
    SaveFileEdit->setMinimumWidth(220);
    SaveFileBtn = Named<QPushButton>(this, "SaveFileBtn", QStringLiteral("..."));
    fileRow->addWidget(SaveFileEdit);
    fileRow->addWidget(SaveFileBtn);
    column->addLayout(fileRow);
    cb_Loop = Named<QCheckBox>(this, "cb_Loop", QStringLiteral("Wiedergabeschleife"));
    column->addWidget(cb_Loop);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("SamplerDlg"), QStringLiteral("Sampler"), QStringLiteral("Sampler"),
                            QStringLiteral("Sampleur")},
                           {QStringLiteral("Label1"), QStringLiteral("Kanäle:"), QStringLiteral("Channels"),
                            QStringLiteral("Canaux")},
                           {QStringLiteral("Label2"), QStringLiteral("Samplerate:"), QStringLiteral("Samplerate:"),
                            QStringLiteral("Freq. Ech.:")},
                           {QStringLiteral("CB_Save"), QStringLiteral("Aufzeichnung speichern in Datei:"),
                            QStringLiteral("Save recording to file:"), QStringLiteral("Sauver enregistrement dans fichier:")},
                           {QStringLiteral("cb_Loop"), QStringLiteral("Wiedergabeschleife"), QStringLiteral("Loop playback"),
                            QStringLiteral("Lecture en boucle")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18575);
    connect(CB_Save, &QCheckBox::toggled, this, [this] { SaveChanged(); });
    connect(SaveFileBtn, &QPushButton::clicked, this, [this] { BrowseSaveFile(); });
    // Sets the enabled state to match the unchecked box before any Fill.
    SaveChanged();
}

void TSamplerDlg::SaveChanged()
{
    // The file edit and its browse button are usable only while saving is switched on.
    const bool on = CB_Save->isChecked();
    SaveFileEdit->setEnabled(on);
    SaveFileBtn->setEnabled(on);
    // A disabled file name reads in silver.
    QPalette palette = SaveFileEdit->palette();
    // A disabled name is drawn in silver, while active and inactive names stay black.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(192, 192, 192));
    palette.setColor(QPalette::Active, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::Text, Qt::black);
    SaveFileEdit->setPalette(palette);
}

void TSamplerDlg::BrowseSaveFile()
{
    // The dialog starts at the current name as resolved by WinPath::Resolve, filtered to *.SMP
    // files. An empty result means it was cancelled, and the edit keeps its text.
    QString chosen = FileDialogs::SaveFileName(this, windowTitle(), WinPath::Resolve(SaveFileEdit->text()),
                                                  QStringLiteral("Samples (*.SMP)"));
    if (chosen.isEmpty())
        return;
    // A missing suffix is added: "take1" becomes "take1.SMP", while "take1.dat" is kept as it is.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".SMP");
    SaveFileEdit->setText(chosen);
    LineStart::Show(*SaveFileEdit);
}

void TSamplerDlg::Fill(const TBTSampler &c)
{
    SE_Kanal->setValue(c.Channels);
    SE_Samplerate->setValue(c.Period);
    SaveFileEdit->setText(c.SampleFileName);
    CB_Save->setChecked(c.UseSampleFile);
    cb_Loop->setChecked(c.Loop);
    // toggled fires only when the check state changes, so this call sets the enabled state even
    // when the loaded flag equals the previous one.
    SaveChanged();
}

void TSamplerDlg::Apply(TBTSampler &c)
{
    c.Period = SE_Samplerate->value();
    c.UseSampleFile = CB_Save->isChecked();
    c.Loop = cb_Loop->isChecked();
    c.SampleFileName = SaveFileEdit->text();
    // The input and output counts follow the channels.
    c.SetChannelCount(SE_Kanal->value());
    // The sample file is written only when saving is switched on; otherwise SampleFileName is
    // stored but no file is touched.
    if (c.UseSampleFile)
        c.SaveSampleFile();
}

int TSamplerDlg::Edit(TBauteil &object)
{
    // For a sampler that uses a sample file, the file is loaded before the form opens. Any other
    // object, or a sampler without a file, goes straight to the shared form.
    if (auto *sampler = dynamic_cast<TBTSampler *>(&object); sampler && sampler->UseSampleFile)
        sampler->LoadSampleFile();
    // The shared TSamplerDlg form edits the object and its modal result is returned.
    return EditWithShared<TBTSampler, TSamplerDlg>(object);
}

// --- Program starter ----------------------------------------------------------------------

TEXEDlg::TEXEDlg()
{
    setObjectName(QStringLiteral("EXEDlg"));
    setWindowTitle(QStringLiteral("Ausführen"));
    QVBoxLayout *column = Form30::Column(*this);
    column->addWidget(NamedLabel(this, "Label1", QStringLiteral("Ausführen:")));
    ExeFile = new TFileEdit30(QStringLiteral("EXE_Edit"), QStringLiteral("EXE_Browse"), this);
    EXE_Edit = ExeFile->Edit;
    EXE_Edit->setMinimumWidth(300);
    column->addWidget(ExeFile);
    column->addWidget(NamedLabel(this, "Label2", QStringLiteral("Parameter:")));
    ParamFile = new TFileEdit30(QStringLiteral("Param_Edit"), QStringLiteral("Param_Browse"), this);
    Param_Edit = ParamFile->Edit;
    column->addWidget(ParamFile);
    auto *row = new QHBoxLayout;
    // This group box builds its own vertical layout instead of using Form30::Group.
    auto *window = new QGroupBox(QStringLiteral("Fenster"), this);
    window->setObjectName(QStringLiteral("GroupBox1"));
    auto *windowColumn = new QVBoxLayout(window);
    rb_Normal = Named<QRadioButton>(window, "rb_Normal", QStringLiteral("&Normal"));
    rb_Max = Named<QRadioButton>(window, "rb_Max", QStringLiteral("&Maximiert"));
    rb_Min = Named<QRadioButton>(window, "rb_Min", QStringLiteral("M&inimiert"));
    for (QRadioButton *b : {rb_Normal, rb_Max, rb_Min})
        windowColumn->addWidget(b);
    auto *action = new QGroupBox(QStringLiteral("Aktion"), this);
    action->setObjectName(QStringLiteral("GroupBox2"));
    auto *actionColumn = new QVBoxLayout(action);
    cbAction = new QComboBox(action);
    cbAction->setObjectName(QStringLiteral("cbAction"));
    // The action list is editable, so any text may be entered besides the three offered entries;
    // Fill sets it through setEditText and Apply reads currentText.
    cbAction->setEditable(true);
    cbAction->addItems({QStringLiteral("OPEN"), QStringLiteral("PRINT"), QStringLiteral("EXPLORE")});
    actionColumn->addWidget(cbAction);
    actionColumn->addStretch(1);
    row->addWidget(window);
    row->addWidget(action);
    column->addLayout(row);
    Form30::OkCancel(*this, column);
    ApplyTexts(TextTable30{{QStringLiteral("EXEDlg"), QStringLiteral("Ausführen"), QStringLiteral("Execute file"),
                            QStringLiteral("Executer fichier")},
                           {QStringLiteral("Label1"), QStringLiteral("Ausführen:"),
                            QStringLiteral("Enter the file to be opened or executed..."),
                            QStringLiteral("Saisissez le fichier qui doit être ouvert ou exécuté...")},
                           {QStringLiteral("Label2"), QStringLiteral("Parameter:"), QStringLiteral("Parameter"),
                            QStringLiteral("Paramètres:")},
                           {QStringLiteral("GroupBox1"), QStringLiteral("Fenster"), QStringLiteral("Windowstate"),
                            QStringLiteral("Fenêtre")},
                           {QStringLiteral("rb_Max"), QStringLiteral("&Maximiert"), QStringLiteral("&Maximized"),
                            QStringLiteral("&Maximisé ")},
                           {QStringLiteral("rb_Min"), QStringLiteral("M&inimiert"), QStringLiteral("M&inimized"),
                            QStringLiteral("M&inimisé")}}
                   .Add(Texts30::CommonButtons()));
    SetHelpContext(18555);
}

void TEXEDlg::Fill(const TBTEXE &c)
{
    // Each button is checked only on an exact match, so a state outside the three leaves all three
    // unchecked, and Apply then stores Normal.
    rb_Normal->setChecked(c.WindowState == TBTEXE::Normal);
    rb_Min->setChecked(c.WindowState == TBTEXE::Minimized);
    rb_Max->setChecked(c.WindowState == TBTEXE::Maximized);
    EXE_Edit->setText(c.File);
    Param_Edit->setText(c.Parameters);
    cbAction->setEditText(c.Action);
}

void TEXEDlg::Apply(TBTEXE &c)
{
    // Minimized is tested first, then Maximized; anything else, including no button checked, gives
    // Normal.
    c.WindowState = rb_Min->isChecked() ? TBTEXE::Minimized : rb_Max->isChecked() ? TBTEXE::Maximized : TBTEXE::Normal;
    c.File = EXE_Edit->text();
    c.Parameters = Param_Edit->text();
    c.Action = cbAction->currentText();
}
