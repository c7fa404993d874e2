#pragma once
#include <QString>
#include <QStringList>

// The rules of the y(t) recorder's settings dialog in release 3.0: the
// twenty time bases and the recording time of the chosen one (72000
// samples), and units cut to what the record keeps.
namespace RecorderRules30 {

constexpr int kSamples = 72000;
constexpr int kUnitLength = 10;

// The list's items (the same in every language).
const QStringList &TimebaseItems();
// Seconds per sample of an item (0 for an index outside the list).
double TimebaseSeconds(int index);

struct Duration {
    long long days = 0;
    long long hours = 0;
    long long minutes = 0;
    bool operator==(const Duration &) const = default;
};
Duration RecordingTime(int index);
// "d Tage, h Std., m Min." / "d days, h h, m m" / "d jours, h h, m m".
QString RecordingTimeText(int index, int language);

// A unit as the recorder keeps it: its first ten characters.
QString StoredUnit(const QString &unit);

} // namespace RecorderRules30
