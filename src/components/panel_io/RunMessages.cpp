/*
 * Keeps one process-wide reporter in a function-local static. Report calls it, or writes the
 * message to the log through qWarning when the reporter is empty.
 */
#include "components/panel_io/RunMessages.h"
#include <QtDebug>

namespace RunMessages {
namespace {

Reporter &Installed()
{
    static Reporter reporter;
    return reporter;
}

} // namespace

void SetReporter(Reporter reporter)
{
    Installed() = std::move(reporter);
}

void Report(const QString &message)
{
    if (Installed())
        Installed()(message);
    else
        qWarning().noquote() << message;
}

} // namespace RunMessages
