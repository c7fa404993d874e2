#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "support/ScopedSettings.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// The German keys in their lookup order, repeats included.
const char *const kKeys[] = {
    "Eingänge", "Ausgänge", "Adressbereich", "Kanäle", "Verzögerung", "Intervall", "Frequenz", "Dauer",
    "Einschaltverzögerung", "Ausschaltverzögerung", "Auflösung", "Bereich", "Schwelle", "Wert", "Abtastrate",
    "Anzahl der Messwerte zur Bildung des Mittelwertes", "Formel", "Zeitbasis", "Bezeichnung", "Systemtakte",
    "Ausgang", "Eingang", "Analog", "Digital", "Datei", "Parameter", "Fenster", "Aktion", "Normal",
    "Maximiert", "Minimiert", "Datei überschreiben", "Zeit aufzeichnen", "Zeit", "Datum aufzeichnen",
    "Dateipräfix", "Datei überschreiben", "Funktion", "Wiedergabeschleife", "Aufzeichnung in Datei",
    "Frontplatte", "Titel", "Schriftart", "Stil", "Text", "Farbe", "Fett", "Kursiv", "Durchgestrichen",
    "Unterstrichen", "Links", "Mitte", "Rechts", "Oben", "Unten", "Ausrichtung", "Zur Laufzeit einstellbar",
    "Hinweistext", "Stellen", "Vorgabe", "Hintergrund", "Server", "Thema", "Objekt", "Kreis", "Ellipse",
    "Dreieck", "Rechteck", "Rechteck, abgerundet", "Quadrat", "Quadrat, abgerundet", "Halbkreis", "Trapez",
    "Raute", "Stiftbreite", "Stiftfarbe", "Füllfarbe", "Fläche", "Mittelstellung einrastend",
    "Automatische Rückstellung", "Rund", "Eckig", "Dreieck oben", "Dreieck unten", "Dreieck links",
    "Dreieck rechts", "Leuchttext", "Optionen", "Blau", "Grün", "Gelb", "Rot", "Silber", "Grau", "Anzahl",
    "Abstand", "Auf", "Ab", "Form", "Orientierung", "Modus", "Balken", "Punkt", "Anstiegszeit", "Abfallzeit",
    "Grenze", "Waagerecht", "Senkrecht", "Horizontal", "Vertikal", "Rad", "Rändelung", "Teilungen", "Start",
    "Skale", "Charakteristik", "Linear", "Logarithmisch", "Kein", "Keine", "Knopf", "Zeiger", "Metallisch",
    "Plastik", "Ganze Werte", "Einheit", "Kartesisch", "Polar", "Raster", "Raster im Vordergrund",
    "Mittellinie", "Nulllinien", "Export", "Import", "Format", "Druckgrösse", "Zeitbasis", "Kanal", "Dauer",
    "Überschrift", "Spalte", "Höhe", "Breite", "Fest", "Fliesskomma", "Hexadezimal", "Binär", "Exponentiell",
    "Erzeugen", "Vorlagen", "Name", "Dicke", "Anzeige", "Inaktive Segmente", "Drehung", "Rand", "Erhöhung",
    "Vertiefung", "Spannung", "Messwerk", "Charakteristik", "Spiegel", "Trägheit", "Typ", "Alarm", "Täglich",
    "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag", "Wochentag", "Filter",
    "Sensorausgänge", "Polarität", "Oszillator", "Basisadresse", "Unipolar", "Bipolar", "Karte", "Karten",
    "Richtung", "A/D", "Adresse", "Sensor", "Zähler", "Gerät", "Kanal deaktivieren", "Übertragung", "Signal",
    "Seriennummer", "Treiber", "Unformatiert", "Temperatur", "Eigenschaften",
    "Sämtliche Eigenschaften für gewählte Objekte übernehmen?", "Linie", "Rahmen", "Panel", "Grösse",
    "Trennzeichen", "Verstärkung", "Aktivieren", "Drucken", "Kopieren", "Kleine Titelzeile",
    "Letzte Einstellung merken", "Hinweistexte anzeigen", "Laufzeit-Optionen", "Einstellungen laden",
    "Einstellungen speichern", "Konfiguration", "Hinweistexte ein-/ausschaltbar", "Zwischenablage",
    "Grösse einstellbar", "Vollbild", "Hilfe", "Werkzeugleiste", "Anwendung", "Hardware", "Offen",
    "Geschlossen", "Wiedergabe", "Hotkey", "Hotkeys", "Hinzufügen", "Löschen", "String", "Empfänger",
    "Zeitfenster", "Wetter", "Sprung", "Ziel"
};

