/*
 * Sends each non-empty note to the teller installed last, or to the Qt warning log when none is
 * installed. A Note tells the text it still holds when it is replaced or destroyed.
 */
#include "core/files/SaveNotes.h"
#include <QtDebug>

namespace SaveNotes {
namespace {

Teller &Installed()
{
    static Teller teller;
    return teller;
}

} // namespace

void SetTeller(Teller teller)
{
    Installed() = std::move(teller);
}

void Tell(const QString &note)
{
    if (note.isEmpty())
        return;
    if (Installed())
        Installed()(note);
    else
        qWarning().noquote() << note;
}

Note &Note::operator=(Note &&other) noexcept
{
    if (this != &other) {
        // The text this note still held is told here, before the other note's text overwrites it.
        Tell(Take());
        m_text = std::exchange(other.m_text, QString());
    }
    return *this;
}

Note::~Note()
{
    Tell(Take());
}

} // namespace SaveNotes
