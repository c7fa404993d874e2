#pragma once
// The rows of the classes whose dialog in both programs is the rows their
// class builds (release 4.0 in its generic property dialog, release 3.0 in
// a dialog of its own frame): the picture, the media player's element, the
// sound and e-mail components. Each program's walk adds what it shows
// besides (release 4.0's hotkeys, background and option rows).
#include "support/DialogRowsWalk.h"
#include <QByteArray>

namespace dialogrows {

// Its run-time row in edit mode only.
inline Table PictureRows()
{
    return Table()
        .Row("Bitmap", Kind::File)
        .Row("Grösse 1:1", Kind::Check)
        .Row("Zur Laufzeit einstellbar", Kind::Check)
        .When(Condition::Editing);
}

// The medium, under its caption.
inline Table MediaPlayerRows()
{
    return Table().Under("Media").Row("Datei [*.*]", Kind::File);
}

inline Table SoundRows()
{
    return Table().Row("Datei [*.wav]", Kind::File);
}

// The e-mail component's rows; `storage` is the note that tells where a
// password kept out of the project lies (it names the file or the
// desktop's store, whichever this machine has).
inline Table MailRows(const QByteArray &storage)
{
    return Table()
        .Row("Eingänge", Kind::Spin)
        .Under("SMTP")
        .Row("Server", Kind::Text)
        .Row("Login name", Kind::Text)
        .Row("Password", Kind::Password)
        .Differs("Port", Kind::Spin, "a whole number: a spin row, which holds nothing else")
        .Row("Email address", Kind::Text)
        .Differs("Anmeldung ohne Verschlüsselung erlauben", Kind::Check,
                 "the login and the password go to the server encrypted unless the user allows otherwise")
        .Differs("Passwort nicht im Projekt speichern", Kind::Check,
                 "the password need not stand in the clear in the project file: kept out of it, it lies in the "
                 "desktop's secret store or a file only the user may read")
        .Differs(storage.constData(), Kind::Caption,
                 "tells where a password kept out of the project lies; it ends the SMTP group, with no rows under "
                 "it")
        .Under("Message")
        .Row("Empfänger", Kind::Lines)
        .Row("Text", Kind::Lines)
        .Row("Attachments", Kind::Lines);
}

} // namespace dialogrows
