/*
 * Holds one teller in a function-local static. Tell hands each non-empty text to it or, when none
 * is set, writes the text to the log as a warning.
 */
#include "core/program/CommandBoxes.h"
#include <QtDebug>

namespace CommandBoxes {
namespace {

Teller &InstalledTeller()
{
    static Teller teller;
    return teller;
}

} // namespace

void SetTeller(Teller teller)
{
    InstalledTeller() = std::move(teller);
}

void Tell(Kind kind, const QString &caption, const QString &text)
{
    if (text.isEmpty())
        return;
    if (InstalledTeller())
        InstalledTeller()(kind, caption, text);
    else
        qWarning().noquote() << text;
}

} // namespace CommandBoxes