// One dictionary row as UTF-8 literals, converted with U() before comparison.
struct Triple {
    const char *german;
    const char *english;
    const char *french;
};

// Rows whose texts are fixed (by the dictionary or by the dialogs that show
// them); the first "Datei überschreiben" is the one found.
const Triple kFixedRows[] = {
    {"Eingänge", "Inputs", "Entrées"},
    {"Bereich", "Range", "Gamme"},
    {"Farbe", "Colour", "Couleur"},
    {"Hinweistext", "Hint", "Commentaire"},
    {"Zur Laufzeit einstellbar", "Editable at run-time", "Modifiable en mode-RUN"},
    {"Kein", "None", "Aucun"},
    {"Keine", "None", "Aucun"},
    {"Fest", "Fixed", "Fixe"},
    {"Fliesskomma", "Float", "Flottante"},
    {"Hexadezimal", "Hexadecimal", "Hexadécimaux"},
    {"Binär", "Binary", "Binairement"},
    {"Exponentiell", "Exponential", "Exponentiel"},
    {"Unformatiert", "Unformated", "Unformated"},
    {"Digital", "Digital", "Digitale"},
    {"Datei überschreiben", "Overwrite file", "Ré-écriture fichier"},
    {"Hotkey", "Hotkey", "Raccourci"},
    {"Hotkeys", "Hotkeys", "Raccourci"},
    {"Sämtliche Eigenschaften für gewählte Objekte übernehmen?", "Assign all properties to selected objects?",
     "Assignez toutes les propriétés aux objets choisis?"},
};

using testsupport::ScopedLanguageIndex;
using testsupport::FileBytes;

// Each test starts from a freshly built dictionary and frees it afterwards, so rows added by one
// test do not reach the next.
class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override { Translator::BuildTranslations(); }
    void TearDown() override { Translator::FreeTranslations(); }
};

// Converts a UTF-8 literal such as "Eingänge" to a QString, so keys with umlauts compare equal to
// the stored German.
QString U(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Translations() returns the rows in build order, so row i must equal kKeys[i]; the literal 235
// pins the count independently of the table.
TEST_F(TranslatorTest, HoldsEveryKeyInOrderWithRepeats)
{
    const auto &list = Translator::Translations();
    ASSERT_EQ(list.size(), std::size(kKeys));
    ASSERT_EQ(list.size(), 235u);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].German, U(kKeys[i])) << "row " << i;

    // Counting each key shows that exactly four keys occur more than once.
    QMap<QString, int> count;
    for (const TTranslation &t : list)
        ++count[t.German];
    QStringList repeated;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > 1)
            repeated << it.key();
    repeated.sort();
    EXPECT_EQ(repeated, (QStringList{"Charakteristik", U("Datei überschreiben"), "Dauer", "Zeitbasis"}));
}

// Three of the repeated keys appear twice with identical texts, so it does not matter which row a
// lookup finds.
TEST_F(TranslatorTest, RepeatedKeysKeepIdenticalRowsExceptOverwriteFile)
{
    const auto &list = Translator::Translations();
    for (const char *key : {"Zeitbasis", "Dauer", "Charakteristik"}) {
        std::vector<const TTranslation *> rows;
        for (const TTranslation &t : list)
            if (t.German == U(key))
                rows.push_back(&t);
        ASSERT_EQ(rows.size(), 2u) << key;
        EXPECT_EQ(rows[0]->English, rows[1]->English) << key;
        EXPECT_EQ(rows[0]->French, rows[1]->French) << key;
    }
    // Rows 31 and 36 both hold "Datei überschreiben" but differ in French; the fixed rows show
    // that Translate returns row 31's text.
    EXPECT_EQ(list[31].French, U("Ré-écriture fichier"));
    EXPECT_EQ(list[36].German, U("Datei überschreiben"));
    EXPECT_EQ(list[36].English, U("Overwrite file"));
    EXPECT_EQ(list[36].French, U("Fichier recouvrir"));
}

