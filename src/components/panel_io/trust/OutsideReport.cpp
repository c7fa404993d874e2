/*
 * Keeps one process-wide reporter in a function-local static; Report hands text to it, or to
 * qWarning when none is installed.
 */
#include "components/panel_io/trust/OutsideReport.h"
#include <QDebug>

namespace OutsideReport {
namespace {

Reporter &Installed()
{
    static Reporter reporter;
    return reporter;
}

} // namespace

void Install(Reporter reporter)
{
    Installed() = std::move(reporter);
}

void Report(const QString &text)
{
    if (Installed())
        Installed()(text);
    else
        qWarning().noquote() << text;
}

} // namespace OutsideReport
