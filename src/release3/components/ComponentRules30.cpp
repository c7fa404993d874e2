#include "release3/components/ComponentRules30.h"
#include "components/logic/BT_Mittelwert.h"
#include "components/panel_io/generators/BT_Generators.h"
#include "core/text/Sprachen.h"
#include <algorithm>

namespace ComponentRules30 {

QString NormalFormula(const QString &typed)
{
    QString formula = typed.toUpper();
    formula.replace(QLatin1Char(','), QLatin1Char('.'));
    return formula;
}

QString FormulaCaption(int inputs)
{
    return Sprachen::Pick(QStringLiteral("Formel  (Variablen E0 ... E"), QStringLiteral("Formula  (Variables E0 ... E"),
                          QStringLiteral("Formule  (Variables E0 ... E")) +
           QString::number(inputs - 1) + QLatin1Char(')');
}

namespace {

// "<count> Sekunden" / "Seconds" / "Secondes", or the singular. The German
// word is plural for a fraction of a second; `fractionSingular` gives the
// English and French words the singular there.
QString Seconds(const char *count, bool plural, bool fractionSingular = false)
{
    const QString singular = Sprachen::Pick(QStringLiteral("Sekunde"), QStringLiteral("Second"), QStringLiteral("Seconde"));
    const QString pluralWord = Sprachen::Pick(QStringLiteral("Sekunden"), QStringLiteral("Seconds"), QStringLiteral("Secondes"));
    const bool useSingular = !plural || (fractionSingular && Sprachen::LanguageIndex() != 0);
    return QString::fromLatin1(count) + QLatin1Char(' ') + (useSingular ? singular : pluralWord);
}

// "1 Minute", "<count> Minuten"; translated into "Minutes" when `translated`.
QString Minutes(int count, bool translated)
{
    if (count == 1)
        return QStringLiteral("1 Minute");
    const QString plural = translated ? Sprachen::Pick(QStringLiteral("Minuten"), QStringLiteral("Minutes"), QStringLiteral("Minutes"))
                                      : QStringLiteral("Minuten");
    return QString::number(count) + QLatin1Char(' ') + plural;
}

} // namespace

QStringList TimebaseEntries()
{
    QStringList entries{QStringLiteral("Maximum")};
    for (const char *ms : {"1", "2", "5", "10", "20", "50", "100", "200", "500"})
        entries << QString::fromLatin1(ms) + QStringLiteral(" ms");
    entries << Seconds("1", false);
    for (const char *s : {"2", "5", "10", "30"})
        entries << Seconds(s, true);
    // The minutes read in German in every language.
    for (int m : {1, 2, 5, 10, 20, 30})
        entries << Minutes(m, false);
    return entries;
}

QStringList MeanIntervalEntries()
{
    QStringList entries;
    for (const char *s : {"0.1", "0.2", "0.5"})
        entries << Seconds(s, true, true);
    entries << Seconds("1", false);
    for (const char *s : {"2", "5", "10", "30"})
        entries << Seconds(s, true);
    for (int m : {1, 2, 5, 10, 20, 30})
        entries << Minutes(m, true);
    return entries;
}

double MeanInterval(int index)
{
    return TBTMittelwert::Rates()[size_t(std::clamp(index, 0, TBTMittelwert::kRateCount - 1))].Period;
}

bool RecorderPrefixValid(const QString &prefix)
{
    const QString upper = prefix.toUpper();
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

std::pair<int, int> RandomRange(int from, int to) { return to < from ? std::pair{to, from} : std::pair{from, to}; }

int RandomOutputCount(bool digital, int to) { return digital ? TBTRandom::BitCount(to) : 1; }

QString FileNameWithoutFolder(const QString &typed)
{
    const qsizetype cut = std::max(typed.lastIndexOf(QLatin1Char('\\')), typed.lastIndexOf(QLatin1Char('/')));
    QString name = typed.mid(cut + 1);
    // "C:name" names a file in a drive's current folder.
    if (name.size() >= 2 && name[1] == QLatin1Char(':'))
        name = name.mid(2);
    return name;
}

} // namespace ComponentRules30