TEST_F(TranslatorTest, FixedRowsInEveryLanguage)
{
    // Each fixed row is checked under every language index, and index 0 must return the German key
    // itself.
    for (const Triple &row : kFixedRows) {
        const QString expected[] = {U(row.german), U(row.english), U(row.french)};
        for (uint8_t lang = 0; lang < 3; ++lang) {
            ScopedLanguageIndex language(lang);
            EXPECT_EQ(Translator::Translate(U(row.german)), expected[lang]) << row.german << " lang " << int(lang);
        }
    }
}

// Every row needs English and French text with no surrounding whitespace. Only the first row of
// each key is checked against Translate, since a later duplicate is never returned.
TEST_F(TranslatorTest, EveryRowHasEnglishAndFrenchAndIsFoundFirst)
{
    const auto &list = Translator::Translations();
    QSet<QString> seen;
    for (const TTranslation &t : list) {
        EXPECT_FALSE(t.English.trimmed().isEmpty()) << t.German.toStdString();
        EXPECT_FALSE(t.French.trimmed().isEmpty()) << t.German.toStdString();
        EXPECT_EQ(t.English, t.English.trimmed()) << t.German.toStdString();
        EXPECT_EQ(t.French, t.French.trimmed()) << t.German.toStdString();
        if (seen.contains(t.German))
            continue;
        seen.insert(t.German);
        const QString expected[] = {t.German, t.English, t.French};
        for (uint8_t lang = 0; lang < 3; ++lang) {
            ScopedLanguageIndex language(lang);
            EXPECT_EQ(Translator::Translate(t.German), expected[lang]);
        }
    }
}

TEST_F(TranslatorTest, KeysCompareExactly)
{
    // Lookup is exact: a change of case, surrounding spaces, a trailing newline, an umlaut spelled
    // in ASCII and the empty string all miss.
    const char *const misses[] = {"farbe", "Farbe ", " Farbe", "FARBE", "", "Eingaenge", "Grün\n", "Unbekannt"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        ScopedLanguageIndex language(lang);
        for (const char *key : misses)
            EXPECT_EQ(Translator::Translate(U(key)), "???") << '"' << key << "\" lang " << int(lang);
    }
}

TEST_F(TranslatorTest, LanguageOutsideTheThreeGivesQuestionMarks)
{
    for (uint8_t lang : {uint8_t(3), uint8_t(4), uint8_t(255)}) {
        ScopedLanguageIndex language(lang);
        EXPECT_EQ(Translator::Translate("Farbe"), "???");
        EXPECT_EQ(Translator::Translate(U("Eingänge")), "???");
    }
}

// SetUp has already built the dictionary, and building again still gives 235 rows rather than
// appending a second copy.
TEST_F(TranslatorTest, FreeBuildAndAdd)
{
    ScopedLanguageIndex language(1);
    Translator::BuildTranslations(); // a second build starts afresh
    EXPECT_EQ(Translator::Translations().size(), 235u);

    // AddTranslation appends a row, so a new key is found at once.
    Translator::AddTranslation("Neu", "New", "Nouveau");
    ASSERT_EQ(Translator::Translations().size(), 236u);
    EXPECT_EQ(Translator::Translate("Neu"), "New");
    // An added row with a key already present is never found.
    Translator::AddTranslation("Farbe", "Paint", "Peinture");
    EXPECT_EQ(Translator::Translate("Farbe"), "Colour");

    // After FreeTranslations the list is empty and every lookup misses.
    Translator::FreeTranslations();
    EXPECT_TRUE(Translator::Translations().empty());
    EXPECT_EQ(Translator::Translate("Farbe"), "???");
}

