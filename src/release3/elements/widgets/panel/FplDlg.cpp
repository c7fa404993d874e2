/*
 * Builds the front panel properties dialog and the command that runs it. EditPanelProperties30
 * fills the controls from the panel, runs the dialog modally, and only on mrOK copies the controls
 * back through Apply. The icon and help document are chosen through two replaceable std::function
 * members, which the button handlers call at click time. LoadIconFile keeps the icon preview and
 * the stored icon file name in step. Fill, exec and Apply share the controls and m_iconFile, in
 * that order.
 */
#include "release3/elements/widgets/panel/FplDlg.h"
#include "props/LineStart.h"
#include "core/program/MainState.h"
#include "core/text/Sprachen.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/Frontpl.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "props/FileDialogs.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every check box gets an object name equal to its row key in Texts, so the table's rows can be
// matched to the widgets.
QCheckBox *Check(const QString &name, const QString &text, QWidget *parent)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

// "text|pattern|text|pattern" as the file dialog's filter list.
QString QtFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Keeps only the even entries, the display texts. For "Help (*.HLP)|*.HLP|All (*.*)|*.*" the
    // parts are four, indices 0 and 2 are kept, and the result is "Help (*.HLP);;All (*.*)". A
    // trailing text with no pattern is dropped, and an empty input gives an empty filter.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

} // namespace

