// The table's cells as the spreadsheet export reads them: the copied text
// of whatever the table's channels hold (texts from devices and files),
// split into rows and cells and read as numbers, times and dates in the
// formats of a locale. The first byte chooses the locale, the rest is the
// text (UTF-8).
#include "FuzzTarget.h"
#include "recorders/OfficeJobs.h"
#include <QJsonObject>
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
    for (const auto &row : OfficeJobs::SplitCells(text))
        for (const QStringView cell : row) {
            const QJsonValue value = reader.Read(cell);
            // A number is a finite one; a time within a day; a date a day.
            if (value.isDouble() && !std::isfinite(value.toDouble()))
                __builtin_trap();
            if (value.isObject()) {
                const QJsonObject o = value.toObject();
                if (o.contains(QStringLiteral("time"))) {
                    const double seconds = o.value(QStringLiteral("time")).toDouble();
                    if (!(seconds >= 0 && seconds < 86400))
                        __builtin_trap();
                } else if (!QDate::fromString(o.value(QStringLiteral("date")).toString(), Qt::ISODate).isValid()) {
                    __builtin_trap();
                }
            } else if (!value.isDouble() && value.toString() != cell) {
                __builtin_trap();
            }
        }
}
