#pragma once
#include <QString>
#include <QStringList>
#include <utility>

// The rules the release-3.0 component dialogs apply, as plain functions.
namespace ComponentRules30 {

// The formula as stored: upper case, every comma a decimal point.
QString NormalFormula(const QString &typed);
// The formula group's caption: "Formel  (Variablen E0 ... E<n-1>)".
QString FormulaCaption(int inputs);

// The time-base list of integrator and differentiator ("Maximum", "1 ms" ..
// "30 Minuten"; the seconds translated, the minutes German in every
// language); its periods are those of SampleRates.
QStringList TimebaseEntries();
// The sampling list of the mean-value component ("0.1 Sekunden" ..
// "30 Minuten"; in English "0.1 Second" .. "30 Minutes", in French
// "0.1 Seconde" .. "30 Minutes") and the period of an entry in seconds.
QStringList MeanIntervalEntries();
double MeanInterval(int index);

// A data recorder's file prefix: letters A .. Z only once upper-cased (an
// empty prefix passes).
bool RecorderPrefixValid(const QString &prefix);
QString RecorderPrefixMessage();
// "Dateiname: ABC.TXT" when overwriting, else "Dateiname: ABCxxx.TXT".
QString RecorderFileNameText(const QString &prefix, bool overwrite);

// The random generator's range, swapped when "to" lies below "from".
std::pair<int, int> RandomRange(int from, int to);
// One analogue output, or for a digital one 1 + the number of times "to"
// can be halved while above 1.
int RandomOutputCount(bool digital, int to);

// The file writer's name: the typed text without any folder part.
QString FileNameWithoutFolder(const QString &typed);

} // namespace ComponentRules30
