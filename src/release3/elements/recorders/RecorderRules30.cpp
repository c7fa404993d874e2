/*
 * Maps a time-base index to seconds per sample through a table parallel to the item list, and from
 * that to the recording time of 72000 samples split into days, hours and minutes; the text form
 * picks English for language 1, French for 2 and German otherwise.
 */
#include "release3/elements/recorders/RecorderRules30.h"
#include <array>
#include <cmath>

namespace RecorderRules30 {

namespace {
// Index i here must match item i of TimebaseItems.
constexpr std::array<double, 20> kSeconds{0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1,
                                          2,     5,     10,    30,   60,   120,  300, 600, 1200, 1800};
}

const QStringList &TimebaseItems()
{
    static const QStringList items{QStringLiteral("1 ms"),   QStringLiteral("2 ms"),   QStringLiteral("5 ms"),
                                   QStringLiteral("10ms"),   QStringLiteral("20 ms"),  QStringLiteral("50 ms"),
                                   QStringLiteral("100 ms"), QStringLiteral("200 ms"), QStringLiteral("500 ms"),
                                   QStringLiteral("1 s"),    QStringLiteral("2 s"),    QStringLiteral("5 s"),
                                   QStringLiteral("10 s"),   QStringLiteral("30 s"),   QStringLiteral("1 Min."),
                                   QStringLiteral("2 Min."), QStringLiteral("5 Min."), QStringLiteral("10 Min."),
                                   QStringLiteral("20 Min."), QStringLiteral("30 Min.")};
    return items;
}

double TimebaseSeconds(int index)
{
    return index >= 0 && index < int(kSeconds.size()) ? kSeconds[size_t(index)] : 0.0;
}

// An index outside the list gives 0 s and so 0 d, 0 h, 0 m.
Duration RecordingTime(int index)
{
    // Whole seconds: 72000 samples of any of the time bases are a whole
    // number of seconds, and rounding keeps 0.001 x 72000 at exactly 72.
    const double t = std::round(TimebaseSeconds(index) * kSamples);
    // Each part subtracts the larger ones and truncates, dropping leftover seconds: 1 s gives
    // 72000 s = 0 d, 20 h, 0 m; 1 ms gives 72 s = 0 d, 0 h, 1 m; 30 min gives exactly 1500 d.
    const auto d = static_cast<long long>(std::trunc(t / 86400));
    const auto h = static_cast<long long>(std::trunc(t / 3600 - 24.0 * double(d)));
    const auto m = static_cast<long long>(std::trunc(t / 60 - 60.0 * double(h) - 1440.0 * double(d)));
    return {d, h, m};
}

QString RecordingTimeText(int index, int language)
{
    const Duration r = RecordingTime(index);
    if (language == 1)
        return QStringLiteral("%1 days, %2 h, %3 m").arg(r.days).arg(r.hours).arg(r.minutes);
    if (language == 2)
        return QStringLiteral("%1 jours, %2 h, %3 m").arg(r.days).arg(r.hours).arg(r.minutes);
    return QStringLiteral("%1 Tage, %2 Std., %3 Min.").arg(r.days).arg(r.hours).arg(r.minutes);
}

QString StoredUnit(const QString &unit)
{
    // Units of ten characters or fewer pass unchanged.
    return unit.left(kUnitLength);
}

} // namespace RecorderRules30
