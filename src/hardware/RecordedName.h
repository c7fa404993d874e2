#pragma once
#include <QString>

// A name a device gives in the program's language (a port's, a pin's
// comment and name), as its record had it. A device read from a project
// written in another language shows its names in this one; its record
// writes back the names it had while each still shows what it showed once
// the device had read its whole record, so that opening a project is no
// change. A name changed since writes itself.
class RecordedName {
public:
    // The name the record held.
    void Read(const QString &stored) { m_stored = stored; }
    // The name shown once the device has read its record (it may name its
    // parts anew after reading them).
    void NoteShown(const QString &shown)
    {
        if (!m_stored.isNull())
            m_shown = shown;
    }
    // What a record writes for the name `shown` now.
    QString ToWrite(const QString &shown) const
    {
        return !m_stored.isNull() && !m_shown.isNull() && shown == m_shown ? m_stored : shown;
    }

private:
    QString m_stored; // null: not read
    QString m_shown;  // null: not noted
};
