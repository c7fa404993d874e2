#pragma once
// The project files' window side for programs without windows: no
// question is asked (a save question answers No), no file dialog opens,
// nothing is shown; the errors it would show are kept.
#include "core/project/ProjectFileHost.h"
#include <QStringList>

class SilentProjectHost : public ProjectFileHost {
public:
    Answer AskYesNoCancel(const QString &, const QString &) override { return Answer::No; }
    void ShowInformation(const QString &, const QString &) override {}
    void ShowError(const QString &, const QString &text) override { errors.append(text); }
    QString ChooseSaveFileName(const FileDialog &) override { return {}; }
    QString ChooseOpenFileName(const FileDialog &) override { return {}; }
    void SetCaption(const QString &) override {}
    void SetBusyCursor(bool) override {}
    void ShowRecentFiles(const QStringList &) override {}
    void MacroFolderChanged(const QString &) override {}
    QString CurrentSheetCaption() const override { return {}; }

    QStringList errors;
};
