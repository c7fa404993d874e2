#pragma once
#include <QString>
#include <QStringList>

// The programs the editor starts for the user: a built program after
// "Compile + Run", the program of a program-start component. Each runs in a
// session of its own, never through a shell, and outlives the editor;
// while the editor runs it reaps each one as soon as it ends, so none stays
// behind as a zombie (also where ended programs come back to the editor, as
// to the first process of a container).
namespace StartedPrograms {

// Starts `program` (a path, or a name looked up on PATH) with `arguments`
// in `folder` (empty: the editor's current folder). False, with the
// reason in the current language in `error`, when it could not be started.
bool Start(const QString &program, const QStringList &arguments, const QString &folder, QString *error = nullptr,
           qint64 *pid = nullptr);

} // namespace StartedPrograms
