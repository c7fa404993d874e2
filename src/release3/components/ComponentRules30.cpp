/*
 * Holds the plain helpers behind the release-3.0 component dialogs: formula text, the time-base
 * and mean-value interval lists, the recorder prefix check and preview, the random generator's
 * range and output count, and folder stripping. None of them keeps state. Every text is built on
 * each call from the language that is current at that moment.
 */
#include "release3/components/ComponentRules30.h"
#include "components/logic/BT_Mittelwert.h"
#include "components/panel_io/generators/BT_Generators.h"
#include "core/text/Sprachen.h"
#include <algorithm>

namespace ComponentRules30 {

QString NormalFormula(const QString &typed)
{
    QString formula = typed.toUpper();
    // Upper-casing comes first, so "e0*1,5" becomes "E0*1.5".
    formula.replace(QLatin1Char(','), QLatin1Char('.'));
    return formula;
}

QString FormulaCaption(int inputs)
{
    // With 4 inputs the caption ends in "E3)".
    return Sprachen::Pick(QStringLiteral("Formel  (Variablen E0 ... E"), QStringLiteral("Formula  (Variables E0 ... E"),
                          QStringLiteral("Formule  (Variables E0 ... E")) +
           QString::number(inputs - 1) + QLatin1Char(')');
}

namespace {

// "<count> Sekunden" / "Seconds" / "Secondes", the singular for one
// second. A fraction of a second ("0.5") takes the German plural but the
// English and French singular.
QString Seconds(const char *count)
{
    const QString number = QString::fromLatin1(count);
    const bool fraction = number.contains(QLatin1Char('.'));
    // In English "0.5" gives "0.5 Second" and in German "0.5 Sekunden"; "1" is singular and "2"
    // plural in every language.
    const bool singular = number == QLatin1String("1") || (fraction && Sprachen::LanguageIndex() != 0);
    return number + QLatin1Char(' ') +
           (singular ? Sprachen::Pick(QStringLiteral("Sekunde"), QStringLiteral("Second"), QStringLiteral("Seconde"))
                     : Sprachen::Pick(QStringLiteral("Sekunden"), QStringLiteral("Seconds"), QStringLiteral("Secondes")));
}

// The word after a count of minutes: German in every language (the time-base
// list), or the current language's (the mean-value list).
enum class MinutesWord { German, Translated };

// "1 Minute", "<count> Minuten" (or "Minutes").
QString Minutes(int count, MinutesWord word)
{
    // One minute reads the same in both modes and in every language.
    if (count == 1)
        return QStringLiteral("1 Minute");
    const QString plural = word == MinutesWord::Translated
                               ? Sprachen::Pick(QStringLiteral("Minuten"), QStringLiteral("Minutes"), QStringLiteral("Minutes"))
                               : QStringLiteral("Minuten");
    return QString::number(count) + QLatin1Char(' ') + plural;
}

} // namespace

QStringList TimebaseEntries()
{
    // Index order is 0 for "Maximum", 1..9 for milliseconds, 10..14 for seconds and 15..20 for
    // minutes, 21 entries in all.
    QStringList entries{QStringLiteral("Maximum")};
    for (const char *ms : {"1", "2", "5", "10", "20", "50", "100", "200", "500"})
        entries << QString::fromLatin1(ms) + QStringLiteral(" ms");
    for (const char *s : {"1", "2", "5", "10", "30"})
        entries << Seconds(s);
    for (int m : {1, 2, 5, 10, 20, 30})
        entries << Minutes(m, MinutesWord::German);
    return entries;
}

QStringList MeanIntervalEntries()
{
    QStringList entries;
    // Fourteen entries: 0..7 are seconds and 8..13 are minutes.
    for (const char *s : {"0.1", "0.2", "0.5", "1", "2", "5", "10", "30"})
        entries << Seconds(s);
    for (int m : {1, 2, 5, 10, 20, 30})
        entries << Minutes(m, MinutesWord::Translated);
    return entries;
}

double MeanInterval(int index)
{
    // The index is clamped, so -1 gives the first rate's period and any index past the end gives
    // the last one's.
    return TBTMittelwert::Rates()[size_t(std::clamp(index, 0, TBTMittelwert::kRateCount - 1))].Period;
}

bool RecorderPrefixValid(const QString &prefix)
{
    const QString upper = prefix.toUpper();
    // Lower case passes because of upper-casing; digits, blanks and letters such as "é" fail, and
    // all_of over an empty text is true.
    return std::all_of(upper.begin(), upper.end(), [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); });
}

QString RecorderPrefixMessage()
{
    return Sprachen::Pick(QStringLiteral("Für den Datei-Präfix bitte nur A..Z benutzen."),
                          QStringLiteral("Use only A..Z for prefix."),
                          QStringLiteral("Utilisez seulement A..Z pour le préfixe."));
}

QString RecorderFileNameText(const QString &prefix, bool overwrite)
{
    return Sprachen::Pick(QStringLiteral("Dateiname: "), QStringLiteral("Filename: "), QStringLiteral("Nom de fichier: ")) +
           prefix.toUpper() + (overwrite ? QStringLiteral(".TXT") : QStringLiteral("xxx.TXT"));
}

// (10, 3) becomes (3, 10); (3, 10) and equal ends stay as given.
std::pair<int, int> RandomRange(int from, int to) { return to < from ? std::pair{to, from} : std::pair{from, to}; }

int RandomOutputCount(bool digital, int to) { return digital ? TBTRandom::BitCount(to) : 1; }

QString FileNameWithoutFolder(const QString &typed)
{
    // The later of either separator counts; with none the cut is -1 and mid(0) keeps everything.
    // "C:\data/log.txt" gives "log.txt".
    const qsizetype cut = std::max(typed.lastIndexOf(QLatin1Char('\\')), typed.lastIndexOf(QLatin1Char('/')));
    QString name = typed.mid(cut + 1);
    // "C:name" names a file in a drive's current folder.
    if (name.size() >= 2 && name[1] == QLatin1Char(':'))
        name = name.mid(2);
    return name;
}

} // namespace ComponentRules30
