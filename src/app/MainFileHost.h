#pragma once
#include "core/project/ProjectFileHost.h"

class TForm1;

// The main window's side of the project file commands: message boxes, the
// system's file dialogs, the caption, the recent-file entries and the view
// while a project is read.
class MainFileHost : public ProjectFileHost {
public:
    explicit MainFileHost(TForm1 &form) : m_form(form) {}

    Answer AskYesNoCancel(const QString &caption, const QString &text) override;
    void ShowInformation(const QString &caption, const QString &text) override;
    void ShowNote(const QString &caption, const QString &text) override;
    void ShowError(const QString &caption, const QString &text) override;
    QString ChooseSaveFileName(const FileDialog &dialog) override;
    QString ChooseOpenFileName(const FileDialog &dialog) override;
    void SetCaption(const QString &caption) override;
    void SetBusyCursor(bool busy) override;
    void ShowRecentFiles(const QStringList &captions) override;
    void MacroFolderChanged(const QString &folder) override;
    QString CurrentSheetCaption() const override;
    void ReadAside(const QByteArray &bytes, bool standAloneContainer) override;
    void BeginReading() override;
    void EndReading() override;
    void BeginWriting() override;
    void ShownWindowRecord(TFrontPanelWindowRecord &record) const override;
    bool PanelHoldsElements() const override;
    QByteArray PanelWorkBytes() const override;
    QByteArray ZOrdersAsSaved(const QByteArray &bytes, const ZOrderReads::Noted &read) const override;
    void ProjectEmptied() override;

    // "Text|*.ext|Text|*.ext" as Qt's file dialog filter list.
    static QStringList QtFilters(const QString &filter);

private:
    TForm1 &m_form;
};
