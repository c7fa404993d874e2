/*
 * Keeps a pin's numeric Value in step with its Text, and its text-pin flag in step with its name.
 */
#include "core/model/BauteilPin.h"
#include "core/program/Publics.h"

void TBauteilPin::SetText(const QString &s)
{
    Text = s;
    Value = Publics::TextToFloat(s);
}

void TBauteilPin::SetName(const QString &name)
{
    Name = name.left(kMaxNameLength);
    m_textPin = !Name.isEmpty() && Name.front() == u'$';
}
