// The table's cells as the spreadsheet export reads them: whatever the
// table's channels hold (texts from devices and files), read by each kind
// of column as numbers, times and dates in the formats of a locale. The
// first byte chooses the locale, the rest is the text (UTF-8), split into
// cells at tabs and line ends.
#include "FuzzTarget.h"
#include "recorders/OfficeJobs.h"
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <cmath>

namespace {

const QLocale kLocales[] = {
    QLocale(QLocale::German, QLocale::Germany),   QLocale(QLocale::English, QLocale::UnitedStates),
    QLocale(QLocale::French, QLocale::France),    QLocale(QLocale::English, QLocale::UnitedKingdom),
    QLocale(QLocale::Chinese, QLocale::China),    QLocale(QLocale::Arabic, QLocale::Egypt),
};

} // namespace

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size < 1)
        return;
    const QLocale &locale = kLocales[data[0] % std::size(kLocales)];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const OfficeJobs::CellReader reader(OfficeJobs::RulesOf(locale));
    using Kind = OfficeJobs::CellKind;
    for (const QStringView cell : QStringView(text).split(QRegularExpression(QStringLiteral("[\t\r\n]"))))
        for (const Kind kind : {Kind::Text, Kind::FormatsNumber, Kind::Number, Kind::Time, Kind::Date}) {
            const QJsonValue value = reader.Read(cell, kind);
            // A number is a finite one; a time within a day; a date a day;
            // a text the cell's own; a text column's cells texts.
            if (value.isDouble() && (!std::isfinite(value.toDouble()) || kind == Kind::Text))
                __builtin_trap();
            if (value.isObject()) {
                const QJsonObject o = value.toObject();
                if (o.contains(QStringLiteral("time"))) {
                    const double seconds = o.value(QStringLiteral("time")).toDouble();
                    if (kind != Kind::Time || !(seconds >= 0 && seconds < 86400))
                        __builtin_trap();
                } else if (kind != Kind::Date ||
                           !QDate::fromString(o.value(QStringLiteral("date")).toString(), Qt::ISODate).isValid()) {
                    __builtin_trap();
                }
            } else if (!value.isDouble() && value.toString() != cell) {
                __builtin_trap();
            }
        }
}
