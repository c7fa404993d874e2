#pragma once
#include <QString>
#include <functional>
#include <utility>

// What a save that went through still has to tell the user (a copy an
// earlier save cut short left beside the file, a fault the system reported
// after the new file took its place). A save gives it as a Note, which is
// told here when it goes unless the caller took it to show it himself: no
// writer can drop it by forgetting it. The main window installs a message
// box; without one the note goes to the log. Projects and macros take their
// notes and show them with the save or the open.
namespace SaveNotes {

using Teller = std::function<void(const QString &note)>;
void SetTeller(Teller teller);
// Hands a non-empty note to the installed teller.
void Tell(const QString &note);

// A note of a save, one holder at a time (moved, never copied). When the
// last holder lets it go without taking it, it is told (Tell); a note
// replaced by another is told first.
//
// A caller that shows notes in its own place takes them:
//     SaveFile::Result saved = SaveFile::CopyBytes(source, target);
//     const QString note = saved.note.Take(); // now told by no one else
// and tells `note` itself (empty: nothing to tell).
class Note {
public:
    Note() = default;
    explicit Note(QString text) : m_text(std::move(text)) {}
    Note(Note &&other) noexcept : m_text(std::exchange(other.m_text, QString())) {}
    Note &operator=(Note &&other) noexcept;
    Note(const Note &) = delete;
    Note &operator=(const Note &) = delete;
    ~Note();

    bool IsEmpty() const { return m_text.isEmpty(); }
    // The text, still to be told by this note.
    const QString &Text() const { return m_text; }
    // The text, which the caller now tells himself.
    QString Take() { return std::exchange(m_text, QString()); }

private:
    QString m_text;
};

} // namespace SaveNotes