TFplDlg::TFplDlg(QWidget *owner) : TDialog30(owner)
{
    setObjectName(QStringLiteral("TFplDlg"));
    setWindowTitle(QStringLiteral("Eigenschaften Frontplatte"));
    auto *v = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(QStringLiteral("Eigenschaften"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g1 = new QGridLayout(GroupBox1);
    ColorShape = new TColourSwatch30(QStringLiteral("ColorShape"), GroupBox1);
    ColorShape->setMinimumSize(48, 32);
    g1->addWidget(ColorShape, 0, 0);
    SpeedButton1 = new QPushButton(QStringLiteral("&Icon..."), GroupBox1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoDefault(false);
    g1->addWidget(SpeedButton1, 0, 1);
    Image1 = new QLabel(GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    g1->addWidget(Image1, 0, 2);
    cb_AutoSave = Check(QStringLiteral("cb_AutoSave"), QStringLiteral("Letzte Einstellung &merken"), GroupBox1);
    cb_ToolTitel = Check(QStringLiteral("cb_ToolTitel"), QStringLiteral("Kleine &Titelzeile"), GroupBox1);
    cb_Hint = Check(QStringLiteral("cb_Hint"), QStringLiteral("&Hinweistexte anzeigen"), GroupBox1);
    g1->addWidget(cb_AutoSave, 1, 0, 1, 3);
    g1->addWidget(cb_ToolTitel, 2, 0, 1, 3);
    g1->addWidget(cb_Hint, 3, 0, 1, 3);
    v->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(QStringLiteral("Verfügbare Optionen während der Simulation"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *g2 = new QVBoxLayout(GroupBox2);
    cb_Open = Check(QStringLiteral("cb_Open"), QStringLiteral("Einstellungen &laden"), GroupBox2);
    cb_Save = Check(QStringLiteral("cb_Save"), QStringLiteral("Einstellungen &speichern"), GroupBox2);
    cb_Setup = Check(QStringLiteral("cb_Setup"), QStringLiteral("Diesen &Dialog zur Laufzeit verfügbar machen"), GroupBox2);
    cb_HintBtn = Check(QStringLiteral("cb_HintBtn"), QStringLiteral("Hinweis&texte ein-/ausschaltbar"), GroupBox2);
    cb_Print = Check(QStringLiteral("cb_Print"), QStringLiteral("Frontplatte &drucken"), GroupBox2);
    cb_Copy = Check(QStringLiteral("cb_Copy"), QStringLiteral("Frontplatte in &Zwischenablage"), GroupBox2);
    for (QCheckBox *c : {cb_Open, cb_Save, cb_Setup, cb_HintBtn, cb_Print, cb_Copy})
        g2->addWidget(c);
    auto *help = new QHBoxLayout;
    cb_Help = Check(QStringLiteral("cb_Help"), QStringLiteral("Hilfedokument an&zeigen:"), GroupBox2);
    HelpFileEdit = new QLineEdit(GroupBox2);
    HelpFileEdit->setObjectName(QStringLiteral("HelpFileEdit"));
    HelpFileEdit->setMinimumWidth(180);
    HelpFileBrowse = new QToolButton(GroupBox2);
    HelpFileBrowse->setObjectName(QStringLiteral("HelpFileBrowse"));
    HelpFileBrowse->setText(QStringLiteral("..."));
    help->addWidget(cb_Help);
    help->addWidget(HelpFileEdit, 1);
    help->addWidget(HelpFileBrowse);
    g2->addLayout(help);
    cb_HW = Check(QStringLiteral("cb_HW"), QStringLiteral("Hardware &konfigurieren"), GroupBox2);
    cb_skalierbar = Check(QStringLiteral("cb_skalierbar"), QStringLiteral("Frontplattengr&össe einstellbar"), GroupBox2);
    cb_FullScreen = Check(QStringLiteral("cb_FullScreen"), QStringLiteral("&Vollbilddarstellung"), GroupBox2);
    // The full screen box stays hidden, yet Fill still sets it and Apply still passes its state
    // on; it has no row in Texts.
    cb_FullScreen->hide();
    for (QCheckBox *c : {cb_HW, cb_skalierbar, cb_FullScreen})
        g2->addWidget(c);
    v->addWidget(GroupBox2);

    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    Button2 = new QPushButton(QStringLiteral("&OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    foot->addWidget(Button2);
    foot->addWidget(CancelBtn);
    v->addLayout(foot);
    EndsWith(Button2, mrOK);
    EndsWith(CancelBtn, mrCancel);

    ChooseIconFile = [this] {
        return FileDialogs::OpenFileName(this, QStringLiteral("Icons"), QString(), QStringLiteral("Icons (*.ico)"));
    };
    // The help chooser starts from whatever the edit holds and uses the language's filter,
    // converted from pairs into Qt's ";;" form.
    ChooseHelpFile = [this] {
        return FileDialogs::OpenFileName(this, QString(), HelpFileEdit->text(), QtFilter(HelpFileFilter()));
    };
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        const QString file = ChooseIconFile();
        // A cancelled dialog returns an empty name, which leaves both the preview and m_iconFile
        // unchanged.
        if (!file.isEmpty())
            LoadIconFile(file);
    });
    connect(HelpFileBrowse, &QToolButton::clicked, this, [this] {
        const QString file = ChooseHelpFile();
        if (file.isEmpty())
            return;
        // Setting the text fires textChanged, so a chosen help document also checks cb_Help.
        HelpFileEdit->setText(file);
        LineStart::Show(*HelpFileEdit);
    });
    // Naming a help document offers it.
    connect(HelpFileEdit, &QLineEdit::textChanged, this, [this] { cb_Help->setChecked(true); });

    // Texts are applied last, after every widget has its object name.
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

// Columns are object name, then German, English and French. Button2, HelpFileEdit and
// cb_FullScreen have no rows.
const TextTable30 &TFplDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TFplDlg"), QStringLiteral("Eigenschaften Frontplatte"), QStringLiteral("Properties: Front panel"),
         QStringLiteral("Propriétés: Panneau de contrôle")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Eigenschaften"), QStringLiteral("Properties"), QStringLiteral("Propriétés")},
        {QStringLiteral("cb_AutoSave"), QStringLiteral("Letzte Einstellung &merken"), QStringLiteral("&Remember last setting"),
         QStringLiteral("&Reprendre dernier réglages")},
        {QStringLiteral("cb_ToolTitel"), QStringLiteral("Kleine &Titelzeile"), QStringLiteral("Small c&aption"),
         QStringLiteral("Sous T&itre")},
        {QStringLiteral("cb_Hint"), QStringLiteral("&Hinweistexte anzeigen"), QStringLiteral("Show &hints"),
         QStringLiteral("Montrer &commentaires")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Verfügbare Optionen während der Simulation"), QStringLiteral("Run-time options"),
         QStringLiteral("Option mode-RUN")},
        {QStringLiteral("cb_Open"), QStringLiteral("Einstellungen &laden"), QStringLiteral("&Load setting"),
         QStringLiteral("&Charger réglages")},
        {QStringLiteral("cb_Save"), QStringLiteral("Einstellungen &speichern"), QStringLiteral("&Save setting"),
         QStringLiteral("&Sauvegarder réglages")},
        {QStringLiteral("cb_Setup"), QStringLiteral("Diesen &Dialog zur Laufzeit verfügbar machen"),
         QStringLiteral("This &dialogue available during run-time"), QStringLiteral("Cette &fenêtre est disponible en mode-RUN")},
        {QStringLiteral("cb_HintBtn"), QStringLiteral("Hinweis&texte ein-/ausschaltbar"), QStringLiteral("Hints o&n/off"),
         QStringLiteral("Commentaires o&n/off")},
        {QStringLiteral("cb_Print"), QStringLiteral("Frontplatte &drucken"), QStringLiteral("&Print front panel"),
         QStringLiteral("&Imprimer panneau de contrôle")},
        {QStringLiteral("cb_Copy"), QStringLiteral("Frontplatte in &Zwischenablage"),
         QStringLiteral("Cop&y front panel to clipboard"), QStringLiteral("Cop&ier panneau de contrôle dans presse-papiers")},
        {QStringLiteral("cb_Help"), QStringLiteral("Hilfedokument an&zeigen:"), QStringLiteral("Show h&elp document"),
         QStringLiteral("Montrer document a&ide")},
        {QStringLiteral("cb_HW"), QStringLiteral("Hardware &konfigurieren"), QStringLiteral("Hardware c&onfiguration"),
         QStringLiteral("C&onfiguration matériel")},
        {QStringLiteral("cb_skalierbar"), QStringLiteral("Frontplattengr&össe einstellbar"), QStringLiteral("Front panel s&izeable"),
         QStringLiteral("Panneau de contrôle re&dimensionnable")},
        {QStringLiteral("CancelBtn"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

QString TFplDlg::HelpFileFilter()
{
    // The three variants are given in the same German, English, French order as the text tables'
    // columns.
    return Sprachen::Pick(
        QStringLiteral("Hilfedateien (*.HLP;*.CHM)|*.HLP;*.CHM|Textdateien (*.TXT;*.RTF)|*.TXT;*.RTF|Word-Dokumente "
                       "(*.DOC;*.WRI)|*.DOC;*.WRI|HTML-Dokumente (*.HTM)|*.HTM|Acrobat-Dateien (*.PDF)|*.PDF|Alle Dateien (*.*)|*.*"),
        QStringLiteral("Help files (*.HLP;*.CHM)|*.HLP;*.CHM|Text files (*.TXT;*.RTF)|*.TXT;*.RTF|Word documents "
                       "(*.DOC;*.WRI)|*.DOC;*.WRI|HTML files (*.HTM)|*.HTM|Acrobat files (*.PDF)|*.PDF|All files (*.*)|*.*"),
        QStringLiteral("Fichiers d´aide (*.HLP;*.CHM)|*.HLP;*.CHM|Fichiers texte (*.TXT;*.RTF)|*.TXT;*.RTF|Documents Word "
                       "(*.DOC;*.WRI)|*.DOC;*.WRI|Fichiers HTML (*.HTM)|*.HTM|Fichiers Acrobat (*.PDF)|*.PDF|Tous fichiers (*.*)|*.*"));
}

void TFplDlg::LoadIconFile(const QString &fileName)
{
    // A path that is not an existing file gives a null icon, and a null icon gives a null pixmap,
    // so both cases reach the fallback below.
    const QIcon icon = QFileInfo(fileName).isFile() ? QIcon(fileName) : QIcon();
    const QPixmap picture = icon.isNull() ? QPixmap() : icon.pixmap(32, 32);
    // A file that exists but yields no 32x32 picture takes the fallback too. The application icon
    // is shown, but m_iconFile is not changed, so the previous name is kept.
    if (picture.isNull()) {
        m_icon = QApplication::windowIcon();
        Image1->setPixmap(m_icon.pixmap(32, 32));
        return;
    }
    m_icon = icon;
    // Only a file that produced a picture replaces the stored name.
    m_iconFile = fileName;
    Image1->setPixmap(picture);
}

void TFplDlg::Fill(const TFrontplatte &panel)
{
    const TFrontPanelWindowRecord &o = panel.Options();
    cb_AutoSave->setChecked(o.AutoSave);
    cb_ToolTitel->setChecked(o.ToolTitel);
    cb_Hint->setChecked(o.ShowHint);
    cb_Open->setChecked(o.OpenBtn);
    cb_Save->setChecked(o.SaveBtn);
    cb_Setup->setChecked(o.DlgBtn);
    cb_HintBtn->setChecked(o.HintBtn);
    cb_Print->setChecked(o.PrintBtn);
    cb_Copy->setChecked(o.CopyBtn);
    cb_Help->setChecked(o.HelpBtn);
    cb_HW->setChecked(o.HWBtn);
    cb_skalierbar->setChecked(o.Skalierbar);
    cb_FullScreen->setChecked(panel.FullScreen);
    // The box stays checkable only at design time outside standalone mode; when disabled it still
    // shows, and Apply still copies, the stored setting.
    cb_Setup->setEnabled(!panel.Running() && !MainState::StandAloneMode);
    // This comes after cb_Help is set, so if textChanged fires here, a non-empty help file checks
    // cb_Help regardless of o.HelpBtn.
    HelpFileEdit->setText(o.HelpFile);
    // The stored name is set before loading, so a missing or unreadable icon file keeps its name
    // in the record while the preview falls back.
    m_iconFile = o.IconFile;
    LoadIconFile(o.IconFile);
    // The colour comes from the global front panel colour, not from the options record. Apply
    // hands the swatch's colour back separately.
    ColorShape->SetColour(PanelGlobals::FrontPanelColor);
    // Runs after the constructor's title and texts, so the panel's own title is what the dialog
    // shows.
    setWindowTitle(panel.Title());
    // The run-time tool buttons' pictures beside their check boxes.
    const std::pair<QCheckBox *, QAction *> pictures[] = {
        {cb_Open, panel.OpenBtn}, {cb_Save, panel.SaveBtn},   {cb_Setup, panel.DlgBtn}, {cb_HintBtn, panel.HintBtn},
        {cb_Print, panel.PrintBtn}, {cb_Copy, panel.CopyBtn}, {cb_Help, panel.HelpBtn}, {cb_HW, panel.HWBtn}};
    // Actions the panel does not have are null and are skipped, leaving those boxes without a
    // picture.
    for (const auto &[box, action] : pictures)
        if (action)
            box->setIcon(action->icon());
}

void TFplDlg::Apply(TFrontplatte &panel) const
{
    // Starts from a copy of the current options, so any fields the dialog does not show keep their
    // values.
    TFrontPanelWindowRecord o = panel.Options();
    o.ShowHint = cb_Hint->isChecked();
    o.OpenBtn = cb_Open->isChecked();
    o.SaveBtn = cb_Save->isChecked();
    o.DlgBtn = cb_Setup->isChecked();
    o.HintBtn = cb_HintBtn->isChecked();
    o.PrintBtn = cb_Print->isChecked();
    o.CopyBtn = cb_Copy->isChecked();
    o.HelpBtn = cb_Help->isChecked();
    o.HWBtn = cb_HW->isChecked();
    o.Skalierbar = cb_skalierbar->isChecked();
    o.AutoSave = cb_AutoSave->isChecked();
    o.ToolTitel = cb_ToolTitel->isChecked();
    o.HelpFile = HelpFileEdit->text();
    o.IconFile = m_iconFile;
    // Colour and full screen are not record fields here; they travel beside the record in the one
    // ApplyOptions call.
    panel.ApplyOptions(o, ColorShape->Colour(), cb_FullScreen->isChecked());
}

int EditPanelProperties30(TFrontplatte &panel)
{
    TFplDlg dialog(&panel);
    // Fill is passed to FillBlocked instead of being called directly.
    FillBlocked(dialog, [&] { dialog.Fill(panel); });
    const int result = dialog.exec();
    if (result == TDialog30::mrOK)
        dialog.Apply(panel);
    return result;
}
