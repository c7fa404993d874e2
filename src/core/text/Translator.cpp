#include "core/text/Translator.h"
#include "core/text/Sprachen.h"
#include <iterator>
#include <memory>

namespace {

// One dictionary line as UTF-8 literals: the German key and its English and French texts, turned
// into QString only when BuildTranslations copies the table.
struct Row {
    const char *german;
    const char *english;
    const char *french;
};

// The built-in dictionary, in lookup order. A key may stand twice; the first
// row wins, so the second "Datei überschreiben" is never found.
constexpr Row kRows[] = {
    {"Eingänge", "Inputs", "Entrées"},
    {"Ausgänge", "Outputs", "Sorties"},
    {"Adressbereich", "Address range", "Plage d'adresses"},
    {"Kanäle", "Channels", "Canaux"},
    {"Verzögerung", "Delay", "Retard"},
    {"Intervall", "Interval", "Intervalle"},
    {"Frequenz", "Frequency", "Fréquence"},
    {"Dauer", "Duration", "Durée"},
    {"Einschaltverzögerung", "Switch-on delay", "Retard à l'enclenchement"},
    {"Ausschaltverzögerung", "Switch-off delay", "Retard au déclenchement"},
    {"Auflösung", "Resolution", "Résolution"},
    {"Bereich", "Range", "Gamme"},
    {"Schwelle", "Threshold", "Seuil"},
    {"Wert", "Value", "Valeur"},
    {"Abtastrate", "Sample rate", "Cadence d'échantillonnage"},
    {"Anzahl der Messwerte zur Bildung des Mittelwertes", "Number of samples to average", "Nombre de mesures pour la moyenne"},
    {"Formel", "Formula", "Formule"},
    {"Zeitbasis", "Time base", "Base de temps"},
    {"Bezeichnung", "Label", "Désignation"},
    {"Systemtakte", "System cycles", "Cycles système"},
    {"Ausgang", "Output", "Sortie"},
    {"Eingang", "Input", "Entrée"},
    {"Analog", "Analogue", "Analogique"},
    {"Digital", "Digital", "Digitale"},
    {"Datei", "File", "Fichier"},
    {"Parameter", "Parameters", "Paramètres"},
    {"Fenster", "Window", "Fenêtre"},
    {"Aktion", "Action", "Action"},
    {"Normal", "Normal", "Normale"},
    {"Maximiert", "Maximised", "Agrandie"},
    {"Minimiert", "Minimised", "Réduite"},
    {"Datei überschreiben", "Overwrite file", "Ré-écriture fichier"},
    {"Zeit aufzeichnen", "Record time", "Enregistrer l'heure"},
    {"Zeit", "Time", "Heure"},
    {"Datum aufzeichnen", "Record date", "Enregistrer la date"},
    {"Dateipräfix", "File prefix", "Préfixe de fichier"},
    {"Datei überschreiben", "Overwrite file", "Fichier recouvrir"},
    {"Funktion", "Function", "Fonction"},
    {"Wiedergabeschleife", "Playback loop", "Lecture en boucle"},
    {"Aufzeichnung in Datei", "Record to file", "Enregistrement dans un fichier"},
    {"Frontplatte", "Front panel", "Face avant"},
    {"Titel", "Title", "Titre"},
    {"Schriftart", "Font", "Fonte"},
    {"Stil", "Style", "Style"},
    {"Text", "Text", "Texte"},
    {"Farbe", "Colour", "Couleur"},
    {"Fett", "Bold", "Gras"},
    {"Kursiv", "Italic", "Italique"},
    {"Durchgestrichen", "Strikeout", "Barré"},
    {"Unterstrichen", "Underline", "Souligné"},
    {"Links", "Left", "Gauche"},
    {"Mitte", "Centre", "Centre"},
    {"Rechts", "Right", "Droite"},
    {"Oben", "Top", "Haut"},
    {"Unten", "Bottom", "Bas"},
    {"Ausrichtung", "Alignment", "Alignement"},
    {"Zur Laufzeit einstellbar", "Editable at run-time", "Modifiable en mode-RUN"},
    {"Hinweistext", "Hint", "Commentaire"},
    {"Stellen", "Digits", "Chiffres"},
    {"Vorgabe", "Default", "Défaut"},
    {"Hintergrund", "Background", "Fond"},
    {"Server", "Server", "Serveur"},
    {"Thema", "Topic", "Sujet"},
    {"Objekt", "Item", "Élément"},
    {"Kreis", "Circle", "Cercle"},
    {"Ellipse", "Ellipse", "Ellipse"},
    {"Dreieck", "Triangle", "Triangle"},
    {"Rechteck", "Rectangle", "Rectangle"},
    {"Rechteck, abgerundet", "Rectangle, rounded", "Rectangle arrondi"},
    {"Quadrat", "Square", "Carré"},
    {"Quadrat, abgerundet", "Square, rounded", "Carré arrondi"},
    {"Halbkreis", "Semicircle", "Demi-cercle"},
    {"Trapez", "Trapezium", "Trapèze"},
    {"Raute", "Rhombus", "Losange"},
    {"Stiftbreite", "Pen width", "Épaisseur du trait"},
    {"Stiftfarbe", "Pen colour", "Couleur du trait"},
    {"Füllfarbe", "Fill colour", "Couleur de remplissage"},
    {"Fläche", "Area", "Surface"},
    {"Mittelstellung einrastend", "Capture middle position", "Position médiane de repos"},
    {"Automatische Rückstellung", "Self-resetting", "Retour auto"},
    {"Rund", "Round", "Rond"},
    {"Eckig", "Square", "Carré"},
    {"Dreieck oben", "Triangle up", "Triangle en haut"},
    {"Dreieck unten", "Triangle down", "Triangle en bas"},
    {"Dreieck links", "Triangle left", "Triangle à gauche"},
    {"Dreieck rechts", "Triangle right", "Triangle à droite"},
    {"Leuchttext", "Glowing text", "Texte lumineux"},
    {"Optionen", "Options", "Options"},
    {"Blau", "Blue", "Bleu"},
    {"Grün", "Green", "Vert"},
    {"Gelb", "Yellow", "Jaune"},
    {"Rot", "Red", "Rouge"},
    {"Silber", "Silver", "Argent"},
    {"Grau", "Grey", "Gris"},
    {"Anzahl", "Count", "Nombre"},
    {"Abstand", "Spacing", "Espacement"},
    {"Auf", "Up", "Vers le haut"},
    {"Ab", "Down", "Vers le bas"},
    {"Form", "Shape", "Forme"},
    {"Orientierung", "Orientation", "Orientation"},
    {"Modus", "Mode", "Mode"},
    {"Balken", "Bar", "Barre"},
    {"Punkt", "Dot", "Point"},
    {"Anstiegszeit", "Rise time", "Temps de montée"},
    {"Abfallzeit", "Fall time", "Temps de descente"},
    {"Grenze", "Limit", "Limite"},
    {"Waagerecht", "Horizontal", "Horizontalement"},
    {"Senkrecht", "Vertical", "Vertical"},
    {"Horizontal", "Horizontal", "Horizontal"},
    {"Vertikal", "Vertical", "Vertical"},
    {"Rad", "Wheel", "Roue"},
    {"Rändelung", "Corrugation", "Plissement"},
    {"Teilungen", "Divisions", "Graduations"},
    {"Start", "Start", "Début"},
    {"Skale", "Scale", "Échelle"},
    {"Charakteristik", "Characteristic", "Caractéristique"},
    {"Linear", "Linear", "Linéaire"},
    {"Logarithmisch", "Logarithmic", "Logarithmique"},
    {"Kein", "None", "Aucun"},
    {"Keine", "None", "Aucun"},
    {"Knopf", "Knob", "Bouton"},
    {"Zeiger", "Pointer", "Aiguille"},
    {"Metallisch", "Metallic", "Métallique"},
    {"Plastik", "Plastic", "Plastique"},
    {"Ganze Werte", "Whole numbers", "Valeurs entières"},
    {"Einheit", "Unit", "Unité"},
    {"Kartesisch", "Cartesian", "Cartésien"},
    {"Polar", "Polar", "Polaire"},
    {"Raster", "Grid", "Grille"},
    {"Raster im Vordergrund", "Grid in foreground", "Grille au premier plan"},
    {"Mittellinie", "Centre line", "Ligne médiane"},
    {"Nulllinien", "Zero lines", "Lignes du zéro"},
    {"Export", "Export", "Exportation"},
    {"Import", "Import", "Importation"},
    {"Format", "Format", "Format"},
    {"Druckgrösse", "Print size", "Taille d'impression"},
    {"Zeitbasis", "Time base", "Base de temps"},
    {"Kanal", "Channel", "Canal"},
    {"Dauer", "Duration", "Durée"},
    {"Überschrift", "Heading", "En-tête"},
    {"Spalte", "Column", "Colonne"},
    {"Höhe", "Height", "Hauteur"},
    {"Breite", "Width", "Largeur"},
    {"Fest", "Fixed", "Fixe"},
    {"Fliesskomma", "Float", "Flottante"},
    {"Hexadezimal", "Hexadecimal", "Hexadécimaux"},
    {"Binär", "Binary", "Binairement"},
    {"Exponentiell", "Exponential", "Exponentiel"},
    {"Erzeugen", "Generate", "Générer"},
    {"Vorlagen", "Templates", "Modèles"},
    {"Name", "Name", "Nom"},
    {"Dicke", "Thickness", "Épaisseur"},
    {"Anzeige", "Display", "Affichage"},
    {"Inaktive Segmente", "Inactive segments", "Segments inactifs"},
    {"Drehung", "Rotation", "Rotation"},
    {"Rand", "Border", "Bordure"},
    {"Erhöhung", "Raised", "En relief"},
    {"Vertiefung", "Lowered", "En creux"},
    {"Spannung", "Voltage", "Tension"},
    {"Messwerk", "Meter movement", "Équipage de mesure"},
    {"Charakteristik", "Characteristic", "Caractéristique"},
    {"Spiegel", "Mirror", "Miroir"},
    {"Trägheit", "Inertia", "Inertie"},
    {"Typ", "Type", "Type"},
    {"Alarm", "Alarm", "Alarme"},
    {"Täglich", "Daily", "Tous les jours"},
    {"Montag", "Monday", "Lundi"},
    {"Dienstag", "Tuesday", "Mardi"},
    {"Mittwoch", "Wednesday", "Mercredi"},
    {"Donnerstag", "Thursday", "Jeudi"},
    {"Freitag", "Friday", "Vendredi"},
    {"Samstag", "Saturday", "Samedi"},
    {"Sonntag", "Sunday", "Dimanche"},
    {"Wochentag", "Day of week", "Jour ouvrable"},
    {"Filter", "Filter", "Filtre"},
    {"Sensorausgänge", "Sensor outputs", "Sorties de sonde"},
    {"Polarität", "Polarity", "Polarité"},
    {"Oszillator", "Oscillator", "Oscillateur"},
    {"Basisadresse", "Base address", "Adresse de base"},
    {"Unipolar", "Unipolar", "Unipolaire"},
    {"Bipolar", "Bipolar", "Bipolaire"},
    {"Karte", "Card", "Carte"},
    {"Karten", "Cards", "Cartes"},
    {"Richtung", "Direction", "Direction"},
    {"A/D", "A/D", "A/N"},
    {"Adresse", "Address", "Adresse"},
    {"Sensor", "Sensor", "Capteur"},
    {"Zähler", "Counter", "Compteur"},
    {"Gerät", "Device", "Appareil"},
    {"Kanal deaktivieren", "Disable channel", "Désactiver le canal"},
    {"Übertragung", "Transmission", "Transmission"},
    {"Signal", "Signal", "Signal"},
    {"Seriennummer", "Serial number", "Numéro de série"},
    {"Treiber", "Driver", "Pilote"},
    {"Unformatiert", "Unformated", "Unformated"},
    {"Temperatur", "Temperature", "Température"},
    {"Eigenschaften", "Properties", "Propriétés"},
    {"Sämtliche Eigenschaften für gewählte Objekte übernehmen?", "Assign all properties to selected objects?", "Assignez toutes les propriétés aux objets choisis?"},
    {"Linie", "Line", "Ligne"},
    {"Rahmen", "Frame", "Cadre"},
    {"Panel", "Panel", "Panneau"},
    {"Grösse", "Size", "Taille"},
    {"Trennzeichen", "Separator", "Séparateur"},
    {"Verstärkung", "Gain", "Gain"},
    {"Aktivieren", "Enable", "Activer"},
    {"Drucken", "Print", "Imprimer"},
    {"Kopieren", "Copy", "Copier"},
    {"Kleine Titelzeile", "Small title bar", "Petite barre de titre"},
    {"Letzte Einstellung merken", "Remember last settings", "Mémoriser les derniers réglages"},
    {"Hinweistexte anzeigen", "Show hints", "Afficher les commentaires"},
    {"Laufzeit-Optionen", "Run-time options", "Options en mode-RUN"},
    {"Einstellungen laden", "Load settings", "Charger les réglages"},
    {"Einstellungen speichern", "Save settings", "Enregistrer les réglages"},
    {"Konfiguration", "Configuration", "Configuration"},
    {"Hinweistexte ein-/ausschaltbar", "Hints can be switched on/off", "Commentaires activables"},
    {"Zwischenablage", "Clipboard", "Presse-papiers"},
    {"Grösse einstellbar", "Resizable", "Taille modifiable"},
    {"Vollbild", "Full screen", "Plein écran"},
    {"Hilfe", "Help", "Aide"},
    {"Werkzeugleiste", "Toolbar", "Barre d'outils"},
    {"Anwendung", "Application", "Application"},
    {"Hardware", "Hardware", "Matériel"},
    {"Offen", "Open", "Ouvert"},
    {"Geschlossen", "Closed", "Fermé"},
    {"Wiedergabe", "Playback", "Lecture"},
    {"Hotkey", "Hotkey", "Raccourci"},
    {"Hotkeys", "Hotkeys", "Raccourci"},
    {"Hinzufügen", "Add", "Ajouter"},
    {"Löschen", "Delete", "Supprimer"},
    {"String", "String", "Chaîne"},
    {"Empfänger", "Receiver", "Récepteur"},
    {"Zeitfenster", "Time window", "Fenêtre temporelle"},
    {"Wetter", "Weather", "Météo"},
    {"Sprung", "Jump", "Saut"},
    {"Ziel", "Target", "Cible"},
};
// Ties the table to 235 rows; adding or removing a row stops compilation until this count is
// changed to match.
static_assert(std::size(kRows) == 235);

// The text of every failed lookup: no list, an unknown key, or a language index other than 0, 1 or
// 2.
QString Missing()
{
    return QStringLiteral("???");
}

// The lookup list; null before BuildTranslations or AddTranslation and after FreeTranslations.
// Nothing in this file locks it.
std::unique_ptr<std::vector<TTranslation>> gTranslations;

} // namespace