namespace {

// An ASSERT in a void helper returns only from the helper; the failure is recorded and the calling
// test carries on.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(LanguageFile, ReadsTheKeyOrZero)
{
    struct Case {
        const char *name;
        QByteArray content;
        int expected;
    };
    // ReadLanguage matches the file name, the [Sprache] section and the key regardless of case,
    // and returns the integer value. It gives 0 when the file, the section or the key is missing,
    // or when the value is empty or not a number, and it returns 258 as is.
    const Case cases[] = {
        {"SPRACHE.INI", "[Sprache]\r\nSprache=1\r\n", 1},
        {"SPRACHE.INI", "[Sprache]\r\nSprache=2\r\n", 2},
        {"sprache.ini", "[sprache]\r\nSPRACHE=2\r\n", 2},
        {"Sprache.Ini", "[Sprache]\r\nSprache=0\r\n", 0},
        {"SPRACHE.INI", "[Sprache]\r\nSprache=abc\r\n", 0},
        {"SPRACHE.INI", "[Sprache]\r\nSprache=\r\n", 0},
        {"SPRACHE.INI", "[Sprache]\r\nAndere=1\r\n", 0},
        {"SPRACHE.INI", "[Andere]\r\nSprache=1\r\n", 0},
        {"SPRACHE.INI", "", 0},
        {"SPRACHE.INI", "[Sprache]\r\nSprache=258\r\n", 258}, // the caller keeps the low 8 bits
    };
    // Each case gets its own temporary folder so no file from one row affects another; the folder
    // is passed both with and without a trailing separator.
    for (const Case &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        WriteFile(dir.filePath(c.name), c.content);
        EXPECT_EQ(Sprachen::ReadLanguage(dir.path() + "/"), c.expected) << c.name << ": " << c.content.constData();
        EXPECT_EQ(Sprachen::ReadLanguage(dir.path()), c.expected) << "folder without separator";
    }
    // An empty folder has no language file, so the result is 0.
    QTemporaryDir empty;
    EXPECT_EQ(Sprachen::ReadLanguage(empty.path() + "/"), 0);
}

// Writing creates SPRACHE.INI when none exists, and writing again updates that same file, leaving
// it the only file in the folder.
TEST(LanguageFile, WriteCreatesFileAndRoundTrips)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    ASSERT_TRUE(Sprachen::WriteLanguage(folder, 2));
    EXPECT_TRUE(FileBytes(dir.filePath("SPRACHE.INI")).contains("Sprache=2"));
    EXPECT_EQ(Sprachen::ReadLanguage(folder), 2);
    ASSERT_TRUE(Sprachen::WriteLanguage(folder, 1));
    EXPECT_EQ(Sprachen::ReadLanguage(folder), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"SPRACHE.INI"});
}

// An existing lower-case file is updated in place: its name is kept and the entries of other
// sections survive.
TEST(LanguageFile, WriteKeepsOtherEntriesAndTheFileNameAsFound)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("sprache.ini"), "[Sprache]\r\nSprache=0\r\n[Andere]\r\nWert=7\r\n");
    ASSERT_TRUE(Sprachen::WriteLanguage(dir.path() + "/", 2));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sprache.ini"});
    const QByteArray text = FileBytes(dir.filePath("sprache.ini"));
    EXPECT_TRUE(text.contains("Sprache=2")) << text.constData();
    EXPECT_TRUE(text.contains("Wert=7")) << text.constData();
    EXPECT_EQ(Sprachen::ReadLanguage(dir.path() + "/"), 2);
}

TEST(LanguageFile, StoredLanguageDrivesTheDictionary)
{
    // The global language index is saved here and restored at the end, since this test sets it
    // without a scoped guard.
    const uint8_t old = Sprachen::LanguageIndex();
    Translator::BuildTranslations();
    struct Case {
        QByteArray content; // empty: no file
        QString expected;
    };
    const Case cases[] = {
        {"[Sprache]\r\nSprache=1\r\n", "Colour"},
        {"[Sprache]\r\nSprache=2\r\n", "Couleur"},
        {"[Sprache]\r\nSprache=3\r\n", "???"},
        {QByteArray(), "Farbe"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        if (!c.content.isEmpty())
            WriteFile(dir.filePath("SPRACHE.INI"), c.content);
        // ReadLanguage returns an int, and the cast to uint8_t keeps its low 8 bits for
        // SetLanguageIndex.
        Sprachen::SetLanguageIndex(static_cast<uint8_t>(Sprachen::ReadLanguage(dir.path() + "/")));
        EXPECT_EQ(Translator::Translate("Farbe"), c.expected);
    }
    Translator::FreeTranslations();
    Sprachen::SetLanguageIndex(old);
}
