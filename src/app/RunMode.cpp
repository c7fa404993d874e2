/*
 * Decides from an executable's file name, case-insensitively and with or without ".exe", whether
 * it is the named editor.
 */
#include "app/RunMode.h"
#include "core/files/WinPath.h"

bool RunMode::IsEditorExecutable(const QString &executablePath, const QString &editorName)
{
    const QString name = WinPath::FilePart(executablePath).toLower();
    const QString editor = editorName.toLower();
    return name == editor || name == editor + QStringLiteral(".exe");
}

bool RunMode::IsMaintainerExecutable(const QString &executablePath)
{
    return IsEditorExecutable(executablePath, QStringLiteral("QUINBAL"));
}
