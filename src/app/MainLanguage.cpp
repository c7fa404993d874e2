// The window's English and French texts, set once at creation; a change of
// language shows at the next start.
#include "app/Main.h"
#include "app/Bibo.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

namespace {

// One caption as a pair of UTF-8 literals, English first and French second.
struct Text {
    const char *english;
    const char *french;
};

QString Of(const Text &t)
{
    // Index 1 picks English and any other index picks French. ApplyMenuLanguage calls this only
    // after checking that the index is 1 or 2, so 2 means French.
    return QString::fromUtf8(Sprachen::LanguageIndex() == 1 ? t.english : t.french);
}

} // namespace

void TForm1::ApplyMenuLanguage()
{
    // BiboPanel is null until BuildCentre has run, hence the check.
    if (BiboPanel)
        BiboPanel->ApplyLanguage();
    // Every language: the configuration entries and hints from the dictionary.
    const QString config = Translator::Translate(QStringLiteral("Konfiguration"));
    const QString application = Translator::Translate(QStringLiteral("Anwendung"));
    const QString hardware = Translator::Translate(QStringLiteral("Hardware"));
    const QString panel = Translator::Translate(QStringLiteral("Frontplatte"));
    // The leading "&" makes the first letter the accelerator, e.g. "&Hardware...".
    Act.ConfigApplication->setText(QStringLiteral("&") + application + QStringLiteral("..."));
    Act.ConfigHardware->setText(QStringLiteral("&") + hardware + QStringLiteral("..."));
    // A tool tip joins the section and the entry. If Translate returned "Configuration" and
    // "Application", the tip reads "Configuration: Application...".
    Act.tb_Config->setToolTip(config + QStringLiteral(": ") + application + QStringLiteral("..."));
    Act.tb_ConfigHW->setToolTip(config + QStringLiteral(": ") + hardware + QStringLiteral("..."));
    // This is the only tool tip tb_Frontplatte gets, since BuildToolBar creates it with an empty
    // one.
    Act.tb_Frontplatte->setToolTip(config + QStringLiteral(": ") + panel + QStringLiteral("..."));

    const uint8_t language = Sprachen::LanguageIndex();
    // Any other index leaves in place the German captions set by BuildMenus, BuildToolBar and
    // BuildButtonBar.
    if (language != 1 && language != 2)
        return;

    // HelpMenu is not in this table, so its title "&?" stays the same in every language.
    const std::pair<QMenu *, Text> menus[] = {
        {FileMenu, {"&File", "&Fichier"}},
        {EditMenu, {"&Edit", "&Editer"}},
        {PanelMenu, {"&Front panel", "&Panneau de contrôle"}},
        {OptionsMenu, {"&Options", "&Options"}},
        {ConfigMenu, {"&Configuration", "&Configuration"}},
        {WindowMenu, {"&Window", "&Fenêtre"}},
    };
    for (const auto &[menu, text] : menus)
        menu->setTitle(Of(text));

    // Each listed action must already exist, since the loop below dereferences it. BuildMenus and
    // BuildToolBar create them.
    const std::pair<QAction *, Text> entries[] = {
        {Act.New, {"&New", "&Nouveau"}},
        {Act.Open, {"&Open...", "&Ouvrir..."}},
        {Act.Save, {"&Save", "&Sauvegarder"}},
        {Act.SaveAs, {"Save &as...", "Sauvegarder &comme..."}},
        {Act.Examples, {"&Examples...", "&Exemples..."}},
        {Act.ImportMacro, {"&Import macro...", "&Importer macro..."}},
        {Act.SaveAsMacro, {"Save as &macro...", "Sauvegarder comme &macro..."}},
        {Act.Print, {"&Print...", "&Imprimer..."}},
        {Act.Quit, {"&Quit", "&Quitter"}},
        {Act.Compile, {"&Compile...", "&Compiler..."}},
        {Act.Cut, {"&Cut", "&Couper"}},
        {Act.Copy, {"&Copy", "&Copier"}},
        {Act.Paste, {"&Paste", "&Coller"}},
        {Act.Duplicate, {"&Duplicate", "&Dupliquer"}},
        {Act.SelectAll, {"&Select all", "&Tout sélectionner"}},
        {Act.Delete, {"&Delete", "&Effacer"}},
        {Act.ToFront, {"&To front", "&Vers l´avant"}},
        {Act.ToBack, {"To &back", "Vers &l´arrière"}},
        {Act.CleanUp, {"&Clean up", "&Éclaircir"}},
        {Act.PanelProperties, {"P&roperties...", "&Propriétés..."}},
        {Act.PanelTitle, {"&Title bar...", "&Barre de titre..."}},
        {Act.PanelShow, {"&Show", "&Montrer"}},
        {Act.PanelAdd, {"&Add new front panel", "&Ajouter nouveau panneau de contrôle"}},
        {Act.PanelDelete, {"&Delete", "&Effacer"}},
        {Act.PanelPrint, {"&Print...", "&Imprimer..."}},
        {Act.PanelCopy, {"&Copy", "&Copier"}},
        {Act.Grid, {"&Grid", "&Grille"}},
        {Act.PartsList, {"&Components list...", "&Liste de composants..."}},
        {Act.Hints, {"&Show hints", "&Montrer commentaires"}},
        {Act.NextSheet, {"&Next", "&Suivant"}},
        {Act.CloseMacroSheet, {"&Close macro", "&Fermer macro"}},
        {Act.HelpTopics, {"&Contents", "&Contenu"}},
        {Act.SupportedHardware, {"&Supported hardware...", "&Soutien matériel..."}},
        {Act.ManufacturerLinks, {"Manufacturer &links...", "&Liens des fabricants..."}},
        {Act.PopCut, {"Cut", "Couper"}},
        {Act.PopCopy, {"Copy", "Copier"}},
        {Act.PopPaste, {"Paste", "Coller"}},
        {Act.PopDuplicate, {"Duplicate", "Dupliquer"}},
        {Act.PopDelete, {"Delete", "Effacer"}},
        {Act.PopToFront, {"To front", "Vers l´avant"}},
        {Act.PopToBack, {"To back", "Vers l´arrière"}},
        {Act.PopFlip, {"Flip", "Rotation"}},
        {Act.PopProperties, {"Properties...", "Propriétés..."}},
        {Act.PopEditMacro, {"Edit macro", "Editer macro"}},
        {Act.PopHelp, {"Help...", "Aide..."}},
        {Act.PopMoreInfo, {"More information...", "Plus d´information..."}},
    };
    for (const auto &[action, text] : entries)
        action->setText(Of(text));
    // English keeps the "Internet &Update..." caption from BuildMenus, and only French replaces
    // it. Forum and Info are in no table, so their captions never change.
    if (language == 2)
        Act.Update->setText(QStringLiteral("&Mise à jour Internet..."));

    // Tool tips of the tool bar: the edit hints are the context menu's words.
    const std::pair<QAction *, Text> hints[] = {
        {Act.New, {"New", "Nouveau"}},
        {Act.Open, {"Open", "Ouvrir"}},
        {Act.Save, {"Save", "Sauvegarder"}},
        {Act.Print, {"Print", "Imprimer"}},
        {Act.Cut, {"Cut", "Couper"}},
        {Act.Copy, {"Copy", "Copier"}},
        {Act.Paste, {"Paste", "Coller"}},
        {Act.Duplicate, {"Duplicate", "Dupliquer"}},
        {Act.Delete, {"Delete", "Effacer"}},
        {Act.TextTool, {"Label", "Texte"}},
        {Act.SB_Raster, {"Grid", "Grille"}},
        {Act.PartsList, {"Components list", "Liste de composants"}},
        {Act.ZoomAll, {"Zoom (page)", "Zoom (page)"}},
        {Act.ZoomObjects, {"Zoom (objects)", "Zoom (objets)"}},
        {Act.ZoomMarked, {"Zoom (marked objects)", "Zoom (Objets sélectionnés)"}},
        {Act.tb_Compile, {"Compile...", "Compiler..."}},
    };
    // Shared actions such as Act.Cut get one tool tip for both the menu entry and the tool bar
    // button. Menus show text, not tips, so only the tool bar shows these.
    for (const auto &[action, text] : hints)
        action->setToolTip(Of(text));

    // The buttons of the side button bar; their German hints come from BuildButtonBar.
    const std::pair<QToolButton *, Text> buttons[] = {
        {StandardBtn, {"Edit", "Editer"}},
        {LineBtn, {"Connect", "Connecter"}},
        {ZoomBtn, {"Zoom", "Zoom"}},
        {SB_Start, {"Start (F9)", "Début (F9)"}},
        {SB_Stop, {"Stop (ESC)", "Fin (ESC)"}},
        {SB_HILO, {"Show wire status", "Montrer état du fil"}},
        {SB_Status, {"Show pin status", "Montrer état de la broche"}},
        {SB_Front, {"Show front panel", "Montrer panneau de contrôle"}},
        {HintBtn, {"Show component hints", "Montrer commentaire composant"}},
        {CloseBibo, {"Hide/show library", "Fermer/ouvrir la librairie"}},
    };
    for (const auto &[button, text] : buttons)
        button->setToolTip(Of(text));

    // Tab 0 is the main circuit's tab, which BuildCentre creates as "Hauptschaltung".
    TabSet->setTabText(0, Of({"Main circuit", "Circuit principal"}));
    // BuildToolBar fills the speed box with "Fast" and "Slow" at indices 0 and 1, so English needs
    // no change and only French rewrites them.
    if (language == 2) {
        cbSpeed->setItemText(0, QStringLiteral("Rapide"));
        cbSpeed->setItemText(1, QStringLiteral("Lente"));
    }
}
