#pragma once
#include "components/panel_io/RunMessages.h"
#include <QByteArray>
#include <QString>

// A file that a run empties and then appends to (the data recorder's lines,
// the file writer's bytes), and what a failed write of it means. The first
// failure of a run is reported ("The file "…" cannot be written (reason).")
// and from then on nothing goes into the file until it is emptied anew or
// the next run starts: the file stays as the message left it. So a reset
// that failed does not go on to append the new recording to the old one,
// and a recording that lost a line on a full disk goes on without a gap in
// the middle of it.
class TRecordingFile {
public:
    // A new run: the file may be written again, and a failure is told.
    void Start();
    // Empties the file at `path` (a symbolic link there is refused); false
    // when that fails. Writing goes on only after a reset that succeeded.
    bool Reset(const QString &path);
    // Appends `bytes`; false when they did not go in, or the file is stopped
    // by an earlier failure (nothing is written then).
    bool Append(const QString &path, const QByteArray &bytes);
    // A failure found before the write (a folder that cannot be made): told
    // once, and the file is stopped as by a failed write.
    void Fail(const QString &message);
    bool Stopped() const { return m_stopped; }

private:
    TRunReport m_report;
    bool m_stopped = false;
};