namespace Translator {

void BuildTranslations()
{
    // A fresh vector replaces the old one, so calling this twice leaves one copy of each row, not
    // two, and drops entries added earlier.
    gTranslations = std::make_unique<std::vector<TTranslation>>();
    // Room for the built-in rows; later AddTranslation calls may still grow the vector.
    gTranslations->reserve(std::size(kRows));
    // Rows go through AddTranslation in table order, which keeps the first-row-wins order of the
    // table for lookups.
    for (const Row &row : kRows)
        AddTranslation(QString::fromUtf8(row.german), QString::fromUtf8(row.english),
                       QString::fromUtf8(row.french));
}

// Appends one entry without looking for its key. When the German text is already present,
// Translate keeps returning the earlier entry's texts, and the new entry shows only through
// Translations.
void AddTranslation(const QString &german, const QString &english, const QString &french)
{
    // Lets entries be added before BuildTranslations, which then discards them.
    if (!gTranslations)
        gTranslations = std::make_unique<std::vector<TTranslation>>();
    // push_back may move the elements, so iterators into Translations() do not survive this call.
    gTranslations->push_back(TTranslation{german, english, french});
}

QString Translate(const QString &german)
{
    if (!gTranslations)
        return Missing();
    // A linear scan on each call; the first equal key ends it.
    for (const TTranslation &entry : *gTranslations) {
        if (entry.German != german)
            continue;
        // Read on each call, so the result follows the language current at that moment.
        switch (Sprachen::LanguageIndex()) {
        case 0:
            return entry.German;
        case 1:
            return entry.English;
        case 2:
            return entry.French;
        default:
            return Missing();
        }
    }
    // Reached when no entry's German text equals the argument.
    return Missing();
}

void FreeTranslations()
{
    // Destroys the vector, so any reference taken from Translations before this no longer refers
    // to live data; BuildTranslations or AddTranslation makes a new list.
    gTranslations.reset();
}

// The current list, or an empty one while there is none, so callers never need to check for null.
const std::vector<TTranslation> &Translations()
{
    // A function-local static lives until the program ends, so the empty list can be returned by
    // reference at any time.
    static const std::vector<TTranslation> empty;
    return gTranslations ? *gTranslations : empty;
}

} // namespace Translator
